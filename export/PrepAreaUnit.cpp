/*
 * Keeps a table of land areas by contour and column: in memory, in a binary .are file, and through
 * an entry dialog fed by the map. A command measures the current object and stores hectares in
 * MeasuredValue, the dialog offers that number, and its buttons put it into a cell of AreaRows,
 * which WriteAreaTable saves. Cells and arrays count columns from 0, with the contour number as
 * column 0, while ChosenColumn and the numbers the user sees or types count from 1. The dialog and
 * the commands share the global contour number, chosen column and running sum, and creating the
 * dialog clears the first two. The table has to be marked as loaded before values can be entered
 * by InTabCommand or saved from the dialog.
 */
#include "export/PrepAreaUnit.h"

#include "common/DVarGlob.h"
#include "common/ProgramFolder.h"
#include "dialogkit/LargerUnit.h"
#include "export/AreaControls.h"
#include "model/MapFileCodec.h"
#include "model/ObjInfoUnit.h"
#include "model/SaveReadBis.h"
#include "model/TObjUn.h"
#include "platform/BinaryIO.h"
#include "platform/Files.h"
#include "platform/Numbers.h"
#include "platform/TextCodec.h"
#include "platform/UiServices.h"
#include "platform/Widgets.h"

#include <QComboBox>
#include <QCoreApplication>
#include <QGridLayout>
#include <QHBoxLayout>
#include <QLabel>
#include <QLineEdit>
#include <QPushButton>
#include <QVBoxLayout>

#include <algorithm>
#include <cmath>

// Owns the rows. A TArs pointer from FindAreaRow is good until its row is replaced or the list is
// cleared.
TArsList AreaRows;
// While this is false InTabCommand and SaveButtonClick refuse to work. ReadAreaTable does not set
// it, so whoever loads a table has to.
bool AreaTableLoaded = false;
// Set when a cell changes, cleared after a successful write and by ResetAreaTable.
bool AreaTableModified = false;
std::array<std::string, kAreaColumns> ColumnHeadings;

// Outlives the dialog: InTabCommand reads it after the dialog has closed and makes it the label of
// the object.
std::string ContourNumber;
// The number the user sees, 2 to 36, or 0 for no choice. The index of the cell is one less, so 5
// on the screen is Column 4 in a row.
int32_t ChosenColumn = 0;
bool AreaRowEdited = false;
// Running sum in hectares. A value other than 0 also keeps InTabCommand from measuring over it.
double SummedArea = 0;
// The number of the object measured or added last, 0 for none; it keeps one object from being
// taken twice in a row.
int32_t LastAreaObjectNumber = 0;

namespace {

std::string gProgramFileFolder; // "" the real one

// The position in this list is the column number stored in each cell of a .are file, so moving or
// inserting a heading would change the meaning of files already saved.
constexpr const char* kHeadings[kAreaColumns] = {
    "№ контура",
    "Измер.пл.(га)",
    "Поправка",
    "Общая пл.(га)",
    "Пашня орош.",
    "Пашня бог.",
    "Сады ",
    "Виноград.",
    "Проч.насажд.",
    "Теплицы",
    "Тутовники",
    "Субтроп.насажд.",
    "Залежи ор.",
    "Залежи бог.",
    "Сенокосы",
    "Выгоны-пастб.",
    "Приусад.земли : всего",
    "в т.ч. под постр.",
    "Земли,наход.в мел.под-ке",
    "Леса",
    "Лесопол. полезащит",
    "Лесонасажд.по овр.и вод.",
    "Лесонасажд.по пескам",
    "Лесопитомники",
    "Солончаки",
    "Кустарники",
    "Болота",
    "Реки,ручьи,саи",
    "Моря и озера",
    "Пруды и искус.вод.",
    "Арык,каналы,коллек.",
    "Дороги,межн.,скотопр.",
    "Общест.постр.,улицы,площ,дворы",
    "Пески",
    "Проч.неиспол.в с/х",
    "Постор.пользов.",
};

std::string TrimBlanks(const std::string& s)
{
    // Removes blanks only; tabs and line breaks stay. A text made up of blanks becomes empty.
    const size_t b = s.find_first_not_of(' ');
    if (b == std::string::npos) return {};
    const size_t e = s.find_last_not_of(' ');
    return s.substr(b, e - b + 1);
}

std::string TrimRight(const std::string& s)
{
    const size_t e = s.find_last_not_of(' ');
    return e == std::string::npos ? std::string() : s.substr(0, e + 1);
}

std::string IntText(int64_t v) { return std::to_string(v); }

// An edit's text trimmed at both ends.
std::string Trimmed(const QLineEdit* e) { return e->text().trimmed().toStdString(); }

// A file error reported to the user; false.
bool Report(const std::exception& e)
{
    Ui().ShowMessage(e.what());
    return false;
}

} // namespace

// ---------------------------------------------------------------------------
// Rows

TClnk* TArs::Cell(int32_t Column)
{
    // Returns the first cell with that column. The pointer leads into the vector, so a later
    // AddCell on the same row may leave it dangling.
    for (TClnk& c : Cells)
        if (c.Column == Column) return &c;
    return nullptr;
}

