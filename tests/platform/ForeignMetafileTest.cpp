// Metafiles of other programs' writers (libuemf's, as Inkscape's export
// uses it; LibreOffice's header count): read, and played with their paths,
// Béziers, transforms, saved states and fills where the pixels show them.
#include "platform/Files.h"
#include "platform/Metafile.h"

#include "support/ForeignEmf.h"

#include <QTemporaryDir>

#include <gtest/gtest.h>

#include <cstring>
#include <functional>
#include <limits>
#include <vector>

namespace {

class ForeignMetafileTest : public ::testing::Test {
protected:
    void SetUp() override
    {
        if (!HaveForeignEmfWriter()) GTEST_SKIP() << "built without libuemf (libuemf-dev)";
        ASSERT_TRUE(Dir.isValid());
    }
    std::string Path(const char* name) const { return Dir.filePath(name).toStdString(); }

    // The metafile drawn at its own size on white.
    static QImage Played(const TMetafile& mf)
    {
        TBitmap b(mf.Width(), mf.Height());
        b.Canvas().Brush.Color = clWhite;
        b.Canvas().Brush.Style = bsSolid;
        b.Canvas().FillRect(TRect{0, 0, mf.Width(), mf.Height()});
        b.Canvas().Draw(0, 0, mf);
        return b.Image();
    }
    static void ExpectPicture(const QImage& img)
    {
        for (const TForeignEmfPixel& p : kForeignEmfPixels)
            EXPECT_EQ(img.pixel(p.X, p.Y) & 0xFFFFFF, p.Rgb) << "at " << p.X << ", " << p.Y;
    }

    QTemporaryDir Dir;
};

} // namespace

TEST_F(ForeignMetafileTest, PathsBeziersTransformsAndFillsArePlayed)
{
    WriteForeignEmf(Path("ink.emf"));
    TMetafile mf;
    mf.LoadFromFile(Path("ink.emf"));
    EXPECT_EQ(mf.Width(), 200);
    EXPECT_EQ(mf.Height(), 100);
    ExpectPicture(Played(mf));
}

TEST_F(ForeignMetafileTest, AHeaderCountingOtherwiseIsNoFault)
{
    // LibreOffice counts one record fewer; any count is only a hint.
    WriteForeignEmf(Path("ink.emf"));
    WriteForeignEmf(Path("lo.emf"), true);
    const std::string ink = ReadWholeFile(Path("ink.emf"));
    std::string lo = ReadWholeFile(Path("lo.emf"));
    uint32_t a, b;
    std::memcpy(&a, ink.data() + 52, 4);
    std::memcpy(&b, lo.data() + 52, 4);
    ASSERT_EQ(b + 1, a);
    for (uint32_t count : {b, a + 3, 0u}) {
        SCOPED_TRACE(count);
        std::memcpy(lo.data() + 52, &count, 4);
        TMetafile mf;
        mf.LoadFromBytes(lo, "lo.emf");
        EXPECT_EQ(mf.Header().Records, count);
        EXPECT_EQ(mf.RecordCount(), size_t(a));
        ExpectPicture(Played(mf));
    }
}

TEST_F(ForeignMetafileTest, ForeignRecordsThatLieAreRefusedAndWildOnesDrawNothingHarmful)
{
    WriteForeignEmf(Path("ink.emf"));
    const std::string good = ReadWholeFile(Path("ink.emf"));
    TMetafile ref;
    ref.LoadFromBytes(good, "ink.emf");
    auto offsetOf = [&](uint32_t type) {
        for (const TEmfRecord& r : ref.Records())
            if (r.Type == type) return size_t(r.Offset);
        ADD_FAILURE() << "no record " << type;
        return size_t(0);
    };
    auto put = [](std::string& s, size_t at, uint32_t v) { std::memcpy(s.data() + at, &v, 4); };
    // Outlines whose counts do not add up, or more than the record holds.
    struct TCase {
        const char* Name;
        size_t At;
        uint32_t Value;
        const char* Reason;
    };
    const size_t poly = offsetOf(EMR_POLYPOLYGON16), bezier = offsetOf(EMR_POLYBEZIERTO16);
    const TCase cases[] = {
        {"outline counts", poly + 32, 5, "сумма точек фигур"},
        {"outline count", poly + 24, 0x40000000, "число фигур"},
        {"points of both", poly + 28, 9, "сумма точек фигур"},
        {"bezier points", bezier + 24, 0x1000000, "число точек"},
    };
    for (const TCase& c : cases) {
        SCOPED_TRACE(c.Name);
        std::string bad = good;
        put(bad, c.At, c.Value);
        TMetafile mf;
        try {
            mf.LoadFromBytes(bad, "bad.emf");
            ADD_FAILURE() << "read";
        } catch (const EFileError& e) {
            EXPECT_NE(std::string(e.what()).find(c.Reason), std::string::npos) << e.what();
        }
        EXPECT_FALSE(mf.HasPicture());
    }

    // A world transform far past the picture, one that is no number, a
    // restore of a state never saved: the file is read and played, and the
    // rest of the picture is as ever.
    const size_t world = offsetOf(EMR_SETWORLDTRANSFORM), restore = offsetOf(EMR_RESTOREDC);
    const float huge = 1e30f, nan = std::numeric_limits<float>::quiet_NaN();
    uint32_t hugeBits, nanBits;
    std::memcpy(&hugeBits, &huge, 4);
    std::memcpy(&nanBits, &nan, 4);
    for (int k = 0; k < 3; ++k) {
        SCOPED_TRACE(k);
        std::string wild = good;
        if (k == 0) put(wild, world + 8, hugeBits);
        if (k == 1) put(wild, world + 8, nanBits);
        if (k == 2) put(wild, restore + 8, uint32_t(-5));
        TMetafile mf;
        mf.LoadFromBytes(wild, "wild.emf");
        const QImage img = Played(mf);
        // the huge square covers the disc drawn before it; the restore of
        // nothing leaves the frame turned
        if (k > 0) {
            EXPECT_EQ(img.pixel(50, 50) & 0xFFFFFF, 0xFF0000u);
        }
        if (k < 2) {
            EXPECT_EQ(img.pixel(105, 94) & 0xFFFFFF, 0x00FF00u);
        }
    }
}

