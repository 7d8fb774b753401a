// Saving the map and its names: the save commands, which the close
// questions also run.
#include "mainwin/MainUnit.h"

#include "common/DVarGlob.h"
#include "dialogkit/OrnFiles.h"
#include "model/NazGaz.h"
#include "model/SaveReadBis.h"
#include "model/TObjUn.h"
#include "platform/Files.h"

#include <QGuiApplication>

#include <string_view>

namespace {

// The hourglass while a file is written; the default cursor afterwards, also
// when writing fails.
class THourglass {
public:
    THourglass()
    {
        if (qobject_cast<QGuiApplication*>(QCoreApplication::instance())) {
            QGuiApplication::setOverrideCursor(Qt::WaitCursor);
            Set_ = true;
        }
    }
    ~THourglass()
    {
        if (Set_) QGuiApplication::restoreOverrideCursor();
    }
    THourglass(const THourglass&) = delete;
    THourglass& operator=(const THourglass&) = delete;

private:
    bool Set_ = false;
};

bool IsPlaneOrGeographic(const std::string& ext)
{
    return ext == ".bim" || ext == ".bis";
}

} // namespace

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
// commands of their own.
TForm1::TSaveOutcome TForm1::SaveMapFile()
{
    if (MapFileName.empty()) return SaveMapFileAs();
    ResetModes();
    FindButton->SetDown(false);
    if (MapExtension == ".bin" && !ObjectList.empty()) {
        MapFileName = ChangeFileExt(MapFileName, ".bin");
        if (!WriteBinFile(MapFileName)) return TSaveOutcome::NotSaved;
        ModifiedFlags[0] = 0;
        return TSaveOutcome::Saved;
    }
    // A geographic sheet kept in radians stays ".bis"; everything else
    // (a raster's objects, an empty ".bin" map) becomes ".bim".
    if (MapExtension != ".bim") MapExtension = CoordKind == 2 && CoordUnits == 1 ? ".bis" : ".bim";
    MapFileName = ChangeFileExt(MapFileName, MapExtension);
    TSaveOutcome outcome = TSaveOutcome::Nothing;
    if (!ObjectList.empty()) {
        if (!WriteMapFile(MapFileName)) return TSaveOutcome::NotSaved;
        outcome = TSaveOutcome::Saved;
    }
    ModifiedFlags[0] = 0;
    return outcome;
}

TForm1::TSaveOutcome TForm1::SaveMapFileAs()
{
    std::string name;
    if (!Ui().SaveDialog(SaveDialog1, name)) return TSaveOutcome::NotSaved;
    if (name.empty()) {
        Ui().ShowMessage("Не указано имя файла.");
        return TSaveOutcome::NotSaved;
    }
    MapFileName = name; // the map stays in its family: MapExtension is kept
    if (MapExtension == ".bin") {
        const std::string record = ChangeFileExt(name, ".or");
        AtomicWriteFile(record, std::string_view(reinterpret_cast<const char*>(OrRecord.data()), OrRecord.size()));
        setWindowTitle(QString::fromStdString(record));
    } else if (IsPlaneOrGeographic(MapExtension)) {
        const std::string record = ChangeFileExt(name, MapExtension == ".bis" ? ".orn" : ".orm");
        WriteOrnFile(record, ActiveOrn);
        setWindowTitle(QString::fromStdString(record));
    }
    if (!NameList.empty()) {
        NamesFileName.clear(); // named after the new map
        const TSaveOutcome names = SaveNamesFile();
        if (names == TSaveOutcome::NotSaved || names == TSaveOutcome::NoFormat) return names;
    }
    return SaveMapFile();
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
        NamesFileName = ChangeFileExt(MapFileName, MapExtension == ".bis" ? ".naz" : ".nzm");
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
