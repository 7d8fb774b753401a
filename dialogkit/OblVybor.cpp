#include "dialogkit/OblVybor.h"

#include "dialogkit/FormKit.h"
#include "platform/Files.h"
#include "platform/TextCodec.h"
#include "platform/UiServices.h"

#include <QHBoxLayout>
#include <QLineEdit>
#include <QListWidget>
#include <QPushButton>
#include <QVBoxLayout>

TListEntry SplitListEntry(const std::string& line)
{
    TListEntry e;
    const size_t first = line.find(';');
    if (first == std::string::npos) return e;
    e.Name = line.substr(0, first);
    const size_t second = line.find(';', first + 1);
    if (second != std::string::npos) e.Code = line.substr(first + 1, second - first - 1);
    return e;
}

TVyborObl::TVyborObl(QWidget* owner) : QDialog(owner)
{
    setObjectName("VyborObl");
    setWindowTitle(QStr("Список вилоятов"));

    ListBox1 = new QListWidget(this);
    ListBox1->setObjectName("ListBox1");
    Edit1 = NewEdit(this, "Edit1");
    Edit1->setReadOnly(true);
    Button1 = NewButton(this, "Button1", "OK");
    Button1->setDefault(true);
    connect(Button1, &QPushButton::clicked, this, [this] { done(mrOk); });
    connect(ListBox1, &QListWidget::itemClicked, this, [this](QListWidgetItem* item) {
        const int row = ListBox1->row(item);
        if (row < 0 || static_cast<size_t>(row) >= Codes.size()) return;
        ChosenName = StdStr(item->text());
        ChosenCode = Codes[static_cast<size_t>(row)];
        Edit1->setText(item->text());
    });

    auto* layout = new QVBoxLayout(this);
    layout->addWidget(ListBox1);
    layout->addWidget(Edit1);
    auto* buttons = new QHBoxLayout;
    buttons->addStretch();
    buttons->addWidget(Button1);
    buttons->addStretch();
    layout->addLayout(buttons);
}

void TVyborObl::LoadRegions(const std::string& Dir)
{
    const std::string path = FindFileCaseInsensitive(PathJoin(NormalizeSeparators(Dir), "Viloyats.txt"));
    if (path.empty()) return;
    for (const std::string& line : ReadTextLines(path)) {
        const TListEntry e = SplitListEntry(line);
        ListBox1->addItem(QStr(e.Name));
        Codes.push_back(e.Code);
    }
}

void ShowVyborOblFrm(QWidget* Owner, const std::string& Dir, std::string& Name, std::string& Code)
{
    Name.clear();
    Code.clear();
    TVyborObl form(Owner);
    try {
        form.LoadRegions(Dir);
    } catch (const EFileError& e) {
        Ui().ShowMessage(e.what());
        return;
    }
    if (Ui().ShowModal(form) != mrOk) return;
    Name = form.ChosenName;
    Code = form.ChosenCode;
}
