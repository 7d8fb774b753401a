// Opening a map: the open command (and the map named on the command line),
// the conversion of a geographic or older map to a plane ".bim" map, the
// join dialog and the file information.
//
// The map families (the extension decides; it is compared exactly):
//   ".bim"  plane map       sheet record ".orm" (or ".orn")  names ".nzm"
//   ".bis"  geographic map  sheet record ".orn"              names ".naz"
//   ".bin"  older map       sheet record ".or" (48 bytes)    names ".nam"
#include "mainwin/MainUnit.h"

#include "common/DVarGlob.h"
#include "dialogkit/InfoFileUnit.h"
#include "dialogkit/OrnFiles.h"
#include "geocalc/GeoCalcCpp.h"
#include "mainwin/Hourglass.h"
#include "mainwin/ResStrings.h"
#include "model/GeoToPlaneUnit.h"
#include "model/JoinUnit.h"
#include "model/NazGaz.h"
#include "model/SaveReadBis.h"
#include "model/TObjUn.h"
#include "model/UzelsUnit.h"
#include "model/ViewUnit.h"
#include "platform/BinaryIO.h"
#include "platform/Files.h"
#include "platform/Numbers.h"

#include <QLabel>
#include <QScrollArea>
#include <QScrollBar>

#include <cmath>
#include <exception>

namespace {

// The screen scale at opening is this much above the one that fits the sheet
// to the screen.
constexpr long double kOpenZoom = 1.447L;
constexpr double kOpenPixelsPerMm = 2.82;
constexpr double kConvertPixelsPerMm = 3.25;

// The sheet as the open command takes it from its record.
struct TSheetState {
    double XTop = 0, XBottom = 0, YRight = 0, YLeft = 0;
    double Meridian = 0;
    uint8_t Kind = 0, Units = 0;
};

bool Finite(const TSheetState& s)
{
    return std::isfinite(s.XTop) && std::isfinite(s.XBottom) && std::isfinite(s.YRight) && std::isfinite(s.YLeft)
        && std::isfinite(s.Meridian);
}

int PictureSide(long double extent)
{
    if (!std::isfinite(static_cast<double>(extent)) || extent <= 0) return 0;
    return RoundEven(extent);
}

// A geographic sheet whose record holds metres: its corners in latitude and
// longitude (radians), the record in memory only.
void SheetCornersToRadians(ROrn& orn)
{
    double B = 0, L = 0;
    orn.Units = 1;
    orn.Ymin = orn.Ymin - 500000.0;
    Mxybl(orn.Xmax, orn.Ymin, B, L);
    orn.Xmax = B;
    orn.Ymin = L + orn.L0;
    orn.Ymax = orn.Ymax - 500000.0;
    Mxybl(orn.Xmin, orn.Ymax, B, L);
    orn.Xmin = B;
    orn.Ymax = L + orn.L0;
}

QString ResText(TResId id)
{
    const std::string_view text = ResString(id);
    return QString::fromUtf8(text.data(), static_cast<qsizetype>(text.size()));
}

} // namespace

void TForm1::OpenFileClick()
{
    if (!AskAndSave(true)) return;
    OpenDialog1.InitialDir = ProgramFolder;
    OpenDialog1.FilterIndex = 1;
    // what the window has, given back when no other map comes of the dialog
    const std::string oldExtension = MapExtension;
    const double oldSizeMark = ActiveOrn.SizeMark;
    ActiveOrn.SizeMark = 0;
    MapExtension.clear();
    std::string name;
    if (!Ui().OpenDialog(OpenDialog1, name) || name.empty()) {
        // the map on the screen stays, in its own family
        MapExtension = oldExtension;
        ActiveOrn.SizeMark = oldSizeMark;
        FinishOpenCommand();
        return;
    }
    if (!OpenMapFile(name)) {
        MapExtension = oldExtension;
        ActiveOrn.SizeMark = oldSizeMark;
    }
}

