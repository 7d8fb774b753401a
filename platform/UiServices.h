#pragma once
// Every message box, question, input box, common dialog and modal showing of
// a form goes through one service. The program installs the Qt one; tests
// install a scripted one that records each prompt and answers from a queue.

#include "platform/Graphics.h"

#include <string>
#include <vector>

class QWidget;
class QDialog;

// Modal results of forms and message boxes (the class library's values).
enum TModalResult : int {
    mrNone = 0, mrOk = 1, mrCancel = 2, mrAbort = 3, mrRetry = 4, mrIgnore = 5, mrYes = 6, mrNo = 7,
};

enum TMsgDlgType { mtWarning, mtError, mtInformation, mtConfirmation, mtCustom };

// Buttons of MessageDlg, combinable.
enum : unsigned {
    mbYes = 1, mbNo = 2, mbOK = 4, mbCancel = 8, mbAbort = 16, mbRetry = 32, mbIgnore = 64,
};
constexpr unsigned mbYesNo = mbYes | mbNo;
constexpr unsigned mbYesNoCancel = mbYes | mbNo | mbCancel;
constexpr unsigned mbOKCancel = mbOK | mbCancel;

struct TFileDialogOptions {
    std::string Title;
    // The class library's filter text: "Карты (*.bim)|*.bim|Все файлы|*.*".
    std::string Filter;
    int FilterIndex = 1; // 1-based, as the class library counts
    std::string InitialDir;
    std::string DefaultExt; // without the dot
    std::string FileName;   // proposed name; the chosen one afterwards
    // Open: the chosen file must exist (off: a typed name is taken as it is).
    bool FileMustExist = true;
    // Save: ask before replacing an existing file (the class library did not).
    bool OverwritePrompt = false;
};

struct TPrintDialogOptions {
    int Copies = 1;
    bool PrintToFile = false;
    std::string PrinterName;    // the printer chosen (empty: the default one)
    std::string OutputFileName; // when printing to a file
};

class TUiService {
public:
    virtual ~TUiService() = default;

    // A message with an OK button (the class library's ShowMessage).
    virtual void ShowMessage(const std::string& text) = 0;
    // MessageDlg: a message of a type with buttons; returns the mr* of the
    // button pressed (mrCancel or mrNo when the box is closed otherwise).
    virtual int MessageDlg(const std::string& text, TMsgDlgType type, unsigned buttons) = 0;
    // Windows' MessageBox with a caption: the answer as a modal result.
    virtual int MessageBox(const std::string& text, const std::string& caption, unsigned buttons,
                           TMsgDlgType type = mtInformation) = 0;
    // InputQuery: true and the edited value when OK was pressed.
    virtual bool InputQuery(const std::string& caption, const std::string& prompt, std::string& value) = 0;

    virtual bool OpenDialog(TFileDialogOptions& options, std::string& fileName) = 0;
    virtual bool SaveDialog(TFileDialogOptions& options, std::string& fileName) = 0;
    virtual bool ColorDialog(TColor& color) = 0;
    virtual bool FontDialog(TFont& font) = 0;
    virtual bool PrintDialog(TPrintDialogOptions& options) = 0;
    virtual bool SelectDirectory(const std::string& caption, std::string& folder) = 0;

    // Shows a form modally and returns its modal result (the value the form
    // passed to done(); a form closed otherwise gives mrCancel).
    virtual int ShowModal(QDialog& form) = 0;

    // Helpers built on the above.
    // Yes/No question; true only for Yes.
    bool YesNo(const std::string& text, const std::string& caption);
    // InputBox: the edited value, or the default when cancelled.
    std::string InputBox(const std::string& caption, const std::string& prompt, const std::string& defaultValue);
};

// The service in force; the Qt one until another is installed.
TUiService& Ui();
// Installs a service (nullptr: back to the Qt one); returns the previous one.
TUiService* SetUiService(TUiService* service);

// The Qt implementation: real dialogs, owned by the active window.
class TQtUiService : public TUiService {
public:
    void ShowMessage(const std::string& text) override;
    int MessageDlg(const std::string& text, TMsgDlgType type, unsigned buttons) override;
    int MessageBox(const std::string& text, const std::string& caption, unsigned buttons,
                   TMsgDlgType type = mtInformation) override;
    bool InputQuery(const std::string& caption, const std::string& prompt, std::string& value) override;
    bool OpenDialog(TFileDialogOptions& options, std::string& fileName) override;
    bool SaveDialog(TFileDialogOptions& options, std::string& fileName) override;
    bool ColorDialog(TColor& color) override;
    bool FontDialog(TFont& font) override;
    bool PrintDialog(TPrintDialogOptions& options) override;
    bool SelectDirectory(const std::string& caption, std::string& folder) override;
    int ShowModal(QDialog& form) override;

    // The title the application's message boxes carry.
    static std::string ApplicationTitle;

    // The class library's filter text ("Карты (*.bim)|*.bim|Все файлы|*.*")
    // as Qt's name filters ("Карты (*.bim)", "Все файлы (*.*)").
    static std::vector<std::string> NameFilters(const std::string& filter);
};

// Loads Qt's own Russian texts (the file and print dialogs, the standard
// buttons, the context menus of edits) from Qt's translations folder and
// installs them in the application. Returns the translator installed (owned
// by the application), or nullptr when Qt's Russian file is not installed.
class QTranslator;
QTranslator* InstallQtRussian();
