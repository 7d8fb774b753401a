#include "dialogkit/AreaTums.h"

#include "dialogkit/FormKit.h"
#include "dialogkit/OblVybor.h"
#include "platform/Files.h"
#include "platform/TextCodec.h"
#include "platform/UiServices.h"

#include <QHBoxLayout>
#include <QListWidget>
#include <QPushButton>
#include <QVBoxLayout>

TAreaTumsFrm::TAreaTumsFrm(QWidget* owner) : QDialog(owner)
{
    setObjectName("AreaTumsFrm");
    setWindowTitle(QStr("Туманы"));

    ListBox1 = new QListWidget(this);
    ListBox1->setObjectName("ListBox1");
    Button1 = NewButton(this, "Button1", "OK");
    Button1->setDefault(true);
    Button2 = NewButton(this, "Button2", "Cancel");
    connect(Button1, &QPushButton::clicked, this, [this] { done(mrOk); });
    connect(Button2, &QPushButton::clicked, this, [this] { done(mrCancel); });
    connect(ListBox1, &QListWidget::itemClicked, this, [this](QListWidgetItem* item) {
        const int row = ListBox1->row(item);
        if (row < 0 || static_cast<size_t>(row) >= Codes.size()) return;
        ChosenName = StdStr(item->text());
        ChosenCode = Codes[static_cast<size_t>(row)];
    });

    auto* layout = new QVBoxLayout(this);
    layout->addWidget(ListBox1);
    auto* buttons = new QHBoxLayout;
    buttons->addWidget(Button1);
    buttons->addWidget(Button2);
    layout->addLayout(buttons);
}

std::string TAreaTumsFrm::DistrictListName(const std::string& Dir, const std::string& RegionCode)
{
    const std::string path = PathJoin(PathJoin(NormalizeSeparators(Dir), RegionCode), RegionCode + ".ray");
    const std::string found = FindFileCaseInsensitive(path);
    return found.empty() ? path : found;
}

void TAreaTumsFrm::LoadDistricts(const std::string& Dir, const std::string& RegionCode)
{
    ListBox1->clear();
    Codes.clear();
    for (const std::string& line : ReadTextLines(DistrictListName(Dir, RegionCode))) {
        const TListEntry e = SplitListEntry(line);
        ListBox1->addItem(QStr(e.Name));
        Codes.push_back(e.Code);
    }
}

void ShowAreaTumsFrm(QWidget* Owner, const std::string& Dir, const std::string& RegionCode, std::string& Name,
                     std::string& Code)
{
    Name.clear();
    Code.clear();
    // the code names a subfolder of Dir and nothing beyond it
    if (RegionCode.empty() || RegionCode == "." || RegionCode == ".."
        || RegionCode.find_first_of("/\\") != std::string::npos) {
        Ui().ShowMessage("Неверный код вилоята: \"" + RegionCode + "\".");
        return;
    }
    TAreaTumsFrm form(Owner);
    try {
        form.LoadDistricts(Dir, RegionCode);
    } catch (const EFileError& e) {
        Ui().ShowMessage(e.what());
        return;
    }
    if (Ui().ShowModal(form) != mrOk) return;
    Name = form.ChosenName;
    Code = form.ChosenCode;
}
