#include "dialogkit/MoveTrp.h"

#include "dialogkit/FormKit.h"
#include "platform/UiServices.h"

#include <QGridLayout>
#include <QGroupBox>
#include <QHBoxLayout>
#include <QLabel>
#include <QLineEdit>
#include <QPushButton>
#include <QVBoxLayout>

TMoveList::TMoveList(QWidget* owner) : QDialog(owner)
{
    setObjectName("MoveList");
    setWindowTitle(QStr("Сдвиг всего листа"));

    GroupBox1 = NewGroup(this, "GroupBox1", "Сдвинуть на");
    Label1 = NewLabel(GroupBox1, "Label1", "dx ");
    Edit1 = NewEdit(GroupBox1, "Edit1");
    Label2 = NewLabel(GroupBox1, "Label2", "метров");
    Label3 = NewLabel(GroupBox1, "Label3", "dy ");
    Edit2 = NewEdit(GroupBox1, "Edit2");
    Label4 = NewLabel(GroupBox1, "Label4", "метров");
    auto* grid = new QGridLayout(GroupBox1);
    grid->addWidget(Label1, 0, 0);
    grid->addWidget(Edit1, 0, 1);
    grid->addWidget(Label2, 0, 2);
    grid->addWidget(Label3, 1, 0);
    grid->addWidget(Edit2, 1, 1);
    grid->addWidget(Label4, 1, 2);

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

void ShowMoveTrpFrm(QWidget* Owner, std::string& Dx, std::string& Dy)
{
    TMoveList form(Owner);
    if (Ui().ShowModal(form) == mrOk) {
        Dx = EditText(form.Edit1);
        Dy = EditText(form.Edit2);
    } else {
        Dx.clear();
        Dy.clear();
    }
}
