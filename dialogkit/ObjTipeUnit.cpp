#include "dialogkit/ObjTipeUnit.h"

#include "dialogkit/FormKit.h"
#include "platform/UiServices.h"

#include <QHBoxLayout>
#include <QPushButton>
#include <QRadioButton>
#include <QVBoxLayout>

namespace {

constexpr uint8_t kKinds[4] = {3, 2, 5, 6};
const char* const kCaptions[4] = {"Площадной простой", "Линейный простой", "Площадной сложный",
                                  "Линейный сложный"};
const char* const kNames[4] = {"RadioButton1", "RadioButton2", "RadioButton3", "RadioButton4"};

} // namespace

TObjTipeFrm::TObjTipeFrm(QWidget* owner) : QDialog(owner)
{
    setObjectName("ObjTipeFrm");
    setWindowTitle(QStr("Тип объекта"));

    auto* layout = new QVBoxLayout(this);
    for (size_t i = 0; i < Kinds.size(); ++i) {
        Kinds[i] = NewRadio(this, kNames[i], kCaptions[i], i == 0);
        layout->addWidget(Kinds[i]);
    }
    Button1 = NewButton(this, "Button1", "OK");
    Button1->setDefault(true);
    connect(Button1, &QPushButton::clicked, this, [this] { done(mrOk); });
    auto* buttons = new QHBoxLayout;
    buttons->addStretch();
    buttons->addWidget(Button1);
    buttons->addStretch();
    layout->addLayout(buttons);
}

void ShowObjTipeFrm(QWidget* Owner, uint8_t& ObjType)
{
    size_t start = 0;
    for (size_t i = 0; i < 4; ++i)
        if (kKinds[i] == ObjType) start = i;
    TObjTipeFrm form(Owner);
    form.Kinds[start]->setChecked(true);
    size_t chosen = start;
    if (Ui().ShowModal(form) == mrOk)
        for (size_t i = 0; i < 4; ++i)
            if (form.Kinds[i]->isChecked()) chosen = i;
    ObjType = kKinds[chosen];
}
