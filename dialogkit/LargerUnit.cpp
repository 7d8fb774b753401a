#include "dialogkit/LargerUnit.h"

#include "dialogkit/FormKit.h"
#include "platform/UiServices.h"

#include <QHBoxLayout>
#include <QPushButton>
#include <QRadioButton>
#include <QVBoxLayout>

TLargerFrm::TLargerFrm(QWidget* owner) : QDialog(owner)
{
    setObjectName("LargerFrm");
    setWindowTitle(QStr("Принять ширину объекта"));
    setWindowFlags(Qt::Dialog | Qt::CustomizeWindowHint | Qt::WindowTitleHint | Qt::WindowMinimizeButtonHint);

    RadioButton1 = NewRadio(this, "RadioButton1", "Всю", true);
    RadioButton2 = NewRadio(this, "RadioButton2", "Половину");
    Button1 = NewButton(this, "Button1", "OK");
    Button1->setDefault(true);
    connect(Button1, &QPushButton::clicked, this, [this] { done(mrOk); });

    auto* layout = new QVBoxLayout(this);
    layout->addWidget(RadioButton1);
    layout->addWidget(RadioButton2);
    auto* buttons = new QHBoxLayout;
    buttons->addStretch();
    buttons->addWidget(Button1);
    buttons->addStretch();
    layout->addLayout(buttons);
}

void ShowLargerFrm(QWidget* Owner, uint8_t& Mode)
{
    const uint8_t start = Mode == 2 ? 2 : 1;
    TLargerFrm form(Owner);
    (start == 2 ? form.RadioButton2 : form.RadioButton1)->setChecked(true);
    if (Ui().ShowModal(form) != mrOk) {
        Mode = start;
        return;
    }
    Mode = form.RadioButton1->isChecked() ? 1 : 2;
}
