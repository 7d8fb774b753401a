#pragma once
// What the tests of printing and of the metafile, bitmap and PostScript
// outputs share: the small plane map opened in the window, a printer of the
// test's own that prints to files, canvases that note which object or name
// was current at each primitive, and the readers of what was written.

#include "MapWinTestSupport.h"

#include "platform/OutsideTools.h"
#include "platform/Printer.h"
#include "print/ZarmOformUnit.h"

#include <QAbstractButton>
#include <QApplication>
#include <QDialog>
#include <QImage>
#include <QLineEdit>
#include <QRadioButton>

#include <algorithm>
#include <map>
#include <optional>
#include <stdexcept>

// Driving the forms shown through the scripted UI: controls by name.
namespace dlgtest {
template <class W = QWidget>
W& Get(QDialog& form, const std::string& name)
{
    W* w = form.findChild<W*>(QString::fromStdString(name));
    if (!w) throw std::runtime_error("no control " + name + " in " + form.objectName().toStdString());
    return *w;
}
inline void Check(QDialog& form, const std::string& name) { Get<QAbstractButton>(form, name).click(); }
// Clicks a button; the form's modal result when the click closed it.
inline int Click(QDialog& form, const std::string& name)
{
    Get<QAbstractButton>(form, name).click();
    return form.isVisible() ? static_cast<int>(mrNone) : form.result();
}
inline void Type(QDialog& form, const std::string& name, const std::string& text)
{
    Get<QLineEdit>(form, name).setText(QString::fromStdString(text));
}
} // namespace dlgtest

// Counts the primitives drawn while each object (by number) or name (by
// text) was current.
class TCurrentCountingCanvas : public TRecordingCanvas {
public:
    using TCanvas::Polygon;
    using TCanvas::Polyline;
    explicit TCurrentCountingCanvas(int width = 20000, int height = 20000) : TRecordingCanvas(width, height) {}

    bool CountNames = false; // names instead of objects
    std::map<std::string, int> Counts;

    void MoveTo(int x, int y) override { Note(), TRecordingCanvas::MoveTo(x, y); }
    void LineTo(int x, int y) override { Note(), TRecordingCanvas::LineTo(x, y); }
    void Polyline(const TPoint* pts, int count) override { Note(), TRecordingCanvas::Polyline(pts, count); }
    void Polygon(const TPoint* pts, int count) override { Note(), TRecordingCanvas::Polygon(pts, count); }
    void Ellipse(int a, int b, int c, int d) override { Note(), TRecordingCanvas::Ellipse(a, b, c, d); }
    void Rectangle(int a, int b, int c, int d) override { Note(), TRecordingCanvas::Rectangle(a, b, c, d); }
    void FillRect(const TRect& r) override { Note(), TRecordingCanvas::FillRect(r); }
    void TextOut(int x, int y, const std::string& text) override { Note(), TRecordingCanvas::TextOut(x, y, text); }
    void SetPixel(int x, int y, TColor c) override { Note(), TRecordingCanvas::SetPixel(x, y, c); }
    void Arc(int a, int b, int c, int d, int e, int f, int g, int h) override
    {
        Note(), TRecordingCanvas::Arc(a, b, c, d, e, f, g, h);
    }
    void Pie(int a, int b, int c, int d, int e, int f, int g, int h) override
    {
        Note(), TRecordingCanvas::Pie(a, b, c, d, e, f, g, h);
    }
    void Chord(int a, int b, int c, int d, int e, int f, int g, int h) override
    {
        Note(), TRecordingCanvas::Chord(a, b, c, d, e, f, g, h);
    }
    void Draw(int x, int y, const TGraphic& g) override { Note(), TRecordingCanvas::Draw(x, y, g); }
    void StretchDraw(const TRect& r, const TGraphic& g) override { Note(), TRecordingCanvas::StretchDraw(r, g); }

private:
    void Note()
    {
        if (CountNames) {
            if (CurrentName) ++Counts[CurrentName->Text];
        } else if (CurrentObject) {
            ++Counts[std::to_string(CurrentObject->Number)];
        }
    }
};

class PrintWinTest : public MainWinTest {
protected:
    void SetUp() override
    {
        MainWinTest::SetUp();
        PreviousPrinter_ = SetPrinter(&Printer_);
    }
    void TearDown() override
    {
        SetPrinter(PreviousPrinter_);
        MainWinTest::TearDown();
    }

