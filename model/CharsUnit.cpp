#include "model/CharsUnit.h"

#include "common/DVarGlob.h"
#include "common/Edition.h"
#include "geocalc/GeoCalcCpp.h"
#include "model/NazDraw.h"
#include "model/NazGaz.h"
#include "model/ViewRule.h"
#include "platform/Numbers.h"
#include "platform/TextCodec.h"

#include <algorithm>
#include <array>
#include <cmath>
#include <numbers>

TChars* CurrentChars = nullptr;
int32_t CharsTextLength = 0;

namespace {

constexpr double kPi = std::numbers::pi;
constexpr double kFalseEasting = 500000.0;

// A device point during a layout (wide, so that offsets never overflow).
struct TP {
    int64_t x = 0;
    int64_t y = 0;
};
// An unrounded offset.
struct TVec {
    long double x = 0;
    long double y = 0;
    TVec operator-() const { return {-x, -y}; }
};

// len · u(θ)
TVec U(long double len, double theta) { return {len * std::cos(theta), len * std::sin(theta)}; }
// Rounded, and kept far inside the 64-bit range, so that no sum of layout
// offsets can overflow (device points are cut to 32 bits at the end anyway).
constexpr int64_t kFar = int64_t(1) << 40;
int64_t R(long double v) { return std::clamp<int64_t>(RoundEven64(v), -kFar, kFar); }
// A + R(d): the offset rounded first.
TP Plus(TP p, TVec d) { return {p.x + R(d.x), p.y + R(d.y)}; }
// R(A + d): the point rounded as a whole.
TP At(TP p, TVec d) { return {R(p.x + d.x), R(p.y + d.y)}; }
// A device coordinate; points far off every device are kept 2^30 from the
// origin, so that the canvas can still add a text's extent to them.
int32_t Device(int64_t v) { return static_cast<int32_t>(std::clamp<int64_t>(v, -(1 << 30), 1 << 30)); }

// The font of a characteristic on the canvas; white font and pen while erasing.
void SetDrawnFont(TCanvas& canvas, const TCharsFields& c, int32_t size, uint8_t erase, TColor colour)
{
    canvas.Font.Name = c.FontName;
    canvas.Font.Style = 0;
    canvas.Font.SetBold(c.Bold != 0);
    canvas.Font.SetItalic(c.Italic != 0);
    canvas.Font.Color = colour;
    canvas.Font.Size = size;
    if (erase) {
        canvas.Font.Color = clWhite;
        canvas.Pen.Color = clWhite;
    }
}

class TCharsLayout {
public:
    TCharsLayout(TCanvas& canvas, const TCharsFields& chars, bool print, int64_t s, TP a1, TP a2)
        : C_(canvas), Chars_(chars), Print_(print), s_(s), A1_(a1), A2_(a2)
    {
        const std::vector<std::string> values = CharsValues(chars.Text);
        for (size_t k = 0; k < V_.size() && k < values.size(); ++k) {
            V_[k] = values[k];
            L_[k] = static_cast<int64_t>(Cp1251Length(values[k]));
        }
        Lt_ = static_cast<int64_t>(Cp1251Length(chars.Text));
        double d = 0;
        Dirug(static_cast<double>(a1.x), static_cast<double>(a2.x), static_cast<double>(a1.y),
              static_cast<double>(a2.y), d, a_);
        if (a_ == GEOCALC_NO_ANGLE) a_ = 0; // coinciding anchors: along the x axis
    }

