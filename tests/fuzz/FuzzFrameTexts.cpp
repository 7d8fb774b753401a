// Fuzz target of the frame texts file (.zof). The input is the file.
// Properties: a file is taken whole or refused with a message and the texts
// untouched; what was taken writes and reads back whole; the frame texts
// of a taken file print around a sheet, a refused one prints nothing.

#include "FuzzReaders.h"

#include "platform/Graphics.h"
#include "print/PrnZaramOformlUnit.h"
#include "print/ZarmOformUnit.h"

#include <cstdint>
#include <string>

extern "C" int LLVMFuzzerTestOneInput(const uint8_t* data, size_t size)
{
    FuzzApplication();
    static TFuzzUi ui;
    ui.Reset();
    const std::string path = FuzzFile("map.zof", data, size);
    TZaramTexts texts;
    texts.Stamp = "untouched";
    std::string message;
    const bool ok = ReadZofFile(path, texts, message);
    if (!ok) {
        FuzzCheck(!message.empty(), "a refusal says why");
        FuzzCheck(texts == TZaramTexts{.Stamp = "untouched"}, "a refused file leaves the texts");
    } else {
        // Written as Windows-1251, which holds no character outside it (a
        // file with a byte-order mark may have some): once written, the
        // texts write and read back the same.
        const std::string copy = FuzzFolder() + "/copy.zof";
        WriteZofFile(copy, texts);
        TZaramTexts once, twice;
        std::string m2;
        FuzzCheck(ReadZofFile(copy, once, m2), "what was written reads back");
        FuzzCheck(once.Declination.size() == texts.Declination.size() && once.Imprint.size() == texts.Imprint.size(),
                  "the notes keep their lines");
        WriteZofFile(copy, once);
        FuzzCheck(ReadZofFile(copy, twice, m2) && twice == once, "the same texts");
    }

    static TBitmap* sheet = new TBitmap(120, 120);
    const TDn corners{{6000000, 400000}, {6000000, 410000}, {5990000, 410000}, {5990000, 400000}, {6000000, 400000}};
    const bool printed = PrnFrameTexts(FuzzFolder() + "/map.bim", sheet->Canvas(), corners, 0.01, 25000, 10, 0.2);
    FuzzCheck(printed == ok, "the texts print exactly when the file reads");
    if (!printed) FuzzCheck(ui.Messages + ui.Questions > 0, "a refused print says why");
    return 0;
}
