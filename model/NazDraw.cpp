#include "model/NazDraw.h"

#include "common/DVarGlob.h"
#include "common/Edition.h"
#include "geocalc/GeoCalcCpp.h"
#include "model/ViewRule.h"
#include "platform/Numbers.h"
#include "platform/TextCodec.h"
#include "platform/UiServices.h"

#include <QColor>
#include <QFont>
#include <QPalette>
#include <QWidget>

#include <algorithm>
#include <array>
#include <cmath>
#include <exception>
#include <numbers>
#include <string_view>
#include <vector>

namespace {

constexpr double kFalseEasting = 500000.0;
constexpr const char* kNameFailed = "Ошибка при выводе названия";

// The letters of a UTF-8 text, one character each.
std::vector<std::string> Letters(const std::string& text)
{
    std::vector<std::string> out;
    for (size_t i = 0; i < text.size();) {
        size_t j = i + 1;
        while (j < text.size() && (static_cast<unsigned char>(text[j]) & 0xC0) == 0x80) ++j;
        out.emplace_back(text, i, j - i);
        i = j;
    }
    return out;
}

// Letters that take 1.25 letter steps along a curved baseline.
bool IsWideLetter(std::string_view letter)
{
    static constexpr std::array<std::string_view, 14> kWide{"Ы", "М", "Ш", "ы", "м", "ш", "Ф",
                                                            "ф", "Щ", "щ", "Ж", "ж", "Ю", "ю"};
    return std::find(kWide.begin(), kWide.end(), letter) != kWide.end();
}

// The raster letter spacing for a font size.
int RasterSpacing(int32_t size) { return size > 15 ? 8 : 3; }

// A device coordinate; points far off every device are kept 2^30 from the
// origin, so that the canvas can still add a text's extent to them.
int32_t Clamp32(long double v) { return std::clamp(RoundEven(v), -(1 << 30), 1 << 30); }

// Puts a text out at (x1, y1) turned toward (x2, y2) in the canvas font, with
// the escapement set for this one text. CellSize, when above 0, is the font
// size whose cell height the text takes. A font size of 0 puts nothing out.
void PutTurned(TCanvas& canvas, const std::string& text, int x1, int y1, int x2, int y2, int32_t cellSize = 0)
{
    if (text.empty()) return;
    struct TFontBack {
        TCanvas& C;
        int32_t Escapement, Size;
        ~TFontBack()
        {
            C.Font.Escapement = Escapement;
            C.Font.Size = Size;
        }
    } back{canvas, canvas.Font.Escapement, canvas.Font.Size};
    if (cellSize > 0) canvas.Font.Size = cellSize;
    if (canvas.Font.Size <= 0) return;
    x1 = Clamp32(x1);
    y1 = Clamp32(y1);
    x2 = Clamp32(x2);
    y2 = Clamp32(y2);
    double angle = 0;
    SegmentAngle(x1, y1, x2, y2, angle);
    canvas.Font.Escapement = RoundEven(-10.0L * angle);
    canvas.TextOut(x1, y1, text);
}

// DrawRotatedText with the vectorizer handling chosen by the caller.
void RotatedText(TCanvas& canvas, const std::string& text, int x1, int y1, int x2, int y2, bool vectorizer)
{
    struct TSizeBack {
        TCanvas& C;
        int32_t Size;
        ~TSizeBack()
        {
            C.Font.Size = Size;
            C.SetTextCharacterExtra(0);
        }
    } back{canvas, canvas.Font.Size};
    canvas.Brush.Color = clWhite;
    canvas.Brush.Style = bsClear;
    if (text.empty() || canvas.Font.Size <= 0) return;
    if (vectorizer) {
        const int h = canvas.TextExtent(text).cy;
        canvas.SetTextCharacterExtra(RasterSpacing(canvas.Font.Size));
        canvas.Font.Size = h;
    }
    PutTurned(canvas, text, x1, y1, x2, y2);
}

// The canvas font of a name: its face, style, size and colour (white while
// erasing).
void SetNameFont(TCanvas& canvas, const TNazvFields& name, int32_t size)
{
    canvas.Font.Name = name.FontName;
    canvas.Font.Style = 0;
    canvas.Font.SetBold(name.Bold != 0);
    canvas.Font.SetItalic(name.Italic != 0);
    canvas.Font.Size = size;
    canvas.Font.Color = NameEraseFlag ? clWhite : name.Color;
}

long double Distance(const TPoint& a, const TPoint& b)
{
    const long double dx = static_cast<long double>(b.x) - a.x;
    const long double dy = static_cast<long double>(b.y) - a.y;
    return std::sqrt(dx * dx + dy * dy);
}


} // namespace

