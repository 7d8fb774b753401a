#pragma once
// "Создать файл.bmp": a colour or a black-and-white bitmap of the map.

#include "dialogkit/DialogKitApi.h"
#include "dialogkit/FormKit.h"

#include <cstdint>

// GroupBox1 "Создать файл.bmp" with RadioButton1 "Цветной" (checked) and
// RadioButton2 "Черно-белый"; Button1 OK.
class TCreaBmpFile : public TTwoChoiceForm {
    Q_OBJECT
public:
    explicit TCreaBmpFile(QWidget* owner = nullptr);
    QGroupBox* GroupBox1;
};

// Mode := 1 colour, 2 black and white when closed with OK; 0 (no bitmap)
// when the dialog was closed otherwise.
DIALOGKIT_API void ShowCreaBmpFile(QWidget* Owner, uint8_t& Mode);
