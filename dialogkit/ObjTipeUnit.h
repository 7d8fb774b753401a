#pragma once
// "Тип объекта": the kind of the object being finished.

#include "dialogkit/DialogKitApi.h"

#include <QDialog>

#include <array>
#include <cstdint>

class QPushButton;
class QRadioButton;

// RadioButton1 "Площадной простой" (checked), RadioButton2 "Линейный
// простой", RadioButton3 "Площадной сложный", RadioButton4 "Линейный
// сложный"; Button1 OK.
class TObjTipeFrm : public QDialog {
    Q_OBJECT
public:
    explicit TObjTipeFrm(QWidget* owner = nullptr);

    std::array<QRadioButton*, 4> Kinds{};
    QPushButton* Button1;
};

// ObjType: 3 simple area, 2 simple line, 5 complex area, 6 complex line. The
// dialog starts at the kind passed in when it is one of these, else at 3. OK
// returns the choice; a dialog closed otherwise leaves ObjType as it was when
// it was one of the four, else returns 3.
DIALOGKIT_API void ShowObjTipeFrm(QWidget* Owner, uint8_t& ObjType);