    void Run()
    {
        const TPen saved = C_.Pen;
        C_.Pen.Width = 1;
        C_.Pen.Style = psSolid;
        C_.Pen.Mode = pmCopy;
        if (Chars_.Orientation == 2) {
            const TVec shift = U(0.75L * s_, a_ - kPi / 2);
            A1_ = Plus(A1_, shift);
            A2_ = Plus(A2_, shift);
        }
        Std_ = Chars_.Orientation == 1;
        switch (Chars_.Type) {
        case 1: Type1(); break;
        case 2: Type2(); break;
        case 3: Type3(); break;
        case 4: Type4(); break;
        case 5: Type5(); break;
        case 6: Type6(); break;
        default: break;
        }
        const TColor colour = C_.Pen.Color;
        C_.Pen = saved;
        C_.Pen.Color = colour;
    }

private:
    const std::string& V(int k) const { return V_[k - 1]; }
    int64_t L(int k) const { return L_[k - 1]; }
    int64_t x1() const { return A1_.x; }
    int64_t y1() const { return A1_.y; }
    int64_t x2() const { return A2_.x; }
    int64_t y2() const { return A2_.y; }

    // V from P toward Q.
    void Text(const std::string& v, TP p, TP q)
    {
        if (v.empty()) return;
        if (Print_)
            PrintRotatedText(C_, v, Device(p.x), Device(p.y), Device(q.x), Device(q.y));
        else
            DrawRotatedText(C_, v, Device(p.x), Device(p.y), Device(q.x), Device(q.y));
    }
    // V at P, level.
    void Level(const std::string& v, TP p) { Text(v, p, TP{p.x + 20, p.y}); }
    void Line(TP p, TP q)
    {
        C_.MoveTo(Device(p.x), Device(p.y));
        C_.LineTo(Device(q.x), Device(q.y));
    }
    // (round(cos θ · len), round(sin θ · len))
    static TVec Round(long double len, double theta)
    {
        return {static_cast<long double>(R(std::cos(theta) * len)), static_cast<long double>(R(std::sin(theta) * len))};
    }
    void BothAlong(long double len, double theta)
    {
        A1_ = Plus(A1_, U(len, theta));
        A2_ = Plus(A2_, U(len, theta));
    }
    // A2 := A1 + (round(cos a · s · Lt), round(sin a · s · Lt))
    void SecondAnchorAlongText()
    {
        const TVec d = Round(static_cast<long double>(s_) * Lt_, a_);
        A2_ = Plus(A1_, d);
    }
    // V1 left of the anchor in the free branch: D from len along a − π; the
    // text from A1 + D toward A2, which moves by D too.
    void FreeLeft(const std::string& v, long double len)
    {
        const TVec d = Round(len, a_ - kPi);
        const TP e = Plus(A1_, d);
        A2_ = Plus(A2_, d);
        Text(v, e, A2_);
    }

    void Type1()
    {
        const int64_t s = s_;
        if (Std_) {
            Text(V(1), {x1() + s, y1() - s}, {x2(), y2() - s});
        } else {
            BothAlong(s, a_);
            Text(V(1), A1_, A2_);
        }
    }

    void Type2()
    {
        const int64_t s = s_;
        if (Std_) {
            if (Print_) {
                // the survey edition's first value stands one step further left
                const int64_t left = Gps_ ? s * (L(1) + 2) : R(static_cast<long double>(s) + s * L(1));
                Text(V(1), {x1() - left, y1() - s}, {x2(), y2() - s});
                Text(V(2), {x1() + 2 * s, y1() - s}, {x2() + s, y2() - s});
            } else {
                // the survey edition's first value stands one step nearer
                Text(V(1), {x1() - s * L(1) + (Gps_ ? s : 0), y1() - s}, {x2(), y2() - s});
                Text(V(2), {x1() + s, y1() - s}, {x2() + s, y2() - s});
            }
        } else {
            FreeLeft(V(1), static_cast<long double>(L(1)) * s);
            BothAlong(s, a_);
            Text(V(2), A1_, A2_);
        }
    }

