/*
 * Runs a modal editor for a map classifier: semantics text lines on one side, 15 by 15 point sign
 * pictures on the other. The line side composes entries from the name, code, pen and brush
 * controls and appends them to a text box, which is what gets searched and saved. The picture side
 * goes in fixed steps: left clicks mark cells, a right click freezes them into Picture, and the
 * add button puts Picture into ZnakList and, when there is one, the sign file. Loading and saving
 * treat the semantics file and its .ris companion as a pair. Saving can also reload the tables the
 * map is drawn with.
 */
#include "model/KlsfktrUnit.h"
#include "platform/Hourglass.h"

#include "common/DVarGlob.h"
#include "model/ColorUnit.h"
#include "platform/BinaryIO.h"
#include "platform/Files.h"
#include "platform/Numbers.h"
#include "platform/TextCodec.h"
#include "platform/UiServices.h"

#include <QGridLayout>
#include <QGroupBox>
#include <QGuiApplication>
#include <QHBoxLayout>
#include <QLabel>
#include <QLineEdit>
#include <QListWidget>
#include <QPlainTextEdit>
#include <QPushButton>
#include <QSpinBox>
#include <QTextBlock>
#include <QTextCursor>
#include <QVBoxLayout>

#include <algorithm>
#include <exception>

namespace {

// The form's data is held as UTF-8 std::string and the widgets hold QString; text crosses between
// them through this pair.
QString Q(const std::string& s) { return QString::fromStdString(s); }
std::string S(const QString& s) { return s.toStdString(); }

const char* const kFilter = "Семантика(*smn)|*smn";
const char* const kNew = "Новый";

constexpr int kGridWidth = 192;
constexpr int kGridHeight = 171;
constexpr int kPreviewSize = 86;
// 15 by 15 cells make at most 225 points, which still fits the one-byte Count of a picture.
constexpr int kCells = 15;

// The hourglass while a file is written.

bool SameFile(const std::string& a, const std::string& b)
{
    // Only the spelling of the names is compared, after the separators are made alike. Two empty
    // names do not match, so an editor without a sign file never counts as editing the map's file.
    return !a.empty() && NormalizeSeparators(a) == NormalizeSeparators(b);
}

// The line numbers (from 1) of the lines that are not classifier entries.
std::vector<size_t> MalformedLines(const std::vector<std::string>& lines)
{
    std::vector<size_t> bad;
    for (size_t i = 0; i < lines.size(); ++i)
        if (!ParseSemanticsEntry(lines[i])) bad.push_back(i + 1);
    return bad;
}

// Lists at most ten numbers, to keep the message short. Exactly ten are shown in full; with
// eleven, the loop reaches i == 10 and ends the text with ", ..." instead of the last number.
std::string JoinNumbers(const std::vector<size_t>& numbers)
{
    std::string out;
    for (size_t i = 0; i < numbers.size(); ++i) {
        if (i == 10) {
            out += ", ...";
            break;
        }
        if (i) out += ", ";
        out += IntToStr(static_cast<int64_t>(numbers[i]));
    }
    return out;
}

// Builds the message on a damaged sign file, or an empty string when nothing was cut off or
// clipped. Both kinds of damage can occur together and are then joined by a comma. It reads only
// the two counters, so LoadClick may call it after moving Records away.
std::string RisDamage(const std::string& fileName, const TRisContents& contents)
{
    if (contents.TrailingBytes == 0 && contents.ClippedRecords == 0) return {};
    std::string what;
    if (contents.TrailingBytes != 0)
        what = "последняя запись неполная (" + IntToStr(static_cast<int64_t>(contents.TrailingBytes)) + " байт)";
    if (contents.ClippedRecords != 0) {
        if (!what.empty()) what += ", ";
        what += "записей с числом точек больше 225: " + IntToStr(contents.ClippedRecords);
    }
    return "Файл знаков " + fileName + " повреждён: " + what + ". Загружены знаки, которые удалось прочитать.";
}

// The bytes of one record.
std::string RecordBytes(const SignPicture& p)
{
    TBinaryWriter w;
    WriteSignPicture(w, p);
    return w.Bytes();
}

// A conversion of a box's text as the class library's StrToInt does it; the
// failure's message is shown and nullopt returned.
std::optional<int32_t> BoxNumber(const QLineEdit* edit)
{
    try {
        return StrToInt(S(edit->text()));
    } catch (const EConvertError& e) {
        // The message is shown here, so a caller that gets nullopt just returns without another
        // one.
        Ui().ShowMessage(e.what());
        return std::nullopt;
    }
}

} // namespace

