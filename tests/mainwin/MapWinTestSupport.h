#pragma once
// What the tests of the map commands share: a recording canvas that notes
// which object was current at each primitive (so a test can tell that every
// object was drawn), small maps of each family written with the model's
// writers, and a fixture that starts the window over the shipped classifier
// of 1:10 000 – 1:500 000.

#include "MainWinTestSupport.h"
#include "SampleMap.h"

#include "dialogkit/OrnFiles.h"
#include "model/JoinUnit.h"
#include "model/SaveReadBis.h"
#include "model/ViewRule.h"
#include "platform/Numbers.h"
#include "support/RecordingCanvas.h"

#include <QFile>
#include <QMenuBar>
#include <QSpinBox>
#include <QTimer>

#include <cmath>
#include <cstdlib>
#include <functional>
#include <set>
#include <string>
#include <vector>

// Notes, at every primitive but FillRect (the redraw's white background),
// the number of the object then current.
class TObjectTrackingCanvas : public TRecordingCanvas {
public:
    using TCanvas::Polygon;
    using TCanvas::Polyline;
    explicit TObjectTrackingCanvas(int width = 1000, int height = 1000) : TRecordingCanvas(width, height) {}

    std::set<int32_t> Drawn;

    void MoveTo(int x, int y) override { Note(), TRecordingCanvas::MoveTo(x, y); }
    void LineTo(int x, int y) override { Note(), TRecordingCanvas::LineTo(x, y); }
    void Polyline(const TPoint* pts, int count) override { Note(), TRecordingCanvas::Polyline(pts, count); }
    void Polygon(const TPoint* pts, int count) override { Note(), TRecordingCanvas::Polygon(pts, count); }
    void Ellipse(int a, int b, int c, int d) override { Note(), TRecordingCanvas::Ellipse(a, b, c, d); }
    void Rectangle(int a, int b, int c, int d) override { Note(), TRecordingCanvas::Rectangle(a, b, c, d); }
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
    void TextOut(int x, int y, const std::string& text) override { Note(), TRecordingCanvas::TextOut(x, y, text); }
    void Draw(int x, int y, const TGraphic& g) override { Note(), TRecordingCanvas::Draw(x, y, g); }
    void StretchDraw(const TRect& r, const TGraphic& g) override { Note(), TRecordingCanvas::StretchDraw(r, g); }
    void SetPixel(int x, int y, TColor c) override { Note(), TRecordingCanvas::SetPixel(x, y, c); }

private:
    void Note()
    {
        if (CurrentObject) Drawn.insert(CurrentObject->Number);
    }
};

// The numbers of the objects that have vertices.
inline std::set<int32_t> StoredNumbers()
{
    std::set<int32_t> numbers;
    for (const auto& o : ObjectList)
        if (!o->IsEmptied()) numbers.insert(o->Number);
    return numbers;
}

// The fields of every object, for comparing a map with itself after a
// round trip (the compound holder is not stored).
inline std::vector<TObjFields> ObjectFields()
{
    std::vector<TObjFields> out;
    for (const auto& o : ObjectList) {
        TObjFields f = *o;
        f.CompObj.reset();
        out.push_back(f);
    }
    return out;
}

// A small map of a family written with the model's writers: three objects
// (a point, a line, an area) and two names inside the sheet, and its
// sheet record (".orm"/".orn" ROrn, or the 48-byte ".or").
struct TSmallMap {
    std::string Map;
    double XTop, XBottom, YRight, YLeft;
};

inline void PutSmallObjects(double x0, double y0, double step)
{
    ResetModel();
    auto point = std::make_unique<TObj>();
    point->Number = 0;
    point->Kind = 1;
    point->Code = 1201;
    point->SetPoints({{x0 + 5 * step, y0 + 5 * step}});
    AppendObject(std::move(point));
    auto line = std::make_unique<TObj>();
    line->Number = 1;
    line->Kind = 2;
    line->Code = 3110;
    line->SetPoints({{x0 + step, y0 + step}, {x0 + 8 * step, y0 + 9 * step}, {x0 + 9 * step, y0 + 2 * step}});
    AppendObject(std::move(line));
    auto area = std::make_unique<TObj>();
    area->Number = 2;
    area->Kind = 3;
    area->Code = 4120;
    area->BrushStyle = 0;
    area->BrushColor = 0x00FF00;
    area->SetPoints({{x0 + 2 * step, y0 + 2 * step},
                     {x0 + 2 * step, y0 + 4 * step},
                     {x0 + 4 * step, y0 + 4 * step},
                     {x0 + 2 * step, y0 + 2 * step}});
    AppendObject(std::move(area));
    LastObjectNumber = 2;
    NodeCount = 0;
    for (int i = 0; i < 2; ++i) {
        auto n = std::make_unique<TNazv>();
        n->Text = i == 0 ? "Река" : "Лес";
        n->FontName = "Arial";
        n->Size = 10;
        n->SetPoints({{x0 + (3 + i) * step, y0 + step}, {x0 + (3 + i) * step, y0 + 6 * step}});
        AddCurrentName(std::move(n));
    }
}

inline ROrn SheetRecord(double xTop, double xBottom, double yRight, double yLeft, uint8_t kind, uint8_t units,
                        double l0 = 63.0 * 3.14159265358979323846 / 180.0)
{
    ROrn r;
    r.Xmax = xTop;
    r.Xmin = xBottom;
    r.Ymax = yRight;
    r.Ymin = yLeft;
    r.L0 = l0;
    r.Kind = kind;
    r.Units = units;
    return r;
}

// A fixture whose map is the small plane map (PutSmallObjects at 4300000,
// 500000, 100 m apart, and what Extra adds) on the sheet 4300000..4301000
// north, 500000..501000 east: written to map.bim (with its names when
// asked), opened on Canvas, and the canvas's record of the opening cleared.
class TSmallMapTest : public MainWinTest {
protected:
    TForm1& OpenSmallMap(TRecordingCanvas& Canvas, bool Names, const std::function<void()>& Extra = {})
    {
        PutSmallObjects(4300000, 500000, 100);
        if (Extra) Extra();
        EXPECT_TRUE(WriteMapFile(InWork("map.bim")));
        if (Names) {
            EXPECT_TRUE(WriteNames(InWork("map.nzm")));
        }
        WriteOrnFile(InWork("map.orm"), SheetRecord(4301000, 4300000, 501000, 500000, 1, 2));
        ResetModel();
        TForm1& form = StartWithClassifier();
        form.MapCanvas = &Canvas;
        EXPECT_TRUE(form.OpenMapFile(InWork("map.bim")));
        Canvas.Clear();
        return form;
    }
};
