// Label texts, the piece and line generators, marks along lines, area fills
// and the small figures of both families, each on a small point list in DXF
// units.
#include "AcadTestSupport.h"

#include "export/AcadUnit10.h"
#include "export/AcadUnit5.h"

#include <gmock/gmock.h>

#include <cmath>

using ::testing::ElementsAre;
using ::testing::ElementsAreArray;
using P2 = std::pair<double, double>;

namespace {

class AcadSignsTest : public AcadTest {
protected:
    void SetUp() override
    {
        AcadTest::SetUp();
        DxfLayer = "L";
        ColorByLayer = 1;
    }
    // The entities written so far; DxfFile is emptied.
    static std::vector<TDxfEntity> Take() { return ParseEntities(TakeDxf()); }
    static std::vector<std::vector<P2>> Lines(const std::vector<TDxfEntity>& es)
    {
        std::vector<std::vector<P2>> out;
        for (const TPiece& p : Pieces(es)) {
            std::vector<P2> pts;
            for (const auto& [x, y] : p.Pts) pts.emplace_back(std::round(x * 10) / 10, std::round(y * 10) / 10);
            out.push_back(pts);
        }
        return out;
    }
    static std::vector<P2> Centres(const std::vector<TDxfEntity>& es)
    {
        std::vector<P2> out;
        for (const TCircle& c : Circles(es)) out.emplace_back(c.X, c.Y);
        return out;
    }
    static void Label(uint8_t type, uint8_t orientation, const std::string& text)
    {
        static TChars c;
        c = TChars{};
        c.Type = type;
        c.Orientation = orientation;
        c.Text = text;
        CurrentChars = &c;
    }
};

} // namespace

// ---------------------------------------------------------------------------
// Label texts

TEST_F(AcadSignsTest, StandardFractionLabelPlacesItsValuesAndBar)
{
    Label(5, 1, "A;BC;12;3;x;");
    AcadChars(100, 200, 200, 200, 1);
    const auto es = Take();
    EXPECT_THAT(Texts(es), ElementsAre(TTextAt{"A", 90, 200, "0.0"}, TTextAt{"BC", 110, 200, "0.0"},
                                       TTextAt{"12", 130, 210, "0.0"}, TTextAt{"3", 130, 195, "0.0"},
                                       TTextAt{"x", 150, 205, "0.0"}));
    ASSERT_EQ(CountNames(es)["LINE"], 1);
    const TDxfEntity& bar = *std::find_if(es.begin(), es.end(), [](const TDxfEntity& e) { return e.Name == "LINE"; });
    EXPECT_EQ(bar.Get("6"), "DASH");
    EXPECT_EQ(bar.Num("10"), 130);
    EXPECT_EQ(bar.Num("20"), 208);
    EXPECT_EQ(bar.Num("11"), 140);
    EXPECT_EQ(bar.Num("21"), 208);
}

TEST_F(AcadSignsTest, LayoutSixWritesItsNumeratorEvenWhenEmpty)
{
    Label(6, 1, "a;b;;;;f;");
    AcadChars(100, 200, 200, 200, 0);
    auto es = Take();
    EXPECT_THAT(Texts(es), ElementsAre(TTextAt{"a", 110, 205, "0.0"}, TTextAt{"b", 110, 190, "0.0"},
                                       TTextAt{"", 100, 205, "0.0"}, TTextAt{"f", 90, 195, "0.0"}));
    EXPECT_EQ(CountNames(es)["LINE"], 0);

    Label(6, 1, "a;b;cc;dd;e;f;");
    AcadChars(100, 200, 200, 200, 0);
    es = Take();
    EXPECT_THAT(Texts(es), ElementsAre(TTextAt{"a", 110, 205, "0.0"}, TTextAt{"b", 110, 190, "0.0"},
                                       TTextAt{"cc", 80, 195, "0.0"}, TTextAt{"dd", 60, 205, "0.0"},
                                       TTextAt{"e", 60, 185, "0.0"}, TTextAt{"f", 50, 195, "0.0"}));
    EXPECT_EQ(CountNames(es)["LINE"], 1);
}