// Builds the controls first, then connects them, then draws. The order matters: DrawGrid,
// ClearPreview and DrawSamples paint on images created above them, and setting the spin box values
// before connecting keeps PenWidthChange from running on a half-built form. Widgets get the form
// or a group box as parent, so Qt deletes them with it.
TKlsfktrFrm::TKlsfktrFrm(QWidget* owner) : QDialog(owner)
{
    setObjectName("KlsfktrFrm");
    setWindowTitle(QStringLiteral("Классификатор"));

    auto label = [this](const char* name, const std::string& caption) {
        auto* l = new QLabel(Q(caption), this);
        l->setObjectName(name);
        return l;
    };
    // The pen and brush buttons pass their group box as parent; without one the button belongs to
    // the form.
    auto button = [this](const char* name, const std::string& caption, QWidget* parent = nullptr) {
        auto* b = new QPushButton(Q(caption), parent ? parent : this);
        b->setObjectName(name);
        return b;
    };
    auto edit = [this](const char* name) {
        auto* e = new QLineEdit(this);
        e->setObjectName(name);
        return e;
    };

    TitleLabel = label("TitleLabel", "СОЗДАНИЕ И КОРРЕКТИРОВКА КЛАССИФИКАТОРА");
    NameLabel = label("NameLabel", "Название");
    NameEdit = edit("NameEdit");
    CodeLabel = label("CodeLabel", "Код");
    CodeEdit = edit("CodeEdit");

    PenGroup = new QGroupBox(QStringLiteral("Цвет, тип и толщина линии"), this);
    PenGroup->setObjectName("PenGroup");
    PenWidthEdit = new QSpinBox(PenGroup);
    PenWidthEdit->setObjectName("PenWidthEdit");
    PenWidthEdit->setRange(1, 10);
    PenWidthEdit->setValue(1);
    auto* penStyles = new QHBoxLayout;
    // One button for each entry of kPenStyleOrder, stored at the same index. The lambda copies
    // style because the loop variable is gone by the time of the click.
    for (size_t i = 0; i < kPenStyleOrder.size(); ++i) {
        const TPenStyle style = kPenStyleOrder[i];
        const std::string name = std::string("Pen") + PenStyleName(style) + "Button";
        auto* b = button(name.c_str(), "", PenGroup);
        b->setIcon(PenStyleIcon(style));
        connect(b, &QPushButton::clicked, this, [this, style] { PenStyleClick(style); });
        PenStyleButtons[i] = b;
        penStyles->addWidget(b);
    }
    PenColorButton = button("PenColorButton", "Цвет", PenGroup);
    PenImage = new TImage(PenGroup);
    PenImage->setObjectName("PenImage");
    PenImage->SetPictureSize(145, 21);
    auto* penLayout = new QGridLayout(PenGroup);
    penLayout->addWidget(PenWidthEdit, 0, 0);
    penLayout->addWidget(PenColorButton, 0, 1);
    penLayout->addLayout(penStyles, 1, 0, 1, 2);
    penLayout->addWidget(PenImage, 2, 0, 1, 2);

    BrushGroup = new QGroupBox(QStringLiteral("Цвет и тип заливки"), this);
    BrushGroup->setObjectName("BrushGroup");
    auto* brushStyles = new QGridLayout;
    for (size_t i = 0; i < kBrushStyleOrder.size(); ++i) {
        const TBrushStyle style = kBrushStyleOrder[i];
        const std::string name = std::string("Brush") + BrushStyleName(style) + "Button";
        auto* b = button(name.c_str(), "", BrushGroup);
        b->setIcon(BrushStyleIcon(style));
        connect(b, &QPushButton::clicked, this, [this, style] { BrushStyleClick(style); });
        BrushStyleButtons[i] = b;
        // Four buttons to a row: index 5 goes to row 1, column 1.
        brushStyles->addWidget(b, static_cast<int>(i / 4), static_cast<int>(i % 4));
    }
    BrushColorButton = button("BrushColorButton", "Цвет", BrushGroup);
    BrushImage = new TImage(BrushGroup);
    BrushImage->setObjectName("BrushImage");
    BrushImage->SetPictureSize(65, 41);
    auto* brushLayout = new QGridLayout(BrushGroup);
    brushLayout->addLayout(brushStyles, 0, 0, 1, 2);
    brushLayout->addWidget(BrushColorButton, 1, 0);
    brushLayout->addWidget(BrushImage, 1, 1);

    AddButton = button("AddButton", "Добавить");
    LoadButton = button("LoadButton", "Загрузить");
    SaveButton = button("SaveButton", "Сохранить");
    NewButton = button("NewButton", kNew);

    RichEdit1 = new QPlainTextEdit(this);
    RichEdit1->setObjectName("RichEdit1");
    RichEdit1->setLineWrapMode(QPlainTextEdit::NoWrap);
    RichEdit1->setVerticalScrollBarPolicy(Qt::ScrollBarAlwaysOn);

    GridImage = new TImage(this);
    GridImage->setObjectName("GridImage");
    GridImage->SetPictureSize(kGridWidth, kGridHeight);
    PreviewImage = new TImage(this);
    PreviewImage->setObjectName("PreviewImage");
    PreviewImage->SetPictureSize(kPreviewSize, kPreviewSize);
    // No signal of the scale box is connected: a new scale shows only when the preview is drawn
    // again.
    ScaleEdit = new QSpinBox(this);
    ScaleEdit->setObjectName("ScaleEdit");
    ScaleEdit->setRange(1, 10);
    ScaleEdit->setValue(3);
    ScaleEdit->setToolTip(QStringLiteral("Масштаб изображения"));

    AddPictureButton = button("AddPictureButton", "Добавить ");
    // Stays off until a right click on the grid has produced a Picture to add.
    AddPictureButton->setEnabled(false);
    ShowPictureButton = button("ShowPictureButton", "Показать рисунок");
    ShowPictureButton->setFlat(true);
    FirstButton = button("FirstButton", "С первого");
    PrevButton = button("PrevButton", "Предыдущий рисунок");
    NextButton = button("NextButton", "Следующий рисунок");

    SearchLabel = label("SearchLabel", "Код");
    SearchEdit = edit("SearchEdit");
    SearchButton = button("SearchButton", "Поиск");
    SearchList = new QListWidget(this);
    SearchList->setObjectName("SearchList");

    ExitButton = button("ExitButton", "Выход");
    NoteLabel = label("NoteLabel", "Примечание: Окончание построения рисунка - щелчок правой клавишей Mouse");
    SignNameLabel = label("SignNameLabel", "");
    PictureIndexLabel = label("PictureIndexLabel", "");
    SmnFileLabel = label("SmnFileLabel", "");
    RisFileLabel = label("RisFileLabel", "");

    connect(AddButton, &QPushButton::clicked, this, [this] { AddClick(); });
    connect(LoadButton, &QPushButton::clicked, this, [this] { LoadClick(); });
    connect(SaveButton, &QPushButton::clicked, this, [this] { SaveClick(); });
    connect(NewButton, &QPushButton::clicked, this, [this] { NewClick(); });
    // Selecting text in the box with mouse or keyboard fills the name and code boxes from it.
    connect(RichEdit1, &QPlainTextEdit::selectionChanged, this, [this] { SemanticsSelect(); });
    connect(PenWidthEdit, &QSpinBox::valueChanged, this, [this](int v) { PenWidthChange(v); });
    connect(PenColorButton, &QPushButton::clicked, this, [this] { PenColorClick(); });
    connect(BrushColorButton, &QPushButton::clicked, this, [this] { BrushColorClick(); });
    connect(SearchButton, &QPushButton::clicked, this, [this] { SearchClick(); });
    connect(AddPictureButton, &QPushButton::clicked, this, [this] { AddPictureClick(); });
    connect(ShowPictureButton, &QPushButton::clicked, this, [this] { ShowPictureClick(); });
    connect(FirstButton, &QPushButton::clicked, this, [this] { FirstClick(); });
    connect(PrevButton, &QPushButton::clicked, this, [this] { PrevClick(); });
    connect(NextButton, &QPushButton::clicked, this, [this] { NextClick(); });
    connect(ExitButton, &QPushButton::clicked, this, [this] { ExitClick(); });
    GridImage->OnMouseDown = [this](TMouseButton b, TShiftState, int x, int y) { GridMouseDown(b, x, y); };

    // Layout: the semantics side on the left, the picture side on the right.
    auto* left = new QGridLayout;
    left->addWidget(NameLabel, 0, 0);
    left->addWidget(NameEdit, 0, 1);
    left->addWidget(CodeLabel, 1, 0);
    left->addWidget(CodeEdit, 1, 1);
    left->addWidget(PenGroup, 2, 0, 1, 2);
    left->addWidget(BrushGroup, 3, 0, 1, 2);
    auto* fileButtons = new QHBoxLayout;
    fileButtons->addWidget(AddButton);
    fileButtons->addWidget(LoadButton);
    fileButtons->addWidget(SaveButton);
    fileButtons->addWidget(NewButton);
    left->addLayout(fileButtons, 4, 0, 1, 2);
    left->addWidget(SmnFileLabel, 5, 0, 1, 2);
    left->addWidget(RichEdit1, 6, 0, 1, 2);

    auto* right = new QGridLayout;
    right->addWidget(GridImage, 0, 0, 1, 2);
    right->addWidget(PreviewImage, 1, 0);
    auto* pictureButtons = new QVBoxLayout;
    pictureButtons->addWidget(ScaleEdit);
    pictureButtons->addWidget(AddPictureButton);
    pictureButtons->addWidget(ShowPictureButton);
    pictureButtons->addWidget(FirstButton);
    pictureButtons->addWidget(PrevButton);
    pictureButtons->addWidget(NextButton);
    right->addLayout(pictureButtons, 1, 1);
    right->addWidget(SignNameLabel, 2, 0, 1, 2);
    right->addWidget(PictureIndexLabel, 3, 0, 1, 2);
    right->addWidget(RisFileLabel, 4, 0, 1, 2);
    auto* search = new QHBoxLayout;
    search->addWidget(SearchLabel);
    search->addWidget(SearchEdit);
    search->addWidget(SearchButton);
    right->addLayout(search, 5, 0, 1, 2);
    right->addWidget(SearchList, 6, 0, 1, 2);
    right->addWidget(NoteLabel, 7, 0, 1, 2);
    NoteLabel->setWordWrap(true);

    auto* columns = new QHBoxLayout;
    columns->addLayout(left, 1);
    columns->addLayout(right);
    auto* layout = new QVBoxLayout(this);
    layout->addWidget(TitleLabel, 0, Qt::AlignHCenter);
    layout->addLayout(columns);
    auto* bottom = new QHBoxLayout;
    bottom->addStretch();
    bottom->addWidget(ExitButton);
    layout->addLayout(bottom);

    // The editor starts on the sign file the map is drawn with.
    SignFile = SignTableFileName;
    DrawGrid();
    ClearPreview();
    DrawSamples();
    ShowFileLabels();
    // The main window asks for a semantics code again before new objects.
    CurrentCode = -1;
}

