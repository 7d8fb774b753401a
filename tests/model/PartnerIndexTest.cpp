// The partners of complex objects through the index of a pass, against the
// walk through the object list that a look-up outside a pass makes; and the
// full redraw's skipping of the objects beyond the picture's edges, against
// drawing every object.
//
// The view is ViewXTop 1000, ViewYLeft 0, scale 1: the map point (X, Y) is
// the screen point (Y, 1000 − X).

#include "ModelTestSupport.h"

#include "model/DrawObjUnit.h"
#include "model/FillUnit.h"
#include "model/PartnerUnit.h"
#include "print/PrintMain.h"

#include <QImage>

#include <random>

namespace {

TXY At(int x, int y) { return {1000.0 - y, double(x)}; }

// A recording canvas that also notes the object current at each call.
class TTaggingCanvas : public TRecordingCanvas {
public:
    using TCanvas::Polygon;
    using TCanvas::Polyline;
    TTaggingCanvas(int w, int h) : TRecordingCanvas(w, h) {}
    std::vector<int32_t> Tags; // the object's number for each call

    void MoveTo(int x, int y) override { Tag(), TRecordingCanvas::MoveTo(x, y); }
    void LineTo(int x, int y) override { Tag(), TRecordingCanvas::LineTo(x, y); }
    void Polyline(const TPoint* p, int n) override { Tag(), TRecordingCanvas::Polyline(p, n); }
    void Polygon(const TPoint* p, int n) override { Tag(), TRecordingCanvas::Polygon(p, n); }
    void Ellipse(int a, int b, int c, int d) override { Tag(), TRecordingCanvas::Ellipse(a, b, c, d); }
    void Rectangle(int a, int b, int c, int d) override { Tag(), TRecordingCanvas::Rectangle(a, b, c, d); }
    void FillRect(const TRect& r) override { Tag(), TRecordingCanvas::FillRect(r); }
    void Arc(int a, int b, int c, int d, int e, int f, int g, int h) override { Tag(), TRecordingCanvas::Arc(a, b, c, d, e, f, g, h); }
    void Pie(int a, int b, int c, int d, int e, int f, int g, int h) override { Tag(), TRecordingCanvas::Pie(a, b, c, d, e, f, g, h); }
    void Chord(int a, int b, int c, int d, int e, int f, int g, int h) override { Tag(), TRecordingCanvas::Chord(a, b, c, d, e, f, g, h); }
    void TextOut(int x, int y, const std::string& t) override { Tag(), TRecordingCanvas::TextOut(x, y, t); }
    void SetPixel(int x, int y, TColor c) override { Tag(), TRecordingCanvas::SetPixel(x, y, c); }
    void Draw(int x, int y, const TGraphic& g) override { Tag(), TRecordingCanvas::Draw(x, y, g); }
    void StretchDraw(const TRect& r, const TGraphic& g) override { Tag(), TRecordingCanvas::StretchDraw(r, g); }

private:
    void Tag() { Tags.push_back(CurrentObject ? CurrentObject->Number : -1); }
};

// A call with everything in force that can change the picture (the pen's
// position only where a line starts there).
std::string Full(const TRecordedCall& c)
{
    std::string s = c.Short() + " pen " + std::to_string(c.Pen.Color) + "/" + std::to_string(c.Pen.Width) + "/" +
                    std::to_string(int(c.Pen.Style)) + "/" + std::to_string(int(c.Pen.Mode)) + " brush " +
                    std::to_string(c.Brush.Color) + "/" + std::to_string(int(c.Brush.Style)) + " font " + c.Font.Name +
                    "/" + std::to_string(c.Font.Size) + "/" + std::to_string(c.Font.Color) + "/" +
                    std::to_string(c.Font.Style) + "/" + std::to_string(c.Font.Escapement);
    if (c.Op == "LineTo") s += " from " + std::to_string(c.PenPos.x) + "," + std::to_string(c.PenPos.y);
    return s;
}

std::vector<std::string> Fulls(const TRecordingCanvas& c)
{
    std::vector<std::string> out;
    for (const TRecordedCall& k : c.Calls) out.push_back(Full(k));
    return out;
}

class PartnerIndexTest : public ModelTest {
protected:
    void SetUp() override
    {
        ModelTest::SetUp();
        ViewXTop = 1000;
        ViewYLeft = 0;
        ViewScale = 1;
        ScaleFamily = 10;
        InstallDrawObjectHook();
    }

