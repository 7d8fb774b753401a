#include "dialogkit/LargerUnit.h"

TLargerFrm::TLargerFrm(QWidget* owner)
    : TTwoChoiceForm(owner, {"LargerFrm", "Принять ширину объекта", nullptr, nullptr, "Всю", "Половину"})
{
    setWindowFlags(Qt::Dialog | Qt::CustomizeWindowHint | Qt::WindowTitleHint | Qt::WindowMinimizeButtonHint);
}

void ShowLargerFrm(QWidget* Owner, uint8_t& Mode)
{
    TLargerFrm form(Owner);
    Mode = form.SecondChosen(Mode == 2) ? 2 : 1;
}
