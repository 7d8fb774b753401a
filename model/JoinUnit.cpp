#include "model/JoinUnit.h"
#include "platform/Hourglass.h"

#include "common/DVarGlob.h"
#include "common/MainFormBase.h"
#include "dialogkit/OrnFiles.h"
#include "geocalc/GeoCalcCpp.h"
#include "model/CharsUnit.h"
#include "model/NazGaz.h"
#include "model/SaveReadBis.h"
#include "model/TObjUn.h"
#include "model/UzelsUnit.h"
#include "model/ViewUnit.h"
#include "platform/BinaryIO.h"
#include "platform/Files.h"
#include "platform/Graphics.h"
#include "platform/Numbers.h"
#include "platform/UiServices.h"
#include "platform/Widgets.h"

#include <QComboBox>
#include <QDir>
#include <QGridLayout>
#include <QGuiApplication>
#include <QHBoxLayout>
#include <QImage>
#include <QLabel>
#include <QLineEdit>
#include <QListWidget>
#include <QPlainTextEdit>
#include <QPushButton>
#include <QToolButton>
#include <QVBoxLayout>

#include <algorithm>
#include <bit>
#include <cmath>
#include <cstring>
#include <map>
#include <numbers>

namespace {

constexpr double kDegree = std::numbers::pi / 180.0;


// The message of a failure as the class library's default handler showed it:
// a full stop is added unless the text ends with one (or a sign below it).
void ShowFailure(const std::string& message)
{
    std::string text = message;
    if (!text.empty() && static_cast<unsigned char>(text.back()) > '.') text += '.';
    Ui().ShowMessage(text);
}

std::string Lower(std::string s)
{
    return QString::fromStdString(s).toLower().toStdString();
}

// Everything a join replaces, to put the map open before back when the join
// cannot finish.
class TOpenMap {
public:
    void Take()
    {
        Objects_ = std::move(ObjectList);
        ObjectList.clear();
        Names_ = std::move(NameList);
        NameList.clear();
        CurrentObject_ = CurrentObject;
        CurrentName_ = CurrentName;
        CurrentObject = nullptr;
        CurrentName = nullptr;
        Orn_ = ActiveOrn;
        Or_ = OrRecord;
        Kind_ = CoordKind;
        Units_ = CoordUnits;
        L0_ = AxialMeridian;
        View_ = {ViewXTop, ViewXBottom, ViewYRight, ViewYLeft};
        Sheet_ = {SheetXTop, SheetXBottom, SheetYRight, SheetYLeft};
        Scale_ = ViewScale;
        LastNumber_ = LastObjectNumber;
        NodeCount_ = NodeCount;
        Nodes_ = std::move(NodeList);
        NodeList.clear();
        CurrentNode_ = CurrentNode;
        CurrentNode = nullptr;
        if (Form1) {
            Selection_ = std::move(Form1->SelectionList);
            Form1->SelectionList.clear();
            MapFileName_ = Form1->MapFileName;
            Caption_ = Form1->windowTitle();
            PictureWidth_ = Form1->Image->PictureWidth();
            PictureHeight_ = Form1->Image->PictureHeight();
        }
    }

    void Restore()
    {
        if (Form1) Form1->SelectionList.clear();
        ObjectList = std::move(Objects_);
        NameList = std::move(Names_);
        CurrentObject = CurrentObject_;
        CurrentName = CurrentName_;
        ActiveOrn = Orn_;
        OrRecord = Or_;
        CoordKind = Kind_;
        CoordUnits = Units_;
        AxialMeridian = L0_;
        ViewXTop = View_[0];
        ViewXBottom = View_[1];
        ViewYRight = View_[2];
        ViewYLeft = View_[3];
        SheetXTop = Sheet_[0];
        SheetXBottom = Sheet_[1];
        SheetYRight = Sheet_[2];
        SheetYLeft = Sheet_[3];
        ViewScale = Scale_;
        LastObjectNumber = LastNumber_;
        NodeCount = NodeCount_;
        NodeList = std::move(Nodes_);
        CurrentNode = CurrentNode_;
        if (Form1) {
            Form1->SelectionList = std::move(Selection_);
            Form1->MapFileName = MapFileName_;
            Form1->setWindowTitle(Caption_);
            if (Form1->Image->PictureWidth() != PictureWidth_ || Form1->Image->PictureHeight() != PictureHeight_)
                Form1->Image->SetPictureSize(PictureWidth_, PictureHeight_);
        }
    }

