#pragma once
// The part of a UI service without a script that every such service shares
// (the tests that run many commands in a row, the fuzz targets): every input,
// file, colour, font, print and folder dialog and every form is cancelled.
// The messages and questions are each service's own.

#include "platform/UiServices.h"

#include <QDialog>

#include <string>

class TCancellingUi : public TUiService {
public:
    bool InputQuery(const std::string&, const std::string&, std::string&) override { return false; }
    bool OpenDialog(TFileDialogOptions&, std::string&) override { return false; }
    bool SaveDialog(TFileDialogOptions&, std::string&) override { return false; }
    bool ColorDialog(TColor&) override { return false; }
    bool FontDialog(TFont&) override { return false; }
    bool PrintDialog(TPrintDialogOptions&) override { return false; }
    bool SelectDirectory(const std::string&, std::string&) override { return false; }
    int ShowModal(QDialog&) override { return mrCancel; }
};