void SegmentAngle(int X1, int Y1, int X2, int Y2, double& Angle)
{
    if (Y2 == Y1) {
        Angle = 0;
        return;
    }
    const double dx = static_cast<double>(X2) - X1;
    const double dy = static_cast<double>(Y2) - Y1;
    // the angle from the y axis, then by quadrant
    const double t = std::atan(std::fabs(dx) / std::fabs(dy)) * 180.0 / std::numbers::pi;
    if (dy > 0)
        Angle = dx >= 0 ? 90.0 - t : 90.0 + t;
    else
        Angle = dx >= 0 ? -90.0 + t : 270.0 - t;
}

void DrawRotatedText(TCanvas& Canvas, const std::string& Text, int X1, int Y1, int X2, int Y2, int)
{
    // the survey edition never lays its map over a raster
    RotatedText(Canvas, Text, X1, Y1, X2, Y2, VectorizerMode != 0 && !IsGpsEdition());
}

void PrintRotatedText(TCanvas& Canvas, const std::string& Text, int X1, int Y1, int X2, int Y2)
{
    RotatedText(Canvas, Text, X1, Y1, X2, Y2, false);
}

void ResampleBaseline(int Count, const TNn& Points, TNn& Out, double Step)
{
    Out.clear();
    const int n = std::min<long long>(std::max(Count, 0), static_cast<long long>(Points.size()));
    if (n == 0) return;
    Out.push_back(Points[0]);
    if (!(Step > 0) || !std::isfinite(Step)) return;

    // control points: the first and the last doubled
    auto control = [&](int j) -> const TPoint& { return Points[std::clamp(j - 1, 0, n - 1)]; };
    double qx = Points[0].x, qy = Points[0].y;
    for (int i = 1; i <= n - 1; ++i) {
        const TPoint &p0 = control(i - 1), &p1 = control(i), &p2 = control(i + 1), &p3 = control(i + 2);
        auto coefficients = [](double c0, double c1, double c2, double c3) {
            return std::array<double, 4>{(-c0 + 3 * c1 - 3 * c2 + c3) / 6, (c0 - 2 * c1 + c2) / 2, (c2 - c0) / 2,
                                         (c0 + 4 * c1 + c2) / 6};
        };
        const auto cx = coefficients(p0.x, p1.x, p2.x, p3.x);
        const auto cy = coefficients(p0.y, p1.y, p2.y, p3.y);
        double r = 0;
        for (int k = 0; k <= 9; ++k) {
            const double t = k / 9.0;
            const double sx = ((cx[0] * t + cx[1]) * t + cx[2]) * t + cx[3];
            const double sy = ((cy[0] * t + cy[1]) * t + cy[2]) * t + cy[3];
            r += GeoDistanse(qx, qy, sx, sy);
            if (r >= Step) {
                r = 0;
                double d = 0, a = 0;
                Dirug(qx, sx, qy, sy, d, a);
                if (a == GEOCALC_NO_ANGLE) continue;
                const double nx = qx + Step * std::cos(a), ny = qy + Step * std::sin(a);
                Out.push_back(TPoint{Clamp32(nx), Clamp32(ny)});
                qx = nx;
                qy = ny;
            }
        }
    }
}