TKlsfktrFrm::~TKlsfktrFrm() = default;

// ---------------------------------------------------------------------------
// Semantics lines

std::vector<std::string> TKlsfktrFrm::SemanticsLines() const
{
    std::vector<std::string> lines;
    const QTextDocument* doc = RichEdit1->document();
    for (QTextBlock b = doc->begin(); b.isValid(); b = b.next()) lines.push_back(S(b.text()));
    // An empty box holds one empty paragraph, and a final line break adds one.
    while (!lines.empty() && lines.back().empty()) lines.pop_back();
    return lines;
}

void TKlsfktrFrm::SetSemanticsLines(const std::vector<std::string>& lines)
{
    QString text;
    for (size_t i = 0; i < lines.size(); ++i) {
        if (i) text += QLatin1Char('\n');
        text += Q(lines[i]);
    }
    // setPlainText replaces the whole document and clears its undo history, so the earlier text
    // cannot be brought back with undo.
    RichEdit1->setPlainText(text);
}

// Appends one entry built from the current boxes, colours and styles to the text box; no file is
// touched before SaveClick. A ";" in the name or a code that is not a number ends it with a
// message and no line added.
void TKlsfktrFrm::AddClick()
{
    const std::string name = S(NameEdit->text());
    if (name.find(';') != std::string::npos) {
        // A ";" would end the name field and shift every field after it.
        Ui().ShowMessage("Название не должно содержать символ \";\"");
        return;
    }
    const std::optional<int32_t> code = BoxNumber(CodeEdit);
    if (!code) return;
    SemanticsEntry e;
    e.Name = name;
    e.Code = *code;
    e.PenColor = PenColor;
    e.PenWidth = PenWidth;
    e.PenDigit = PenStyleDigit(PenStyle);
    e.BrushDigit = BrushStyleDigit(BrushStyle);
    e.BrushColor = BrushColor;
    const QString line = Q(FormatSemanticsEntry(e));
    // A separate cursor on the document does the writing, so the insertion does not depend on
    // where the user's caret stands.
    QTextCursor cursor(RichEdit1->document());
    cursor.movePosition(QTextCursor::End);
    // A new paragraph is opened only when the last one has text. An empty box, or one ending in a
    // line break, takes the entry in its empty last paragraph, so no blank line arises.
    if (!cursor.block().text().isEmpty()) cursor.insertBlock();
    cursor.insertText(line);
    ChangedFlag = 1;
}

