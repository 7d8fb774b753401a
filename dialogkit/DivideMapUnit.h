#pragma once
// "DivideMapFrm": the four corners of a new sheet as B, L in degrees,
// minutes and seconds, returned as a closed ring in plane coordinates.

#include "common/Types.h"
#include "dialogkit/DialogKitApi.h"
#include "dialogkit/FormKit.h"

#include <array>
#include <cstdint>
#include <optional>

class QLineEdit;

// Four corner groups placed as the corners lie: GroupBox1 north-west (top
// left), GroupBox2 north-east, GroupBox3 south-east, GroupBox4 south-west.
// Each holds "B" and "L" with three edits (degrees, minutes, seconds):
// corner k (0..3) B in Edit(6k+1)..Edit(6k+3), L in Edit(6k+4)..Edit(6k+6).
// Button1 OK, Button2 Cancel.
class TDivideMapFrm : public TCornersForm {
    Q_OBJECT
public:
    explicit TDivideMapFrm(QWidget* owner = nullptr);
    // An angle (radians) into three edits: degrees and minutes "%2.0f",
    // seconds "%3.1f".
    void SetCorner(int corner, double B, double L);
    // The corner's angles (radians) as typed; an angle whose three edits
    // still hold what SetCorner showed is the angle SetCorner was given.
    void Corner(int corner, double& B, double& L) const;

    std::array<QLineEdit*, 24> Edits{}; // Edit1..Edit24

private:
    std::array<std::optional<double>, 8> Shown_{}; // corner k: B at 2k, L at 2k + 1
    std::array<QString, 24> ShownText_{};
};

// Shows the corners (north-west Bnorth/Lwest, north-east Bnorth/Least,
// south-east Bsouth/Least, south-west Bsouth/Lwest; radians) and returns
// Pts: five points NW, NE, SE, SW, NW, each the Gauss-Krüger point about L0
// with 500 000 m added to the easting. Closed with OK: the corners as typed,
// Ok := 1. Closed otherwise: the corners passed in, Ok := 0.
DIALOGKIT_API void ShowDivideMapFrm(QWidget* Owner, TDn& Pts, double L0, double Bnorth, double Bsouth,
                                    double Least, double Lwest, uint8_t& Ok);
