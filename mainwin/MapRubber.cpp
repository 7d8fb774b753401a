// Between two clicks: the rubber bands and previews that mouse-move draws in
// not-xor mode (each move draws the band of the previous move again, erasing
// it, then the new one), the image drag, the lasso trail and the pointer
// position; and what the release ends: free figures, drags and the lasso.
#include "mainwin/MapForm.h"

#include "common/DVarGlob.h"
#include "common/Edition.h"
#include "geocalc/GeoCalcCpp.h"
#include "mainwin/Hourglass.h"
#include "model/CutUnit.h"
#include "model/OrderUnit.h"
#include "model/RedMObjPick.h"
#include "model/TObjUn.h"
#include "model/ViewRule.h"
#include "platform/Colors.h"

#include <QGuiApplication>
#include <QScrollArea>
#include <QScrollBar>

#include <algorithm>
#include <cstdio>
#include <exception>
#include <optional>

namespace {

bool ValidIndex(const TNn& pts, int32_t i)
{
    return i >= 0 && static_cast<size_t>(i) < pts.size();
}

// The rubber line from From to the pointer: erased where it was drawn last,
// drawn again to (X, Y).
void RubberLineFrom(TMapForm& f, TMapForm::TBandSlot Slot, TPoint From, int X, int Y)
{
    f.MoveBand(Slot, TMapForm::bfLine, From, TPoint{X, Y});
    f.RubberPoint = TPoint{X, Y};
}

// The same from point I of a point array, when it holds one.
void RubberLineFrom(TMapForm& f, TMapForm::TBandSlot Slot, const TNn& pts, int32_t i, int X, int Y)
{
    if (ValidIndex(pts, i)) RubberLineFrom(f, Slot, pts[static_cast<size_t>(i)], X, Y);
}

void RubberRect(TMapForm& f, TMapForm::TBandSlot Slot, int X, int Y)
{
    f.RubberPoint = TPoint{X, Y};
    f.MoveBand(Slot, TMapForm::bfRect, f.DownPoint, f.RubberPoint);
}

} // namespace

void TMapForm::DrawBand(const TShownBand& Band)
{
    TCanvas& canvas = *Band.Canvas;
    canvas.Pen = Band.Pen;
    canvas.Brush = Band.Brush;
    switch (Band.Figure) {
    case bfLine: DrawRubberLine(canvas, Band.A.x, Band.A.y, Band.B.x, Band.B.y, pmNotXor); break;
    case bfRect: DrawRubberRect(canvas, Band.A, Band.B, pmNotXor); break;
    case bfShape: {
        const uint8_t shape = RubberShape;
        RubberShape = Band.Shape;
        DrawRubberShape(canvas, Band.A, Band.B, pmNotXor);
        RubberShape = shape;
        break;
    }
    }
}

void TMapForm::MoveBand(TBandSlot Slot, TBandFigure Figure, TPoint A, TPoint B)
{
    EraseBand(Slot);
    TShownBand& band = Bands_[Slot];
    band.Canvas = MapCanvas;
    band.Figure = Figure;
    band.A = A;
    band.B = B;
    band.Pen = MapCanvas->Pen;
    band.Pen.Mode = pmNotXor;
    band.Brush = MapCanvas->Brush;
    band.Shape = RubberShape;
    DrawBand(band);
    // what the figure set (the rectangle's black pen) is the band's pen
    band.Pen = MapCanvas->Pen;
    band.Brush = MapCanvas->Brush;
}

void TMapForm::EraseBand(TBandSlot Slot)
{
    TShownBand& band = Bands_[Slot];
    if (!band.Canvas) return;
    // a band drawn on another canvas (the map canvas was handed on) is gone
    // with it
    if (band.Canvas == MapCanvas) {
        const TPen pen = MapCanvas->Pen;
        const TBrush brush = MapCanvas->Brush;
        DrawBand(band);
        MapCanvas->Pen = pen;
        MapCanvas->Brush = brush;
    }
    band.Canvas = nullptr;
}

void TMapForm::EraseBands()
{
    for (int s = 0; s < rbCount; ++s) EraseBand(static_cast<TBandSlot>(s));
}

