// The metafile, bitmap and PostScript outputs: the scale snapping and the
// bitmap's scale fitting, the metafile written and read back (our reader and
// emf2svg), its import and the view's enlarge and reduce, the bitmap read
// back by Qt in colour and black and white, and PostScript checked by
// Ghostscript; the failures of each.
#include "PrintOutputSupport.h"

#include "geocalc/GeoCalcCpp.h"
#include "platform/Metafile.h"

#include <QClipboard>
#include <QGuiApplication>
#include <QImage>
#include <QImageReader>
#include <QRegularExpression>

namespace {

class Output : public PrintWinTest {
protected:
    // What a metafile holds: its drawing records and its texts.
    struct TContent {
        int Drawing = 0;
        std::vector<std::string> Texts;
        bool HasText(const std::string& t) const { return std::find(Texts.begin(), Texts.end(), t) != Texts.end(); }
    };
    static TContent ContentOf(const TMetafile& m)
    {
        TContent c;
        for (const TEmfRecord& r : m.Records()) {
            switch (r.Type) {
            case EMR_POLYLINE16: case EMR_POLYLINE: case EMR_POLYGON16: case EMR_POLYGON: case EMR_LINETO:
            case EMR_ELLIPSE: case EMR_RECTANGLE: case EMR_ARC: case EMR_PIE: case EMR_CHORD: case EMR_SETPIXELV:
                ++c.Drawing;
                break;
            case EMR_EXTTEXTOUTW: c.Texts.push_back(r.Text); break;
            default: break;
            }
        }
        return c;
    }
    // The names' texts as one string (a name may be written in pieces).
    static std::string Joined(const TContent& c)
    {
        std::string s;
        for (const std::string& t : c.Texts) s += t;
        return s;
    }
    // The bitmap dialog answered: 1 colour, 2 black and white.
    void ExpectBitmapMode(int mode)
    {
        Ui.ExpectModal(
            [=](QDialog& f) {
                dlgtest::Get<QRadioButton>(f, mode == 1 ? "RadioButton1" : "RadioButton2").setChecked(true);
                return dlgtest::Click(f, "Button1");
            },
            "CreaBmpFile");
    }
    static int NonWhite(const QImage& img)
    {
        int n = 0;
        const QImage rgb = img.convertToFormat(QImage::Format_RGB32);
        for (int y = 0; y < rgb.height(); y += 2)
            for (int x = 0; x < rgb.width(); x += 2)
                if ((rgb.pixel(x, y) & 0xFFFFFF) != 0xFFFFFF) ++n;
        return n;
    }
};

TEST_F(Output, TheScaleSnapsToTheSeriesScaleOfItsBand)
{
    const std::pair<double, double> cases[] = {
        {9, 9},          {9.6, 500},       {10, 500},         {750, 500},        {751, 1000},
        {1500, 1000},    {1501, 2000},     {3500, 2000},      {7500, 5000},      {7501, 10000},
        {17500.4, 10000}, {17500.5, 10000}, {17501, 25000},   {35000, 25000},    {75000, 50000},
        {150000, 100000}, {300000, 200000}, {800000, 500000}, {800001, 1000000}, {3000000, 1000000},
        {3000001, 3000001}, {5, 5},        {4000000, 4000000},
    };
    for (const auto& [s, snapped] : cases) EXPECT_EQ(TForm1::SnappedScale(s), snapped) << s;
}

TEST_F(Output, TheBitmapScaleStepsByTenUntilItCrossesTheWidthAndStopsAtTheFirstTurn)
{
    // 300 dpi over 1000 m: the width is round(11 811 023.6 / S) pixels
    struct TCase {
        int64_t Start;
        int64_t S;
        int32_t Width;
    } cases[] = {
        {3005, 3855, 3064}, // too wide: up until narrower, then one step back (wider)
        {5005, 3865, 3056}, // too narrow: down until wider, then one step back (narrower)
        {3860, 3860, 3060}, // exactly the width at once
    };
    for (const TCase& c : cases) {
        SCOPED_TRACE(c.Start);
        int64_t s = c.Start;
        int32_t w = 0;
        EXPECT_TRUE(TForm1::FitBitmapScale(s, 300, 1000, 3060, w));
        EXPECT_EQ(s, c.S);
        EXPECT_EQ(w, c.Width);
    }
    int64_t s = 10000;
    int32_t w = 0;
    EXPECT_FALSE(TForm1::FitBitmapScale(s, 300, 0, 3060, w)) << "no east extent";
    s = 10000;
    EXPECT_FALSE(TForm1::FitBitmapScale(s, 0, 1000, 3060, w)) << "no resolution";
    s = 10000;
    EXPECT_TRUE(TForm1::FitBitmapScale(s, 300, 1, 3060, w)) << "never wide enough: the largest scale";
    EXPECT_EQ(s, 10) << "the scale stays above 0";
    EXPECT_EQ(w, 1181);
    s = 10000;
    EXPECT_FALSE(TForm1::FitBitmapScale(s, 300, 0.0001, 3060, w)) << "not a pixel wide at the largest scale";
}

TEST_F(Output, TheMetafileExportWritesObjectsAndAllNamesAndShowsIt)
{
    TForm1& form = OpenPlane();
    ScaleDenominator = 751;
    const std::string emf = InWork("out.emf");
    Ui.ExpectSave(InWork("out.wmf"));
    form.MetaFileExprt->trigger();
    Ui.Verify();
    EXPECT_EQ(ScaleDenominator, 1000);
    ASSERT_TRUE(FileExists(emf)) << "the extension becomes .emf";
    TMetafile m;
    m.LoadFromFile(emf);
    const TContent all = ContentOf(m);
    EXPECT_GT(all.Drawing, 0);
    const std::string texts = Joined(all);
    for (const char* name : {"Река", "Лес", "17"}) EXPECT_NE(texts.find(name), std::string::npos) << name;
    // its size covers the view at 0.35 pixels a metre
    EXPECT_NEAR(m.Width(), (ViewYRight - ViewYLeft) * 0.35, 1);
    EXPECT_NEAR(m.Height(), (ViewXTop - ViewXBottom) * 0.35, 1);
    EXPECT_EQ(form.Image->PictureWidth(), 2625);
    EXPECT_EQ(form.Image->PictureHeight(), 2315);
    EXPECT_EQ(form.StatusBar1->Panel(3).Style, psText);
    EXPECT_EQ(ProgressPercent, 100);
    EXPECT_EQ(form.MapCanvas, &form.Image->Canvas());

    if (HaveTool("emf2svg-conv")) {
        const std::string svg = InWork("out.svg");
        const TToolRun run = RunTool("emf2svg-conv", {"-i", Qs(emf), "-o", Qs(svg)});
        ASSERT_TRUE(run.Ok()) << run.Errors;
        const QString s = Qs(ReadBytes(svg));
        // emf2svg draws in the recorded pixels (0.35 a metre from the view's
        // north-west corner): the line's vertices 100 m to 900 m in both ways
        double left = 1e9, top = 1e9, right = -1e9, bottom = -1e9;
        auto it = QRegularExpression("[ML] (-?[0-9.]+),(-?[0-9.]+)").globalMatch(s);
        while (it.hasNext()) {
            const auto m = it.next();
            left = std::min(left, m.captured(1).toDouble()), right = std::max(right, m.captured(1).toDouble());
            top = std::min(top, m.captured(2).toDouble()), bottom = std::max(bottom, m.captured(2).toDouble());
        }
        // (to 2 mm of paper, 3.5 pixels a millimetre: the dashes of the
        // line sign stop short of a vertex)
        EXPECT_NEAR(left, 35, 7);
        EXPECT_NEAR(top, 35, 7);
        EXPECT_NEAR(right, 315, 7);
        EXPECT_NEAR(bottom, 315, 7);
        // each name starts at its baseline's first point
        struct TName {
            const char* Text;
            double X, Y;
        } names[] = {{"Река", 35, 245}, {"Лес", 35, 210}, {"17", 70, 105}};
        for (const TName& n : names) {
            const auto m = QRegularExpression(QString("<text[^>]* x=\"([0-9.]+)\" y=\"([0-9.]+)\"[^>]*><!\\[CDATA\\[") +
                                              QString::fromUtf8(n.Text) + "\\]\\]>")
                               .match(s);
            ASSERT_TRUE(m.hasMatch()) << n.Text;
            EXPECT_NEAR(m.captured(1).toDouble(), n.X, 4) << n.Text;
            EXPECT_NEAR(m.captured(2).toDouble(), n.Y, 4) << n.Text;
        }
    }

    // with the layer filter only the chosen codes (and code 0) are drawn,
    // all names still are
    LayerFilter = 1;
    ChosenCodes = {3110, 0};
    Ui.ExpectSave(emf);
    form.MetaFileExprt->trigger();
    Ui.Verify();
    TMetafile f;
    f.LoadFromFile(emf);
    const TContent filtered = ContentOf(f);
    EXPECT_GT(filtered.Drawing, 0);
    EXPECT_LT(filtered.Drawing, all.Drawing);
    EXPECT_EQ(Joined(filtered), texts);
    LayerFilter = 0;
    ChosenCodes.clear();
}

TEST_F(Output, TheMetafileExportWithoutNamesIsStillSavedAndShown)
{
    TForm1& form = OpenPlane(false);
    Ui.ExpectSave(InWork("out.emf"));
    Ui.ExpectMessage("Нет файла названий.");
    form.MetaFileExprt->trigger();
    Ui.Verify();
    TMetafile m;
    m.LoadFromFile(InWork("out.emf"));
    EXPECT_GT(ContentOf(m).Drawing, 0);
    EXPECT_TRUE(ContentOf(m).Texts.empty());
    EXPECT_EQ(form.Image->PictureWidth(), 2625);
}

TEST_F(Output, TheOutputsWithoutAMapOrWithACancelledDialogDoNothing)
{
    TForm1& form = StartWithClassifier();
    Ui.ExpectMessage("Нет карты.");
    form.MetaFileExprt->trigger();
    Ui.ExpectMessage("Нет карты.");
    form.RastrBmp->trigger();
    Ui.Verify();
    Form.reset();
    TForm1& opened = OpenPlane();
    const int w = opened.Image->PictureWidth();
    Ui.ExpectSave(std::nullopt);
    opened.MetaFileExprt->trigger();
    Ui.ExpectModal([](QDialog&) { return int(mrCancel); }, "CreaBmpFile");
    opened.RastrBmp->trigger();
    ExpectPrintTo(std::nullopt);
    opened.PrintEps->trigger();
    Ui.ExpectOpen(std::nullopt);
    opened.MetaFileImport->trigger();
    Ui.Verify();
    EXPECT_EQ(opened.Image->PictureWidth(), w);
    EXPECT_TRUE(FolderEntries(Qs(WorkPath())).filter(".emf").isEmpty());
    EXPECT_TRUE(FolderEntries(Qs(WorkPath())).filter(".bmp").isEmpty());
    EXPECT_FALSE(opened.MetaPlusButton->isEnabled());
}

TEST_F(Output, AnImportedMetafileIsShownAndKeptForTheEnlargeAndReduceButtons)
{
    TForm1& form = OpenPlane();
    TMetafile source;
    source.SetMMWidth(static_cast<int>(2000 * 2540 / 96 / 1.1));
    source.SetMMHeight(static_cast<int>(1000 * 2540 / 96 / 1.1));
    {
        TMetafileCanvas c(source);
        c.Pen.Color = clRed;
        c.Pen.Width = 5;
        c.MoveTo(10, 10);
        c.LineTo(1500, 800);
    }
    source.SaveToFile(InWork("in.emf"));
    Ui.ExpectOpen(InWork("in.emf"));
    form.MetaFileImport->trigger();
    Ui.Verify();
    const int w0 = form.Image->PictureWidth(), h0 = form.Image->PictureHeight();
    EXPECT_EQ(w0, RoundEven(source.Width() * 1.1L));
    EXPECT_EQ(h0, RoundEven(source.Height() * 1.1L));
    EXPECT_TRUE(form.MetaPlusButton->isEnabled());
    EXPECT_TRUE(form.MetaMinusButton->isEnabled());
    EXPECT_TRUE(TMetafile::ClipboardHasMetafile());
    EXPECT_GT(NonWhite(form.Image->Picture()), 0);

    struct TCase {
        bool Enlarge;
        int W, H;       // before
        int NewW, NewH; // after (the same: refused)
    } cases[] = {
        {true, 2000, 1000, 3000, 1600},
        {true, 3000, 1600, 3000, 1600}, // past 3000 pixels: refused
        {false, 2625, 2315, 1313, 1157},
        {false, 1, 1, 1, 1},
    };
    for (const TCase& c : cases) {
        SCOPED_TRACE(::testing::Message() << c.Enlarge << " " << c.W << "x" << c.H);
        form.Image->SetPictureSize(c.W, c.H);
        if (c.Enlarge && c.NewW == c.W) Ui.ExpectMessage("Дальнейшее увеличение невозможно");
        (c.Enlarge ? form.MetaPlusButton : form.MetaMinusButton)->trigger();
        Ui.Verify();
        EXPECT_EQ(form.Image->PictureWidth(), c.NewW);
        EXPECT_EQ(form.Image->PictureHeight(), c.NewH);
    }
    form.Image->SetPictureSize(1000, 500);
    form.MetaMinusButton->trigger();
    EXPECT_GT(NonWhite(form.Image->Picture()), 0) << "the metafile is stretched into the new picture";

    // a file that is no metafile: the message, the buttons enabled anyway
    WriteBytes(InWork("bad.emf"), "not a metafile at all");
    form.MetaPlusButton->SetEnabled(false);
    Ui.ExpectOpen(InWork("bad.emf"));
    Ui.ExpectMessage("");
    form.MetaFileImport->trigger();
    Ui.Verify();
    EXPECT_TRUE(form.MetaPlusButton->isEnabled());

    // nothing on the clipboard: said, nothing changes
    QGuiApplication::clipboard()->clear();
    form.Image->SetPictureSize(800, 600);
    Ui.ExpectMessage("В буфере обмена нет метафайла.");
    form.MetaPlusButton->trigger();
    Ui.Verify();
    EXPECT_EQ(form.Image->PictureWidth(), 800);
}

TEST_F(Output, TheColourBitmapIsFittedToItsWidthSavedBesideTheMapAndReadBack)
{
    TForm1& form = OpenPlane();
    // an object blinking: the blink stops before the picture is replaced
    CurrentObject = ObjectList[1].get();
    form.BlinkOn = 1;
    form.BlickButton->SetDown(true);
    int64_t fitted = 3000;
    int32_t width = 0;
    ASSERT_TRUE(TForm1::FitBitmapScale(fitted, 300, ViewYRight - ViewYLeft, 3060, width));
    const long double d = 100000.0L / fitted / 2.54L;
    const int32_t height = RoundEven(300 * static_cast<long double>(ViewXTop - ViewXBottom) * d / 1000);
    ExpectBitmapMode(1);
    Ui.ExpectInput("300", std::string("300"));
    Ui.ExpectInput("10000", std::string("3000"));
    Ui.ExpectMessage("Принят м-б= " + FormatInt(fitted, 4));
    form.RastrBmp->trigger();
    Ui.Verify();
    const std::string bmp = InWork("map.bmp");
    ASSERT_TRUE(FileExists(bmp));
    QImageReader reader(Qs(bmp));
    const QImage img = reader.read();
    ASSERT_FALSE(img.isNull()) << reader.errorString().toStdString();
    EXPECT_EQ(img.width(), width);
    EXPECT_EQ(img.height(), std::min(height, 2700)) << "the height never grows";
    EXPECT_GT(img.depth(), 1);
    EXPECT_GT(NonWhite(img), 100);
    // the factor is the typed resolution's: 300 dots an inch at 1:fitted
    EXPECT_NEAR(static_cast<double>(DeviceFactor), 300 / 25.4 * 1000 / fitted, 1e-12);
    // the objects and names 100 m to 900 m from the view's north-west corner
    // at the factor's pixels a metre (to a millimetre of paper), cut off at
    // the picture's bottom
    const double df = 300 / 25.4 * 1000 / fitted, sf = df * fitted / 1500;
    ExpectInkBox(InkOf(img), 100 * df, 100 * df, 900 * df, std::min(900 * df, double(img.height())), sf);
    const double s = (ViewXTop - ViewXBottom) / (img.height() / 3.25) * 1000;
    EXPECT_NEAR(ScaleDenominator, s, 1e-6);
    EXPECT_EQ(form.StatusBar1->PanelText(0), "1:" + FormatInt(RoundEven64(s), 5));
    EXPECT_EQ(form.MapCanvas, &form.Image->Canvas());
    EXPECT_EQ(form.BlinkOn, 0);
    EXPECT_FALSE(form.BlickButton->Down());
}

TEST_F(Output, TheBlackAndWhiteBitmapHasOneBitAPixel)
{
    TForm1& form = OpenPlane();
    int64_t fitted = 5000;
    int32_t width = 0;
    ASSERT_TRUE(TForm1::FitBitmapScale(fitted, 400, ViewYRight - ViewYLeft, 7500, width));
    ExpectBitmapMode(2);
    Ui.ExpectInput("400", std::string("400"));
    Ui.ExpectInput("10000", std::string("5000"));
    Ui.ExpectMessage("Принят м-б=");
    form.RastrBmp->trigger();
    Ui.Verify();
    QImageReader::setAllocationLimit(0);
    QImageReader reader(Qs(InWork("map.bmp")));
    const QImage img = reader.read();
    ASSERT_FALSE(img.isNull()) << reader.errorString().toStdString();
    EXPECT_EQ(img.depth(), 1);
    EXPECT_EQ(img.width(), width);
    EXPECT_GT(NonWhite(img), 100);
}

TEST_F(Output, CancelOfTheResolutionOrTheScaleMakesNoBitmap)
{
    TForm1& form = OpenPlane();
    for (const bool atScale : {false, true}) {
        SCOPED_TRACE(atScale ? "scale" : "dpi");
        ExpectBitmapMode(1);
        if (atScale) {
            Ui.ExpectInput("300", std::string("300"));
            Ui.ExpectInput("10000", std::nullopt);
        } else {
            Ui.ExpectInput("300", std::nullopt);
        }
        form.RastrBmp->trigger();
        Ui.Verify();
        EXPECT_FALSE(FileExists(InWork("map.bmp")));
    }
}

TEST_F(Output, ABitmapThatCannotBeMadeIsNotSaved)
{
    struct TCase {
        const char* What;
        bool Names;
        const char* Dpi;
        const char* Message;
    } cases[] = {
        {"a resolution that is no number", true, "300dpi", "is not a valid integer value"},
        {"no names file", false, "300", "Нет файла названий."},
    };
    for (const TCase& c : cases) {
        SCOPED_TRACE(c.What);
        TForm1& form = OpenPlane(c.Names);
        ExpectBitmapMode(1);
        Ui.ExpectInput("300", std::string(c.Dpi));
        if (c.Names) {
            Ui.ExpectMessage(c.Message);
        } else {
            Ui.ExpectInput("10000", std::string("10000"));
            Ui.ExpectMessage("Принят м-б=");
            Ui.ExpectMessage(c.Message);
        }
        form.RastrBmp->trigger();
        Ui.Verify();
        EXPECT_FALSE(FileExists(InWork("map.bmp")));
        EXPECT_EQ(form.Image->PictureHeight(), 2700) << "the blank bitmap stays";
        Form.reset();
    }
}

TEST_F(Output, PostScriptOfTheMapAndItsNamesIsReadByGhostscript)
{
    if (!GhostscriptAvailable()) GTEST_SKIP() << "Ghostscript not installed";
    TForm1& form = OpenPlane();
    ScaleDenominator = 9000;
    const std::string ps = InWork("map.ps");
    ExpectPrintTo(ps);
    form.PrintEps->trigger();
    Ui.Verify();
    EXPECT_EQ(ScaleDenominator, 10000);
    ASSERT_TRUE(FileExists(ps));
    EXPECT_EQ(ReadBytes(ps).substr(0, 4), "%!PS");
    const TToolRun gs = RunTool("gs", {"-dNODISPLAY", "-dBATCH", "-dNOPAUSE", "-dSAFER", "-q", Qs(ps)});
    EXPECT_TRUE(gs.Ok()) << gs.Errors << gs.Output;
    // Ghostscript's picture of the page has the map's ink
    const std::string png = InWork("page.png");
    const TToolRun draw = RunTool("gs", {"-dBATCH", "-dNOPAUSE", "-dSAFER", "-q", "-sDEVICE=png16m", "-r50",
                                         Qs("-sOutputFile=" + png), Qs(ps)});
    ASSERT_TRUE(draw.Ok()) << draw.Errors;
    const QImage page(Qs(png));
    ASSERT_FALSE(page.isNull());
    EXPECT_GT(NonWhite(page), 10);
    // the page is the map at the scale (1 km: 100 mm at 1:10 000), the ink
    // where the objects and names are (100 m to 900 m from the north-west)
    const TPageInk ink = InkOfPage(ps);
    EXPECT_NEAR(ink.Width, 100, 0.5);
    EXPECT_NEAR(ink.Height, 100, 0.5);
    ExpectInkBox(ink, 10, 10, 90, 90);
    EXPECT_EQ(Printer_.FileFormat(), TPrintFileFormat::Auto) << "the printer's format is back";
    EXPECT_EQ(form.StatusBar1->Panel(3).Style, psText);
}

TEST_F(Output, ASheetKeptInRadiansIsWrittenAtTheSizeOfItsProjectedDrawing)
{
    TForm1& form = OpenGeographic();
    double xNW = 0, yNW = 0, xSE = 0, ySE = 0;
    Mblxy(ViewXTop, ViewYLeft, AxialMeridian, xNW, yNW);
    Mblxy(ViewXBottom, ViewYRight, AxialMeridian, xSE, ySE);
    const double east = ySE - yNW, north = xNW - xSE; // metres
    ASSERT_GT(east, 1000);
    ASSERT_GT(north, 1000);

    // the metafile: the projected view at 0.35 pixels a metre, the drawing
    // (the line 10 % to 90 % of the sheet in both ways) inside it
    Ui.ExpectSave(InWork("geo.emf"));
    form.MetaFileExprt->trigger();
    Ui.Verify();
    TMetafile m;
    m.LoadFromFile(InWork("geo.emf"));
    EXPECT_NEAR(m.Width(), east * 0.35, 2);
    EXPECT_NEAR(m.Height(), north * 0.35, 2);
    const TRect& drawn = m.Header().Bounds;
    EXPECT_NEAR(drawn.Left, 0.1 * m.Width(), 0.03 * m.Width());
    EXPECT_NEAR(drawn.Right, 0.9 * m.Width(), 0.03 * m.Width());
    EXPECT_NEAR(drawn.Top, 0.1 * m.Height(), 0.03 * m.Height());
    EXPECT_NEAR(drawn.Bottom, 0.9 * m.Height(), 0.03 * m.Height());

    // the colour bitmap: fitted to its width over the projected extent
    ExpectBitmapMode(1);
    Ui.ExpectInput("300", std::string("300"));
    Ui.ExpectInput("10000", std::string("10000"));
    Ui.ExpectMessage("Принят м-б=");
    form.RastrBmp->trigger();
    Ui.Verify();
    QImageReader reader(Qs(InWork("geo.bmp")));
    const QImage img = reader.read();
    ASSERT_FALSE(img.isNull()) << reader.errorString().toStdString();
    EXPECT_NEAR(img.width(), 3060, 30);
    const double df = static_cast<double>(DeviceFactor);
    ExpectInkBox(InkOf(img), 0.1 * east * df, 0.1 * north * df, 0.9 * east * df,
                 std::min(0.9 * north * df, double(img.height())), 0.03 * img.width());

    // PostScript to a file: the page is the projected map at the scale
    if (!GhostscriptAvailable()) GTEST_SKIP() << "Ghostscript not installed";
    ScaleDenominator = 50000;
    ExpectPrintTo(InWork("geo.ps"));
    form.PrintEps->trigger();
    Ui.Verify();
    const TPageInk ink = InkOfPage(InWork("geo.ps"));
    const double w = east * 1000 / 50000, h = north * 1000 / 50000; // millimetres
    EXPECT_NEAR(ink.Width, w, 0.5);
    EXPECT_NEAR(ink.Height, h, 0.5);
    ExpectInkBox(ink, 0.1 * w, 0.1 * h, 0.9 * w, 0.9 * h, 0.03 * w);
}

TEST_F(Output, PostScriptWithoutANamesFileOrAScalePrintsNothing)
{
    struct TCase {
        bool Names;
        double Scale;
        const char* Message;
    } cases[] = {{false, 10000, "Нет файла названий."}, {true, 0, "Не указан масштаб."}};
    for (const TCase& c : cases) {
        SCOPED_TRACE(c.Message);
        TForm1& form = OpenPlane(c.Names);
        ScaleDenominator = c.Scale;
        ExpectPrintTo(InWork("map.ps"));
        Ui.ExpectMessage(c.Message);
        form.PrintEps->trigger();
        Ui.Verify();
        EXPECT_FALSE(FileExists(InWork("map.ps")));
        EXPECT_FALSE(Printer_.Printing());
        EXPECT_EQ(form.StatusBar1->Panel(3).Style, psText);
        Form.reset();
    }
}

} // namespace

namespace {

class OutputFailure : public Output {};

TEST_F(OutputFailure, ASlopeNamingNoPartnerIsDrawnAsALineTheMetafileSavedPostScriptPrinted)
{
    TForm1& form = OpenPlane();
    auto o = std::make_unique<TObj>();
    o->Number = 3;
    o->Kind = 4;
    o->Code = 2297;
    o->SecondString = "не число";
    o->SetPoints({{4300900, 500100}, {4300900, 500900}});
    AppendObject(std::move(o));

    Ui.ExpectSave(InWork("out.emf"));
    form.MetaFileExprt->trigger();
    Ui.Verify();
    EXPECT_TRUE(FileExists(InWork("out.emf")));
    EXPECT_EQ(form.Image->PictureWidth(), 2625);

    ExpectPrintTo(InWork("map.ps"));
    form.PrintEps->trigger();
    Ui.Verify();
    EXPECT_TRUE(FileExists(InWork("map.ps")));
    EXPECT_FALSE(Printer_.Printing());
    EXPECT_EQ(ObjectList.back()->Kind, 4);
}

} // namespace
