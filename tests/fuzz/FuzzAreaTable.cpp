// Fuzz target of the land-area table (.are). The input is the file.
// Properties: a file is taken whole or refused with EReadError naming it, an
// offset inside it and the rows read before the damage; every row holds
// contour numbers and notes that fit their fields, column indexes 1..35 and
// finite areas; a table taken whole writes and reads back the same.

#include "FuzzReaders.h"

#include "export/PrepAreaUnit.h"
#include "platform/BinaryIO.h"
#include "platform/TextCodec.h"

#include <cmath>
#include <cstdint>
#include <string>

namespace {

std::vector<TArs> Rows()
{
    std::vector<TArs> rows;
    for (const auto& r : AreaRows) rows.push_back(*r);
    return rows;
}

} // namespace

extern "C" int LLVMFuzzerTestOneInput(const uint8_t* data, size_t size)
{
    static TFuzzUi ui;
    ui.Reset();
    ResetAreaTable();
    const std::string path = FuzzFile("farm.are", data, size);
    bool whole = false;
    try {
        whole = ReadAreaTable(path);
        FuzzCheck(whole, "an existing file is read");
    } catch (const EReadError& e) {
        FuzzCheck(e.Offset >= 0 && static_cast<size_t>(e.Offset) <= size, "the refusal's offset lies in the file");
        FuzzCheck(std::string(e.what()).find("Прочитано строк до повреждения") != std::string::npos, "the refusal counts the rows kept");
    }
    for (const auto& r : AreaRows) {
        FuzzCheck(Utf8ToCp1251(r->Contour).size() <= 10, "a contour number fits its field");
        FuzzCheck(Utf8ToCp1251(r->Note).size() <= 255, "a note fits its field");
        FuzzCheck(r->Count == static_cast<int32_t>(r->Cells.size()), "the count is the cells'");
        for (const TClnk& c : r->Cells) {
            FuzzCheck(c.Column >= 1 && c.Column < kAreaColumns, "a column of the table");
            FuzzCheck(std::isfinite(c.Value), "a finite area");
        }
    }
    if (!whole) return 0;
    const std::vector<TArs> first = Rows();
    const std::string copy = FuzzFolder() + "/copy.are";
    FuzzCheck(WriteAreaTable(copy), "a table read whole is written");
    ResetAreaTable();
    FuzzCheck(ReadAreaTable(copy), "what was written reads back");
    FuzzCheck(Rows() == first, "the same rows");
    return 0;
}
