// Fuzz target of the classifier pair: the semantics list (.smn) and the sign
// pictures (.ris, the sign-picture records). The first byte tells whether a
// .ris lies beside the list, the next two (little-endian) how many of the
// remaining bytes are the list; the rest is the .ris. The list goes through
// the name, entry and code lookups, the pictures through the reader, the
// sign index and its drawing. Properties: every whole record is kept and a
// cut one told, pixel counts stay within a record, an entry writes and reads
// back the same.

#include "FuzzReaders.h"

#include "model/ZnakUnit.h"
#include "platform/BinaryIO.h"
#include "platform/Files.h"
#include "platform/Graphics.h"
#include "platform/TextCodec.h"

#include <QFile>

#include <algorithm>
#include <cstdint>

extern "C" int LLVMFuzzerTestOneInput(const uint8_t* data, size_t size)
{
    if (size < 3) return 0;
    FuzzApplication();
    static TFuzzUi ui;
    ui.Reset();
    const bool withRis = (data[0] & 1) != 0;
    const size_t listSize = std::min<size_t>(size - 3, data[1] | (size_t{data[2]} << 8));
    const uint8_t* list = data + 3;
    const uint8_t* ris = list + listSize;
    const size_t risSize = size - 3 - listSize;

    const std::string smn = FuzzFile("sem.smn", list, listSize);
    const std::string risPath = FuzzFolder() + "/sem.ris";
    if (withRis) FuzzFile("sem.ris", ris, risSize);
    else QFile::remove(QString::fromStdString(risPath));

    if (withRis) {
        const TRisContents pictures = ReadRisFile(risPath);
        FuzzCheck(pictures.Records.size() == risSize / kSignPictureSize, "every whole record is kept");
        FuzzCheck(pictures.TrailingBytes == risSize % kSignPictureSize, "the cut record is told");
        int clipped = 0;
        for (const SignPicture& p : pictures.Records) {
            FuzzCheck(p.Count <= kSignPixelsMax, "pixel counts fit the record");
            clipped += p.Count == kSignPixelsMax;
        }
        FuzzCheck(pictures.ClippedRecords <= clipped, "a clipped record is full");
    }

    const std::vector<std::string> lines = ReadTextLines(smn);
    const std::vector<std::string> shown = SemanticsShownNames(lines);
    FuzzCheck(shown.size() == lines.size(), "one shown name a line");
    for (const std::string& line : lines) {
        if (const auto e = ParseSemanticsEntry(line)) {
            const auto again = ParseSemanticsEntry(FormatSemanticsEntry(*e));
            FuzzCheck(again && FormatSemanticsEntry(*again) == FormatSemanticsEntry(*e), "an entry writes and reads back");
        }
        if (const auto code = SemanticsCode(line)) {
            const auto m = FindSemanticsByCode(lines, *code);
            if (m) FuzzCheck(m->Index >= 0 && static_cast<size_t>(m->Index) < lines.size(), "a match is a line");
        }
    }

    if (withRis) {
        LoadSignTable(risPath);
        if (risSize % kSignPictureSize) FuzzCheck(ui.Messages == 1, "a damaged file is told");
        const TSignTable* table = SignTable();
        FuzzCheck(table && table->Records.size() <= static_cast<size_t>(kSignIndexMax), "the index holds at most 900");
        static TBitmap bitmap(32, 32);
        int drawn = 0;
        for (const SignPicture& p : table->Records) {
            if (++drawn > 8) break;
            int found = 0;
            DrawTableSign(bitmap.Canvas(), risPath, 16, 16, p.Code, 1.5, found);
            FuzzCheck(found == 2, "a code of the index has a picture");
        }
        ReleaseSignTable();
    }
    return 0;
}