    TObj& Add(int32_t number, uint8_t kind, int32_t code, const TNn& pts, uint8_t shape = 0)
    {
        auto o = std::make_unique<TObj>();
        o->Number = number;
        o->Kind = kind;
        o->Code = code;
        o->Shape = shape;
        o->PenColor = static_cast<TColor>(0x102030 * (number + 1) & 0xFFFFFF);
        o->PenWidth = 1 + number % 3;
        o->BrushColor = clGreen;
        o->BrushStyle = number % 2 ? bsSolid : bsClear;
        std::vector<TXY> v;
        for (const TPoint& p : pts) v.push_back(At(p.x, p.y));
        o->SetPoints(v);
        return *AppendObject(std::move(o));
    }
    TObj& Slope(int32_t number, int32_t code, int y, const std::string& partner)
    {
        TObj& o = Add(number, 4, code, {{100, y}, {180, y + 4}, {260, y}});
        o.SecondString = partner;
        return o;
    }
    TObj& Foot(int32_t number, int32_t code, int y) { return Add(number, 2, code, {{100, y}, {180, y + 2}, {260, y + 6}}); }

    // Partners to be told apart: the right number with the wrong code first,
    // an emptied partner before a sound one, two sound ones of one number
    // (the first counts), partners before and after their slope, numbers in
    // no order, partners of one family only, and slopes that name none.
    void PutPartnerMap()
    {
        Foot(5, 1234, 20);
        Foot(5, 2380, 40).MakeEmpty();
        Slope(30, 2300, 10, "5");
        Foot(5, 2381, 60);
        Foot(5, 2380, 80);
        Slope(2, 2310, 100, "9");
        Foot(9, 3660, 120);
        Foot(9, 2380, 140);
        Slope(1, 2297, 160, "9");
        Slope(7, 1651, 180, "40");
        Foot(40, 2381, 200);
        Slope(8, 2300, 220, "77");
        Slope(6, 2300, 240, "");
        Slope(4, 2300, 260, "x9");
        Slope(3, 2440, 280, "40");
    }
};

TEST_F(PartnerIndexTest, TheIndexedSearchDrawsWhatTheWalkThroughTheListDraws)
{
    PutPartnerMap();
    for (const uint8_t family : {10, 5}) {
        SCOPED_TRACE(int(family));
        ScaleFamily = family;
        TRecordingCanvas walked, indexed;
        for (const auto& o : ObjectList) {
            CurrentObject = o.get();
            DrawObject(*o, walked, 0);
        }
        DrawObjectList(indexed); // the redraw's pass: its index
        EXPECT_EQ(Fulls(indexed), Fulls(walked));
        EXPECT_GT(indexed.Count("LineTo"), 100);
    }
    // the slope of 30 is drawn with the first sound 2381 of number 5
    ScaleFamily = 10;
    TRecordingCanvas c, want;
    {
        TPartnerPass pass;
        CurrentObject = ObjectList[2].get();
        DrawObject(*ObjectList[2], c, 0);
    }
    TNn top{{100, 10}, {180, 14}, {260, 10}}, foot{{100, 60}, {180, 62}, {260, 66}};
    want.Pen = c.Calls.front().Pen;
    want.Brush = c.Calls.front().Brush;
    DrawTwoLineSign10(want, 2300, top, foot);
    EXPECT_EQ(c.Shorts(), want.Shorts());
}

TEST_F(PartnerIndexTest, ThePrintPassFindsThePartnersTheWalkFinds)
{
    PutPartnerMap();
    for (const uint8_t family : {10, 5}) {
        SCOPED_TRACE(int(family));
        auto print = [&](TCanvas& c) {
            for (const auto& o : ObjectList) {
                CurrentObject = o.get();
                if (family == 5) PrintObject5(*o, c, 0, ViewXTop, ViewYLeft, 10, 1, 10000, 2, 0);
                else PrintObject10(*o, c, 0, ViewXTop, ViewYLeft, 0, 10, 1, 10000, 1, 2, 0, 0);
            }
        };
        TRecordingCanvas walked, indexed;
        print(walked);
        {
            TPartnerPass pass;
            print(indexed);
        }
        EXPECT_EQ(Fulls(indexed), Fulls(walked));
        EXPECT_GT(indexed.Count("LineTo") + indexed.Count("Polyline"), 20);
    }
}

TEST_F(PartnerIndexTest, APassKeepsNoIndexBeyondItsEnd)
{
    Foot(5, 2381, 60);
    TObj& top = Slope(30, 2300, 10, "5");
    {
        TPartnerPass pass;
        EXPECT_EQ(FirstNumbered(5, [](const TObj&) { return true; }), ObjectList[0].get());
    }
    // the list changes between passes: the next pass sees the new list
    ObjectList.erase(ObjectList.begin());
    Foot(5, 2380, 90);
    TPartnerPass pass;
    EXPECT_EQ(FirstNumbered(5, [](const TObj&) { return true; }), ObjectList[1].get());
    EXPECT_EQ(FirstNumbered(30, [](const TObj&) { return true; }), &top);
    EXPECT_EQ(FirstNumbered(31, [](const TObj&) { return true; }), nullptr);
}

// ---------------------------------------------------------------------------
// Skipping what lies beyond the picture

class ViewCullTest : public PartnerIndexTest {
protected:
    static constexpr int W = 400, H = 300;