TEST_F(AcadSignsTest, LabelsAlongTheAnchorsMoveToTheRightOfTheirDirection)
{
    // Due north: 7.5 units to the right, rounded to 8, east of the anchors.
    Label(1, 2, "7;");
    AcadChars(0, 0, 0, 100, 0);
    EXPECT_THAT(Texts(Take()), ElementsAre(TTextAt{"7", 8, 0, "90.0"}));
    // Due east: 8 units south; the first value ends at the anchor.
    Label(2, 2, "ab;c;");
    AcadChars(0, 0, 100, 0, 0);
    EXPECT_THAT(Texts(Take()), ElementsAre(TTextAt{"ab", -20, -8, "0.0"}, TTextAt{"c", 10, -8, "0.0"}));
}

TEST_F(AcadSignsTest, FractionAlongTheAnchors)
{
    Label(5, 2, "A;BC;12;3;x;");
    AcadChars(0, 0, 100, 0, 0);
    const auto es = Take();
    EXPECT_THAT(Texts(es), ElementsAre(TTextAt{"A", -10, -8, "0.0"}, TTextAt{"BC", 10, -8, "0.0"},
                                       TTextAt{"12", 30, -3, "0.0"}, TTextAt{"3", 35, -23, "0.0"},
                                       TTextAt{"x", 50, -8, "0.0"}));
    const TDxfEntity& bar = *std::find_if(es.begin(), es.end(), [](const TDxfEntity& e) { return e.Name == "LINE"; });
    EXPECT_EQ(bar.Num("10"), 35);
    EXPECT_EQ(bar.Num("11"), 44);
    EXPECT_EQ(bar.Num("21"), -8);
}

TEST_F(AcadSignsTest, EmptyLayoutsAndValuesWriteNothing)
{
    Label(3, 1, "a;b;");
    AcadChars(0, 0, 10, 0, 0);
    EXPECT_TRUE(Take().empty());
    Label(4, 1, ";b;");
    AcadChars(0, 0, 10, 0, 0);
    EXPECT_THAT(Texts(Take()), ElementsAre(TTextAt{"b", 10, 0, "0.0"}));
    // Coinciding anchors: taken as running along x.
    Label(1, 2, "z;");
    AcadChars(5, 5, 5, 5, 0);
    EXPECT_THAT(Texts(Take()), ElementsAre(TTextAt{"z", 15, -3, "0.0"}));
}

// ---------------------------------------------------------------------------
// Pieces and walkers

TEST_F(AcadSignsTest, DashLineCarriesItsPatternAcrossVertices)
{
    AcadDashLine({{0, 0}, {100, 0}}, 10, 20, 1);
    EXPECT_THAT(Lines(Take()), ElementsAre(ElementsAre(P2{0, 0}, P2{20, 0}), ElementsAre(P2{30, 0}, P2{50, 0}),
                                           ElementsAre(P2{60, 0}, P2{80, 0}), ElementsAre(P2{90, 0}, P2{100, 0})));
    // A dash cut by a vertex goes on with what is left of it; a segment of
    // length 0 is skipped.
    AcadDashLine({{0, 0}, {15, 0}, {15, 0}, {15, 15}}, 10, 20, 1);
    EXPECT_THAT(Lines(Take()), ElementsAre(ElementsAre(P2{0, 0}, P2{15, 0}), ElementsAre(P2{15, 0}, P2{15, 5})));
    // One point: nothing.
    AcadDashLine({{0, 0}}, 10, 20, 1);
    EXPECT_TRUE(Take().empty());
}

TEST_F(AcadSignsTest, WestOfTheOriginIsARealPlaceNotABreak)
{
    AcadDashLine({{-50, 0}, {-10, 0}}, 10, 20, 1);
    EXPECT_THAT(Lines(Take()), ElementsAre(ElementsAre(P2{-50, 0}, P2{-30, 0}), ElementsAre(P2{-20, 0}, P2{-10, 0})));
}

