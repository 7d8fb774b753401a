#include "dialogkit/InfoFileUnit.h"

#include "dialogkit/FormKit.h"
#include "platform/Numbers.h"
#include "platform/UiServices.h"

#include <QLabel>
#include <QVBoxLayout>

TInfoFileFrm::TInfoFileFrm(QWidget* owner) : QDialog(owner)
{
    setObjectName("InfoFileFrm");
    setWindowTitle(QStr("Информация о файле"));
    MakeToolWindow(this);
    Label1 = NewLabel(this, "Label1", "Количество объектов");
    Label2 = NewLabel(this, "Label2", "Количество названий");
    auto* layout = new QVBoxLayout(this);
    layout->addWidget(Label1);
    layout->addWidget(Label2);
}

void ShowInfoFileFrm(QWidget* Owner, int32_t NObjects, int32_t NNames)
{
    TInfoFileFrm form(Owner);
    form.Label1->setText(QStr("Количество объектов: " + IntToStr(NObjects)));
    form.Label2->setText(QStr("Количество названий: " + IntToStr(NNames)));
    Ui().ShowModal(form);
}
