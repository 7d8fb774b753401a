#include "dialogkit/PrnEshelUnit.h"

#include "dialogkit/FormKit.h"
#include "platform/Numbers.h"
#include "platform/UiServices.h"

#include <QCheckBox>
#include <QGridLayout>
#include <QGroupBox>
#include <QHBoxLayout>
#include <QLabel>
#include <QLineEdit>
#include <QPushButton>
#include <QRadioButton>
#include <QVBoxLayout>

#include <cmath>
#include <string>

namespace {

constexpr double kDenominators[10] = {500, 1000, 2000, 5000, 10000, 25000, 50000, 100000, 200000, 500000};
const char* const kCaptions[10] = {"1:500",    "1:1000",   "1:2000",    "1:5000",    "1:10 000",
                                   "1:25 000", "1:50 000", "1:100 000", "1:200 000", "1:500 000"};
// Device units per ground metre at 1:10 000 on each format.
constexpr double kA3 = 2.3743717;
constexpr double kA0 = 1.18172278;

} // namespace

TPrnEshelFrm::TPrnEshelFrm(QWidget* owner) : QDialog(owner)
{
    setObjectName("PrnEshelFrm");
    setWindowTitle(QStr("PrnEshelFrm"));

    GroupBox1 = NewGroup(this, "GroupBox1", "Масштабы");
    auto* scales = new QGridLayout(GroupBox1);
    for (size_t i = 0; i < Scales.size(); ++i) {
        Scales[i] = NewRadio(GroupBox1, ("RadioButton" + std::to_string(i + 1)).c_str(), kCaptions[i]);
        scales->addWidget(Scales[i], static_cast<int>(i % 5), static_cast<int>(i / 5));
    }
    CheckBox1 = NewCheck(this, "CheckBox1", "Произвольный масштаб");
    Label1 = NewLabel(this, "Label1", "Знаменатель масштаба");
    Edit1 = NewEdit(this, "Edit1");
    Label1->hide();
    Edit1->hide();
    connect(CheckBox1, &QCheckBox::toggled, this, [this](bool on) {
        Label1->setVisible(on);
        Edit1->setVisible(on);
        if (on) Edit1->setFocus();
    });

    GroupBox2 = NewGroup(this, "GroupBox2", "Printer Format");
    RadioButton11 = NewRadio(GroupBox2, "RadioButton11", "A0");
    RadioButton12 = NewRadio(GroupBox2, "RadioButton12", "A3", true);
    auto* format = new QHBoxLayout(GroupBox2);
    format->addWidget(RadioButton11);
    format->addWidget(RadioButton12);
    CheckBox2 = NewCheck(this, "CheckBox2", "Рамку по условным знакам");

    Button1 = NewButton(this, "Button1", "OK");
    Button1->setDefault(true);
    Button2 = NewButton(this, "Button2", "Cancel");
    connect(Button1, &QPushButton::clicked, this, [this] { OkClick(); });
    connect(Button2, &QPushButton::clicked, this, [this] { done(mrCancel); });

    auto* layout = new QVBoxLayout(this);
    layout->addWidget(GroupBox1);
    layout->addWidget(CheckBox1);
    auto* free = new QHBoxLayout;
    free->addWidget(Label1);
    free->addWidget(Edit1);
    layout->addLayout(free);
    layout->addWidget(GroupBox2);
    layout->addWidget(CheckBox2);
    auto* buttons = new QHBoxLayout;
    buttons->addWidget(Button1);
    buttons->addWidget(Button2);
    layout->addLayout(buttons);
}

void TPrnEshelFrm::OkClick()
{
    Format = RadioButton11->isChecked() ? 0 : 3;
    const double k = Format == 3 ? kA3 : kA0;
    Factor = 0;
    ScaleDenom = 0;
    for (size_t i = 0; i < Scales.size(); ++i)
        if (Scales[i]->isChecked()) ScaleDenom = kDenominators[i];
    FrameBySigns = CheckBox2->isChecked() ? 1 : 0;
    if (CheckBox1->isChecked()) ScaleDenom = DialogNumber(Edit1);
    // a denominator of 0 or below gives no print scale (a negative one would
    // mirror the print)
    if (ScaleDenom > 0 && std::isfinite(ScaleDenom)) {
        Factor = LdMul(k, 10000) / ScaleDenom;
    } else {
        ScaleDenom = 0;
        Ui().ShowMessage("Не указан масштаб.");
    }
    done(mrOk);
}

void ShowPrnEshelFrm(QWidget* Owner, long double& Factor, double& ScaleDenom, uint8_t& Format,
                     uint8_t& FrameBySigns)
{
    Factor = 0;
    ScaleDenom = 0;
    Format = 0;
    FrameBySigns = 0;
    TPrnEshelFrm form(Owner);
    if (Ui().ShowModal(form) != mrOk) return;
    Factor = form.Factor;
    ScaleDenom = form.ScaleDenom;
    Format = form.Format;
    FrameBySigns = form.FrameBySigns;
}
