// The map files of the survey edition: opening a .bim map with its .orm sheet
// record and .nzm names, saving (which writes the sheet record when none lies
// beside the map, so that every map written opens again), saving as (which
// rewrites it), saving the names beside the map, the survey frame command and
// the three imports.
#include "gps/GpsUnit.h"

#include "common/DVarGlob.h"
#include "dialogkit/OrnFiles.h"
#include "gps/GpsOrnUnit.h"
#include "gps/GpsProcUnit.h"
#include "platform/Hourglass.h"
#include "model/NazGaz.h"
#include "model/SaveReadBis.h"
#include "model/TObjUn.h"
#include "model/ViewUnit.h"
#include "platform/Files.h"

#include <cmath>
#include <exception>

namespace {

bool Confirmed(const std::string& question)
{
    return Ui().MessageDlg(question, mtConfirmation, mbYesNo) == mrYes;
}

// A sheet record whose extents make a frame: finite, north above south, east
// right of west.
bool ProperFrame(const ROrn& r)
{
    return std::isfinite(r.Xmax) && std::isfinite(r.Xmin) && std::isfinite(r.Ymax) && std::isfinite(r.Ymin)
        && r.Xmax > r.Xmin && r.Ymax > r.Ymin;
}

} // namespace

bool TForm1::AskToSaveChanges()
{
    if (ModifiedFlags[0] && Confirmed("Сохранить измениения в карте?")) {
        if (!SaveMapFile()) return false;
    }
    // names placed on a map not yet saved go beside it too: they are asked about
    const bool namesHaveFile = !NamesFileName.empty() || !MapFileName.empty();
    if (ModifiedFlags[1] && namesHaveFile && Confirmed("Сохранить изменения в названиях?")) {
        if (!NameList.empty() && !SaveNamesFile()) return false;
    }
    return true;
}

void TForm1::OpenFileClick()
{
    // a save that was asked for and failed keeps the map that is open
    if (!AskToSaveChanges()) return;

    OpenDialog1.FilterIndex = 1;
    OpenDialog1.InitialDir = ProgramFolder;
    std::string name;
    if (Ui().OpenDialog(OpenDialog1, name)) {
        THourglass wait;
        ResetModes();
        const std::string orm = CompanionFile(name, ".orm");
        if (ExtractFileExt(name) != ".bim" || !FileExists(orm)) {
            wait.Release();
            Ui().ShowMessage("Нет ориентирного файла.");
            return;
        }
        // The record is read before anything changes: a damaged one leaves the
        // open map as it was.
        ROrn record;
        try {
            record = ReadOrnFile(orm);
        } catch (const std::exception& e) {
            wait.Release();
            Ui().ShowMessage(e.what());
            return;
        }
        if (!ProperFrame(record)) {
            wait.Release();
            Ui().ShowMessage("Ошибка в ориентирном файле " + orm + ": рамка карты пуста.");
            return;
        }

        MapFileName = name;
        MapExtension = ".bim";
        ActiveOrn = record;
        ViewXTop = record.Xmax;
        ViewXBottom = record.Xmin;
        ViewYRight = record.Ymax;
        ViewYLeft = record.Ymin;
        CoordKind = record.Kind;
        AxialMeridian = record.L0;
        CoordUnits = record.Units;
        StatusBar1->SetPanelText(4, "");

        FitViewScale(*MapCanvas, ViewScale, ViewXTop, ViewXBottom, ViewYRight, ViewYLeft);
        ViewScale = ViewScale * 1.5L;
        SizeImageToView(); // white

        ClearObjectList();
        ScreenPoints3.clear();
        ScreenPoints.clear();
        WorkPoints.clear();
        NameList.clear();
        CurrentName = nullptr;
        ShowCharacteristics = 1;
        ShowCharMenu->SetChecked(true);

        // A damaged file is reported; what could be read stays and is shown
        // (the model refuses to write over that file without asking).
        if (!ExistingFile(name).empty()) {
            try {
                if (ReadMapFile(*MapCanvas, name)) MapFileOnDisk_ = name;
            } catch (const std::exception& e) {
                wait.Release();
                Ui().ShowMessage(e.what());
            }
        } else {
            MapFileOnDisk_ = name; // an empty map framed by its sheet record
        }
        ObjectsToPoints();
        NameList.clear();
        CurrentName = nullptr;

        NamesFileName = ChangeFileExt(name, ".nzm");
        if (!ExistingFile(NamesFileName).empty()) {
            try {
                ReadNames(NamesFileName);
            } catch (const std::exception& e) {
                wait.Release();
                Ui().ShowMessage(e.what());
            }
        }

        ShowScale(Image->PictureHeight());
        ShowButtonClick();
        setWindowTitle(QString::fromStdString(WindowTitle + " " + name));
        ModifiedFlags[0] = 0;
        ModifiedFlags[1] = 0;
        CurrentCode = -1;
    }
    ScrollToOrigin();
    BlinkOn = 0;
    BlickButton->SetDown(false);
    FindObjectMode = 0;
    FindButton->SetDown(false);
}

