// libFuzzer target of the PCX reader: any bytes either decode to a BMP image
// whose sizes agree with its header, or are refused with a file error.

#include "model/PcxUnit.h"

#include <cstdint>
#include <cstdlib>
#include <cstring>
#include <string_view>

extern "C" int LLVMFuzzerTestOneInput(const uint8_t* data, size_t size)
{
    const std::string_view bytes(reinterpret_cast<const char*>(data), size);
    try {
        const auto bmp = DecodePcx(bytes, "fuzz.pcx");
        if (bmp) {
            uint32_t total = 0;
            if (bmp->size() < 54 || (*bmp)[0] != 'B' || (*bmp)[1] != 'M') std::abort();
            std::memcpy(&total, bmp->data() + 2, 4);
            if (total != bmp->size()) std::abort();
        }
    } catch (const EFileError&) {
        // refused: fine
    }
    return 0;
}
