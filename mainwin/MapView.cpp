// The view steps both programs take alike.
#include "common/DVarGlob.h"
#include "mainwin/MapForm.h"

#include <QScrollArea>
#include <QScrollBar>

void TMapForm::ZoomOutView()
{
    MapCanvas->Brush.Style = bsSolid;
    ViewScale = ViewScale / 2;
    const double cx = (ViewXTop + ViewXBottom) / 2;
    const double h = ViewXTop - ViewXBottom;
    ViewXTop = cx + h;
    ViewXBottom = cx - h;
    const double cy = (ViewYRight + ViewYLeft) / 2;
    const double w = ViewYRight - ViewYLeft;
    ViewYRight = cy + w;
    ViewYLeft = cy - w;
    ShowButtonClick();
}

void TMapForm::ScrollToOrigin()
{
    ScrollBox1->horizontalScrollBar()->setValue(0);
    ScrollBox1->verticalScrollBar()->setValue(0);
}
