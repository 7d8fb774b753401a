#include "support/ScriptedUi.h"

#include <QDialog>

#include <gtest/gtest.h>

#include <sstream>

const char* PromptKindName(TPromptKind kind)
{
    switch (kind) {
    case TPromptKind::Message: return "message";
    case TPromptKind::Question: return "question";
    case TPromptKind::Input: return "input";
    case TPromptKind::Open: return "open dialog";
    case TPromptKind::Save: return "save dialog";
    case TPromptKind::Color: return "colour dialog";
    case TPromptKind::Font: return "font dialog";
    case TPromptKind::Print: return "print dialog";
    case TPromptKind::Directory: return "folder dialog";
    case TPromptKind::Modal: return "modal form";
    }
    return "?";
}

TScriptedUi::TScriptedUi(bool install) : Installed_(install)
{
    if (install)
        Previous_ = SetUiService(this);
}

TScriptedUi::~TScriptedUi()
{
    if (Installed_)
        SetUiService(Previous_);
    Verify();
}

std::vector<std::string> TScriptedUi::Texts() const
{
    std::vector<std::string> out;
    out.reserve(Prompts.size());
    for (const TPrompt& p : Prompts)
        out.push_back(p.Text);
    return out;
}

// ---------------------------------------------------------------------------
// Expectations

void TScriptedUi::ExpectMessage(const std::string& substring)
{
    TExpected e{TPromptKind::Message, substring};
    e.Result = mrOk;
    Queue_.push_back(std::move(e));
}

void TScriptedUi::ExpectYesNo(const std::string& substring, bool yes)
{
    TExpected e{TPromptKind::Question, substring};
    e.Result = yes ? mrYes : mrNo;
    Queue_.push_back(std::move(e));
}

void TScriptedUi::ExpectAnswer(const std::string& substring, int modalResult)
{
    TExpected e{TPromptKind::Question, substring};
    e.AnyBox = true;
    e.Result = modalResult;
    Queue_.push_back(std::move(e));
}

void TScriptedUi::ExpectInput(const std::string& substring, std::optional<std::string> value)
{
    TExpected e{TPromptKind::Input, substring};
    e.Accept = value.has_value();
    e.Value = value.value_or(std::string());
    Queue_.push_back(std::move(e));
}

void TScriptedUi::ExpectOpen(std::optional<std::string> fileName, int filterIndex)
{
    TExpected e{TPromptKind::Open, {}};
    e.Accept = fileName.has_value();
    e.Value = fileName.value_or(std::string());
    e.FilterIndex = filterIndex;
    Queue_.push_back(std::move(e));
}

void TScriptedUi::ExpectSave(std::optional<std::string> fileName, int filterIndex)
{
    TExpected e{TPromptKind::Save, {}};
    e.Accept = fileName.has_value();
    e.Value = fileName.value_or(std::string());
    e.FilterIndex = filterIndex;
    Queue_.push_back(std::move(e));
}

void TScriptedUi::ExpectColor(std::optional<TColor> color)
{
    TExpected e{TPromptKind::Color, {}};
    e.Accept = color.has_value();
    e.Color = color.value_or(clBlack);
    Queue_.push_back(std::move(e));
}

void TScriptedUi::ExpectFont(std::optional<TFont> font)
{
    TExpected e{TPromptKind::Font, {}};
    e.Accept = font.has_value();
    e.Font = font.value_or(TFont{});
    Queue_.push_back(std::move(e));
}

void TScriptedUi::ExpectPrint(std::optional<TPrintDialogOptions> options)
{
    TExpected e{TPromptKind::Print, {}};
    e.Accept = options.has_value();
    e.Print = options.value_or(TPrintDialogOptions{});
    Queue_.push_back(std::move(e));
}

void TScriptedUi::ExpectDirectory(std::optional<std::string> folder)
{
    TExpected e{TPromptKind::Directory, {}};
    e.Accept = folder.has_value();
    e.Value = folder.value_or(std::string());
    Queue_.push_back(std::move(e));
}

void TScriptedUi::ExpectModal(std::function<int(QDialog&)> handler, const std::string& objectName)
{
    TExpected e{TPromptKind::Modal, objectName};
    e.Handler = std::move(handler);
    Queue_.push_back(std::move(e));
}

void TScriptedUi::Verify()
{
    for (const TExpected& e : Queue_)
        ADD_FAILURE() << "expected prompt never came: " << Describe(e);
    Queue_.clear();
}

// ---------------------------------------------------------------------------
// Matching

std::string TScriptedUi::Describe(const TPrompt& prompt)
{
    std::ostringstream s;
    s << PromptKindName(prompt.Kind) << " \"" << prompt.Text << "\"";
    if (!prompt.Caption.empty())
        s << " (caption \"" << prompt.Caption << "\")";
    return s.str();
}

std::string TScriptedUi::Describe(const TExpected& expected)
{
    std::ostringstream s;
    s << (expected.AnyBox ? "message box" : PromptKindName(expected.Kind));
    if (!expected.Substring.empty())
        s << " containing \"" << expected.Substring << "\"";
    return s.str();
}

