// The recording canvas of the tests: what it logs, and that its text
// measures are those of the real canvases.

#include "CanvasTestSupport.h"
#include "support/RecordingCanvas.h"

#include <gtest/gtest.h>

namespace {

TEST(CanvasRecording, LogsEachPrimitiveWithItsArgumentsAndTheStateInForce)
{
    TRecordingCanvas c(640, 480);
    c.Pen.Color = clRed;
    c.Pen.Width = 3;
    c.MoveTo(1, 2);
    c.LineTo(10, 20);
    c.Brush.Style = bsCross;
    c.Polygon(std::vector<TPoint>{{0, 0}, {5, 0}, {5, 5}});
    c.Font.Name = "Times New Roman";
    c.Font.Escapement = 450;
    c.SetTextAlign(TA_BASELINE | TA_CENTER);
    c.SetTextCharacterExtra(2);
    c.TextOut(7, 8, "Река");
    c.Arc(0, 0, 10, 10, 10, 5, 5, 0);
    c.FillRect(Rect(1, 2, 3, 4));
    c.SetPixel(3, 4, clBlue);

    EXPECT_EQ(c.Shorts(), (std::vector<std::string>{
                              "MoveTo(1,2)",
                              "LineTo(10,20)",
                              "Polygon(0,0,5,0,5,5)",
                              "TextOut(7,8,\"Река\")",
                              "Arc(0,0,10,10,10,5,5,0)",
                              "FillRect(1,2,3,4)",
                              "SetPixel(3,4,16711680)",
                          }));
    const TRecordedCall& line = c.Calls[1];
    EXPECT_EQ(line.Pen.Color, clRed);
    EXPECT_EQ(line.Pen.Width, 3);
    EXPECT_EQ(line.PenPos, (TPoint{1, 2}));
    EXPECT_EQ(c.Calls[2].Brush.Style, bsCross);
    EXPECT_EQ(c.Calls[2].PenPos, (TPoint{10, 20}));
    const TRecordedCall& text = c.Calls[3];
    EXPECT_EQ(text.Text, "Река");
    EXPECT_EQ(text.Font.Name, "Times New Roman");
    EXPECT_EQ(text.Font.Escapement, 450);
    EXPECT_EQ(text.TextAlign, unsigned(TA_BASELINE | TA_CENTER));
    EXPECT_EQ(text.CharacterExtra, 2);
    EXPECT_EQ(c.Count("LineTo"), 1);
    EXPECT_EQ(c.Count("Ellipse"), 0);
    EXPECT_EQ(c.Shorts("FillRect"), (std::vector<std::string>{"FillRect(1,2,3,4)"}));
    c.Clear();
    EXPECT_TRUE(c.Calls.empty());
}

TEST(CanvasRecording, GraphicsAreLoggedWithTheirSize)
{
    TRecordingCanvas c;
    TBitmap b(7, 3);
    c.Draw(4, 5, b);
    c.StretchDraw(Rect(0, 0, 14, 6), b);
    EXPECT_EQ(c.Shorts(), (std::vector<std::string>{"Draw(4,5,7,3)", "StretchDraw(0,0,14,6,7,3)"}));
}

TEST(CanvasRecording, MeasuresTextAsTheRasterCanvasDoes)
{
    TRecordingCanvas rec;
    TTestRaster r(10, 10);
    for (TCanvas* c : {static_cast<TCanvas*>(&rec), static_cast<TCanvas*>(&r.C)}) {
        c->Font.Name = "Arial";
        c->Font.Size = 11;
        c->Font.SetBold(true);
        c->SetTextCharacterExtra(1);
    }
    for (const char* s : {"", "Москва", "Kyiv 1:10 000"})
        EXPECT_EQ(rec.TextExtent(s), r.C.TextExtent(s)) << s;

    rec.TextOut(3, 4, "Москва");
    EXPECT_EQ(rec.PenPos, (TPoint{3 + rec.TextWidth("Москва"), 4}));
    EXPECT_EQ(rec.GetPixel(0, 0), clWhite);
    EXPECT_EQ(rec.GetPixel(1000, 0), CLR_INVALID);
    EXPECT_EQ(rec.ClipRect(), (TRect{0, 0, 1000, 1000}));
}

} // namespace
