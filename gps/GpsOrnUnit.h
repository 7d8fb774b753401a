#pragma once
// The survey frame dialog "GpsOrnForm": the north-west and south-east corners
// of the survey in plane metres (eastings without the zone number) and the
// zone number. Its OK puts the corners into the view extents and fills the
// sheet record (ActiveOrn): the extents, kind 1 (rectangular), units 2
// (metres), the axial meridian of the zone (6° zones: z × 6 − 3 degrees) and
// the scale term 0.5; the record's other fields stay.
//
// The entry is taken whole or not at all: a field that is not a number, a
// zone that is not a whole number from 1 to 60, or corners that do not lie
// north-west and south-east of each other give the message "Ошибка при вводе
// координат" (or "Ошибка при вводе номера зоны") and change nothing. The OK
// button closes the dialog in every case.

#include <QDialog>

class QFrame;
class QLabel;
class QLineEdit;
class QPushButton;

class TGpsOrnForm : public QDialog {
    Q_OBJECT
public:
    explicit TGpsOrnForm(QWidget* owner = nullptr);

    QFrame* Panel1 = nullptr;
    QLabel *Label1 = nullptr, *Label2 = nullptr, *Label3 = nullptr, *Label4 = nullptr, *Label5 = nullptr;
    QLabel *Label6 = nullptr, *Label7 = nullptr, *Label8 = nullptr;
    QLineEdit* Edit1 = nullptr; // north-west X
    QLineEdit* Edit2 = nullptr; // north-west Y
    QLineEdit* Edit3 = nullptr; // south-east X
    QLineEdit* Edit4 = nullptr; // south-east Y
    QLineEdit* Edit5 = nullptr; // zone number ("12")
    QPushButton* BitBtn1 = nullptr; // OK
    QPushButton* BitBtn2 = nullptr; // Cancel

    void BitBtn1Click();
    void BitBtn2Click();

    // Whether the last OK took the entry.
    bool Accepted() const { return Accepted_; }

private:
    bool Accepted_ = false;
};
