#pragma once
// A canvas for tests: it draws nothing and logs every primitive with its
// integer arguments and the pen, brush and font in force.

#include "platform/Graphics.h"

#include <string>
#include <vector>

struct TRecordedCall {
    std::string Op;          // "MoveTo", "LineTo", "Polyline", "Polygon", "Ellipse",
                             // "Rectangle", "FillRect", "Arc", "Pie", "Chord",
                             // "TextOut", "Draw", "StretchDraw", "SetPixel"
    std::vector<int> Args;   // integer arguments in order; for Polyline/Polygon
                             // the points as x0, y0, x1, y1, ...; FillRect and
                             // StretchDraw the rectangle as Left, Top, Right,
                             // Bottom; Draw and StretchDraw then add the
                             // graphic's width and height; SetPixel the colour
    std::string Text;        // TextOut's text (UTF-8)
    TPen Pen;
    TBrush Brush;
    TFont Font;
    int CharacterExtra = 0;
    unsigned TextAlign = 0;
    TPoint PenPos;           // pen position before the call

    // "LineTo(10,20)" — the op and its arguments, for compact assertions.
    std::string Short() const;
};

// LineTo and TextOut move PenPos as the real canvases do (TextOut to the end
// of the text); GetPixel answers clWhite inside and CLR_INVALID outside.
class TRecordingCanvas : public TCanvas {
public:
    // The overrides below would hide the vector forms.
    using TCanvas::Polygon;
    using TCanvas::Polyline;

    explicit TRecordingCanvas(int width = 1000, int height = 1000);

    std::vector<TRecordedCall> Calls;
    // Stands for a picture that keeps only its extent (off: it keeps every
    // primitive, as a metafile does).
    bool KeepsExtentOnly = false;
    bool KeepsOnlyItsExtent() const override { return KeepsExtentOnly; }

    void MoveTo(int x, int y) override;
    void LineTo(int x, int y) override;
    void Polyline(const TPoint* pts, int count) override;
    void Polygon(const TPoint* pts, int count) override;
    void Ellipse(int x1, int y1, int x2, int y2) override;
    void Rectangle(int x1, int y1, int x2, int y2) override;
    void FillRect(const TRect& r) override;
    void Arc(int x1, int y1, int x2, int y2, int x3, int y3, int x4, int y4) override;
    void Pie(int x1, int y1, int x2, int y2, int x3, int y3, int x4, int y4) override;
    void Chord(int x1, int y1, int x2, int y2, int x3, int y3, int x4, int y4) override;
    void TextOut(int x, int y, const std::string& text) override;
    void Draw(int x, int y, const TGraphic& graphic) override;
    void StretchDraw(const TRect& r, const TGraphic& graphic) override;
    TColor GetPixel(int x, int y) override;
    void SetPixel(int x, int y, TColor c) override;
    TRect ClipRect() const override;

    // The calls' Short() forms, optionally only those of one op.
    std::vector<std::string> Shorts(const std::string& op = "") const;
    // Number of calls of an op.
    int Count(const std::string& op) const;
    void Clear() { Calls.clear(); }

private:
    TRecordedCall& Record(const char* op, std::vector<int> args);
    int Width_, Height_;
};
