#include "model/ViewUnit.h"

#include "common/Edition.h"
#include "platform/Numbers.h"
#include "platform/Widgets.h"

#include <QCursor>
#include <QGuiApplication>
#include <QScreen>

#include <cmath>
#include <map>

void GetScreenSize(TCanvas& Canvas, int& Width, int& Height)
{
    // The map picture's canvas stands for the screen (as a picture compatible
    // with the screen does on Windows).
    if (dynamic_cast<TRasterCanvas*>(&Canvas)) {
        if (const QScreen* screen = QGuiApplication::primaryScreen()) {
            const QSize size = screen->geometry().size() * screen->devicePixelRatio();
            Width = size.width();
            Height = size.height();
            return;
        }
    }
    const TRect r = Canvas.ClipRect();
    Width = r.Width();
    Height = r.Height();
}

void FitViewScale(TCanvas& Canvas, long double& Scale, double XTop, double XBottom, double YRight, double YLeft)
{
    const long double north = static_cast<long double>(XTop) - XBottom;
    const long double east = static_cast<long double>(YRight) - YLeft;
    if (north == 0 && east == 0) return;
    int width = 0, height = 0;
    GetScreenSize(Canvas, width, height);
    long double extent = north > east ? north : east;
    int pixels = north > east ? height : width;
    if (IsGpsEdition()) {
        // The survey edition fits the east extent to the screen height; a
        // survey along one north-south line (no east extent) fits its north
        // extent instead.
        extent = east != 0 ? east : north;
        pixels = height;
    }
    if (!(extent > 0) || !std::isfinite(extent) || pixels <= 0) return;
    Scale = static_cast<long double>(pixels) / extent;
}

void ZoomToRect(TCanvas& Canvas, int Left, int Top, int Right, int Bottom, double& XTop, double& XBottom,
                double& YRight, double& YLeft, long double& Scale)
{
    if (!(Scale > 0) || !std::isfinite(Scale)) return;
    if (Left == Right || Top == Bottom) return;
    XBottom = static_cast<double>(XTop - Bottom / Scale);
    YRight = static_cast<double>(YLeft + Right / Scale);
    XTop = static_cast<double>(XTop - Top / Scale);
    YLeft = static_cast<double>(YLeft + Left / Scale);
    FitViewScale(Canvas, Scale, XTop, XBottom, YRight, YLeft);
}

void ZoomInTwice(TCanvas& Canvas, long double& Scale, double& XTop, double& YLeft, double& XBottom,
                 double& YRight)
{
    const double c = (XTop + XBottom) / 2;
    const double d = (YLeft + YRight) / 2;
    XTop = c + (XTop - c) / 2;
    XBottom = c - (XTop - c) / 2;
    YLeft = d - (d - YLeft) / 2;
    YRight = d + (d - YLeft) / 2;
    FitViewScale(Canvas, Scale, XTop, XBottom, YRight, YLeft);
}

namespace {

// The sample of one span at t (the uniform cubic B-spline basis).
long double SplineAt(long double p0, long double p1, long double p2, long double p3, long double t)
{
    return ((-p0 + 3 * p1 - 3 * p2 + p3) / 6) * t * t * t + ((p0 - 2 * p1 + p2) / 2) * t * t
           + ((p2 - p0) / 2) * t + (p0 + 4 * p1 + p2) / 6;
}

// The 8 samples of each span of the first n points, in order.
TNn SplineSamples(const TNn& pts, int n)
{
    TNn out;
    if (n < 2) return out;
    // Control points: both ends doubled.
    std::vector<TPoint> c(static_cast<size_t>(n) + 2);
    c[0] = c[1] = pts[0];
    for (int k = 2; k <= n; ++k) c[static_cast<size_t>(k)] = pts[static_cast<size_t>(k - 1)];
    c[static_cast<size_t>(n) + 1] = pts[static_cast<size_t>(n - 1)];
    out.reserve(8 * static_cast<size_t>(n - 1));
    for (int j = 1; j <= n - 1; ++j) {
        const TPoint& a = c[static_cast<size_t>(j - 1)];
        const TPoint& b = c[static_cast<size_t>(j)];
        const TPoint& e = c[static_cast<size_t>(j + 1)];
        const TPoint& f = c[static_cast<size_t>(j + 2)];
        for (int k = 0; k <= 7; ++k) {
            const long double t = static_cast<long double>(k) / 7;
            out.push_back(TPoint{RoundEven(SplineAt(a.x, b.x, e.x, f.x, t)), RoundEven(SplineAt(a.y, b.y, e.y, f.y, t))});
        }
    }
    return out;
}

// N cut to the points there are; 0 for none.
int ClampCount(int n, const TNn& pts)
{
    if (n <= 0) return 0;
    return static_cast<size_t>(n) > pts.size() ? static_cast<int>(pts.size()) : n;
}

} // namespace

TNn SplineOpenPoints(const TNn& Pts, int N)
{
    const int n = ClampCount(N, Pts);
    if (n == 0) return Pts;
    if (n == 1) return TNn{Pts[0]};
    TNn curve;
    curve.reserve(1 + 8 * static_cast<size_t>(n - 1));
    curve.push_back(Pts[0]);
    const TNn samples = SplineSamples(Pts, n);
    curve.insert(curve.end(), samples.begin(), samples.end());
    curve.back() = Pts[static_cast<size_t>(n - 1)];
    return curve;
}

void DrawSplineOpen(TCanvas& Canvas, int Kind, int N, TNn& Pts)
{
    (void)Kind;
    const int n = ClampCount(N, Pts);
    if (n == 0) return;
    if (n == 1) {
        Pts = TNn{Pts[0]};
        return;
    }
    const TPoint last = Pts[static_cast<size_t>(n - 1)];
    const TNn samples = SplineSamples(Pts, n);
    Canvas.MoveTo(Pts[0].x, Pts[0].y);
    TNn curve;
    curve.reserve(1 + samples.size());
    curve.push_back(Pts[0]);
    for (const TPoint& s : samples) {
        curve.push_back(s);
        Canvas.LineTo(s.x, s.y);
    }
    curve.back() = last;
    Canvas.LineTo(last.x, last.y);
    Pts = std::move(curve);
}

void DrawSplineFilled(TCanvas& Canvas, int N, TNn& Pts)
{
    const int n = ClampCount(N, Pts);
    TNn samples = SplineSamples(Pts, n);
    if (!samples.empty()) Canvas.Polygon(samples);
    Pts = std::move(samples);
}

namespace {

std::map<int, QCursor>& Cursors()
{
    static std::map<int, QCursor> cursors;
    return cursors;
}

} // namespace

void SetImageCursor(int Number, const std::string& ResourceName, TImage& Image)
{
    // The program's own cursors by resource name; any other name finds none
    // and the number falls back to the standard arrow.
    const QCursor cursor = ResourceName == "CRUZCURS" ? QCursor(Qt::CrossCursor) : QCursor(Qt::ArrowCursor);
    Cursors()[Number] = cursor;
    Image.setCursor(cursor);
}