void DrawNameAlongBaseline(TCanvas& Canvas, const std::string& Text, int Count, const TNn& Points, uint8_t KeepSize,
                           uint8_t Vectorizer)
{
    const int32_t saved = Canvas.Font.Size;
    // The survey edition has no raster letter spacing, writes on a white
    // clear brush, keeps no least size for a two-point name and leaves the
    // font at the size it was drawn in (DrawName sets it back).
    const bool gps = IsGpsEdition();
    if (gps) Vectorizer = 0;
    Canvas.Brush.Color = gps ? clWhite : clSilver;
    Canvas.Brush.Style = bsClear;
    const int n = std::min<long long>(std::max(Count, 0), static_cast<long long>(Points.size()));
    const std::vector<std::string> letters = Letters(Text);
    const int length = static_cast<int>(letters.size());
    if (n == 0 || length == 0) return;

    if (n == 1) {
        // no direction: level at the point
        const int x = Clamp32(Points[0].x), y = Points[0].y;
        PutTurned(Canvas, Text, x, y, x + 20, y);
        return;
    }

    if (n == 2) {
        int32_t cellSize = 0;
        if (!KeepSize) {
            const long double s = Distance(Points[0], Points[1]) / (length + 1);
            if (Canvas.Font.Size > s) Canvas.Font.Size = RoundEven(s);
            if (Canvas.Font.Size < 4 && !gps) Canvas.Font.Size = 4;
            if (Vectorizer) {
                // the text keeps the cell height of the fitted font and takes
                // the raster letter spacing
                const int h = Canvas.TextExtent(Text).cy;
                Canvas.SetTextCharacterExtra(RasterSpacing(Canvas.Font.Size));
                cellSize = Canvas.Font.Size;
                Canvas.Font.Size = h;
            }
        }
        PutTurned(Canvas, Text, Points[0].x, Points[0].y, Points[1].x, Points[1].y, cellSize);
        if (!gps) Canvas.Font.Size = saved;
        Canvas.SetTextCharacterExtra(0);
        return;
    }

    long double total = 0;
    for (int i = 1; i < n; ++i) total += Distance(Points[i - 1], Points[i]);
    const long double s = total / length;
    if (!KeepSize && Canvas.Font.Size > s) Canvas.Font.Size = RoundEven(s);
    ResampleBaseline(n, Points, ScreenPoints2, static_cast<double>(s));
    ScreenPoints2.push_back(Points[n - 1]);

    TPoint c = ScreenPoints2[0];
    std::string last = Text; // the text last handed to the drawing step
    double a = 0;
    for (int k = 1; k <= length; ++k) {
        if (k < static_cast<int>(ScreenPoints2.size())) {
            const TPoint& p = ScreenPoints2[k - 1];
            const TPoint& q = ScreenPoints2[k];
            double d = 0, ak = 0;
            Dirug(p.x, q.x, p.y, q.y, d, ak);
            if (ak == GEOCALC_NO_ANGLE) {
                Ui().ShowMessage("Ошибка в координатах названия: " + Text + "\n" + "Экранные координаты X="
                                 + std::to_string(c.x) + " Y=" + std::to_string(c.y));
                PutTurned(Canvas, last, Points[0].x, Points[0].y, Points[n - 1].x, Points[n - 1].y);
                if (!gps) Canvas.Font.Size = saved;
                Canvas.SetTextCharacterExtra(0);
                return;
            }
            a = ak;
        }
        // letters past the resampled points carry on in the last direction
        const std::string& letter = letters[k - 1];
        const long double f = IsWideLetter(letter) ? 1.25L : 1.0L;
        const TPoint e{Clamp32(static_cast<long double>(c.x) + RoundEven(std::cos(a) * s * f)),
                       Clamp32(static_cast<long double>(c.y) + RoundEven(std::sin(a) * s * f))};
        PutTurned(Canvas, letter, c.x, c.y, e.x, e.y);
        last = letter;
        c = e;
    }
    Canvas.SetTextCharacterExtra(0);
}

void DrawName(TNazv& Name, TCanvas& Canvas)
{
    const bool gps = IsGpsEdition();
    try {
        if (gps) {
            Canvas.Brush.Color = clWhite;
            Canvas.Brush.Style = bsClear;
        }
        MapToScreenPoints(Name.Points, ScreenPoints);
        const std::string& text = Name.ShownText();
        if (!text.empty()) {
            SetNameFont(Canvas, Name, Name.Size);
            DrawNameAlongBaseline(Canvas, text, static_cast<int>(ScreenPoints.size()), ScreenPoints, 0,
                                  gps ? 0 : VectorizerMode);
            // the survey edition's layout leaves the fitted size on the canvas
            if (gps) Canvas.Font.Size = Name.Size;
        }
        ScreenPoints.clear();
        ScreenPoints2.clear();
        if (VectorizerMode && !gps) {
            Canvas.Font.Color = Name.Color;
            Canvas.Font.Size = Name.Size;
        }
    } catch (const std::exception&) {
        ScreenPoints.clear();
        ScreenPoints2.clear();
        Canvas.SetTextCharacterExtra(0);
        Ui().ShowMessage(kNameFailed);
    }
}

