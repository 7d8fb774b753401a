/*
 * Shows the land-area table of one farm in a grid, where it can be chosen, edited, checked,
 * sorted, compared with the map, saved and printed. The region, district and farm boxes narrow
 * down a folder path, which becomes AreaTableFileName; loading reads that file into AreaRows and
 * RowsToGrid copies the rows into the cells. Edits stay in the grid until GridToRows parses the
 * cells back into AreaRows, which saving does before it writes. GridModified, TotalsShown and
 * CheckShown record the state of the grid, and steps that walk the data rows depend on them,
 * because a totals row or a check column may be present beside the data. Directory lists must be
 * read from region to district to farm, since each step uses the folder found by the one before.
 */
#include "export/AreaGrid.h"
#include "platform/Hourglass.h"

#include "common/DVarGlob.h"
#include "common/MainFormBase.h"
#include "export/AreaControls.h"
#include "export/PrepAreaUnit.h"
#include "model/SaveReadBis.h"
#include "model/TObjUn.h"
#include "platform/BinaryIO.h"
#include "platform/Files.h"
#include "platform/Numbers.h"
#include "platform/TextCodec.h"
#include "platform/UiServices.h"

#include <QApplication>
#include <QCheckBox>
#include <QComboBox>
#include <QDir>
#include <QHBoxLayout>
#include <QLineEdit>
#include <QListWidget>
#include <QToolButton>
#include <QVBoxLayout>

#include <algorithm>

// Set by typing, deleting a row and sorting; cleared by loading and by a successful save.
// FormCloseQuery asks about saving when it is set.
bool GridModified = false;
// True while the last grid row holds the totals the user switched on. LastDataRow and
// RemoveTotalsRow trust it, so it must match the real row count; the totals row added for printing
// does not set it.
bool TotalsShown = false;
// True while the grid has the extra difference column at index kAreaColumns. Whoever drops that
// column must clear this too, as the printing methods do.
bool CheckShown = false;

namespace {

// Strips the space character alone, so tabs stay. In "  7 " the first and last non-blank are both
// at 2, which gives a length of 1 and "7"; a text of blanks gives an empty string.
std::string TrimBlanks(const std::string& s)
{
    const size_t b = s.find_first_not_of(' ');
    if (b == std::string::npos) return {};
    const size_t e = s.find_last_not_of(' ');
    return s.substr(b, e - b + 1);
}

// Leading blanks stay, unlike in TrimBlanks; farm names and the empty-cell test use this form.
std::string TrimRight(const std::string& s)
{
    const size_t e = s.find_last_not_of(' ');
    return e == std::string::npos ? std::string() : s.substr(0, e + 1);
}

// The length of a heading in characters.
int Chars(const std::string& utf8) { return static_cast<int>(QString::fromStdString(utf8).size()); }

// Gathers the refused lines of one file into a single message, so a bad list does not open a box
// per line. With nothing refused it stays silent.
void ReportRefused(const std::string& file, const std::vector<std::string>& refused)
{
    if (refused.empty()) return;
    std::string text = "В файле " + file + " пропущены строки с недопустимым именем папки или хозяйства:";
    for (const std::string& r : refused) text += "\n" + r;
    Ui().ShowMessage(text);
}

// The full name of a directory file under the program file's folder, found
// in any case.
std::string DirectoryFile(std::initializer_list<std::string> parts)
{
    std::string p = AreaProgramFileFolder();
    for (const std::string& part : parts) p = PathJoin(p, part);
    const std::string found = FindFileCaseInsensitive(p);
    // When nothing is found the composed path comes back, so the caller can test it with
    // FileExists and still name it in a message.
    return found.empty() ? p : found;
}

// The lines of an existing directory file; false (reported) when it cannot
// be read.
bool ReadDirectoryFile(const std::string& file, std::vector<std::string>& lines)
{
    // The exception is turned into a message and false here, so the list readers can return before
    // they clear their boxes and the old entries survive.
    try {
        lines = ReadTextLines(file);
        return true;
    } catch (const std::exception& e) {
        Ui().ShowMessage(e.what());
        return false;
    }
}


} // namespace

// ---------------------------------------------------------------------------
// Directory files

std::vector<TDirEntry> ParseRegionLines(const std::vector<std::string>& Lines, std::vector<std::string>& Refused)
{
    // A line is "name;folder", split at the first semicolon, and what follows stays whole: "A;b;c"
    // gives the folder "b;c". Without a semicolon the whole line is the folder and the name stays
    // empty. Refused lines go to Refused unchanged, for the message.
    std::vector<TDirEntry> out;
    for (const std::string& line : Lines) {
        if (TrimBlanks(line).empty()) continue;
        const size_t semi = line.find(';');
        TDirEntry e;
        e.Name = semi == std::string::npos ? std::string() : line.substr(0, semi);
        e.Folder = semi == std::string::npos ? line : line.substr(semi + 1);
        if (!SafeDirectoryName(e.Folder)) {
            Refused.push_back(line);
            continue;
        }
        out.push_back(std::move(e));
    }
    return out;
}

std::vector<TDirEntry> ParseDistrictLines(const std::vector<std::string>& Lines, std::vector<std::string>& Refused)
{
    // Unlike a region line, the folder ends at a second semicolon. In "Name;dir;x" the semicolons
    // are at 4 and 8, so the folder is the 8 - 4 - 1 = 3 characters "dir". A line without any
    // semicolon reaches the folder check with an empty folder.
    std::vector<TDirEntry> out;
    for (const std::string& line : Lines) {
        if (TrimBlanks(line).empty()) continue;
        const size_t semi = line.find(';');
        TDirEntry e;
        if (semi != std::string::npos) {
            e.Name = line.substr(0, semi);
            const size_t semi2 = line.find(';', semi + 1);
            e.Folder = line.substr(semi + 1, semi2 == std::string::npos ? std::string::npos : semi2 - semi - 1);
        }
        // a district without a usable folder is left out, so choices and
        // folders stay in step
        if (!SafeDirectoryName(e.Folder)) {
            Refused.push_back(line);
            continue;
        }
        out.push_back(std::move(e));
    }
    return out;
}