    // The join stands: the objects and names of the map before are freed.
    void Drop()
    {
        Objects_.clear();
        Names_.clear();
        Nodes_.clear();
        CurrentChars = nullptr;
    }

private:
    TObjList Objects_;
    TNazvList Names_;
    TUzelList Nodes_;
    TUzel* CurrentNode_ = nullptr;
    std::vector<TObj*> Selection_;
    TObj* CurrentObject_ = nullptr;
    TNazv* CurrentName_ = nullptr;
    ROrn Orn_;
    TOrRecord Or_{};
    uint8_t Kind_ = 0, Units_ = 0;
    double L0_ = 0;
    std::array<double, 4> View_{}, Sheet_{};
    long double Scale_ = 0;
    int32_t LastNumber_ = 0, NodeCount_ = 0;
    std::string MapFileName_;
    QString Caption_;
    int PictureWidth_ = 0, PictureHeight_ = 0;
};

struct TFamily {
    bool Bin = false;      // the older family (.or, .bin, .nam)
    bool Geographic = false; // .orn, .bis, .naz
    std::string RecordExt, ObjectExt, NamesExt;
    std::string NodesExt; // ".uzs" beside .bis objects, else ".uzl"
};

struct TSheet {
    double Xmax = 0, Xmin = 0, Ymax = 0, Ymin = 0;
    int32_t M = 0; // meridian in whole degrees
};

// A plane point of zone meridian M (degrees) in the plane of AxialMeridian.
void Reproject(TXY& p, int32_t M)
{
    double b = 0, l = 0;
    Mxybl(p.X, p.Y - 500000.0, b, l);
    double x = 0, y = 0;
    Mblxy(b, M * kDegree + l, AxialMeridian, x, y);
    p = {x, y + 500000.0};
}

void ReprojectObject(TObj& o, int32_t M)
{
    for (TXY& p : o.Points) Reproject(p, M);
    for (TChars& c : o.Chars) {
        Reproject(c.Anchor1, M);
        Reproject(c.Anchor2, M);
    }
}

// The partner text of a complex object (its partner's number in its own
// sheet) mapped to the partner's number in the joined map. Empty text is no
// partner and stays empty. False when the text names no object of the sheet:
// the text stays as it was. A text that is not an integer raises the
// conversion error.
bool MapPartner(std::string& text, const std::map<int32_t, int32_t>& renumbered)
{
    if (text.find_first_not_of(" \t") == std::string::npos) return true;
    const int32_t old = StrToInt(text);
    const auto it = renumbered.find(old);
    if (it == renumbered.end()) return false;
    text = IntToStr(it->second);
    return true;
}

// A sheet's node number in the joined map: shifted past every node number of
// the sheets before; -1 (none) stays.
int32_t ShiftedNode(int32_t node, int32_t offset) { return node < 0 ? node : node + offset; }

int PictureSide(long double extent)
{
    const long double v = extent * ViewScale;
    if (!std::isfinite(static_cast<double>(v)) || v <= 0) return 0;
    return RoundEven(std::min<long double>(v, 32767));
}

// The steps of the join after the map open before was put aside. False when
// a writer was declined.
bool Join(TCanvas& Canvas, const std::vector<std::string>& Files, const std::string& Name, const TFamily& f,
          int32_t Meridian)
{
    // 1. The sheet records.
    std::vector<TSheet> sheets;
    sheets.reserve(Files.size());
    uint8_t lastUnits = 0; // the units byte (or, older family, the kind byte) of the last record
    for (const std::string& file : Files) {
        const std::string record = CompanionFile(file, f.RecordExt);
        TSheet s;
        if (f.Bin) {
            OrRecord = ReadOrFile(record);
            const TOrFields r = OrFields(OrRecord);
            s = {r.Xmax, r.Xmin, r.Ymax, r.Ymin, MeridianDegrees(r.L0)};
            CoordKind = r.Kind;
            lastUnits = r.Kind;
        } else {
            ActiveOrn = ReadOrnFile(record);
            s = {ActiveOrn.Xmax, ActiveOrn.Xmin, ActiveOrn.Ymax, ActiveOrn.Ymin, MeridianDegrees(ActiveOrn.L0)};
            CoordKind = ActiveOrn.Kind;
            lastUnits = ActiveOrn.Units;
        }
        sheets.push_back(s);
    }
    // 2.
    AxialMeridian = Meridian * kDegree;
    // 3. Plane extents to geographic ones, each sheet about its own meridian.
    const bool planeExtents = lastUnits == 2;
    if (planeExtents) {
        for (TSheet& s : sheets) {
            double b = 0, l = 0;
            Mxybl(s.Xmax, s.Ymin - 500000.0, b, l);
            s.Xmax = b;
            s.Ymin = s.M * kDegree + l;
            Mxybl(s.Xmin, s.Ymax - 500000.0, b, l);
            s.Xmin = b;
            s.Ymax = s.M * kDegree + l;
        }
    }
    // 4. The union.
    ViewXTop = sheets[0].Xmax;
    ViewXBottom = sheets[0].Xmin;
    ViewYRight = sheets[0].Ymax;
    ViewYLeft = sheets[0].Ymin;
    for (const TSheet& s : sheets) {
        ViewXTop = std::max(ViewXTop, s.Xmax);
        ViewXBottom = std::min(ViewXBottom, s.Xmin);
        ViewYRight = std::max(ViewYRight, s.Ymax);
        ViewYLeft = std::min(ViewYLeft, s.Ymin);
    }
    // 5. Back to the plane of the join.
    if (planeExtents) {
        double x = 0, y = 0;
        Mblxy(ViewXTop, ViewYLeft, AxialMeridian, x, y);
        ViewXTop = x;
        ViewYLeft = y + 500000.0;
        Mblxy(ViewXBottom, ViewYRight, AxialMeridian, x, y);
        ViewXBottom = x;
        ViewYRight = y + 500000.0;
    }
    // A common name that is a map already: it is replaced only when the user
    // says so; No writes nothing.
    const std::string folder = ExtractFilePath(Files.front());
    {
        std::vector<std::string> joinedFiles = {folder + Name + f.ObjectExt, folder + Name + f.RecordExt,
                                                folder + Name + f.NamesExt};
        if (!f.NodesExt.empty()) joinedFiles.push_back(folder + Name + f.NodesExt);
        std::string existing;
        for (const std::string& file : joinedFiles) {
            const std::string found = ExistingFile(file);
            if (!found.empty()) existing += (existing.empty() ? "" : ", ") + ExtractFileName(found);
        }
        if (!existing.empty()
            && Ui().MessageDlg("Общий файл уже существует: " + existing + ". Заменить?", mtConfirmation, mbYesNo)
                   != mrYes)
            return false;
    }
    // 6. The joined sheet record.
    if (f.Bin) {
        OrRecord = WithOrFields(OrRecord, {ViewXTop, ViewXBottom, ViewYRight, ViewYLeft, AxialMeridian, CoordKind});
        WriteOrFile(folder + Name + f.RecordExt, OrRecord);
        CoordUnits = 1;
    } else {
        ROrn joined = ActiveOrn;
        joined.Xmax = ViewXTop;
        joined.Xmin = ViewXBottom;
        joined.Ymax = ViewYRight;
        joined.Ymin = ViewYLeft;
        joined.L0 = AxialMeridian;
        joined.Kind = CoordKind;
        joined.Units = f.Geographic ? 1 : 2;
        WriteOrnFile(folder + Name + f.RecordExt, joined);
        ActiveOrn = joined;
        CoordUnits = joined.Units;
    }
    // 7. The view.
    FitViewScale(Canvas, ViewScale, ViewXTop, ViewXBottom, ViewYRight, ViewYLeft);
    SheetXTop = ViewXTop;
    SheetXBottom = ViewXBottom;
    SheetYRight = ViewYRight;
    SheetYLeft = ViewYLeft;
    if (Form1)
        Form1->Image->SetPictureSize(PictureSide(static_cast<long double>(ViewYRight) - ViewYLeft),
                                     PictureSide(static_cast<long double>(ViewXTop) - ViewXBottom));

    // 8. The objects, renumbered in sheet order.
    // Partners are mapped through each sheet's own old → new numbers (a
    // sheet's numbering may have gaps); node numbers are shifted past those
    // of the sheets before, so they stay unique across the joined map.
    const bool reproject = f.Bin ? lastUnits == 2 : !f.Geographic;
    TObjList collected;
    TUzelList nodes;
    std::vector<std::string> unmatched;
    int32_t number = 0;
    int32_t nodeOffset = 0;
    for (size_t k = 0; k < Files.size(); ++k) {
        const std::string objects = CompanionFile(Files[k], f.ObjectExt);
        bool read = false;
        {
            THourglass hourglass;
            read = f.Bin ? ReadBinFile(Canvas, objects) : ReadMapFile(Canvas, objects);
        }
        NodeList.clear();
        CurrentNode = nullptr;
        if (!read) continue;
        if (!f.NodesExt.empty()) {
            const std::string nodeFile = ExistingFile(CompanionFile(Files[k], f.NodesExt));
            if (!nodeFile.empty()) ReadNodeFile(Canvas, nodeFile);
        }
        const bool moved = reproject && sheets[k].M != Meridian;
        std::map<int32_t, int32_t> renumbered;
        for (int32_t i = 0; i < static_cast<int32_t>(ObjectList.size()); ++i)
            renumbered.emplace(ObjectList[static_cast<size_t>(i)]->Number, number + i);
        int32_t sheetNodes = -1; // the largest node number of the sheet
        for (auto& obj : ObjectList) {
            TObj& o = *obj;
            const int32_t old = o.Number;
            o.Number = number;
            if (o.Kind == 4 && !f.Bin && !MapPartner(o.SecondString, renumbered))
                unmatched.push_back(ExtractFileName(objects) + ": объект " + IntToStr(old) + " (теперь "
                                    + IntToStr(number) + "), партнер " + o.SecondString);
            sheetNodes = std::max({sheetNodes, o.StartNode, o.EndNode});
            o.StartNode = ShiftedNode(o.StartNode, nodeOffset);
            o.EndNode = ShiftedNode(o.EndNode, nodeOffset);
            ++number;
            if (moved) ReprojectObject(o, sheets[k].M);
            collected.push_back(std::move(obj));
        }
        for (auto& node : NodeList) {
            sheetNodes = std::max(sheetNodes, node->Number);
            node->Number = ShiftedNode(node->Number, nodeOffset);
            if (moved) {
                TXY p{node->X, node->Y};
                Reproject(p, sheets[k].M);
                node->X = p.X;
                node->Y = p.Y;
            }
            nodes.push_back(std::move(node));
        }
        NodeList.clear();
        CurrentNode = nullptr;
        if (sheetNodes >= 0) nodeOffset += sheetNodes + 1;
        CurrentObject = nullptr;
        ObjectList.clear();
    }
    NodeList = std::move(nodes);
    CurrentNode = NodeList.empty() ? nullptr : NodeList.back().get();
    NodeCount = static_cast<int32_t>(NodeList.size());
    // 9.
    LastObjectNumber = static_cast<int32_t>(collected.size());
    ObjectList = std::move(collected);
    CurrentObject = ObjectList.empty() ? nullptr : ObjectList.back().get();
    const std::string mapFile = folder + Name + f.ObjectExt;
    if (Form1) Form1->MapFileName = mapFile;
    if (!(f.Bin ? WriteBinFile(mapFile) : WriteMapFile(mapFile))) return false;
    // The joined map's nodes (a node file of that name from before is replaced).
    if (!f.NodesExt.empty()) {
        const std::string nodeFile = ChangeFileExt(mapFile, f.NodesExt);
        if ((!NodeList.empty() || !ExistingFile(nodeFile).empty()) && !WriteNodeFile(nodeFile)) return false;
    }

    // 10. The names.
    TNazvList names;
    for (size_t k = 0; k < Files.size(); ++k) {
        const std::string file = CompanionFile(Files[k], f.NamesExt);
        if (ExistingFile(file).empty()) continue;
        if (!(f.Bin ? ReadNamesOld(file) : ReadNames(file))) continue;
        for (auto& name : NameList) {
            if (reproject && sheets[k].M != Meridian)
                for (TXY& p : name->Points) Reproject(p, sheets[k].M);
            names.push_back(std::move(name));
        }
        CurrentName = nullptr;
        NameList.clear();
    }
    NameList = std::move(names);
    CurrentName = NameList.empty() ? nullptr : NameList.back().get();
    const std::string namesFile = ChangeFileExt(mapFile, f.NamesExt);
    if (!(f.Bin ? WriteNamesOld(namesFile) : WriteNames(namesFile))) return false;

    // 11.
    if (Form1) Form1->setWindowTitle(QString::fromStdString(Name + f.ObjectExt));
    if (!unmatched.empty()) {
        std::string text = "Партнеры сложных объектов не найдены в своих листах, номер партнера оставлен как был:";
        for (const std::string& line : unmatched) text += "\n" + line;
        Ui().ShowMessage(text);
    }
    return true;
}

bool RunJoin(TCanvas& Canvas, const std::vector<std::string>& Files, const std::string& Name, const TFamily& f,
             int32_t Meridian)
{
    if (Files.empty()) return false;
    TOpenMap before;
    before.Take();
    bool done = false;
    try {
        done = Join(Canvas, Files, Name, f, Meridian);
    } catch (...) {
        before.Restore();
        throw;
    }
    if (!done) {
        before.Restore();
        return false;
    }
    before.Drop();
    return true;
}

// The map canvas of the main window, else a small canvas of one's own.
struct TCanvasChoice {
    TCanvasChoice()
    {
        if (Form1 && Form1->MapCanvas) {
            Canvas = Form1->MapCanvas;
            return;
        }
        Image = QImage(1, 1, QImage::Format_RGB32);
        Own = std::make_unique<TRasterCanvas>(&Image);
        Canvas = Own.get();
    }
    QImage Image;
    std::unique_ptr<TRasterCanvas> Own;
    TCanvas* Canvas = nullptr;
};

double GetF64(const TOrRecord& r, size_t at)
{
    double v = 0;
    std::memcpy(&v, r.data() + at, sizeof v);
    return v;
}

void PutF64(TOrRecord& r, size_t at, double v) { std::memcpy(r.data() + at, &v, sizeof v); }

const char* const kNote[] = {
    "Объединить в зоне.",
    "1. Если трапеции(листы) находятся в разных зонах,",
    "   то укажите номер зоны в которой сшить все файлы.",
    "2. Если все листы находятся в одной зоне,то номер зоны",
    "   указывать не надо.",
    "3. Если листы находятся в разных зонах и не указать номер",
    "    зоны, в которой надо сшить все листы, то  сшивка будет",
    "    произведена в зоне первого отмеченного листа.",
};

} // namespace

