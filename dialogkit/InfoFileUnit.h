#pragma once
// "Информация о файле": how many objects and names the map holds.

#include "dialogkit/DialogKitApi.h"

#include <QDialog>

#include <cstdint>

class QLabel;

// A tool window without buttons: Label1 "Количество объектов: N",
// Label2 "Количество названий: M".
class TInfoFileFrm : public QDialog {
    Q_OBJECT
public:
    explicit TInfoFileFrm(QWidget* owner = nullptr);

    QLabel* Label1;
    QLabel* Label2;
};

DIALOGKIT_API void ShowInfoFileFrm(QWidget* Owner, int32_t NObjects, int32_t NNames);
