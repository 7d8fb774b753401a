// Fuzz target of the names file readers. The first byte chooses the format
// (odd: the old two-point file, even: the full file).

#include "FuzzCommon.h"

#include "model/MapFileCodec.h"
#include "platform/TextCodec.h"

#include <cstdint>
#include <cstring>
#include <string_view>
#include <vector>

namespace {

std::vector<std::unique_ptr<TNazv>> Parse(std::string_view bytes, bool old, bool& failed)
{
    std::vector<std::unique_ptr<TNazv>> names;
    TBinaryReader in(bytes, "fuzz.nzm");
    failed = false;
    try {
        while (!in.AtEnd()) {
            if (old) {
                TOldNameRecord r = ReadOldNameRecord(in);
                r.Name->SetPoints({r.P1, r.P2});
                names.push_back(std::move(r.Name));
            } else {
                names.push_back(ReadNameRecord(in));
            }
        }
    } catch (const EReadError& e) {
        failed = true;
        FuzzCheck(e.Offset >= 0 && static_cast<size_t>(e.Offset) <= bytes.size(), "the error's offset lies in the file");
    }
    for (const auto& n : names)
        FuzzCheck(n->PointCount == static_cast<int32_t>(n->Points.size()), "point count is the list's size");
    return names;
}

std::string Write(const std::vector<std::unique_ptr<TNazv>>& names, bool old)
{
    TBinaryWriter out;
    for (const auto& n : names) {
        if (old) WriteOldNameRecord(out, *n);
        else WriteNameRecord(out, *n);
    }
    return out.Bytes();
}

// The same name, but for the font name: the files keep 19 of its characters.
bool SameName(const TNazv& a, const TNazv& b)
{
    const bool points = a.Points.size() == b.Points.size()
                        && (a.Points.empty() || std::memcmp(a.Points.data(), b.Points.data(), a.Points.size() * sizeof(TXY)) == 0);
    return points && a.Text == b.Text && a.DisplayText == b.DisplayText && a.PointCount == b.PointCount
           && TruncateCp1251(a.FontName, kNamesFontCount - 1) == b.FontName && a.Bold == b.Bold && a.Italic == b.Italic
           && a.Color == b.Color && a.Size == b.Size && a.Layer == b.Layer && a.Number == b.Number && a.Flag == b.Flag;
}

} // namespace

extern "C" int LLVMFuzzerTestOneInput(const uint8_t* data, size_t size)
{
    if (size == 0) return 0;
    const bool old = data[0] & 1;
    const std::string_view bytes(reinterpret_cast<const char*>(data + 1), size - 1);
    bool failed = false;
    const auto first = Parse(bytes, old, failed);
    const std::string once = Write(first, old);
    bool again = false;
    const auto second = Parse(once, old, again);
    FuzzCheck(!again, "what was written reads back whole");
    FuzzCheck(second.size() == first.size(), "every name read is written");
    for (size_t i = 0; i < first.size(); ++i) FuzzCheck(SameName(*first[i], *second[i]), "a name comes back as it was read");
    // A font name stored with its whole length but fewer characters reads back
    // with the characters present; from then on the bytes stay the same.
    const std::string twice = Write(second, old);
    bool third = false;
    FuzzCheck(Write(Parse(twice, old, third), old) == twice && !third, "the bytes settle after one write");
    return 0;
}
