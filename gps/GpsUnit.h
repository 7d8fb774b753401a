#pragma once
// The main window of the survey edition, Norix_Gps.

#include "common/MainFormBase.h"

#include <string>

class TForm1 : public TMainFormBase {
    Q_OBJECT
public:
    explicit TForm1(QWidget* parent = nullptr);

    std::string WindowTitle = "Norix_Gps";
};