TEST_F(AcadSignsTest, SignDashesStartAnewOnALongSegment)
{
    AcadDashSignLine({{0, 0}, {30, 0}, {30, 100}}, 0, 5, 40, 1, 2);
    const auto es = Take();
    EXPECT_THAT(Lines(es), ElementsAre(ElementsAre(P2{0, 0}, P2{30, 0}), ElementsAre(P2{30, 0}, P2{30, 40}),
                                       ElementsAre(P2{30, 50}, P2{30, 90})));
    EXPECT_THAT(Centres(es), ElementsAre(P2{30, 45}, P2{30, 95}));
}

TEST_F(AcadSignsTest, SignDashesOfKindOneCarryBarsAtBothEnds)
{
    AcadDashSignLine({{0, 0}, {100, 0}}, 1, 10, 30, 3, 3);
    const auto es = Take();
    EXPECT_THAT(Lines(es), ElementsAre(ElementsAre(P2{0, 5}, P2{0, -5}), ElementsAre(P2{0, 0}, P2{30, 0}),
                                       ElementsAre(P2{30, 5}, P2{30, -5}), ElementsAre(P2{50, 5}, P2{50, -5}),
                                       ElementsAre(P2{50, 0}, P2{80, 0}), ElementsAre(P2{80, 5}, P2{80, -5})));
    EXPECT_THAT(Centres(es), ElementsAre(P2{40, 0}, P2{90, 0}));
    const auto pieces = Pieces(es);
    EXPECT_DOUBLE_EQ(pieces[0].Width, 0.6);
    EXPECT_DOUBLE_EQ(pieces[1].Width, 3);
    // Kind 3: a cross in place of the circle.
    AcadDashSignLine({{0, 0}, {50, 0}}, 3, 10, 30, 1, 2);
    const auto crosses = Take();
    EXPECT_TRUE(Circles(crosses).empty());
    EXPECT_THAT(Lines(crosses), ElementsAre(ElementsAre(P2{0, 0}, P2{30, 0}), ElementsAre(P2{42, 0}, P2{38, 0}),
                                            ElementsAre(P2{40, -2}, P2{40, 2})));
}

TEST_F(AcadSignsTest, CircleAndRingAndDotWalkers)
{
    AcadDashCircleLine({{0, 0}, {100, 0}}, 2, 5, 10, 1, 2);
    auto es = Take();
    EXPECT_EQ(Lines(es).size(), 6u);
    EXPECT_THAT(Centres(es), ElementsAre(P2{30, 0}, P2{65, 0}, P2{100, 0}));

    // A ring dash is a dash, a circle between two blanks of one radius and a
    // dash; with one plain dash the pattern is the ring dash alone.
    AcadDashRingLine({{0, 0}, {34, 0}}, 1, 5, 10, 1, 2);
    es = Take();
    EXPECT_THAT(Lines(es), ElementsAre(ElementsAre(P2{0, 0}, P2{4, 0}), ElementsAre(P2{8, 0}, P2{12, 0}),
                                       ElementsAre(P2{17, 0}, P2{21, 0}), ElementsAre(P2{25, 0}, P2{29, 0})));
    EXPECT_THAT(Centres(es), ElementsAre(P2{6, 0}, P2{23, 0}));
    double x = 0, y = 0;
    AcadCircleDash(x, y, 10, 0, 1, 2);
    es = Take();
    EXPECT_THAT(Lines(es), ElementsAre(ElementsAre(P2{0, 0}, P2{4, 0}), ElementsAre(P2{8, 0}, P2{12, 0})));
    EXPECT_THAT(Centres(es), ElementsAre(P2{6, 0}));
    EXPECT_DOUBLE_EQ(x, 12);

    AcadDashDotsLine({{0, 0}, {60, 0}}, 3, 5, 10, 1, 1);
    es = Take();
    EXPECT_EQ(Lines(es).size(), 2u);
    EXPECT_THAT(Centres(es), ElementsAre(P2{15, 0}, P2{20, 0}, P2{25, 0}, P2{45, 0}, P2{50, 0}, P2{55, 0}));
}