static_assert(std::endian::native == std::endian::little, "the .or record is read in place");

TOrFields OrFields(const TOrRecord& r)
{
    return {GetF64(r, 0), GetF64(r, 8), GetF64(r, 16), GetF64(r, 24), GetF64(r, 32), r[40]};
}

TOrRecord WithOrFields(TOrRecord r, const TOrFields& f)
{
    PutF64(r, 0, f.Xmax);
    PutF64(r, 8, f.Xmin);
    PutF64(r, 16, f.Ymax);
    PutF64(r, 24, f.Ymin);
    PutF64(r, 32, f.L0);
    r[40] = f.Kind;
    return r;
}

TOrRecord ReadOrFile(const std::string& path)
{
    const std::string found = ExistingFile(path);
    const std::string actual = found.empty() ? path : found;
    const std::string bytes = ReadWholeFile(actual);
    if (bytes.size() != 48)
        throw EReadError(actual,
                         "Ошибка в файле " + actual + ": длина " + std::to_string(bytes.size())
                             + " байт, запись листа занимает 48 байт",
                         static_cast<int64_t>(std::min<size_t>(bytes.size(), 48)));
    TOrRecord r{};
    std::memcpy(r.data(), bytes.data(), r.size());
    return r;
}

void WriteOrFile(const std::string& path, const TOrRecord& r)
{
    AtomicWriteFile(path, std::string_view(reinterpret_cast<const char*>(r.data()), r.size()));
}

