#include "dialogkit/RectUslUnit.h"

#include "dialogkit/FormKit.h"
#include "platform/UiServices.h"

#include <QGridLayout>
#include <QLabel>
#include <QLineEdit>
#include <QPushButton>

TRectUslFrm::TRectUslFrm(QWidget* owner) : QDialog(owner)
{
    setObjectName("RectUslFrm");
    setWindowTitle(QStr("Прямоугольник"));

    Label1 = NewLabel(this, "Label1", "Ширина");
    Edit1 = NewEdit(this, "Edit1");
    Label2 = NewLabel(this, "Label2", "Высота");
    Edit2 = NewEdit(this, "Edit2");
    Label3 = NewLabel(this, "Label3", "в метрах");
    Button1 = NewButton(this, "Button1", "OK");
    Button1->setDefault(true);
    connect(Button1, &QPushButton::clicked, this, [this] { done(mrOk); });

    auto* grid = new QGridLayout(this);
    grid->addWidget(Label1, 0, 0);
    grid->addWidget(Edit1, 0, 1);
    grid->addWidget(Label2, 1, 0);
    grid->addWidget(Edit2, 1, 1);
    grid->addWidget(Label3, 2, 1);
    grid->addWidget(Button1, 3, 0, 1, 2, Qt::AlignHCenter);
}

void ShowRectUslovFrm(QWidget* Owner, double& Width, double& Height)
{
    TRectUslFrm form(Owner);
    if (Ui().ShowModal(form) != mrOk) return;
    Width = DialogNumber(form.Edit1);
    Height = DialogNumber(form.Edit2);
}
