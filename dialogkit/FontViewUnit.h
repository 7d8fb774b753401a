#pragma once
// "FontViewFrm": a sample text in a name's font, with the font's name, size
// and style.

#include "dialogkit/DialogKitApi.h"

#include <QDialog>

#include <cstdint>
#include <string>

class QLabel;
class QPushButton;

// Label1 "Шрифт"; Label2 the sample in the font; Label3 "Name:  - <name>",
// Label4 "Size: - <size>", Label5 the style word; Button1 OK.
class TFontViewFrm : public QDialog {
    Q_OBJECT
public:
    explicit TFontViewFrm(QWidget* owner = nullptr);

    QLabel* Label1;
    QLabel* Label2;
    QLabel* Label3;
    QLabel* Label4;
    QLabel* Label5;
    QPushButton* Button1;
};

// Shows Sample in the font FontName of Size points, bold and italic as the
// flags say (not 0: set); no result.
DIALOGKIT_API void ShowFontViewFrm(QWidget* Owner, const std::string& Sample, const std::string& FontName,
                                   int32_t Size, uint8_t Italic, uint8_t Bold);