int32_t MeridianDegrees(double L0)
{
    const long double d = static_cast<long double>(L0) / kDegree;
    if (!std::isfinite(static_cast<double>(d)) || std::fabs(static_cast<double>(d)) > 1e6) return 0;
    return RoundEven(d);
}

int32_t ZoneOfMeridian(int32_t degrees) { return Div(degrees, 6) + 1; }

bool JoinSheets(TCanvas& Canvas, const std::vector<std::string>& Files, const std::string& Name,
                const std::string& RecordExt, int32_t Meridian)
{
    TFamily f;
    f.Geographic = Lower(RecordExt) == ".orn";
    f.RecordExt = f.Geographic ? ".orn" : ".orm";
    f.ObjectExt = f.Geographic ? ".bis" : ".bim";
    f.NamesExt = f.Geographic ? ".naz" : ".nzm";
    f.NodesExt = f.Geographic ? ".uzs" : ".uzl";
    return RunJoin(Canvas, Files, Name, f, Meridian);
}

bool JoinBinSheets(TCanvas& Canvas, const std::vector<std::string>& Files, const std::string& Name,
                   const std::string& RecordExt, int32_t Meridian)
{
    TFamily f;
    f.Bin = true;
    f.RecordExt = RecordExt.empty() ? ".or" : RecordExt;
    f.ObjectExt = ".bin";
    f.NamesExt = ".nam";
    f.NodesExt = ".uzl";
    return RunJoin(Canvas, Files, Name, f, Meridian);
}