TEST_F(AcadSignsTest, OffsetListsTakeTheLaterSegmentsOffset)
{
    TNn left, right;
    AcadOffsetLists({{0, 0}, {100, 0}, {100, 100}}, 10, left, right);
    EXPECT_THAT(left, ElementsAre(TPoint{0, 10}, TPoint{90, 0}, TPoint{90, 100}));
    EXPECT_THAT(right, ElementsAre(TPoint{0, -10}, TPoint{110, 0}, TPoint{110, 100}));
    AcadParallelPair({{0, 0}, {100, 0}}, 10, 1);
    EXPECT_THAT(Lines(Take()), ElementsAre(ElementsAre(P2{0, 10}, P2{100, 10}), ElementsAre(P2{0, -10}, P2{100, -10})));
    // Dotted: dots of the width, two offsets apart.
    AcadDottedPair({{0, 0}, {50, 0}}, 10, 1);
    EXPECT_EQ(Lines(Take()).size(), 6u);
}

TEST_F(AcadSignsTest, ArrowsCrossesAndMarksAtVertices)
{
    AcadArrowLine({{0, 0}, {10, 0}, {10, 0}}, 5, 1);
    EXPECT_EQ(Lines(Take()).size(), 1u); // no head on a zero-length last segment
    AcadArrowLine({{0, 0}, {100, 0}}, 10, 1);
    const auto arrow = Lines(Take());
    ASSERT_EQ(arrow.size(), 3u);
    EXPECT_THAT(arrow[1], ElementsAre(P2{100, 0}, P2{91.3, -5}));
    EXPECT_THAT(arrow[2], ElementsAre(P2{100, 0}, P2{91.3, 5}));

    AcadLineCross({{0, 0}, {10, 0}, {10, 10}}, 10, 1);
    EXPECT_THAT(Lines(Take()), ElementsAre(ElementsAre(P2{0, 0}, P2{10, 0}), ElementsAre(P2{10, 0}, P2{10, 10}),
                                           ElementsAre(P2{17, 3}, P2{-3, 3}), ElementsAre(P2{7, -7}, P2{7, 13})));

    // A segment shorter than six sizes gets its vertex marks only.
    AcadArrowMarksLine({{0, 0}, {50, 0}}, 1, 10, 1);
    auto es = Take();
    EXPECT_EQ(Lines(es).size(), 1u);
    EXPECT_THAT(Centres(es), ElementsAre(P2{0, 0}, P2{50, 0}));
    AcadArrowMarksLine({{0, 0}, {100, 0}}, 0, 10, 1);
    es = Take();
    EXPECT_EQ(Lines(es).size(), 1u + 1u + 4u + 1u); // line, bar, two heads, bar
    EXPECT_TRUE(Circles(es).empty());
}

TEST_F(AcadSignsTest, CombTeethShrinkAndAShortCombHasNone)
{
    AcadComb(0, 0, 1, 0, 10, 1); // 1 / 2.5 rounds to 0 teeth
    EXPECT_EQ(Lines(Take()).size(), 1u);
    AcadComb(0, 0, 20, 0, 20, 1);
    const auto comb = Lines(Take());
    ASSERT_EQ(comb.size(), 5u);
    EXPECT_THAT(comb[1], ElementsAre(P2{1.7, 0}, P2{1.7, 10}));
    EXPECT_THAT(comb[3], ElementsAre(P2{11.7, 0}, P2{11.7, 6.7}));
}

TEST_F(AcadSignsTest, SlopeSignPairsMarksOfBothLines)
{
    TNn lower{{0, -20}, {40, -20}};
    AcadSlopeSign(1000, {{0, 0}, {40, 0}}, lower, 10, 20, 1);
    EXPECT_THAT(Lines(Take()),
                ElementsAre(ElementsAre(P2{0, 0}, P2{40, 0}), ElementsAre(P2{10, -10}, P2{10, 0}),
                            ElementsAre(P2{20, -20}, P2{20, 0}), ElementsAre(P2{30, -10}, P2{30, 0}),
                            ElementsAre(P2{40, -20}, P2{40, 0})));
    EXPECT_THAT(SlopeLowerMarks({{0, 0}, {30, 0}}, 3), ElementsAre(TPoint{10, 0}, TPoint{20, 0}, TPoint{30, 0}));
    EXPECT_TRUE(SlopeLowerMarks({{0, 0}, {30, 0}}, 0).empty());
}