    // The small plane map (a point, a line, an area, two names) with its
    // sheet record, opened; a third name is a contour number (flag 1).
    TForm1& OpenPlane(bool withNames = true)
    {
        PutSmallObjects(4300000, 500000, 100);
        auto contour = std::make_unique<TNazv>();
        contour->Text = "17";
        contour->FontName = "Arial";
        contour->Size = 10;
        contour->Flag = 1;
        contour->SetPoints({{4300700, 500200}, {4300700, 500500}});
        AddCurrentName(std::move(contour));
        EXPECT_TRUE(WriteMapFile(InWork("map.bim")));
        if (withNames) {
            EXPECT_TRUE(WriteNames(InWork("map.nzm")));
        } else {
            QFile::remove(Qs(InWork("map.nzm")));
        }
        WriteOrnFile(InWork("map.orm"), SheetRecord(4301000, 4300000, 501000, 500000, 1, 2));
        ResetModel();
        TForm1& form = StartWithClassifier();
        EXPECT_TRUE(form.OpenMapFile(InWork("map.bim")));
        if (!withNames) form.NamesFileName.clear(); // a map without its names file
        return form;
    }

    // The small map on a geographic sheet kept in radians (".bis"), its
    // axial meridian 63 degrees, opened.
    TForm1& OpenGeographic()
    {
        const double xTop = 0.6810, xBottom = 0.6800, yRight = 1.1010, yLeft = 1.1000;
        PutSmallObjects(xBottom, yLeft, (xTop - xBottom) / 10);
        EXPECT_TRUE(WriteMapFile(InWork("geo.bis")));
        EXPECT_TRUE(WriteNames(InWork("geo.naz")));
        WriteOrnFile(InWork("geo.orn"), SheetRecord(xTop, xBottom, yRight, yLeft, 2, 1));
        ResetModel();
        TForm1& form = StartWithClassifier();
        EXPECT_TRUE(form.OpenMapFile(InWork("geo.bis")));
        EXPECT_EQ(CoordKind, 2);
        EXPECT_EQ(CoordUnits, 1);
        return form;
    }

    // The frame texts file of the map: whole, or one that cannot be read.
    void PutZof(bool sound)
    {
        if (!sound) {
            WriteBytes(InWork("map.zof"), "3\nтолько\n");
            return;
        }
        TZaramTexts t;
        t.CoordSystem = "Система координат 1942 г.";
        t.Organisation = "Проба";
        t.ScaleText = "1:10000";
        t.ScaleWords = "В 1 сантиметре 100 метров";
        WriteZofFile(InWork("map.zof"), t);
    }

    // The print scale dialog answered: the radio button of the scale
    // (RadioButton1 1:500 .. RadioButton10 1:500 000), A0 or A3, the frame.
    void ExpectPrintScale(const char* scaleButton, bool a0, bool frame)
    {
        Ui.ExpectModal(
            [=](QDialog& f) {
                dlgtest::Get<QRadioButton>(f, scaleButton).setChecked(true);
                dlgtest::Get<QRadioButton>(f, a0 ? "RadioButton11" : "RadioButton12").setChecked(true);
                if (frame) dlgtest::Check(f, "CheckBox2");
                return dlgtest::Click(f, "Button1");
            },
            "PrnEshelFrm");
    }
    // The same with a free scale typed (CheckBox1 and Edit1).
    void ExpectPrintScaleFree(const std::string& denominator, bool a0, bool frame)
    {
        Ui.ExpectModal(
            [=](QDialog& f) {
                dlgtest::Check(f, "CheckBox1");
                dlgtest::Type(f, "Edit1", denominator);
                dlgtest::Get<QRadioButton>(f, a0 ? "RadioButton11" : "RadioButton12").setChecked(true);
                if (frame) dlgtest::Check(f, "CheckBox2");
                return dlgtest::Click(f, "Button1");
            },
            "PrnEshelFrm");
    }
    // The margin window answered with a text.
    void ExpectMargin(const std::string& text)
    {
        Ui.ExpectModal(
            [=](QDialog& f) {
                dlgtest::Get<QLineEdit>(f, "Edit1").setText(QString::fromStdString(text));
                return int(mrOk);
            },
            "OtstupFrm");
    }
    // The print dialog: to a file, or cancelled.
    void ExpectPrintTo(const std::optional<std::string>& file)
    {
        if (!file) {
            Ui.ExpectPrint(std::nullopt);
            return;
        }
        TPrintDialogOptions o;
        o.PrintToFile = true;
        o.OutputFileName = *file;
        Ui.ExpectPrint(o);
    }

    // The paper-size windows still open.
    static int OpenPaperWindows()
    {
        int n = 0;
        for (QWidget* w : QApplication::topLevelWidgets())
            if (w->objectName() == "ParerSizeFrm" && w->isVisible()) ++n;
        return n;
    }

    static std::string PdfText(const std::string& pdf)
    {
        const TToolRun run = RunTool("pdftotext", {Qs(pdf), "-"});
        return run.Ok() ? run.Output : "<pdftotext failed: " + run.Errors + ">";
    }