void DrawAllNames(TCanvas& Canvas, uint8_t NamesShown, uint8_t ShowHidden)
{
    if (!NamesShown) return;
    for (const auto& name : NameList) {
        CurrentName = name.get();
        // the survey edition draws its hidden names too
        if (name->Flag == 1 && !ShowHidden && !IsGpsEdition()) continue;
        DrawName(*name, Canvas);
    }
}

void PrintName(TNazv& Name, TCanvas& Canvas, int Margin, uint8_t Units, double FontFactor, double Factor)
{
    try {
        const long double g = static_cast<long double>(ScaleDenominator) * Factor / 1000;
        const long double m = RoundEven(Margin * g);
        ScreenPoints.resize(Name.Points.size());
        if (CoordKind == 2 && Units == 1) {
            double x0 = 0, y0 = 0;
            Mblxy(ViewXTop, ViewYLeft, AxialMeridian, x0, y0);
            y0 += kFalseEasting;
            for (size_t i = 0; i < Name.Points.size(); ++i) {
                double x = 0, y = 0;
                Mblxy(Name.Points[i].X, Name.Points[i].Y, AxialMeridian, x, y);
                y += kFalseEasting;
                ScreenPoints[i] = TPoint{Clamp32(m + RoundEven((static_cast<long double>(y) - y0) * Factor)),
                                         Clamp32(m + RoundEven((static_cast<long double>(x0) - x) * Factor))};
            }
        } else {
            for (size_t i = 0; i < Name.Points.size(); ++i) {
                const TXY& p = Name.Points[i];
                ScreenPoints[i] = TPoint{Clamp32(m + RoundEven((static_cast<long double>(p.Y) - ViewYLeft) * Factor)),
                                         Clamp32(m + RoundEven((static_cast<long double>(ViewXTop) - p.X) * Factor))};
            }
        }
        const std::string& text = Name.ShownText();
        if (!text.empty()) {
            SetNameFont(Canvas, Name, RoundMul(FontFactor, Name.Size));
            DrawNameAlongBaseline(Canvas, text, static_cast<int>(ScreenPoints.size()), ScreenPoints, 1, 0);
        }
        ScreenPoints.clear();
    } catch (const std::exception&) {
        ScreenPoints.clear();
        Canvas.SetTextCharacterExtra(0);
        Ui().ShowMessage(kNameFailed);
    }
}

void ApplyCurrentFont(TCanvas& Canvas, TNazvFields& Name)
{
    Name.FontName = TruncateCp1251(CurrentFontName, 25);
    Name.Bold = CurrentBold;
    Name.Italic = CurrentItalic;
    Name.Size = CurrentFontSize;
    Name.Color = CurrentFontColor;
    Canvas.Font.Style = 0;
    Canvas.Font.SetBold(CurrentBold != 0);
    Canvas.Font.SetItalic(CurrentItalic != 0);
    Canvas.Font.Name = Name.FontName;
    Canvas.Font.Color = CurrentFontColor;
    Canvas.Font.Size = CurrentFontSize;
}

void ApplyCurrentFontToControl(QWidget& Control)
{
    QFont f = Control.font();
    f.setFamily(QString::fromStdString(CurrentFontName));
    if (CurrentFontSize > 0) f.setPointSize(CurrentFontSize);
    f.setBold(CurrentBold != 0);
    f.setItalic(CurrentItalic != 0);
    Control.setFont(f);
    QPalette p = Control.palette();
    const QColor colour(GetRValue(CurrentFontColor), GetGValue(CurrentFontColor), GetBValue(CurrentFontColor));
    p.setColor(QPalette::WindowText, colour);
    p.setColor(QPalette::Text, colour);
    p.setColor(QPalette::ButtonText, colour);
    Control.setPalette(p);
    Control.resize(Control.width(), 2 * CurrentFontSize);
}

void InstallNameDrawing()
{
    DrawNameHook = [](TNazv& Name, TCanvas& Canvas) { DrawName(Name, Canvas); };
}
