#pragma once
// Enhanced metafiles written by libuemf, the library Inkscape's metafile
// export is built on, in the forms other programs' writers give them, for
// the tests of the metafile player and of the commands that import them.
//
// The picture: 200 × 100 pixels at 96 pixels per inch (the frame 5292 × 2646
// hundredths of a millimetre), white where nothing is drawn, drawn in
// logical units of a tenth of a pixel (an anisotropic window of 2000 × 1000
// over a viewport of 200 × 100):
//  - a black line 2 pixels wide from (20, 10) to (180, 10), an outlined path
//    drawn with a geometric pen;
//  - a red disc of radius 30 about (50, 50): a filled path of four Béziers,
//    so (68, 68) is red (a polygon through the curves' end points would
//    leave it white);
//  - a blue square of side 40 turned by 45 degrees about (150, 50) by the
//    world transform, between a saved and a restored state: (150, 25) is
//    blue, (168, 68) white;
//  - a green frame by one polygon of two outlines: outside (100, 70) to
//    (140, 98), its hole (110, 78) to (130, 90): (105, 94) green, (120, 84)
//    white.
// Every colour is drawn without antialiasing, so these pixels are exact.

#include <array>
#include <memory>
#include <string>
#include <utility>
#include <vector>

struct TForeignEmfPixel {
    int X, Y;
    unsigned Rgb; // 0xRRGGBB
};
// The pixels above.
extern const TForeignEmfPixel kForeignEmfPixels[8];

// False when the tests were built without libuemf (libuemf-dev).
bool HaveForeignEmfWriter();
// Writes the picture to path. CountOneShort: the header counts one record
// fewer than the file holds, as LibreOffice's writer does. Throws
// std::runtime_error when libuemf fails.
void WriteForeignEmf(const std::string& path, bool CountOneShort = false);

// A picture of one's own through libuemf: a square of Side pixels at 96
// pixels per inch, records added in order, written by Finish.
class TForeignEmf {
public:
    TForeignEmf(const std::string& path, int side);
    ~TForeignEmf();
    void MapMode(int mode);
    void WindowExt(int x, int y);
    void ViewportExt(int x, int y);
    void WindowOrg(int x, int y);
    void ScaleViewportExt(int xNum, int xDenom, int yNum, int yDenom);
    // M11, M12, M21, M22, Dx, Dy
    void World(std::array<float, 6> m);
    void ModifyWorld(std::array<float, 6> m, int mode);
    void Save();
    void Restore(int level);
    void FillMode(int mode);
    void Brush(unsigned rgb); // a solid brush, selected; the pen is the null pen
    void Rectangle(int l, int t, int r, int b);
    void PolyPolygon(const std::vector<std::vector<std::pair<int, int>>>& outlines);
    void Finish();

private:
    struct TImpl;
    std::unique_ptr<TImpl> I_;
};
