// Fuzz target of the metafile reader and player. The input is the file.
// Properties: a file is taken whole or refused with a file error, and a
// refused file leaves the metafile as it was; every record of a taken file
// decodes, and the file plays onto a canvas, at its own size and stretched.

#include "FuzzReaders.h"

#include "platform/Graphics.h"
#include "platform/Files.h"
#include "platform/Metafile.h"

#include <cstdint>
#include <string_view>

extern "C" int LLVMFuzzerTestOneInput(const uint8_t* data, size_t size)
{
    FuzzApplication();
    const std::string_view bytes(reinterpret_cast<const char*>(data), size);
    TMetafile mf;
    mf.SetMMWidth(1234);
    try {
        mf.LoadFromBytes(bytes, "fuzz.emf");
    } catch (const EFileError& e) {
        FuzzCheck(std::string_view(e.what()).size() > 0, "a refusal says why");
        FuzzCheck(!mf.HasPicture() && mf.MMWidth() == 1234, "a refused file leaves the metafile as it was");
        return 0;
    }
    FuzzCheck(mf.HasPicture(), "a taken file is a picture");
    FuzzCheck(mf.RecordCount() >= 2, "a taken file has its header and end");
    const std::vector<TEmfRecord> records = mf.Records();
    FuzzCheck(records.size() == mf.RecordCount(), "every record decodes");
    FuzzCheck(records.front().Type == EMR_HEADER && records.back().Type == EMR_EOF, "header first, end last");

    static TBitmap* bitmap = new TBitmap(48, 48);
    mf.Play(bitmap->Canvas(), TRect{0, 0, 48, 48});
    mf.Play(bitmap->Canvas(), TRect{-5, 3, 20, 9});
    TMetafile copy = mf;
    FuzzCheck(copy.RecordCount() == mf.RecordCount(), "a copy holds the same records");
    return 0;
}