// Copies name and code of the selected text into the boxes. Only the selection itself is parsed,
// not the whole line it lies in, so a selection that starts inside a name gives the shortened
// name. An empty selection leaves the boxes alone, which keeps typed values when the caret merely
// moves.
void TKlsfktrFrm::SemanticsSelect()
{
    QString selected = RichEdit1->textCursor().selectedText();
    if (selected.isEmpty()) return;
    // Qt separates paragraphs in selectedText with U+2029 rather than a line feed; it is turned
    // back into the line break the text functions work with.
    selected.replace(QChar(0x2029), QLatin1Char('\n'));
    const std::string text = S(selected);
    NameEdit->setText(Q(SemanticsName(text)));
    const size_t p1 = text.find(';');
    std::string code;
    if (p1 != std::string::npos) {
        const size_t p2 = text.find(';', p1 + 1);
        // The code is what lies between the first and second ";": in "Лес;120;1" p1 is 3 and p2 is
        // 7, which gives "120". Without a second ";" the rest of the text is taken, and without
        // any the code box is emptied.
        code = text.substr(p1 + 1, p2 == std::string::npos ? std::string::npos : p2 - p1 - 1);
    }
    CodeEdit->setText(Q(code));
}

// Redraws both samples from the current settings; each handler that changes a pen or brush setting
// calls it. The clear style is drawn as solid white, so its sample looks blank.
void TKlsfktrFrm::DrawSamples()
{
    DrawPenSample(*PenImage, PenStyle == psClear ? clWhite : PenColor, PenWidth,
                  PenStyle == psClear ? psSolid : PenStyle);
    DrawBrushSample(*BrushImage, BrushStyle == bsClear ? clWhite : BrushColor,
                    BrushStyle == bsClear ? bsSolid : BrushStyle);
}