TEST_F(AcadSignsTest, SlopeSignMovesTheCompanionsFirstPointSquare)
{
    TNn lower{{-5, 20}, {40, 20}};
    AcadSlopeSign(1000, {{0, 0}, {40, 0}}, lower, 10, 20, 1);
    Take();
    EXPECT_EQ(lower[0], (TPoint{0, 20}));
    // Code 1651: no upper line, rows of five circles.
    TNn lower2{{0, -20}, {20, -20}};
    AcadSlopeSign(1651, {{0, 0}, {20, 0}}, lower2, 10, 20, 1);
    const auto es = Take();
    EXPECT_TRUE(Lines(es).empty());
    EXPECT_EQ(Circles(es).size(), 15u); // at the start and at two marks
    EXPECT_DOUBLE_EQ(Circles(es)[0].R, 2);
}

// ---------------------------------------------------------------------------
// Marks along lines

TEST_F(AcadSignsTest, MarksStandEveryStepOfWalkedLength)
{
    std::vector<P2> at;
    for (const TLineMark& m : AcadMarkWalk({{0, 0}, {100, 0}}, 10)) at.emplace_back(m.X, m.Y);
    EXPECT_EQ(at.size(), 9u);
    EXPECT_EQ(at.back(), (P2{90, 0}));
    at.clear();
    for (const TLineMark& m : AcadMarkWalk({{0, 0}, {25, 0}, {25, 25}}, 10)) at.emplace_back(m.X, m.Y);
    EXPECT_THAT(at, ElementsAre(P2{10, 0}, P2{20, 0}, P2{25, 5}, P2{25, 15}));
    // A mark exactly at an inner vertex is placed there.
    at.clear();
    for (const TLineMark& m : AcadMarkWalk({{0, 0}, {20, 0}, {20, 15}}, 10)) at.emplace_back(m.X, m.Y);
    EXPECT_THAT(at, ElementsAre(P2{10, 0}, P2{20, 0}, P2{20, 10}));
}

TEST_F(AcadSignsTest, Family10MarksByCode)
{
    // 401: a stroke on the right; nine on a 100-unit line.
    LineMarks10(401, {{0, 0}, {100, 0}}, 10, 12, 1);
    auto lines = Lines(Take());
    ASSERT_EQ(lines.size(), 9u);
    EXPECT_THAT(lines[0], ElementsAre(P2{10, -12}, P2{10, 0}));
    // 411: three ticks on the first segment only.
    LineMarks10(411, {{0, 0}, {100, 0}, {100, 100}}, 10, 12, 1);
    EXPECT_THAT(Lines(Take()), ElementsAre(ElementsAre(P2{0, -12}, P2{0, 0}), ElementsAre(P2{100, -12}, P2{100, 0}),
                                           ElementsAre(P2{50, -12}, P2{50, 0})));
    // 3150: left, right, left ...
    LineMarks10(3150, {{0, 0}, {35, 0}}, 10, 5, 1);
    EXPECT_THAT(Lines(Take()), ElementsAre(ElementsAre(P2{10, 0}, P2{10, 5}), ElementsAre(P2{20, 0}, P2{20, -5}),
                                           ElementsAre(P2{30, 0}, P2{30, 5})));
    // 2560: small and large circles, beginning with a small one.
    LineMarks10(2560, {{0, 0}, {35, 0}}, 10, 4, 1);
    const auto circles = Circles(Take());
    ASSERT_EQ(circles.size(), 3u);
    EXPECT_EQ(circles[0].R, 2);
    EXPECT_EQ(circles[1].R, 4);
    // A code without a mark writes nothing.
    LineMarks10(4017, {{0, 0}, {100, 0}}, 10, 4, 1);
    EXPECT_TRUE(Take().empty());
}

