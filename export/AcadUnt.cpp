/*
 * Loads the DXF layer set from rich-text lists, lets the user tick layers and a scale, and starts
 * the writer of that scale's family. The list's lines become check boxes; on the start button each
 * ticked layer's file is parsed and the result moved into ChosenLayers. That global and
 * ColorByLayer have to be set before the writer runs, because the walk over the map asks ALayer
 * for each object's layer and AcadTables writes the LAYER table from the same vector. Both
 * therefore describe one choice, and the names in the table agree with those on the entities.
 */
#include "export/AcadUnt.h"

#include "common/DVarGlob.h"
#include "export/ACadComunUnit.h"
#include "export/AcadWalk.h"
#include "export/ShapeCompiler.h"
#include "model/SloysUnit.h"
#include "platform/Files.h"
#include "platform/Numbers.h"
#include "platform/RtfList.h"
#include "platform/UiServices.h"
#include "platform/Widgets.h"

#include <QCheckBox>
#include <QGridLayout>
#include <QGroupBox>
#include <QHBoxLayout>
#include <QLabel>
#include <QLineEdit>
#include <QListWidget>
#include <QPushButton>
#include <QRadioButton>
#include <QVBoxLayout>

std::vector<std::unique_ptr<TSloy>> ChosenLayers;

namespace {

QString Q(const std::string& s) { return QString::fromStdString(s); }

// The existing file of that name in any case, else the name itself.
std::string Existing(const std::string& path)
{
    const std::string found = FindFileCaseInsensitive(path);
    return found.empty() ? path : found;
}

// Paired by index with kAcadScales: button i shows caption i and ChosenScale returns scale i.
// Reordering one array alone would make a button export at a scale other than its caption.
const char* const kScaleCaptions[10] = {"1:500",    "1:1000",    "1:2000",    "1:5000",    "1:10 000",
                                        "1:25 000", "1:50 000", "1:100 000", "1:200 000", "1:500 000"};

} // namespace

std::string AcadLayerSetFile()
{
    return Existing(PathJoin(ProgramFolder, ScaleFamily == 5 ? "AcadSloys5.rtf" : "AcadSloys10.rtf"));
}

std::string AcadLayerFile(const std::string& Layer)
{
    return FamilyLayerFile(Layer, ScaleFamily);
}

std::unique_ptr<TSloy> ReadAcadLayer(const std::string& Name, const std::string& FileName)
{
    return MakeAcadLayer(Name, ReadRtfList(FileName), FileName);
}

std::unique_ptr<TSloy> MakeAcadLayer(const std::string& Name, const std::vector<std::string>& lines,
                                     const std::string& FileName)
{
    auto layer = std::make_unique<TSloy>();
    layer->Name = Name;
    // An empty file still makes a layer, with no colour name and no codes. The colour name is
    // stored unchecked here; it is turned into a colour number only in AcadTables.
    if (!lines.empty()) layer->ColorName = lines.front();
    for (size_t i = 1; i < lines.size(); ++i) {
        int32_t code = 0;
        if (!TryStrToInt(lines[i], code))
            throw EConvertError("В файле слоя " + FileName + " строка " + IntToStr(static_cast<int64_t>(i + 1))
                                + " не целое число: '" + lines[i] + "'");
        layer->Codes.push_back(code);
    }
    layer->CodeCount = static_cast<int32_t>(layer->Codes.size());
    return layer;
}

// ---------------------------------------------------------------------------
// HEADER and TABLES