std::vector<std::string> ParseFarmLines(const std::vector<std::string>& Lines, std::vector<std::string>& Refused)
{
    // The whole line is the farm's name and later the last part of its table's path, hence the
    // directory name check. Only trailing blanks are removed; the refused list gets the line as it
    // was read.
    std::vector<std::string> out;
    for (const std::string& line : Lines) {
        const std::string name = TrimRight(line);
        if (TrimBlanks(name).empty()) continue;
        if (!SafeDirectoryName(name)) {
            Refused.push_back(line);
            continue;
        }
        out.push_back(name);
    }
    return out;
}

// ---------------------------------------------------------------------------
// The window

TAreaGrig::TAreaGrig(QWidget* owner) : QDialog(owner)
{
    setObjectName("AreaGrig");
    setWindowTitle("Таблица площадей по контурам");
    setWindowState(windowState() | Qt::WindowMaximized);

    ExitButton = NewSpeedButton(this, "ExitButton", "", "Выход");
    LoadButton = NewSpeedButton(this, "LoadButton", "", "Открыть твблицу");
    NoveButton = NewSpeedButton(this, "NoveButton", "", "Обновить таблицу");
    SaveButton = NewSpeedButton(this, "SaveButton", "", "Сохранить в файле");
    ColSumButton = NewSpeedButton(this, "ColSumButton", "Итого", "Подсчет сумм по столбцам", true);
    KontrolButton = NewSpeedButton(this, "KontrolButton", "", "Подсчет сумм по строкам", true);
    SelectStrButton = NewSpeedButton(this, "SelectStrButton", "", "Выделить строку", true);
    DelStrButton = NewSpeedButton(this, "DelStrButton", "", "Удалить строку");
    ShowKartaButton = NewSpeedButton(this, "ShowKartaButton", "", "Показать на карте");
    // Stays off until StringGrid1Click has a data row chosen.
    ShowKartaButton->setEnabled(false);
    SortButton = NewSpeedButton(this, "SortButton", "", "Сортировка");
    PrntButton = NewSpeedButton(this, "PrntButton", "", "Печать таблицы на LaserJet");
    Prnt1Button = NewSpeedButton(this, "Prnt1Button", "", "Печать таблицы на DeskJet 1120C");
    PrnPagesButton = NewSpeedButton(this, "PrnPagesButton", "", "Печать одной страницы");
    ControlButton = NewSpeedButton(this, "ControlButton", "", "Контроль измерений");
    AddJamoaButton = NewSpeedButton(this, "AddJamoaButton", "", "Добавить хозяйство в список ");
    DelJamoaButton = NewSpeedButton(this, "DelJamoaButton", "", "Удалить хоз-во из списка");
    SaveJamoaButton = NewSpeedButton(this, "SaveJamoaButton", "", "Сохранить список хозяйств");

    // The boxes accept free text, but NoInsert keeps typed text out of the list. An entry added
    // that way would have no counterpart in RegionFolders or DistrictFolders and would shift the
    // indices.
    auto combo = [this](const char* name, const char* hint, const char* text) {
        auto* c = new QComboBox(this);
        c->setObjectName(name);
        c->setEditable(true);
        c->setInsertPolicy(QComboBox::NoInsert);
        c->setToolTip(QStrA(hint));
        c->setEditText(QStrA(text));
        c->setMinimumContentsLength(16);
        return c;
    };
    ViloyatComboBox = combo("ViloyatComboBox", "Вилоят", "Viloyat");
    TumanComboBox = combo("TumanComboBox", "Туман", "Tuman");
    TumanComboBox->setEnabled(false);
    JamoaComboBox = combo("JamoaComboBox", "Хозяйство", "Jamoa");
    JamoaComboBox->setEnabled(false);

    // Three rows are two heading rows and one data row. Data starts at row 2 throughout this
    // window, and the grid is not shrunk below three rows while a table is shown.
    StringGrid1 = new TStringGrid(this, "StringGrid1", kAreaColumns, 3, 2);
    ListBox1 = new QListWidget(this);
    ListBox1->setObjectName("ListBox1");
    ListBox1->hide();

    auto* bar = new QHBoxLayout;
    for (QWidget* w : std::initializer_list<QWidget*>{
             ExitButton, LoadButton, NoveButton, SaveButton, ColSumButton, KontrolButton, SelectStrButton,
             DelStrButton, ShowKartaButton, SortButton, PrntButton, Prnt1Button, PrnPagesButton, ControlButton,
             ViloyatComboBox, TumanComboBox, JamoaComboBox, AddJamoaButton, DelJamoaButton, SaveJamoaButton})
        bar->addWidget(w);
    bar->addStretch();
    auto* layout = new QVBoxLayout(this);
    layout->addLayout(bar);
    layout->addWidget(StringGrid1);
    layout->addWidget(ListBox1);
    layout->addStretch();

    connect(ExitButton, &QToolButton::clicked, this, [this] { ExitButtonClick(); });
    connect(LoadButton, &QToolButton::clicked, this, [this] { LoadButtonClick(); });
    connect(NoveButton, &QToolButton::clicked, this, [this] { NoveButtonClick(); });
    connect(SaveButton, &QToolButton::clicked, this, [this] { SaveButtonClick(); });
    connect(ColSumButton, &QToolButton::clicked, this, [this] { ColSumButtonClick(); });
    connect(KontrolButton, &QToolButton::clicked, this, [this] { KontrolButtonClick(); });
    connect(SelectStrButton, &QToolButton::clicked, this, [this] { SelectStrButtonClick(); });
    connect(DelStrButton, &QToolButton::clicked, this, [this] { DelStrButtonClick(); });
    connect(ShowKartaButton, &QToolButton::clicked, this, [this] { ShowKartaButtonClick(); });
    connect(SortButton, &QToolButton::clicked, this, [this] { SortButtonClick(); });
    connect(PrntButton, &QToolButton::clicked, this, [this] { PrntButtonClick(); });
    connect(Prnt1Button, &QToolButton::clicked, this, [this] { Prnt1ButtonClick(); });
    connect(PrnPagesButton, &QToolButton::clicked, this, [this] { PrnPagesButtonClick(); });
    connect(ControlButton, &QToolButton::clicked, this, [this] { ControlButtonClick(); });
    connect(AddJamoaButton, &QToolButton::clicked, this, [this] { AddJamoaButtonClick(); });
    connect(DelJamoaButton, &QToolButton::clicked, this, [this] { DelJamoaButtonClick(); });
    connect(SaveJamoaButton, &QToolButton::clicked, this, [this] { SaveJamoaButtonClick(); });
    // a choice from the list, or typing into the box
    auto changes = [this](QComboBox* box, void (TAreaGrig::*handler)()) {
        connect(box, &QComboBox::activated, this, [this, handler](int) { (this->*handler)(); });
        connect(box->lineEdit(), &QLineEdit::textEdited, this, [this, handler](const QString&) { (this->*handler)(); });
    };
    changes(ViloyatComboBox, &TAreaGrig::ViloyatComboBoxChange);
    changes(TumanComboBox, &TAreaGrig::TumanComboBoxChange);
    changes(JamoaComboBox, &TAreaGrig::JamoaComboBoxChange);
    connect(ListBox1, &QListWidget::itemDoubleClicked, this, [this](QListWidgetItem*) { ListBox1DblClick(); });
    StringGrid1->OnClick = [this] { StringGrid1Click(); };
    StringGrid1->OnSetEditText = [this](int c, int r, const std::string& v) { StringGrid1SetEditText(c, r, v); };

    // Must come last: it fills the boxes and the grid and may load a table, so the controls have
    // to exist by now.
    FormCreate();
}