void TArs::AddCell(int32_t Column, double Value)
{
    // Does not look for an existing cell of the column: call Cell first, since a second one would
    // stay hidden behind the first. Count is kept equal to the size of Cells here.
    Cells.push_back(TClnk{Column, Value});
    Count = static_cast<int32_t>(Cells.size());
}

void FillColumnHeadings()
{
    for (int i = 0; i < kAreaColumns; ++i) ColumnHeadings[static_cast<size_t>(i)] = kHeadings[i];
}

TArs* FindAreaRow(const std::string& Contour)
{
    // The comparison is exact, blanks and letter case included; the first matching row is
    // returned, or null when there is none.
    for (const auto& r : AreaRows)
        if (r->Contour == Contour) return r.get();
    return nullptr;
}

// Ten is the length with which WriteAreaTable stores the contour number, so a number cut here
// survives saving and loading unchanged.
std::string AreaContour(const std::string& Text) { return TruncateCp1251(Text, 10); }

std::string AreaTableFile(const std::string& FileName, const std::string& Ext)
{
    // The extension is compared in lower case, so "plan.ARE" also has it replaced. Any other
    // ending counts as part of the name: with Ext ".are", "plan.v2" becomes "plan.v2.are".
    const std::string ext = QString::fromStdString(ExtractFileExt(FileName)).toLower().toStdString();
    if (ext == ".are" || ext == ".txt") return ChangeFileExt(FileName, Ext);
    return FileName + Ext;
}

bool ParseAreaValue(const std::string& Text, double& Value)
{
    std::string t = Text;
    // Accepts a decimal comma as well as a point: "12,5" is read as 12.5.
    std::replace(t.begin(), t.end(), ',', '.');
    return TryStrToFloat(t, Value);
}

double AreaValueOrZero(const std::string& Text)
{
    double v = 0;
    return ParseAreaValue(Text, v) ? v : 0.0;
}

std::string AreaValueText(double Value) { return FormatFixed(Value, 0, 2); }

std::string AreaProgramFileFolder()
{
    // A folder set by SetAreaProgramFileFolder goes before everything else; setting it to an empty
    // text brings the normal choice back.
    if (!gProgramFileFolder.empty()) return gProgramFileFolder;
    // kept for the user, so that neither a rebuild nor an installed program's
    // read-only folder loses the tables
    const std::string user = UserDataFolder();
    return user.empty() ? QCoreApplication::applicationDirPath().toStdString() : user;
}

void SetAreaProgramFileFolder(const std::string& Folder) { gProgramFileFolder = Folder; }

bool SafeDirectoryName(const std::string& Name)
{
    // Accepts a single folder name, not a path. The tests look anywhere in the name, so "a..b" is
    // refused just like "..", and a name of blanks counts as empty.
    if (TrimBlanks(Name).empty()) return false;
    if (Name.find('/') != std::string::npos || Name.find('\\') != std::string::npos) return false;
    if (Name.find("..") != std::string::npos) return false;
    if (Name.find('\0') != std::string::npos || Name.find(':') != std::string::npos) return false;
    return true;
}

void ResetAreaTable()
{
    // Destroys the rows, so no TArs pointer may be kept across this call. The remaining lines
    // bring the shared state back to its start values; AreaTableFileName is left alone.
    AreaRows.clear();
    AreaTableLoaded = false;
    AreaTableModified = false;
    ContourNumber.clear();
    ChosenColumn = 0;
    AreaRowEdited = false;
    SummedArea = 0;
    LastAreaObjectNumber = 0;
    FillColumnHeadings();
}

// ---------------------------------------------------------------------------
// The .are file

bool WriteAreaTable(const std::string& FileName)
{
    // The name is completed before the question about overwriting, so the question concerns the
    // file that is really written. A refusal returns false and leaves the table marked as
    // modified.
    const std::string file = AreaTableFile(FileName, ".are");
    if (!MayOverwrite(file)) return false;
    TBinaryWriter out;
    for (const auto& r : AreaRows) {
        WriteFileText(out, AreaContour(r->Contour), 10);
        // Each row is the contour text, a 4-byte count, then 12 bytes per cell (4 for the column,
        // 8 for the value), then the note. ReadAreaTable depends on exactly this order.
        out.WriteI32(static_cast<int32_t>(r->Cells.size()));
        for (const TClnk& c : r->Cells) {
            out.WriteI32(c.Column);
            out.WriteF64(c.Value);
        }
        WriteFileText(out, r->Note, 255);
    }
    out.SaveToFile(file);
    ForgetFileReadWithErrors(file);
    // Reached only when saving did not throw, so after a failed write the changes still count as
    // unsaved.
    AreaTableModified = false;
    return true;
}

