#pragma once
// "DivideMapFrm1": the four corners of a new sheet as rectangular X, Y,
// returned as a closed ring as typed.

#include "common/Types.h"
#include "dialogkit/DialogKitApi.h"
#include "dialogkit/FormKit.h"

#include <array>
#include <cstdint>
#include <optional>
#include <utility>

class QLineEdit;

// Four corner groups placed as the corners lie: GroupBox1 north-west (top
// left), GroupBox2 north-east, GroupBox3 south-east, GroupBox4 south-west;
// corner k (0..3) X in Edit(2k+1), Y in Edit(2k+2). Button1 OK, Button2
// Cancel.
class TDivideMapFrm1 : public TCornersForm {
    Q_OBJECT
public:
    explicit TDivideMapFrm1(QWidget* owner = nullptr);
    void SetCorner(int corner, double X, double Y); // "%4.2f"
    // As typed; a value whose edit still holds what SetCorner showed is the
    // value SetCorner was given.
    TXY Corner(int corner) const;

    std::array<QLineEdit*, 8> Edits{}; // Edit1..Edit8

private:
    std::array<std::optional<std::pair<double, QString>>, 8> Shown_{};
};

// Shows the corners (north-west Xnorth/Ywest, north-east Xnorth/Yeast,
// south-east Xsouth/Yeast, south-west Xsouth/Ywest) and returns Pts: five
// points NW, NE, SE, SW, NW. Closed with OK: the corners as typed, Ok := 1.
// Closed otherwise: the corners passed in, Ok := 0.
DIALOGKIT_API void ShowDivideMapFrm1(QWidget* Owner, TDn& Pts, double Xnorth, double Xsouth, double Yeast,
                                     double Ywest, uint8_t& Ok);
