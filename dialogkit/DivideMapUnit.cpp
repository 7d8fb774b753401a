#include "dialogkit/DivideMapUnit.h"

#include "dialogkit/FormKit.h"
#include "geocalc/GeoCalcCpp.h"
#include "platform/Numbers.h"
#include "platform/UiServices.h"

#include <QGridLayout>
#include <QGroupBox>
#include <QHBoxLayout>
#include <QLabel>
#include <QLineEdit>
#include <QPushButton>
#include <QVBoxLayout>

#include <string>

namespace {

constexpr double kFalseEasting = 500000.0;

const char* const kGroupNames[4] = {"GroupBox1", "GroupBox2", "GroupBox3", "GroupBox4"};

// The corner's plane point about L0, easting with the false easting.
TXY PlanePoint(double B, double L, double L0)
{
    double x, y;
    Mblxy(B, L, L0, x, y);
    return TXY{x, y + kFalseEasting};
}

void SetRing(TDn& Pts, const std::array<TXY, 4>& corners)
{
    Pts.assign(5, TXY{});
    for (size_t k = 0; k < 4; ++k) Pts[k] = corners[k];
    Pts[4] = Pts[0];
}

} // namespace

TDivideMapFrm::TDivideMapFrm(QWidget* owner) : QDialog(owner)
{
    setObjectName("DivideMapFrm");
    setWindowTitle(QStr("DivideMapFrm"));

    for (size_t k = 0; k < 4; ++k) {
        Groups[k] = NewGroup(this, kGroupNames[k], "");
        auto* grid = new QGridLayout(Groups[k]);
        for (int row = 0; row < 2; ++row) {
            grid->addWidget(new QLabel(row == 0 ? "B" : "L", Groups[k]), row, 0);
            for (int part = 0; part < 3; ++part) {
                const size_t i = k * 6 + static_cast<size_t>(row * 3 + part);
                Edits[i] = NewEdit(Groups[k], ("Edit" + std::to_string(i + 1)).c_str());
                grid->addWidget(Edits[i], row, part + 1);
            }
        }
    }
    Button1 = NewButton(this, "Button1", "OK");
    Button1->setDefault(true);
    Button2 = NewButton(this, "Button2", "Cancel");
    connect(Button1, &QPushButton::clicked, this, [this] { done(mrOk); });
    connect(Button2, &QPushButton::clicked, this, [this] { done(mrCancel); });

    // north-west top left, north-east top right, south-east bottom right,
    // south-west bottom left
    auto* corners = new QGridLayout;
    corners->addWidget(Groups[0], 0, 0);
    corners->addWidget(Groups[1], 0, 1);
    corners->addWidget(Groups[2], 1, 1);
    corners->addWidget(Groups[3], 1, 0);
    auto* layout = new QVBoxLayout(this);
    layout->addLayout(corners);
    auto* buttons = new QHBoxLayout;
    buttons->addWidget(Button1);
    buttons->addWidget(Button2);
    layout->addLayout(buttons);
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
    SetRing(Pts, corners);

    TDivideMapFrm form(Owner);
    for (int k = 0; k < 4; ++k) form.SetCorner(k, startB[k], startL[k]);
    if (Ui().ShowModal(form) != mrOk) return;
    for (int k = 0; k < 4; ++k) {
        double B, L;
        form.Corner(k, B, L);
        corners[static_cast<size_t>(k)] = PlanePoint(B, L, L0);
    }
    SetRing(Pts, corners);
    Ok = 1;
}
