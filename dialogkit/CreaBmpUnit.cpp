#include "dialogkit/CreaBmpUnit.h"

#include "platform/UiServices.h"

#include <QRadioButton>

TCreaBmpFile::TCreaBmpFile(QWidget* owner)
    : TTwoChoiceForm(owner, {"CreaBmpFile", "Создать файл.bmp", nullptr, "Создать файл.bmp", "Цветной", "Черно-белый"}),
      GroupBox1(MadeGroup)
{
}

void ShowCreaBmpFile(QWidget* Owner, uint8_t& Mode)
{
    Mode = 0;
    TCreaBmpFile form(Owner);
    if (Ui().ShowModal(form) != mrOk) return;
    if (form.RadioButton1->isChecked()) Mode = 1;
    else if (form.RadioButton2->isChecked()) Mode = 2;
}
