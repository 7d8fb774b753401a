#include "dialogkit/OtstupUnit.h"

#include "dialogkit/FormKit.h"
#include "platform/Numbers.h"
#include "platform/UiServices.h"

#include <QHBoxLayout>
#include <QLabel>
#include <QLineEdit>

namespace {

constexpr int32_t kDefaultMargin = 30;

} // namespace

TOtstupFrm::TOtstupFrm(QWidget* owner) : QDialog(owner)
{
    setObjectName("OtstupFrm");
    setWindowTitle(QStr("OtstupFrm"));
    Label1 = NewLabel(this, "Label1", "Отступ слева");
    Edit1 = NewEdit(this, "Edit1", IntToStr(kDefaultMargin));
    // Enter in the edit closes the window as the close box does
    connect(Edit1, &QLineEdit::returnPressed, this, [this] { done(mrOk); });
    auto* layout = new QHBoxLayout(this);
    layout->addWidget(Label1);
    layout->addWidget(Edit1);
}

void ShowOtstupFrm(QWidget* Owner, int32_t& Margin)
{
    TOtstupFrm form(Owner);
    // however the window was closed, the margin is what the edit holds
    Ui().ShowModal(form);
    int32_t value = 0;
    const std::string text = EditText(form.Edit1);
    if (!TryStrToInt(text, value))
        throw EConvertError("Отступ слева: '" + text + "' - не целое число.");
    Margin = value;
}