int TAreaGrig::ChosenIndex(const QComboBox* Box)
{
    // In an editable box the index can still point at an entry while the user has typed something
    // else. Comparing the texts makes such a box count as no choice, -1, instead of the old entry.
    const int i = Box->currentIndex();
    return i >= 0 && Box->itemText(i) == Box->currentText() ? i : -1;
}

void TAreaGrig::SetCaption(const std::string& Text) { setWindowTitle(QStrA(Text)); }

void TAreaGrig::FormCreate()
{
    // Restores the earlier choice from the top down. Each change handler fills the next list, so
    // an index can be applied only after the handler above it has run. The indices are checked
    // against the counts because a list may have become shorter.
    ReadRegionList(AreaProgramFileFolder());
    ViloyatComboBox->setEditText(QStrA(RegionName));
    if (RegionIndex >= 0 && RegionIndex < ViloyatComboBox->count()) ViloyatComboBox->setCurrentIndex(RegionIndex);
    ViloyatComboBoxChange();
    if (DistrictIndex >= 0 && DistrictIndex < TumanComboBox->count()) TumanComboBox->setCurrentIndex(DistrictIndex);
    TumanComboBoxChange();
    JamoaComboBox->setEditText(QStrA(FarmName));
    if (FarmIndex >= 0 && FarmIndex < JamoaComboBox->count()) JamoaComboBox->setCurrentIndex(FarmIndex);
    JamoaComboBoxChange();

    SetupGridHeadings();
    GridModified = false;
    TotalsShown = false;
    CheckShown = false;
    SetCaption(FarmName);
    // The name may have been kept from before or just been set by JamoaComboBoxChange. The
    // headings and the cleared flags must be in place first, as loading fills the rows below the
    // headings.
    if (!AreaTableFileName.empty()) LoadButtonClick();
}

void TAreaGrig::ReadRegionList(const std::string& Folder)
{
    std::string file = PathJoin(Folder, "Viloyat.txt");
    if (const std::string found = FindFileCaseInsensitive(file); !found.empty()) file = found;
    if (!FileExists(file)) {
        Ui().ShowMessage("Нет файла " + file);
        return;
    }
    std::vector<std::string> lines, refused;
    // Returning here, or above when the file is missing, leaves the box and RegionFolders as they
    // were.
    if (!ReadDirectoryFile(file, lines)) return;
    const std::vector<TDirEntry> entries = ParseRegionLines(lines, refused);
    ViloyatComboBox->clear();
    // RegionFolders[i] belongs to entry i of the box, so both are emptied and refilled together,
    // from entries that already lack the refused lines.
    RegionFolders.clear();
    for (const TDirEntry& e : entries) {
        ViloyatComboBox->addItem(QStrA(e.Name));
        RegionFolders.push_back(e.Folder);
    }
    // Qt selects the first entry when items are added to an empty box. Resetting to -1 avoids a
    // region nobody chose.
    ViloyatComboBox->setCurrentIndex(-1);
    ReportRefused(file, refused);
}

void TAreaGrig::ReadDistrictList(const std::string& RegionFolder)
{
    // The list lies in the region's folder and bears the folder's name: for folder "abc" it is
    // abc/abc.ray.
    const std::string file = DirectoryFile({RegionFolder, RegionFolder + ".ray"});
    if (!FileExists(file)) {
        Ui().ShowMessage("Нет файла " + file);
        return;
    }
    std::vector<std::string> lines, refused;
    if (!ReadDirectoryFile(file, lines)) return;
    const std::vector<TDirEntry> entries = ParseDistrictLines(lines, refused);
    // Clearing the box and setting the index to -1 both empty the edit line, so the visible text
    // is saved here and put back after the refill.
    const QString text = TumanComboBox->currentText();
    TumanComboBox->clear();
    DistrictFolders.clear();
    for (const TDirEntry& e : entries) {
        TumanComboBox->addItem(QStrA(e.Name));
        DistrictFolders.push_back(e.Folder);
    }
    TumanComboBox->setCurrentIndex(-1);
    TumanComboBox->setEditText(text);
    ReportRefused(file, refused);
}

