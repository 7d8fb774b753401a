// Fuzz target of the node file reader.

#include "FuzzCommon.h"

#include "model/MapFileCodec.h"

#include <cstdint>
#include <string_view>
#include <vector>

namespace {

std::vector<std::unique_ptr<TUzel>> Parse(std::string_view bytes, bool& failed)
{
    std::vector<std::unique_ptr<TUzel>> nodes;
    TBinaryReader in(bytes, "fuzz.uzl");
    failed = false;
    try {
        while (!in.AtEnd()) nodes.push_back(ReadNodeRecord(in));
    } catch (const EReadError& e) {
        failed = true;
        FuzzCheck(e.Offset >= 0 && static_cast<size_t>(e.Offset) <= bytes.size(), "the error's offset lies in the file");
    }
    for (const auto& u : nodes)
        FuzzCheck(u->AttachedCount == -1 || u->AttachedCount == static_cast<int32_t>(u->Attached.size()),
                  "attached count is -1 or the list's size");
    return nodes;
}

std::string Write(const std::vector<std::unique_ptr<TUzel>>& nodes)
{
    TBinaryWriter out;
    for (const auto& u : nodes) WriteNodeRecord(out, *u);
    return out.Bytes();
}

} // namespace

extern "C" int LLVMFuzzerTestOneInput(const uint8_t* data, size_t size)
{
    const std::string_view bytes(reinterpret_cast<const char*>(data), size);
    bool failed = false;
    const auto first = Parse(bytes, failed);
    const std::string once = Write(first);
    bool again = false;
    const auto second = Parse(once, again);
    FuzzCheck(!again, "what was written reads back whole");
    FuzzCheck(Write(second) == once, "written, read and written again gives the same bytes");
    return 0;
}
