#include "mainwin/MainUnit.h"

TForm1::TForm1(QWidget* parent) : TMainFormBase(parent)
{
    setWindowTitle(QString::fromStdString(WindowTitle));
}
