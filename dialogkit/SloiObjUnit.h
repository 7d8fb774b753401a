#pragma once
// "Слои": one of the 8 map layers.

#include "dialogkit/DialogKitApi.h"

#include <QDialog>

#include <cstdint>
#include <string>

class QLabel;
class QListWidget;
class QPushButton;

// Label1 "Слои" over ListBox1 (the 8 map layers); Button1 OK, Button2 "&Close".
class TSloiObjFrm : public QDialog {
    Q_OBJECT
public:
    explicit TSloiObjFrm(QWidget* owner = nullptr);

    QLabel* Label1;
    QListWidget* ListBox1;
    QPushButton* Button1;
    QPushButton* Button2;
};

// Closed with OK while a layer is selected: LayerIndex and LayerName := that
// layer's index (0..7) and text. Otherwise (OK with nothing selected,
// "&Close", the close box): -1 and the empty name.
DIALOGKIT_API void ShowSloiObjFrm(QWidget* Owner, std::string& LayerName, int32_t& LayerIndex);
