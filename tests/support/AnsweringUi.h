#pragma once
// A UI service for tests that run many commands in a row without a script:
// every question is answered Yes (so that a command goes on to its work),
// every message is noted, and every input, file, colour, font, print, folder
// and form is cancelled. Installed for its scope.

#include "support/CancellingUi.h"

#include <string>
#include <vector>

class TAnsweringUi : public TCancellingUi {
public:
    TAnsweringUi() : Previous_(SetUiService(this)) {}
    ~TAnsweringUi() override { SetUiService(Previous_); }
    TAnsweringUi(const TAnsweringUi&) = delete;
    TAnsweringUi& operator=(const TAnsweringUi&) = delete;

    std::vector<std::string> Texts; // every message and question, in order

    void ShowMessage(const std::string& text) override { Texts.push_back(text); }
    int MessageDlg(const std::string& text, TMsgDlgType, unsigned buttons) override { return Answer(text, buttons); }
    int MessageBox(const std::string& text, const std::string&, unsigned buttons, TMsgDlgType) override
    {
        return Answer(text, buttons);
    }

private:
    int Answer(const std::string& text, unsigned buttons)
    {
        Texts.push_back(text);
        if (buttons & mbYes) return mrYes;
        if (buttons & mbOK) return mrOk;
        return mrCancel;
    }
    TUiService* Previous_;
};
