// The screen point signs of both scale families: which codes have a sign,
// that each sign stands at its point, and how the signs treat the caller's
// pen and brush.

#include "model/ZnakDispUnit.h"
#include "model/ZnakDispUnit5.h"
#include "platform/Colors.h"
#include "support/RecordingCanvas.h"

#include <QImage>

#include <gtest/gtest.h>

#include <algorithm>
#include <cstdlib>
#include <set>
#include <string>
#include <vector>

namespace {

using SignFn = void (*)(TCanvas&, int32_t, int32_t, int32_t, bool&);

// The sign groups of the two families as the sign catalogue lists them:
// groups separated by ";", ranges with an en dash.
const char* const Groups10 =
    "10, 21; 12, 2611, 2780; 20; 32, 2250; 50; 70; 93, 96, 650, 972, 1041, 1045, 1531; 110; 121–122; 130; 360; "
    "371–372; 381; 401; 410; 421; 431; 440, 581–582, 3210; 450–451, 1790, 3102, 3170–3171; 460; 470, 4000; "
    "491; 492; 500, 1830; 520; 540; 541; 550; 560; 570; 580, 584; 583; 590, 593, 2222; 600–601; 610; 621, 3890; "
    "622; 630; 670; 690; 691, 693; 692, 720–721, 730–731, 735; 694; 741, 1963; 751; 772; 891; 931, 1860; 1031; "
    "1042; 1043; 1192; 1193; 1292, 2820, 2830; 1390, 2512, 2515–2516, 2518, 2610, 2612–2614, 3172; 1391; 1444; "
    "1445; 1652, 2261–2262; 1731, 2212–2213, 2254; 1800; 1810; 1820; 1840; 1850–1854; 1870; 1890; 1961; "
    "1962; 2030–2031; 2050; 2051; 2060; 2100; 2200; 2221; 2251; 2252; 2253; 2255; 2256; 2401, 2441; 2402, "
    "2501–2505; 2403, 2430; 2404; 2405; 2440, 2442, 2514; 2443; 2490; 2510, 3166; 2511; 2513; 2517; 2530; 2570; "
    "2580; 2590, 2660, 6414; 2600; 2601; 2602; 2620; 2640; 2641; 2650–2651; 2670; 2683, 2710–2711, 2713, 2720; "
    "2690; 2700; 2701; 2730–2731, 2740; 2750; 2761; 2770, 2860; 2781; 2800; 2810; 2840; 2850; 3165; 3230; "
    "6411–6413; 6415–6416; 6417";

const char* const Groups5 =
    "10, 21; 20; 30; 41, 413, 510, 513, 560, 970–971, 1060–1062, 1065–1067, 1080, 2600, 3100–3101, "
    "3680–3681, 4781; 50, 52, 70, 602, 890, 892–893, 1081, 1583, 2950–2951; 51; 53, 3690, 3710–3711, "
    "3732–3733, 4090, 4130; 80, 4791; 110–119; 230; 260–262, 264; 263, 920, 2650; 270–274; 290–292; 412, "
    "530, 1280–1281; 490, 580–581; 590; 591; 620–621; 641–642, 1074; 660–661, 680; 690–691; 692; 710, "
    "2244; 730; 741; 760–761; 770–772; 790; 791, 810, 1531–1533, 3420–3421; 792–793; 800; 860, 1490, "
    "3370, 3430, 3440; 880; 891; 911–912; 913; 931, 3110–3111; 940, 3080–3084; 941; 950–952, 955; 960; "
    "980; 1063–1064; 1071, 1077, 1227, 3010; 1073, 1075; 1082–1083; 1090; 1101, 1104; 1103; 1110–1112; 1121, "
    "1130, 5121; 1122; 1131, 1540, 3060, 5122, 5140, 5170; 1170–1172; 1198; 1390–1394; 1401, 5180; 1402; 1480; "
    "1541–1542; 1721, 1730; 1780–1781, 1790, 1800; 1810–1811, 2071; 1840, 2065; 2061–2063; 2069; 2241, "
    "3460, 3480–3482; 2242; 2243; 2250, 3340–3341; 2270; 2280, 2290; 2830; 3044–3047; 3070; 3300–3302, "
    "4120, 4580; 3380; 3412, 4660–4661, 4670, 4680; 3610; 3700; 3790–3791; 3800, 3810; 3821; 3910; "
    "3940–3941, 3951–3952; 3980; 3990–3991; 4000; 4010–4011, 4350–4351, 4360, 4400, 4430, 4440; 4020; "
    "4030; 4040–4041; 4060; 4070; 4080; 4110; 4150; 4160, 4162; 4170, 4200, 4220, 4250; 4190; 4210, 4232; "
    "4260–4261, 4270, 4280, 4290, 4322, 4340; 4300; 4370; 4380; 4390; 4402; 4420; 4550–4552, 4554, 4556; 4553; "
    "4555, 4630; 4561–4562; 4570; 4590–4591; 4621–4622; 4640; 4690–4691, 4700, 4710; 5010; 5130; 5150";

std::vector<std::vector<int>> ParseGroups(const std::string& text)
{
    std::vector<std::vector<int>> groups(1);
    const std::string dash = "\u2013";
    size_t i = 0;
    while (i < text.size()) {
        if (text[i] == ';') {
            groups.emplace_back();
            ++i;
        } else if (text[i] >= '0' && text[i] <= '9') {
            size_t used = 0;
            const int lo = std::stoi(text.substr(i), &used);
            i += used;
            int hi = lo;
            if (text.compare(i, dash.size(), dash) == 0) {
                i += dash.size();
                hi = std::stoi(text.substr(i), &used);
                i += used;
            }
            for (int c = lo; c <= hi; ++c) groups.back().push_back(c);
        } else {
            ++i;
        }
    }
    return groups;
}

struct TFamily {
    const char* Name;
    SignFn Sign;
    std::vector<ZnakDisp::TSignRow> Rows;
    const char* Groups;
    int Reach; // no sign reaches farther from its point
};

const std::vector<TFamily>& Families()
{
    static const std::vector<TFamily> f = {
        {"family 10", ScreenPointSign10, ScreenPointSign10Rows(), Groups10, 12},
        {"family 5", ScreenPointSign5, ScreenPointSign5Rows(), Groups5, 17},
    };
    return f;
}

std::vector<int> CodesOf(const TFamily& f)
{
    std::vector<int> codes;
    for (const auto& row : f.Rows) codes.insert(codes.end(), row.Codes.begin(), row.Codes.end());
    std::sort(codes.begin(), codes.end());
    return codes;
}

// A canvas as the map drawing leaves it before a point sign: a dashed pen of
// its own colour and width, a brush of its own.
void Prepare(TCanvas& c)
{
    c.Pen.Color = clRed;
    c.Pen.Width = 1;
    c.Pen.Style = psDash;
    c.Brush.Color = clYellow;
    c.Brush.Style = bsSolid;
}

std::vector<TRecordedCall> Record(SignFn sign, int code, int x, int y, bool* found = nullptr)
{
    TRecordingCanvas c;
    Prepare(c);
    bool f = false;
    sign(c, x, y, code, f);
    if (found) *found = f;
    return c.Calls;
}

bool IsDrawing(const std::string& op) { return op != "MoveTo"; }

// The call's coordinates: every argument but the colour of SetPixel.
int CoordinateCount(const TRecordedCall& call) { return call.Op == "SetPixel" ? 2 : int(call.Args.size()); }

TEST(ZnakDispTable, HoldsTheCodesOfTheCatalogueGroupByGroup)
{
    for (const TFamily& f : Families()) {
        SCOPED_TRACE(f.Name);
        std::vector<int> listed;
        for (const auto& g : ParseGroups(f.Groups)) listed.insert(listed.end(), g.begin(), g.end());
        std::sort(listed.begin(), listed.end());
        EXPECT_EQ(CodesOf(f), listed);
    }
    EXPECT_EQ(CodesOf(Families()[0]).size(), 202u);
    EXPECT_EQ(ParseGroups(Groups10).size(), 123u);
    EXPECT_EQ(CodesOf(Families()[1]).size(), 303u);
    EXPECT_EQ(ParseGroups(Groups5).size(), 121u);
    EXPECT_EQ(Families()[1].Rows.size(), 121u);
}

// Codes of one group draw the same sign; in family 10 four codes add to or
// change their group's drawing a little.
TEST(ZnakDispTable, CodesOfOneGroupShareTheirDrawing)
{
    const std::set<int> own10 = {1790, 1852, 2261, 6412};
    for (const TFamily& f : Families()) {
        SCOPED_TRACE(f.Name);
        const bool family10 = f.Sign == ScreenPointSign10;
        for (const auto& group : ParseGroups(f.Groups)) {
            std::vector<int> codes;
            for (int c : group)
                if (!family10 || !own10.count(c)) codes.push_back(c);
            const auto first = Record(f.Sign, codes.front(), 50, 50);
            for (int c : codes) {
                SCOPED_TRACE(c);
                const auto calls = Record(f.Sign, c, 50, 50);
                ASSERT_EQ(calls.size(), first.size());
                for (size_t i = 0; i < calls.size(); ++i) {
                    EXPECT_EQ(calls[i].Short(), first[i].Short());
                    EXPECT_EQ(calls[i].Pen, first[i].Pen);
                    EXPECT_EQ(calls[i].Brush, first[i].Brush);
                }
            }
        }
    }
}

TEST(ZnakDispTable, FourCodesOfFamily10DrawALittleDifferently)
{
    const auto shorts = [](const std::vector<TRecordedCall>& calls) {
        std::vector<std::string> s;
        for (const auto& c : calls) s.push_back(c.Short());
        return s;
    };
    // 1790: the ring and centre pixel of 450, in blue.
    const auto r450 = Record(ScreenPointSign10, 450, 10, 10);
    const auto r1790 = Record(ScreenPointSign10, 1790, 10, 10);
    EXPECT_EQ(shorts(r1790).size(), 2u);
    EXPECT_EQ(shorts(r1790)[0], shorts(r450)[0]);
    EXPECT_EQ(r450[1].Short(), "SetPixel(10,10," + std::to_string(clRed) + ")");
    EXPECT_EQ(r1790[1].Short(), "SetPixel(10,10," + std::to_string(clBlue) + ")");
    EXPECT_EQ(r1790[0].Pen.Color, clBlue);
    // 2261: the rays of 2262 and an outer ring of radius 6.
    auto r2262 = shorts(Record(ScreenPointSign10, 2262, 10, 10));
    auto r2261 = shorts(Record(ScreenPointSign10, 2261, 10, 10));
    ASSERT_EQ(r2261.size(), r2262.size() + 1);
    EXPECT_TRUE(std::equal(r2262.begin(), r2262.end(), r2261.begin()));
    EXPECT_EQ(r2261.back(), "Arc(4,4,16,16,16,16,16,16)");
    // 1852: the square of 1850 in black.
    const auto r1850 = Record(ScreenPointSign10, 1850, 10, 10);
    const auto r1852 = Record(ScreenPointSign10, 1852, 10, 10);
    ASSERT_EQ(r1852.size(), 1u);
    EXPECT_EQ(r1852[0].Short(), r1850[0].Short());
    EXPECT_EQ(r1850[0].Brush.Color, clBlue);
    EXPECT_EQ(r1852[0].Brush.Color, clBlack);
    // 6412: the chevron of 6411 and a bar below it.
    auto r6411 = shorts(Record(ScreenPointSign10, 6411, 10, 10));
    auto r6412 = shorts(Record(ScreenPointSign10, 6412, 10, 10));
    r6411.push_back("MoveTo(7,13)");
    r6411.push_back("LineTo(13,13)");
    EXPECT_EQ(r6412, r6411);
    EXPECT_EQ(shorts(Record(ScreenPointSign10, 6413, 10, 10)), shorts(Record(ScreenPointSign10, 6411, 10, 10)));
}

// Every sign of both tables draws something, and drawn at (x, y) it is the
// same sign as at (0, 0) moved by (x, y), kept within the family's reach of
// its point, with a solid pen, and gives the dashed pen style back.
TEST(ZnakDispAnchor, EverySignDrawsAtItsPointWithinReach)
{
    const int X = 317, Y = 229;
    for (const TFamily& f : Families()) {
        SCOPED_TRACE(f.Name);
        for (int code : CodesOf(f)) {
            SCOPED_TRACE(code);
            bool found0 = false, found = false;
            const auto at0 = Record(f.Sign, code, 0, 0, &found0);
            const auto at = Record(f.Sign, code, X, Y, &found);
            EXPECT_TRUE(found0);
            EXPECT_TRUE(found);
            EXPECT_TRUE(std::any_of(at.begin(), at.end(), [](const TRecordedCall& c) { return IsDrawing(c.Op); }));
            ASSERT_EQ(at.size(), at0.size());
            for (size_t i = 0; i < at.size(); ++i) {
                const TRecordedCall& a = at[i];
                const TRecordedCall& b = at0[i];
                EXPECT_EQ(a.Op, b.Op);
                ASSERT_EQ(a.Args.size(), b.Args.size());
                for (int k = 0; k < int(a.Args.size()); ++k) {
                    if (k < CoordinateCount(a)) {
                        EXPECT_EQ(a.Args[k], b.Args[k] + (k % 2 == 0 ? X : Y)) << a.Short();
                        EXPECT_LE(std::abs(b.Args[k]), f.Reach) << b.Short();
                    } else {
                        EXPECT_EQ(a.Args[k], b.Args[k]) << a.Short();
                    }
                }
                EXPECT_EQ(a.Pen, b.Pen);
                EXPECT_EQ(a.Brush, b.Brush);
                EXPECT_EQ(a.Pen.Style, psSolid);
                EXPECT_EQ(a.Pen.Width, 1);
            }
            TRecordingCanvas c;
            Prepare(c);
            bool ignored = false;
            f.Sign(c, X, Y, code, ignored);
            EXPECT_EQ(c.Pen.Style, psDash);
            EXPECT_EQ(c.Pen.Width, 1);
        }
    }
}

// On a real bitmap every sign paints pixels, all within reach of its point.
TEST(ZnakDispAnchor, EverySignPaintsPixelsNearItsPoint)
{
    for (const TFamily& f : Families()) {
        SCOPED_TRACE(f.Name);
        const int size = 2 * f.Reach + 21, mid = size / 2;
        for (int code : CodesOf(f)) {
            SCOPED_TRACE(code);
            QImage image(size, size, QImage::Format_RGB32);
            image.fill(Qt::white);
            {
                TRasterCanvas c(&image);
                Prepare(c);
                c.Brush.Color = clSilver;
                bool found = false;
                f.Sign(c, mid, mid, code, found);
                c.Flush();
            }
            int painted = 0, beyond = 0;
            for (int y = 0; y < size; ++y)
                for (int x = 0; x < size; ++x)
                    if (image.pixel(x, y) != qRgb(255, 255, 255)) {
                        ++painted;
                        if (std::abs(x - mid) > f.Reach || std::abs(y - mid) > f.Reach) ++beyond;
                    }
            EXPECT_GT(painted, 0);
            EXPECT_EQ(beyond, 0);
        }
    }
}

TEST(ZnakDispSign, CodesWithoutASignDrawNothingAndLeaveThePen)
{
    struct TCase {
        SignFn Sign;
        int Code;
    };
    const TCase cases[] = {
        {ScreenPointSign10, 11}, {ScreenPointSign10, 0},    {ScreenPointSign10, -1},   {ScreenPointSign10, 2},
        {ScreenPointSign10, 6418}, {ScreenPointSign10, 40000}, {ScreenPointSign5, 11},  {ScreenPointSign5, 12},
        {ScreenPointSign5, 5181}, {ScreenPointSign5, 6417},  {ScreenPointSign5, -5},    {ScreenPointSign5, 32767},
    };
    for (const TCase& t : cases) {
        SCOPED_TRACE(t.Code);
        TRecordingCanvas c;
        Prepare(c);
        const TPen pen = c.Pen;
        const TBrush brush = c.Brush;
        bool found = true;
        t.Sign(c, 40, 40, t.Code, found);
        EXPECT_FALSE(found);
        EXPECT_TRUE(c.Calls.empty());
        EXPECT_EQ(c.Pen, pen);
        EXPECT_EQ(c.Brush, brush);
    }
}

TEST(ZnakDispSign, Code3165IsOneDiscOfRadius12InTheCallersBrush)
{
    TRecordingCanvas c;
    Prepare(c);
    c.Brush.Style = bsCross;
    bool found = false;
    ScreenPointSign10(c, 100, 60, 3165, found);
    EXPECT_TRUE(found);
    ASSERT_EQ(c.Calls.size(), 1u);
    EXPECT_EQ(c.Calls[0].Short(), "Ellipse(88,48,112,72)");
    EXPECT_EQ(c.Calls[0].Brush.Style, bsCross);
    EXPECT_EQ(c.Calls[0].Brush.Color, clYellow);
}

TEST(ZnakDispSign, Code1790LeavesThePenBlue)
{
    TRecordingCanvas c;
    Prepare(c);
    bool found = false;
    ScreenPointSign10(c, 5, 5, 1790, found);
    EXPECT_EQ(c.Pen.Color, clBlue);
    EXPECT_EQ(c.Pen.Style, psDash);
    ScreenPointSign10(c, 5, 5, 450, found);
    EXPECT_EQ(c.Calls.back().Short(), "SetPixel(5,5," + std::to_string(clBlue) + ")");
}

// Only these family 10 rows set the pen blue; family 5 never touches the pen.
TEST(ZnakDispSign, OnlyTheWaterSignsOfFamily10ChangeThePenColour)
{
    const std::set<int> blue = {1790, 1800, 1810, 1820, 1870, 2730, 2731, 2740};
    for (const TFamily& f : Families()) {
        SCOPED_TRACE(f.Name);
        for (int code : CodesOf(f)) {
            SCOPED_TRACE(code);
            TRecordingCanvas c;
            Prepare(c);
            bool found = false;
            f.Sign(c, 30, 30, code, found);
            const bool expectBlue = f.Sign == ScreenPointSign10 && blue.count(code);
            EXPECT_EQ(c.Pen.Color, expectBlue ? clBlue : clRed);
        }
    }
}

TEST(ZnakDispSign, BrushChangesStayAfterTheCall)
{
    struct TCase {
        SignFn Sign;
        int Code;
        TBrushStyle Style;
        TColor Color;
    };
    const TCase cases[] = {
        {ScreenPointSign10, 12, bsSolid, clRed},     {ScreenPointSign10, 2611, bsSolid, clRed},
        {ScreenPointSign10, 2780, bsSolid, clRed},   {ScreenPointSign10, 1852, bsSolid, clBlack},
        {ScreenPointSign10, 1851, bsSolid, clBlue},  {ScreenPointSign10, 2405, bsSolid, clGreen},
        {ScreenPointSign10, 1890, bsClear, clYellow}, {ScreenPointSign5, 940, bsSolid, clBlue},
        {ScreenPointSign5, 3084, bsSolid, clBlue},   {ScreenPointSign5, 941, bsSolid, clBlack},
        // These set the brush solid and keep its colour.
        {ScreenPointSign5, 2241, bsSolid, clYellow}, {ScreenPointSign5, 3481, bsSolid, clYellow},
    };
    for (const TCase& t : cases) {
        SCOPED_TRACE(t.Code);
        TRecordingCanvas c;
        Prepare(c);
        c.Brush.Style = bsClear;
        bool found = false;
        t.Sign(c, 20, 20, t.Code, found);
        EXPECT_EQ(c.Brush.Style, t.Style);
        EXPECT_EQ(c.Brush.Color, t.Color);
    }
}

TEST(ZnakDispSign, Codes940And941DrawTheSameSquareBlueAndBlack)
{
    const auto a = Record(ScreenPointSign5, 940, 70, 80);
    const auto b = Record(ScreenPointSign5, 941, 70, 80);
    ASSERT_EQ(a.size(), 1u);
    ASSERT_EQ(b.size(), 1u);
    EXPECT_EQ(a[0].Short(), "Rectangle(67,77,73,83)");
    EXPECT_EQ(b[0].Short(), a[0].Short());
    EXPECT_EQ(a[0].Brush.Color, clBlue);
    EXPECT_EQ(b[0].Brush.Color, clBlack);
}

// Shapes drawn without setting the brush first take what the caller left.
TEST(ZnakDispSign, UnsetBrushFillsWithTheCallersHatch)
{
    TRecordingCanvas c;
    Prepare(c);
    c.Brush.Style = bsFDiagonal;
    c.Brush.Color = clGreen;
    bool found = false;
    ScreenPointSign5(c, 0, 0, 913, found);
    ASSERT_EQ(c.Count("Polygon"), 1);
    EXPECT_EQ(c.Shorts("Polygon")[0], "Polygon(-1,0,-1,-8,1,-8,1,0)");
    const auto& poly = *std::find_if(c.Calls.begin(), c.Calls.end(), [](auto& k) { return k.Op == "Polygon"; });
    EXPECT_EQ(poly.Brush.Style, bsFDiagonal);
    EXPECT_EQ(poly.Brush.Color, clGreen);

    TRecordingCanvas d;
    Prepare(d);
    d.Brush.Style = bsCross;
    ScreenPointSign5(d, 0, 0, 1790, found);
    ASSERT_EQ(d.Count("Rectangle"), 1);
    EXPECT_EQ(d.Calls.back().Short(), "Rectangle(0,-6,3,-3)");
    EXPECT_EQ(d.Calls.back().Brush.Style, bsCross);
}

TEST(ZnakDispSign, Codes10_21And20AreTheSameInBothFamilies)
{
    for (int code : {10, 21, 20}) {
        SCOPED_TRACE(code);
        const auto a = Record(ScreenPointSign10, code, 33, 44);
        const auto b = Record(ScreenPointSign5, code, 33, 44);
        ASSERT_EQ(a.size(), b.size());
        for (size_t i = 0; i < a.size(); ++i) EXPECT_EQ(a[i].Short(), b[i].Short());
    }
    EXPECT_EQ(Record(ScreenPointSign10, 21, 33, 44).size(), 5u);
}

// A few signs call by call, to pin down the steps: lines leave their end
// pixel to the canvas, rings are whole-circle arcs from the box's lower right
// corner, arcs and sectors take their rays through points of the sign.
TEST(ZnakDispSign, StepsBecomeTheseCanvasCalls)
{
    struct TCase {
        SignFn Sign;
        int Code;
        std::vector<std::string> Calls;
    };
    const std::string black = std::to_string(clBlack);
    const TCase cases[] = {
        {ScreenPointSign10, 10,
         {"MoveTo(97,202)", "LineTo(103,202)", "LineTo(100,196)", "LineTo(97,202)", "SetPixel(100,200," + black + ")"}},
        {ScreenPointSign10, 130, {"Arc(97,197,103,203,103,200,97,200)", "MoveTo(95,200)", "LineTo(105,200)"}},
        {ScreenPointSign10, 470,
         {"MoveTo(103,200)", "LineTo(100,200)", "LineTo(100,196)", "Arc(97,191,103,197,103,197,103,197)",
          "Pie(97,191,103,197,103,194,97,194)"}},
        {ScreenPointSign10, 1444, {"Arc(97,197,103,203,103,203,103,203)", "Pie(97,197,103,203,103,203,97,197)"}},
        {ScreenPointSign10, 2690, {"Ellipse(94,199,96,201)", "Ellipse(99,199,101,201)", "Ellipse(104,199,106,201)"}},
        {ScreenPointSign5, 53, {"Arc(98,198,102,202,102,202,102,202)"}},
        {ScreenPointSign5, 3380,
         {"Ellipse(98,198,102,202)", "Ellipse(99,194,101,196)", "Ellipse(98,189,101,191)", "Ellipse(94,189,96,191)",
          "Ellipse(104,189,106,191)", "Ellipse(102,193,104,195)", "Ellipse(96,193,98,195)"}},
        {ScreenPointSign5, 4420,
         {"MoveTo(98,198)", "LineTo(98,202)", "MoveTo(102,198)", "LineTo(102,202)", "MoveTo(96,204)", "LineTo(104,204)",
          "MoveTo(98,206)", "LineTo(102,206)", "MoveTo(99,208)", "LineTo(101,208)"}},
    };
    for (const TCase& t : cases) {
        SCOPED_TRACE(t.Code);
        std::vector<std::string> got;
        for (const auto& c : Record(t.Sign, t.Code, 100, 200)) got.push_back(c.Short());
        EXPECT_EQ(got, t.Calls);
    }
    // 1444 fills its sector solid black; 3380 fills its discs in the pen's colour.
    EXPECT_EQ(Record(ScreenPointSign10, 1444, 0, 0)[1].Brush, (TBrush{clBlack, bsSolid, nullptr}));
    EXPECT_EQ(Record(ScreenPointSign5, 3380, 0, 0)[0].Brush, (TBrush{clRed, bsSolid, nullptr}));
}

TEST(ZnakDispTable, RowsTellWhichDrawingsWereChosen)
{
    const auto& rows10 = Families()[0].Rows;
    const auto find = [](const std::vector<ZnakDisp::TSignRow>& rows, int code) {
        return *std::find_if(rows.begin(), rows.end(), [&](const ZnakDisp::TSignRow& r) {
            return std::find(r.Codes.begin(), r.Codes.end(), code) != r.Codes.end();
        });
    };
    EXPECT_FALSE(find(rows10, 440).Chosen);
    EXPECT_EQ(find(rows10, 440).Label, "440, 581\u2013582, 3210");
    EXPECT_TRUE(find(rows10, 2060).Chosen);
    EXPECT_FALSE(find(Families()[1].Rows, 913).Chosen);
    EXPECT_TRUE(find(Families()[1].Rows, 4110).Chosen);
}

} // namespace