void TAreaGrig::ReadFarmList(const std::string& RegionFolder, const std::string& DistrictFolder)
{
    const std::string file = DirectoryFile({RegionFolder, DistrictFolder, "JamoaFile.jmo"});
    // A district without a farm list is normal, as the list first appears when
    // SaveJamoaButtonClick writes it; so no message is given.
    if (!FileExists(file)) return;
    std::vector<std::string> lines, refused;
    if (!ReadDirectoryFile(file, lines)) return;
    std::vector<std::string> farms = ParseFarmLines(lines, refused);
    // AddJamoaButtonClick looks for its insertion place with the same comparison and depends on
    // this order.
    std::stable_sort(farms.begin(), farms.end(), [](const std::string& a, const std::string& b) {
        return QString::compare(QStrA(a), QStrA(b), Qt::CaseInsensitive) < 0;
    });
    const QString text = JamoaComboBox->currentText();
    JamoaComboBox->clear();
    for (const std::string& f : farms) JamoaComboBox->addItem(QStrA(f));
    JamoaComboBox->setCurrentIndex(-1);
    JamoaComboBox->setEditText(text);
    ReportRefused(file, refused);
}

void TAreaGrig::ViloyatComboBoxChange()
{
    TumanComboBox->setEnabled(true);
    RegionName = TextOf(ViloyatComboBox);
    const int i = ChosenIndex(ViloyatComboBox);
    // Free text that matches no entry updates RegionName and stops here, before any list is read.
    if (i < 0 || i >= static_cast<int>(RegionFolders.size())) return;
    // The comparison needs the former folder, so it has to stand before the assignment below.
    // Choosing the same region again keeps the district folder and the farms.
    if (RegionFolder != RegionFolders[static_cast<size_t>(i)]) {
        // the district and its farms belonged to the region chosen before
        DistrictFolder.clear();
        JamoaComboBox->clear();
    }
    RegionFolder = RegionFolders[static_cast<size_t>(i)];
    ReadDistrictList(RegionFolder);
    RegionIndex = i;
}

void TAreaGrig::TumanComboBoxChange()
{
    JamoaComboBox->setEnabled(true);
    DistrictName = TextOf(TumanComboBox);
    // The farms belong to the district shown before, so they go even when the new text matches no
    // entry.
    JamoaComboBox->clear();
    const int i = ChosenIndex(TumanComboBox);
    if (i >= 0 && i < static_cast<int>(DistrictFolders.size())) {
        DistrictFolder = DistrictFolders[static_cast<size_t>(i)];
        // Needs RegionFolder already set, so the region's handler has to run before this one.
        ReadFarmList(RegionFolder, DistrictFolder);
    }
    // Becomes -1 for free text, and FormCreate then restores no district from the list.
    DistrictIndex = i;
}

void TAreaGrig::JamoaComboBoxChange()
{
    const int i = ChosenIndex(JamoaComboBox);
    if (i >= 0 && !RegionFolder.empty() && !DistrictFolder.empty()) {
        FarmName = TrimRight(JamoaComboBox->itemText(i).toStdString());
        // The path is program folder, region, district, farm, still without an extension; loading
        // and saving add it through AreaTableFile. Choosing a farm does not load its table by
        // itself.
        AreaTableFileName =
            PathJoin(PathJoin(PathJoin(AreaProgramFileFolder(), RegionFolder), DistrictFolder), FarmName);
    }
    FarmIndex = i;
}

void TAreaGrig::AddJamoaButtonClick()
{
    const std::string text = TextOf(JamoaComboBox);
    if (text.empty()) return;
    // The name becomes part of a file path below, so it is checked before it enters the list or
    // AreaTableFileName.
    if (!SafeDirectoryName(text)) {
        Ui().ShowMessage("Недопустимое имя хозяйства: " + text);
        return;
    }
    if (RegionFolder.empty()) {
        Ui().ShowMessage("Укажите вилоят.");
        return;
    }
    if (DistrictFolder.empty()) {
        Ui().ShowMessage("Вы не указали туман.");
        return;
    }
    // Steps past entries that sort before the new name or equal it, ignoring case. With "A" and
    // "C" in the list, "B" stops at 1; a second "A" lands right after the first.
    int at = 0;
    while (at < JamoaComboBox->count()
           && QString::compare(JamoaComboBox->itemText(at), QStrA(text), Qt::CaseInsensitive) <= 0)
        ++at;
    JamoaComboBox->insertItem(at, QStrA(text));
    JamoaComboBox->setCurrentIndex(at);
    FarmName = text;
    AreaTableFileName = PathJoin(PathJoin(PathJoin(AreaProgramFileFolder(), RegionFolder), DistrictFolder), FarmName);
    SetCaption(FarmName);
}

void TAreaGrig::DelJamoaButtonClick()
{
    if (TextOf(JamoaComboBox).empty()) return;
    const int i = ChosenIndex(JamoaComboBox);
    if (i < 0) return;
    // Takes the farm out of the box alone. The list file changes when SaveJamoaButtonClick writes
    // it, and the farm's table file is not touched.
    JamoaComboBox->removeItem(i);
}

void TAreaGrig::SaveJamoaButtonClick()
{
    const std::string region = TextOf(ViloyatComboBox), district = TextOf(TumanComboBox);
    // "Viloyat" and "Tuman" are the texts the constructor puts into the boxes, so they count as
    // nothing chosen.
    if (region.empty() || region == "Viloyat" || RegionFolder.empty()) {
        Ui().ShowMessage("Укажите вилоят.");
        return;
    }
    if (district.empty() || district == "Tuman" || DistrictFolder.empty()) {
        Ui().ShowMessage("Вы не указали туман.");
        return;
    }
    const std::string folder = PathJoin(PathJoin(AreaProgramFileFolder(), RegionFolder), DistrictFolder);
    // Creates the missing folders of the path and also succeeds when they already exist, so the
    // first list of a new district can be written.
    if (!QDir().mkpath(QStrA(folder))) {
        Ui().ShowMessage("Не удалось создать папку " + folder);
        return;
    }
    std::vector<std::string> lines;
    for (int i = 0; i < JamoaComboBox->count(); ++i) lines.push_back(JamoaComboBox->itemText(i).toStdString());
    try {
        WriteTextLines(PathJoin(folder, "JamoaFile.jmo"), lines);
    } catch (const std::exception& e) {
        Ui().ShowMessage(e.what());
    }
}