void AcadTables(const std::string& ShapeStyle)
{
    // DXF is a sequence of pairs, a group code on one line and its value on the next. Each string
    // here becomes one line, so an entry left out or added shifts the pairing of everything after
    // it.
    auto lines = [](std::initializer_list<const char*> l) {
        for (const char* s : l) DxfLine(s);
    };
    // The header names the code page of the texts, so readers outside a
    // Russian Windows decode the Cyrillic labels right.
    lines({"  0", "SECTION", "  2", "HEADER", "  9", "$DWGCODEPAGE", "  3", "ANSI_1251", "  0", "ENDSEC"});
    // TABLES is opened here and left open at the end, so the caller has to write the ENDSEC before
    // the next section.
    lines({"  0", "SECTION", "  2", "TABLES"});

    // Line types: every type a LINE entity can name is defined.
    lines({"  0", "TABLE", "  2", "LTYPE", " 70", "      5"});
    lines({" 0", "LTYPE", "  2", "DOT", " 70", "    64", "  3", "Dot line", " 72", "    65", " 73", "     1", " 40",
           "0.25", " 49", "-0.25"});
    // Group 73 counts the 49 entries and group 40 is the sum of their lengths: 0.50 + 0.25 + 0.50
    // + 0.25 = 1.50 in 4 entries. A positive length is a dash, a negative one a gap and zero a
    // dot. Changing an element means changing 40 and 73 too.
    lines({" 0", "LTYPE", "  2", "DASH", " 70", "    64", "  3", "Dash line", " 72", "    65", " 73", "     4", " 40",
           "1.50", " 49", "0.50", " 49", "-0.25", " 49", "0.50", " 49", "-0.25"});
    lines({" 0", "LTYPE", "  2", "DASHDOT", " 70", "    64", "  3", "Dash dot line", " 72", "    65", " 73", "     4",
           " 40", "1.50", " 49", "1.00", " 49", "-0.25", " 49", "0.00", " 49", "-0.25"});
    // The same sums for two dots: 1.00 + 0.25 + 0 + 0.25 + 0 + 0.25 = 1.75, in 6 entries. The 5 in
    // the table's head is the number of LTYPE records, so a new type raises it.
    lines({" 0", "LTYPE", "  2", "DASHDOTDOT", " 70", "    64", "  3", "Dash dot dot line", " 72", "    65", " 73",
           "     6", " 40", "1.75", " 49", "1.00", " 49", "-0.25", " 49", "0.00", " 49", "-0.25", " 49", "0.00", " 49",
           "-0.25"});
    lines({" 0", "LTYPE", "  2", "CONTINUOUS", " 70", "     0", "  3", "Solid line", " 72", "    65", " 73", "     0",
           " 40", "0.0"});
    lines({"  0", "ENDTAB"});

    // This list ends on a group code; its value, the layer count, comes from the next call.
    lines({"  0", "TABLE", "  2", "LAYER", " 70"});
    DxfLine(DxfI(static_cast<int64_t>(ChosenLayers.size()), 8));
    for (const auto& layer : ChosenLayers) {
        lines({"  0", "LAYER", "  2"});
        DxfLine(layer->Name);
        lines({" 70", "    64", " 62"});
        // The layer's own colour comes from its file; entities take it when no colour is given for
        // each object, that is when ColorByLayer is set.
        DxfLine(AcadColorText(ColorNameIndex(layer->ColorName)));
        lines({"  6", "CONTINUOUS"});
    }
    lines({"  0", "ENDTAB"});

    lines({"  0", "TABLE", "  2", "STYLE", " 70", "     3"});
    lines({"  0", "STYLE", "  2", "STANDARD", " 70", "     0", " 40", "0.0", " 41", "1.0", " 50", "0.0", " 71", "     0",
           " 42", "0.2", "  3", "Simplex.shx", "  4", ""});
    lines({"  0", "STYLE", "  2", "NP_SV500", " 70", "     0", " 40", "0.0", " 41", "0.85", " 50", "0.0", " 71",
           "     0", " 42", "0.2", "  3", "Simplex.shx", "  4", ""});
    lines({"  0", "STYLE", "  2"});
    DxfLine(ShapeStyle);
    // Bit 1 of the flag 65 marks this record as a shape file, not a text font, so SHAPE entities
    // can find their figures in the .shx named below. The two styles above are fonts and have the
    // flag 0.
    lines({" 70", "    65", " 40", "0.0", " 41", "1.0", " 50", "0.0", " 71", "     0", " 42", "0.2", "  3"});
    DxfLine(ShapeStyle + ".shx");
    lines({"  4", ""});
    lines({"  0", "ENDTAB"});
}

// ---------------------------------------------------------------------------
// The dialog