void TForm1::SaveFileClick()
{
    SaveMapFile();
}

void TForm1::SaveAs1Click()
{
    SaveMapFileAs();
}

void TForm1::SaveNazClick()
{
    SaveNamesFile();
}

// Saving writes the objects (an emptied map too, through the road the main
// program's save takes). Every map written here can be opened again: when
// no sheet record lies beside the map, the frame in force is written as it
// (asked for first when there is none).
bool TForm1::SaveMapFile()
{
    if (MapFileName.empty()) return SaveMapFileAs();
    ResetModes();
    FindButton->SetDown(false);
    const std::string target = ChangeFileExt(MapFileName, ".bim");
    const std::string orm = ChangeFileExt(target, ".orm");
    const bool needsRecord = ExistingFile(orm).empty();
    if (needsRecord && !HaveFrame()) return false;
    try {
        if (!WriteMapObjects(target)) return false;
        if (needsRecord) WriteOrnFile(orm, ActiveOrn);
    } catch (const std::exception& e) {
        Ui().ShowMessage(e.what());
        return false;
    }
    MapExtension = ".bim";
    MapFileName = target;
    NamesFileName = ChangeFileExt(target, ".nzm");
    ModifiedFlags[0] = 0;
    return true;
}

bool TForm1::HaveFrame()
{
    if (ProperFrame(ActiveOrn)) return true;
    Ui().ShowMessage("Рамка съемки не задана: задайте ее, чтобы карту можно было открыть снова.");
    FrameDialog();
    if (ProperFrame(ActiveOrn)) {
        ShowButtonClick();
        return true;
    }
    Ui().ShowMessage("Карта не сохранена: рамка съемки не задана.");
    return false;
}

bool TForm1::SaveMapFileAs()
{
    std::string name;
    if (!Ui().SaveDialog(SaveDialog1, name)) return false;
    if (name.empty()) {
        Ui().ShowMessage("Не указано имя файла.");
        return false;
    }
    // A map without a frame could not be opened again.
    if (!HaveFrame()) return false;
    const std::string orm = ChangeFileExt(name, ".orm");
    try {
        WriteOrnFile(orm, ActiveOrn);
    } catch (const std::exception& e) {
        Ui().ShowMessage(e.what());
        return false;
    }
    MapFileName = name;
    // a .bim map from now on, so its names go to its .nzm
    MapExtension = ".bim";
    setWindowTitle(QString::fromStdString(orm));
    if (!NameList.empty() && !SaveNamesFile()) return false;
    return SaveMapFile();
}

bool TForm1::SaveNamesFile()
{
    // The names follow the map: its .nzm, also before the map is first saved
    // (an imported survey), never a file that opening does not read.
    if (MapFileName.empty()) return SaveMapFileAs();
    NamesFileName = ChangeFileExt(MapFileName, ".nzm");
    if (!NameList.empty()) {
        THourglass wait;
        try {
            if (!WriteNames(NamesFileName)) return false;
        } catch (const std::exception& e) {
            wait.Release();
            Ui().ShowMessage(e.what());
            return false;
        }
        ModifiedFlags[1] = 0;
    }
    StatusBar1->SetPanelText(5, "");
    StatusBar1->SetPanelText(4, "");
    return true;
}

void TForm1::OrnMenuClick()
{
    FrameDialog();
    if (MapFileName.empty()) MapFileName = PathJoin(ProgramFolder, "NoName.orm");
}

void TForm1::FrameDialog()
{
    {
        TGpsOrnForm form(this);
        Ui().ShowModal(form);
    }
    FitViewScale(*MapCanvas, ViewScale, ViewXTop, ViewXBottom, ViewYRight, ViewYLeft);
    SizeImageToView();
}

void TForm1::ImportSurveyFile(int FilterIndex, bool (*Reader)(const std::string&))
{
    OpenDialog1.FilterIndex = FilterIndex;
    std::string name;
    if (!Ui().OpenDialog(OpenDialog1, name)) return;
    // the import replaces every object and gives the names a new file: what
    // is unsaved is offered first, under the names it has now
    if (!AskToSaveChanges()) return;
    if (!Reader(name)) return;
    MapFileName = name;
    MapFileOnDisk_.clear(); // the map is the survey's now, no map file's
    // the names placed on the survey are kept beside the map it becomes
    NamesFileName = ChangeFileExt(name, ".nzm");
    if (ViewScale > 0) ShowButtonClick();
    setWindowTitle(QString::fromStdString(WindowTitle + " " + name));
}

void TForm1::OpenGpsMenuClick()
{
    ImportSurveyFile(2, &ReadGpsOut);
}

void TForm1::OpenSokkia1MenuClick()
{
    ImportSurveyFile(3, &ReadSokkiaSdr);
}

void TForm1::ExcelMenuClick()
{
    ImportSurveyFile(4, &ReadExcelPrn);
}