// ---------------------------------------------------------------------------
// The grid

void TAreaGrig::SetupGridHeadings()
{
    // Must precede the loop, which reads ColumnHeadings. Row 1 numbers the columns from 1, the
    // same numbers GridToRows gives in its error message.
    FillColumnHeadings();
    StringGrid1->SetColCount(kAreaColumns);
    for (int i = 0; i < kAreaColumns; ++i) {
        const std::string& h = ColumnHeadings[static_cast<size_t>(i)];
        // Six pixels a character plus 6, but at least 64: a heading of 20 characters gets 126, one
        // of 9 would get 60 and is raised to 64.
        StringGrid1->SetColWidth(i, std::max(6 * Chars(h) + 6, 64));
        StringGrid1->SetCell(i, 0, h);
        StringGrid1->SetCell(i, 1, std::to_string(i + 1));
    }
    SetGridHeight();
}

void TAreaGrig::SetGridHeight()
{
    // The height follows the row count up to 27 rows, after which the grid scrolls. Three rows
    // give 4 * 24 + 30 = 126 pixels, and the largest height is 27 * 24 + 30 = 678.
    const int rows = std::min(StringGrid1->RowCount() + 1, 27);
    StringGrid1->setFixedHeight(rows * StringGrid1->DefaultRowHeight() + 30);
}

// With 10 rows the last data row is 9, or 8 while the totals are shown.
int TAreaGrig::LastDataRow() const { return StringGrid1->RowCount() - 1 - (TotalsShown ? 1 : 0); }

void TAreaGrig::AddTotalsRow()
{
    // Expects that no totals row is present, or the old totals would be added into the new ones.
    // TotalsShown is left alone: ColSumButtonClick sets it, while printing removes its row itself.
    const int last = StringGrid1->RowCount();
    StringGrid1->SetRowCount(last + 1);
    StringGrid1->ClearRow(last);
    StringGrid1->SetCell(0, last, "Итого");
    for (int col = 1; col < StringGrid1->ColCount(); ++col) {
        double sum = 0;
        for (int r = 2; r < last; ++r) sum += AreaValueOrZero(StringGrid1->Cell(col, r));
        StringGrid1->SetCell(col, last, FormatFixed(sum, 3, 1));
    }
    SetGridHeight();
}

void TAreaGrig::RemoveTotalsRow()
{
    // The test makes the call harmless when no totals are shown; without it the last data row
    // would be cut off.
    if (!TotalsShown) return;
    StringGrid1->SetRowCount(StringGrid1->RowCount() - 1);
    TotalsShown = false;
    SetGridHeight();
}

void TAreaGrig::RowsToGrid()
{
    TotalsShown = false;
    ColSumButton->setChecked(false);
    // Shrinking to one data row first discards the old rows, including a totals row, which is why
    // TotalsShown can simply be cleared. Five table rows then give 7 grid rows, 2 to 6 for data;
    // an empty table keeps row 2 blank.
    StringGrid1->SetRowCount(3);
    StringGrid1->SetRowCount(std::max(static_cast<int>(AreaRows.size()) + 2, 3));
    SetGridHeight();
    StringGrid1->ClearRow(2);
    for (size_t k = 0; k < AreaRows.size(); ++k) {
        TArs& row = *AreaRows[k];
        const int g = static_cast<int>(k) + 2;
        StringGrid1->ClearRow(g);
        // Trims the stored row too, not just the text shown.
        row.Contour = TrimBlanks(row.Contour);
        StringGrid1->SetCell(0, g, row.Contour);
        // Column 0 is the contour, so values are accepted from column 1 up; a cell with a column
        // outside the table is skipped.
        for (const TClnk& c : row.Cells)
            if (c.Column >= 1 && c.Column < kAreaColumns) StringGrid1->SetCell(c.Column, g, AreaValueText(c.Value));
    }
}

bool TAreaGrig::GridToRows()
{
    // The totals row has "Итого" in column 0 and would otherwise be stored as a contour.
    RemoveTotalsRow();
    // Rows are collected apart and moved into AreaRows at the end, so a cell that is not a number
    // leaves the stored table unchanged.
    TArsList rows;
    for (int r = 2; r < StringGrid1->RowCount(); ++r) {
        const std::string contour = TrimBlanks(StringGrid1->Cell(0, r));
        // Rows without a contour are left out, and this is how a row emptied by DelStrButtonClick
        // leaves the table.
        if (contour.empty()) continue;
        auto row = std::make_unique<TArs>();
        row->Contour = AreaContour(contour);
        for (int col = 1; col < kAreaColumns; ++col) {
            const std::string text = StringGrid1->Cell(col, r);
            // An empty cell is not stored at all, so it stays distinct from a typed zero.
            if (TrimRight(text).empty()) continue;
            double v = 0;
            if (!ParseAreaValue(text, v)) {
                Ui().ShowMessage("Контур " + contour + ", колонка " + std::to_string(col + 1) + ": не число '" + text
                                 + "'. Таблица не сохранена.");
                return false;
            }
            row->AddCell(col, v);
        }
        rows.push_back(std::move(row));
    }
    AreaRows = std::move(rows);
    return true;
}