    // Objects of every kind and many signs, scattered over nine times the
    // picture, some across its edges; slopes with their partners on either
    // side of an edge.
    void PutScatteredMap()
    {
        std::mt19937 rnd(7);
        std::uniform_int_distribution<int> ux(-W, 2 * W), uy(-H, 2 * H), step(-30, 30);
        int32_t number = 100;
        auto walk = [&](int n) {
            TNn pts;
            int x = ux(rnd), y = uy(rnd);
            for (int k = 0; k < n; ++k) {
                pts.push_back({x, y});
                x += step(rnd), y += step(rnd);
            }
            return pts;
        };
        static constexpr int32_t kPoints10[] = {10, 121, 2611, 440, 1790, 3165, 5555};
        static constexpr int32_t kPoints5[] = {4550, 3820, 4110, 230, 5555};
        static constexpr int32_t kLines[] = {1234, 401, 770, 790, 1681, 1891, 2300, 2410, 741, 1581, 1583, 2420, 3680};
        static constexpr int32_t kAreas[] = {1234, 2611, 2650, 121, 2221, 2300, 3820, 4100, 2420};
        for (int i = 0; i < 60; ++i) {
            TObj& p = Add(number++, 1, ScaleFamily == 5 ? kPoints5[i % 5] : kPoints10[i % 7], {walk(1)});
            p.Label = "12 5";
        }
        for (int i = 0; i < 60; ++i) Add(number++, 2, kLines[i % 13], walk(3 + i % 5), i % 11 == 0 ? 10 : 0);
        for (int i = 0; i < 40; ++i) {
            TNn ring = walk(5);
            ring.push_back(ring.front());
            static constexpr uint8_t kShapes[] = {0, 3, 8, 7, 9, 17, 18, 19, 10};
            Add(number++, i % 4 == 0 ? 5 : 3, kAreas[i % 9], ring, kShapes[i % 9]);
        }
        for (int i = 0; i < 8; ++i) Add(number++, 3, 1234, walk(3), i % 2 ? 1 : 2); // circles, arcs
        for (int i = 0; i < 30; ++i) {
            const TNn top = walk(4);
            TNn foot = top;
            const int dx = i % 3 == 0 ? 3 * W : 12; // some partners far beyond the picture
            for (TPoint& q : foot) q.x += dx, q.y += 8;
            const int32_t partner = number++;
            Add(partner, 2, i % 2 ? 2380 : 3660, foot);
            static constexpr int32_t kSlopes[] = {2300, 2297, 2310, 1651, 2440};
            Add(number++, 4, kSlopes[i % 5], top).SecondString = std::to_string(partner);
        }
        TObj& wide = Add(number++, 2, 1234, {{-30, 100}, {-30, 200}});
        wide.PenWidth = 90; // beyond the edge, but its pen reaches in
    }