    // A page as an outside reader draws it: its size and the box of its
    // ink (pixels darker than light grey), in millimetres from the top left
    // corner; a bitmap's in pixels.
    struct TPageInk {
        std::string Why; // empty when the page was drawn, else what went wrong
        double Width = 0, Height = 0;
        bool Inked = false;
        double Left = 0, Top = 0, Right = 0, Bottom = 0;
        QImage Picture; // as drawn
        double PerUnit = 1; // its pixels a unit

        bool InkAt(double x, double y) const
        {
            const int px = static_cast<int>(x * PerUnit), py = static_cast<int>(y * PerUnit);
            return px >= 0 && py >= 0 && px < Picture.width() && py < Picture.height() &&
                   qGray(Picture.pixel(px, py)) < 230;
        }
        // The share of the points along a segment that have ink within Reach.
        double InkedShare(double x0, double y0, double x1, double y1, double reach = 0.4) const
        {
            constexpr int steps = 100;
            int inked = 0;
            for (int i = 0; i <= steps; ++i) {
                const double x = x0 + (x1 - x0) * i / steps, y = y0 + (y1 - y0) * i / steps;
                bool found = false;
                for (double dx = -reach; dx <= reach && !found; dx += 0.5 / PerUnit)
                    for (double dy = -reach; dy <= reach && !found; dy += 0.5 / PerUnit) found = InkAt(x + dx, y + dy);
                inked += found;
            }
            return inked / double(steps + 1);
        }
    };
    static TPageInk InkOf(const QImage& image, double pixelsPerUnit = 1)
    {
        TPageInk ink;
        if (image.isNull()) {
            ink.Why = "no picture";
            return ink;
        }
        const QImage rgb = image.convertToFormat(QImage::Format_RGB32);
        ink.Picture = rgb;
        ink.PerUnit = pixelsPerUnit;
        ink.Width = rgb.width() / pixelsPerUnit;
        ink.Height = rgb.height() / pixelsPerUnit;
        int l = rgb.width(), t = rgb.height(), r = -1, b = -1;
        for (int y = 0; y < rgb.height(); ++y) {
            const QRgb* line = reinterpret_cast<const QRgb*>(rgb.constScanLine(y));
            for (int x = 0; x < rgb.width(); ++x) {
                if (qGray(line[x]) >= 230) continue;
                l = std::min(l, x), r = std::max(r, x), t = std::min(t, y), b = std::max(b, y);
            }
        }
        ink.Inked = r >= 0;
        if (ink.Inked) {
            ink.Left = l / pixelsPerUnit, ink.Top = t / pixelsPerUnit;
            ink.Right = (r + 1) / pixelsPerUnit, ink.Bottom = (b + 1) / pixelsPerUnit;
        }
        return ink;
    }
    // The first page of a PDF (drawn by poppler) or a PostScript file (by
    // Ghostscript) at 100 pixels an inch.
    TPageInk InkOfPage(const std::string& file) const
    {
        constexpr int dpi = 100;
        const bool pdf = file.size() > 4 && file.substr(file.size() - 4) == ".pdf";
        const std::string png = InWork("page-drawn.png");
        QFile::remove(Qs(png));
        const TToolRun run =
            pdf ? RunTool("pdftoppm", {"-r", QString::number(dpi), "-png", "-singlefile", "-f", "1", "-l", "1",
                                       Qs(file), Qs(png.substr(0, png.size() - 4))})
                : RunTool("gs", {"-dBATCH", "-dNOPAUSE", "-dSAFER", "-q", "-sDEVICE=png16m", "-r" + QString::number(dpi),
                                 "-dFirstPage=1", "-dLastPage=1", Qs("-sOutputFile=" + png), Qs(file)});
        if (!run.Ok()) {
            TPageInk failed;
            failed.Why = (pdf ? "pdftoppm: " : "gs: ") + run.Errors;
            return failed;
        }
        TPageInk ink = InkOf(QImage(Qs(png)), dpi / 25.4);
        QFile::remove(Qs(png));
        return ink;
    }
    // The ink's box is the one given, to Tolerance.
    static void ExpectInkBox(const TPageInk& ink, double left, double top, double right, double bottom,
                             double tolerance = 1.5)
    {
        ASSERT_TRUE(ink.Why.empty()) << ink.Why;
        ASSERT_TRUE(ink.Inked) << "a blank page";
        EXPECT_NEAR(ink.Left, left, tolerance);
        EXPECT_NEAR(ink.Top, top, tolerance);
        EXPECT_NEAR(ink.Right, right, tolerance);
        EXPECT_NEAR(ink.Bottom, bottom, tolerance);
    }

    TPrinter Printer_;

private:
    TPrinter* PreviousPrinter_ = nullptr;
};