void TKlsfktrFrm::PenWidthChange(int value)
{
    PenWidth = value;
    DrawSamples();
}

void TKlsfktrFrm::PenStyleClick(TPenStyle style)
{
    PenStyle = style;
    DrawSamples();
}

void TKlsfktrFrm::PenColorClick()
{
    // The dialog works on a copy, so cancelling it leaves the colour in use unchanged. PenColor
    // serves twice: in new semantics lines and as the colour of pictures drawn on the grid.
    TColor color = PenColor;
    if (!Ui().ColorDialog(color)) return;
    PenColor = color;
    DrawSamples();
}

void TKlsfktrFrm::BrushStyleClick(TBrushStyle style)
{
    BrushStyle = style;
    DrawSamples();
}

void TKlsfktrFrm::BrushColorClick()
{
    TColor color = BrushColor;
    if (!Ui().ColorDialog(color)) return;
    BrushColor = color;
    DrawSamples();
}

void TKlsfktrFrm::SearchClick()
{
    // The old results go first, so a code that is not a number leaves an empty list and not the
    // hits of an earlier search.
    SearchList->clear();
    const std::optional<int32_t> code = BoxNumber(SearchEdit);
    if (!code) return;
    for (const std::string& line : SemanticsLines()) {
        // Lines without a readable code are passed over, and every line with the wanted code is
        // listed. The search runs over the box, so entries not yet saved are found too.
        const std::optional<int32_t> c = SemanticsCode(line);
        if (c && *c == *code) SearchList->addItem(Q(line));
    }
}

// ---------------------------------------------------------------------------
// Files

void TKlsfktrFrm::ShowFileLabels()
{
    // An empty file name means the pair has not been saved or loaded yet, and is shown as "Новый".
    SmnFileLabel->setText(Q(SemanticsFile.empty() ? std::string(kNew) : SemanticsFile));
    RisFileLabel->setText(Q(SignFile.empty() ? std::string(kNew) : SignFile));
}

void TKlsfktrFrm::LoadClick()
{
    TFileDialogOptions options;
    options.Filter = kFilter;
    options.InitialDir = ProgramFolder; // where the classifier pairs live
    std::string fileName;
    if (!Ui().OpenDialog(options, fileName)) return;

    // Both files are read before anything of the editor changes.
    std::vector<std::string> lines;
    const std::string ris = CompanionFile(fileName, ".ris");
    const bool hasRis = FileExists(ris);
    TRisContents pictures;
    // Both reads fill local variables only, so a failure of either leaves the text, the pictures
    // and the file names as they were.
    try {
        lines = ReadTextLines(fileName);
        if (hasRis) pictures = ReadRisFile(ris);
    } catch (const EFileError& e) {
        Ui().ShowMessage(e.what());
        return;
    }

    SetSemanticsLines(lines);
    SemanticsFile = fileName;
    SignFile = ris;
    // Without a companion file ZnakList is left as it is, and SignFile names a file that does not
    // exist yet.
    if (hasRis) ZnakList = std::move(pictures.Records);
    PictureIndex = 0;
    ChangedFlag = 0;
    ShowFileLabels();

    // Malformed lines are reported but stay in the box, where they can be corrected; the numbers
    // count from 1.
    const std::vector<size_t> bad = MalformedLines(lines);
    if (!bad.empty())
        Ui().ShowMessage("В файле " + fileName + " строки не в формате классификатора: " + JoinNumbers(bad)
                         + ". Они загружены без изменений.");
    if (hasRis) {
        const std::string damage = RisDamage(ris, pictures);
        if (!damage.empty()) Ui().ShowMessage(damage);
    }
}

// Writes the text box as .smn and, only when no companion exists, ZnakList as .ris. An existing
// sign file is never rewritten here: pictures reach it one at a time through AddPictureClick.
// Afterwards the user may put the saved pair into use for the map.
void TKlsfktrFrm::SaveClick()
{
    TFileDialogOptions options;
    options.Filter = kFilter;
    options.InitialDir = ProgramFolder; // where the classifier pairs live
    options.DefaultExt = "smn";
    std::string fileName;
    if (!Ui().SaveDialog(options, fileName)) return;

    const std::string smn = ChangeFileExt(fileName, ".smn");
    const std::string risExact = ChangeFileExt(fileName, ".ris");
    // CompanionFile gives the name under which an existing sign file is looked for; risExact, with
    // the plain extension, is the name used when the file has to be created.
    const std::string ris = CompanionFile(fileName, ".ris");
    const bool risExists = FileExists(ris);
    // Pictures built while the editor had no sign file are only in ZnakList.
    const bool pending = !ZnakList.empty() && !FileExists(SignFile);
    try {
        // The object ends with the try block, also when a write throws, so it is already gone when
        // the catch shows its message.
        THourglass hourglass;
        // The sign file is written first; if that fails, the semantics file is not touched and the
        // form keeps its old file names and ChangedFlag.
        if (!risExists) WriteRisFile(risExact, ZnakList);
        WriteTextLines(smn, SemanticsLines());
    } catch (const EFileError& e) {
        Ui().ShowMessage(e.what());
        return;
    }
    SemanticsFile = smn;
    SignFile = risExists ? ris : risExact;
    ChangedFlag = 0;
    ShowFileLabels();
    if (risExists && pending)
        Ui().ShowMessage("Файл знаков " + SignFile + " уже есть и не изменён: рисунки редактора ("
                         + IntToStr(static_cast<int64_t>(ZnakList.size())) + ") в него не записаны.");

    if (Ui().MessageDlg("Учесть измениения немедленно?", mtConfirmation, mbYesNo) != mrYes) return;
    try {
        // Each global name is changed only after its table has loaded, so a load that throws
        // leaves that name on the previous file.
        LoadSemanticsList(SemanticsFile);
        SemanticsFileName = SemanticsFile;
        LoadSignTable(SignFile);
        SignTableFileName = SignFile;
    } catch (const EFileError& e) {
        Ui().ShowMessage(e.what());
    }
}

