#include "dialogkit/PaperSizeUnit.h"

#include "dialogkit/FormKit.h"

#include <QGridLayout>
#include <QLabel>
#include <QLineEdit>
#include <QPointer>

#include <exception>
#include <map>

namespace {

// The windows handed out and not yet closed. A window whose owner was freed
// first went with it; its entry then holds a null pointer.
std::map<TParerSizeFrm*, QPointer<TParerSizeFrm>>& OpenWindows()
{
    static std::map<TParerSizeFrm*, QPointer<TParerSizeFrm>> windows;
    return windows;
}

} // namespace

TParerSizeFrm::TParerSizeFrm(QWidget* owner) : QDialog(owner)
{
    setObjectName("ParerSizeFrm");
    setWindowTitle(QStr("Paper Size"));
    Label1 = NewLabel(this, "Label1", "Ширина");
    Edit1 = NewEdit(this, "Edit1");
    Label2 = NewLabel(this, "Label2", "мм");
    Label3 = NewLabel(this, "Label3", "Высота");
    Edit2 = NewEdit(this, "Edit2");
    Label4 = NewLabel(this, "Label4", "мм");
    Edit1->setReadOnly(true);
    Edit2->setReadOnly(true);
    auto* grid = new QGridLayout(this);
    grid->addWidget(Label1, 0, 0);
    grid->addWidget(Edit1, 0, 1);
    grid->addWidget(Label2, 0, 2);
    grid->addWidget(Label3, 1, 0);
    grid->addWidget(Edit2, 1, 1);
    grid->addWidget(Label4, 1, 2);
}

TParerSizeFrm* OpenParerSizeFrm(QWidget* Owner, const std::string& Width, const std::string& Height)
{
    TParerSizeFrm* window = nullptr;
    try {
        window = new TParerSizeFrm(Owner);
        window->Edit1->setText(QStr(Width));
        window->Edit2->setText(QStr(Height));
        window->setModal(false);
        window->show();
        OpenWindows()[window] = window;
        return window;
    } catch (const std::exception&) {
        delete window;
        return nullptr;
    }
}

void CloseParerSizeFrm(TParerSizeFrm* Window)
{
    auto& windows = OpenWindows();
    const auto it = windows.find(Window);
    if (it == windows.end()) return;
    QPointer<TParerSizeFrm> alive = it->second;
    windows.erase(it);
    if (!alive) return;
    alive->close();
    delete alive.data();
}
