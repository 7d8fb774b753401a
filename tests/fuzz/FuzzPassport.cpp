// Fuzz target of the sheet passport (.psp). The input is the file.
// Property: the passport window opened on the file and saved at once writes
// back each of the eleven lines as the file held it (a missing line empty):
// looking at a passport loses nothing.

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
    int Shown = 0;
    int ShowModal(QDialog& form) override
    {
        ++Shown;
        auto* save = form.findChild<QPushButton*>("Button1");
        FuzzCheck(save != nullptr, "the window has its save button");
        save->click();
        return form.result();
    }
};

} // namespace

extern "C" int LLVMFuzzerTestOneInput(const uint8_t* data, size_t size)
{
    FuzzApplication();
    static TSaveUi ui;
    ui.Reset();
    ui.Shown = 0;
    const std::string path = FuzzFile("sheet.psp", data, size);
    const std::vector<std::string> file = ReadTextLines(path);
    ShowPasportFrm(nullptr, FuzzFolder() + "/sheet.bim");
    FuzzCheck(ui.Shown == 1 && ui.Messages == 0, "a readable passport is shown");
    const std::vector<std::string> saved = ReadTextLines(path);
    FuzzCheck(saved.size() == static_cast<size_t>(kPassportLines), "eleven lines are saved");
    for (size_t i = 0; i < saved.size(); ++i) {
        std::string expected = i < file.size() ? file[i] : std::string();
        for (char& c : expected)
            if (c == '\r' || c == '\n') c = ' ';
        FuzzCheck(saved[i] == expected, "each line as the file held it");
    }
    return 0;
}
