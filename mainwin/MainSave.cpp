// Saving the map and its companion files: the map, save as, the names, the
// sheet record, the theoretical size, a layer, and the node file commands.
// The close and open questions run the same save commands.
//
// Every file goes through the atomic writer: a write that fails leaves the
// old file whole, the command stops with the message, and the changed flag
// stays set. A save-as or layer save that fails leaves the window on the
// file it had.
#include "mainwin/MainUnit.h"

#include "common/DVarGlob.h"
#include "dialogkit/OrnFiles.h"
#include "mainwin/Hourglass.h"
#include "model/JoinUnit.h"
#include "model/NazGaz.h"
#include "model/SaveReadBis.h"
#include "model/TObjUn.h"
#include "model/UzelsUnit.h"
#include "platform/Files.h"

#include <exception>
#include <string_view>

namespace {

bool IsPlaneOrGeographic(const std::string& ext)
{
    return ext == ".bim" || ext == ".bis";
}

// The sheet record beside a ".bis" (".orn") or ".bim" (".orm") map.
std::string RecordExtension(const std::string& ext)
{
    return ext == ".bis" ? ".orn" : ".orm";
}

std::string NamesExtension(const std::string& ext)
{
    return ext == ".bis" ? ".naz" : ".nzm";
}

} // namespace

// While alive, keeps what a save-as or layer save changes on the window; a
// command that did not end with Commit() puts it back.
class TFileNameRollback {
public:
    explicit TFileNameRollback(TForm1& form)
        : Form_(form), MapFileName_(form.MapFileName), NamesFileName_(form.NamesFileName),
          Caption_(form.windowTitle())
    {
    }
    ~TFileNameRollback()
    {
        if (Done_) return;
        Form_.MapFileName = MapFileName_;
        Form_.NamesFileName = NamesFileName_;
        Form_.setWindowTitle(Caption_);
    }
    void Commit() { Done_ = true; }
    TFileNameRollback(const TFileNameRollback&) = delete;
    TFileNameRollback& operator=(const TFileNameRollback&) = delete;

private:
    TForm1& Form_;
    std::string MapFileName_, NamesFileName_;
    QString Caption_;
    bool Done_ = false;
};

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

// Saving writes the objects only; names, nodes and the sheet record have
// commands of their own. A map without objects is written too (the header
// alone, or an empty ".bin" file), so that deleting every object is saved.
TForm1::TSaveOutcome TForm1::SaveMapFile()
{
    if (MapFileName.empty()) return SaveMapFileAs();
    ResetModes();
    FindButton->SetDown(false);
    // A geographic sheet kept in radians stays ".bis"; everything else
    // (a raster's objects) becomes ".bim".
    if (MapExtension != ".bin" && MapExtension != ".bim")
        MapExtension = CoordKind == 2 && CoordUnits == 1 ? ".bis" : ".bim";
    const std::string target = ChangeFileExt(MapFileName, MapExtension);
    if (!WriteMapObjects(target)) return TSaveOutcome::NotSaved;
    MapFileName = target;
    ModifiedFlags[0] = 0;
    return TSaveOutcome::Saved;
}

TForm1::TSaveOutcome TForm1::SaveMapFileAs()
{
    std::string name;
    if (!Ui().SaveDialog(SaveDialog1, name)) return TSaveOutcome::NotSaved;
    if (name.empty()) {
        Ui().ShowMessage("Не указано имя файла.");
        return TSaveOutcome::NotSaved;
    }
    TFileNameRollback rollback(*this);
    MapFileName = name; // the map stays in its family: MapExtension is kept
    if (MapExtension == ".bin") {
        const std::string record = ChangeFileExt(name, ".or");
        WriteOrFile(record, OrRecord);
        setWindowTitle(QString::fromStdString(record));
    } else if (IsPlaneOrGeographic(MapExtension)) {
        const std::string record = ChangeFileExt(name, RecordExtension(MapExtension));
        WriteOrnFile(record, ActiveOrn);
        setWindowTitle(QString::fromStdString(record));
    }
    if (!NameList.empty()) {
        NamesFileName.clear(); // named after the new map
        const TSaveOutcome names = SaveNamesFile();
        if (names == TSaveOutcome::NotSaved || names == TSaveOutcome::NoFormat) return names;
    }
    const TSaveOutcome outcome = SaveMapFile();
    if (outcome != TSaveOutcome::NotSaved) rollback.Commit();
    return outcome;
}

TForm1::TSaveOutcome TForm1::SaveNamesFile()
{
    if (NamesFileName.empty()) NamesFileName = MapFileName;
    if (MapExtension == ".bin") {
        if (NameList.empty()) return TSaveOutcome::Nothing;
        THourglass hourglass;
        NamesFileName = ChangeFileExt(NamesFileName, ".nam");
        if (!WriteNamesOld(NamesFileName)) return TSaveOutcome::NotSaved;
        ModifiedFlags[1] = 0;
        return TSaveOutcome::Saved;
    }
    if (IsPlaneOrGeographic(MapExtension)) {
        NamesFileName = ChangeFileExt(MapFileName, NamesExtension(MapExtension));
        TSaveOutcome outcome = TSaveOutcome::Nothing;
        if (!NameList.empty()) {
            THourglass hourglass;
            if (!WriteNames(NamesFileName)) return TSaveOutcome::NotSaved;
            ModifiedFlags[1] = 0;
            outcome = TSaveOutcome::Saved;
        }
        StatusBar1->SetPanelText(5, "");
        StatusBar1->SetPanelText(4, "");
        return outcome;
    }
    // no map format yet (a raster, nothing opened): nothing is written
    return NameList.empty() ? TSaveOutcome::Nothing : TSaveOutcome::NoFormat;
}

