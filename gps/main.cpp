// Norix_Gps: the survey edition.
#include "common/Edition.h"
#include "gps/GpsUnit.h"
#include "gps/SingleInstance.h"
#include "mainwin/MapStart.h"

#include <QApplication>

#include <memory>
#include <string>

namespace {

// Brings the window to the front when a new start asks for it by its title.
bool RaiseIfTitled(TMapForm& form, const std::string& title)
{
    if (form.windowTitle().toStdString() != title) return false;
    if (form.isMinimized()) form.showMaximized();
    form.show();
    form.raise();
    form.activateWindow();
    return true;
}

} // namespace

int main(int argc, char** argv)
{
    Edition = TEdition::Gps;
    QApplication app(argc, argv);

    // One copy per user: a copy whose window still has the bare title is
    // brought to the front and this start ends (the check of the build
    // leaves running copies alone).
    const std::string title = "Norix_Gps";
    const QString instanceName = InstanceServerName();
    TInstanceServer instance;

    TProgramStart start;
    start.Title = "Norix_Gps";
    start.BeforeWindow = [&](bool smoke) { return smoke || !FindRunningInstance(instanceName, title); };
    start.MakeWindow = [] { return std::unique_ptr<TMapForm>(std::make_unique<TForm1>()); };
    start.WindowMade = [&](TMapForm& window, bool smoke) {
        if (smoke) return;
        instance.OnFind = [&window](const std::string& asked) { return RaiseIfTitled(window, asked); };
        instance.Listen(instanceName);
    };
    return RunProgram(app, start);
}
