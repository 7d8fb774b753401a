#pragma once
// Small helpers of the canvas pixel tests: a white raster canvas, its inked
// pixels and a picture of them for failure messages.

#include "platform/Graphics.h"

#include <QImage>

#include <algorithm>
#include <string>
#include <vector>

struct TTestRaster {
    QImage Img;
    TRasterCanvas C;
    explicit TTestRaster(int w, int h, TColor background = clWhite)
        : Img(w, h, QImage::Format_RGB32), C(&Img)
    {
        Img.fill(QColor(GetRValue(background), GetGValue(background), GetBValue(background)));
    }
    TColor At(int x, int y) { return C.GetPixel(x, y); }
    int W() const { return Img.width(); }
    int H() const { return Img.height(); }

    // The pixels that differ from the background, row by row.
    std::vector<TPoint> Ink(TColor background = clWhite)
    {
        std::vector<TPoint> out;
        for (int y = 0; y < H(); ++y)
            for (int x = 0; x < W(); ++x)
                if (At(x, y) != background)
                    out.push_back(TPoint{x, y});
        return out;
    }
    // Ink bounding box as Left, Top, Right, Bottom (inclusive); all -1 when none.
    TRect InkBox(TColor background = clWhite)
    {
        TRect r{-1, -1, -1, -1};
        bool any = false;
        for (const TPoint& p : Ink(background)) {
            if (!any) {
                r = TRect{p.x, p.y, p.x, p.y};
                any = true;
            }
            r.Left = std::min(r.Left, p.x);
            r.Top = std::min(r.Top, p.y);
            r.Right = std::max(r.Right, p.x);
            r.Bottom = std::max(r.Bottom, p.y);
        }
        return r;
    }
    // "." background, "#" black, other colours by a letter.
    std::string Picture(TColor background = clWhite)
    {
        std::string s = "\n";
        for (int y = 0; y < H(); ++y) {
            for (int x = 0; x < W(); ++x) {
                const TColor c = At(x, y);
                s += c == background ? '.' : c == clBlack ? '#' : c == clRed ? 'r' : c == clBlue ? 'b' : 'o';
            }
            s += '\n';
        }
        return s;
    }
};

inline bool SameImage(const QImage& a, const QImage& b)
{
    if (a.size() != b.size())
        return false;
    for (int y = 0; y < a.height(); ++y)
        for (int x = 0; x < a.width(); ++x)
            if ((a.pixel(x, y) & 0xFFFFFF) != (b.pixel(x, y) & 0xFFFFFF))
                return false;
    return true;
}

// A background with every pixel different, so a raster operation that goes
// wrong anywhere shows.
inline void FillNoise(QImage& img)
{
    uint32_t v = 12345;
    for (int y = 0; y < img.height(); ++y)
        for (int x = 0; x < img.width(); ++x) {
            v = v * 1103515245u + 12345u;
            img.setPixel(x, y, 0xFF000000u | (v >> 8));
        }
}