// ---------------------------------------------------------------------------
// TJoinForm

TJoinForm::TJoinForm(QWidget* owner) : QDialog(owner)
{
    setObjectName(QStringLiteral("JoinForm"));
    setWindowTitle(QStringLiteral("Объединить файлы"));

    DriveComboBox1 = new QComboBox(this);
    DriveComboBox1->setObjectName(QStringLiteral("DriveComboBox1"));
    for (const QFileInfo& drive : QDir::drives()) DriveComboBox1->addItem(drive.absoluteFilePath());
    DirectoryListBox1 = new QListWidget(this);
    DirectoryListBox1->setObjectName(QStringLiteral("DirectoryListBox1"));
    FileListBox1 = new QListWidget(this);
    FileListBox1->setObjectName(QStringLiteral("FileListBox1"));
    FileListBox1->setSelectionMode(QAbstractItemView::MultiSelection);

    Label1 = new QLabel(QStringLiteral("Имя общего файла"), this);
    Label1->setObjectName(QStringLiteral("Label1"));
    Edit1 = new QLineEdit(this);
    Edit1->setObjectName(QStringLiteral("Edit1"));
    Label2 = new QLabel(QStringLiteral("Объединить в зоне"), this);
    Label2->setObjectName(QStringLiteral("Label2"));
    Edit2 = new QLineEdit(this);
    Edit2->setObjectName(QStringLiteral("Edit2"));
    SpeedButton1 = new QToolButton(this);
    SpeedButton1->setObjectName(QStringLiteral("SpeedButton1"));
    SpeedButton1->setText(QStringLiteral("?"));
    SpeedButton1->setCheckable(true);
    Memo1 = new QPlainTextEdit(this);
    Memo1->setObjectName(QStringLiteral("Memo1"));
    Memo1->setReadOnly(true);
    QStringList note;
    for (const char* line : kNote) note << QString::fromUtf8(line);
    Memo1->setPlainText(note.join(QLatin1Char('\n')));
    Memo1->setVisible(false);
    OKBtn = new QPushButton(QStringLiteral("OK"), this);
    OKBtn->setObjectName(QStringLiteral("OKBtn"));
    OKBtn->setDefault(true);
    CancelBtn = new QPushButton(QStringLiteral("Cancel"), this);
    CancelBtn->setObjectName(QStringLiteral("CancelBtn"));

    auto* lists = new QGridLayout;
    lists->addWidget(DriveComboBox1, 0, 0);
    lists->addWidget(DirectoryListBox1, 1, 0);
    lists->addWidget(FileListBox1, 0, 1, 2, 1);
    auto* name = new QHBoxLayout;
    name->addWidget(Label1);
    name->addWidget(Edit1, 1);
    auto* zone = new QHBoxLayout;
    zone->addWidget(Label2);
    zone->addWidget(Edit2);
    zone->addWidget(SpeedButton1);
    zone->addStretch(1);
    auto* buttons = new QHBoxLayout;
    buttons->addStretch(1);
    buttons->addWidget(OKBtn);
    buttons->addWidget(CancelBtn);
    auto* layout = new QVBoxLayout(this);
    layout->addLayout(lists, 1);
    layout->addLayout(name);
    layout->addLayout(zone);
    layout->addWidget(Memo1);
    layout->addLayout(buttons);

    connect(OKBtn, &QPushButton::clicked, this, [this] { OKBtnClick(); });
    connect(CancelBtn, &QPushButton::clicked, this, [this] { CancelBtnClick(); });
    connect(SpeedButton1, &QToolButton::clicked, this, [this] { SpeedButton1Click(); });
    connect(DriveComboBox1, &QComboBox::activated, this,
            [this](int i) { SetDirectory(DriveComboBox1->itemText(i).toStdString()); });
    connect(DirectoryListBox1, &QListWidget::itemActivated, this, [this](QListWidgetItem* item) {
        const QString target = item->data(Qt::UserRole).toString();
        if (!target.isEmpty()) SetDirectory(target.toStdString());
    });

    SetDirectory(QDir::currentPath().toStdString());
}

