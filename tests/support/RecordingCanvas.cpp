#include "support/RecordingCanvas.h"

std::string TRecordedCall::Short() const
{
    std::string s = Op + "(";
    for (size_t i = 0; i < Args.size(); ++i) {
        if (i)
            s += ",";
        s += std::to_string(Args[i]);
    }
    if (Op == "TextOut")
        s += ",\"" + Text + "\"";
    return s + ")";
}

TRecordingCanvas::TRecordingCanvas(int width, int height) : Width_(width), Height_(height) {}

TRecordedCall& TRecordingCanvas::Record(const char* op, std::vector<int> args)
{
    TRecordedCall c;
    c.Op = op;
    c.Args = std::move(args);
    c.Pen = Pen;
    c.Brush = Brush;
    c.Font = Font;
    c.CharacterExtra = CharacterExtra_;
    c.TextAlign = TextAlign_;
    c.PenPos = PenPos;
    Calls.push_back(std::move(c));
    return Calls.back();
}

static std::vector<int> PointArgs(const TPoint* pts, int count)
{
    std::vector<int> args;
    args.reserve(size_t(count > 0 ? count : 0) * 2);
    for (int i = 0; i < count; ++i) {
        args.push_back(pts[i].x);
        args.push_back(pts[i].y);
    }
    return args;
}

void TRecordingCanvas::MoveTo(int x, int y)
{
    Record("MoveTo", {x, y});
    TCanvas::MoveTo(x, y);
}

void TRecordingCanvas::LineTo(int x, int y)
{
    Record("LineTo", {x, y});
    PenPos = TPoint{x, y};
}

void TRecordingCanvas::Polyline(const TPoint* pts, int count) { Record("Polyline", PointArgs(pts, count)); }

void TRecordingCanvas::Polygon(const TPoint* pts, int count) { Record("Polygon", PointArgs(pts, count)); }

void TRecordingCanvas::Ellipse(int x1, int y1, int x2, int y2) { Record("Ellipse", {x1, y1, x2, y2}); }

void TRecordingCanvas::Rectangle(int x1, int y1, int x2, int y2) { Record("Rectangle", {x1, y1, x2, y2}); }

void TRecordingCanvas::FillRect(const TRect& r) { Record("FillRect", {r.Left, r.Top, r.Right, r.Bottom}); }

void TRecordingCanvas::Arc(int x1, int y1, int x2, int y2, int x3, int y3, int x4, int y4)
{
    Record("Arc", {x1, y1, x2, y2, x3, y3, x4, y4});
}

void TRecordingCanvas::Pie(int x1, int y1, int x2, int y2, int x3, int y3, int x4, int y4)
{
    Record("Pie", {x1, y1, x2, y2, x3, y3, x4, y4});
}

void TRecordingCanvas::Chord(int x1, int y1, int x2, int y2, int x3, int y3, int x4, int y4)
{
    Record("Chord", {x1, y1, x2, y2, x3, y3, x4, y4});
}

void TRecordingCanvas::TextOut(int x, int y, const std::string& text)
{
    Record("TextOut", {x, y}).Text = text;
    // Like the real canvases: the pen is left after the text.
    PenPos = TPoint{x + TextWidth(text), y};
}

void TRecordingCanvas::Draw(int x, int y, const TGraphic& graphic)
{
    Record("Draw", {x, y, graphic.Width(), graphic.Height()});
}

void TRecordingCanvas::StretchDraw(const TRect& r, const TGraphic& graphic)
{
    Record("StretchDraw", {r.Left, r.Top, r.Right, r.Bottom, graphic.Width(), graphic.Height()});
}

TColor TRecordingCanvas::GetPixel(int x, int y)
{
    if (x < 0 || y < 0 || x >= Width_ || y >= Height_)
        return CLR_INVALID;
    return clWhite;
}

void TRecordingCanvas::SetPixel(int x, int y, TColor c) { Record("SetPixel", {x, y, static_cast<int>(c)}); }

TRect TRecordingCanvas::ClipRect() const { return TRect{0, 0, Width_, Height_}; }

std::vector<std::string> TRecordingCanvas::Shorts(const std::string& op) const
{
    std::vector<std::string> out;
    for (const auto& c : Calls)
        if (op.empty() || c.Op == op)
            out.push_back(c.Short());
    return out;
}

int TRecordingCanvas::Count(const std::string& op) const
{
    int n = 0;
    for (const auto& c : Calls)
        if (c.Op == op)
            ++n;
    return n;
}