    // The calls a canvas got for each object, and the objects it got calls for.
    static std::map<int32_t, std::vector<std::string>> ByObject(const TTaggingCanvas& c)
    {
        std::map<int32_t, std::vector<std::string>> out;
        for (size_t i = 0; i < c.Calls.size(); ++i) out[c.Tags[i]].push_back(Full(c.Calls[i]));
        return out;
    }
    // Whether a recorded call can leave ink on the picture.
    static bool TouchesPicture(const TRecordedCall& c)
    {
        std::vector<int> xs, ys;
        const auto& a = c.Args;
        if (c.Op == "MoveTo") return false;
        if (c.Op == "LineTo") {
            xs = {c.PenPos.x, a[0]};
            ys = {c.PenPos.y, a[1]};
        } else if (c.Op == "TextOut") {
            return true;
        } else {
            for (size_t i = 0; i + 1 < a.size(); i += 2) xs.push_back(a[i]), ys.push_back(a[i + 1]);
        }
        if (xs.empty()) return true;
        const int r = std::max(1, c.Pen.Width);
        return *std::max_element(xs.begin(), xs.end()) + r >= 0 && *std::min_element(xs.begin(), xs.end()) - r < W &&
               *std::max_element(ys.begin(), ys.end()) + r >= 0 && *std::min_element(ys.begin(), ys.end()) - r < H;
    }
};

TEST_F(ViewCullTest, TheRedrawSkipsOnlyObjectsThatLeaveNoInkAndDrawsTheRestAsBefore)
{
    for (const uint8_t family : {10, 5}) {
        SCOPED_TRACE(int(family));
        ResetModel();
        ScaleFamily = family;
        PutScatteredMap();
        TTaggingCanvas all(W, H), culled(W, H);
        all.KeepsExtentOnly = culled.KeepsExtentOnly = true;
        for (const auto& o : ObjectList) {
            CurrentObject = o.get();
            DrawObject(*o, all, 0);
        }
        CurrentObject = nullptr;
        DrawObjectList(culled);
        const auto want = ByObject(all), got = ByObject(culled);
        int skipped = 0;
        for (const auto& [number, calls] : want) {
            const auto it = got.find(number);
            if (it != got.end()) {
                EXPECT_EQ(it->second, calls) << "object " << number;
                continue;
            }
            ++skipped;
            for (size_t i = 0; i < all.Calls.size(); ++i)
                if (all.Tags[i] == number) {
                    EXPECT_FALSE(TouchesPicture(all.Calls[i])) << "object " << number << ": " << all.Calls[i].Short();
                }
        }
        for (const auto& [number, calls] : got) EXPECT_TRUE(want.count(number)) << number;
        EXPECT_GT(skipped, 60) << "most of what lies beyond is skipped";
        EXPECT_LT(skipped, static_cast<int>(want.size()) - 40);
        // and the same order of the objects drawn
        std::vector<int32_t> order;
        for (const int32_t t : all.Tags)
            if (got.count(t) && (order.empty() || order.back() != t)) order.push_back(t);
        std::vector<int32_t> gotOrder;
        for (const int32_t t : culled.Tags)
            if (gotOrder.empty() || gotOrder.back() != t) gotOrder.push_back(t);
        EXPECT_EQ(gotOrder, order);
    }
}

TEST_F(ViewCullTest, ThePictureIsTheSameAndAMetafileStillGetsEverything)
{
    for (const uint8_t family : {10, 5}) {
        SCOPED_TRACE(int(family));
        ResetModel();
        ScaleFamily = family;
        PutScatteredMap();
        QImage whole(W, H, QImage::Format_RGB32), skipped(W, H, QImage::Format_RGB32);
        whole.fill(Qt::white);
        skipped.fill(Qt::white);
        {
            TRasterCanvas c(&whole);
            for (const auto& o : ObjectList) {
                CurrentObject = o.get();
                DrawObject(*o, c, 0);
            }
        }
        {
            TRasterCanvas c(&skipped);
            DrawObjectList(c);
        }
        EXPECT_TRUE(whole == skipped);
        // a canvas that keeps what lies beyond its extent gets every object
        TTaggingCanvas keeps(W, H);
        DrawObjectList(keeps);
        std::set<int32_t> drawn(keeps.Tags.begin(), keeps.Tags.end());
        TTaggingCanvas all(W, H);
        for (const auto& o : ObjectList) {
            CurrentObject = o.get();
            DrawObject(*o, all, 0);
        }
        EXPECT_EQ(drawn, std::set<int32_t>(all.Tags.begin(), all.Tags.end()));
    }
}

} // namespace
