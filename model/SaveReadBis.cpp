#include "model/SaveReadBis.h"

#include "common/DVarGlob.h"
#include "common/MainFormBase.h"
#include "dialogkit/OrnFiles.h"
#include "geocalc/GeoCalcCpp.h"
#include "model/MapFileCodec.h"
#include "model/TObjUn.h"
#include "platform/BinaryIO.h"
#include "platform/Files.h"
#include "platform/Graphics.h"
#include "platform/UiServices.h"

#include <QFile>

#include <algorithm>
#include <cstring>
#include <filesystem>
#include <set>

namespace {

std::set<std::string> gReadWithErrors;

std::string FileKey(const std::string& fileName)
{
    namespace fs = std::filesystem;
    std::error_code ec;
    fs::path p = fs::weakly_canonical(fs::path(fileName), ec);
    if (ec) p = fs::absolute(fs::path(fileName), ec);
    if (ec) p = fs::path(fileName);
    return p.lexically_normal().string();
}

// The file's bytes, read straight into the string (a map file is large: one
// copy from the system, no intermediate buffer). Errors as ReadWholeFile's.
std::string LoadFileBytes(const std::string& path)
{
    QFile f(QString::fromStdString(path));
    if (!f.open(QIODevice::ReadOnly)) throw EFileError(path, "Не удалось открыть файл " + path);
    std::string bytes;
    const qint64 size = f.size();
    if (size > 0) {
        bytes.resize(static_cast<size_t>(size));
        qint64 done = 0;
        while (done < size) {
            const qint64 n = f.read(bytes.data() + done, size - done);
            if (n <= 0) break;
            done += n;
        }
        if (done != size || f.error() != QFileDevice::NoError)
            throw EFileError(path, "Ошибка чтения файла " + path + ": " + f.errorString().toStdString());
    }
    return bytes;
}

// Progress of a reader over the file's bytes, in tenths of a per cent.
constexpr int kReadSteps = 1000;

int ReadStep(size_t pos, size_t size)
{
    if (size == 0) return kReadSteps;
    return static_cast<int>(static_cast<long double>(pos) / size * kReadSteps);
}

// After a read (whole or cut short): the last object read is current, and
// LastObjectNumber is at least the largest number read, so new numbers do not
// repeat those of the map.
void FinishObjectRead()
{
    CurrentObject = ObjectList.empty() ? nullptr : ObjectList.back().get();
    for (const auto& o : ObjectList) LastObjectNumber = std::max(LastObjectNumber, o->Number);
}

bool ReadObjectFile(TCanvas& Canvas, const std::string& FileName, TObjFormat fmt)
{
    const std::string actual = ExistingFile(FileName);
    if (actual.empty()) {
        Ui().ShowMessage("Файл " + FileName + " не существует");
        return false;
    }
    const std::string bytes = LoadFileBytes(actual);
    TBinaryReader in(std::string_view(bytes), actual);
    TProgress progress(kReadSteps + 1);
    Canvas.Pen.Mode = pmCopy;
    ClearObjectList();
    try {
        if (fmt == TObjFormat::Map) {
            const TMapHeader h = ReadMapHeader(in);
            LastObjectNumber = h.LastObjectNumber;
            NodeCount = h.NodeCount;
        }
        ReadObjectRecords(in, fmt, ObjectList, [&](size_t pos) { progress.Step(ReadStep(pos, bytes.size())); });
    } catch (const EReadError& e) {
        FinishObjectRead();
        MarkFileReadWithErrors(FileName, actual);
        throw EReadError(e.FileName,
                         std::string(e.what()) + ". Прочитано объектов до повреждения: " + std::to_string(ObjectList.size()),
                         e.Offset);
    }
    FinishObjectRead();
    ForgetFileReadWithErrors(FileName);
    ForgetFileReadWithErrors(actual);
    return true;
}

// Writes the stored objects of ObjectList, those that pass the filter.
// Each object in turn becomes CurrentObject.
template <class Filter>
void WriteObjects(const std::string& FileName, TObjFormat fmt, Filter&& filter)
{
    const size_t n = ObjectList.size();
    TProgress progress(static_cast<int>(std::min<size_t>(n, 0x7fffffff)));
    size_t size = fmt == TObjFormat::Map ? kMapHeaderSize : 0;
    for (const auto& o : ObjectList)
        if (IsStored(*o)) size += ObjectRecordSizeHint(*o, fmt);
    TBinaryWriter out;
    out.Reserve(size);
    if (fmt == TObjFormat::Map) WriteMapHeader(out, TMapHeader{LastObjectNumber, NodeCount});
    int32_t lastNumber = LastObjectNumber;
    const TKeepCurrentObject keep;
    for (size_t i = 0; i < n; ++i) {
        progress.Step(static_cast<int>(std::min<size_t>(i + 1, 0x7fffffff)));
        TObj& o = *ObjectList[i];
        CurrentObject = &o;
        if (!IsStored(o) || !filter(o)) continue;
        WriteObjectRecord(out, o, fmt, FileName);
        lastNumber = std::max(lastNumber, o.Number);
    }
    if (fmt == TObjFormat::Map) std::memcpy(out.Bytes().data(), &lastNumber, sizeof lastNumber);
    out.SaveToFile(FileName);
    ForgetFileReadWithErrors(FileName);
}

} // namespace

