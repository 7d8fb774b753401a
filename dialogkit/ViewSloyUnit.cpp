#include "dialogkit/ViewSloyUnit.h"

#include "common/ProgramFolder.h"
#include "dialogkit/FormKit.h"
#include "platform/Files.h"
#include "platform/Numbers.h"
#include "platform/RtfList.h"
#include "platform/UiServices.h"

#include <QHBoxLayout>
#include <QLabel>
#include <QListWidget>
#include <QPushButton>
#include <QVBoxLayout>

#include <vector>

namespace {

std::string LayerListFolderOverride;

// The file of the folder by its name, in any case; the exact name when none.
std::string FileIn(const std::string& folder, const std::string& name)
{
    const std::string path = PathJoin(folder, name);
    const std::string found = FindFileCaseInsensitive(path);
    return found.empty() ? path : found;
}

} // namespace

std::string LayerListFolder()
{
    return LayerListFolderOverride.empty() ? ResolveProgramFolder() : LayerListFolderOverride;
}

void SetLayerListFolder(const std::string& Folder) { LayerListFolderOverride = Folder; }

TViewSloysFrm::TViewSloysFrm(QWidget* owner) : QDialog(owner)
{
    setObjectName("ViewSloysFrm");
    setWindowTitle(QStr("Вывод по слоям"));

    Label1 = NewLabel(this, "Label1", "Существующие слои");
    CheckListBox1 = new QListWidget(this);
    CheckListBox1->setObjectName("CheckListBox1");
    SpeedButton1 = NewButton(this, "SpeedButton1", "Без заливки фона");
    SpeedButton1->setCheckable(true);
    connect(SpeedButton1, &QPushButton::toggled, this, [this](bool down) { NoFill = down ? 1 : 0; });
    Button1 = NewButton(this, "Button1", "Показать");
    Button1->setDefault(true);
    Button2 = NewButton(this, "Button2", "&Close");
    connect(Button1, &QPushButton::clicked, this, [this] { ShowClick(); });
    connect(Button2, &QPushButton::clicked, this, [this] {
        Codes.clear();
        done(mrCancel);
    });

    auto* layout = new QVBoxLayout(this);
    layout->addWidget(Label1);
    layout->addWidget(CheckListBox1);
    layout->addWidget(SpeedButton1);
    auto* buttons = new QHBoxLayout;
    buttons->addWidget(Button1);
    buttons->addWidget(Button2);
    layout->addLayout(buttons);
}

void TViewSloysFrm::LoadLayers()
{
    CheckListBox1->clear();
    const std::string path = FindFileCaseInsensitive(PathJoin(LayerListFolder(), "Sloys.rtf"));
    if (path.empty()) return;
    std::vector<std::string> layers;
    try {
        layers = ReadRtfList(path);
    } catch (const EFileError& e) {
        Ui().ShowMessage(e.what());
        return;
    }
    for (const std::string& layer : layers) {
        auto* item = new QListWidgetItem(QStr(layer), CheckListBox1);
        item->setFlags(Qt::ItemIsEnabled | Qt::ItemIsSelectable | Qt::ItemIsUserCheckable);
        item->setCheckState(Qt::Unchecked);
    }
}

void TViewSloysFrm::ShowClick()
{
    Codes.assign(1, 0);
    const std::string folder = LayerListFolder();
    for (int i = 0; i < CheckListBox1->count(); ++i) {
        const QListWidgetItem* item = CheckListBox1->item(i);
        if (item->checkState() != Qt::Checked) continue;
        const std::string path = FileIn(folder, StdStr(item->text()) + ".rtf");
        if (!FileExists(path)) {
            Ui().ShowMessage("Файл " + path + " не существует.");
            return;
        }
        std::vector<std::string> paragraphs;
        try {
            paragraphs = ReadRtfList(path);
        } catch (const EFileError& e) {
            Ui().ShowMessage(e.what());
            return;
        }
        // the first paragraph is the layer's colour
        for (size_t p = 1; p < paragraphs.size(); ++p) {
            int32_t code = 0;
            if (!TryStrToInt(paragraphs[p], code)) {
                Ui().ShowMessage("Ошибка в файле " + path + ": \"" + paragraphs[p] + "\" не является кодом.");
                return;
            }
            Codes.insert(Codes.end() - 1, code);
        }
    }
    if (Codes.size() > 1) done(mrOk);
    else Ui().ShowMessage("Не указаны слои.");
}

void ShowViewSloysFrm(QWidget* Owner, TSk& Codes, uint8_t& NoFill)
{
    TViewSloysFrm form(Owner);
    form.NoFill = NoFill ? 1 : 0;
    form.SpeedButton1->setChecked(form.NoFill != 0);
    form.LoadLayers();
    if (Ui().ShowModal(form) != mrOk || form.Codes.size() < 2) return;
    Codes = form.Codes;
    NoFill = form.NoFill;
}
