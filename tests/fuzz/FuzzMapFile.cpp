// Fuzz target of the map object readers. The first byte chooses the layout
// (odd: .bin, even: .bim/.bis), the rest is the file. Properties: the reader
// never reads past the bytes and either takes the whole file or stops with
// EReadError; what it kept writes out and reads back to the same bytes.

#include "FuzzCommon.h"

#include "model/MapFileCodec.h"

#include <algorithm>
#include <cstdint>
#include <string_view>

namespace {

struct Parsed {
    TMapHeader Header;
    TObjList Objects;
};

Parsed Parse(std::string_view bytes, TObjFormat fmt, bool& failed)
{
    Parsed p;
    TBinaryReader in(bytes, "fuzz.bim");
    failed = false;
    try {
        if (fmt == TObjFormat::Map) p.Header = ReadMapHeader(in);
        ReadObjectRecords(in, fmt, p.Objects);
        FuzzCheck(in.AtEnd(), "a whole read ends at the end");
    } catch (const EReadError& e) {
        failed = true;
        FuzzCheck(e.Offset >= 0 && static_cast<size_t>(e.Offset) <= bytes.size(), "the error's offset lies in the file");
    }
    for (const auto& o : p.Objects) {
        FuzzCheck(o->PointCount == static_cast<int32_t>(o->Points.size()), "point count is the list's size");
        FuzzCheck(o->CharsCount == static_cast<uint8_t>(o->Chars.size()) && o->Chars.size() <= 255, "characteristic count is the list's size");
        if (fmt == TObjFormat::Map && o->Shape == 3 && o->Points.size() > 5) FuzzCheck(false, "rectangle cut to five");
    }
    return p;
}

std::string Write(const Parsed& p, TObjFormat fmt)
{
    TBinaryWriter out;
    int32_t last = p.Header.LastObjectNumber;
    if (fmt == TObjFormat::Map) WriteMapHeader(out, p.Header);
    for (const auto& o : p.Objects) {
        if (!IsStored(*o)) continue;
        WriteObjectRecord(out, *o, fmt, "fuzz.bim");
        last = std::max(last, o->Number);
    }
    std::string bytes = out.Bytes();
    if (fmt == TObjFormat::Map) {
        TBinaryWriter h;
        WriteMapHeader(h, TMapHeader{last, p.Header.NodeCount});
        bytes.replace(0, kMapHeaderSize, h.Bytes());
    }
    return bytes;
}

} // namespace

extern "C" int LLVMFuzzerTestOneInput(const uint8_t* data, size_t size)
{
    if (size == 0) return 0;
    const TObjFormat fmt = (data[0] & 1) ? TObjFormat::Bin : TObjFormat::Map;
    const std::string_view bytes(reinterpret_cast<const char*>(data + 1), size - 1);
    bool failed = false;
    const Parsed first = Parse(bytes, fmt, failed);
    if (fmt == TObjFormat::Map && failed && bytes.size() < kMapHeaderSize) return 0;
    const std::string once = Write(first, fmt);
    bool again = false;
    const Parsed second = Parse(once, fmt, again);
    FuzzCheck(!again, "what was written reads back whole");
    FuzzCheck(Write(second, fmt) == once, "written, read and written again gives the same bytes");
    return 0;
}