TEST_F(AcadSignsTest, PairsAndTriplesOfBarsKeepTheWalkShortByTheirRoom)
{
    // Each figure takes Size (a triple twice Size) of the walk besides the
    // step; where less than that is left on the segment the figure is left
    // out and the walk goes on with the next segment. The centres of the
    // bars, in the order written.
    struct TCase {
        int32_t Code;
        TNn Line;
        double Step, Size;
        std::vector<P2> Bars;
    };
    const TCase cases[] = {
        // the pair at 10; at 20 there is no room for its second bar
        {902, {{0, 0}, {23, 0}}, 10, 5, {{10, 0}, {12.5, 0}}},
        {1030, {{0, 0}, {23, 0}}, 10, 5, {{10, 0}, {12.5, 0}}},
        // every figure shortens the rest of the walk: four pairs, not five
        {902, {{0, 0}, {80, 0}}, 15, 5, {{15, 0}, {17.5, 0}, {30, 0}, {32.5, 0}, {45, 0}, {47.5, 0}, {60, 0}, {62.5, 0}}},
        // a segment that ends with exactly a step left starts the next one afresh
        {902, {{0, 0}, {25, 0}, {25, 30}}, 10, 5, {{10, 0}, {12.5, 0}, {25, 10}, {25, 12.5}, {25, 20}, {25, 22.5}}},
        // no room at the mark on the first segment: the walk carries its
        // length left less the room (13 - 5 = 8), so the next mark comes
        // 10 - 8 = 2 along the second segment
        {902, {{0, 0}, {13, 0}, {13, 40}}, 10, 5, {{13, 2}, {13, 4.5}, {13, 12}, {13, 14.5}, {13, 22}, {13, 24.5}}},
        // a triple takes twice Size
        {903, {{0, 0}, {100, 0}}, 40, 10, {{40, 0}, {45, 0}, {50, 0}}},
    };
    for (const TCase& c : cases) {
        LineMarks10(c.Code, c.Line, c.Step, c.Size, 1);
        std::vector<P2> centres;
        for (const auto& line : Lines(Take())) {
            ASSERT_EQ(line.size(), 2u);
            centres.emplace_back(std::round((line[0].first + line[1].first) * 5) / 10,
                                 std::round((line[0].second + line[1].second) * 5) / 10);
        }
        EXPECT_EQ(centres, c.Bars) << c.Code << " step " << c.Step;
    }
    // Along a long line the figures end well before it does.
    LineMarks10(902, {{0, 0}, {3000, 0}}, 150, 10, 1);
    const auto lines = Lines(Take());
    ASSERT_EQ(lines.size(), 36u);
    EXPECT_EQ(lines.back()[0].first, 2705);
}

TEST_F(AcadSignsTest, Family5MarksByCode)
{
    // 791: ticks of half and full size in turn.
    LineMarks5(791, {{0, 0}, {35, 0}}, 10, 12, 1);
    EXPECT_THAT(Lines(Take()), ElementsAre(ElementsAre(P2{10, -6}, P2{10, 0}), ElementsAre(P2{20, -12}, P2{20, 0}),
                                           ElementsAre(P2{30, -6}, P2{30, 0})));
    // 4763: corner strokes turn the other way on every second segment; their
    // polylines end on layer "0".
    LineMarks5(4763, {{0, 0}, {15, 0}, {15, 15}}, 10, 5, 1);
    const auto pieces = Pieces(Take());
    ASSERT_EQ(pieces.size(), 4u);
    EXPECT_EQ(pieces[0].EndLayer, "0");
    EXPECT_EQ(pieces[0].Pts[1], (P2{14, 4}));  // 10 + 5 u(45°), rounded
    EXPECT_EQ(pieces[2].Pts[1], (P2{19, 1}));  // (15, 5) + 5 u(90° + 225°), rounded
    // 4720: the stroke twice, one sixth of the advance apart.
    LineMarks5(4720, {{0, 0}, {35, 0}}, 12, 5, 1);
    const auto twice = Lines(Take());
    ASSERT_EQ(twice.size(), 4u);
    EXPECT_EQ(twice[1][1], (P2{14, 0}));
    // 2540 has no mark.
    LineMarks5(2540, {{0, 0}, {35, 0}}, 10, 5, 1);
    EXPECT_TRUE(Take().empty());
}

// ---------------------------------------------------------------------------
// Shapes and fills