void TMapForm::ForgetBands()
{
    for (TShownBand& band : Bands_) band.Canvas = nullptr;
}

void TMapForm::ImageMouseMove(TShiftState, int X, int Y)
{
    TCanvas& canvas = *MapCanvas;

    if (FigureDrawing) {
        RubberPoint = TPoint{X, Y};
        MoveBand(rbFigure, bfShape, DownPoint, RubberPoint);
    }

    // the rotation preview: the handle follows the pointer about the pivot
    if (RotateObjectMode && EditStage == 14 && ValidIndex(ScreenPoints, PickIndex2)
        && PickIndex >= 0 && static_cast<size_t>(PickIndex) < WorkPoints.size()
        && static_cast<size_t>(PickIndex2) < WorkPoints.size()) {
        const TPoint h = ScreenPoints[static_cast<size_t>(PickIndex2)];
        canvas.MoveTo(h.x, h.y);
        const TXY pivot = WorkPoints[static_cast<size_t>(PickIndex)];
        const TXY handle = WorkPoints[static_cast<size_t>(PickIndex2)];
        double d = 0, a1 = 0, a2 = 0;
        Dirug(pivot.X, handle.X, pivot.Y, handle.Y, d, a1);
        canvas.Pen.Mode = pmNotXor;
        const size_t n = std::min(ScreenPoints.size(), ScreenPoints3.size());
        if (n > 0) canvas.Polyline(ScreenPoints.data(), static_cast<int>(n));
        RubberPoint = TPoint{X, Y};
        canvas.Pen.Mode = pmNotXor;
        const TXY p = ScreenToMap(RubberPoint.x, RubberPoint.y);
        Dirug(pivot.X, p.X, pivot.Y, p.Y, d, a2);
        if (a2 != GEOCALC_NO_ANGLE && a1 != GEOCALC_NO_ANGLE)
            DrawRotatePreview(canvas, PickIndex, WorkPoints, ScreenPoints, a2 - a1);
    }

    // the following bands are blue and one pixel wide
    if (canvas.Pen.Width != 1) canvas.Pen.Width = 1;
    canvas.Pen.Color = clBlue;
    ConstructionBands(X, Y);

    if (MoveObjectMode && ModeStep > 0) {
        canvas.Pen.Mode = pmNotXor;
        DrawDragPreview(canvas, PickIndex, RubberPoint.x, RubberPoint.y);
        RubberPoint = TPoint{X, Y};
        canvas.Pen.Mode = pmNotXor;
        DrawDragPreview(canvas, PickIndex, X, Y);
    }

    // a vertex held for moving: the lines from its two neighbours
    if (EditStage == 6 && ValidIndex(ScreenPoints3, PickIndex)) {
        const size_t i = static_cast<size_t>(PickIndex);
        const TPoint before = i == 0 ? ClickPoint : ScreenPoints3[i - 1];
        const TPoint after = i + 1 == ScreenPoints3.size() ? ClickPoint : ScreenPoints3[i + 1];
        RubberPoint = TPoint{X, Y};
        MoveBand(rbVertexBefore, bfLine, before, RubberPoint);
        MoveBand(rbVertexAfter, bfLine, after, RubberPoint);
    }

    if (NameCreateMode && ModeStep > 0) RubberLineFrom(*this, rbNameLine, ScreenPoints, ModeStep - 1, X, Y);
    // the measured points start at index 1
    if (MeasureMode && ModeStep > 0) RubberLineFrom(*this, rbMeasureLine, ScreenPoints, ModeStep, X, Y);
    if (KfUv->Down() && ZoomState == 200) RubberRect(*this, rbZoomRect, X, Y);

    if (ImageDragging) {
        const int dx = X - DownPoint.x, dy = Y - DownPoint.y;
        RubberPoint = TPoint{dx, dy};
        if (IsGpsEdition()) {
            // the survey edition's picture follows the pointer inside the
            // scroll box
            QScrollBar* h = ScrollBox1->horizontalScrollBar();
            QScrollBar* v = ScrollBox1->verticalScrollBar();
            h->setValue(h->value() - dx);
            v->setValue(v->value() - dy);
        } else {
            Image->move(Image->x() + dx, Image->y() + dy);
        }
    }

    if (CreateMode && CurrentKind > 1 && ModeStep > 0) RubberLineFrom(*this, rbCreateLine, ScreenPoints2, ModeStep - 1, X, Y);
    if (CharsCreateMode && ModeStep > 0) RubberLineFrom(*this, rbCharsLine, ScreenPoints, ModeStep - 1, X, Y);
    if (InsertFragmentMode && EditStage == 8) RubberLineFrom(*this, rbInsertLine, ScreenPoints2, ModeStep, X, Y);
    if (CutRectMode && ZoomState == 200) RubberRect(*this, rbCutRect, X, Y);

    if (LassoTrail) {
        canvas.Pen.Style = psDashDot;
        canvas.Pen.Color = clRed;
        canvas.LineTo(X, Y);
        ScreenPoints2.push_back(TPoint{X, Y});
    }

    char position[32];
    std::snprintf(position, sizeof position, "%d,%d", X, Y);
    StatusBar1->SetPanelText(2, position);
    // the bands drawn show at the next paint of the picture
    Image->Refresh();
}

