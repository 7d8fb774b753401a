#pragma once
// "Принять ширину объекта": whether the whole width of a line object counts
// in its area, or half of it.

#include "dialogkit/DialogKitApi.h"
#include "dialogkit/FormKit.h"

#include <cstdint>

// RadioButton1 "Всю" (checked), RadioButton2 "Половину"; Button1 OK. Only
// the minimise icon in the title bar.
class TLargerFrm : public TTwoChoiceForm {
    Q_OBJECT
public:
    explicit TLargerFrm(QWidget* owner = nullptr);
};

// Mode 1 (whole width) or 2 (half). The dialog starts at the Mode passed in
// when that is 1 or 2, else at "Всю". OK returns the choice; a dialog closed
// otherwise returns the choice it started with, so Mode is always 1 or 2.
DIALOGKIT_API void ShowLargerFrm(QWidget* Owner, uint8_t& Mode);