// The current view is written as the sheet's extents (a zoomed view too).
void TForm1::OrnSaveClick()
{
    if (MapFileName.empty()) {
        Ui().ShowMessage("Нет карты.");
        return;
    }
    if (MapExtension == ".bin") {
        const std::string record = ChangeFileExt(MapFileName, ".or");
        const TOrRecord r =
            WithOrFields(OrRecord, {ViewXTop, ViewXBottom, ViewYRight, ViewYLeft, AxialMeridian, CoordKind});
        WriteOrFile(record, r);
        OrRecord = r;
        setWindowTitle(QString::fromStdString(record));
    } else if (IsPlaneOrGeographic(MapExtension)) {
        ROrn orn = ActiveOrn;
        orn.Xmax = ViewXTop;
        orn.Xmin = ViewXBottom;
        orn.Ymax = ViewYRight;
        orn.Ymin = ViewYLeft;
        orn.L0 = AxialMeridian;
        orn.Kind = CoordKind;
        WriteOrnFile(ChangeFileExt(MapFileName, RecordExtension(MapExtension)), orn);
        ActiveOrn = orn;
    }
}

void TForm1::SaveTeorPazmClick()
{
    if (IsPlaneOrGeographic(MapExtension)) {
        ROrn orn = ActiveOrn;
        orn.SizeMark = 1000;
        const std::string record = ChangeFileExt(MapFileName, RecordExtension(MapExtension));
        WriteOrnFile(record, orn);
        ActiveOrn = orn;
        setWindowTitle(QString::fromStdString(record));
    }
    if (!NameList.empty()) SaveNazClick();
    SaveFileClick();
    MenuEvent(TMenuEvent::SavedInTheoreticalSize);
}

// The objects and names of the chosen layers as a new map, which the window
// works on from then on. Only a ".bim" or ".bis" map has the formats for it.
void TForm1::SaveSloysMenuClick()
{
    if (!LayerFilter) {
        Ui().ShowMessage("Слои не указаны.");
        return;
    }
    if (!IsPlaneOrGeographic(MapExtension)) {
        Ui().ShowMessage("Слой сохраняется только у карты в формате *.bim или *.bis. Сохраните карту в этом формате.");
        return;
    }
    std::string name;
    if (!Ui().SaveDialog(SaveDialog1, name)) return;
    if (name.empty()) {
        Ui().ShowMessage("Не указано имя файла.");
        return;
    }
    TFileNameRollback rollback(*this);
    MapFileName = name;
    const std::string record = ChangeFileExt(name, RecordExtension(MapExtension));
    WriteOrnFile(record, ActiveOrn);
    setWindowTitle(QString::fromStdString(record));
    if (!NameList.empty()) {
        NamesFileName = ChangeFileExt(name, NamesExtension(MapExtension));
        if (!WriteNamesOfLayers(NamesFileName, true)) return;
    }
    const std::string objects = ChangeFileExt(name, MapExtension);
    if (!WriteLayerFile(objects, true)) return;
    MapFileOnDisk_.clear(); // the layer file holds a part of the map only
    rollback.Commit();
}

// ---------------------------------------------------------------------------
// Nodes

void TForm1::SaveUzlsClick()
{
    if (MapFileName.empty()) {
        SaveUzlsAsClick();
        return;
    }
    THourglass hourglass;
    if (!WriteNodeFile(NodeFileName(MapFileName))) return;
    NodesModified = 0;
    NodeCreateMode = 0;
}

void TForm1::SaveUzlsAsClick()
{
    std::string name;
    if (!Ui().SaveDialog(SaveDialog1, name)) return;
    if (name.empty()) {
        Ui().ShowMessage("Не указано имя файла.");
        return;
    }
    THourglass hourglass;
    if (!WriteNodeFile(NodeFileName(name))) return;
    NodesModified = 0;
    NodeCreateMode = 0;
}

void TForm1::ShowUzlsClick()
{
    if (NodeList.empty()) {
        Ui().ShowMessage("Узлы не загружены");
        return;
    }
    DrawNodes();
}

void TForm1::LoadUzlsClick()
{
    std::string name;
    if (!Ui().OpenDialog(OpenDialog1, name) || name.empty()) return;
    RestoreMapCanvas();
    NodeCreateMode = 0;
    const std::string nodes = ExistingFile(NodeFileName(name));
    std::string problem;
    if (!nodes.empty()) {
        if (ActiveOrn.kx == 0) {
            Ui().ShowMessage("Ориентирование не выполнено.");
        } else {
            try {
                ReadNodeFile(*MapCanvas, nodes);
            } catch (const EFileError& e) {
                problem = e.what();
            }
            Image->Refresh();
            if (problem.empty() || !NodeList.empty()) EnableNodeMenus();
        }
    } else {
        Ui().ShowMessage("Узлы не созданы.");
    }
    NodesModified = 0;
    FindObjectMode = 0;
    FindButton->SetDown(false);
    ResetModes();
    if (!problem.empty()) Ui().ShowMessage(problem);
}