bool ReadAreaTable(const std::string& FileName)
{
    const std::string actual = ExistingFile(FileName);
    if (actual.empty()) {
        Ui().ShowMessage("Файл " + FileName + " не существует");
        return false;
    }
    const std::string data = TBinaryReader::Load(actual);
    TBinaryReader in(data, FileName);
    // The old rows go only after the new file has been loaded into memory; a missing file, or one
    // whose loading throws, leaves the current table in place.
    AreaRows.clear();
    try {
        while (!in.AtEnd()) {
            auto row = std::make_unique<TArs>();
            std::string contour = ReadFileText(in, 11, "номер контура");
            contour = TruncateCp1251(TrimRight(contour), 10);
            // Blanks are removed at both ends because FindAreaRow compares exactly; a padded
            // number would not be found.
            row->Contour = TruncateCp1251(TrimBlanks(contour), 10);
            const size_t at = in.Pos();
            const int32_t count = in.ReadI32();
            // Each cell takes 12 bytes, so the count is checked against what is left before the
            // loop: with 100 bytes remaining 8 cells are possible, 9 would need 108. The wide type
            // keeps the product from overflowing.
            if (count < 0 || static_cast<uint64_t>(count) * 12 > in.Remaining()) {
                // Steps back so that the failure is raised at the start of the bad field and not
                // behind it.
                in.Seek(at);
                in.Fail("контур " + row->Contour + ": недопустимое число ячеек " + IntText(count));
            }
            for (int32_t k = 0; k < count; ++k) {
                const size_t cellAt = in.Pos();
                const int32_t column = in.ReadI32();
                const double value = in.ReadF64();
                // Column 0 is the contour number and has no cell, so 1 to 35 are valid. This also
                // protects later uses of the column as an index into the headings and the grid.
                if (column < 1 || column >= kAreaColumns) {
                    in.Seek(cellAt);
                    in.Fail("контур " + row->Contour + ": недопустимый номер колонки " + IntText(column));
                }
                // A NaN or an infinity would spread into each sum that includes the cell.
                if (!std::isfinite(value)) {
                    in.Seek(cellAt);
                    in.Fail("контур " + row->Contour + ": недопустимая площадь в колонке " + IntText(column));
                }
                row->AddCell(column, value);
            }
            row->Note = ReadFileText(in, 256, "примечание");
            // A row enters the table only once it is complete, so a damaged file leaves just the
            // whole rows before the damage.
            AreaRows.push_back(std::move(row));
        }
    } catch (const EReadError& e) {
        // The file is marked under the given and the found name, and the error goes on to the
        // caller with the number of whole rows added. Those rows stay in AreaRows.
        MarkFileReadWithErrors(FileName, actual);
        throw EReadError(e.FileName,
                         std::string(e.what()) + ". Прочитано строк до повреждения: " + IntText(static_cast<int64_t>(AreaRows.size())),
                         e.Offset);
    }
    ForgetFileReadWithErrors(FileName);
    ForgetFileReadWithErrors(actual);
    return true;
}

// ---------------------------------------------------------------------------
// The area entry dialog

