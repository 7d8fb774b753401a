// Fuzz target of the rich-text lists (layer lists, group files, area
// directories). The input is the document. Properties: the items are trimmed
// and not blank; the list written and read again is the same list.

#include "FuzzReaders.h"

#include "platform/Files.h"
#include "platform/RtfList.h"

#include <cstdint>
#include <string>
#include <vector>

extern "C" int LLVMFuzzerTestOneInput(const uint8_t* data, size_t size)
{
    const std::string bytes(reinterpret_cast<const char*>(data), size);
    const std::vector<std::string> items = ParseRtfList(bytes);
    for (const std::string& item : items) {
        FuzzCheck(!item.empty(), "no blank item");
        FuzzCheck(item.back() != ' ' && item.back() != '\t', "items are trimmed");
    }
    const std::string path = FuzzFile("list.rtf", data, size);
    FuzzCheck(ReadRtfList(path) == items, "the file and the bytes read alike");

    const std::vector<std::string> once = ParseRtfList(BuildRtfList(items));
    FuzzCheck(once.size() <= items.size(), "writing adds no item");
    FuzzCheck(ParseRtfList(BuildRtfList(once)) == once, "a list written and read again is the same");
    return 0;
}
