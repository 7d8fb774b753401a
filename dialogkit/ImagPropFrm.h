#pragma once
// "Image Properties": a raster picture's size and colour depth.

#include "dialogkit/DialogKitApi.h"

#include <QDialog>

#include <cstdint>
#include <string>

class QLabel;
class QLineEdit;

// A tool window without buttons: Label1 "Width", Edit1, Label2 "pixels";
// Label3 "Height", Edit2, Label4 "pixels"; Label5 "Цвет", Label6 the colour text.
class TImageProperties : public QDialog {
    Q_OBJECT
public:
    explicit TImageProperties(QWidget* owner = nullptr);

    QLabel* Label1;
    QLineEdit* Edit1;
    QLabel* Label2;
    QLabel* Label3;
    QLineEdit* Edit2;
    QLabel* Label4;
    QLabel* Label5;
    QLabel* Label6;
};

// Shows the width and height in pixels and the colour text; no result.
DIALOGKIT_API void ShowPropImgFrm(QWidget* Owner, int32_t Width, int32_t Height, const std::string& ColorText);
