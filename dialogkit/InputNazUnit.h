#pragma once
// "Ввод названий": the texts of a map name and its layer, with the font the
// name takes.

#include "dialogkit/DialogKitApi.h"

#include <QDialog>

#include <cstdint>
#include <string>

class QComboBox;
class QGroupBox;
class QLabel;
class QLineEdit;
class QPushButton;

// Label1 "Новое название" over Edit1, Label2 "Старое название" over Edit2,
// Label3 "Слой" with ComboBox1 (the 8 map layers, item 0 "Геодезические
// пункты"); Panel1 "Вами выбран шрифт" with Label4 "Name - <font>",
// Label5 "Size - <size>", Label6 the style word; Button1 "Ok", Button2 "Cancel".
class TInputNazFrm : public QDialog {
    Q_OBJECT
public:
    explicit TInputNazFrm(QWidget* owner = nullptr);

    QLabel* Label1;
    QLineEdit* Edit1;
    QLabel* Label2;
    QLineEdit* Edit2;
    QLabel* Label3;
    QComboBox* ComboBox1;
    QGroupBox* Panel1;
    QLabel* Label4;
    QLabel* Label5;
    QLabel* Label6;
    QPushButton* Button1;
    QPushButton* Button2;

    // The layer the user chose in this showing; -1 while none was chosen.
    int ChosenLayer = -1;

protected:
    void showEvent(QShowEvent*) override;
};

// Shows NewName and OldName for editing with the font's name, size and style,
// and the layer list at Layer (empty when Layer is not one of 0..7). Closed
// with "Ok": NewName and OldName := the edited texts, Layer := the layer chosen
// in this showing (else the one passed in), Ok := 1. Closed otherwise: Ok := 0
// and the texts and the layer stay as they were.
DIALOGKIT_API void ShowVvodNazFrm(QWidget* Owner, const std::string& FontName, int32_t Size, uint8_t Italic,
                                  uint8_t Bold, std::string& NewName, std::string& OldName, int32_t& Layer,
                                  uint8_t& Ok);
