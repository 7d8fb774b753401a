// Map names: the full and old names files, and the operations on the list.

#include "ModelTestSupport.h"

#include "model/ViewRule.h"
#include "platform/BinaryIO.h"

#include <cmath>
#include <numbers>

using namespace fixtures;

namespace {

class NamesTest : public ModelTest {
protected:
    // Reads the sample names file.
    void LoadSample() { ASSERT_TRUE(ReadNames(Put("s.nzm", SampleNamesFile().Bytes()))); }

    // A name whose screen baseline is given (view: X top 100, Y left 0, scale 1,
    // so screen x = Y and y = 100 − X).
    static std::unique_ptr<TNazv> ScreenName(const std::string& text, std::vector<TPoint> pts)
    {
        auto n = std::make_unique<TNazv>();
        n->Text = text;
        std::vector<TXY> v;
        for (const TPoint& p : pts) v.push_back({100.0 - p.y, 1.0 * p.x});
        n->SetPoints(v);
        return n;
    }
    void ScreenView()
    {
        ViewXTop = 100;
        ViewYLeft = 0;
        ViewScale = 1;
    }
};

TEST_F(NamesTest, ReadsTheSampleNamesFileFieldByField)
{
    LoadSample();
    ASSERT_EQ(NameList.size(), 3u);
    EXPECT_EQ(CurrentName, NameList.back().get());

    const TNazv& a = *NameList[0];
    EXPECT_EQ(a.Text, "Ташкент");
    EXPECT_EQ(a.DisplayText, "Тошкент");
    EXPECT_EQ(a.PointCount, 3);
    EXPECT_EQ(a.Points, (std::vector<TXY>{{4000000, 500000}, {4000010, 500050}, {4000000, 500100}}));
    EXPECT_EQ(a.FontName, "Times New Roman");
    EXPECT_EQ(a.Bold, 1);
    EXPECT_EQ(a.Italic, 0);
    EXPECT_EQ(a.Color, 0x00000080u);
    EXPECT_EQ(a.Size, 12);
    EXPECT_EQ(a.Layer, 2);
    EXPECT_EQ(a.Number, 5);
    EXPECT_EQ(a.Flag, 0);

    const TNazv& b = *NameList[1];
    EXPECT_EQ(b.Text, "12");
    EXPECT_EQ(b.DisplayText, ""); // count 1 over the byte 'Z'
    EXPECT_EQ(b.Flag, 1);
    EXPECT_EQ(b.Layer, -1);
    EXPECT_EQ(b.Number, -1);
    EXPECT_EQ(b.PointCount, 2);

    const TNazv& c = *NameList[2];
    EXPECT_EQ(c.Text, "Длинный шрифт");
    EXPECT_EQ(c.FontName, "Courier New Cyr Con"); // the 19 characters present
    EXPECT_EQ(c.Italic, 1);
    EXPECT_EQ(c.Layer, 7);
    EXPECT_EQ(c.Number, 0);
}

TEST_F(NamesTest, ANamesFileCopiedFromWindowsIsFoundWhateverItsCase)
{
    Put("MAP.NZM", SampleNamesFile().Bytes());
    ASSERT_TRUE(ReadNames(Path("map.nzm")));
    EXPECT_EQ(NameList.size(), 3u);
}

TEST_F(NamesTest, AMissingNamesFileChangesNothing)
{
    AddCurrentName(std::make_unique<TNazv>());
    EXPECT_FALSE(ReadNames(Path("none.nzm")));
    EXPECT_FALSE(ReadNamesOld(Path("none.nam")));
    EXPECT_EQ(NameList.size(), 1u);
}

TEST_F(NamesTest, WriteThenReadAndReadThenWrite)
{
    LoadSample();
    std::vector<TNazvFields> before;
    for (const auto& n : NameList) before.push_back(*n);
    const std::string out = Path("out.nzm");
    ASSERT_TRUE(WriteNames(out));
    EXPECT_EQ(CurrentName, NameList.back().get());
    ASSERT_TRUE(ReadNames(out));
    ASSERT_EQ(NameList.size(), before.size());
    for (size_t i = 0; i < before.size(); ++i) EXPECT_TRUE(*NameList[i] == before[i]) << i;

    // The bytes come back as the reader kept them: the stray display byte is
    // gone and the long font name is stored with the 19 characters it has.
    auto names = SampleNames();
    names[1].DisplayStrayByte = -1;
    names[2].Font = "Courier New Cyr Con";
    TBytes expected;
    for (size_t i = 0; i < names.size(); ++i) AppendName(expected, names[i], "n" + std::to_string(i));
    EXPECT_EQ(Get(out), expected.Bytes());
}

TEST_F(NamesTest, AFileAsTheWriterMakesItComesBackByteForByte)
{
    auto names = SampleNames();
    names[1].DisplayStrayByte = -1;
    names[2].Font = "Courier New";
    TBytes full, old;
    for (size_t i = 0; i < names.size(); ++i) AppendName(full, names[i], "n" + std::to_string(i));
    ASSERT_TRUE(ReadNames(Put("in.nzm", full.Bytes())));
    ASSERT_TRUE(WriteNames(Path("out.nzm")));
    EXPECT_EQ(Get(Path("out.nzm")), full.Bytes());
}

TEST_F(NamesTest, TheFontNameIsStoredWithItsWholeLengthAndNineteenCharacters)
{
    auto n = std::make_unique<TNazv>();
    n->Text = "x";
    n->SetPoints({{0, 0}, {1, 1}});
    n->FontName = "Courier New Cyr Condensed Extra"; // held to 25
    AddCurrentName(std::move(n));
    ASSERT_TRUE(WriteNames(Path("f.nzm")));
    const std::string bytes = Get(Path("f.nzm"));
    TBinaryReader in(std::string_view(bytes), "f.nzm");
    in.Skip(4 + 2);     // text "x"
    in.Skip(4 + 1);     // empty display text
    in.Skip(4 + 32);    // two points
    EXPECT_EQ(in.ReadI32(), 20);
    EXPECT_EQ(in.ReadU8(), 25);
    EXPECT_EQ(in.ReadBytes(19), "Courier New Cyr Con");
}

TEST_F(NamesTest, ANamesFileCutAtAnyByteKeepsTheCompleteNames)
{
    const TBytes b = SampleNamesFile();
    for (size_t cut = 0; cut < b.Size(); ++cut) {
        SCOPED_TRACE("cut at " + std::to_string(cut));
        const std::string bytes = b.Bytes().substr(0, cut);
        TBinaryReader in(std::string_view(bytes), "t.nzm");
        size_t kept = 0;
        bool failed = false;
        try {
            while (!in.AtEnd()) {
                ReadNameRecord(in);
                ++kept;
            }
        } catch (const EReadError&) {
            failed = true;
        }
        size_t complete = 0;
        for (size_t e : b.RecordEnds) complete += e <= cut;
        EXPECT_EQ(kept, complete);
        EXPECT_EQ(failed, cut != 0 && std::find(b.RecordEnds.begin(), b.RecordEnds.end(), cut) == b.RecordEnds.end());
    }
}

TEST_F(NamesTest, LyingCountsAreErrorsNamingTheFile)
{
    const TBytes b = SampleNamesFile();
    const std::pair<const char*, int32_t> cases[] = {
        {"name0.text", 0},      {"name0.text", 257},    {"name0.display", -5}, {"name0.points", -1},
        {"name0.points", 1 << 27}, {"name1.font", 27},  {"name1.font", 0},     {"name2.text", 250},
    };
    for (const auto& [mark, value] : cases) {
        SCOPED_TRACE(std::string(mark) + " = " + std::to_string(value));
        const std::string path = Put("lie.nzm", b.PatchedI32(b.At(mark), value));
        try {
            ReadNames(path);
            ADD_FAILURE() << "no error";
        } catch (const EReadError& e) {
            EXPECT_EQ(e.FileName, path);
            EXPECT_EQ(static_cast<size_t>(e.Offset), b.At(mark));
        }
        const size_t index = static_cast<size_t>(std::string(mark)[4] - '0');
        EXPECT_EQ(NameList.size(), index);
        EXPECT_TRUE(FileReadWithErrors(path));
    }
    // writing over the damaged file asks first
    Ui.ExpectYesNo("прочитан с ошибками", false);
    EXPECT_FALSE(WriteNames(Path("lie.nzm")));
}

// ---- old names file ----

TEST_F(NamesTest, ReadsTheOldNamesFile)
{
    ViewXTop = 4000100;
    ViewYLeft = 499900;
    ViewScale = 0.5L;
    VectorizerMode = 1; // the old file is placed by the plain view rule even so
    ASSERT_TRUE(ReadNamesOld(Put("s.nam", SampleOldNamesFile().Bytes())));
    ASSERT_EQ(NameList.size(), 3u);
    EXPECT_EQ(CurrentName, NameList.back().get());
    const auto names = SampleNames();
    for (size_t i = 0; i < names.size(); ++i) {
        SCOPED_TRACE(i);
        const TNazv& n = *NameList[i];
        EXPECT_EQ(n.Number, static_cast<int32_t>(i)); // the record's index
        EXPECT_EQ(n.Layer, -1);
        ASSERT_EQ(n.PointCount, 2);
        ASSERT_EQ(n.Points.size(), 2u);
        const FxXY p1 = names[i].Points[0], p2 = names[i].Points[1];
        EXPECT_EQ(n.Points[0], (TXY{p1.X, p1.Y}));
        // the end: (shown length × size) pixels from the first point, towards
        // the second point read (north is up the screen, east to the right)
        const double len = std::hypot(p2.X - p1.X, p2.Y - p1.Y);
        const double ux = (p2.Y - p1.Y) / len, uy = -(p2.X - p1.X) / len;
        const double d = static_cast<double>(Cp1251Length(n.ShownText())) * names[i].Size;
        const double x0 = std::nearbyint((p1.Y - 499900) * 0.5), y0 = std::nearbyint((4000100 - p1.X) * 0.5);
        const double ex = std::nearbyint(x0 + d * ux), ey = std::nearbyint(y0 + d * uy);
        EXPECT_NEAR(n.Points[1].X, 4000100 - ey / 0.5, 1e-6);
        EXPECT_NEAR(n.Points[1].Y, ex / 0.5 + 499900, 1e-6);
    }
    EXPECT_EQ(NameList[0]->Text, "Ташкент");
    EXPECT_EQ(NameList[1]->DisplayText, "");
    EXPECT_EQ(NameList[2]->FontName, "Courier New Cyr Con");
    // "Тошкент": 7 letters × 12 points = 84 pixels
    EXPECT_EQ(ViewToScreen(NameList[0]->Points[1].X, NameList[0]->Points[1].Y), (TPoint{132, 34}));
}

TEST_F(NamesTest, TheOldReaderWithoutAViewKeepsTheSecondPointRead)
{
    ViewScale = 0;
    ASSERT_TRUE(ReadNamesOld(Put("s.nam", SampleOldNamesFile().Bytes())));
    const auto names = SampleNames();
    for (size_t i = 0; i < names.size(); ++i)
        EXPECT_EQ(NameList[i]->Points[1], (TXY{names[i].Points[1].X, names[i].Points[1].Y}));
}

TEST_F(NamesTest, TheOldReaderGivesANameWithoutDirectionAHorizontalBaseline)
{
    ViewXTop = 100;
    ViewYLeft = 0;
    ViewScale = 1;
    FxName n;
    n.Text = "abc";
    n.Size = 10;
    n.Points = {{50, 20}, {50, 20}};
    TBytes b;
    AppendOldName(b, n, "n");
    ASSERT_TRUE(ReadNamesOld(Put("d.nam", b.Bytes())));
    EXPECT_EQ(ViewToScreen(NameList[0]->Points[1].X, NameList[0]->Points[1].Y), (TPoint{50, 50}));
}

TEST_F(NamesTest, TheOldWriterStoresTheFirstTwoPoints)
{
    LoadSample();
    ASSERT_TRUE(WriteNamesOld(Path("o.nam")));
    auto names = SampleNames();
    names[1].DisplayStrayByte = -1;
    names[2].Font = "Courier New Cyr Con";
    TBytes expected;
    for (size_t i = 0; i < names.size(); ++i) AppendOldName(expected, names[i], "n" + std::to_string(i));
    EXPECT_EQ(Get(Path("o.nam")), expected.Bytes());
}

TEST_F(NamesTest, TheOldWriterRefusesANameOfOnePointAndKeepsTheOldFile)
{
    LoadSample();
    NameList[1]->SetPoints({{1, 1}});
    const std::string path = Put("o.nam", "old");
    EXPECT_THROW(WriteNamesOld(path), EFileError);
    EXPECT_EQ(Get(path), "old");
}

TEST_F(NamesTest, NamesOfChosenLayersAreWrittenOncePerEntry)
{
    LoadSample();
    const auto names = SampleNames();
    struct Case {
        TSk Chosen;
        bool On;
        std::vector<size_t> Written;
    } cases[] = {
        {{2, 2, 7}, true, {0, 0, 2}},
        {{5}, true, {}},
        {{2}, false, {}},
    };
    for (const Case& c : cases) {
        ChosenCodes = c.Chosen;
        const std::string path = Path("l.nzm");
        CurrentName = nullptr;
        ASSERT_TRUE(WriteNamesOfLayers(path, c.On));
        EXPECT_EQ(CurrentName, c.On ? NameList.back().get() : nullptr);
        auto expectedNames = names;
        expectedNames[1].DisplayStrayByte = -1;
        expectedNames[2].Font = "Courier New Cyr Con";
        TBytes expected;
        for (size_t i : c.Written) AppendName(expected, expectedNames[i], "n");
        EXPECT_EQ(Get(path), expected.Bytes());
    }
}

// ---- operations ----

TEST_F(NamesTest, AddAndDeleteTheCurrentName)
{
    auto a = std::make_unique<TNazv>();
    TNazv* pa = a.get();
    AddCurrentName(std::move(a));
    AddCurrentName(std::make_unique<TNazv>());
    EXPECT_EQ(NameList.size(), 2u);
    CurrentName = pa;
    DeleteCurrentName();
    EXPECT_EQ(CurrentName, nullptr);
    ASSERT_EQ(NameList.size(), 1u);
    EXPECT_NE(NameList[0].get(), pa);
}

TEST_F(NamesTest, PointOnSegmentAllowsADetourOfHalfTheTolerance)
{
    struct Case {
        int Qx, Qy;
        double Tol;
        int On;
    } cases[] = {
        {5, 0, 2.0, 1}, {5, 1, 2.0, 1}, {5, 3, 2.0, 0}, {5, 3, 4.0, 1}, {12, 0, 2.0, 0}, {-1, 0, 2.0, 0}, {11, 0, 2.0, 0},
    };
    for (const Case& c : cases) {
        int on = -7;
        PointOnSegment(0, 0, 10, 0, c.Qx, c.Qy, c.Tol, on);
        EXPECT_EQ(on, c.On) << c.Qx << "," << c.Qy << " tolerance " << c.Tol;
    }
}

TEST_F(NamesTest, HitTest)
{
    ScreenView();
    AddCurrentName(ScreenName("A", {{10, 10}, {50, 10}, {50, 50}}));
    AddCurrentName(ScreenName("B", {{10, 10}, {10, 60}}));
    TNazv* a = NameList[0].get();
    TNazv* b = NameList[1].get();
    struct Case {
        TPoint Click;
        int Hit, Index;
        TNazv* Name;
        TPoint Out;
    } cases[] = {
        {{12, 12}, 2, 0, a, {10, 10}},  // vertex 0 within 2 px; A comes before B
        {{52, 52}, 2, 2, a, {50, 50}},  // the last vertex
        {{13, 10}, 2, 0, a, {13, 10}},  // 3 px from vertex 0: on segment 0–1
        {{49, 11}, 2, 0, a, {49, 11}},  // near segment 0–1 and vertex 1: the segment is tested first
        {{10, 40}, 2, 0, b, {10, 40}},  // B's segment
        {{53, 53}, -1, -9, b, {-9, -9}}, // 3 px from A's last vertex: nothing; B is last
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(std::to_string(c.Click.x) + "," + std::to_string(c.Click.y));
        CurrentName = nullptr;
        int hit = 0, index = -9, ox = -9, oy = -9;
        HitTestName(c.Click.x, c.Click.y, ox, oy, hit, index);
        EXPECT_EQ(hit, c.Hit);
        EXPECT_EQ(index, c.Index);
        EXPECT_EQ(CurrentName, c.Name);
        EXPECT_EQ((TPoint{ox, oy}), c.Out);
    }
}

TEST_F(NamesTest, HitTestOnAnEmptyListLeavesTheCurrentName)
{
    TNazv stray;
    CurrentName = &stray;
    int hit = 0, index = 0, ox = 0, oy = 0;
    HitTestName(0, 0, ox, oy, hit, index);
    EXPECT_EQ(hit, -1);
    EXPECT_EQ(CurrentName, &stray);
}

TEST_F(NamesTest, FindNameByPrefixOfTheShownText)
{
    LoadSample();
    ViewXTop = 4000100;
    ViewYLeft = 499900;
    ViewScale = 1;
    std::vector<TNazv*> drawn;
    DrawNameHook = [&](TNazv& n, TCanvas&) {
        EXPECT_EQ(&n, CurrentName);
        drawn.push_back(&n);
    };
    EXPECT_TRUE(FindName(Canvas, "Тош"));
    EXPECT_EQ(CurrentName, NameList[0].get());
    EXPECT_EQ(ScreenPoints3, (TNn{{100, 100}, {150, 90}, {200, 100}}));
    EXPECT_TRUE(FindName(Canvas, "Дл"));
    EXPECT_EQ(CurrentName, NameList[2].get());
    EXPECT_TRUE(FindName(Canvas, ""));
    EXPECT_EQ(CurrentName, NameList[0].get());
    EXPECT_EQ(drawn, (std::vector<TNazv*>{NameList[0].get(), NameList[2].get(), NameList[0].get()}));

    // the display text hides the text; a miss leaves the last name current
    Ui.ExpectMessage("Название не найдено - Таш");
    EXPECT_FALSE(FindName(Canvas, "Таш"));
    EXPECT_EQ(CurrentName, NameList[2].get());
    Ui.ExpectMessage("Название не найдено - 123");
    EXPECT_FALSE(FindName(Canvas, "123"));
    EXPECT_EQ(drawn.size(), 3u);
}

TEST_F(NamesTest, SaveAndRestoreACopy)
{
    LoadSample();
    NameList[0]->FontName = "Шрифт с очень длинным именем";
    SaveNameCopy(*NameList[0]);
    ASSERT_EQ(NameUndoList.size(), 1u);
    ShiftAllNames(Canvas, 10, 20);
    const TRedNazv& copy = *NameUndoList[0];
    EXPECT_EQ(copy.Points[0], (TXY{4000000, 500000})); // its own vertices
    EXPECT_EQ(copy.FontName, "Шрифт с очень длинным име");
    EXPECT_EQ(copy.Text, "Ташкент");
    EXPECT_EQ(copy.Layer, 2);
    EXPECT_EQ(copy.Number, 5);

    RestoreNameCopy(copy);
    ASSERT_EQ(NameList.size(), 4u);
    EXPECT_EQ(CurrentName, NameList.back().get());
    EXPECT_TRUE(static_cast<const TNazvFields&>(*NameList.back()) == copy);
}

TEST_F(NamesTest, ShiftMovesEveryVertexAndDrawsEveryName)
{
    LoadSample();
    int drawn = 0;
    DrawNameHook = [&](TNazv& n, TCanvas&) {
        EXPECT_EQ(&n, CurrentName);
        ++drawn;
    };
    ShiftAllNames(Canvas, -1.5, 2);
    EXPECT_EQ(drawn, 3);
    EXPECT_EQ(NameList[0]->Points[2], (TXY{3999998.5, 500102}));
    EXPECT_EQ(CurrentName, NameList.back().get());
}

TEST_F(NamesTest, RotateTurnsAboutTheCentreAndKeepsTheCentre)
{
    auto n = std::make_unique<TNazv>();
    n->SetPoints({{0, 0}, {2, 0}, {0, 3}});
    AddCurrentName(std::move(n));
    AddCurrentName(std::make_unique<TNazv>());
    CurrentName = nullptr;
    RotateAllNames(0, 0, 1, 0, 0, 1); // a quarter turn from north to east
    EXPECT_EQ(CurrentName, NameList.back().get());
    const auto& p = NameList[0]->Points;
    EXPECT_EQ(p[0], (TXY{0, 0}));
    EXPECT_NEAR(p[1].X, 0, 1e-12);
    EXPECT_NEAR(p[1].Y, 2, 1e-12);
    EXPECT_NEAR(p[2].X, -3, 1e-12);
    EXPECT_NEAR(p[2].Y, 0, 1e-12);
    // no direction (a point on the centre): nothing turns
    RotateAllNames(0, 0, 0, 0, 0, 1);
    EXPECT_NEAR(p[1].Y, 2, 1e-12);
}

TEST_F(NamesTest, ShearTakesBothTermsFromThePointBefore)
{
    ViewXTop = 100, ViewXBottom = 0, ViewYRight = 200, ViewYLeft = 0;
    auto n = std::make_unique<TNazv>();
    n->SetPoints({{100, 100}});
    AddCurrentName(std::move(n));
    CurrentName = nullptr;
    ShearAllNames(10, 5);
    EXPECT_EQ(CurrentName, NameList[0].get());
    EXPECT_EQ(NameList[0]->Points[0].Y, 105);
    EXPECT_EQ(NameList[0]->Points[0].X, 100); // on the centre line: no northing term
    // a view without extent corrects nothing and makes no infinities
    ViewXTop = ViewXBottom = 0;
    ViewYRight = ViewYLeft = 0;
    ShearAllNames(10, 5);
    EXPECT_EQ(NameList[0]->Points[0], (TXY{100, 105}));
}

} // namespace