bool TAreaGrig::ImportAreaText(const std::string& FileName)
{
    GridModified = false;
    const std::string actual = ExistingFile(FileName);
    if (actual.empty()) return false;
    std::vector<std::string> lines;
    if (!ReadDirectoryFile(actual, lines)) return false;
    const std::string first = lines.empty() ? std::string() : lines[0];
    int32_t n = 0;
    if (!TryStrToInt(first, n)) {
        Ui().ShowMessage("Ошибка в файле " + FileName + ": '" + first + "' is not a valid integer value");
        return false;
    }
    // Each row needs at least its contour line, so the count cannot exceed the lines after the
    // first. The check also keeps a wrong number from growing the grid without bound.
    if (n < 0 || static_cast<size_t>(n) > lines.size() - 1) {
        Ui().ShowMessage("Ошибка в файле " + FileName + ": число строк таблицы " + std::to_string(n)
                         + " больше, чем строк в файле");
        return false;
    }
    TotalsShown = false;
    ColSumButton->setChecked(false);
    StringGrid1->SetRowCount(std::max(n + 2, 3));
    SetGridHeight();
    for (int r = 2; r < StringGrid1->RowCount(); ++r) StringGrid1->ClearRow(r);
    size_t line = 1;
    for (int col = 0; col < kAreaColumns; ++col)
        for (int r = 2; r < n + 2; ++r, ++line) StringGrid1->SetCell(col, r, line < lines.size() ? lines[line] : "");
    AreaTableLoaded = true;
    return true;
}

// ---------------------------------------------------------------------------
// The tool bar

void TAreaGrig::LoadButtonClick()
{
    if (AreaTableFileName.empty()) {
        Ui().ShowMessage("Укажите Вилоят - Туман - Хоз-во.");
        return;
    }
    AreaTableFileName = AreaTableFile(AreaTableFileName, ".are");
    // The .are file is preferred, then a .txt file is imported, and if neither exists a new table
    // is offered.
    if (!ExistingFile(AreaTableFileName).empty()) {
        try {
            ReadAreaTable(AreaTableFileName);
        } catch (const EReadError& e) {
            // the rows before the damage are shown; writing over the file asks first
            Ui().ShowMessage(e.what());
        } catch (const std::exception& e) {
            Ui().ShowMessage(e.what());
            return;
        }
        // Also reached after EReadError, whereas any other exception has returned and left the
        // grid as it was.
        RowsToGrid();
        GridModified = false;
        SetCaption(FarmName);
        AreaTableLoaded = true;
        return;
    }
    AreaTableFileName = AreaTableFile(AreaTableFileName, ".txt");
    if (!ExistingFile(AreaTableFileName).empty()) {
        if (!ImportAreaText(AreaTableFileName)) return;
        // The import fills the grid alone; this passes the cells on to AreaRows, from which
        // NoveButtonClick refills the grid.
        GridToRows();
        GridModified = false;
        SetCaption(FarmName);
        AreaTableLoaded = true;
        return;
    }
    // Cuts the four characters of ".txt" off, so the message names the table without an extension.
    Ui().ShowMessage("Таблица " + AreaTableFileName.substr(0, AreaTableFileName.size() - 4) + " не существует");
    if (Ui().MessageDlg("Новая таблица?", mtConfirmation, mbYesNo) == mrYes) {
        AreaTableLoaded = true;
        TotalsShown = false;
        ColSumButton->setChecked(false);
        StringGrid1->SetRowCount(3);
        StringGrid1->ClearRow(2);
        SetGridHeight();
        SetCaption(FarmName);
        GridModified = false;
        // Without this, NoveButtonClick would bring the rows of the previous table back into the
        // new one.
        AreaRows.clear();
    } else {
        // With the name empty, saving asks for region, district and farm instead of creating the
        // declined table.
        AreaTableFileName.clear();
    }
}

// Refills the grid from AreaRows, so cell edits that GridToRows has not yet taken over are
// replaced.
void TAreaGrig::NoveButtonClick() { RowsToGrid(); }

bool TAreaGrig::SaveButtonClick()
{
    // Parsing comes first, so an invalid cell stops the save before the file is touched. The
    // result tells FormCloseQuery whether the window may close.
    if (!GridToRows()) return false;
    if (AreaTableFileName.empty()) {
        Ui().ShowMessage("Укажите Вилоят - Туман - Хоз-во.");
        return false;
    }
    AreaTableFileName = AreaTableFile(AreaTableFileName, ".are");
    try {
        if (!WriteAreaTable(AreaTableFileName)) return false;
    } catch (const std::exception& e) {
        Ui().ShowMessage(e.what());
        return false;
    }
    GridModified = false;
    // GridToRows has removed the totals row, so the button must follow. setChecked does not emit
    // clicked, so ColSumButtonClick does not run.
    ColSumButton->setChecked(false);
    return true;
}

bool TAreaGrig::FormCloseQuery()
{
    if (!GridModified) return true;
    // Any answer but yes lets the window close without writing the edits.
    if (Ui().MessageDlg("Сохранить измениения в таблице?", mtConfirmation, mbYesNo) != mrYes) return true;
    // a table that could not be written keeps the window open
    if (!SaveButtonClick()) return false;
    GridModified = false;
    return true;
}

void TAreaGrig::reject()
{
    // Qt routes Escape and the window's close button through reject as well. The flag stops a
    // second request from opening another question while the first is still open.
    if (Closing_) return;
    Closing_ = true;
    const bool close = FormCloseQuery();
    Closing_ = false;
    if (close) QDialog::reject();
}

void TAreaGrig::ExitButtonClick() { reject(); }

void TAreaGrig::ColSumButtonClick()
{
    // Qt has already flipped the button when clicked arrives, so checked means the totals are to
    // be shown now. The sums are taken at this moment; later typing does not recalculate them.
    if (ColSumButton->isChecked()) {
        TotalsShown = true;
        AddTotalsRow();
    } else {
        RemoveTotalsRow();
    }
    StringGrid1->viewport()->update();
}

