// Fuzz target of the colour library ("ColorLib.txt"). The input is the file,
// read by the colour picker. Properties: a damaged library is reported once,
// naming the file; the colours taken, written back as the library writes
// them, read again the same and without a report.

#include "FuzzReaders.h"

#include "dialogkit/ColorLibUnit.h"
#include "platform/TextCodec.h"

#include <array>
#include <cstdint>
#include <string>
#include <vector>

namespace {

std::array<TColor, kColorLibLines> Swatches(const TColorLibFrm& form)
{
    std::array<TColor, kColorLibLines> c{};
    for (size_t k = 0; k < static_cast<size_t>(kColorCategories); ++k) {
        c[2 * k] = form.ContourShapes[k]->Color();
        c[2 * k + 1] = form.FillShapes[k]->Color();
    }
    return c;
}

} // namespace

extern "C" int LLVMFuzzerTestOneInput(const uint8_t* data, size_t size)
{
    FuzzApplication();
    static TFuzzUi ui;
    ui.Reset();
    static TColorLibFrm* form = [] {
        SetColorLibFolder(FuzzFolder());
        return new TColorLibFrm;
    }();
    const std::string path = FuzzFile("ColorLib.txt", data, size);
    form->LoadLibrary();
    FuzzCheck(ui.Messages <= 1, "at most one report");
    if (ui.Messages) FuzzCheck(ui.Last.find(path) != std::string::npos, "the report names the file");
    const auto colors = Swatches(*form);

    std::vector<std::string> lines;
    for (TColor c : colors) lines.push_back(ColorLibText(c));
    WriteTextLines(path, lines);
    ui.Reset();
    form->LoadLibrary();
    FuzzCheck(ui.Messages == 0, "a written library reads without a report");
    FuzzCheck(Swatches(*form) == colors, "the colours written back read the same");
    return 0;
}