void TKlsfktrFrm::NewClick()
{
    // With SignFile empty, added pictures are kept in ZnakList alone until a save creates a file
    // for them.
    SignFile.clear();
    SemanticsFile.clear();
    ZnakList.clear();
    RichEdit1->clear();
    PictureIndex = 0;
    ShowFileLabels();
}

// ---------------------------------------------------------------------------
// Sign pictures

void TKlsfktrFrm::DrawGrid()
{
    // Draws an empty grid and forgets all marked cells. The lines stand 10 pixels apart, from x 20
    // to 170 and y 10 to 160, which the arithmetic of PaintCell and GridMouseDown relies on.
    TCanvas& c = GridImage->Canvas();
    c.Brush = TBrush{clWhite, bsSolid, nullptr};
    c.FillRect(Rect(0, 0, kGridWidth, kGridHeight));
    c.Pen = TPen{clRed, 1, psSolid, pmCopy};
    for (int i = 0; i <= kCells; ++i) {
        c.MoveTo(20, 10 + 10 * i);
        c.LineTo(171, 10 + 10 * i);
        c.MoveTo(20 + 10 * i, 10);
        c.LineTo(20 + 10 * i, 161);
    }
    for (auto& column : Cells) column.fill(false);
    // Comes after the cells are cleared, so the centre gets its blue marker even when it was
    // marked before.
    PaintCell(7, 7);
    GridImage->Refresh();
}

void TKlsfktrFrm::PaintCell(int c, int r)
{
    // A marked cell is black, also in the centre; blue only points out an unmarked centre. Callers
    // refresh the image themselves, so many cells can be painted with one refresh.
    TColor color = Cells[static_cast<size_t>(c)][static_cast<size_t>(r)] ? clBlack : clWhite;
    if (color == clWhite && c == 7 && r == 7) color = clBlue;
    TCanvas& canvas = GridImage->Canvas();
    canvas.Brush = TBrush{color, bsSolid, nullptr};
    // Fills the inside of the cell and spares the red lines: cell (7, 7) covers x 91 to 99 and y
    // 81 to 89.
    canvas.FillRect(Rect(21 + 10 * c, 11 + 10 * r, 30 + 10 * c, 20 + 10 * r));
}

void TKlsfktrFrm::ClearPreview()
{
    TCanvas& c = PreviewImage->Canvas();
    c.Brush = TBrush{clWhite, bsSolid, nullptr};
    c.FillRect(Rect(0, 0, kPreviewSize, kPreviewSize));
    PreviewImage->Refresh();
}

void TKlsfktrFrm::DrawPreviewPixels(const SignPicture& p)
{
    const int s = ScaleEdit->value();
    TCanvas& c = PreviewImage->Canvas();
    // The loop stops at kSignPixelsMax as well, because Count is a byte and can hold more than
    // 225.
    for (int j = 0; j < p.Count && j < kSignPixelsMax; ++j) {
        // Offset 3 is the centre cell and lands on pixel 41. At scale 3 offsets -4 to 10 give
        // pixels 20 to 62; at scale 10 offset -4 gives -29, which is skipped. The 64-bit
        // arithmetic keeps large offsets from a file from overflowing before the range check.
        const int64_t x = 41 + static_cast<int64_t>(s) * (p.Dx[static_cast<size_t>(j)] - 3LL);
        const int64_t y = 41 + static_cast<int64_t>(s) * (p.Dy[static_cast<size_t>(j)] - 3LL);
        if (x < 0 || y < 0 || x >= kPreviewSize || y >= kPreviewSize) continue;
        c.SetPixel(static_cast<int>(x), static_cast<int>(y), p.Color);
    }
    PreviewImage->Refresh();
}

