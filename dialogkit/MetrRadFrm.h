#pragma once
// "MetrRadFrm": whether a geographic orientation keeps its coordinates in
// metres or in radians.

#include "dialogkit/DialogKitApi.h"
#include "dialogkit/FormKit.h"

#include <cstdint>

// Label1 "Хранить координаты:", RadioButton1 "В метрах" (checked),
// RadioButton2 "В радианах"; Button1 OK.
class TMetrRadForm : public TTwoChoiceForm {
    Q_OBJECT
public:
    explicit TMetrRadForm(QWidget* owner = nullptr);
    QLabel* Label1;
};

// Units 2 (metres) or 1 (radians). The dialog starts at the Units passed in
// when that is 1 or 2, else at "В метрах". OK returns the choice; a dialog
// closed otherwise returns the choice it started with.
DIALOGKIT_API void ShowMetrRadForm(QWidget* Owner, uint8_t& Units);