void TAreaGrig::KontrolButtonClick()
{
    // Decides by CheckShown and not by the button, then sets the button to match at the end.
    if (CheckShown) {
        CheckShown = false;
        StringGrid1->SetColCount(kAreaColumns);
    } else {
        CheckShown = true;
        StringGrid1->SetColCount(kAreaColumns + 1);
        const std::string heading = "Разность";
        StringGrid1->SetCell(kAreaColumns, 0, heading);
        StringGrid1->SetColWidth(kAreaColumns, 6 * Chars(heading) + 6);
        // The difference is column 1 minus the sum of the columns from index 4 on: 10 against 9.5
        // gives 0.5. Rows whose sum is not above zero keep an empty cell, and LastDataRow leaves
        // out a totals row.
        for (int r = 2; r <= LastDataRow(); ++r) {
            double s = 0;
            for (int col = 4; col < kAreaColumns; ++col) s += AreaValueOrZero(StringGrid1->Cell(col, r));
            if (s > 0)
                StringGrid1->SetCell(kAreaColumns, r,
                                     FormatFixed(AreaValueOrZero(StringGrid1->Cell(1, r)) - s, 4, 2));
        }
    }
    KontrolButton->setChecked(CheckShown);
}

void TAreaGrig::SelectStrButtonClick() { StringGrid1->SetRowSelect(SelectStrButton->isChecked()); }

void TAreaGrig::StringGrid1Click()
{
    if (SelectStrButton->isChecked()) {
        const int r = StringGrid1->Row();
        // 0 stands for no row chosen, which is free for this use because row 0 is a heading.
        // Heading rows and a current row of -1 also give 0.
        ChosenRow = r >= 2 ? r : 0;
        ShowKartaButton->setEnabled(ChosenRow != 0);
    } else {
        ChosenRow = 0;
        ShowKartaButton->setEnabled(false);
    }
}

void TAreaGrig::DelStrButtonClick()
{
    if (ChosenRow == 0) {
        Ui().ShowMessage("Укажите строку");
        return;
    }
    // The row is emptied and stays in the grid, so other rows keep their numbers; GridToRows drops
    // it later because its contour is blank.
    StringGrid1->ClearRow(ChosenRow);
    GridModified = true;
    SelectStrButton->setChecked(false);
    // Unchecking the button from code does not run SelectStrButtonClick, so the grid is switched
    // back to single cells here.
    StringGrid1->SetRowSelect(false);
    ChosenRow = 0;
}

void TAreaGrig::ShowKartaButtonClick()
{
    if (ChosenRow == 0) {
        Ui().ShowMessage("Укажите строку");
        return;
    }
    if (ObjectList.empty()) {
        Ui().ShowMessage("Нет карты");
        return;
    }
    const std::string label = StringGrid1->Cell(0, ChosenRow);
    TCanvas* canvas = Form1 ? Form1->MapCanvas : nullptr;
    for (const auto& o : ObjectList) {
        if (!SameContour(o->Label, label) || o->IsEmptied() || !canvas) continue;
        // The map object itself is recoloured for one redraw, so its own pen is kept here and put
        // back afterwards.
        const TColor colour = o->PenColor;
        const int32_t width = o->PenWidth;
        o->PenColor = 255;
        o->PenWidth = 2;
        try {
            RedrawObject(*o, *canvas);
        } catch (...) {
            // A failed redraw must not leave the highlight in the object, so the pen is restored
            // before the exception goes on.
            o->PenColor = colour;
            o->PenWidth = width;
            throw;
        }
        o->PenColor = colour;
        o->PenWidth = width;
    }
    if (Form1 && Form1->Image) Form1->Image->Refresh();
    ShowKartaButton->setEnabled(false);
}

void TAreaGrig::SortButtonClick()
{
    // The totals row would otherwise be sorted in among the contours.
    RemoveTotalsRow();
    THourglass hourglass;
    const int last = StringGrid1->RowCount() - 1;
    // An exchange sort in which b runs over the whole table for every a, giving ascending order
    // although the test is "greater". For 3, 1, 2 the pass for the second row gives 1, 3, 2 and
    // the pass for the third gives 1, 2, 3.
    for (int a = 2; a <= last; ++a) {
        int32_t v = 0;
        if (!TryStrToInt(StringGrid1->Cell(0, a), v)) continue;
        for (int b = 2; b <= last; ++b) {
            int32_t w = 0;
            if (!TryStrToInt(StringGrid1->Cell(0, b), w)) {
                // A row whose contour is not a number changes places with the number at a, and the
                // pass ends, since a no longer holds a number. The contours 5, x, 3 end as 3, 5,
                // x.
                StringGrid1->SwapRows(a, b);
                break;
            }
            if (w > v) {
                StringGrid1->SwapRows(a, b);
                StringGrid1->SetCell(0, a, FormatInt(w, 4));
                StringGrid1->SetCell(0, b, FormatInt(v, 4));
                // Row a now holds the larger number, so the rest of the pass must compare with it.
                v = w;
            }
        }
    }
    StringGrid1->viewport()->update();
    GridModified = true;
}

void TAreaGrig::ControlButtonClick()
{
    ListBox1->clear();
    THourglass hourglass;
    RemoveTotalsRow();
    // The loop below points CurrentObject at one map object after another, so this has to exist
    // before the loop starts.
    const TKeepCurrentObject keep;
    for (int r = 2; r < StringGrid1->RowCount(); ++r) {
        const std::string text = StringGrid1->Cell(0, r);
        double M = 0;
        for (const auto& o : ObjectList) {
            CurrentObject = o.get();
            if (!SameContour(o->Label, text) || o->IsEmptied()) continue;
            double L = 0, A = 0;
            MeasureByCoordKind(L, A);
            // An object without an area of its own is taken as a strip: length 500 and width 4
            // give 2000, which the division below turns into 0.2.
            if (A == 0) A = L * o->Width;
            A /= 10000;
            // Of several objects with the same label the largest counts, not their sum: 0.2 and
            // 0.3 give 0.3.
            M = std::max(M, A);
        }
        double T = 0;
        // Adds the same columns as KontrolButtonClick, but here the sum is set against the map and
        // not against column 1.
        for (int col = 4; col < kAreaColumns; ++col) T += AreaValueOrZero(StringGrid1->Cell(col, r));
        ListBox1->addItem(QStrA(text + "; Разность пл.= " + FormatFixed(T - M, 4, 2) + "; На карте="
                                + FormatFixed(M, 4, 2) + "; В табл=" + FormatFixed(T, 4, 2)));
    }
    ListBox1->show();
}

