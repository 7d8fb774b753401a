#include "dialogkit/CreaBmpUnit.h"

#include "dialogkit/FormKit.h"
#include "platform/UiServices.h"

#include <QGroupBox>
#include <QHBoxLayout>
#include <QPushButton>
#include <QRadioButton>
#include <QVBoxLayout>

TCreaBmpFile::TCreaBmpFile(QWidget* owner) : QDialog(owner)
{
    setObjectName("CreaBmpFile");
    setWindowTitle(QStr("Создать файл.bmp"));

    GroupBox1 = NewGroup(this, "GroupBox1", "Создать файл.bmp");
    RadioButton1 = NewRadio(GroupBox1, "RadioButton1", "Цветной", true);
    RadioButton2 = NewRadio(GroupBox1, "RadioButton2", "Черно-белый");
    auto* group = new QVBoxLayout(GroupBox1);
    group->addWidget(RadioButton1);
    group->addWidget(RadioButton2);
    Button1 = NewButton(this, "Button1", "OK");
    Button1->setDefault(true);
    connect(Button1, &QPushButton::clicked, this, [this] { done(mrOk); });

    auto* layout = new QVBoxLayout(this);
    layout->addWidget(GroupBox1);
    auto* buttons = new QHBoxLayout;
    buttons->addStretch();
    buttons->addWidget(Button1);
    buttons->addStretch();
    layout->addLayout(buttons);
}

void ShowCreaBmpFile(QWidget* Owner, uint8_t& Mode)
{
    Mode = 0;
    TCreaBmpFile form(Owner);
    if (Ui().ShowModal(form) != mrOk) return;
    if (form.RadioButton1->isChecked()) Mode = 1;
    else if (form.RadioButton2->isChecked()) Mode = 2;
}