bool TForm1::OpenMapFile(const std::string& FileName)
{
    THourglass hourglass;
    ResetModes();
    const std::string entryName = MapFileName;
    const std::string entryExtension = MapExtension;
    const std::string ext = ExtractFileExt(FileName);
    MapFileName = FileName;
    MapExtension = ext;
    // A refused map leaves the window with the map it had, under its name.
    auto refuse = [&](const std::string& message) {
        MapFileName = entryName;
        MapExtension = entryExtension;
        hourglass.Release();
        Ui().ShowMessage(message);
        return false;
    };

    // The sheet record, read and checked before anything changes.
    TSheetState sheet{ViewXTop, ViewXBottom, ViewYRight, ViewYLeft, AxialMeridian, CoordKind, CoordUnits};
    ROrn orn = ActiveOrn;
    TOrRecord orRecord = OrRecord;
    std::string record;
    bool rewriteUnits = false;
    bool haveOrn = false, haveOr = false;
    if (ext == ".bim" || ext == ".bis") {
        record = CompanionFile(FileName, ".orn");
        if (ext == ".bim") {
            const std::string orm = CompanionFile(FileName, ".orm");
            if (FileExists(orm)) record = orm;
        }
        if (!FileExists(record)) return refuse("Нет ориентирного файла.");
        try {
            orn = ReadOrnFile(record);
        } catch (const EFileError& e) {
            return refuse(e.what());
        }
        haveOrn = true;
        if (ext == ".bis" && orn.Kind == 2 && orn.Units == 2) SheetCornersToRadians(orn);
        if (ext == ".bim" && orn.Kind == 2 && orn.Units == 1) {
            orn.Units = 2;
            rewriteUnits = true;
        }
        sheet = {orn.Xmax, orn.Xmin, orn.Ymax, orn.Ymin, orn.L0, orn.Kind, orn.Units};
    } else if (ext == ".bin") {
        record = CompanionFile(FileName, ".or");
        if (FileExists(record)) {
            try {
                orRecord = ReadOrFile(record);
            } catch (const EFileError& e) {
                return refuse(e.what());
            }
            haveOr = true;
            const TOrFields f = OrFields(orRecord);
            sheet = {f.Xmax, f.Xmin, f.Ymax, f.Ymin, f.L0, f.Kind, 1};
        }
        // without its ".or" the map opens with the view it finds
    } else {
        return refuse("Нет ориентирного файла.");
    }
    if (!Finite(sheet))
        return refuse("Ориентирный файл " + record + " испорчен: границы листа или осевой меридиан не числа.");

    // The objects. A file that cannot be read at all refuses the map (the
    // objects in memory are still the old map's); a damaged one opens with
    // what was read before the damage, and the reader has marked it, so
    // that a later save over it asks first.
    std::string objectProblem;
    bool objectsRead = false;
    if (ext == ".bin" || !ExistingFile(FileName).empty()) {
        try {
            objectsRead = ext == ".bin" ? ReadBinFile(*MapCanvas, FileName) : ReadMapFile(*MapCanvas, FileName);
        } catch (const EReadError& e) {
            objectsRead = true;
            objectProblem = e.what();
        } catch (const EFileError& e) {
            return refuse(e.what());
        }
    }

    // From here on the window holds the new map. The step-back copies were
    // the old map's: a step back must not put them onto objects or names of
    // this one that happen to carry the same numbers.
    ObjectUndoList.clear();
    NameUndoList.clear();
    PendingObject.reset(); // a formed object not yet stored belongs to the old map too
    if (haveOrn) ActiveOrn = orn;
    if (haveOr) OrRecord = orRecord;
    ViewXTop = sheet.XTop;
    ViewXBottom = sheet.XBottom;
    ViewYRight = sheet.YRight;
    ViewYLeft = sheet.YLeft;
    AxialMeridian = sheet.Meridian;
    CoordKind = sheet.Kind;
    CoordUnits = sheet.Units;
    std::string recordProblem;
    if (rewriteUnits) {
        try {
            WriteOrnFile(record, ActiveOrn);
        } catch (const EFileError& e) {
            recordProblem = e.what();
        }
    }
    if (haveOrn && FileExists(CompanionFile(FileName, ".dor"))) MenuEvent(TMenuEvent::OrnResultsBeside);

    StatusBar1->SetPanelText(4, "");
    SheetXTop = ViewXTop;
    SheetXBottom = ViewXBottom;
    SheetYRight = ViewYRight;
    SheetYLeft = ViewYLeft;
    FitViewScale(*MapCanvas, ViewScale, ViewXTop, ViewXBottom, ViewYRight, ViewYLeft);
    ViewScale = ViewScale * kOpenZoom;
    if (!VectorizerMode) {
        RasterPixelBits = 0; // the picture is the window's own again
        Image->SetPictureSize(PictureSide((static_cast<long double>(ViewYRight) - ViewYLeft) * ViewScale),
                              PictureSide((static_cast<long double>(ViewXTop) - ViewXBottom) * ViewScale));
    }
    if (!objectsRead) ClearObjectList();
    ScreenPoints3.clear();
    ScreenPoints.clear();
    WorkPoints.clear();
    ShowCharacteristics = 1;

    // The names of the same base name; the name is kept when the file is missing.
    NameList.clear();
    CurrentName = nullptr;
    std::string namesProblem;
    const bool old = ext == ".bin";
    NamesFileName = ChangeFileExt(FileName, old ? ".nam" : ext == ".bis" ? ".naz" : ".nzm");
    const std::string names = ExistingFile(NamesFileName);
    if (!names.empty()) {
        NamesFileName = names;
        try {
            if (old) ReadNamesOld(names);
            else ReadNames(names);
        } catch (const EFileError& e) {
            namesProblem = e.what();
        }
    }

    SetScaleText(kOpenPixelsPerMm, Image->PictureHeight(), ViewHeightInMetres());
    hourglass.Release();
    ShowButtonClick();
    SetScaleText(kOpenPixelsPerMm, Image->PictureHeight(), ViewHeightInMetres());

    setWindowTitle(QString::fromStdString(WindowTitle + " " + FileName));
    MapFileOnDisk_ = FileName;
    ModifiedFlags = {};
    NodesModified = 0;
    NodeList.clear();
    CurrentNode = nullptr;
    CurrentCode = -1;
    FinishOpenCommand();

    for (const std::string* problem : {&recordProblem, &objectProblem, &namesProblem})
        if (!problem->empty()) Ui().ShowMessage(*problem);
    return true;
}

