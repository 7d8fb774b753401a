#include "mainwin/MapStart.h"

#include "mainwin/AboutUnit.h"
#include "mainwin/MapForm.h"
#include "platform/UiServices.h"

#include <QCloseEvent>
#include <QIcon>
#include <QTimer>

#include <cstdio>
#include <exception>
#include <string>

namespace {

// The start-up check of the build (--smoke) runs without anyone to answer:
// every message goes to the error stream and every question is answered No.
class TConsoleUi : public TQtUiService {
public:
    explicit TConsoleUi(std::string program) : Program_(std::move(program)) {}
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
    void Print(const std::string& text) const { std::fprintf(stderr, "%s: %s\n", Program_.c_str(), text.c_str()); }
    std::string Program_;
};

} // namespace

int RunProgram(QApplication& App, const TProgramStart& Start)
{
    InstallQtRussian(); // Qt's own dialogs and buttons in Russian
    QApplication::setApplicationName(QString::fromUtf8(Start.Title));
    QApplication::setWindowIcon(QIcon(ProgramIconPixmap(32)));
    TQtUiService::ApplicationTitle = Start.Title;
    const bool smoke = QApplication::arguments().contains(QStringLiteral("--smoke"));
    static TQtUiService qtUi;
    static TConsoleUi consoleUi(Start.Title);
    SetUiService(smoke ? static_cast<TUiService*>(&consoleUi) : &qtUi);

    if (Start.BeforeWindow && !Start.BeforeWindow(smoke)) return 0;

    std::unique_ptr<TMapForm> form;
    try {
        form = Start.MakeWindow();
    } catch (const std::exception& e) {
        Ui().ShowMessage(e.what());
        return 1;
    }
    if (Start.WindowMade) Start.WindowMade(*form, smoke);

    form->showMaximized();
    if (Start.WindowShown) Start.WindowShown(*form);
    if (smoke) QTimer::singleShot(0, form.get(), [&form] { form->close(); });
    return App.exec();
}

void TMapForm::closeEvent(QCloseEvent* event)
{
    if (Closed_) {
        event->accept();
        return;
    }
    TCloseAction action = caFree;
    FormClose(action);
    if (action == caNone) {
        event->ignore();
        return;
    }
    Closed_ = true;
    event->accept();
}