TPrepAreaForm::TPrepAreaForm(QWidget* owner) : QDialog(owner)
{
    // The widgets are created with the dialog or one of its panels as parent, so Qt deletes them
    // together with the dialog.
    setObjectName("PrepAreaForm");
    setWindowTitle("PrepAreaForm");

    Edit1 = NewEdit(this, "Edit1");
    ComboBox1 = new QComboBox(this);
    ComboBox1->setObjectName("ComboBox1");
    Edit2 = NewEdit(this, "Edit2");
    OkButton = NewButton(this, "OkButton", "Принять");

    Panel1 = new QWidget(this);
    Panel1->setObjectName("Panel1");
    auto* exists = NewLabel(Panel1, "Label2", "Имеется запись");
    QFont bold = exists->font();
    bold.setBold(true);
    exists->setFont(bold);
    Label1 = NewLabel(Panel1, "Label1", "");
    Edit3 = NewEdit(Panel1, "Edit3");
    SumButton = NewButton(Panel1, "SumButton", "Суммировать");
    ChangButton = NewButton(Panel1, "ChangButton", "Заменить");
    CancelButton = NewButton(Panel1, "CancelButton", "Пропустить");
    {
        auto* l = new QGridLayout(Panel1);
        l->addWidget(exists, 0, 0, 1, 3);
        l->addWidget(Label1, 1, 0, 1, 3);
        l->addWidget(NewLabel(Panel1, "Label3", "Площадь в таблице"), 2, 0);
        l->addWidget(Edit3, 2, 1, 1, 2);
        l->addWidget(SumButton, 3, 0);
        l->addWidget(ChangButton, 3, 1);
        l->addWidget(CancelButton, 3, 2);
    }
    // Stays hidden until ComboBox1Change finds that the chosen cell already has a value.
    Panel1->hide();

    Panel2 = new QWidget(this);
    Panel2->setObjectName("Panel2");
    Edit4 = NewEdit(Panel2, "Edit4");
    // 36 is the number of the last column as the user counts, so the sum runs to the end of the
    // table by default.
    Edit5 = NewEdit(Panel2, "Edit5", "36");
    Edit6 = NewEdit(Panel2, "Edit6");
    CalcSumButton = NewButton(Panel2, "CalcSumButton", "Вычислить");
    {
        auto* l = new QGridLayout(Panel2);
        l->addWidget(NewLabel(Panel2, "Label4", "Суммировать колонки:"), 0, 0, 1, 4);
        l->addWidget(NewLabel(Panel2, "Label5", "от"), 1, 0);
        l->addWidget(Edit4, 1, 1);
        l->addWidget(NewLabel(Panel2, "Label6", "до"), 1, 2);
        l->addWidget(Edit5, 1, 3);
        l->addWidget(NewLabel(Panel2, "Label7", "Занести в колонку"), 2, 0, 1, 2);
        l->addWidget(Edit6, 2, 2, 1, 2);
        l->addWidget(CalcSumButton, 3, 0, 1, 4);
    }

    GridButton = NewButton(this, "GridButton", "Строка таблицы");
    GridButton->setCheckable(true);
    GridButton->setToolTip("Таблица");
    // Rows 0 and 1 carry the headings and the column numbers; the values of the contour are in row
    // 2, which the handlers below read and write.
    StringGrid1 = new TStringGrid(this, "StringGrid1", kAreaColumns, 3, 2);
    StringGrid1->setFixedHeight(4 * StringGrid1->DefaultRowHeight() + 6);
    StringGrid1->hide();
    SaveStrButton = NewButton(this, "SaveStrButton", "Сохранить строку");
    // Switched on by the first edit in the grid and off again when the row has been stored.
    SaveStrButton->setEnabled(false);
    SaveButton = NewButton(this, "SaveButton", "Сохранить все");
    SaveButton->setToolTip("Сохранить таблицу");
    Label8 = NewLabel(this, "Label8", "Таблица: ");
    Label9 = NewLabel(this, "Label9", "");
    BitBtn2 = NewButton(this, "BitBtn2", "Выход");

    auto* top = new QGridLayout;
    top->addWidget(NewLabel(this, "Label10", "Номер контура"), 0, 0);
    top->addWidget(Edit1, 1, 0);
    top->addWidget(NewLabel(this, "Label11", "Номер колонки"), 0, 1);
    top->addWidget(ComboBox1, 1, 1);
    top->addWidget(NewLabel(this, "Label12", "Площадь с карты"), 0, 2);
    top->addWidget(Edit2, 1, 2);
    top->addWidget(OkButton, 1, 3);
    auto* middle = new QHBoxLayout;
    middle->addWidget(Panel1);
    middle->addWidget(Panel2);
    auto* buttons = new QHBoxLayout;
    buttons->addWidget(GridButton);
    buttons->addWidget(SaveStrButton);
    buttons->addWidget(SaveButton);
    buttons->addWidget(Label8);
    buttons->addWidget(Label9);
    buttons->addStretch();
    buttons->addWidget(BitBtn2);
    auto* layout = new QVBoxLayout(this);
    layout->addLayout(top);
    layout->addLayout(middle);
    layout->addWidget(StringGrid1);
    layout->addLayout(buttons);

    connect(OkButton, &QPushButton::clicked, this, [this] { OkButtonClick(); });
    // a choice in the list: the click first, then the change
    connect(ComboBox1, &QComboBox::activated, this, [this](int) {
        ComboBox1Click();
        ComboBox1Change();
    });
    connect(SumButton, &QPushButton::clicked, this, [this] { SumButtonClick(); });
    connect(ChangButton, &QPushButton::clicked, this, [this] { ChangButtonClick(); });
    connect(CancelButton, &QPushButton::clicked, this, [this] { CancelButtonClick(); });
    connect(GridButton, &QPushButton::clicked, this, [this] { GridButtonClick(); });
    connect(SaveStrButton, &QPushButton::clicked, this, [this] { SaveStrButtonClick(); });
    connect(CalcSumButton, &QPushButton::clicked, this, [this] { CalcSumButtonClick(); });
    connect(SaveButton, &QPushButton::clicked, this, [this] { SaveButtonClick(); });
    connect(BitBtn2, &QPushButton::clicked, this, [this] { done(mrCancel); });
    StringGrid1->OnSetEditText = [this](int c, int r, const std::string& v) { StringGrid1SetEditText(c, r, v); };

    // Has to come after all widgets exist, because it fills the list, the grid and a label.
    FormCreate();
}

void TPrepAreaForm::FormCreate()
{
    FillColumnHeadings();
    ComboBox1->clear();
    // The list leaves out column 0, so item 0 is column 1, shown to the user as number 2. This is
    // why the handlers add 2 to the item index to get ChosenColumn.
    for (int i = 1; i < kAreaColumns; ++i) ComboBox1->addItem(QStrA(ColumnHeadings[static_cast<size_t>(i)]));
    ComboBox1->setCurrentIndex(-1);
    for (int i = 0; i < kAreaColumns; ++i) {
        StringGrid1->SetCell(i, 0, ColumnHeadings[static_cast<size_t>(i)]);
        // The numbers 1 to 36 under the headings are the ones expected in the fields for the
        // column sum.
        StringGrid1->SetCell(i, 1, IntText(i + 1));
    }
    // Cleared for each new dialog, so that a number found here after closing was set in this
    // dialog and is not left over from an earlier one.
    ContourNumber.clear();
    ChosenColumn = 0;
    AreaRowEdited = false;
    Label9->setText(QStrA(ExtractFileName(AreaTableFileName)));
}

