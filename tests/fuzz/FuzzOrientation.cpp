// Fuzz target of the orientation files: the sheet records .orm / .orn (132
// bytes), the point files .ort / .dor and the older sheet record .or (48
// bytes). The first byte chooses the file (by its value modulo 5), the rest
// is the file. Properties: a file is taken whole or refused with EReadError
// naming it and an offset inside it; what was taken writes back to the same
// bytes.

#include "FuzzReaders.h"

#include "dialogkit/OrnFiles.h"
#include "model/JoinUnit.h"
#include "platform/BinaryIO.h"

#include <cstdint>
#include <cstring>
#include <string>
#include <string_view>

namespace {

void CheckRefusal(const EReadError& e, const std::string& path, size_t size)
{
    FuzzCheck(e.FileName == path || std::string(e.what()).find(path) != std::string::npos, "the refusal names the file");
    FuzzCheck(e.Offset >= 0 && static_cast<size_t>(e.Offset) <= size, "the refusal's offset lies in the file");
}

} // namespace

extern "C" int LLVMFuzzerTestOneInput(const uint8_t* data, size_t size)
{
    if (size == 0) return 0;
    static const char* const ext[] = {".orm", ".orn", ".ort", ".dor", ".or"};
    const int kind = data[0] % 5;
    const std::string_view bytes(reinterpret_cast<const char*>(data + 1), size - 1);
    const std::string path = FuzzFile(std::string("sheet") + ext[kind], data + 1, size - 1);
    try {
        switch (kind) {
        case 0:
        case 1: {
            const ROrn r = ReadOrnFile(path);
            FuzzCheck(OrnBytes(r) == bytes, "a sheet record writes back to its bytes");
            FuzzCheck(OrnBytes(OrnFromBytes(bytes, path)) == bytes, "the file and the bytes read alike");
            break;
        }
        case 2:
        case 3: {
            const TDn pts = kind == 2 ? ReadOrtFile(path) : ReadDorFile(path);
            FuzzCheck(PointFileBytes(pts) == bytes, "a point file writes back to its bytes");
            break;
        }
        case 4: {
            const TOrRecord r = ReadOrFile(path);
            FuzzCheck(std::memcmp(r.data(), bytes.data(), r.size()) == 0 && bytes.size() == r.size(), "the record is the file");
            const TOrFields f = OrFields(r);
            FuzzCheck(WithOrFields(r, f) == r, "the fields put back give the record");
            const int32_t m = MeridianDegrees(f.L0);
            (void)ZoneOfMeridian(m);
            break;
        }
        }
    } catch (const EReadError& e) {
        CheckRefusal(e, path, bytes.size());
    }
    return 0;
}