    void Type3()
    {
        if (V(1).empty()) return;
        const int64_t s = s_;
        if (Std_) {
            // the frame is an outline, whatever brush the canvas holds
            C_.Brush.Style = bsClear;
            C_.Rectangle(Device(x1() - s), Device(y1() - s), Device(x1() + (L(1) - 1) * s + s / 2), Device(y1() + s));
            Text(V(1), {x1() + s / 2, y1() - s}, {x2(), y2() - s});
        } else {
            const TVec n = U(1.75L * s, a_ - kPi / 2);
            const int64_t k = L(1) + (Print_ ? 2 : 1);
            const TP q = Plus(A1_, Round(static_cast<long double>(s) * k, a_));
            const TP p = At(q, -n);
            C_.MoveTo(Device(x1()), Device(y1()));
            const TP c1 = At(A1_, -n);
            C_.LineTo(Device(c1.x), Device(c1.y));
            C_.LineTo(Device(p.x), Device(p.y));
            const TP c3 = At(p, n);
            C_.LineTo(Device(c3.x), Device(c3.y));
            C_.LineTo(Device(x1()), Device(y1()));
            BothAlong(s, a_);
            Text(V(1), A1_, A2_);
        }
    }

    void Type4()
    {
        const int64_t s = s_;
        if (Std_) {
            if (Print_) {
                Text(V(1), {x1() + s, y1() - 2 * s}, {x2(), y2() - 2 * s});
                Text(V(2), {x1(), y1() + s}, {x2(), y2() + s});
            } else {
                Level(V(1), {x1() + s, y1() - R(1.5L * s)});
                Level(V(2), {x1() + s, y1()});
            }
        } else {
            BothAlong(0.75L * s, a_ + kPi / 2);
            BothAlong(s, a_);
            const TVec m = U((Print_ ? 1.0L : 1.5L) * s, a_ - kPi / 2);
            Text(V(1), At(A1_, m), At(A2_, m));
            Text(V(2), A1_, A2_);
        }
    }

    void Type5()
    {
        const int64_t s = s_;
        SecondAnchorAlongText();
        int64_t ex = 0;
        // V1 and V2
        if (Std_) {
            if (Print_) {
                // the survey edition's first value stands two steps further left
                Text(V(1), {Gps_ ? x1() - s * L(1) : x1() - s * (L(1) - 1) + s, y1() - s}, {x2(), y2() - s});
                Text(V(2), {x1() + s, y1() - s}, {x2(), y2() - s});
                ex = x1() + R(LdMul(1.5, s) * (L(2) + 1));
            } else {
                Text(V(1), {x1() - s * L(1), y1() - s}, A2_);
                Text(V(2), {x1() + s, y1() - s}, A2_);
                ex = x1() + s * (L(2) + 1);
            }
        } else {
            FreeLeft(V(1), static_cast<long double>(L(1)) * s);
            const TVec along = U(s, a_);
            Text(V(2), At(A1_, along), At(A2_, along));
            A1_ = Plus(A1_, U(static_cast<long double>(s) * (L(2) + 1), a_));
        }
        // the fraction V3 over V4
        const int64_t n = std::max(L(3), L(4));
        if (Std_) {
            Level(V(3), {ex, y1() - R((Print_ ? 2.5L : 1.5L) * s)});
            Level(V(4), {ex, Print_ ? y1() + R(0.5L * s) : y1()});
            const int64_t old = ex;
            ex += Print_ ? s * n + s : s * (n - 1);
            if (!V(4).empty()) Line({old, y1()}, {ex, y1()});
        } else {
            const TVec m3 = U(0.75L * s, a_ - kPi / 2);
            Text(V(3), At(A1_, m3), At(A2_, m3));
            if (!V(4).empty()) {
                const TP f = At(A1_, U((Print_ ? 1.0L : 0.6L) * s, a_ + kPi / 2));
                Line(f, Plus(f, Round(static_cast<long double>(s) * (Print_ ? n : n - 1), a_)));
                const TVec m4 = U((Print_ ? 0.55L : 0.75L) * s, a_ + kPi / 2);
                Text(V(4), At(A1_, m4), At(A2_, m4));
            }
            A1_ = Plus(A1_, U(static_cast<long double>(s) * (n - 1), a_));
        }
        // V5
        if (Std_) {
            Text(V(5), {ex, y1() - s}, A2_);
        } else {
            const TVec along = U(s, a_);
            Text(V(5), At(A1_, along), At(A2_, along));
        }
    }

