/*
 * Moves the whole map in place by a shift, a rotation or a shear, and draws the sheet frame and
 * the coordinate grid. The object transforms check their input before any point changes, then walk
 * ObjectList, moving vertices and anchors and drawing each object as they go; CurrentObject ends
 * on the last one walked. The grid works in plane coordinates: it finds the frame corners,
 * collects clipped segments, and only then converts their ends to the map's units and draws them.
 */
#include "model/TransformUnit.h"
#include "platform/Hourglass.h"

#include "common/DVarGlob.h"
#include "common/MainFormBase.h"
#include "geocalc/GeoCalcCpp.h"
#include "model/DrawObjUnit.h"
#include "model/NazGaz.h"
#include "model/TObjUn.h"
#include "model/UzelsUnit.h"
#include "model/ViewRule.h"
#include "platform/Colors.h"
#include "platform/Graphics.h"
#include "platform/Numbers.h"
#include "platform/UiServices.h"

#include <QCursor>
#include <QGuiApplication>

#include <algorithm>
#include <cmath>
#include <exception>
#include <string>
#include <vector>

const char* const kShiftRefusedMessage = "Сдвиг не выполнен: величина сдвига не является числом.";
const char* const kRotateRefusedMessage =
    "Поворот не выполнен: точка направления совпадает с центром поворота.";
const char* const kShearRefusedMessage =
    "Коррекция не выполнена: область просмотра не имеет размера или поправка не является числом.";
const char* const kGridStepMessage = "Сетка не построена: неверный шаг сетки.";
const char* const kGridCornersMessage = "Сетка не построена: неверные углы листа.";

namespace {


// ScreenPoints is emptied however the loop ends.
struct TClearScreenPoints {
    ~TClearScreenPoints() { ScreenPoints.clear(); }
};

bool Finite(double v) { return std::isfinite(v); }

// The map canvas of the main window, where the previews go (none without a
// main window).
TCanvas* PreviewCanvas() { return Form1 ? Form1->MapCanvas : nullptr; }

// The polyline of ScreenPoints in a red pen over a white brush.
void DrawPreview(TCanvas* Canvas)
{
    if (!Canvas || ScreenPoints.size() < 2) return;
    Canvas->Pen.Color = clRed;
    Canvas->Brush.Color = clWhite;
    Canvas->Polyline(ScreenPoints);
}

// The vertices that are drawn: the first PointCount of the list (none for an
// emptied object).
size_t DrawnCount(const TObj& o)
{
    // Taking the smaller of the two sizes keeps the preview loops inside Points even if the count
    // exceeds the list.
    return o.PointCount > 0 ? std::min(static_cast<size_t>(o.PointCount), o.Points.size()) : 0;
}

// Turns (X, Y) about (CX, CY) by Rot; a point on the centre stays.
void Turn(double CX, double CY, double Rot, double& X, double& Y)
{
    // The point keeps its distance d and its direction a grows by Rot. About (0, 0) with Rot =
    // π/2, the point (10, 0) has d = 10 and a = 0 and lands on (0, 10).
    double d = 0, a = 0;
    Dirug(CX, X, CY, Y, d, a);
    if (a == GEOCALC_NO_ANGLE) return;
    X = CX + d * std::cos(a + Rot);
    Y = CY + d * std::sin(a + Rot);
}

// The coefficients of the sheet-size correction; false when the view cannot
// carry the correction asked.
struct TShear {
    double Xc = 0, Yc = 0, kX = 0, kY = 0;
};

bool MakeShear(double A, double B, TShear& s)
{
    if (!Finite(A) || !Finite(B) || !Finite(ViewXTop) || !Finite(ViewXBottom) || !Finite(ViewYRight)
        || !Finite(ViewYLeft))
        return false;
    const double hX = (ViewXTop - ViewXBottom) / 2;
    const double hY = (ViewYRight - ViewYLeft) / 2;
    if ((A != 0 && hY == 0) || (B != 0 && hX == 0)) return false;
    s.Xc = (ViewXTop + ViewXBottom) / 2;
    s.Yc = (ViewYRight + ViewYLeft) / 2;
    // With ViewYLeft = 0, ViewYRight = 200 and A = 5, hY is 100 and kX is 0.05: a point on the
    // right edge moves 5 in X, one at the centre not at all.
    s.kX = A != 0 ? A / hY : 0;
    s.kY = B != 0 ? B / hX : 0;
    return Finite(s.kX) && Finite(s.kY);
}

// One formula for every point the correction moves (vertices, anchors, names,
// nodes): both coordinates from the point before the step, so a node or a name
// on a line end stays on it.
void ShearPoint(const TShear& s, double& X, double& Y)
{
    // Y is written first, so the X line needs the saved y. With the centre at (0, 0), kX = 0.05
    // and kY = 0.1, the point (10, 100) becomes (15, 101); the new Y would have given X = 15.05.
    const double x = X, y = Y;
    Y = y + s.kY * (x - s.Xc);
    X = x + s.kX * (y - s.Yc);
}

// The crossing of segment a1–a2 with segment b1–b2, when there is one.
bool Crossing(const TXY& a1, const TXY& a2, const TXY& b1, const TXY& b2, TXY& out)
{
    double x = 0, y = 0;
    int32_t flag = 0;
    DoisLine(a1.X, a1.Y, a2.X, a2.Y, b1.X, b1.Y, b2.X, b2.Y, x, y, flag);
    // On failure out stays untouched, so the callers use it only after a true result.
    if (flag != 1) return false;
    out = TXY{x, y};
    return true;
}

double Frac(double v) { return v - std::trunc(v); }

constexpr int64_t kMaxGridLines = 100000;

} // namespace

