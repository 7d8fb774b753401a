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
#include <QLineEdit>
#include <QRadioButton>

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

    TPrinter Printer_;

private:
    TPrinter* PreviousPrinter_ = nullptr;
};
