#pragma once
// The UI service for tests: it records every prompt in order and answers from
// a queue of expected prompts. A prompt that does not match the head of the
// queue (or comes when the queue is empty) fails the running test and is
// answered No/Cancel; prompts left unanswered fail the test in Verify() or at
// destruction.
//
//   TScriptedUi ui;              // installed until it goes out of scope
//   ui.ExpectYesNo("Сохранить", true);
//   ... code under test ...
//   EXPECT_EQ(ui.Prompts.size(), 1u);

#include "platform/UiServices.h"

#include <deque>
#include <functional>
#include <optional>
#include <string>
#include <vector>

class QDialog;

enum class TPromptKind {
    Message,   // ShowMessage, or a MessageDlg/MessageBox without Yes and No
    Question,  // a MessageDlg/MessageBox with Yes or No
    Input,     // InputQuery / InputBox
    Open,      // OpenDialog
    Save,      // SaveDialog
    Color,     // ColorDialog
    Font,      // FontDialog
    Print,     // PrintDialog
    Directory, // SelectDirectory
    Modal,     // ShowModal
};

const char* PromptKindName(TPromptKind kind);

struct TPrompt {
    TPromptKind Kind = TPromptKind::Message;
    std::string Text;    // message or prompt; a file dialog's title; a form's objectName
    std::string Caption; // the box's caption; a form's window title
    std::string Detail;  // a file dialog's filter; an input's value at the start; a folder dialog's start folder
    unsigned Buttons = 0; // message boxes: the mb* buttons offered
};

class TScriptedUi : public TUiService {
public:
    // Installs itself; the destructor puts the previous service back.
    explicit TScriptedUi(bool install = true);
    ~TScriptedUi() override;
    TScriptedUi(const TScriptedUi&) = delete;
    TScriptedUi& operator=(const TScriptedUi&) = delete;

    // Every prompt, in order, expected or not.
    std::vector<TPrompt> Prompts;
    // The texts of the prompts, in order (for compact assertions).
    std::vector<std::string> Texts() const;

    // Expectations, answered in the order given. A text to match is a
    // substring of the prompt's text (empty matches any).
    void ExpectMessage(const std::string& substring);
    void ExpectYesNo(const std::string& substring, bool yes);
    // Any message box, answered with a modal result (mrCancel for the Cancel
    // of a Yes/No/Cancel box, mrOk for an OK/Cancel box...).
    void ExpectAnswer(const std::string& substring, int modalResult);
    // nullopt: the box is cancelled.
    void ExpectInput(const std::string& substring, std::optional<std::string> value);
    void ExpectOpen(std::optional<std::string> fileName, int filterIndex = 0);
    void ExpectSave(std::optional<std::string> fileName, int filterIndex = 0);
    void ExpectColor(std::optional<TColor> color);
    void ExpectFont(std::optional<TFont> font);
    void ExpectPrint(std::optional<TPrintDialogOptions> options);
    void ExpectDirectory(std::optional<std::string> folder);
    // The handler sees the form shown (offscreen), may fill its widgets
    // (found by objectName) and returns the modal result. An objectName, when
    // given, must be the form's.
    void ExpectModal(std::function<int(QDialog&)> handler, const std::string& objectName = {});

    // Fails the running test for each expectation not yet answered, then
    // forgets them.
    void Verify();
    bool AllAnswered() const { return Queue_.empty(); }

    // TUiService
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

private:
    struct TExpected {
        TExpected(TPromptKind kind, std::string substring) : Kind(kind), Substring(std::move(substring)) {}
        TPromptKind Kind;
        std::string Substring;
        bool AnyBox = false;          // ExpectAnswer: Message or Question
        int Result = mrOk;            // message boxes, modal forms
        bool Accept = true;           // false: cancelled
        std::string Value;            // input, file name, folder
        int FilterIndex = 0;          // file dialogs: 0 keeps the caller's
        TColor Color = clBlack;
        TFont Font;
        TPrintDialogOptions Print;
        std::function<int(QDialog&)> Handler;
    };

    // Records the prompt and takes the matching expectation off the queue;
    // nullopt (and a test failure) when it does not match.
    std::optional<TExpected> Take(const TPrompt& prompt);
    int Box(TPrompt prompt);
    static std::string Describe(const TPrompt& prompt);
    static std::string Describe(const TExpected& expected);

    std::deque<TExpected> Queue_;
    bool Installed_ = false;
    TUiService* Previous_ = nullptr;
};

// Installs a service for a scope and puts the previous one back.
class TUiServiceGuard {
public:
    explicit TUiServiceGuard(TUiService& service) : Previous_(SetUiService(&service)) {}
    ~TUiServiceGuard() { SetUiService(Previous_); }
    TUiServiceGuard(const TUiServiceGuard&) = delete;
    TUiServiceGuard& operator=(const TUiServiceGuard&) = delete;

private:
    TUiService* Previous_;
};
