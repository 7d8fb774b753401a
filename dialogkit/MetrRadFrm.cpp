#include "dialogkit/MetrRadFrm.h"

#include "dialogkit/FormKit.h"
#include "platform/UiServices.h"

#include <QHBoxLayout>
#include <QLabel>
#include <QPushButton>
#include <QRadioButton>
#include <QVBoxLayout>

TMetrRadForm::TMetrRadForm(QWidget* owner) : QDialog(owner)
{
    setObjectName("MetrRadForm");
    setWindowTitle(QStr("MetrRadFrm"));

    Label1 = NewLabel(this, "Label1", "Хранить координаты:");
    RadioButton1 = NewRadio(this, "RadioButton1", "В метрах", true);
    RadioButton2 = NewRadio(this, "RadioButton2", "В радианах");
    Button1 = NewButton(this, "Button1", "OK");
    Button1->setDefault(true);
    connect(Button1, &QPushButton::clicked, this, [this] { done(mrOk); });

    auto* layout = new QVBoxLayout(this);
    layout->addWidget(Label1);
    layout->addWidget(RadioButton1);
    layout->addWidget(RadioButton2);
    auto* buttons = new QHBoxLayout;
    buttons->addStretch();
    buttons->addWidget(Button1);
    buttons->addStretch();
    layout->addLayout(buttons);
}

void ShowMetrRadForm(QWidget* Owner, uint8_t& Units)
{
    const uint8_t start = Units == 1 ? 1 : 2;
    TMetrRadForm form(Owner);
    (start == 1 ? form.RadioButton2 : form.RadioButton1)->setChecked(true);
    if (Ui().ShowModal(form) != mrOk) {
        Units = start;
        return;
    }
    Units = form.RadioButton1->isChecked() ? 2 : 1;
}
