#include "support/ForeignEmf.h"

#include <cmath>
#include <cstdio>
#include <cstring>
#include <fstream>
#include <iterator>
#include <stdexcept>
#include <vector>

#if NORIX_HAVE_UEMF
extern "C" {
#include <uemf.h>
}
#endif

const TForeignEmfPixel kForeignEmfPixels[8] = {
    {100, 10, 0x000000}, {50, 50, 0xFF0000}, {68, 68, 0xFF0000}, {150, 50, 0x0000FF},
    {150, 25, 0x0000FF}, {168, 68, 0xFFFFFF}, {105, 94, 0x00FF00}, {120, 84, 0xFFFFFF},
};

#if NORIX_HAVE_UEMF

bool HaveForeignEmfWriter() { return true; }

namespace {

void Check(int rc, const char* what)
{
    if (rc != 0) throw std::runtime_error(std::string("libuemf: ") + what);
}

U_RECTL Box(int l, int t, int r, int b)
{
    U_RECTL x;
    x.left = l;
    x.top = t;
    x.right = r;
    x.bottom = b;
    return x;
}

} // namespace

void WriteForeignEmf(const std::string& path, bool CountOneShort)
{
    EMFTRACK* et = nullptr;
    EMFHANDLES* eht = nullptr;
    Check(emf_start(path.c_str(), 1000000, 250000, &et), "emf_start");
    Check(emf_htable_create(128, 128, &eht), "htable");
    auto add = [&](char* rec) { Check(emf_append(reinterpret_cast<U_ENHMETARECORD*>(rec), et, 1), "append"); };

    add(U_EMRHEADER_set(Box(0, 0, 199, 99), Box(0, 0, 5292, 2646), nullptr, 0, nullptr, sizel_set(1920, 1440),
                        sizel_set(508, 381), 0));
    add(U_EMRSETMAPMODE_set(U_MM_ANISOTROPIC));
    add(U_EMRSETWINDOWEXTEX_set(sizel_set(2000, 1000)));
    add(U_EMRSETVIEWPORTEXTEX_set(sizel_set(200, 100)));
    add(U_EMRSETBKMODE_set(U_TRANSPARENT));
    add(U_EMRSETPOLYFILLMODE_set(U_ALTERNATE));

    // the outlined path: a geometric pen of 20 units (2 pixels)
    uint32_t pen = 0;
    PU_EXTLOGPEN elp = extlogpen_set(U_PS_GEOMETRIC | U_PS_SOLID | U_PS_ENDCAP_FLAT, 20, U_BS_SOLID, U_RGB(0, 0, 0), 0,
                                     0, nullptr);
    add(extcreatepen_set(&pen, eht, nullptr, 0, nullptr, elp));
    free(elp);
    add(selectobject_set(pen, eht));
    add(selectobject_set(U_NULL_BRUSH, eht));
    add(U_EMRBEGINPATH_set());
    U_POINTL at;
    at.x = 200;
    at.y = 100;
    add(U_EMRMOVETOEX_set(at));
    at.x = 1800;
    add(U_EMRLINETO_set(at));
    add(U_EMRENDPATH_set());
    add(U_EMRSTROKEPATH_set(Box(200, 90, 1800, 110)));
    add(selectobject_set(U_NULL_PEN, eht));

    // the red disc: four Béziers in a filled path
    uint32_t red = 0;
    add(createbrushindirect_set(&red, eht, logbrush_set(U_BS_SOLID, U_RGB(255, 0, 0), 0)));
    add(selectobject_set(red, eht));
    const int cx = 500, cy = 500, r = 300, k = int(std::lround(r * 0.5522847498));
    add(U_EMRBEGINPATH_set());
    at.x = cx + r;
    at.y = cy;
    add(U_EMRMOVETOEX_set(at));
    const U_POINT16 curve[12] = {
        point16_set(cx + r, cy + k), point16_set(cx + k, cy + r), point16_set(cx, cy + r),
        point16_set(cx - k, cy + r), point16_set(cx - r, cy + k), point16_set(cx - r, cy),
        point16_set(cx - r, cy - k), point16_set(cx - k, cy - r), point16_set(cx, cy - r),
        point16_set(cx + k, cy - r), point16_set(cx + r, cy - k), point16_set(cx + r, cy),
    };
    add(U_EMRPOLYBEZIERTO16_set(Box(cx - r, cy - r, cx + r, cy + r), 12, curve));
    add(U_EMRCLOSEFIGURE_set());
    add(U_EMRENDPATH_set());
    add(U_EMRFILLPATH_set(Box(cx - r, cy - r, cx + r, cy + r)));

    // the blue square turned about (150, 50) pixels
    uint32_t blue = 0;
    add(createbrushindirect_set(&blue, eht, logbrush_set(U_BS_SOLID, U_RGB(0, 0, 255), 0)));
    add(selectobject_set(blue, eht));
    add(U_EMRSAVEDC_set());
    const float c = float(std::cos(M_PI / 4)), s = float(std::sin(M_PI / 4));
    add(U_EMRSETWORLDTRANSFORM_set(xform_set(c, s, -s, c, 1500, 500)));
    const U_POINT16 square[4] = {point16_set(-200, -200), point16_set(200, -200), point16_set(200, 200),
                                 point16_set(-200, 200)};
    add(U_EMRPOLYGON16_set(Box(-200, -200, 200, 200), 4, square));
    add(U_EMRRESTOREDC_set(-1));

    // the green frame: two outlines in one polygon
    uint32_t green = 0;
    add(createbrushindirect_set(&green, eht, logbrush_set(U_BS_SOLID, U_RGB(0, 255, 0), 0)));
    add(selectobject_set(green, eht));
    const U_POINT16 ring[8] = {point16_set(1000, 700), point16_set(1400, 700), point16_set(1400, 980),
                               point16_set(1000, 980), point16_set(1100, 780), point16_set(1300, 780),
                               point16_set(1300, 900), point16_set(1100, 900)};
    const uint32_t counts[2] = {4, 4};
    add(U_EMRPOLYPOLYGON16_set(Box(1000, 700, 1400, 980), 2, counts, 8, ring));

    add(U_EMREOF_set(0, nullptr, et));
    Check(emf_finish(et, eht), "emf_finish");
    emf_free(&et);
    emf_htable_free(&eht);

    if (CountOneShort) {
        std::ifstream in(path, std::ios::binary);
        std::string bytes((std::istreambuf_iterator<char>(in)), std::istreambuf_iterator<char>());
        in.close();
        uint32_t n;
        std::memcpy(&n, bytes.data() + 52, 4);
        --n;
        std::memcpy(bytes.data() + 52, &n, 4);
        std::ofstream(path, std::ios::binary | std::ios::trunc).write(bytes.data(), std::streamsize(bytes.size()));
    }
}

