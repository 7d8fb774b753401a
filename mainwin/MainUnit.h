#pragma once
// The main window of Norix.

#include "common/MainFormBase.h"

#include <string>

class TForm1 : public TMainFormBase {
    Q_OBJECT
public:
    explicit TForm1(QWidget* parent = nullptr);

    // The caption at start; after a map or raster is opened the caption is
    // this, a space and the file's full name.
    std::string WindowTitle = "Norix";
};