    void Type6()
    {
        const int64_t s = s_;
        SecondAnchorAlongText();
        if (!Std_) BothAlong(s, a_);
        // V1 upper right, V2 lower right
        if (Std_) {
            Level(V(1), {x1() + s, y1() - R((Print_ ? 2.5L : 1.5L) * s)});
            Level(V(2), {x1() + s, Print_ ? y1() + R(0.5L * s) : y1()});
        } else {
            const TVec m1 = U(1.5L * s, a_ - kPi / 2);
            Text(V(1), At(A1_, m1), At(A2_, m1));
            const TVec m2 = U(0.25L * s, a_ - kPi / 2);
            A2_ = At(A2_, -m2);
            Text(V(2), At(A1_, -m2), A2_);
        }
        // V3 left of the anchor
        TP e = A1_;
        int64_t n = 0;
        if (!V(3).empty()) {
            n = L(3);
            if (Std_) {
                e = {x1() - s * n, y1()};
                Text(V(3), {e.x, y1() - s}, A2_);
            } else {
                TVec d = Round(static_cast<long double>(s) * n, a_ - kPi);
                d.y -= s;
                e = Plus(A1_, d);
                A2_ = Plus(A2_, d);
                Text(V(3), e, A2_);
            }
        }
        const double b = a_ - kPi;
        // V4, the numerator
        if (Print_) {
            if (L(4) > n) n = L(4) + 1;
        } else {
            n = std::max(n, L(4));
        }
        TP p, q;
        if (!V(4).empty()) {
            if (Std_)
                e.x -= s * n;
            else
                A1_ = Plus(e, Round(static_cast<long double>(s) * n, b));
        }
        if (Std_) {
            Level(V(4), {e.x, y1() - R((Print_ ? 2.5L : 1.5L) * s)});
        } else {
            const TVec up = U(s, b + kPi / 2);
            p = At(A1_, up);
            q = At(A2_, up);
            Text(V(4), p, q);
        }
        // V5, the denominator, with the fraction line
        if (!V(5).empty()) {
            if (Print_) {
                if (L(5) > n) n = L(5) + 1;
            } else {
                n = std::max(n, L(5));
            }
            if (Std_) {
                Level(V(5), {e.x, Print_ ? y1() + R(0.5L * s) : y1()});
                Line({e.x, y1()}, {e.x + s * (n - 1), y1()});
            } else {
                const TP f = At(A1_, U((Print_ ? 1.0L : 0.6L) * s, b - kPi / 2));
                if (Print_) {
                    Line(f, Plus(f, Round(static_cast<long double>(s) * n, a_)));
                } else {
                    const TVec back = Round(static_cast<long double>(s) * (n - 1), b);
                    Line(f, Plus(f, -back));
                }
                const TVec down = U((Print_ ? 0.55L : 0.75L) * s, b - kPi / 2);
                p = At(A1_, down);
                q = At(A2_, down);
                Text(V(5), p, q);
            }
        }
        // V6 far left
        if (!V(6).empty()) {
            n = Print_ ? L(6) + 1 : L(6);
            if (Std_) {
                e.x -= s * n;
                Text(V(6), {e.x, y1() - s}, A2_);
            } else {
                TVec d = Round(static_cast<long double>(s) * n, b);
                d.y -= s;
                p = Plus(p, d);
                Text(V(6), p, {q.x, q.y - s});
            }
        }
    }