void TMapForm::ImageMouseUp(TMouseButton, TShiftState, int X, int Y)
{
    if (FigureDrawing) {
        EraseBand(rbFigure);
        DrawRubberShape(*MapCanvas, DownPoint, TPoint{X, Y}, pmCopy);
        FigureDrawing = 0;
        Image->Refresh();
    }
    ImageDragging = 0;
    if (IsGpsEdition()) Image->unsetCursor();
    if (HandCursorOn) {
        QGuiApplication::restoreOverrideCursor();
        HandCursorOn = false;
    }
    // a trail of three points or fewer goes on with further movement
    if (LassoTrail && ScreenPoints2.size() >= 4) {
        try {
            FinishLasso();
        } catch (const std::exception& e) {
            Ui().ShowMessage(e.what());
        }
    }
}

void TMapForm::FinishLasso()
{
    THourglass hourglass;
    LassoTrail = 0;
    TCanvas& canvas = *MapCanvas;
    canvas.LineTo(ScreenPoints2.front().x, ScreenPoints2.front().y);
    SelectionList.clear();

    // every second point of the trail is kept: the second, the fourth, ...
    TNn kept;
    for (size_t i = 1; i < ScreenPoints2.size(); i += 2) kept.push_back(ScreenPoints2[i]);
    ScreenPoints2 = kept;
    for (const TPoint& p : ScreenPoints2) canvas.Ellipse(p.x - 1, p.y - 1, p.x + 1, p.y + 1);

    if (ScreenPoints2.size() < 3) {
        // a polygon of fewer than three points encloses nothing: the lasso is
        // armed again for a new trail, and the map stays as it is
        ScreenPoints2.clear();
        WorkPoints.clear();
        LassoMode = 1;
        hourglass.Release();
        Image->Refresh();
        Ui().ShowMessage("Контур лассо слишком мал: обведите участок карты заново.");
        return;
    }

    WorkPoints.clear();
    for (const TPoint& p : ScreenPoints2) {
        TXY m = ScreenToMap(p.x, p.y);
        // the survey edition's lasso is not converted for geographic maps
        if (!IsGpsEdition() && CoordKind == 2 && CoordUnits == 1) GeoToPlane(m.X, m.Y);
        WorkPoints.push_back(m);
    }
    bool done = false;
    {
        // in the survey edition the object picked before stays the current one
        std::optional<TKeepCurrentObject> keep;
        if (IsGpsEdition()) keep.emplace();
        done = LassoDeletes ? EraseMapInPolygon(canvas, WorkPoints, CoordUnits)
                            : CutMapToPolygon(canvas, 0, WorkPoints, CoordUnits);
    }
    WorkPoints.clear();
    ScreenPoints2.clear();
    if (done) {
        ModifiedFlags[0] = 1;
        ModifiedFlags[1] = 1;
    } else {
        // a polygon that encloses nothing was refused (with its message) and
        // the map is as it was: the lasso is armed again for a new trail
        LassoMode = 1;
    }
    Image->Refresh();
}
