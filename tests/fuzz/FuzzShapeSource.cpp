// Fuzz target of the DXF shape sources (.shp). The input is the file.
// Properties: the names read are those of the file's header lines, none
// empty.

#include "FuzzReaders.h"

#include "export/ACadComunUnit.h"
#include "platform/TextCodec.h"

#include <cstdint>
#include <string>
#include <unordered_set>

extern "C" int LLVMFuzzerTestOneInput(const uint8_t* data, size_t size)
{
    const std::string path = FuzzFile("Znak.shp", data, size);
    LoadShapeFile(path);
    std::unordered_set<std::string> expected;
    for (const std::string& line : ReadTextLines(path)) {
        std::string name = ShapeLineName(line);
        if (!name.empty()) expected.insert(std::move(name));
    }
    FuzzCheck(ShapeFile == expected, "the names of the header lines");
    for (const std::string& name : ShapeFile) FuzzCheck(!name.empty(), "no empty name");
    return 0;
}
