#include "dialogkit/DivideMapUnit1.h"

#include "dialogkit/FormKit.h"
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

const char* const kGroupNames[4] = {"GroupBox1", "GroupBox2", "GroupBox3", "GroupBox4"};

void SetRing(TDn& Pts, const std::array<TXY, 4>& corners)
{
    Pts.assign(5, TXY{});
    for (size_t k = 0; k < 4; ++k) Pts[k] = corners[k];
    Pts[4] = Pts[0];
}

} // namespace

TDivideMapFrm1::TDivideMapFrm1(QWidget* owner) : QDialog(owner)
{
    setObjectName("DivideMapFrm1");
    setWindowTitle(QStr("DivideMapFrm1"));

    for (size_t k = 0; k < 4; ++k) {
        Groups[k] = NewGroup(this, kGroupNames[k], "");
        auto* grid = new QGridLayout(Groups[k]);
        for (int row = 0; row < 2; ++row) {
            const size_t i = k * 2 + static_cast<size_t>(row);
            Edits[i] = NewEdit(Groups[k], ("Edit" + std::to_string(i + 1)).c_str());
            grid->addWidget(new QLabel(row == 0 ? "X" : "Y", Groups[k]), row, 0);
            grid->addWidget(Edits[i], row, 1);
        }
    }
    Button1 = NewButton(this, "Button1", "OK");
    Button1->setDefault(true);
    Button2 = NewButton(this, "Button2", "Cancel");
    connect(Button1, &QPushButton::clicked, this, [this] { done(mrOk); });
    connect(Button2, &QPushButton::clicked, this, [this] { done(mrCancel); });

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

void TDivideMapFrm1::SetCorner(int corner, double X, double Y)
{
    const size_t i = static_cast<size_t>(corner) * 2;
    Edits[i]->setText(QStr(FormatFixed(X, 4, 2)));
    Edits[i + 1]->setText(QStr(FormatFixed(Y, 4, 2)));
    Shown_[i] = {X, Edits[i]->text()};
    Shown_[i + 1] = {Y, Edits[i + 1]->text()};
}

TXY TDivideMapFrm1::Corner(int corner) const
{
    // a value left as shown is the value given, not its rounded text
    auto value = [&](size_t i) {
        if (Shown_[i] && Edits[i]->text() == Shown_[i]->second) return Shown_[i]->first;
        return DialogNumber(Edits[i]);
    };
    const size_t i = static_cast<size_t>(corner) * 2;
    return TXY{value(i), value(i + 1)};
}

void ShowDivideMapFrm1(QWidget* Owner, TDn& Pts, double Xnorth, double Xsouth, double Yeast, double Ywest,
                       uint8_t& Ok)
{
    Ok = 0;
    std::array<TXY, 4> corners = {TXY{Xnorth, Ywest}, TXY{Xnorth, Yeast}, TXY{Xsouth, Yeast}, TXY{Xsouth, Ywest}};
    SetRing(Pts, corners);

    TDivideMapFrm1 form(Owner);
    for (int k = 0; k < 4; ++k) form.SetCorner(k, corners[static_cast<size_t>(k)].X, corners[static_cast<size_t>(k)].Y);
    if (Ui().ShowModal(form) != mrOk) return;
    for (int k = 0; k < 4; ++k) corners[static_cast<size_t>(k)] = form.Corner(k);
    SetRing(Pts, corners);
    Ok = 1;
}