TEST_F(ForeignMetafileTest, MappingModesWorldTransformsAndFillModes)
{
    // Each case fills something red in a picture of 100 × 100 pixels; the
    // pixels named must be red (in) or white (out).
    using TPixel = std::pair<int, int>;
    struct TCase {
        const char* Name;
        std::function<void(TForeignEmf&)> Draw;
        std::vector<TPixel> In, Out;
    };
    const std::vector<std::vector<std::pair<int, int>>> ring = {{{10, 10}, {90, 10}, {90, 90}, {10, 90}},
                                                                {{30, 30}, {70, 30}, {70, 70}, {30, 70}}};
    const TCase cases[] = {
        {"hundredths of a millimetre, y up: 1323 of them are 50 pixels",
         [](TForeignEmf& e) {
             e.MapMode(3);
             e.Rectangle(0, 0, 1323, -1323);
         },
         {{25, 25}, {45, 45}},
         {{75, 25}, {25, 75}}},
        {"isotropic: the smaller scale both ways",
         [](TForeignEmf& e) {
             e.MapMode(7);
             e.WindowExt(100, 100);
             e.ViewportExt(50, 100);
             e.Rectangle(0, 0, 100, 100);
         },
         {{25, 25}, {45, 45}},
         {{75, 25}, {25, 75}}},
        {"anisotropic with a window origin and a scaled viewport",
         [](TForeignEmf& e) {
             e.MapMode(8);
             e.WindowOrg(100, 100);
             e.WindowExt(100, 100);
             e.ViewportExt(200, 100);
             e.ScaleViewportExt(1, 2, 1, 1); // x: 200 → 100
             e.Rectangle(150, 100, 200, 150);
         },
         {{75, 25}},
         {{25, 25}, {75, 75}}},
        {"left multiply: the new map first (scale, then move)",
         [](TForeignEmf& e) {
             e.World({1, 0, 0, 1, 50, 0});
             e.ModifyWorld({0.5f, 0, 0, 0.5f, 0, 0}, 2);
             e.Rectangle(0, 0, 100, 100);
         },
         {{75, 25}},
         {{25, 25}, {75, 75}}},
        {"right multiply: the new map after (move, then scale)",
         [](TForeignEmf& e) {
             e.World({1, 0, 0, 1, 50, 0});
             e.ModifyWorld({0.5f, 0, 0, 0.5f, 0, 0}, 3);
             e.Rectangle(0, 0, 100, 100);
         },
         {{50, 25}},
         {{10, 25}, {90, 25}, {50, 75}}},
        {"a restore two levels back",
         [](TForeignEmf& e) {
             e.World({1, 0, 0, 1, 50, 0});
             e.Save();
             e.World({1, 0, 0, 1, 500, 0});
             e.Save();
             e.World({1, 0, 0, 1, 900, 0});
             e.Restore(-2);
             e.Rectangle(0, 0, 40, 40);
         },
         {{70, 20}},
         {{20, 20}}},
        {"the identity by modify",
         [](TForeignEmf& e) {
             e.World({1, 0, 0, 1, 50, 0});
             e.ModifyWorld({0, 0, 0, 0, 0, 0}, 1);
             e.Rectangle(0, 0, 40, 40);
         },
         {{20, 20}},
         {{70, 20}}},
        {"two outlines the same way round, alternate: the hole stays open",
         [&](TForeignEmf& e) {
             e.FillMode(1);
             e.PolyPolygon(ring);
         },
         {{20, 50}, {80, 50}},
         {{50, 50}, {95, 50}}},
        {"two outlines the same way round, winding: the hole is filled",
         [&](TForeignEmf& e) {
             e.FillMode(2);
             e.PolyPolygon(ring);
         },
         {{20, 50}, {50, 50}},
         {{95, 50}}},
    };
    int n = 0;
    for (const TCase& c : cases) {
        SCOPED_TRACE(c.Name);
        const std::string path = Path(("case" + std::to_string(n++) + ".emf").c_str());
        {
            TForeignEmf e(path, 100);
            e.Brush(0xFF0000);
            c.Draw(e);
            e.Finish();
        }
        TMetafile mf;
        mf.LoadFromFile(path);
        const QImage img = Played(mf);
        for (auto [x, y] : c.In)
            EXPECT_EQ(img.pixel(x, y) & 0xFFFFFF, 0xFF0000u) << "in " << x << ", " << y;
        for (auto [x, y] : c.Out)
            EXPECT_EQ(img.pixel(x, y) & 0xFFFFFF, 0xFFFFFFu) << "out " << x << ", " << y;
    }
}
