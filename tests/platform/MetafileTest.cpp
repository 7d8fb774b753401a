// Enhanced metafiles: what the canvas records (read back by our reader and
// by emf2svg), the player against direct drawing, size rules, bad files and
// the clipboard.

#include "platform/Files.h"
#include "platform/Metafile.h"

#include "CanvasTestSupport.h"
#include "OutsideTools.h"
#include "support/RecordingCanvas.h"

#include <QTemporaryDir>

#include <gtest/gtest.h>

#include <algorithm>
#include <cstring>
#include <functional>
#include <numeric>

namespace {

// One of every primitive with the settings that change how it draws.
void DrawSample(TCanvas& c)
{
    c.Pen = TPen{clBlack, 1, psSolid, pmCopy};
    c.Brush = TBrush{clWhite, bsSolid, nullptr};
    c.MoveTo(5, 5);
    c.LineTo(120, 30);
    c.Pen.Style = psDash; // gaps in the brush colour, the pattern going on
    c.LineTo(200, 10);
    c.Pen = TPen{clBlue, 4, psDash, pmCopy}; // wide: drawn solid
    c.Polyline({{10, 40}, {60, 70}, {110, 40}});
    c.Pen = TPen{clBlack, 1, psSolid, pmCopy};
    c.Brush = TBrush{clRed, bsSolid, nullptr};
    c.Polygon({{130, 40}, {190, 40}, {180, 90}, {140, 90}});
    c.Brush = TBrush{clGreen, bsDiagCross, nullptr};
    c.Ellipse(10, 80, 70, 130);
    c.Brush = TBrush{clYellow, bsSolid, nullptr};
    c.Rectangle(80, 80, 120, 130);
    c.Brush.Color = clLime;
    c.FillRect(Rect(125, 100, 145, 120));
    c.Pen.Color = clRed;
    c.Arc(150, 95, 200, 145, 200, 120, 150, 120);
    c.Brush = TBrush{clAqua, bsSolid, nullptr};
    c.Pie(205, 95, 255, 145, 255, 120, 205, 120);
    c.Chord(205, 10, 255, 60, 255, 35, 205, 35);
    c.SetPolyFillMode(WINDING);
    c.Brush.Color = clFuchsia;
    c.Polygon({{260, 60}, {290, 90}, {250, 75}, {290, 75}, {260, 90}});
    c.SetPolyFillMode(ALTERNATE);
    auto pattern = std::make_shared<QImage>(4, 4, QImage::Format_RGB32);
    for (int y = 0; y < 4; ++y)
        for (int x = 0; x < 4; ++x)
            pattern->setPixel(x, y, (x + y) % 2 ? 0xFF008080u : 0xFFFFFFFFu);
    c.Brush = TBrush{clBlack, bsSolid, pattern};
    c.Rectangle(262, 100, 292, 130);
    c.Brush.Style = bsClear;
    c.Font.Name = "Arial";
    c.Font.Size = 10;
    c.Font.Color = clNavy;
    c.TextOut(10, 140, "Проба текста");
    c.Font.Escapement = 900;
    c.Font.SetBold(true);
    c.TextOut(280, 160, "Угол");
    c.Font.Escapement = 0;
    c.Font.SetBold(false);
    c.Brush = TBrush{clSilver, bsSolid, nullptr}; // an opaque text cell
    c.SetTextCharacterExtra(2);
    c.TextOut(100, 150, "Разрядка");
    c.SetTextCharacterExtra(0);
    c.SetTextAlign(TA_CENTER | TA_BASELINE);
    c.TextOut(200, 190, "Центр");
    c.SetTextAlign(TA_LEFT | TA_TOP);
    c.SetPixel(295, 5, clRed);
    c.SetPixel(296, 6, clBlue);
    TBitmap bmp(12, 8);
    bmp.Canvas().Brush.Color = clPurple;
    bmp.Canvas().FillRect(Rect(0, 0, 6, 4));
    c.Draw(240, 170, bmp);
    c.Pen = TPen{clBlack, 1, psSolid, pmNotXor};
    c.MoveTo(0, 199);
    c.LineTo(299, 150);
}

TMetafile Recorded(const std::function<void(TCanvas&)>& draw, int width = 300, int height = 200)
{
    TMetafile mf;
    mf.SetWidth(width);
    mf.SetHeight(height);
    TMetafileCanvas c(mf);
    draw(c);
    c.Close();
    return mf;
}

std::vector<uint32_t> Types(const TMetafile& mf)
{
    std::vector<uint32_t> t;
    for (const TEmfRecord& r : mf.Records())
        t.push_back(r.Type);
    return t;
}

// The nth record of a type (Type 0 when there is none).
TEmfRecord Find(const TMetafile& mf, uint32_t type, int nth = 0)
{
    for (const TEmfRecord& r : mf.Records())
        if (r.Type == type && nth-- == 0)
            return r;
    return {};
}

class MetafileTest : public ::testing::Test {
protected:
    QTemporaryDir Dir;
    std::string Path(const char* name) const { return (Dir.path() + "/" + name).toStdString(); }
};

TEST_F(MetafileTest, Emf2svgReadsEveryPrimitive)
{
    if (!HaveTool("emf2svg-conv"))
        GTEST_SKIP() << "emf2svg not installed";
    const std::string emf = Path("sample.emf"), svg = Path("sample.svg");
    Recorded(DrawSample).SaveToFile(emf);
    const TToolRun run = RunTool("emf2svg-conv", {"-i", Qs(emf), "-o", Qs(svg)});
    ASSERT_TRUE(run.Ok()) << run.Errors;
    const std::string s = ReadBytes(svg);
    auto count = [&](const std::string& what) {
        size_t n = 0;
        for (size_t at = s.find(what); at != std::string::npos; at = s.find(what, at + 1))
            ++n;
        return n;
    };
    EXPECT_NE(s.find("Проба текста"), std::string::npos) << s;
    EXPECT_NE(s.find("Разрядка"), std::string::npos);
    EXPECT_NE(s.find("rotate(-90"), std::string::npos) << "the turned text";
    EXPECT_GE(count("<path"), 8u) << s; // lines, polygons, arcs, the filled box
    EXPECT_EQ(count("<ellipse"), 1u);
    EXPECT_EQ(count("<rect"), 2u);
    EXPECT_EQ(count("<image"), 2u); // the bitmap, and the pattern brush's tile
    EXPECT_NE(s.find("stroke-dasharray"), std::string::npos);
    EXPECT_NE(s.find("stroke-width=\"4"), std::string::npos);
    EXPECT_NE(s.find("#FF0000"), std::string::npos);
}

TEST_F(MetafileTest, ReaderReadsBackRecordsAndHeader)
{
    TMetafile mf = Recorded([](TCanvas& c) {
        c.Pen = TPen{clRed, 0, psDash, pmCopy};
        c.Brush = TBrush{clYellow, bsSolid, nullptr};
        c.Polyline({{10, 20}, {30, 40}, {50, 20}});
        c.Rectangle(5, 6, 25, 16);
        c.Font.Name = "Arial";
        c.Font.Size = 10;
        c.Font.Escapement = 900;
        c.TextOut(100, 50, "Ёж");
        c.Polyline({{0, 0}, {40000, 5}});
    });
    // The file's order of records: each object made and selected before the
    // primitive that needs it, the state records once, the objects released
    // at the end.
    const std::vector<uint32_t> expected{
        EMR_HEADER, EMR_CREATEPEN, EMR_SELECTOBJECT, EMR_SETBKMODE, EMR_SETBKCOLOR, EMR_SETROP2, EMR_POLYLINE16,
        EMR_CREATEBRUSHINDIRECT, EMR_SELECTOBJECT, EMR_RECTANGLE,
        EMR_EXTCREATEFONTINDIRECTW, EMR_SELECTOBJECT, EMR_SETTEXTCOLOR, EMR_SETTEXTALIGN, EMR_EXTTEXTOUTW, EMR_MOVETOEX,
        EMR_POLYLINE,
        EMR_SELECTOBJECT, EMR_DELETEOBJECT, EMR_SELECTOBJECT, EMR_DELETEOBJECT, EMR_SELECTOBJECT, EMR_DELETEOBJECT,
        EMR_EOF};
    EXPECT_EQ(Types(mf), expected);

    const TEmfRecord pen = Find(mf, EMR_CREATEPEN);
    ASSERT_EQ(pen.Type, EMR_CREATEPEN);
    EXPECT_EQ(pen.Style, EMF_PS_DASH);
    EXPECT_EQ(pen.Width, 0);
    EXPECT_EQ(pen.Color, clRed);
    EXPECT_EQ(Find(mf, EMR_SETBKMODE).Value, EMF_OPAQUE);
    EXPECT_EQ(Find(mf, EMR_SETBKCOLOR).Value, clYellow);
    EXPECT_EQ(Find(mf, EMR_SETROP2).Value, EMF_R2_COPYPEN);
    const TEmfRecord line = Find(mf, EMR_POLYLINE16);
    EXPECT_EQ(line.Points, (std::vector<TPoint>{{10, 20}, {30, 40}, {50, 20}}));
    EXPECT_EQ(line.Bounds, (TRect{10, 20, 50, 40}));
    EXPECT_EQ(Find(mf, EMR_RECTANGLE).Box, (TRect{5, 6, 24, 15})); // inclusive
    const TEmfRecord brush = Find(mf, EMR_CREATEBRUSHINDIRECT);
    EXPECT_EQ(brush.Style, EMF_BS_SOLID);
    EXPECT_EQ(brush.Color, clYellow);

    const TEmfRecord font = Find(mf, EMR_EXTCREATEFONTINDIRECTW);
    EXPECT_EQ(font.FontHeight, -13); // 10 points at 96 pixels per inch
    EXPECT_EQ(font.FontEscapement, 900);
    EXPECT_EQ(font.FontOrientation, 900);
    EXPECT_EQ(font.FontFace, "Arial");
    EXPECT_EQ(font.FontWeight, 400);
    const TEmfRecord text = Find(mf, EMR_EXTTEXTOUTW);
    EXPECT_EQ(text.Text, "Ёж");
    EXPECT_EQ(text.Points[0], (TPoint{100, 50}));
    TBitmap measure(10, 10);
    measure.Canvas().Font = TFont{"Arial", 10, clBlack, 0, 900};
    ASSERT_EQ(text.Dx.size(), 2u);
    EXPECT_EQ(text.Dx[0] + text.Dx[1], measure.Canvas().TextWidth("Ёж"));
    EXPECT_EQ(Find(mf, EMR_MOVETOEX).Points[0], (TPoint{100 + measure.Canvas().TextWidth("Ёж"), 50}));
    EXPECT_EQ(Find(mf, EMR_POLYLINE).Points, (std::vector<TPoint>{{0, 0}, {40000, 5}}));
    EXPECT_EQ(Find(mf, EMR_SELECTOBJECT, 3).Handle, EMF_STOCK_OBJECT | 7); // back to the black pen

    const TEmfHeader& h = mf.Header();
    EXPECT_EQ(h.Records, mf.RecordCount());
    EXPECT_EQ(h.Bytes, mf.SaveToBytes().size());
    EXPECT_EQ(h.Handles, 4); // pen, brush, font and the reserved index 0
    EXPECT_EQ(h.Bounds, (TRect{0, 0, 40000, 49})); // the turned text ends on the row above y = 50
    EXPECT_EQ(h.Frame, (TRect{0, 0, mf.MMWidth(), mf.MMHeight()}));
    EXPECT_EQ(h.Device, (TSize{1920, 1440}));
    EXPECT_EQ(h.Millimeters, (TSize{508, 381}));
    EXPECT_EQ(h.Micrometers, (TSize{508000, 381000}));
    EXPECT_EQ(h.Description, "Norix\nMap");

    // The file on disk reads back the same.
    const std::string file = Path("back.emf");
    mf.SaveToFile(file);
    TMetafile back;
    back.LoadFromFile(file);
    EXPECT_EQ(Types(back), expected);
    EXPECT_EQ(back.Width(), 300);
    EXPECT_EQ(back.Height(), 200);
    EXPECT_EQ(back.SaveToBytes(), mf.SaveToBytes());
}

TEST_F(MetafileTest, BoundsHoldTheWidePenAndTheTurnedText)
{
    TMetafile mf = Recorded([](TCanvas& c) {
        c.Pen = TPen{clBlack, 6, psSolid, pmCopy};
        c.MoveTo(100, 100);
        c.LineTo(200, 100);
    });
    EXPECT_EQ(mf.Header().Bounds, (TRect{97, 97, 203, 103}));
    TBitmap measure(10, 10);
    measure.Canvas().Font.Size = 12;
    const TSize ext = measure.Canvas().TextExtent("Текст");
    TMetafile turned = Recorded([](TCanvas& c) {
        c.Font.Size = 12;
        c.Font.Escapement = 900; // reads upwards from (50, 150)
        c.TextOut(50, 150, "Текст");
    });
    EXPECT_EQ(turned.Header().Bounds, (TRect{50, 150 - ext.cx, 50 + ext.cy - 1, 149}));
}

TEST_F(MetafileTest, SizeIsTheFrameFixedWhenTheCanvasIsMade)
{
    TMetafile screen;
    TMetafileCanvas(screen).Close();
    EXPECT_EQ(screen.MMWidth(), 50800); // the whole reference screen
    EXPECT_EQ(screen.Width(), 1920);
    EXPECT_EQ(screen.Height(), 1440);

    TMetafile sized;
    sized.SetMMWidth(5000);
    sized.SetMMHeight(4000);
    {
        TMetafileCanvas c(sized);
        EXPECT_EQ(c.ClipRect(), (TRect{0, 0, 189, 151})); // 50 × 40 mm at 96 pixels per inch
        EXPECT_EQ(c.GetPixel(1, 1), CLR_INVALID);
        // A size set while the canvas records does not survive its closing.
        sized.SetMMWidth(9000);
    }
    EXPECT_EQ(sized.MMWidth(), 5000);
    EXPECT_EQ(sized.Width(), 189);
    EXPECT_EQ(sized.Height(), 151);

    // Saving takes the size in force.
    sized.SetMMWidth(7000);
    const std::string file = Path("sized.emf");
    sized.SaveToFile(file);
    TMetafile back;
    back.LoadFromFile(file);
    EXPECT_EQ(back.Header().Frame, (TRect{0, 0, 7000, 4000}));
    EXPECT_EQ(back.MMWidth(), 7000);
}

TEST_F(MetafileTest, PlayedIntoABitmapLooksLikeDirectDrawing)
{
    TBitmap direct(300, 200);
    DrawSample(direct.Canvas());
    const TMetafile mf = Recorded(DrawSample);
    ASSERT_EQ(mf.Width(), 300);
    TBitmap played(300, 200);
    played.Canvas().Draw(0, 0, mf);

    TTestRaster a(300, 200), b(300, 200);
    a.Img = direct.Image();
    b.Img = played.Image();
    a.C.Rebind(&a.Img);
    b.C.Rebind(&b.Img);
    const size_t inkA = a.Ink().size(), inkB = b.Ink().size();
    EXPECT_GT(inkA, 5000u);
    EXPECT_NEAR(double(inkB), double(inkA), inkA * 0.01);
    EXPECT_EQ(a.InkBox(), b.InkBox());
    int differ = 0;
    for (int y = 0; y < 200; ++y)
        for (int x = 0; x < 300; ++x)
            if (a.At(x, y) != b.At(x, y))
                ++differ;
    EXPECT_LE(differ, int(inkA / 100)) << "direct:" << a.Picture() << "played:" << b.Picture();
}

TEST_F(MetafileTest, PlayedIntoACanvasGivesTheSameCalls)
{
    TRecordingCanvas direct(300, 200);
    DrawSample(direct);
    const TMetafile mf = Recorded(DrawSample);
    TRecordingCanvas played(300, 200);
    mf.Play(played, TRect{0, 0, 300, 200});

    auto drawing = [](const TRecordingCanvas& c) {
        std::vector<const TRecordedCall*> calls;
        for (const TRecordedCall& call : c.Calls)
            if (call.Op != "MoveTo")
                calls.push_back(&call);
        return calls;
    };
    const auto want = drawing(direct), got = drawing(played);
    ASSERT_EQ(got.size(), want.size());
    for (size_t i = 0; i < want.size(); ++i) {
        const TRecordedCall& w = *want[i];
        const TRecordedCall& g = *got[i];
        SCOPED_TRACE(w.Short());
        EXPECT_EQ(g.Short(), w.Short());
        const bool filled = w.Op == "Polygon" || w.Op == "Ellipse" || w.Op == "Rectangle" || w.Op == "Pie"
            || w.Op == "Chord" || w.Op == "FillRect";
        if (w.Op != "TextOut" && w.Op != "FillRect" && w.Op != "SetPixel" && w.Op != "Draw") {
            TPen pen = w.Pen;
            if (pen.Width > 1)
                pen.Style = psSolid; // as it draws
            EXPECT_EQ(g.Pen, pen);
        }
        if (filled && w.Brush.Bitmap) {
            ASSERT_TRUE(g.Brush.Bitmap);
            EXPECT_TRUE(SameImage(*g.Brush.Bitmap, *w.Brush.Bitmap));
        } else if (filled) {
            EXPECT_EQ(g.Brush, w.Brush);
        }
        if (w.Op == "TextOut") {
            EXPECT_EQ(g.Font, w.Font);
            EXPECT_EQ(g.CharacterExtra, w.CharacterExtra);
            EXPECT_EQ(g.TextAlign, w.TextAlign);
            EXPECT_EQ(g.Brush.Style == bsSolid, w.Brush.Style == bsSolid);
            if (w.Brush.Style == bsSolid) {
                EXPECT_EQ(g.Brush.Color, w.Brush.Color);
            }
        }
    }
    // The canvas has its own settings back.
    EXPECT_EQ(played.Pen, TPen{});
    EXPECT_EQ(played.TextAlign(), unsigned(TA_LEFT | TA_TOP));
    EXPECT_EQ(played.FontPixelsPerInch, 96);
}

TEST_F(MetafileTest, StretchedPlayScalesCoordinatesAndPens)
{
    const TMetafile mf = Recorded(
        [](TCanvas& c) {
            c.Pen = TPen{clBlack, 3, psSolid, pmCopy};
            c.Polyline({{10, 10}, {50, 30}});
            c.Pen.Width = 0;
            c.Brush.Color = clRed;
            c.Rectangle(20, 20, 40, 30);
            c.Font.Size = 9;
            c.TextOut(5, 40, "Текст");
        },
        100, 50);
    TRecordingCanvas rec(1000, 1000);
    mf.Play(rec, TRect{100, 200, 300, 300}); // twice the size, moved
    ASSERT_EQ(rec.Shorts("Polyline"), std::vector<std::string>{"Polyline(120,220,200,260)"});
    EXPECT_EQ(rec.Calls[size_t(std::find_if(rec.Calls.begin(), rec.Calls.end(),
                                            [](const TRecordedCall& c) { return c.Op == "Polyline"; })
                               - rec.Calls.begin())]
                  .Pen.Width,
              6);
    EXPECT_EQ(rec.Shorts("Rectangle"), std::vector<std::string>{"Rectangle(140,240,180,260)"});
    EXPECT_EQ(rec.Shorts("TextOut"), std::vector<std::string>{"TextOut(110,280,\"Текст\")"});

    // On a bitmap the picture takes the box.
    TBitmap big(300, 150);
    big.Canvas().StretchDraw(TRect{0, 0, 300, 150}, mf);
    TTestRaster r(300, 150);
    r.Img = big.Image();
    r.C.Rebind(&r.Img);
    // Three times the size: the text from x = 15, the line (its pen nine
    // pixels wide) from y = 30 to x = 150.
    const TRect box = r.InkBox();
    EXPECT_NEAR(box.Left, 15, 2);
    EXPECT_NEAR(box.Top, 30 - 4, 1);
    EXPECT_NEAR(box.Right, 150 + 4, 1);
}

TEST_F(MetafileTest, MetafileDrawnIntoAnotherMetafile)
{
    const TMetafile inner = Recorded(DrawSample);
    TMetafile outer;
    outer.SetWidth(300);
    outer.SetHeight(200);
    {
        TMetafileCanvas c(outer);
        c.Draw(0, 0, inner);
    }
    TBitmap a(300, 200), b(300, 200);
    a.Canvas().Draw(0, 0, inner);
    b.Canvas().Draw(0, 0, outer);
    EXPECT_TRUE(SameImage(a.Image(), b.Image()));
}

TEST_F(MetafileTest, TruncatedFilesAreRefusedAndLoseNothing)
{
    const std::string whole = Recorded(DrawSample).SaveToBytes();
    TMetafile mf = Recorded([](TCanvas& c) { c.Rectangle(1, 1, 5, 5); });
    const std::string before = mf.SaveToBytes();
    for (size_t n = 0; n < whole.size(); n += (n < 200 ? 1 : 13)) {
        try {
            mf.LoadFromBytes(std::string_view(whole).substr(0, n), "cut.emf");
            ADD_FAILURE() << "a file cut at " << n << " of " << whole.size() << " bytes was read";
        } catch (const EFileError& e) {
            EXPECT_NE(std::string(e.what()).find("cut.emf"), std::string::npos) << e.what();
        }
    }
    EXPECT_EQ(mf.SaveToBytes(), before);
    const std::string file = Path("cut.emf");
    WriteBytes(file, whole.substr(0, whole.size() / 2));
    try {
        mf.LoadFromFile(file);
        ADD_FAILURE() << "half a file was read";
    } catch (const EFileError& e) {
        EXPECT_NE(std::string(e.what()).find("обрезан"), std::string::npos) << e.what();
    }
}

TEST_F(MetafileTest, CorruptRecordsAreRefusedWithAReason)
{
    const TMetafile good = Recorded(DrawSample);
    const std::string bytes = good.SaveToBytes();
    auto offsetOf = [&](uint32_t type) { return size_t(Find(good, type).Offset); };
    auto put = [](std::string& b, size_t at, uint32_t v) { std::memcpy(b.data() + at, &v, 4); };
    struct TCase {
        const char* Name;
        std::function<void(std::string&)> Break;
        const char* Reason;
    };
    const TCase cases[] = {
        {"not a metafile", [&](std::string& b) { put(b, 40, 0x12345678); }, "не метафайл"},
        {"point count lies", [&](std::string& b) { put(b, offsetOf(EMR_POLYLINE16) + 24, 0x10000000); }, "число точек"},
        {"record length zero", [&](std::string& b) { put(b, offsetOf(EMR_RECTANGLE) + 4, 0); }, "неверная длина"},
        {"record runs past the end", [&](std::string& b) { put(b, offsetOf(EMR_RECTANGLE) + 4, 0x7FFFFFF0); },
         "не умещается"},
        {"file length lies", [&](std::string& b) { put(b, 48, uint32_t(b.size() + 64)); }, "обрезан"},
        {"text length lies", [&](std::string& b) { put(b, offsetOf(EMR_EXTTEXTOUTW) + 44, 5000); }, "знаков"},
        {"picture larger than its bits",
         [&](std::string& b) { put(b, offsetOf(EMR_STRETCHDIBITS) + 80 + 8, 4000); }, "рисунка"},
        {"no end record", [&](std::string& b) { put(b, offsetOf(EMR_EOF), EMR_SETBKMODE); }, "конца"},
    };
    for (const TCase& c : cases) {
        SCOPED_TRACE(c.Name);
        std::string broken = bytes;
        c.Break(broken);
        TMetafile mf;
        try {
            mf.LoadFromBytes(broken, "bad.emf");
            ADD_FAILURE() << "read";
        } catch (const EFileError& e) {
            EXPECT_NE(std::string(e.what()).find(c.Reason), std::string::npos) << e.what();
        }
        EXPECT_FALSE(mf.HasPicture());
    }
}

TEST_F(MetafileTest, ClipboardCarriesTheMetafile)
{
    const TMetafile mf = Recorded(DrawSample);
    mf.CopyToClipboard();
    EXPECT_TRUE(TMetafile::ClipboardHasMetafile());
    TMetafile back;
    ASSERT_TRUE(back.LoadFromClipboard());
    EXPECT_EQ(back.SaveToBytes(), mf.SaveToBytes());
    EXPECT_EQ(back.Width(), 300);
}

} // namespace
