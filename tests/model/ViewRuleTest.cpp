// The map view: map point to screen point and back.

#include "ModelTestSupport.h"

#include "dialogkit/OrnUnit.h"
#include "model/ViewRule.h"

namespace {

class ViewRuleTest : public ModelTest {
protected:
    void SetUp() override
    {
        ModelTest::SetUp();
        ViewXTop = 4000100;
        ViewYLeft = 500000;
        ViewScale = 0.5L;
    }
};

TEST_F(ViewRuleTest, TheNorthWestCornerIsTheScreenOrigin)
{
    EXPECT_EQ(MapToScreen(4000100, 500000), (TPoint{0, 0}));
    EXPECT_EQ(ScreenToMap(0, 0), (TXY{4000100, 500000}));
    EXPECT_EQ(MapToScreen(4000000, 500200), (TPoint{100, 50}));
    EXPECT_EQ(ScreenToMap(100, 50), (TXY{4000000, 500200}));
}

TEST_F(ViewRuleTest, HalvesRoundToEven)
{
    // (Y − left) × 0.5 = 0.5, 1.5, 2.5 → 0, 2, 2
    EXPECT_EQ(MapToScreen(4000100, 500001).x, 0);
    EXPECT_EQ(MapToScreen(4000100, 500003).x, 2);
    EXPECT_EQ(MapToScreen(4000100, 500005).x, 2);
    EXPECT_EQ(MapToScreen(4000099, 500000).y, 0);
    EXPECT_EQ(MapToScreen(4000097, 500000).y, 2);
}

TEST_F(ViewRuleTest, WithNoScaleEveryPointIsAtTheOrigin)
{
    ViewScale = 0;
    EXPECT_EQ(MapToScreen(1, 2), (TPoint{0, 0}));
    EXPECT_EQ(MapToScreen(-4e6, 9e9), (TPoint{0, 0}));
    EXPECT_EQ(ScreenToMap(10, 10), (TXY{4000100, 500000})); // no division by zero
}

TEST_F(ViewRuleTest, OverAnOrientedRasterTheOrientationTakesOver)
{
    TOrnPts img{}, gnd{};
    img[0] = {0, 0}, img[1] = {100, 0}, img[2] = {0, 100};
    gnd[0] = {1000, 5000}, gnd[1] = {1000, 5200}, gnd[2] = {800, 5000};
    TDn resid;
    ASSERT_EQ(FitOrientation(3, img, gnd, 1, 2, 0, ActiveOrn, resid), "");
    CoordKind = 1;
    VectorizerMode = 1;
    EXPECT_EQ(MapToScreen(900, 5100), (TPoint{50, 50}));
    const TXY p = ScreenToMap(50, 50);
    EXPECT_NEAR(p.X, 900, 1e-9);
    EXPECT_NEAR(p.Y, 5100, 1e-9);
    // the plain rule stays available
    EXPECT_EQ(ViewToScreen(4000100, 500000), (TPoint{0, 0}));
}

} // namespace
