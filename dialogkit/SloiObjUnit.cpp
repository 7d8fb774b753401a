#include "dialogkit/SloiObjUnit.h"

#include "dialogkit/FormKit.h"
#include "platform/UiServices.h"

#include <QHBoxLayout>
#include <QLabel>
#include <QListWidget>
#include <QPushButton>
#include <QVBoxLayout>

TSloiObjFrm::TSloiObjFrm(QWidget* owner) : QDialog(owner)
{
    setObjectName("SloiObjFrm");
    setWindowTitle(QStr("Слои"));

    Label1 = NewLabel(this, "Label1", "Слои");
    ListBox1 = new QListWidget(this);
    ListBox1->setObjectName("ListBox1");
    for (const char* layer : kMapLayers) ListBox1->addItem(QStr(layer));
    ListBox1->setCurrentRow(-1);
    Button1 = NewButton(this, "Button1", "OK");
    Button1->setDefault(true);
    Button2 = NewButton(this, "Button2", "&Close");
    connect(Button1, &QPushButton::clicked, this, [this] { done(mrOk); });
    connect(Button2, &QPushButton::clicked, this, [this] { done(mrCancel); });

    auto* layout = new QVBoxLayout(this);
    layout->addWidget(Label1);
    layout->addWidget(ListBox1);
    auto* buttons = new QHBoxLayout;
    buttons->addWidget(Button1);
    buttons->addWidget(Button2);
    layout->addLayout(buttons);
}

void ShowSloiObjFrm(QWidget* Owner, std::string& LayerName, int32_t& LayerIndex)
{
    LayerIndex = -1;
    LayerName.clear();
    TSloiObjFrm form(Owner);
    if (Ui().ShowModal(form) != mrOk) return;
    const int row = form.ListBox1->currentRow();
    QListWidgetItem* item = form.ListBox1->currentItem();
    if (row < 0 || !item || !item->isSelected()) return;
    LayerIndex = row;
    LayerName = StdStr(item->text());
}