void TJoinForm::SetDirectory(const std::string& folder)
{
    Directory_ = QDir(QString::fromStdString(folder)).absolutePath().toStdString();
    FillLists();
}

void TJoinForm::FillLists()
{
    const QDir dir(QString::fromStdString(Directory_));
    DirectoryListBox1->clear();
    QDir up(dir);
    if (up.cdUp()) {
        auto* item = new QListWidgetItem(QStringLiteral(".."), DirectoryListBox1);
        item->setData(Qt::UserRole, up.absolutePath());
    }
    for (const QFileInfo& sub :
         dir.entryInfoList(QDir::Dirs | QDir::NoDotAndDotDot, QDir::Name | QDir::IgnoreCase)) {
        auto* item = new QListWidgetItem(sub.fileName(), DirectoryListBox1);
        item->setData(Qt::UserRole, sub.absoluteFilePath());
    }
    FileListBox1->clear();
    const QStringList mask{QStringLiteral("*.bim"), QStringLiteral("*.bis"), QStringLiteral("*.bin")};
    QDir files(dir);
    files.setNameFilters(mask);
    files.setFilter(QDir::Files);
    files.setSorting(QDir::Name | QDir::IgnoreCase);
    for (const QFileInfo& file : files.entryInfoList()) FileListBox1->addItem(file.fileName());
}

