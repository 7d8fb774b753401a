// Fuzz target of the options file (INI). The input is the file. Properties:
// every value reads as a string and, where it is one, as a number; saving the
// file and reading it again gives the same sections, keys and values.

#include "FuzzReaders.h"

#include "platform/IniFile.h"

#include <cmath>
#include <cstdint>
#include <string>
#include <vector>

namespace {

struct TEntry {
    std::string Section, Key, Value;
    friend bool operator==(const TEntry&, const TEntry&) = default;
};

std::vector<TEntry> Entries(const TIniFile& ini)
{
    std::vector<TEntry> out;
    for (const std::string& s : ini.ReadSections()) {
        FuzzCheck(ini.SectionExists(s), "a listed section exists");
        for (const std::string& k : ini.ReadSection(s)) {
            FuzzCheck(ini.ValueExists(s, k), "a listed key exists");
            const std::string v = ini.ReadString(s, k, "a");
            FuzzCheck(ini.ReadString(s, k, "b") == v, "a listed key has a value");
            (void)ini.ReadInteger(s, k, 0);
            (void)ini.ReadBool(s, k, false);
            const double f = ini.ReadFloat(s, k, 0.5);
            FuzzCheck(std::isfinite(f), "a real read is finite");
            out.push_back({s, k, v});
        }
    }
    return out;
}

} // namespace

extern "C" int LLVMFuzzerTestOneInput(const uint8_t* data, size_t size)
{
    const std::string path = FuzzFile("Norix.INI", data, size);
    std::vector<TEntry> first;
    {
        TIniFile ini(path);
        first = Entries(ini);
        ini.UpdateFile();
    }
    TIniFile again(path);
    FuzzCheck(Entries(again) == first, "a saved file reads back the same");
    return 0;
}
