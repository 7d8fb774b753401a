#pragma once
// The survey constructions: the point at a given distance on the
// perpendicular through a picket.

#include "common/Types.h"

// Points holds P0, P1, P2 (map X, Y): P2 is replaced by the point at
// Distance from P1 on the perpendicular to P0–P1 through P1, on the side of
// the old P2. With a = direction of P0→P1 + π/2 (within [0, 2π)) and
// δ = a − direction of P1→P2 brought into [−π, π), the direction a is turned
// round when δ < −π/2 or δ ≥ π/2; the new P2 is P1 + Distance × (cos a, sin a).
// Fewer than three points change nothing.
void PerpendicularPoint(TDn& Points, double Distance);