bool TPrepAreaForm::TypedValue(double& Value)
{
    // On false Value must not be used; the message has already been shown and the cursor is back
    // in the field.
    if (ParseAreaValue(TextOf(Edit2), Value)) return true;
    Ui().ShowMessage("Площадь не число: '" + TextOf(Edit2) + "'");
    Edit2->setFocus();
    return false;
}

void TPrepAreaForm::HideRow()
{
    StringGrid1->hide();
    GridButton->setChecked(false);
}

void TPrepAreaForm::ComboBox1Click()
{
    // Runs before ComboBox1Change on each choice. Without a contour number it takes the choice
    // back, and ComboBox1Change then returns at once because the same field is empty.
    if (!Edit1->text().isEmpty()) return;
    Ui().ShowMessage("Не указали номер контура.");
    Edit1->setFocus();
    ComboBox1->setCurrentIndex(-1);
}

void TPrepAreaForm::ComboBox1Change()
{
    if (Edit1->text().isEmpty()) return;
    ContourNumber = TextOf(Edit1);
    const int index = ComboBox1->currentIndex();
    if (index < 0) return;
    // From list item to visible number: item 3 is column 4 and gets number 5.
    ChosenColumn = index + 2;
    Panel1->hide();
    OkButton->setEnabled(true);
    // Offers the chosen column as the target of the column sum; the user may still change it.
    Edit6->setText(QStrA(IntText(ChosenColumn)));
    TArs* row = FindAreaRow(ContourNumber);
    if (!row) return;
    // If the cell already has a value, the panel offers to add, replace or skip, and OkButton is
    // disabled, so that a value is not entered without that decision. Choosing an empty cell
    // enables the button again.
    if (const TClnk* cell = row->Cell(ChosenColumn - 1)) {
        Panel1->show();
        Label1->setText(QStrA(IntText(ChosenColumn) + ". " + ColumnHeadings[static_cast<size_t>(ChosenColumn - 1)]));
        Edit3->setText(QStrA(FormatFixed(cell->Value, 2, 2)));
        OkButton->setEnabled(false);
    }
}

void TPrepAreaForm::OkButtonClick()
{
    if (ComboBox1->currentIndex() < 0) {
        ChosenColumn = 0;
        Ui().ShowMessage("Не выбрано название колонки.");
        return;
    }
    if (Edit1->text().isEmpty()) {
        Ui().ShowMessage("Не указали номер контура.");
        Edit1->setFocus();
        return;
    }
    double value = 0;
    // The last check before anything is stored; up to here a missing choice, contour number or
    // value leaves the table unchanged.
    if (!TypedValue(value)) return;
    ChosenColumn = ComboBox1->currentIndex() + 2;
    ContourNumber = Trimmed(Edit1);
    AddAreaValue(ContourNumber, ChosenColumn - 1, value);
    StringGrid1->hide();
    AreaTableModified = true;
    done(mrOk);
}

void TPrepAreaForm::AddAreaValue(const std::string& Contour, int32_t Column, double Value)
{
    // Three cases: an unknown contour gets a new row with this one cell, a known contour without
    // the column gets a new cell, and an existing cell is replaced only after a question.
    TArs* row = FindAreaRow(Contour);
    if (!row) {
        auto r = std::make_unique<TArs>();
        r->Contour = AreaContour(Contour);
        r->AddCell(Column, Value);
        AreaRows.push_back(std::move(r));
        return;
    }
    TClnk* cell = row->Cell(Column);
    if (!cell) {
        row->AddCell(Column, Value);
        return;
    }
    Label1->setText(QStrA(ColumnHeadings[static_cast<size_t>(Column)]));
    // Taken before the question, so that the user sees the stored value beside the new one.
    const std::string old = AreaValueText(cell->Value);
    Edit3->setText(QStrA(old));
    const std::string question = "Контур=" + Contour + " Колонка=" + IntText(Column + 1) + " есть" + " S=" + old
                                 + "\n" + "Заменить на=" + TextOf(Edit2) + " ?";
    // Any answer but yes keeps the old value.
    if (Ui().MessageDlg(question, mtConfirmation, mbYesNo) == mrYes) cell->Value = Value;
}

namespace {

// "Суммировать" and "Заменить": the cell of the chosen column of the
// contour's row becomes old + value, or value.
void ChangeChosenCell(TPrepAreaForm& f, bool add)
{
    double value = 0;
    if (!ParseAreaValue(TextOf(f.Edit2), value)) {
        Ui().ShowMessage("Площадь не число: '" + TextOf(f.Edit2) + "'");
        return;
    }
    // Works on the contour and column that ComboBox1Change left in the globals when it showed the
    // panel, not on what the fields hold now.
    TArs* row = FindAreaRow(ContourNumber);
    // The test for 2 keeps "no choice" (0) from becoming column -1. Number 5 on the screen looks
    // up Column 4.
    TClnk* cell = row && ChosenColumn >= 2 ? row->Cell(ChosenColumn - 1) : nullptr;
    if (cell) {
        // With 1.50 in the cell and 0.25 typed, adding gives 1.75 and replacing gives 0.25.
        cell->Value = add ? cell->Value + value : value;
        AreaTableModified = true;
    } else {
        Ui().ShowMessage("Колонка не найдена");
    }
    f.Panel1->hide();
    f.StringGrid1->hide();
    f.GridButton->setChecked(false);
    f.done(mrOk);
}

} // namespace