bool ShiftAllObjects(TCanvas& Canvas, double dX, double dY)
{
    if (!Finite(dX) || !Finite(dY)) {
        Ui().ShowMessage(kShiftRefusedMessage);
        return false;
    }
    TKrugDMessageScope circles;
    for (const auto& obj : ObjectList) {
        TObj& o = *obj;
        CurrentObject = &o;
        for (TXY& p : o.Points) {
            p.X += dX;
            p.Y += dY;
        }
        for (TChars& c : o.Chars) {
            c.Anchor1.X += dX;
            c.Anchor1.Y += dY;
            c.Anchor2.X += dX;
            c.Anchor2.Y += dY;
        }
        // The object has already moved when drawing throws. Letting the exception out would leave
        // the objects after it, and the nodes, unshifted.
        try {
            DrawObject(o, Canvas, 0);
        } catch (const std::exception&) {
            Ui().ShowMessage("Ошибка в объекте N=" + IntToStr(o.Number));
        }
    }
    for (const auto& node : NodeList) {
        node->X += dX;
        node->Y += dY;
    }
    return true;
}

bool RotateAllObjects(double CX, double CY, double X1, double Y1, double X2, double Y2)
{
    double d1 = 0, a1 = 0, d2 = 0, a2 = 0;
    Dirug(CX, X1, CY, Y1, d1, a1);
    Dirug(CX, X2, CY, Y2, d2, a2);
    if (a1 == GEOCALC_NO_ANGLE || a2 == GEOCALC_NO_ANGLE) {
        Ui().ShowMessage(kRotateRefusedMessage);
        return false;
    }
    const double rot = a2 - a1;
    THourglass hourglass;
    TClearScreenPoints clear;
    TCanvas* preview = PreviewCanvas();
    for (const auto& obj : ObjectList) {
        TObj& o = *obj;
        CurrentObject = &o;
        for (TXY& p : o.Points) Turn(CX, CY, rot, p.X, p.Y);
        // The vertices are already turned here, so the preview shows the new position. An emptied
        // object gives an empty list, and DrawPreview then draws nothing although its vertices did
        // turn.
        ScreenPoints.resize(DrawnCount(o));
        for (size_t k = 0; k < ScreenPoints.size(); ++k) ScreenPoints[k] = MapToScreen(o.Points[k]);
        for (TChars& c : o.Chars) {
            Turn(CX, CY, rot, c.Anchor1.X, c.Anchor1.Y);
            Turn(CX, CY, rot, c.Anchor2.X, c.Anchor2.Y);
        }
        DrawPreview(preview);
    }
    ScreenPoints.clear();
    RotateAllNames(CX, CY, X1, Y1, X2, Y2);
    for (const auto& node : NodeList) Turn(CX, CY, rot, node->X, node->Y);
    return true;
}

