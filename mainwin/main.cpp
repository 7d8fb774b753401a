// Norix: the map editor.
#include "mainwin/AboutUnit.h"
#include "mainwin/MainUnit.h"
#include "mainwin/firstpict.h"
#include "platform/UiServices.h"

#include <QApplication>
#include <QFileInfo>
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
    static void Print(const std::string& text) { std::fprintf(stderr, "Norix: %s\n", text.c_str()); }
};

} // namespace

int main(int argc, char** argv)
{
    QApplication app(argc, argv);
    InstallQtRussian(); // Qt's own dialogs and buttons in Russian
    QApplication::setApplicationName(QStringLiteral("Norix"));
    QApplication::setWindowIcon(QIcon(ProgramIconPixmap(32)));
    TQtUiService::ApplicationTitle = "Norix";
    const bool smoke = QApplication::arguments().contains(QStringLiteral("--smoke"));
    static TQtUiService qtUi;
    static TConsoleUi consoleUi;
    SetUiService(smoke ? static_cast<TUiService*>(&consoleUi) : &qtUi);

    std::unique_ptr<TForm1> form;
    try {
        // The start-up picture stays on the screen while the main window is
        // made; it is freed however that ends.
        auto picture = std::make_unique<TFirstLoad>();
        ShowFirstLoad(*picture, 1200);
        form = std::make_unique<TForm1>();
    } catch (const std::exception& e) {
        Ui().ShowMessage(e.what());
        return 1;
    }

    form->showMaximized();
    // A map named on the command line is opened once the window is up.
    QString map;
    const QStringList arguments = QApplication::arguments();
    for (qsizetype i = 1; i < arguments.size(); ++i)
        if (!arguments[i].startsWith(QStringLiteral("--"))) {
            map = QFileInfo(arguments[i]).absoluteFilePath();
            break;
        }
    if (!map.isEmpty())
        QTimer::singleShot(0, form.get(), [&form, map] {
            try {
                form->OpenMapFile(map.toStdString());
            } catch (const std::exception& e) {
                Ui().ShowMessage(e.what());
            }
        });
    // --smoke: start, show the window (and open the map named), close it
    // (the shut-down runs) and leave once the event loop has turned.
    if (smoke) QTimer::singleShot(0, form.get(), [&form] { form->close(); });
    return app.exec();
}