bool FileReadWithErrors(const std::string& FileName) { return gReadWithErrors.count(FileKey(FileName)) != 0; }
void MarkFileReadWithErrors(const std::string& FileName, const std::string& ActualName)
{
    gReadWithErrors.insert(FileKey(FileName));
    if (!ActualName.empty()) gReadWithErrors.insert(FileKey(ActualName));
}

std::string ExistingFile(const std::string& FileName)
{
    const std::string f = FindFileCaseInsensitive(FileName);
    return !f.empty() && FileExists(f) ? f : std::string();
}
void ForgetFileReadWithErrors(const std::string& FileName) { gReadWithErrors.erase(FileKey(FileName)); }
void ForgetReadErrors() { gReadWithErrors.clear(); }

bool MayOverwrite(const std::string& FileName)
{
    if (!FileReadWithErrors(FileName)) return true;
    return Ui().MessageDlg("Файл " + FileName
                               + " прочитан с ошибками: в памяти только его часть до повреждения. "
                                 "Записать её вместо всего файла?",
                           mtWarning, mbYesNo)
           == mrYes;
}

bool WriteMapFile(const std::string& FileName)
{
    if (!MayOverwrite(FileName)) return false;
    WriteObjects(FileName, TObjFormat::Map, [](const TObj&) { return true; });
    return true;
}

bool ReadMapFile(TCanvas& Canvas, const std::string& FileName)
{
    return ReadObjectFile(Canvas, FileName, TObjFormat::Map);
}

bool WriteBinFile(const std::string& FileName)
{
    if (!MayOverwrite(FileName)) return false;
    WriteObjects(FileName, TObjFormat::Bin, [](const TObj&) { return true; });
    return true;
}

bool ReadBinFile(TCanvas& Canvas, const std::string& FileName)
{
    return ReadObjectFile(Canvas, FileName, TObjFormat::Bin);
}

bool WriteLayerFile(const std::string& FileName, bool Filtered)
{
    if (!MayOverwrite(FileName)) return false;
    if (LastObjectNumber < 0) LastObjectNumber = static_cast<int32_t>(ObjectList.size());
    WriteObjects(FileName, TObjFormat::Map, [Filtered](const TObj& o) {
        return Filtered && std::find(ChosenCodes.begin(), ChosenCodes.end(), o.Code) != ChosenCodes.end();
    });
    return true;
}

void OrtToOrm(const std::string& MapFileName, uint8_t& Missing)
{
    Missing = 0;
    const std::string ort = CompanionFile(MapFileName, ".ort");
    if (!FileExists(ort)) {
        Ui().ShowMessage("Создайте файл - " + ort);
        Missing = 1;
        return;
    }
    TDn pts;
    try {
        pts = ReadOrtFile(ort);
    } catch (...) {
        Missing = 1;
        throw;
    }
    if (pts.empty()) {
        Ui().ShowMessage("Создайте файл - " + ort);
        Missing = 1;
        return;
    }
    ROrn orn = ActiveOrn;
    for (size_t i = 0; i < pts.size(); ++i) {
        double x = 0, y = 0;
        Mblxy(pts[i].X, pts[i].Y, AxialMeridian, x, y);
        y += 500000.0;
        if (i == 0) {
            orn.Xmax = orn.Xmin = x;
            orn.Ymax = orn.Ymin = y;
        } else {
            orn.Xmax = std::max(orn.Xmax, x);
            orn.Xmin = std::min(orn.Xmin, x);
            orn.Ymax = std::max(orn.Ymax, y);
            orn.Ymin = std::min(orn.Ymin, y);
        }
    }
    orn.Units = 2;
    WriteOrnFile(CompanionFile(MapFileName, ".orm"), orn);
    ActiveOrn = orn;
}