TEST_F(AcadSignsTest, PointShapeCodesAreMappedOnce)
{
    auto s10 = [](int32_t c) {
        SignShapeCode10(c);
        return c;
    };
    auto s5 = [](int32_t c) {
        SignShapeCode5(c);
        return c;
    };
    EXPECT_EQ(s10(541), 540);
    EXPECT_EQ(s10(540), 520);
    EXPECT_EQ(s10(2404), 2504);
    EXPECT_EQ(s10(93), 650);
    EXPECT_EQ(s10(777), 777);
    for (int32_t c : {270, 272, 273, 274}) EXPECT_EQ(s5(c), 271);
    EXPECT_EQ(s5(4792), 1080);
}

TEST_F(AcadSignsTest, ShapeNamesOfBothFamilies)
{
    ShapeFile = {"2504", "271", " 9", "K7"};
    PlaceFillShape10(0, 0, 2404, 0);
    PlaceFillShape10(0, 0, 2320, 0);
    PlaceFillShape10(0, 0, 2020, 0); // no fill shape
    PlaceShape5(0, 0, 273, 0);
    PlaceShape5(0, 0, 2230, 0);
    PlaceShape5(0, 0, 8, 0); // " 8" is not in the source
    PlaceShape5(0, 0, 9, 0);
    std::vector<std::string> names;
    for (const TDxfEntity& e : Take()) names.push_back(e.Get("2"));
    EXPECT_THAT(names, ElementsAre("2504", "K3", "271", "K7", "K3", " 9"));
}

TEST_F(AcadSignsTest, FillRowsAreStaggeredAndKeepOffTheOutline)
{
    ShapeFile = {"K1", "2610", "K2"};
    const TNn square{{0, 0}, {40, 0}, {40, 40}, {0, 40}, {0, 0}};
    AreaFillShapes10(2320, square, 0, 10);
    std::vector<P2> at;
    for (const TDxfEntity& e : Take()) at.emplace_back(e.Num("10"), e.Num("20"));
    EXPECT_THAT(at, ElementsAre(P2{15, 10}, P2{25, 10}, P2{35, 10}, P2{10, 20}, P2{20, 20}, P2{30, 20}, P2{15, 30},
                                P2{25, 30}, P2{35, 30}));
    // 2610 to 2614 are not staggered.
    AreaFillShapes10(2610, {{0, 0}, {120, 0}, {120, 120}, {0, 120}, {0, 0}}, 0, 10);
    at.clear();
    for (const TDxfEntity& e : Take()) at.emplace_back(e.Num("10"), e.Num("20"));
    EXPECT_THAT(at, ElementsAre(P2{30, 30}, P2{60, 30}, P2{90, 30}, P2{30, 60}, P2{60, 60}, P2{90, 60}, P2{30, 90},
                                P2{60, 90}, P2{90, 90}));
}

TEST_F(AcadSignsTest, SmallAreasGetOneShapeAndEdgeHuggingGridsNone)
{
    ShapeFile = {"K1"};
    AreaFillShapes10(2320, {{0, 0}, {3, 0}, {3, 100}, {0, 100}, {0, 0}}, 0, 10);
    auto es = Take();
    ASSERT_EQ(es.size(), 1u);
    EXPECT_EQ(es[0].Get("10"), "   2");
    EXPECT_EQ(es[0].Get("20"), "  50");
    // Four grid points inside, every one within 7 units of an edge: none.
    AreaFillShapes10(2110, {{0, 0}, {260, 0}, {260, 104}, {0, 104}, {0, 0}}, 0, 10);
    EXPECT_TRUE(Take().empty());
}

TEST_F(AcadSignsTest, TooLargeAFillGridIsReplacedByOneShapeAndANote)
{
    ShapeFile = {"K1"};
    AreaFillShapes10(2320, {{0, 0}, {200000, 0}, {200000, 200000}, {0, 200000}, {0, 0}}, 0, 10);
    EXPECT_EQ(Take().size(), 1u);
    ASSERT_EQ(DxfNotes.size(), 1u);
}