bool ShearAllObjects(double A, double B)
{
    TShear s;
    if (!MakeShear(A, B, s)) {
        Ui().ShowMessage(kShearRefusedMessage);
        return false;
    }
    THourglass hourglass;
    TClearScreenPoints clear;
    TCanvas* preview = PreviewCanvas();
    for (const auto& obj : ObjectList) {
        TObj& o = *obj;
        CurrentObject = &o;
        for (TXY& p : o.Points) ShearPoint(s, p.X, p.Y);
        ScreenPoints.resize(DrawnCount(o));
        for (size_t k = 0; k < ScreenPoints.size(); ++k) ScreenPoints[k] = ViewToScreen(o.Points[k].X, o.Points[k].Y);
        for (TChars& c : o.Chars) {
            ShearPoint(s, c.Anchor1.X, c.Anchor1.Y);
            ShearPoint(s, c.Anchor2.X, c.Anchor2.Y);
        }
        DrawPreview(preview);
    }
    ScreenPoints.clear();
    ShearAllNames(A, B);
    return true;
}

bool ShearAllNodes(double A, double B)
{
    // The coefficients are worked out again from the current view bounds, so the view must not
    // change between ShearAllObjects and this call, or the nodes would leave the line ends they
    // sit on.
    TShear s;
    if (!MakeShear(A, B, s)) {
        Ui().ShowMessage(kShearRefusedMessage);
        return false;
    }
    THourglass hourglass;
    for (const auto& node : NodeList) {
        CurrentNode = node.get();
        ShearPoint(s, node->X, node->Y);
    }
    return true;
}

void DrawSheetFrame(TCanvas& Canvas, const TDn& Corners)
{
    if (Corners.size() < 4) return;
    TPoint p[5];
    for (int k = 0; k < 4; ++k) p[k] = MapToScreen(Corners[static_cast<size_t>(k)]);
    p[4] = p[0];
    Canvas.MoveTo(p[0].x, p[0].y);
    for (int k = 1; k < 5; ++k) Canvas.LineTo(p[k].x, p[k].y);
}

