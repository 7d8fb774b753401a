// Printing the survey map: the paper size of the large-format route, the
// object and name passes with their margin, the print command's refusals and
// both routes to a file.
#include "GpsTestKit.h"

#include "gps/GpsPrint.h"
#include "model/NazGaz.h"
#include "model/SaveReadBis.h"
#include "platform/Files.h"
#include "platform/Printer.h"
#include "support/RecordingCanvas.h"

#include <QCheckBox>
#include <QLineEdit>
#include <QPushButton>
#include <QRadioButton>

#include <climits>
#include <functional>

namespace {

using gpstest::TGpsTest;

class GpsPrint : public TGpsTest {
protected:
    // A plane map 1000 m square with a line across it and a name.
    TForm1& MapForm()
    {
        TForm1& f = PlaneMapForm();
        f.SizeImageToView();
        auto o = std::make_unique<TObj>();
        o->Number = 0;
        o->Kind = 2;
        o->Code = 2110;
        o->SetPoints({{1000, 0}, {500, 500}});
        AppendObject(std::move(o));
        auto n = std::make_unique<TNazv>();
        n->DisplayText = "Поле";
        n->FontName = "Arial";
        n->Size = 8;
        n->Flag = 1; // a contour number: printed all the same
        n->SetPoints({{900, 100}, {900, 300}});
        AddCurrentName(std::move(n));
        return f;
    }
    // The print-scale dialog closed with OK at 1:5000, A3 or A0, with or
    // without the frame.
    void ChooseScale(bool A0, bool Frame)
    {
        Script().ExpectModal([A0, Frame](QDialog& d) {
            d.findChild<QRadioButton*>("RadioButton4")->setChecked(true);
            if (A0) d.findChild<QRadioButton*>("RadioButton11")->setChecked(true);
            d.findChild<QCheckBox*>("CheckBox2")->setChecked(Frame);
            d.findChild<QPushButton*>("Button1")->click();
            return d.result();
        }, "PrnEshelFrm");
    }
    TPrintDialogOptions ToFile(const std::string& name)
    {
        TPrintDialogOptions o;
        o.PrintToFile = true;
        o.OutputFileName = Path(name);
        return o;
    }
};

// The smallest x and y a canvas was drawn at (moves, lines, polylines).
TPoint TopLeft(const TRecordingCanvas& c)
{
    TPoint p{INT_MAX, INT_MAX};
    for (const TRecordedCall& call : c.Calls) {
        if (call.Op != "MoveTo" && call.Op != "LineTo" && call.Op != "Polyline") continue;
        for (size_t i = 0; i + 1 < call.Args.size(); i += 2) {
            p.x = std::min(p.x, call.Args[i]);
            p.y = std::min(p.y, call.Args[i + 1]);
        }
    }
    return p;
}

TEST(GpsPaper, TheHeightTakesTheSameMarginAsTheWidth)
{
    CoordKind = 1;
    // 5000 m east by 4000 m north at 2 device units a metre, margin 30
    const TGpsPaperSize s = GpsPaperSize(30, 2, 4000, 0, 0, 5000, 0);
    EXPECT_EQ(s.Width, 1054);
    EXPECT_EQ(s.Height, 854);
    CoordKind = 0;
}

TEST_F(GpsPrint, TheObjectsStartTheMarginInFromTheNorthWestCorner)
{
    MapForm();
    TRecordingCanvas canvas(20000, 20000);
    // SF 2 device units a millimetre: 30 mm are 60 units
    GpsPrintObjects(canvas, 30, 2, 2, 1000, 0);
    EXPECT_EQ(TopLeft(canvas), (TPoint{60, 60}));
    EXPECT_EQ(CurrentObject, ObjectList.back().get());
}

TEST_F(GpsPrint, EveryNameIsPrintedHiddenOnesToo)
{
    MapForm();
    TRecordingCanvas canvas(20000, 20000);
    GpsPrintNames(canvas, 30, 4.0, 2);
    EXPECT_GE(canvas.Count("TextOut"), 1);
    EXPECT_EQ(CurrentName, NameList.back().get());
}

TEST_F(GpsPrint, WithoutAMapNothingIsAsked)
{
    TForm1& f = Form();
    f.BlinkOn = 1;
    Script().ExpectMessage("Нет карты.");
    f.PrintButtonClick();
    EXPECT_EQ(f.BlinkOn, 0);
}

TEST_F(GpsPrint, AScaleDialogClosedWithoutAScalePrintsNothing)
{
    TForm1& f = MapForm();
    DeviceFactor = 2.5L;
    ScaleDenominator = 2000;
    Script().ExpectModal([](QDialog&) { return static_cast<int>(mrCancel); }, "PrnEshelFrm");
    f.PrintButtonClick();
    Script().Verify();
    // nothing printed, and the last print's factor and scale are kept
    EXPECT_EQ(DeviceFactor, 2.5L);
    EXPECT_EQ(ScaleDenominator, 2000);
}

TEST_F(GpsPrint, AFrameStillWantsTheCornerAndTheMarginalTextFiles)
{
    TForm1& f = MapForm();
    ChooseScale(false, true);
    Script().ExpectMessage("Создайте файл - " + Path("map.ort"));
    f.PrintButtonClick();
    Script().Verify();

    gpstest::WriteBytes(Path("map.ort"), std::string(4, '\0'));
    ChooseScale(false, true);
    Script().ExpectMessage("Создайте файл с зарамочным оформлением");
    f.PrintButtonClick();
}

TEST_F(GpsPrint, TheA3RouteWithoutANamesFilePrintsNothing)
{
    TForm1& f = MapForm();
    ChooseScale(false, false);
    Script().ExpectPrint(ToFile("a3.pdf"));
    Script().ExpectMessage("Нет файла названий.");
    f.PrintButtonClick();
    Script().Verify();
    EXPECT_FALSE(FileExists(Path("a3.pdf")));
}

TEST_F(GpsPrint, TheA3RoutePrintsTheSheetInOnePiece)
{
    TForm1& f = MapForm();
    f.NamesFileName = Path("map.nzm");
    // the object found before printing stays the current one
    TObj* found = ObjectList.front().get();
    auto second = std::make_unique<TObj>();
    second->Number = 1;
    second->Kind = 1;
    second->Code = 2110;
    second->SetPoints({{300, 300}});
    AppendObject(std::move(second));
    CurrentObject = found;
    ChooseScale(false, false);
    Script().ExpectPrint(ToFile("a3.pdf"));
    f.PrintButtonClick();
    Script().Verify();
    EXPECT_GT(FileSize(Path("a3.pdf")), 0);
    // 1:5000 on A3
    EXPECT_DOUBLE_EQ(ScaleDenominator, 5000);
    EXPECT_EQ(CurrentObject, found);
}

TEST_F(GpsPrint, TheLargeFormatRouteDrawsOnThePageAndGivesTheCanvasBack)
{
    TForm1& f = MapForm();
    f.NamesFileName = Path("map.nzm");
    TCanvas* screen = f.MapCanvas;
    const long double scale = ViewScale;
    const int resolution = Printer().Resolution();
    const QPageSize paper = Printer().PaperSize();
    ChooseScale(true, false);
    Script().ExpectModal([](QDialog& d) {
        d.findChild<QLineEdit*>("Edit1")->setText("20");
        return static_cast<int>(mrOk);
    }, "OtstupFrm");
    Script().ExpectPrint(ToFile("a0.pdf"));
    f.PrintButtonClick();
    Script().Verify();
    EXPECT_GT(FileSize(Path("a0.pdf")), 0);
    EXPECT_EQ(f.MapCanvas, screen);
    EXPECT_EQ(ViewScale, scale);
    // the printer's own paper and resolution again after a job to a file
    EXPECT_EQ(Printer().Resolution(), resolution);
    EXPECT_TRUE(Printer().PaperSize().isEquivalentTo(paper));
    EXPECT_FALSE(Printer().Printing());
}

TEST_F(GpsPrint, ACancelledPrinterDialogClosesThePaperWindow)
{
    TForm1& f = MapForm();
    ChooseScale(true, false);
    Script().ExpectModal([](QDialog&) { return static_cast<int>(mrOk); }, "OtstupFrm");
    Script().ExpectPrint(std::nullopt);
    f.PrintButtonClick();
    Script().Verify();
    EXPECT_EQ(f.findChild<QDialog*>("ParerSizeFrm"), nullptr);
    EXPECT_EQ(f.MapCanvas, &f.Image->Canvas());
}

// Looking at the survey map never changes it: the redraw and both print
// routes, in both scale families, leave every object as it was, field for
// field and byte for byte as the map writer writes it. The map holds what
// those walks once changed: a rectangle of 1101 (drawn as the line of its
// first side), slopes whose partner code only one family knows, a slope
// whose second string is not a number, a pen width of 0.
TEST_F(GpsPrint, TheRedrawAndBothPrintRoutesLeaveTheObjectListAsItWas)
{
    TForm1& f = MapForm();
    f.NamesFileName = Path("map.nzm");
    auto put = [](int32_t number, uint8_t kind, int32_t code, std::vector<TXY> pts) -> TObj& {
        auto o = std::make_unique<TObj>();
        o->Number = number;
        o->Kind = kind;
        o->Code = code;
        o->SetPoints(std::move(pts));
        return *AppendObject(std::move(o));
    };
    TObj& rect = put(1, 3, 1101, {{800, 100}, {800, 300}, {600, 300}, {600, 100}, {800, 100}});
    rect.Shape = 3;
    put(2, 2, 2380, {{500, 100}, {500, 400}});
    put(3, 4, 2300, {{520, 100}, {520, 400}}).SecondString = "2";
    put(4, 2, 3660, {{540, 100}, {540, 400}});
    put(5, 4, 2300, {{560, 100}, {560, 400}}).SecondString = "4";
    put(6, 4, 2300, {{580, 100}, {580, 400}}).SecondString = "склон";
    put(7, 2, 3110, {{300, 100}, {300, 900}}).PenWidth = 0;
    const std::vector<TObjFields> before = [] {
        std::vector<TObjFields> v;
        for (const auto& o : ObjectList) v.push_back(*o);
        return v;
    }();
    auto written = [&] {
        EXPECT_TRUE(WriteMapFile(Path("written.bim")));
        return ReadWholeFile(Path("written.bim"));
    };
    const std::string bytes = written();

    struct TRoute {
        const char* Name;
        std::function<void()> Run;
    };
    const std::vector<TRoute> routes = {
        {"redraw", [&] { f.ShowButtonClick(); }},
        {"print A3",
         [&] {
             ChooseScale(false, false);
             Script().ExpectPrint(ToFile("a3.pdf"));
             f.PrintButtonClick();
         }},
        {"print A0",
         [&] {
             ChooseScale(true, false);
             Script().ExpectModal([](QDialog&) { return static_cast<int>(mrOk); }, "OtstupFrm");
             Script().ExpectPrint(ToFile("a0.pdf"));
             f.PrintButtonClick();
         }},
    };
    for (const uint8_t family : {uint8_t(10), uint8_t(5)}) {
        for (const TRoute& r : routes) {
            SCOPED_TRACE(std::string(r.Name) + " 1:" + (family == 10 ? "10 000" : "500"));
            ScaleFamily = family;
            r.Run();
            Script().Verify();
            std::vector<TObjFields> after;
            for (const auto& o : ObjectList) after.push_back(*o);
            EXPECT_EQ(after, before);
            EXPECT_EQ(written(), bytes);
        }
    }
    EXPECT_GT(FileSize(Path("a3.pdf")), 0);
    EXPECT_GT(FileSize(Path("a0.pdf")), 0);
}

} // namespace
