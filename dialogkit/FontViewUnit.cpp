#include "dialogkit/FontViewUnit.h"

#include "dialogkit/FormKit.h"
#include "platform/Numbers.h"
#include "platform/UiServices.h"

#include <QFont>
#include <QHBoxLayout>
#include <QLabel>
#include <QPushButton>
#include <QVBoxLayout>

TFontViewFrm::TFontViewFrm(QWidget* owner) : QDialog(owner)
{
    setObjectName("FontViewFrm");
    setWindowTitle(QStr("FontViewFrm"));
    Label1 = NewLabel(this, "Label1", "Шрифт");
    Label2 = NewLabel(this, "Label2", "");
    Label3 = NewLabel(this, "Label3", "Name: ");
    Label4 = NewLabel(this, "Label4", "Size:");
    Label5 = NewLabel(this, "Label5", "");
    Button1 = NewButton(this, "Button1", "OK");
    Button1->setDefault(true);
    connect(Button1, &QPushButton::clicked, this, [this] { done(mrOk); });

    auto* layout = new QVBoxLayout(this);
    layout->addWidget(Label1);
    layout->addWidget(Label2);
    layout->addWidget(Label3);
    layout->addWidget(Label4);
    layout->addWidget(Label5);
    auto* buttons = new QHBoxLayout;
    buttons->addStretch();
    buttons->addWidget(Button1);
    buttons->addStretch();
    layout->addLayout(buttons);
}

void ShowFontViewFrm(QWidget* Owner, const std::string& Sample, const std::string& FontName, int32_t Size,
                     uint8_t Italic, uint8_t Bold)
{
    TFontViewFrm form(Owner);
    QFont font(QStr(FontName));
    if (Size > 0 && Size <= 200) font.setPointSize(Size);
    font.setBold(Bold != 0);
    font.setItalic(Italic != 0);
    form.Label2->setFont(font);
    form.Label2->setText(QStr(Sample));
    form.Label3->setText(QStr("Name: " + std::string(" - ") + FontName));
    form.Label4->setText(QStr("Size:" + std::string(" - ") + IntToStr(Size)));
    form.Label5->setText(QStr(FontStyleWord(Italic != 0, Bold != 0)));
    Ui().ShowModal(form);
}
