#include "dialogkit/DivideMapUnit.h"

#include "dialogkit/FormKit.h"
#include "geocalc/GeoCalcCpp.h"
#include "platform/Numbers.h"
#include "platform/UiServices.h"

#include <QGridLayout>
#include <QGroupBox>
#include <QLabel>
#include <QLineEdit>

#include <string>

namespace {

constexpr double kFalseEasting = 500000.0;

// The corner's plane point about L0, easting with the false easting.
TXY PlanePoint(double B, double L, double L0)
{
    double x, y;
    Mblxy(B, L, L0, x, y);
    return TXY{x, y + kFalseEasting};
}

} // namespace

TDivideMapFrm::TDivideMapFrm(QWidget* owner) : TCornersForm(owner, "DivideMapFrm")
{
    BuildCorners([this](size_t k, QGroupBox* group, QGridLayout* grid) {
        for (int row = 0; row < 2; ++row) {
            grid->addWidget(new QLabel(row == 0 ? "B" : "L", group), row, 0);
            for (int part = 0; part < 3; ++part) {
                const size_t i = k * 6 + static_cast<size_t>(row * 3 + part);
                Edits[i] = NewEdit(group, ("Edit" + std::to_string(i + 1)).c_str());
                grid->addWidget(Edits[i], row, part + 1);
            }
        }
    });
}

void TDivideMapFrm::SetCorner(int corner, double B, double L)
{
    const size_t first = static_cast<size_t>(corner) * 6;
    const double angles[2] = {B, L};
    for (size_t a = 0; a < 2; ++a) {
        double d, m, s;
        Gra2(angles[a], d, m, s);
        Edits[first + a * 3]->setText(QStr(FormatFixed(d, 2, 0)));
        Edits[first + a * 3 + 1]->setText(QStr(FormatFixed(m, 2, 0)));
        Edits[first + a * 3 + 2]->setText(QStr(FormatFixed(s, 3, 1)));
        const size_t angle = static_cast<size_t>(corner) * 2 + a;
        Shown_[angle] = angles[a];
        for (size_t part = 0; part < 3; ++part) ShownText_[first + a * 3 + part] = Edits[first + a * 3 + part]->text();
    }
}

void TDivideMapFrm::Corner(int corner, double& B, double& L) const
{
    const size_t first = static_cast<size_t>(corner) * 6;
    // an angle left as shown is the angle given, not its rounded text
    auto angle = [&](size_t i) {
        bool untouched = true;
        for (size_t part = 0; part < 3; ++part) untouched = untouched && Edits[i + part]->text() == ShownText_[i + part];
        if (untouched && Shown_[i / 3]) return *Shown_[i / 3];
        return Rad2(DialogNumber(Edits[i]), DialogNumber(Edits[i + 1]), DialogNumber(Edits[i + 2]));
    };
    B = angle(first);
    L = angle(first + 3);
}

void ShowDivideMapFrm(QWidget* Owner, TDn& Pts, double L0, double Bnorth, double Bsouth, double Least,
                      double Lwest, uint8_t& Ok)
{
    Ok = 0;
    const double startB[4] = {Bnorth, Bnorth, Bsouth, Bsouth};
    const double startL[4] = {Lwest, Least, Least, Lwest};
    std::array<TXY, 4> corners{};
    for (size_t k = 0; k < 4; ++k) corners[k] = PlanePoint(startB[k], startL[k], L0);
    SetCornerRing(Pts, corners);

    TDivideMapFrm form(Owner);
    for (int k = 0; k < 4; ++k) form.SetCorner(k, startB[k], startL[k]);
    if (Ui().ShowModal(form) != mrOk) return;
    for (int k = 0; k < 4; ++k) {
        double B, L;
        form.Corner(k, B, L);
        corners[static_cast<size_t>(k)] = PlanePoint(B, L, L0);
    }
    SetCornerRing(Pts, corners);
    Ok = 1;
}