struct TForeignEmf::TImpl {
    EMFTRACK* Et = nullptr;
    EMFHANDLES* Eht = nullptr;
    void Add(char* rec) { Check(emf_append(reinterpret_cast<U_ENHMETARECORD*>(rec), Et, 1), "append"); }
};

TForeignEmf::TForeignEmf(const std::string& path, int side) : I_(std::make_unique<TImpl>())
{
    Check(emf_start(path.c_str(), 100000, 100000, &I_->Et), "emf_start");
    Check(emf_htable_create(128, 128, &I_->Eht), "htable");
    const int frame = int(std::lround(side * 2540.0 / 96));
    I_->Add(U_EMRHEADER_set(Box(0, 0, side - 1, side - 1), Box(0, 0, frame, frame), nullptr, 0, nullptr,
                            sizel_set(1920, 1440), sizel_set(508, 381), 0));
    I_->Add(selectobject_set(U_NULL_PEN, I_->Eht));
}
TForeignEmf::~TForeignEmf()
{
    if (I_->Et) emf_free(&I_->Et);
    if (I_->Eht) emf_htable_free(&I_->Eht);
}
void TForeignEmf::MapMode(int mode) { I_->Add(U_EMRSETMAPMODE_set(uint32_t(mode))); }
void TForeignEmf::WindowExt(int x, int y) { I_->Add(U_EMRSETWINDOWEXTEX_set(sizel_set(x, y))); }
void TForeignEmf::ViewportExt(int x, int y) { I_->Add(U_EMRSETVIEWPORTEXTEX_set(sizel_set(x, y))); }
void TForeignEmf::WindowOrg(int x, int y)
{
    U_POINTL p;
    p.x = x;
    p.y = y;
    I_->Add(U_EMRSETWINDOWORGEX_set(p));
}
void TForeignEmf::ScaleViewportExt(int xNum, int xDenom, int yNum, int yDenom)
{
    I_->Add(U_EMRSCALEVIEWPORTEXTEX_set(xNum, xDenom, yNum, yDenom));
}
void TForeignEmf::World(std::array<float, 6> m)
{
    I_->Add(U_EMRSETWORLDTRANSFORM_set(xform_set(m[0], m[1], m[2], m[3], m[4], m[5])));
}
void TForeignEmf::ModifyWorld(std::array<float, 6> m, int mode)
{
    I_->Add(U_EMRMODIFYWORLDTRANSFORM_set(xform_set(m[0], m[1], m[2], m[3], m[4], m[5]), uint32_t(mode)));
}
void TForeignEmf::Save() { I_->Add(U_EMRSAVEDC_set()); }
void TForeignEmf::Restore(int level) { I_->Add(U_EMRRESTOREDC_set(level)); }
void TForeignEmf::FillMode(int mode) { I_->Add(U_EMRSETPOLYFILLMODE_set(uint32_t(mode))); }
void TForeignEmf::Brush(unsigned rgb)
{
    uint32_t h = 0;
    I_->Add(createbrushindirect_set(&h, I_->Eht, logbrush_set(U_BS_SOLID, U_RGB(rgb >> 16, (rgb >> 8) & 0xFF, rgb & 0xFF), 0)));
    I_->Add(selectobject_set(h, I_->Eht));
}
void TForeignEmf::Rectangle(int l, int t, int r, int b) { I_->Add(U_EMRRECTANGLE_set(Box(l, t, r, b))); }
void TForeignEmf::PolyPolygon(const std::vector<std::vector<std::pair<int, int>>>& outlines)
{
    std::vector<U_POINT16> pts;
    std::vector<uint32_t> counts;
    for (const auto& o : outlines) {
        counts.push_back(uint32_t(o.size()));
        for (auto [x, y] : o) pts.push_back(point16_set(int16_t(x), int16_t(y)));
    }
    I_->Add(U_EMRPOLYPOLYGON16_set(Box(0, 0, 0, 0), uint32_t(counts.size()), counts.data(), uint32_t(pts.size()),
                                   pts.data()));
}
void TForeignEmf::Finish()
{
    I_->Add(U_EMREOF_set(0, nullptr, I_->Et));
    Check(emf_finish(I_->Et, I_->Eht), "emf_finish");
}

#else

bool HaveForeignEmfWriter() { return false; }
void WriteForeignEmf(const std::string&, bool) { throw std::runtime_error("built without libuemf"); }
struct TForeignEmf::TImpl {};
TForeignEmf::TForeignEmf(const std::string&, int) { throw std::runtime_error("built without libuemf"); }
TForeignEmf::~TForeignEmf() = default;
void TForeignEmf::MapMode(int) {}
void TForeignEmf::WindowExt(int, int) {}
void TForeignEmf::ViewportExt(int, int) {}
void TForeignEmf::WindowOrg(int, int) {}
void TForeignEmf::ScaleViewportExt(int, int, int, int) {}
void TForeignEmf::World(std::array<float, 6>) {}
void TForeignEmf::ModifyWorld(std::array<float, 6>, int) {}
void TForeignEmf::Save() {}
void TForeignEmf::Restore(int) {}
void TForeignEmf::FillMode(int) {}
void TForeignEmf::Brush(unsigned) {}
void TForeignEmf::Rectangle(int, int, int, int) {}
void TForeignEmf::PolyPolygon(const std::vector<std::vector<std::pair<int, int>>>&) {}
void TForeignEmf::Finish() {}

#endif