std::optional<TScriptedUi::TExpected> TScriptedUi::Take(const TPrompt& prompt)
{
    Prompts.push_back(prompt);
    if (Queue_.empty()) {
        ADD_FAILURE() << "unexpected " << Describe(prompt) << " (no prompt was expected)";
        return std::nullopt;
    }
    const TExpected& head = Queue_.front();
    const bool boxes = prompt.Kind == TPromptKind::Message || prompt.Kind == TPromptKind::Question;
    const bool kindOk = head.AnyBox ? boxes : head.Kind == prompt.Kind;
    const bool textOk = head.Substring.empty() || prompt.Text.find(head.Substring) != std::string::npos;
    if (!kindOk || !textOk) {
        ADD_FAILURE() << "unexpected " << Describe(prompt) << "; expected " << Describe(head);
        return std::nullopt;
    }
    TExpected e = std::move(Queue_.front());
    Queue_.pop_front();
    return e;
}

// The answer of an unexpected message box: Cancel, else No, else the one
// button there is.
static int Refusal(unsigned buttons)
{
    if (buttons & mbCancel) return mrCancel;
    if (buttons & mbNo) return mrNo;
    if (buttons & mbOK) return mrOk;
    return mrCancel;
}

int TScriptedUi::Box(TPrompt prompt)
{
    if (prompt.Buttons == 0)
        prompt.Buttons = mbOK;
    prompt.Kind = (prompt.Buttons & (mbYes | mbNo)) ? TPromptKind::Question : TPromptKind::Message;
    auto e = Take(prompt);
    if (!e)
        return Refusal(prompt.Buttons);
    return e->Result;
}

void TScriptedUi::ShowMessage(const std::string& text)
{
    Box(TPrompt{TPromptKind::Message, text, {}, {}, mbOK});
}

int TScriptedUi::MessageDlg(const std::string& text, TMsgDlgType, unsigned buttons)
{
    return Box(TPrompt{TPromptKind::Message, text, {}, {}, buttons});
}

int TScriptedUi::MessageBox(const std::string& text, const std::string& caption, unsigned buttons, TMsgDlgType)
{
    return Box(TPrompt{TPromptKind::Message, text, caption, {}, buttons});
}

bool TScriptedUi::InputQuery(const std::string& caption, const std::string& prompt, std::string& value)
{
    auto e = Take(TPrompt{TPromptKind::Input, prompt, caption, value, 0});
    if (!e || !e->Accept)
        return false;
    value = e->Value;
    return true;
}

bool TScriptedUi::OpenDialog(TFileDialogOptions& options, std::string& fileName)
{
    auto e = Take(TPrompt{TPromptKind::Open, options.Title, {}, options.Filter, 0});
    if (!e || !e->Accept)
        return false;
    fileName = e->Value;
    options.FileName = fileName;
    if (e->FilterIndex > 0)
        options.FilterIndex = e->FilterIndex;
    return true;
}

bool TScriptedUi::SaveDialog(TFileDialogOptions& options, std::string& fileName)
{
    auto e = Take(TPrompt{TPromptKind::Save, options.Title, {}, options.Filter, 0});
    if (!e || !e->Accept)
        return false;
    fileName = e->Value;
    options.FileName = fileName;
    if (e->FilterIndex > 0)
        options.FilterIndex = e->FilterIndex;
    return true;
}

bool TScriptedUi::ColorDialog(TColor& color)
{
    auto e = Take(TPrompt{TPromptKind::Color, ColorToString(color), {}, {}, 0});
    if (!e || !e->Accept)
        return false;
    color = e->Color;
    return true;
}

bool TScriptedUi::FontDialog(TFont& font)
{
    auto e = Take(TPrompt{TPromptKind::Font, font.Name, {}, {}, 0});
    if (!e || !e->Accept)
        return false;
    font = e->Font;
    return true;
}

bool TScriptedUi::PrintDialog(TPrintDialogOptions& options)
{
    auto e = Take(TPrompt{TPromptKind::Print, {}, {}, {}, 0});
    if (!e || !e->Accept)
        return false;
    options = e->Print;
    return true;
}

bool TScriptedUi::SelectDirectory(const std::string& caption, std::string& folder)
{
    auto e = Take(TPrompt{TPromptKind::Directory, caption, caption, folder, 0});
    if (!e || !e->Accept)
        return false;
    folder = e->Value;
    return true;
}

int TScriptedUi::ShowModal(QDialog& form)
{
    TPrompt prompt{TPromptKind::Modal, form.objectName().toStdString(), form.windowTitle().toStdString(), {}, 0};
    Prompts.push_back(prompt);
    if (Queue_.empty() || Queue_.front().Kind != TPromptKind::Modal ||
        (!Queue_.front().Substring.empty() && Queue_.front().Substring != prompt.Text)) {
        if (Queue_.empty())
            ADD_FAILURE() << "unexpected " << Describe(prompt) << " (no prompt was expected)";
        else
            ADD_FAILURE() << "unexpected " << Describe(prompt) << "; expected " << Describe(Queue_.front());
        return mrCancel;
    }
    TExpected e = std::move(Queue_.front());
    Queue_.pop_front();
    // Shown, so that what the form does when it appears has run.
    form.show();
    const int result = e.Handler ? e.Handler(form) : mrCancel;
    form.hide();
    form.setResult(result);
    return result;
}
