#include "dialogkit/InputNazUnit.h"

#include "dialogkit/FormKit.h"
#include "platform/Numbers.h"
#include "platform/UiServices.h"

#include <QComboBox>
#include <QGroupBox>
#include <QHBoxLayout>
#include <QLabel>
#include <QLineEdit>
#include <QPushButton>
#include <QVBoxLayout>

TInputNazFrm::TInputNazFrm(QWidget* owner) : QDialog(owner)
{
    setObjectName("InputNazFrm");
    setWindowTitle(QStr("Ввод названий"));

    Label1 = NewLabel(this, "Label1", "Новое название");
    Edit1 = NewEdit(this, "Edit1");
    Label2 = NewLabel(this, "Label2", "Старое название");
    Edit2 = NewEdit(this, "Edit2");
    Label3 = NewLabel(this, "Label3", "Слой");
    ComboBox1 = new QComboBox(this);
    ComboBox1->setObjectName("ComboBox1");
    ComboBox1->addItem(QStr("Геодезические пункты"));
    for (int i = 1; i < 8; ++i) ComboBox1->addItem(QStr(kMapLayers[i]));
    ComboBox1->setCurrentIndex(-1);
    connect(ComboBox1, &QComboBox::activated, this, [this](int index) { ChosenLayer = index; });

    Panel1 = NewGroup(this, "Panel1", "Вами выбран шрифт");
    Label4 = NewLabel(Panel1, "Label4", "Name");
    Label5 = NewLabel(Panel1, "Label5", "Size");
    Label6 = NewLabel(Panel1, "Label6", "Italic");
    auto* panel = new QVBoxLayout(Panel1);
    panel->addWidget(Label4);
    panel->addWidget(Label5);
    panel->addWidget(Label6);

    Button1 = NewButton(this, "Button1", "Ok");
    Button1->setDefault(true);
    Button2 = NewButton(this, "Button2", "Cancel");
    connect(Button1, &QPushButton::clicked, this, [this] { done(mrOk); });
    connect(Button2, &QPushButton::clicked, this, [this] { done(mrCancel); });

    auto* layout = new QVBoxLayout(this);
    layout->addWidget(Label1);
    layout->addWidget(Edit1);
    layout->addWidget(Label2);
    layout->addWidget(Edit2);
    layout->addWidget(Label3);
    layout->addWidget(ComboBox1);
    layout->addWidget(Panel1);
    auto* buttons = new QHBoxLayout;
    buttons->addWidget(Button1);
    buttons->addWidget(Button2);
    layout->addLayout(buttons);
}

void TInputNazFrm::showEvent(QShowEvent* event)
{
    QDialog::showEvent(event);
    Edit1->setFocus();
}

void ShowVvodNazFrm(QWidget* Owner, const std::string& FontName, int32_t Size, uint8_t Italic, uint8_t Bold,
                    std::string& NewName, std::string& OldName, int32_t& Layer, uint8_t& Ok)
{
    Ok = 0;
    TInputNazFrm form(Owner);
    form.Edit1->setText(QStr(NewName));
    form.Edit2->setText(QStr(OldName));
    form.ComboBox1->setCurrentIndex(Layer >= 0 && Layer < form.ComboBox1->count() ? Layer : -1);
    form.Label4->setText(QStr("Name - " + FontName));
    form.Label5->setText(QStr("Size - " + IntToStr(Size)));
    form.Label6->setText(QStr(FontStyleWord(Italic != 0, Bold != 0)));
    form.Edit1->setFocus();
    if (Ui().ShowModal(form) != mrOk) return;
    NewName = EditText(form.Edit1);
    OldName = EditText(form.Edit2);
    if (form.ChosenLayer >= 0) Layer = form.ChosenLayer;
    Ok = 1;
}