void TForm1::FinishOpenCommand()
{
    ScrollBox1->horizontalScrollBar()->setValue(0);
    ScrollBox1->verticalScrollBar()->setValue(0);
    BlinkOn = 0;
    BlickButton->SetDown(false);
    FindObjectMode = 0;
    FindButton->SetDown(false);
    MapOpenedMenus(MapExtension, ActiveOrn.SizeMark);
}

void TForm1::KonvBimMenuClick()
{
    if (MapExtension == ".bim") {
        Ui().ShowMessage("Файл в формате *.bim");
        return;
    }
    if (MapExtension != ".bis" && MapExtension != ".bin") return;
    uint8_t failed = 0;
    if (MapExtension == ".bin") {
        const TOrFields f = OrFields(OrRecord);
        ActiveOrn.Xmax = f.Xmax;
        ActiveOrn.Xmin = f.Xmin;
        ActiveOrn.Ymax = f.Ymax;
        ActiveOrn.Ymin = f.Ymin;
        ActiveOrn.L0 = f.L0;
        ActiveOrn.Kind = f.Kind;
    }
    OrtToOrm(MapFileName, failed);
    if (failed) return;
    if (MapExtension == ".bin") {
        const std::string nodes = ExistingFile(ChangeFileExt(MapFileName, ".uzl"));
        if (!nodes.empty()) ReadNodeFile(*MapCanvas, nodes);
        else Ui().ShowMessage("Файл узлов не существует.");
    }
    // the map in memory keeps its coordinates when the files could not all
    // be written
    if (!ConvertMapToPlane(*MapCanvas, MapFileName)) return;
    ModifiedFlags[0] = 0;
    ModifiedFlags[1] = 0;
    NodesModified = 0;
    MapFileOnDisk_ = ChangeFileExt(MapFileName, ".bim");
    MenuEvent(TMenuEvent::ConvertedToBim);

    const std::string orm = ExistingFile(ChangeFileExt(MapFileName, ".orm"));
    if (!orm.empty()) {
        ActiveOrn = ReadOrnFile(orm);
        ViewXTop = ActiveOrn.Xmax;
        ViewXBottom = ActiveOrn.Xmin;
        ViewYRight = ActiveOrn.Ymax;
        ViewYLeft = ActiveOrn.Ymin;
        CoordKind = ActiveOrn.Kind;
        AxialMeridian = ActiveOrn.L0;
        CoordUnits = ActiveOrn.Units;
        MapExtension = ".bim";
    }
    SheetXTop = ViewXTop;
    SheetXBottom = ViewXBottom;
    SheetYRight = ViewYRight;
    SheetYLeft = ViewYLeft;
    FitViewScale(*MapCanvas, ViewScale, ViewXTop, ViewXBottom, ViewYRight, ViewYLeft);
    ShowButtonClick();
    SetScaleText(kConvertPixelsPerMm, Image->PictureHeight(), static_cast<long double>(ViewXTop) - ViewXBottom);
    setWindowTitle(QString::fromStdString(WindowTitle + " " + ChangeFileExt(MapFileName, ".bim")));
    ModifiedFlags = {};
}

void TForm1::JoinMapClick()
{
    // the join replaces the map in memory: what changed in it is offered
    // for saving first
    if (!AskAndSave(true)) return;
    const std::string before = MapFileName;
    {
        TJoinForm form(this);
        form.setWindowTitle(ResText(rsJoinMapCaption));
        form.Label1->setText(ResText(rsJoinMapLabel1));
        form.Label2->setText(ResText(rsJoinMapLabel2));
        Ui().ShowModal(form);
    }
    if (MapFileName != before) {
        // the window works on the joined map from now on
        MapExtension = ExtractFileExt(MapFileName);
        MapFileOnDisk_ = MapFileName;
        NamesFileName = ChangeFileExt(MapFileName, MapExtension == ".bin"   ? ".nam"
                                                   : MapExtension == ".bis" ? ".naz"
                                                                            : ".nzm");
        ModifiedFlags = {};
        // the nodes are the joined sheets', written beside the joined map
        NodesModified = 0;
        if (!NodeList.empty()) EnableNodeMenus();
    }
    // (a join cancelled with no map open has nothing to show)
    if (!MapFileName.empty()) ShowButtonClick();
}

void TForm1::InfoFileMenuClick()
{
    ShowInfoFileFrm(this, static_cast<int32_t>(ObjectList.size()), static_cast<int32_t>(NameList.size()));
}