void TAreaGrig::ListBox1DblClick()
{
    ListBox1->clear();
    ListBox1->hide();
}

void TAreaGrig::StringGrid1SetEditText(int, int, const std::string&)
{
    // Two flags because there are two questions: GridModified is asked about when this window
    // closes, AreaTableModified when OpenAreaTableWindow is called again. SetCell raises no edit
    // event, so filling the grid from code sets neither.
    GridModified = true;
    AreaTableModified = true;
}

// ---------------------------------------------------------------------------
// Printing

void TAreaGrig::PrintTable(TAreaPrintJob& Job, TAreaPrintLayout Layout)
{
    // Dropping the check column first keeps it out of the totals and out of the print.
    StringGrid1->SetColCount(kAreaColumns);
    CheckShown = false;
    KontrolButton->setChecked(false);
    // A totals row already shown may be older than the last edits, so it is replaced by a fresh
    // one. TotalsShown is then false, and the guard below removes the row by its position at the
    // end.
    RemoveTotalsRow();
    AddTotalsRow();
    // the totals row added for printing goes again, also when printing fails
    struct TDropTotals {
        TAreaGrig& W;
        ~TDropTotals()
        {
            W.StringGrid1->SetRowCount(W.StringGrid1->RowCount() - 1);
            W.SetGridHeight();
        }
    } drop{*this};
    SetupPrintHeadings();
    PrintAreaRows(*StringGrid1, Job, Layout);
    Job.EndDoc();
}

bool TAreaGrig::PrintSinglePage(TAreaPrintJob& Job, const std::string& Contour, const std::string& Page, bool LastPage)
{
    // The page number is checked before the grid is changed, so a bad entry leaves the check
    // column and the totals as they were.
    int32_t page = 0;
    if (!TryStrToInt(Page, page)) {
        Ui().ShowMessage("'" + Page + "' is not a valid integer value");
        return false;
    }
    StringGrid1->SetColCount(kAreaColumns);
    CheckShown = false;
    KontrolButton->setChecked(false);
    if (LastPage) {
        RemoveTotalsRow();
        AddTotalsRow();
    }
    struct TDropTotals {
        TAreaGrig& W;
        bool Added;
        ~TDropTotals()
        {
            // The row is removed only if this call added it. The guard also covers the return for
            // an unknown contour and an exception while printing.
            if (!Added) return;
            W.StringGrid1->SetRowCount(W.StringGrid1->RowCount() - 1);
            W.SetGridHeight();
        }
    } drop{*this, LastPage};
    int first = -1;
    // Compares the cell text exactly, without SameContour, and takes the first row that matches.
    for (int r = 2; r < StringGrid1->RowCount(); ++r)
        if (StringGrid1->Cell(0, r) == Contour) {
            first = r;
            break;
        }
    if (first < 0) {
        Ui().ShowMessage("Номер " + Contour + " отсутствует");
        return false;
    }
    PrintAreaPage(*StringGrid1, Job, first, page, LastPage);
    Job.EndDoc();
    return true;
}

void TAreaGrig::PrintWith(TAreaPrintLayout Layout)
{
    TPrintDialogOptions options;
    // A cancelled dialog ends quietly. A missing AreaPrinterJob and one that returns no job are
    // treated alike, as no printer available.
    if (!Ui().PrintDialog(options)) return;
    std::unique_ptr<TAreaPrintJob> job = AreaPrinterJob ? AreaPrinterJob(options) : nullptr;
    if (!job) {
        Ui().ShowMessage("Принтер недоступен.");
        return;
    }
    try {
        PrintTable(*job, Layout);
    } catch (const std::exception& e) {
        Ui().ShowMessage(e.what());
    }
}

void TAreaGrig::PrntButtonClick() { PrintWith(TAreaPrintLayout::LaserJet); }
void TAreaGrig::Prnt1ButtonClick() { PrintWith(TAreaPrintLayout::DeskJet); }

void TAreaGrig::PrnPagesButtonClick()
{
    std::string contour, page;
    bool last = false;
    {
        // The form lives in its own block and is gone before the print dialog opens, so its
        // entries are copied out while it still exists.
        TPrnPagesFrm form(this);
        if (Ui().ShowModal(form) != mrOk) return;
        contour = TextOf(form.Edit1);
        page = TextOf(form.Edit2);
        last = form.CheckBox1->isChecked();
    }
    TPrintDialogOptions options;
    if (!Ui().PrintDialog(options)) return;
    std::unique_ptr<TAreaPrintJob> job = AreaPrinterJob ? AreaPrinterJob(options) : nullptr;
    if (!job) {
        Ui().ShowMessage("Принтер недоступен.");
        return;
    }
    try {
        PrintSinglePage(*job, contour, page, last);
    } catch (const std::exception& e) {
        Ui().ShowMessage(e.what());
    }
}

// ---------------------------------------------------------------------------

void OpenAreaTableWindow(QWidget* Owner)
{
    // Asked before the window is built, because its constructor may load a file and so replace the
    // rows still in memory. The window opens whatever the answer is, and also when writing fails.
    if (AreaTableModified && Ui().MessageDlg("Сохранить изменения в таблице?", mtConfirmation, mbYesNo) == mrYes) {
        if (AreaTableFileName.empty()) {
            Ui().ShowMessage("Укажите Вилоят - Туман - Хоз-во.");
        } else {
            try {
                WriteAreaTable(AreaTableFileName);
            } catch (const std::exception& e) {
                Ui().ShowMessage(e.what());
            }
        }
    }
    // The constructor already restores the last choice and may show messages, before ShowModal
    // displays the window. The window object ends with this function, while the table and its
    // flags outlive it.
    TAreaGrig window(Owner);
    Ui().ShowModal(window);
}