void TPrepAreaForm::SumButtonClick() { ChangeChosenCell(*this, true); }
void TPrepAreaForm::ChangButtonClick() { ChangeChosenCell(*this, false); }

void TPrepAreaForm::CancelButtonClick() { HideRow(); }

void TPrepAreaForm::ShowContourRow()
{
    ContourNumber = TextOf(Edit1);
    // Cleared first, because only columns with a cell are written below; values of the contour
    // shown before would otherwise stay in the others.
    StringGrid1->ClearRow(2);
    TArs* row = FindAreaRow(ContourNumber);
    if (!row) {
        Ui().ShowMessage("На данный контур записи нет.");
        HideRow();
        return;
    }
    StringGrid1->SetCell(0, 2, ContourNumber);
    // The grid and the cells both count from 0 with the contour number in column 0, so the column
    // is used without any shift.
    for (const TClnk& c : row->Cells) StringGrid1->SetCell(c.Column, 2, AreaValueText(c.Value));
}

void TPrepAreaForm::GridButtonClick()
{
    if (Edit1->text().isEmpty()) {
        Ui().ShowMessage("Не указали номер контура.");
        Edit1->setFocus();
        HideRow();
        return;
    }
    // Comes before ShowContourRow, which hides the grid again and releases the button when the
    // contour has no row; in the other order an empty grid would appear.
    StringGrid1->setVisible(GridButton->isChecked());
    ShowContourRow();
}

void TPrepAreaForm::StringGrid1SetEditText(int, int, const std::string&)
{
    AreaRowEdited = true;
    SaveStrButton->setEnabled(true);
}

void TPrepAreaForm::SaveStrButtonClick()
{
    // The contour comes from the grid row itself, not from the input field, which may have been
    // changed since the row was shown.
    const std::string contour = TrimBlanks(StringGrid1->Cell(0, 2));
    if (contour.empty()) return;
    auto row = std::make_unique<TArs>();
    row->Contour = AreaContour(contour);
    for (int col = 1; col < kAreaColumns; ++col) {
        const std::string text = TrimBlanks(StringGrid1->Cell(col, 2));
        // An empty grid cell creates no cell, so clearing a number in the grid removes that column
        // from the stored row.
        if (text.empty()) continue;
        double v = 0;
        if (!ParseAreaValue(text, v)) {
            Ui().ShowMessage("Контур " + contour + ", колонка " + IntText(col + 1) + ": не число '" + text + "'");
            // The new row is built completely before the old one is touched, so one unreadable
            // number leaves the table as it was.
            return;
        }
        row->AddCell(col, v);
    }
    for (auto& r : AreaRows)
        if (r->Contour == contour) {
            // Replaces the stored row and destroys the old one; pointers to it end here. A contour
            // without a row is not added, just reported.
            r = std::move(row);
            AreaRowEdited = false;
            SaveStrButton->setEnabled(false);
            HideRow();
            AreaTableModified = true;
            return;
        }
    Ui().ShowMessage("На данный контур записи нет.");
}

// Stores in Target what is left of the first stored cell after subtracting the cells of columns
// From to To. All three are indexes from 0, one less than the numbers on the screen. A missing or
// empty row changes nothing.
void TPrepAreaForm::CalcColumnRemainder(const std::string& Contour, int32_t From, int32_t To, int32_t Target)
{
    TArs* row = FindAreaRow(Contour);
    if (!row || row->Cells.empty()) return;
    double s = 0;
    for (const TClnk& c : row->Cells)
        if (c.Column >= From && c.Column <= To) s += c.Value;
    // The minuend is the first cell in storage order, whichever column it has. With 10.00 there
    // and 3.00 and 4.50 in the range, the result is 2.50.
    const double d = row->Cells.front().Value - s;
    if (TClnk* cell = row->Cell(Target)) {
        // Just a notice: the existing value is overwritten without a question.
        Ui().ShowMessage(IntText(Target + 1) + " - есть");
        cell->Value = d;
    } else {
        row->AddCell(Target, d);
    }
}