TACadForm::TACadForm(QWidget* owner, std::string MapFile, std::string NamesFile)
    : QDialog(owner), MapFile_(std::move(MapFile)), NamesFile_(std::move(NamesFile))
{
    setObjectName("ACadForm");
    setWindowTitle(QStringLiteral("Экспорт в AutoCad"));

    RadioGroup1 = new QGroupBox(QStringLiteral("Масштаб"), this);
    RadioGroup1->setObjectName("RadioGroup1");
    auto* scales = new QGridLayout(RadioGroup1);
    for (int i = 0; i < 10; ++i) {
        RadioButton[i] = new QRadioButton(QString::fromUtf8(kScaleCaptions[i]), RadioGroup1);
        RadioButton[i]->setObjectName(QStringLiteral("RadioButton%1").arg(i + 1));
        // Fills the grid by columns, five to each: i = 7 ("1:100 000") goes to row 2, column 1.
        scales->addWidget(RadioButton[i], i % 5, i / 5);
    }
    CheckListBox1 = new QListWidget(this);
    CheckListBox1->setObjectName("CheckListBox1");
    RichEdit1 = new TRichEdit(this);
    RichEdit1->setObjectName("RichEdit1");
    // The two hidden editors are not for display: they hold the lines of the loaded lists, and
    // OkBitBtnClick reads the layer names back from RichEdit1.
    RichEdit1->hide();
    RichEdit2 = new TRichEdit(this);
    RichEdit2->setObjectName("RichEdit2");
    RichEdit2->hide();
    OkBitBtn = new QPushButton(QStringLiteral("Выполнить"), this);
    OkBitBtn->setObjectName("OkBitBtn");
    OkBitBtn->setDefault(true);
    CancelBitBtn = new QPushButton(QStringLiteral("Cancel"), this);
    CancelBitBtn->setObjectName("CancelBitBtn");
    StaticText1 = new QLabel(QStringLiteral("Слои"), this);
    StaticText1->setObjectName("StaticText1");
    CheckBox1 = new QCheckBox(QStringLiteral("Цвет по слою"), this);
    CheckBox1->setObjectName("CheckBox1");
    StaticText2 = new QLabel(QStringLiteral("Папка для файлов DXF"), this);
    StaticText2->setObjectName("StaticText2");
    FolderEdit = new QLineEdit(this);
    FolderEdit->setObjectName("FolderEdit");
    FolderEdit->setReadOnly(true);
    FolderButton = new QPushButton(QStringLiteral("Папка..."), this);
    FolderButton->setObjectName("FolderButton");
    connect(FolderButton, &QPushButton::clicked, this, [this] { FolderButtonClick(); });

    connect(OkBitBtn, &QPushButton::clicked, this, [this] { OkBitBtnClick(); });
    connect(CancelBitBtn, &QPushButton::clicked, this, [this] { CancelBitBtnClick(); });

    auto* layers = new QVBoxLayout;
    layers->addWidget(StaticText1);
    layers->addWidget(CheckListBox1, 1);
    layers->addWidget(CheckBox1);
    auto* top = new QHBoxLayout;
    top->addWidget(RadioGroup1);
    top->addLayout(layers, 1);
    auto* folder = new QHBoxLayout;
    folder->addWidget(StaticText2);
    folder->addWidget(FolderEdit, 1);
    folder->addWidget(FolderButton);
    auto* buttons = new QHBoxLayout;
    buttons->addStretch(1);
    buttons->addWidget(OkBitBtn);
    buttons->addWidget(CancelBitBtn);
    auto* layout = new QVBoxLayout(this);
    layout->addLayout(top, 1);
    layout->addLayout(folder);
    layout->addLayout(buttons);
    resize(480, 320);

    // Has to come last, since it fills FolderEdit, RichEdit1 and CheckListBox1, which must exist
    // by then.
    FormCreate();
}

TACadForm::~TACadForm() = default;

void TACadForm::FormCreate()
{
    FolderEdit->setText(Q(DxfOutputFolder(MapFile_)));
    // Both lists are emptied before the file is looked for, so after a missing or unreadable file
    // they are empty together and the dialog still opens.
    RichEdit1->Lines.clear();
    CheckListBox1->clear();
    const std::string list = AcadLayerSetFile();
    if (!FileExists(list)) {
        Ui().ShowMessage("Слои не созданы");
        return;
    }
    try {
        RichEdit1->Lines = ReadRtfList(list);
    } catch (const EFileError& e) {
        Ui().ShowMessage(e.what());
        return;
    }
    for (const std::string& line : RichEdit1->Lines) {
        // The list owns the item and appends it, so row i of the list is line i of RichEdit1.
        // OkBitBtnClick relies on that match; sorting or filtering the list would tick the wrong
        // layers.
        auto* item = new QListWidgetItem(Q(line), CheckListBox1);
        item->setFlags(item->flags() | Qt::ItemIsUserCheckable);
        item->setCheckState(Qt::Checked);
    }
}