    TCanvas& C_;
    const TCharsFields& Chars_;
    bool Print_;
    bool Gps_ = IsGpsEdition();
    bool Std_ = false;
    int64_t s_;
    TP A1_, A2_;
    double a_ = 0;
    std::array<std::string, 6> V_;
    std::array<int64_t, 6> L_{};
    int64_t Lt_ = 0;
};

TP ToTP(const TPoint& p) { return {p.x, p.y}; }

// A print device point of a map point: plane, or through Mblxy for a
// geographic map in radians (origin converted the same way).
TP PrintPoint(const TXY& p, double factor, int margin, bool geographic, double x0, double y0)
{
    long double x = p.X, y = p.Y;
    if (geographic) {
        double px = 0, py = 0;
        Mblxy(p.X, p.Y, AxialMeridian, px, py);
        x = px;
        y = static_cast<long double>(py) + kFalseEasting;
    }
    return {margin + R(factor * (y - y0)), margin + R(factor * (x0 - x))};
}

} // namespace

std::vector<std::string> CharsValues(const std::string& Text)
{
    std::vector<std::string> values;
    size_t start = 0;
    for (size_t i = Text.find(';'); i != std::string::npos; i = Text.find(';', start)) {
        values.push_back(Text.substr(start, i - start));
        start = i + 1;
    }
    return values;
}

void DrawChars(TChars& Chars, TCanvas& Canvas, uint8_t Erase)
{
    SetDrawnFont(Canvas, Chars, Chars.Size, Erase, Chars.Color);
    const TPoint a1 = MapToScreen(Chars.Anchor1);
    const TPoint a2 = MapToScreen(Chars.Anchor2);
    // the survey edition never lays its map over a raster
    const bool raster = VectorizerMode && !IsGpsEdition();
    if (raster) Canvas.Font.Color = clYellow;
    const size_t lt = Cp1251Length(Chars.Text);
    if (lt > 0) {
        const long double dx = static_cast<long double>(a1.x) - a2.x;
        const long double dy = static_cast<long double>(a1.y) - a2.y;
        const long double fit = std::sqrt(dx * dx + dy * dy) / lt;
        if (Canvas.Font.Size > fit) Canvas.Font.Size = RoundEven(fit);
        if (Canvas.Font.Size > 0) {
            const int64_t s = raster ? RoundMul(1.3, Canvas.Font.Size) : Canvas.Font.Size;
            TCharsLayout(Canvas, Chars, false, s, ToTP(a1), ToTP(a2)).Run();
        }
    }
    Canvas.Font.Color = Chars.Color;
    Canvas.Pen.Color = Chars.Color;
}

void PrintChars(const TChars& Chars, TCanvas& Canvas, uint8_t Erase, double Factor, int Margin, double FontFactor,
                uint8_t Units, uint8_t Mode, std::optional<TColor> Color)
{
    const TColor colour = Color.value_or(Chars.Color);
    const bool geographic = CoordKind == 2 && Units == 1;
    double x0 = ViewXTop, y0 = ViewYLeft;
    if (geographic) {
        Mblxy(ViewXTop, ViewYLeft, AxialMeridian, x0, y0);
        y0 += kFalseEasting;
    }
    const TP a1 = PrintPoint(Chars.Anchor1, Factor, Margin, geographic, x0, y0);
    const TP a2 = PrintPoint(Chars.Anchor2, Factor, Margin, geographic, x0, y0);
    // the survey edition prints every output in the printer's sizes
    if (IsGpsEdition()) Mode = 0;
    SetDrawnFont(Canvas, Chars, Mode == 1 ? Chars.Size / 2 : RoundMul(FontFactor, Chars.Size), Erase, colour);
    if (FontFactor > 0 && std::isfinite(FontFactor) && !Chars.Text.empty() && Canvas.Font.Size > 0) {
        const long double size = Canvas.Font.Size;
        // (a working size beyond a million pixels is no size at all)
        const int64_t f = std::min<int64_t>(R(Mode == 2 ? size / (2.0L * FontFactor) : size / FontFactor), 1 << 20);
        TCharsLayout(Canvas, Chars, true, f, a1, a2).Run();
    }
    Canvas.Font.Color = colour;
    Canvas.Pen.Color = colour;
}

