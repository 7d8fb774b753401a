#include "model/SloysUnit.h"

#include "common/DVarGlob.h"
#include "common/MainFormBase.h"
#include "model/LayerListEditor.h"
#include "model/ZnakUnit.h"
#include "platform/Files.h"
#include "platform/Numbers.h"
#include "platform/RtfList.h"
#include "platform/UiServices.h"
#include "platform/Widgets.h"

#include <QDir>
#include <QFile>
#include <QGridLayout>
#include <QHBoxLayout>
#include <QLabel>
#include <QLineEdit>
#include <QListWidget>
#include <QPlainTextEdit>
#include <QPushButton>
#include <QTextBlock>
#include <QVBoxLayout>

#include <algorithm>

namespace {

QString Q(const std::string& s) { return QString::fromStdString(s); }
std::string S(const QString& s) { return s.toStdString(); }

const char* const kLayerListName = "Sloys.rtf";
const char* const kLayerColor = "clBlack";

std::string TrimRight(std::string s) { return TLayerListEditor::TrimBlanks(std::move(s), false); }
std::string Trim(std::string s) { return TLayerListEditor::TrimBlanks(std::move(s), true); }

// The existing file of that name in any case, else the name itself.
std::string Existing(const std::string& path)
{
    const std::string found = FindFileCaseInsensitive(path);
    return found.empty() ? path : found;
}

// A name that can be a layer file beside the layer list: no folder parts,
// and not the layer list itself.
bool UsableLayerName(const std::string& name)
{
    return TLayerListEditor::PlainLayerName(name)
           && !TLayerListEditor::SamePath(TSloysForm::LayerFile(name), TSloysForm::LayerListFile());
}

} // namespace

namespace {

const char* const kFamily5Folder = "Sloys5";

std::string PlainLayerFile(const std::string& Layer) { return Existing(PathJoin(ProgramFolder, Layer + ".rtf")); }

std::string Family5LayerFile(const std::string& Layer)
{
    const std::string folder = Existing(PathJoin(ProgramFolder, kFamily5Folder));
    return Existing(PathJoin(folder, Layer + ".rtf"));
}

} // namespace

std::string FamilyLayerFile(const std::string& Layer, uint8_t Family)
{
    if (Family == 5) {
        const std::string own = Family5LayerFile(Layer);
        if (FileExists(own)) return own;
    }
    return PlainLayerFile(Layer);
}

std::string FamilyLayerFileToWrite(const std::string& Layer, uint8_t Family)
{
    if (Family != 5) return PlainLayerFile(Layer);
    const std::string folder = Existing(PathJoin(ProgramFolder, kFamily5Folder));
    QDir().mkpath(QString::fromStdString(folder));
    return Existing(PathJoin(folder, Layer + ".rtf"));
}

bool KeepFamily5Layer(const std::string& Layer)
{
    const std::string plain = PlainLayerFile(Layer);
    if (!FileExists(plain) || FileExists(Family5LayerFile(Layer))) return true;
    const std::string set = Existing(PathJoin(ProgramFolder, "AcadSloys5.rtf"));
    if (!FileExists(set)) return true;
    std::vector<std::string> layers;
    try {
        layers = ReadRtfList(set);
    } catch (const EFileError&) {
        layers.clear();
    }
    bool named = false;
    for (const std::string& l : layers) named = named || Trim(l) == Layer;
    if (!named) return true;
    const std::string own = FamilyLayerFileToWrite(Layer, 5);
    try {
        AtomicWriteFile(own, ReadWholeFile(plain));
    } catch (const std::exception& e) {
        Ui().ShowMessage("Слой " + Layer + " масштабов 1:500 - 1:5000 не сохранен отдельно (" + e.what()
                         + "): файл " + plain + " не изменяется.");
        return false;
    }
    return true;
}

