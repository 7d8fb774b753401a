// Writing the objects of the map, for the save commands of both programs:
// an emptied map is written as well (so that deleting every object is
// saved), but over another file that holds objects only after a question.
#include "mainwin/MapForm.h"

#include "common/DVarGlob.h"
#include "model/MapFileCodec.h"
#include "model/SaveReadBis.h"
#include "platform/Files.h"

bool TMapForm::WriteMapObjects(const std::string& FileName)
{
    if (ObjectList.empty() && !MayWriteEmptyMap(FileName)) return false;
    const bool written = ExtractFileExt(FileName) == ".bin" ? WriteBinFile(FileName) : WriteMapFile(FileName);
    if (!written) return false;
    MapFileOnDisk_ = FileName;
    return true;
}

// An empty map replaces without a question only the file it was read from
// or last saved to; over another file that holds objects (the objects of
// an earlier session beside a raster or an imported survey) the user is
// asked.
bool TMapForm::MayWriteEmptyMap(const std::string& FileName) const
{
    if (FileName == MapFileOnDisk_) return true;
    const std::string existing = ExistingFile(FileName);
    if (existing.empty()) return true;
    const int64_t empty = ExtractFileExt(FileName) == ".bin" ? 0 : static_cast<int64_t>(kMapHeaderSize);
    if (FileSize(existing) <= empty) return true;
    return Ui().MessageDlg("В карте нет объектов. Заменить файл " + FileName + " пустой картой?", mtConfirmation,
                           mbYesNo)
           == mrYes;
}