// The left button flips one cell; the right button turns the marked cells into Picture and enables
// the add button. Other buttons do nothing.
void TKlsfktrFrm::GridMouseDown(TMouseButton button, int x, int y)
{
    if (button == mbLeft) {
        // Keeps c and r within 0 to 14: x 21 gives column 0 and x 169 gives (169 - 20) / 10 = 14.
        // A click on an inner line counts for the cell right of or below it, so x 30 is column 1.
        if (x < 21 || x > 169 || y < 11 || y > 159) return;
        const int c = (x - 20) / 10;
        const int r = (y - 10) / 10;
        bool& cell = Cells[static_cast<size_t>(c)][static_cast<size_t>(r)];
        cell = !cell;
        PaintCell(c, r);
        GridImage->Refresh();
        return;
    }
    if (button != mbRight) return;

    // The end of the drawing: the marked cells become the picture.
    const std::optional<int32_t> code = BoxNumber(CodeEdit);
    // The code is checked before anything is cleared, so a wrong code keeps the cells, the preview
    // and the previous Picture.
    if (!code) return;
    ClearPreview();
    SignPicture p;
    p.Code = *code;
    p.Color = PenColor;
    const int s = ScaleEdit->value();
    TCanvas& canvas = PreviewImage->Canvas();
    int n = 0;
    for (int c = 0; c < kCells; ++c)
        for (int r = 0; r < kCells; ++r) {
            if (!Cells[static_cast<size_t>(c)][static_cast<size_t>(r)]) continue;
            // Points are stored as offsets from cell 4, so they run from -4 to 10: cell 0 gives
            // -4, the centre cell 7 gives 3. ShowPictureClick adds the 4 back, and both places
            // must use the same number.
            p.Dx[static_cast<size_t>(n)] = c - 4;
            p.Dy[static_cast<size_t>(n)] = r - 4;
            canvas.SetPixel(25 + s * (c - 4), 25 + s * (r - 4), p.Color);
            ++n;
        }
    p.Count = static_cast<uint8_t>(n);
    // Picture is a snapshot: cells, code or colour changed after the right click do not reach it
    // until the next one.
    Picture = p;
    PreviewImage->Refresh();
    AddPictureButton->setEnabled(true);
}

void TKlsfktrFrm::AddPictureClick()
{
    // The map draws only the first 900 pictures of the file: a picture that
    // would land after them is refused before anything changes.
    if (!SignFile.empty() && FileExists(SignFile)) {
        const int64_t size = FileSize(SignFile);
        // Only whole records count. With 899 of them a new picture takes index 899, the last one
        // drawn; with 900 it would take index 900 and be refused, unless its code is already among
        // the first 900 and the record can be replaced in place.
        const size_t whole = size > 0 ? static_cast<size_t>(size) / kSignPictureSize : 0;
        if (whole >= static_cast<size_t>(kSignIndexMax)) {
            bool drawable = false;
            try {
                const std::string bytes = ReadWholeFile(SignFile);
                for (size_t i = 0; i < static_cast<size_t>(kSignIndexMax) && !drawable; ++i) {
                    // A record begins with its 32-bit code, so four bytes are enough to compare;
                    // the picture itself is not decoded.
                    TBinaryReader r(std::string_view(bytes.data() + i * kSignPictureSize, 4), SignFile);
                    drawable = r.ReadI32() == Picture.Code;
                }
            } catch (const EFileError& e) {
                Ui().ShowMessage(e.what());
                return;
            }
            if (!drawable) {
                Ui().ShowMessage("В файле знаков " + SignFile + " уже " + std::to_string(kSignIndexMax)
                                 + " рисунков, а карта рисует только их. Рисунок не добавлен.");
                return;
            }
        }
    }
    // The editor's list: a picture of the same code is replaced and goes to
    // the end.
    const auto same = std::find_if(ZnakList.begin(), ZnakList.end(),
                                   [this](const SignPicture& q) { return q.Code == Picture.Code; });
    // Erasing and appending puts the picture last in both branches, which lets PictureIndex be set
    // to the last entry further down.
    if (same != ZnakList.end()) {
        ZnakList.erase(same);
        ZnakList.push_back(Picture);
        Ui().ShowMessage("Заменен в ZnakList");
    } else {
        ZnakList.push_back(Picture);
    }

    if (!SignFile.empty() && FileExists(SignFile)) {
        // The file is patched as bytes: every other record, and an incomplete
        // last one, stays as it was.
        std::string bytes;
        try {
            bytes = ReadWholeFile(SignFile);
        } catch (const EFileError& e) {
            Ui().ShowMessage(e.what());
            return;
        }
        const size_t whole = bytes.size() / kSignPictureSize;
        size_t found = whole;
        // The first record with the code is the one replaced; later records with the same code
        // stay as they are.
        for (size_t i = 0; i < whole; ++i) {
            const std::string_view rec(bytes.data() + i * kSignPictureSize, 4);
            TBinaryReader r(rec, SignFile);
            if (r.ReadI32() == Picture.Code) {
                found = i;
                break;
            }
        }
        const std::string record = RecordBytes(Picture);
        if (found < whole) {
            if (Ui().MessageDlg("Знак с таким кодом уже есть.Заменить?", mtConfirmation, mbYesNo) != mrYes) return;
            // The new record takes exactly the place of the old one, so the order and offsets of
            // the others hold. This needs RecordBytes to give kSignPictureSize bytes.
            bytes.replace(found * kSignPictureSize, kSignPictureSize, record);
        } else {
            // Inserted behind the last whole record and ahead of any incomplete tail. Appending
            // after the tail would shift the record off the fixed record boundaries, and it would
            // be read wrongly.
            bytes.insert(whole * kSignPictureSize, record);
        }
        try {
            AtomicWriteFile(SignFile, bytes);
        } catch (const EFileError& e) {
            Ui().ShowMessage(e.what());
            return;
        }
        // The picture shown is the one just added.
        PictureIndex = static_cast<int>(ZnakList.size()) - 1;
        // The map is drawn from this file: its index follows.
        if (SameFile(SignFile, SignTableFileName)) {
            try {
                LoadSignTable(SignTableFileName);
            } catch (const EFileError& e) {
                Ui().ShowMessage(e.what());
            }
        }
    }
    // Reached only when no step above has returned early; after a refusal or a file error the
    // button stays on and the same Picture can be tried again.
    AddPictureButton->setEnabled(false);
}