std::vector<std::string> TJoinForm::MarkedFiles() const
{
    std::vector<std::string> marked;
    for (int i = 0; i < FileListBox1->count(); ++i) {
        const QListWidgetItem* item = FileListBox1->item(i);
        if (item->isSelected()) marked.push_back(PathJoin(Directory_, item->text().toStdString()));
    }
    return marked;
}

void TJoinForm::OKBtnClick()
{
    Marked_ = MarkedFiles();
    if (Marked_.empty()) {
        Ui().ShowMessage("Не отмечены файлы для объединения");
        return;
    }
    const std::string name = Edit1->text().toStdString();
    const std::string& first = Marked_.front();
    const QString caption = windowTitle();
    TCanvasChoice canvas;
    bool joined = false;
    try {
        if (Lower(ExtractFileExt(first)) == ".bin") {
            if (name.empty()) {
                Ui().ShowMessage("Не указано имя общего файла");
                return;
            }
            // The first sheet's zone; the join reads its record again.
            const TOrRecord firstRecord = ReadOrFile(CompanionFile(first, ".or"));
            const int32_t zone = ZoneOfMeridian(MeridianDegrees(OrFields(firstRecord).L0));
            setWindowTitle(QStringLiteral("Ждите. Создается общий файл."));
            THourglass hourglass;
            joined = JoinBinSheets(*canvas.Canvas, Marked_, name, ".or", zone * 6 - 3);
        } else {
            const std::string recordExt = Lower(ExtractFileExt(first)) == ".bis" ? ".orn" : ".orm";
            if (name.empty()) {
                Ui().ShowMessage("Не указано имя общего файла");
                return;
            }
            if (Edit2->text().isEmpty()) {
                const ROrn firstRecord = ReadOrnFile(CompanionFile(first, recordExt));
                Edit2->setText(QString::number(ZoneOfMeridian(MeridianDegrees(firstRecord.L0))));
            }
            const int32_t zone = StrToInt(Edit2->text().toStdString());
            setWindowTitle(QStringLiteral("Ждите. Создается общий файл."));
            THourglass hourglass;
            joined = JoinSheets(*canvas.Canvas, Marked_, name, recordExt, zone * 6 - 3);
        }
    } catch (const std::exception& e) {
        setWindowTitle(caption);
        ShowFailure(e.what());
        return;
    }
    if (!joined) {
        setWindowTitle(caption);
        return;
    }
    Marked_.clear();
    done(mrOk);
}

void TJoinForm::CancelBtnClick() { done(mrCancel); }

void TJoinForm::SpeedButton1Click() { Memo1->setVisible(SpeedButton1->isChecked()); }