void TPrepAreaForm::CalcSumButtonClick()
{
    if (ComboBox1->currentIndex() < 0) {
        ChosenColumn = 0;
        Ui().ShowMessage("Не выбрано название колонки.");
        return;
    }
    const std::pair<QLineEdit*, const char*> checks[] = {
        {Edit1, "Не указали номер контура."},
        {Edit4, "Не указали начальный номер колонки."},
        {Edit5, "Не указали конечный номер колонки."},
        {Edit6, "Не указали номер колонки, в которую занести."},
    };
    // The fields are tested in the order listed, and the first empty one gets its message and the
    // cursor.
    for (const auto& [edit, message] : checks)
        if (edit->text().isEmpty()) {
            Ui().ShowMessage(message);
            edit->setFocus();
            return;
        }
    int32_t from = 0, to = 0, target = 0;
    // StrToInt throws on text that is not a whole number, so all three are read before anything is
    // calculated.
    try {
        target = StrToInt(TextOf(Edit6));
        from = StrToInt(TextOf(Edit4));
        to = StrToInt(TextOf(Edit5));
    } catch (const EConvertError& e) {
        Ui().ShowMessage(e.what());
        return;
    }
    // The target becomes the index of a cell, so it has to lie within 1 to 35 after the shift. The
    // other two only select cells: a range with its ends reversed selects none and subtracts 0.
    if (target < 2 || target > kAreaColumns) {
        Ui().ShowMessage("Номер колонки, в которую занести, должен быть от 2 до 36.");
        Edit6->setFocus();
        return;
    }
    ChosenColumn = target;
    ContourNumber = Trimmed(Edit1);
    // Changes the three visible numbers into indexes: from 4 to 36 with target 3 becomes 3 to 35
    // with target 2.
    CalcColumnRemainder(ContourNumber, from - 1, to - 1, target - 1);
    AreaTableModified = true;
    StringGrid1->setVisible(GridButton->isChecked());
    ShowContourRow();
    GridButton->setChecked(true);
}

void TPrepAreaForm::SaveButtonClick()
{
    if (AreaTableFileName.empty()) {
        Ui().ShowMessage("Укажите Вилоят - Туман - Хоз-во.");
        return;
    }
    if (!AreaTableLoaded) {
        Ui().ShowMessage("Загрузите таблицу.");
        return;
    }
    // Stored back, so the shared name carries the .are extension from now on.
    AreaTableFileName = AreaTableFile(AreaTableFileName, ".are");
    try {
        WriteAreaTable(AreaTableFileName);
    } catch (const std::exception& e) {
        Report(e);
    }
}

// ---------------------------------------------------------------------------
// The main window's area commands

void MeasureByCoordKind(double& Length, double& Area)
{
    // Both results start at 0, so they are defined whatever the measuring function sets. Only a
    // map of kind 2 with units 1 is measured as geographic, any other as plane.
    Length = 0;
    Area = 0;
    if (CoordKind == 2 && CoordUnits == 1)
        MeasureObjectGeographic(Length, Area, CoordKind);
    else
        MeasureObject(Length, Area);
}

namespace {

// The width of a line object, asked when it is 0 ("Ширина"); false when
// the answer is not a number (reported).
bool LineWidth(TAreaCommandContext& Ctx, TObj& o)
{
    // A width already stored is used without asking. A new one is kept in the object and marks the
    // map as modified, so the question need not be repeated for the same object.
    if (o.Width != 0) return true;
    const std::string text = Ui().InputBox("Ширина", "", "");
    double w = 0;
    if (!TryStrToFloat(text, w)) {
        Ui().ShowMessage("Ошибка в ширине-не допустимый символ.");
        return false;
    }
    o.Width = w;
    Ctx.Form.ModifiedFlags[0] = 1;
    return true;
}

// The share of the width that counts (1 whole, 2 half).
double WidthShare(TAreaCommandContext& Ctx)
{
    // Starts as 1, so a dialog that leaves it unchanged means the whole width. The result is a
    // divisor: 2 for half the width, 1 for all of it.
    uint8_t mode = 1;
    ShowLargerFrm(&Ctx.Form, mode);
    return mode == 2 ? 2.0 : 1.0;
}

} // namespace

void InTabCommand(TAreaCommandContext& Ctx)
{
    TMainFormBase& f = Ctx.Form;
    if (f.MapFileName.empty()) {
        Ui().ShowMessage("Нет карты.");
        return;
    }
    if (!AreaTableLoaded) {
        Ui().ShowMessage("Загрузите таблицу.");
        return;
    }
    if (AreaTableFileName.empty()) {
        Ui().ShowMessage("Укажите: Вилоят - Туман - Хоз-во.");
        return;
    }
    TObj* o = CurrentObject;
    // Only a line object (Kind 2) picked with the find button is measured here, and only when no
    // sum is running and it was not the last one taken. In other cases MeasuredValue keeps what an
    // earlier command stored, such as the sum.
    if (o && SummedArea == 0 && !Ctx.SummaButton.Down() && o->Number != 0 && o->Number != LastAreaObjectNumber
        && Ctx.FindButton.Down() && o->Kind == 2) {
        if (!LineWidth(Ctx, *o)) return;
        double length = 0, area = 0;
        MeasureByCoordKind(length, area);
        const double share = WidthShare(Ctx);
        // Square metres to hectares: 500 m long, 8 m wide, half counted gives 500 × 8 / 2 / 10000
        // = 0.20.
        f.MeasuredValue = length * o->Width / share / 10000;
        LastAreaObjectNumber = o->Number;
    }
    {
        TPrepAreaForm form(&f);
        form.Edit2->setText(QStrA(FormatFixed(f.MeasuredValue, 4, 2)));
        // The label carries the contour number into the dialog; creating the form has just cleared
        // ContourNumber, so it cannot be used for this.
        if (o) form.Edit1->setText(QStrA(TrimBlanks(o->Label)));
        Ui().ShowModal(form);
        // Not empty means that a handler of the dialog took a contour number; the object then gets
        // it as its label, whatever result the dialog closed with.
        if (!ContourNumber.empty() && o) {
            o->Label = TruncateCp1251(ContourNumber, 255);
            f.ModifiedFlags[0] = 1;
        }
    }
    // Showing the dialog ends a running sum: both buttons are released and the sum is set to 0, so
    // the next total starts afresh.
    if (Ctx.SummaButton.Down()) {
        Ctx.SummaButton.SetDown(false);
        SummedArea = 0;
        Ctx.FindButton.SetDown(false);
        Ctx.FindObjectMode = 0;
    }
}