void FindCharsAt(const TChars*, int X, int Y, int& Index, int& AnchorX, int& AnchorY)
{
    Index = -1;
    if (!CurrentObject || CurrentObject->CharsCount == 0) return;
    for (size_t i = 0; i < CurrentObject->Chars.size(); ++i) {
        TChars& c = CurrentObject->Chars[i];
        CurrentChars = &c;
        const TPoint a1 = MapToScreen(c.Anchor1);
        const TPoint a2 = MapToScreen(c.Anchor2);
        AnchorX = a1.x;
        AnchorY = a1.y;
        int32_t near = 0;
        Croiser(a1.x, a1.y, a2.x, a2.y, X, Y, 5.0, near);
        if ((std::llabs(static_cast<long long>(X) - a1.x) < 4 && std::llabs(static_cast<long long>(Y) - a1.y) < 4)
            || near == 1) {
            Index = static_cast<int>(i);
            return;
        }
    }
}

void RemoveChars(const TChars*)
{
    if (!CurrentObject || !CurrentChars) return;
    auto& list = CurrentObject->Chars;
    for (auto it = list.begin(); it != list.end(); ++it) {
        if (&*it == CurrentChars) {
            list.erase(it);
            CurrentObject->CharsCount = static_cast<uint8_t>(list.size());
            CurrentChars = nullptr;
            return;
        }
    }
}

void SetCharsFont(TCanvas& Canvas, TChars& Chars, const std::string& FontName, uint8_t Bold, uint8_t Italic,
                  TColor Colour, uint8_t Size)
{
    Chars.FontName = TruncateCp1251(FontName, 25);
    Chars.Bold = Bold;
    Chars.Italic = Italic;
    Chars.Color = Colour;
    Chars.Size = Size;
    Canvas.Font.Style = 0;
    Canvas.Font.SetBold(Bold != 0);
    Canvas.Font.SetItalic(Italic != 0);
    Canvas.Font.Name = Chars.FontName;
    Canvas.Font.Color = Colour;
    Canvas.Font.Size = Size;
}

void LabelsToChars(TCanvas& Canvas, const std::string& FontName, uint8_t Bold, uint8_t Italic, TColor Colour,
                   uint8_t Size)
{
    for (const auto& obj : ObjectList) {
        CurrentObject = obj.get();
        if (obj->Code != 12 && obj->Code != 3301 && obj->Code != 3302) continue;
        if (obj->IsEmptied() || obj->Points.empty() || obj->Chars.size() >= 255) continue;

        const std::string label = TruncateCp1251(obj->Label, 254);
        TChars c;
        c.Text = label + ";";
        CharsTextLength = static_cast<int32_t>(Cp1251Length(c.Text));
        c.Anchor1 = obj->Points[0];
        c.Anchor2 = c.Anchor1;
        if (ViewScale != 0) {
            const long double x = RoundEven((static_cast<long double>(c.Anchor1.Y) - ViewYLeft) * ViewScale);
            c.Anchor2.Y = static_cast<double>(ViewYLeft + (x + static_cast<long double>(Size) * CharsTextLength) / ViewScale);
        }
        c.Type = 1;
        c.Orientation = 1;
        SetCharsFont(Canvas, c, FontName, Bold, Italic, Colour, Size);
        obj->AddChars(c);
        CurrentChars = &obj->Chars.back();

        if (!obj->Label.empty()) {
            for (const auto& name : NameList) {
                if (name->DisplayText == obj->Label && name->Number == obj->Number) {
                    CurrentName = name.get();
                    DeleteCurrentName();
                    break;
                }
            }
        }
        obj->Label.clear();
    }
}
