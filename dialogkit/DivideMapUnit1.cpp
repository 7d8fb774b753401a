#include "dialogkit/DivideMapUnit1.h"

#include "dialogkit/FormKit.h"
#include "platform/Numbers.h"
#include "platform/UiServices.h"

#include <QGridLayout>
#include <QGroupBox>
#include <QLabel>
#include <QLineEdit>

#include <string>

TDivideMapFrm1::TDivideMapFrm1(QWidget* owner) : TCornersForm(owner, "DivideMapFrm1")
{
    BuildCorners([this](size_t k, QGroupBox* group, QGridLayout* grid) {
        for (int row = 0; row < 2; ++row) {
            const size_t i = k * 2 + static_cast<size_t>(row);
            Edits[i] = NewEdit(group, ("Edit" + std::to_string(i + 1)).c_str());
            grid->addWidget(new QLabel(row == 0 ? "X" : "Y", group), row, 0);
            grid->addWidget(Edits[i], row, 1);
        }
    });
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
    SetCornerRing(Pts, corners);

    TDivideMapFrm1 form(Owner);
    for (int k = 0; k < 4; ++k) form.SetCorner(k, corners[static_cast<size_t>(k)].X, corners[static_cast<size_t>(k)].Y);
    if (Ui().ShowModal(form) != mrOk) return;
    for (int k = 0; k < 4; ++k) corners[static_cast<size_t>(k)] = form.Corner(k);
    SetCornerRing(Pts, corners);
    Ok = 1;
}
