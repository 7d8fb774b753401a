// Fuzz target of the sheet passport (.psp). The input is the file, loaded
// into the passport window (one window for the run, as the window holds no
// state of its own beyond its fields). Property: the window shows, and so
// saves, each of the eleven lines as the file held it (a missing line
// empty): looking at a passport loses nothing. The first input also goes
// through "Сохранить" of a window of its own.

#include "FuzzReaders.h"

#include "dialogkit/PaspForm.h"
#include "platform/TextCodec.h"

#include <QDialog>
#include <QPushButton>

#include <cstdint>
#include <string>
#include <vector>

namespace {

class TSaveUi : public TFuzzUi {
public:
    int ShowModal(QDialog& form) override
    {
        auto* save = form.findChild<QPushButton*>("Button1");
        FuzzCheck(save != nullptr, "the window has its save button");
        save->click();
        return form.result();
    }
};

std::vector<std::string> Expected(const std::vector<std::string>& file)
{
    std::vector<std::string> lines;
    for (size_t i = 0; i < static_cast<size_t>(kPassportLines); ++i) {
        std::string line = i < file.size() ? file[i] : std::string();
        for (char& c : line)
            if (c == '\r' || c == '\n') c = ' ';
        lines.push_back(line);
    }
    return lines;
}

} // namespace

// The window's unit is compiled into this target (its class is not exported
// from the dialog library, which keeps a hidden copy of its own).
extern "C" const char* __asan_default_options()
{
    return "detect_odr_violation=0";
}

extern "C" int LLVMFuzzerTestOneInput(const uint8_t* data, size_t size)
{
    FuzzApplication();
    static TSaveUi ui;
    ui.Reset();
    const std::string path = FuzzFile("sheet.psp", data, size);
    const std::vector<std::string> expected = Expected(ReadTextLines(path));

    static bool saved = false;
    if (!saved) {
        saved = true;
        ShowPasportFrm(nullptr, FuzzFolder() + "/sheet.bim");
        FuzzCheck(ui.Messages == 0, "a readable passport is shown");
        FuzzCheck(ReadTextLines(path) == expected, "saved at once, the passport keeps its lines");
        FuzzFile("sheet.psp", data, size);
    }

    static TPasport* form = new TPasport;
    form->FileName = FuzzFolder() + "/sheet.bim";
    form->LoadPassport();
    FuzzCheck(form->PassportLines() == expected, "each line as the file held it");
    return 0;
}