bool DrawCoordinateGrid(TCanvas& Canvas, int32_t Step, const TDn& Corners)
{
    if (Step < 1) {
        Ui().ShowMessage(kGridStepMessage);
        return false;
    }
    const bool geographic = CoordKind == 2;
    const bool radians = geographic && CoordUnits == 1;
    // The order matters to the clipping below: F[0]–F[1] is the north side, F[1]–F[2] the east,
    // F[3]–F[2] the south and F[0]–F[3] the west. X is the northing, Y the easting.
    TXY F[4];
    if (geographic) {
        if (Corners.size() < 4) {
            Ui().ShowMessage(kGridCornersMessage);
            return false;
        }
        for (int k = 0; k < 4; ++k) {
            const TXY& c = Corners[static_cast<size_t>(k)];
            double x = 0, y = 0;
            Mblxy(c.X, c.Y, AxialMeridian, x, y);
            // toMap takes the same 500000 off before Mxybl, so the two must stay equal.
            F[k] = TXY{x, y + 500000.0};
        }
    } else {
        F[0] = TXY{ViewXTop, ViewYLeft};
        F[1] = TXY{ViewXTop, ViewYRight};
        F[2] = TXY{ViewXBottom, ViewYRight};
        F[3] = TXY{ViewXBottom, ViewYLeft};
    }
    double maxX = F[0].X, minX = F[0].X, maxY = F[0].Y, minY = F[0].Y;
    for (const TXY& f : F) {
        // Tested corner by corner because std::max and std::min can pass over a NaN unnoticed.
        if (!Finite(f.X) || !Finite(f.Y)) {
            Ui().ShowMessage(kGridCornersMessage);
            return false;
        }
        maxX = std::max(maxX, f.X);
        minX = std::min(minX, f.X);
        maxY = std::max(maxY, f.Y);
        minY = std::min(minY, f.Y);
    }
    const double step = Step;

    // Lines of constant northing, from the top down.
    double Xa = 1000.0 * std::trunc(maxX / 1000.0);
    // With maxX = 6053700 and a step of 2000, Xa = 6053000 is 3026.5 steps and drops to 6052000,
    // which is 3026 steps.
    if (Frac(Xa / step) == 0.5) Xa -= step / 2;
    double Xb = 1000.0 * std::trunc(minX / 1000.0);
    if (Frac(Xb / step) == 0.5)
        Xb += step / 2;
    else
        Xb += step;
    // Lines of constant easting, from the west.
    double Ya = 1000.0 * std::trunc(minY / 1000.0);
    // With minY = 500200 and a step of 1000, Ya goes from 500000 to 501000. A west edge exactly on
    // a whole step keeps its line, whereas Xb above moves up in either case.
    if (Frac(Ya / step) == 0.5)
        Ya += step / 2;
    else if (Ya < minY)
        Ya += step;
    const double Yb = 1000.0 * std::trunc(maxY / 1000.0);

    const double qN = (Xa - Xb) / step;
    const double qM = (Yb - Ya) / step;
    // Compared as doubles, before the conversion to integers and before the segment lists grow.
    if (qN > kMaxGridLines || qM > kMaxGridLines) {
        Ui().ShowMessage(kGridStepMessage);
        return false;
    }
    // These count steps, so the loops run to N and M inclusive. With maxX = 6054700, minX =
    // 6050200 and a step of 1000, Xa = 6054000 and Xb = 6051000 give N = 3, four lines. A count of
    // -1 draws none.
    const int64_t N = RoundEven64(qN);
    const int64_t M = RoundEven64(qM);

    WorkPoints.assign(F, F + 4);
    Canvas.Pen.Width = 1;
    if (radians) {
        DrawSheetFrame(Canvas, Corners);
    } else {
        DrawSheetFrame(Canvas, WorkPoints);
    }

    // Clipping is done in the plane, where grid lines run parallel to the axes; on a map in
    // radians each line is then drawn straight between its two converted ends.
    struct TSegment {
        TXY A, B;
    };
    std::vector<TSegment> northings; // west end, east end
    std::vector<TSegment> eastings;  // south end, north end
    for (int64_t i = 0; i <= N; ++i) {
        const double x = Xa - static_cast<double>(i) * step;
        const TXY w0{x, minY}, e0{x, maxY};
        TSegment s{w0, e0};
        TXY c;
        // The north side may slant across the first line. With F[0].X = 6053900, F[1].X = 6054100
        // and x = 6054000, the north-west corner lies below the line, so its west end is outside
        // the sheet and A moves to the crossing.
        if (i == 0) {
            if (F[0].X < x && x < F[1].X && Crossing(w0, e0, F[0], F[1], c)) s.A = c;
            if (F[1].X < x && x < F[0].X && Crossing(w0, e0, F[0], F[1], c)) s.B = c;
        }
        if (i == N) {
            if (F[3].X < x && x < F[2].X && Crossing(w0, e0, F[3], F[2], c)) s.B = c;
            if (F[2].X < x && x < F[3].X && Crossing(w0, e0, F[3], F[2], c)) s.A = c;
        }
        // A line that passes above the north-west corner misses the west side, so the end cut by
        // the north side stays.
        if (Crossing(w0, e0, F[0], F[3], c)) s.A = c;
        if (Crossing(w0, e0, F[1], F[2], c)) s.B = c;
        northings.push_back(s);
    }
    for (int64_t j = 0; j <= M; ++j) {
        const double y = Ya + static_cast<double>(j) * step;
        const TXY s0{minX, y}, n0{maxX, y};
        TSegment s{s0, n0};
        TXY c;
        // The same cut for the west side: when the south-west corner lies west of the line and the
        // north-west corner east of it, the north end is outside the sheet and B moves.
        if (j == 0) {
            if (F[3].Y < y && y < F[0].Y && Crossing(s0, n0, F[0], F[3], c)) s.B = c;
            if (F[0].Y < y && y < F[3].Y && Crossing(s0, n0, F[0], F[3], c)) s.A = c;
        }
        if (j == M) {
            if (F[1].Y < y && y < F[2].Y && Crossing(s0, n0, F[1], F[2], c)) s.B = c;
            if (F[2].Y < y && y < F[1].Y && Crossing(s0, n0, F[1], F[2], c)) s.A = c;
        }
        if (Crossing(s0, n0, F[3], F[2], c)) s.A = c;
        if (Crossing(s0, n0, F[0], F[1], c)) s.B = c;
        eastings.push_back(s);
    }

    auto toMap = [&](const TXY& p) {
        if (!radians) return p;
        double B = 0, L = 0;
        Mxybl(p.X, p.Y - 500000.0, B, L);
        return TXY{B, L + AxialMeridian};
    };
    auto line = [&](const TXY& from, const TXY& to) {
        const TPoint a = MapToScreen(toMap(from));
        const TPoint b = MapToScreen(toMap(to));
        Canvas.MoveTo(a.x, a.y);
        Canvas.LineTo(b.x, b.y);
    };
    for (const TSegment& s : eastings) line(s.B, s.A);
    for (const TSegment& s : northings) line(s.A, s.B);
    return true;
}