void TACadForm::FolderButtonClick()
{
    // The variable carries the current folder in as the starting point and the chosen one out. A
    // cancelled dialog or an empty choice changes nothing.
    std::string folder = DxfOutputFolder(MapFile_);
    if (!Ui().SelectDirectory("Папка для файлов DXF", folder) || folder.empty()) return;
    try {
        SetDxfOutputFolder(NormalizeSeparators(folder));
    } catch (const EFileError& e) {
        Ui().ShowMessage(e.what());
        return;
    }
    // Shows the folder as DxfOutputFolder now reports it, not the text picked. When storing fails,
    // the return above leaves the old folder on view.
    FolderEdit->setText(Q(DxfOutputFolder(MapFile_)));
}

int32_t TACadForm::ChosenScale() const
{
    for (int i = 0; i < 10; ++i)
        if (RadioButton[i]->isChecked()) return kAcadScales[i];
    return 0;
}

void TACadForm::OkBitBtnClick()
{
    const int32_t scale = ChosenScale();
    if (scale == 0) {
        Ui().ShowMessage("Масштаб не указан");
        return;
    }
    // The chosen layers are built whole before anything is written: a layer
    // file that cannot be read stops the export here.
    std::vector<std::unique_ptr<TSloy>> layers;
    const std::vector<std::string>& names = RichEdit1->Lines;
    // Bounded by both the lines and the check boxes, so a difference in length cannot index past
    // either.
    for (size_t i = 0; i < names.size() && static_cast<int>(i) < CheckListBox1->count(); ++i) {
        if (CheckListBox1->item(static_cast<int>(i))->checkState() != Qt::Checked) continue;
        const std::string file = AcadLayerFile(names[i]);
        if (!FileExists(file)) continue; // a checked layer without its file is left out
        try {
            // RichEdit2 is overwritten for each layer and ends up holding the last file read.
            RichEdit2->Lines = ReadRtfList(file);
            layers.push_back(MakeAcadLayer(names[i], RichEdit2->Lines, file));
        } catch (const std::exception& e) {
            Ui().ShowMessage(e.what());
            return;
        }
    }
    // Replaces the layers of an earlier export in one step. An error in the loop returns before
    // this, so the previous choice is then still whole.
    ChosenLayers = std::move(layers);
    ColorByLayer = CheckBox1->isChecked() ? 1 : 0;
    // The DXF names its family's compiled shape file; it goes beside the DXF.
    const std::string dxf = DxfOutputFolder(MapFile_) + ExtractFileName(ChangeFileExt(NormalizeSeparators(MapFile_), ".dxf"));
    // The family follows the chosen scale: 5000 gives "Znak5" and 10000 gives "Znak10". The layer
    // files above were picked by ScaleFamily instead.
    const TDxfFamily& family = DxfFamily(scale);
    // The lambda holds scale and family by reference, so it has to run before this method returns.
    ExportWithShapeFile(dxf, family.ShapePath(MapFile_), family.ShapeName,
                        [&] { family.Write(MapFile_, NamesFile_, scale, ActiveOrn.Units); });
}

void TACadForm::CancelBitBtnClick()
{
    ChosenLayers.clear();
    done(mrCancel);
}

std::string TACadForm::ALayer(int32_t Code)
{
    // Layers are searched in list order, so a code listed in two layers goes to the earlier one.
    // The loop stops at the smaller of CodeCount and the vector's size, as both are public and
    // could be set apart.
    for (const auto& layer : ChosenLayers)
        for (int32_t i = 0; i < layer->CodeCount && i < static_cast<int32_t>(layer->Codes.size()); ++i)
            if (layer->Codes[static_cast<size_t>(i)] == Code) return layer->Name;
    return "0";
}

void ShowACadForm(QWidget* Owner, const std::string& MapFile, const std::string& NamesFile)
{
    TACadForm form(Owner, MapFile, NamesFile);
    Ui().ShowModal(form);
}
