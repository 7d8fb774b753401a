#include "dialogkit/EchelUnit.h"

#include "dialogkit/FormKit.h"
#include "platform/UiServices.h"

#include <QGroupBox>
#include <QHBoxLayout>
#include <QPushButton>
#include <QRadioButton>
#include <QVBoxLayout>

namespace {

constexpr int32_t kDenominators[7] = {1000000, 500000, 200000, 100000, 50000, 25000, 10000};
const char* const kCaptions[7] = {"1:1000 000", "1:500 000", "1:200 000", "1:100 000",
                                  "1:50 000",   "1:25 000",  "1:10 000"};
const char* const kNames[7] = {"RadioButton1", "RadioButton2", "RadioButton3", "RadioButton4",
                               "RadioButton5", "RadioButton6", "RadioButton7"};

} // namespace

TEchelForm::TEchelForm(QWidget* owner) : QDialog(owner)
{
    setObjectName("EchelForm");
    setWindowTitle(QStr("Выбор масштаба"));

    GroupBox1 = NewGroup(this, "GroupBox1", "Масштабы");
    auto* group = new QVBoxLayout(GroupBox1);
    for (size_t i = 0; i < Scales.size(); ++i) {
        Scales[i] = NewRadio(GroupBox1, kNames[i], kCaptions[i]);
        group->addWidget(Scales[i]);
    }
    Button1 = NewButton(this, "Button1", "OK");
    Button1->setDefault(true);
    Button2 = NewButton(this, "Button2", "Cancel");
    connect(Button1, &QPushButton::clicked, this, [this] { done(mrOk); });
    connect(Button2, &QPushButton::clicked, this, [this] { done(mrCancel); });

    auto* layout = new QVBoxLayout(this);
    layout->addWidget(GroupBox1);
    auto* buttons = new QHBoxLayout;
    buttons->addWidget(Button1);
    buttons->addWidget(Button2);
    layout->addLayout(buttons);
}

void TEchelForm::HideSmallScales()
{
    for (size_t i = 0; i < 3; ++i) {
        Scales[i]->setChecked(false);
        Scales[i]->hide();
    }
}

int32_t TEchelForm::CheckedScale() const
{
    for (size_t i = 0; i < Scales.size(); ++i)
        if (Scales[i]->isChecked() && !Scales[i]->isHidden()) return kDenominators[i];
    return 0;
}

void ShowEchelFrm(QWidget* Owner, uint8_t System, int32_t& Scale)
{
    Scale = 0;
    TEchelForm form(Owner);
    if (System == 63) form.HideSmallScales();
    if (Ui().ShowModal(form) == mrOk) Scale = form.CheckedScale();
}
