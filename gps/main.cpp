// Norix_Gps: the survey edition.
#include "common/Edition.h"
#include "gps/GpsUnit.h"
#include "gps/SingleInstance.h"
#include "mainwin/AboutUnit.h"
#include "platform/UiServices.h"

#include <QApplication>
#include <QIcon>
#include <QTimer>

#include <cstdio>
#include <exception>
#include <memory>

namespace {

// The start-up check of the build (--smoke) runs without anyone to answer:
// every message goes to the error stream and every question is answered No.
class TConsoleUi : public TQtUiService {
public:
    void ShowMessage(const std::string& text) override { Print(text); }
    int MessageDlg(const std::string& text, TMsgDlgType, unsigned buttons) override
    {
        Print(text);
        return buttons & mbNo ? mrNo : mrCancel;
    }
    int MessageBox(const std::string& text, const std::string&, unsigned buttons, TMsgDlgType) override
    {
        Print(text);
        return buttons & mbNo ? mrNo : mrCancel;
    }
    bool InputQuery(const std::string&, const std::string& prompt, std::string&) override
    {
        Print(prompt);
        return false;
    }
    int ShowModal(QDialog&) override { return mrCancel; }

private:
    static void Print(const std::string& text) { std::fprintf(stderr, "Norix_Gps: %s\n", text.c_str()); }
};

// Brings the window to the front when a new start asks for it by its title.
bool RaiseIfTitled(TForm1& form, const std::string& title)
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
    InstallQtRussian(); // Qt's own dialogs and buttons in Russian
    QApplication::setApplicationName(QStringLiteral("Norix_Gps"));
    QApplication::setWindowIcon(QIcon(ProgramIconPixmap(32)));
    TQtUiService::ApplicationTitle = "Norix_Gps";
    const bool smoke = QApplication::arguments().contains(QStringLiteral("--smoke"));
    static TQtUiService qtUi;
    static TConsoleUi consoleUi;
    SetUiService(smoke ? static_cast<TUiService*>(&consoleUi) : &qtUi);

    // One copy per user: a copy whose window still has the bare title is
    // brought to the front and this start ends (the check of the build
    // leaves running copies alone).
    const std::string title = "Norix_Gps";
    const QString instanceName = InstanceServerName();
    if (!smoke && FindRunningInstance(instanceName, title)) return 0;

    std::unique_ptr<TForm1> form;
    try {
        form = std::make_unique<TForm1>();
    } catch (const std::exception& e) {
        Ui().ShowMessage(e.what());
        return 1;
    }

    TInstanceServer instance;
    if (!smoke) {
        instance.OnFind = [&form](const std::string& asked) { return RaiseIfTitled(*form, asked); };
        instance.Listen(instanceName);
    }

    form->showMaximized();
    // --smoke: start, show the window, close it (the shut-down runs) and
    // leave once the event loop has turned.
    if (smoke) QTimer::singleShot(0, form.get(), [&form] { form->close(); });
    return app.exec();
}
