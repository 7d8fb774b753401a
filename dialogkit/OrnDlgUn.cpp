#include "dialogkit/OrnDlgUn.h"

#include "dialogkit/FormKit.h"
#include "geocalc/GeoCalcCpp.h"
#include "platform/UiServices.h"

#include <QGridLayout>
#include <QGroupBox>
#include <QHBoxLayout>
#include <QLabel>
#include <QLineEdit>
#include <QPushButton>
#include <QVBoxLayout>

#include <initializer_list>

TOrnDlg::TOrnDlg(QWidget* owner) : QDialog(owner)
{
    setObjectName("OrnDlg");
    setWindowTitle(QStr("Геодезические координаты"));

    GroupBox1 = NewGroup(this, "GroupBox1", "Прямоугольные");
    Label1 = NewLabel(GroupBox1, "Label1", "X ");
    Edit1 = NewEdit(GroupBox1, "Edit1");
    Label2 = NewLabel(GroupBox1, "Label2", "Y ");
    Edit2 = NewEdit(GroupBox1, "Edit2");
    Label3 = NewLabel(GroupBox1, "Label3", "H");
    Edit3 = NewEdit(GroupBox1, "Edit3");
    auto* rect = new QGridLayout(GroupBox1);
    rect->addWidget(Label1, 0, 0);
    rect->addWidget(Edit1, 0, 1);
    rect->addWidget(Label2, 1, 0);
    rect->addWidget(Edit2, 1, 1);
    rect->addWidget(Label3, 2, 0);
    rect->addWidget(Edit3, 2, 1);

    GroupBox2 = NewGroup(this, "GroupBox2", "Географические");
    Label4 = NewLabel(GroupBox2, "Label4", "B");
    Edit4 = NewEdit(GroupBox2, "Edit4");
    Edit5 = NewEdit(GroupBox2, "Edit5");
    Edit6 = NewEdit(GroupBox2, "Edit6");
    Label5 = NewLabel(GroupBox2, "Label5", "L");
    Edit7 = NewEdit(GroupBox2, "Edit7");
    Edit8 = NewEdit(GroupBox2, "Edit8");
    Edit9 = NewEdit(GroupBox2, "Edit9");
    Label6 = NewLabel(GroupBox2, "Label6", "H");
    Edit10 = NewEdit(GroupBox2, "Edit10");
    auto* geo = new QGridLayout(GroupBox2);
    geo->addWidget(Label4, 0, 0);
    geo->addWidget(Edit4, 0, 1);
    geo->addWidget(Edit5, 0, 2);
    geo->addWidget(Edit6, 0, 3);
    geo->addWidget(Label5, 1, 0);
    geo->addWidget(Edit7, 1, 1);
    geo->addWidget(Edit8, 1, 2);
    geo->addWidget(Edit9, 1, 3);
    geo->addWidget(Label6, 2, 0);
    geo->addWidget(Edit10, 2, 1);

    OKBtn = NewButton(this, "OKBtn", "Принять");
    OKBtn->setDefault(true);
    CancelBtn = NewButton(this, "CancelBtn", "Cancel");
    connect(OKBtn, &QPushButton::clicked, this, [this] { done(mrOk); });
    connect(CancelBtn, &QPushButton::clicked, this, [this] { done(mrCancel); });

    // what is typed on one side clears the other
    const auto geographic = {Edit4, Edit5, Edit6, Edit7, Edit8, Edit9};
    for (QLineEdit* e : {Edit1, Edit2})
        connect(e, &QLineEdit::textEdited, this, [this] {
            for (QLineEdit* g : {Edit4, Edit5, Edit6, Edit7, Edit8, Edit9, Edit10}) g->clear();
        });
    for (QLineEdit* e : geographic)
        connect(e, &QLineEdit::textEdited, this, [this] {
            for (QLineEdit* r : {Edit1, Edit2, Edit3}) r->clear();
        });

    auto* layout = new QVBoxLayout(this);
    layout->addWidget(GroupBox1);
    layout->addWidget(GroupBox2);
    auto* buttons = new QHBoxLayout;
    buttons->addWidget(OKBtn);
    buttons->addWidget(CancelBtn);
    layout->addLayout(buttons);
    SetWithHeight(false);
}

void TOrnDlg::SetWithHeight(bool on)
{
    for (QWidget* w : std::initializer_list<QWidget*>{Label3, Edit3, Label6, Edit10}) w->setVisible(on);
    (on ? Edit1 : Edit4)->setFocus();
}

void ShowOrnDlgFrm(QWidget* Owner, uint8_t WithHeight, double& X, double& Y, double& H, double& Ldeg, uint8_t& Kind)
{
    Kind = 0;
    TOrnDlg form(Owner);
    form.SetWithHeight(WithHeight != 0);
    if (Ui().ShowModal(form) != mrOk) return;
    if (!EditEmpty(form.Edit1) && !EditEmpty(form.Edit2)) {
        X = DialogNumber(form.Edit1);
        Y = DialogNumber(form.Edit2);
        H = DialogNumber(form.Edit3);
        Ldeg = 0;
        Kind = 1;
    } else if (!EditEmpty(form.Edit4) && !EditEmpty(form.Edit7)) {
        X = Rad2(DialogNumber(form.Edit4), DialogNumber(form.Edit5), DialogNumber(form.Edit6));
        Y = Rad2(DialogNumber(form.Edit7), DialogNumber(form.Edit8), DialogNumber(form.Edit9));
        H = DialogNumber(form.Edit10);
        Ldeg = DialogNumber(form.Edit7);
        Kind = 2;
    }
}