TSloysForm::TSloysForm(QWidget* owner) : QDialog(owner)
{
    setObjectName("SloysForm");
    setWindowTitle(QStringLiteral("Формирование слоев"));

    NamesList = TLayerListEditor::NewNamesBox(this, "NamesList");
    LayersLabel = new QLabel(QStringLiteral("Существующие слои"), this);
    LayersLabel->setObjectName("LayersLabel");
    LayersEdit = TLayerListEditor::NewListBox(this, "LayersEdit");
    NameLabel = new QLabel(QStringLiteral("Название  слоя"), this);
    NameLabel->setObjectName("NameLabel");
    NameEdit = new QLineEdit(this);
    NameEdit->setObjectName("NameEdit");
    AddButton = new QPushButton(QStringLiteral("Добавить"), this);
    AddButton->setObjectName("AddButton");
    AddButton->setDefault(true);
    DeleteButton = new QPushButton(QStringLiteral("Удалить"), this);
    DeleteButton->setObjectName("DeleteButton");
    SaveButton = new QPushButton(QStringLiteral("Save"), this);
    SaveButton->setObjectName("SaveButton");
    CancelButton = new QPushButton(QStringLiteral("&Cancel"), this);
    CancelButton->setObjectName("CancelButton");

    connect(LayersEdit, &QPlainTextEdit::selectionChanged, this, [this] { LayersSelect(); });
    connect(AddButton, &QPushButton::clicked, this, [this] { AddClick(); });
    connect(DeleteButton, &QPushButton::clicked, this, [this] { DeleteClick(); });
    connect(SaveButton, &QPushButton::clicked, this, [this] { SaveClick(); });
    connect(CancelButton, &QPushButton::clicked, this, [this] { CancelClick(); });

    auto* right = new QVBoxLayout;
    right->addWidget(LayersLabel);
    right->addWidget(LayersEdit, 1);
    right->addWidget(NameLabel);
    right->addWidget(NameEdit);
    auto* buttons = new QGridLayout;
    buttons->addWidget(AddButton, 0, 0);
    buttons->addWidget(DeleteButton, 0, 1);
    buttons->addWidget(SaveButton, 1, 0);
    buttons->addWidget(CancelButton, 1, 1);
    right->addLayout(buttons);
    auto* layout = new QHBoxLayout(this);
    layout->addWidget(NamesList, 1);
    layout->addLayout(right, 1);
    resize(640, 420);

    Editor_ = std::make_unique<TLayerListEditor>(NamesList, LayersEdit, &TSloysForm::LayerListFile, false);
    FormCreate();
}

TSloysForm::~TSloysForm() = default;

std::string TSloysForm::LayerListFile()
{
    return Existing(PathJoin(ProgramFolder, kLayerListName));
}

std::string TSloysForm::LayerFile(const std::string& layer)
{
    return Existing(PathJoin(ProgramFolder, layer + ".rtf"));
}

std::vector<std::string> TSloysForm::Layers() const { return Editor_->Layers(); }

void TSloysForm::SetLayers(const std::vector<std::string>& layers) { Editor_->SetLayers(layers); }

void TSloysForm::FormCreate()
{
    Editor_->Load();
    LayerLines.clear();
    NameEdit->clear();
}

void TSloysForm::LayersSelect()
{
    QString selected = Editor_->Selected();
    selected.replace(QChar(0x2029), QLatin1Char(' '));
    NameEdit->setText(selected);
}

void TSloysForm::AddClick()
{
    const std::string name = Trim(S(NameEdit->text()));
    if (name.empty()) {
        Ui().ShowMessage("Не указано название слоя!");
        return;
    }
    if (!UsableLayerName(name)) {
        Ui().ShowMessage("Недопустимое название слоя: " + name);
        return;
    }
    // The codes of the chosen names, top to bottom.
    std::vector<std::string> layer;
    std::vector<QListWidgetItem*> chosen;
    if (!Editor_->ChooseLayer(kLayerColor, layer, chosen)) return;
    // The layer's file first, so that a listed layer always has its codes.
    LayerLines = layer;
    if (!KeepFamily5Layer(name)) return;
    try {
        WriteRtfList(LayerFile(name), LayerLines);
    } catch (const EFileError& e) {
        Ui().ShowMessage(e.what());
        return;
    }
    std::vector<std::string> layers = Layers();
    layers.push_back(name);
    if (!Editor_->WriteList(layers)) return;
    SetLayers(layers);
    NameEdit->setText(Q(layers.back()));
    for (QListWidgetItem* item : chosen) item->setSelected(false);
}

void TSloysForm::DeleteClick()
{
    const QString selected = Editor_->Selected();
    const std::string name = TrimRight(S(selected));
    std::vector<std::string> layers = Layers();
    const auto listed = std::find(layers.begin(), layers.end(), name);
    // Only a whole layer name of the list is deleted: any other text could
    // name a file that is no layer (a code group of the map checks).
    if (name.empty() || selected.contains(QChar(0x2029)) || listed == layers.end()) {
        Ui().ShowMessage("Выделите название слоя в списке!");
        return;
    }
    layers.erase(std::remove(layers.begin(), layers.end(), name), layers.end());
    // The list first: it never names a layer whose file is gone.
    if (!Editor_->WriteList(layers)) return;
    SetLayers(layers);
    if (UsableLayerName(name) && KeepFamily5Layer(name)) {
        const std::string file = LayerFile(name);
        if (FileExists(file) && !QFile::remove(Q(file)))
            Ui().ShowMessage("Не удалось удалить файл " + file);
    }
}

void TSloysForm::SaveClick()
{
    Editor_->WriteList(Layers());
}

void TSloysForm::CancelClick()
{
    done(mrCancel);
}

void ShowSloysForm(QWidget* Owner)
{
    TSloysForm form(Owner);
    Ui().ShowModal(form);
}
