#include "dialogkit/ImagPropFrm.h"

#include "dialogkit/FormKit.h"
#include "platform/Numbers.h"
#include "platform/UiServices.h"

#include <QGridLayout>
#include <QLabel>
#include <QLineEdit>

TImageProperties::TImageProperties(QWidget* owner) : QDialog(owner)
{
    setObjectName("ImageProperties");
    setWindowTitle(QStr("Image Properties"));
    MakeToolWindow(this);

    Label1 = NewLabel(this, "Label1", "Width");
    Edit1 = NewEdit(this, "Edit1");
    Label2 = NewLabel(this, "Label2", "pixels");
    Label3 = NewLabel(this, "Label3", "Height");
    Edit2 = NewEdit(this, "Edit2");
    Label4 = NewLabel(this, "Label4", "pixels");
    Label5 = NewLabel(this, "Label5", "Цвет");
    Label6 = NewLabel(this, "Label6", "");
    Edit1->setReadOnly(true);
    Edit2->setReadOnly(true);

    auto* grid = new QGridLayout(this);
    grid->addWidget(Label1, 0, 0);
    grid->addWidget(Edit1, 0, 1);
    grid->addWidget(Label2, 0, 2);
    grid->addWidget(Label3, 1, 0);
    grid->addWidget(Edit2, 1, 1);
    grid->addWidget(Label4, 1, 2);
    grid->addWidget(Label5, 2, 0);
    grid->addWidget(Label6, 2, 1, 1, 2);
}

void ShowPropImgFrm(QWidget* Owner, int32_t Width, int32_t Height, const std::string& ColorText)
{
    TImageProperties form(Owner);
    form.Edit1->setText(QStr(IntToStr(Width)));
    form.Edit2->setText(QStr(IntToStr(Height)));
    form.Label6->setText(QStr(ColorText));
    Ui().ShowModal(form);
}