TEST_F(AcadSignsTest, Family5FillsByCode)
{
    ShapeFile = {"K1", "K3", "4110"};
    AreaFillShapes5(2600, {{0, 0}, {200, 0}, {200, 200}, {0, 200}, {0, 0}}, 10);
    EXPECT_TRUE(Take().empty()); // never filled
    AreaFillShapes5(230, {{0, 0}, {40, 0}, {40, 40}, {0, 40}, {0, 0}}, 10);
    auto es = Take();
    EXPECT_EQ(es.size(), 14u);
    EXPECT_EQ(es[0].Get("2"), "K1");
    EXPECT_EQ(es[0].Get("30"), "0.000");
    // 4120: "K1" in even columns, "K3" in odd ones, column 0 whether inside or not.
    AreaFillShapes5(4120, {{0, 0}, {200, 0}, {200, 120}, {0, 120}, {0, 0}}, 10);
    std::vector<std::pair<int, std::string>> row;
    for (const TDxfEntity& e : Take())
        if (e.Num("20") == 50) row.emplace_back(static_cast<int>(e.Num("10")), e.Get("2"));
    using C = std::pair<int, std::string>;
    EXPECT_THAT(row, ElementsAre(C{75, "K1"}, C{125, "K3"}, C{175, "K1"}));
}

// ---------------------------------------------------------------------------
// Small figures

TEST_F(AcadSignsTest, FirstSegmentFigures)
{
    FirstSegmentArrow10({{0, 0}, {100, 0}, {100, 100}}, 1, 10);
    auto lines = Lines(Take());
    ASSERT_EQ(lines.size(), 2u);
    EXPECT_THAT(lines[0], ElementsAre(P2{0, 0}, P2{100, 0}, P2{91.3, -5}));
    EXPECT_THAT(lines[1], ElementsAre(P2{100, 0}, P2{91.3, 5}));
    FirstSegmentArrow10({{5, 5}, {5, 5}}, 1, 10);
    EXPECT_EQ(Lines(Take()).size(), 1u);

    LineArrow5({0, 0}, {0, 0}, 0);
    EXPECT_TRUE(Take().empty());
    LineDoubleArrow5({0, 0}, {100, 0}, 0);
    EXPECT_EQ(CountNames(Take())["LINE"], 5);
    LineEndCircle5({0, 0}, {100, 0}, 0);
    auto es = Take();
    ASSERT_EQ(es.size(), 2u);
    EXPECT_EQ(es[1].Get("40"), " 1.0");

    FirstSegmentBar5({{0, 0}, {100, 0}}, 1.5, 10);
    const auto pieces = Pieces(Take());
    ASSERT_EQ(pieces.size(), 2u);
    EXPECT_EQ(pieces[0].EndLayer, "0");
    EXPECT_EQ(pieces[1].Pts[0], (P2{100, 5}));
}

TEST_F(AcadSignsTest, CircleStemMarkIsWrittenLineForLine)
{
    CircleStemMark5(10, -20, 2);
    EXPECT_THAT(TakeDxf(),
                ElementsAre("  0", "CIRCLE", "  8", "L", "10", "  10", "20", " -20", "40", "  5.0",
                            "  0", "CIRCLE", "  8", "L", "10", "  10", "20", " -20", "40", "       2.0",
                            "  0", "LINE", "  8", "L", "  6", "DOT", " 10", "10.0", " 20", "-20.0", " 11", "10.0", " 21",
                            "-6.0",
                            "  0", "LINE", "  8", "L", "  6", "DOT", " 10", " 6.0", " 20", "-6.0", " 11", "14.0", " 21",
                            "-6.0"));
}

TEST_F(AcadSignsTest, WedgeAndArcMarks)
{
    WedgeStroke5(0.5, 3, 0, 10, 0, 0);
    auto es = Take();
    ASSERT_EQ(Pieces(es).size(), 1u);
    EXPECT_EQ(es[0].Get("40"), "0.5");
    EXPECT_EQ(es[0].Get("41"), "3.0");
    EXPECT_EQ(Pieces(es)[0].Pts[0], (P2{10, 0}));
    ArcMark5(1, 0, 10, 0, 0);
    es = Take();
    ASSERT_EQ(es.size(), 1u);
    EXPECT_EQ(es[0].Name, "ARC");
    EXPECT_EQ(es[0].Get("40"), " 14.1");
    EXPECT_EQ(es[0].Get("50"), "225.00");
    EXPECT_EQ(es[0].Get("51"), "90.00");
}
