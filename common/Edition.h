#pragma once
// Which program runs the shared units: the main program or the survey (GPS)
// edition. Set once at start-up by each program's main; the few shared
// routines that behave differently in the survey edition test it.

enum class TEdition { Main, Gps };

extern TEdition Edition;

inline bool IsGpsEdition() { return Edition == TEdition::Gps; }