void AreaLineCommand(TAreaCommandContext& Ctx)
{
    TObj* o = CurrentObject;
    if (!o) {
        Ui().ShowMessage("Укажите объект!");
        return;
    }
    // Offers the stored width if it is above 0, else 1. Unlike LineWidth, this command asks each
    // time.
    const std::string start = o->Width > 0 ? FormatFixed(o->Width, 3, 1) : "1";
    const std::string text = Ui().InputBox("Ширина объекта", "", start);
    double w = 0;
    if (!TryStrToFloat(text, w)) {
        Ui().ShowMessage("Ошибка в ширине-не допустимый символ.");
        return;
    }
    // Has to be compared before the assignment below, so that confirming the same width does not
    // mark the map as modified.
    if (o->Width != w) Ctx.Form.ModifiedFlags[0] = 1;
    o->Width = w;
    double length = 0, area = 0;
    MeasureByCoordKind(length, area);
    TMainFormBase& f = Ctx.Form;
    // The whole width counts here, with no question about half: 200 m × 5 m / 10000 = 0.1 ha.
    f.MeasuredValue = length * w / 10000;
    if (f.StatusBar1) {
        f.StatusBar1->SetPanelText(4, "Площадь=" + FormatFixed(f.MeasuredValue, 4, 3) + " га.");
        f.StatusBar1->SetPanelText(5, "Длина= " + FormatFixed(length, 4, 1) + " м.");
    }
    if (Ctx.DisableObjectMenus) Ctx.DisableObjectMenus();
}

void SummaButtonCommand(TAreaCommandContext& Ctx)
{
    // Cleared on pressing and on releasing alike, so each series of objects starts at 0 and
    // forgets the last object.
    SummedArea = 0;
    LastAreaObjectNumber = 0;
    const bool down = Ctx.SummaButton.Down();
    // The find button and the find mode follow this button, because objects are picked on the map
    // while summing.
    Ctx.FindButton.SetDown(down);
    Ctx.FindObjectMode = down ? 1 : 0;
    ContourNumber.clear();
    if (!down) return;
    ContourNumber = Ui().InputBox("Номер контура", "", "");
    if (ContourNumber.empty()) {
        Ui().ShowMessage("Не указали номер контура.");
        // Without a contour number there is nothing to sum for, and the button goes up again;
        // SummaMenuCommand does nothing while it is up.
        Ctx.SummaButton.SetDown(false);
    }
}

void SummaMenuCommand(TAreaCommandContext& Ctx)
{
    TObj* o = CurrentObject;
    if (!o) return;
    // Stops the object that was counted last from being added again at once. Objects with number 0
    // cannot be told apart and are exempt from the test.
    if (o->Number != 0 && o->Number == LastAreaObjectNumber) {
        Ui().ShowMessage("Площадь данного объекта только что была прибавлена.");
        return;
    }
    if (!Ctx.SummaButton.Down()) return;
    // In square metres. Kinds 3 and 5 give their measured area, kind 2 its length times the
    // counted width; any other kind leaves 0 and adds nothing.
    double a = 0;
    if (o->Kind == 3 || o->Kind == 5) {
        double length = 0;
        MeasureByCoordKind(length, a);
    } else if (o->Kind == 2) {
        if (!LineWidth(Ctx, *o)) return;
        double length = 0, area = 0;
        MeasureByCoordKind(length, area);
        a = length * o->Width / WidthShare(Ctx);
    }
    TMainFormBase& f = Ctx.Form;
    // The sum is kept in hectares: 12000 and then 3000 square metres bring it to 1.2 and 1.5.
    SummedArea += a / 10000;
    LastAreaObjectNumber = o->Number;
    // Each counted object is labelled with the contour; InTabCommand later takes the number for
    // the dialog from this label.
    o->Label = TruncateCp1251(ContourNumber, 255);
    f.ModifiedFlags[0] = 1;
    // Makes the running sum the value that InTabCommand offers as the area from the map.
    f.MeasuredValue = SummedArea;
    if (f.StatusBar1) f.StatusBar1->SetPanelText(3, "Сумма площадей=" + FormatFixed(SummedArea, 10, 2) + " га.");
}