// Shows the pictures with the code in the code box, both in the preview and as marked cells. The
// marks are real ones: the user can change them and right-click to build a new Picture. When no
// picture has the code, the grid and preview stay empty.
void TKlsfktrFrm::ShowPictureClick()
{
    if (CodeEdit->text().isEmpty()) return;
    const std::optional<int32_t> code = BoxNumber(CodeEdit);
    if (!code) return;
    SignNameLabel->setText(NameEdit->text());
    DrawGrid();
    ClearPreview();
    for (size_t i = 0; i < ZnakList.size(); ++i) {
        const SignPicture& p = ZnakList[i];
        if (p.Code != *code) continue;
        // The loop does not stop at the first hit, so pictures sharing a code are laid over each
        // other and the index ends on the last.
        PictureIndex = static_cast<int>(i);
        DrawPreviewPixels(p);
        for (int j = 0; j < p.Count && j < kSignPixelsMax; ++j) {
            const int64_t c = p.Dx[static_cast<size_t>(j)] + 4LL;
            const int64_t r = p.Dy[static_cast<size_t>(j)] + 4LL;
            if (c < 0 || r < 0 || c >= kCells || r >= kCells) continue; // not on the grid
            Cells[static_cast<size_t>(c)][static_cast<size_t>(r)] = true;
            PaintCell(static_cast<int>(c), static_cast<int>(r));
        }
    }
    GridImage->Refresh();
}

// Shows the picture at PictureIndex in the preview only; the grid and its marks stay. An index
// outside ZnakList does nothing, which covers the two end positions and an emptied list.
void TKlsfktrFrm::ShowPictureAtIndex()
{
    if (PictureIndex < 0 || PictureIndex >= static_cast<int>(ZnakList.size())) return;
    const SignPicture& p = ZnakList[static_cast<size_t>(PictureIndex)];
    PictureIndexLabel->setText(Q(IntToStr(PictureIndex)));
    ClearPreview();
    ShowCodeName(p.Code);
    DrawPreviewPixels(p);
}

void TKlsfktrFrm::ShowCodeName(int32_t code)
{
    // The name comes from the lines in the box, so unsaved edits count. When the code is missing
    // there, the label keeps its former text.
    const std::optional<TSemanticsMatch> m = FindSemanticsByCode(SemanticsLines(), code);
    if (m) SignNameLabel->setText(Q(m->ShownName));
    else Ui().ShowMessage("Код не найден " + IntToStr(code));
}

void TKlsfktrFrm::FirstClick()
{
    PictureIndex = 0;
    // Redrawing the grid also drops the marks of a drawing in progress.
    DrawGrid();
}

void TKlsfktrFrm::PrevClick()
{
    // The index stops one before the first picture.
    PictureIndex = std::max(PictureIndex - 1, -1);
    if (PictureIndex >= 0) ShowPictureAtIndex();
    else Ui().ShowMessage("Первый рисунок.");
}

void TKlsfktrFrm::NextClick()
{
    // The index stops one past the last picture.
    const int size = static_cast<int>(ZnakList.size());
    // With three pictures the index stops at 3, and one step back shows picture 2 again. In an
    // empty list it stops at 0 and the message appears.
    PictureIndex = std::min(PictureIndex + 1, size);
    if (PictureIndex >= 0 && PictureIndex < size) ShowPictureAtIndex();
    else Ui().ShowMessage("Последний рисунок.");
}

void TKlsfktrFrm::ExitClick()
{
    ZnakList.clear();
    done(mrCancel);
}

void KlassifktrFrm(QWidget* hWnd)
{
    // The form lives on the stack for one modal session, so its controls and unsaved text are gone
    // when ShowModal returns.
    TKlsfktrFrm form(hWnd);
    Ui().ShowModal(form);
}
