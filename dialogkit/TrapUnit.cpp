#include "dialogkit/TrapUnit.h"

#include "dialogkit/FormKit.h"
#include "dialogkit/OrnFiles.h"
#include "geocalc/GeoCalcCpp.h"
#include "platform/Files.h"
#include "platform/Numbers.h"
#include "platform/UiServices.h"
#include "platform/Widgets.h"

#include <QFrame>
#include <QGridLayout>
#include <QHBoxLayout>
#include <QLabel>
#include <QLineEdit>
#include <QPushButton>
#include <QString>
#include <QVBoxLayout>

#include <cmath>
#include <numbers>
#include <string_view>

namespace {

// Messages of the sheet decoding.
const char* const kLatinLetter = "Первая буква должна быть латинская";
const char* const kRowBeyond = "Первая буква должна быть в пределах A..V";
const char* const kError1M = "Ошибка в номенклатуре масштаба 1:1 000 000";
const char* const kError100k = "Ошибка в номенклатуре масштаба 1:100 000";
const char* const kNotScale = "Номенклатура не соответствует масштабу";
const char* const kNotScale100k = "Номенклатура не соответствует масштабу 1:100 000";
const char* const kCapital = "Буква должна быть русская(А,Б,В,Г-заглавная";
const char* const kSmall = "Буква должна быть русская(а,б,в,г)";
const char* const kDigit = "Номер листа должен быть в пределах 1..4.";
const char* const kRange36 = "Номер листа должен быть в пределах 1..36.";
const char* const kRange144 = "Номер листа должен быть в пределах 1..144.";
const char* const kNoScale = "Не указан масштаб.";

constexpr double kFalseEasting = 500000.0;
constexpr int64_t kDeg = 3600; // seconds of arc
constexpr int64_t kMin = 60;

// A sheet's edges in whole seconds of arc: every size of the grid is one.
struct TSheet {
    int64_t North = 0, South = 0, West = 0, East = 0;
};

constexpr char32_t kCapitals[4] = {U'А', U'Б', U'В', U'Г'};
constexpr char32_t kSmalls[4] = {U'а', U'б', U'в', U'г'};
constexpr char32_t kDigits[4] = {U'1', U'2', U'3', U'4'};

std::u32string ToChars(const std::string& utf8)
{
    const QList<uint> ucs = QString::fromUtf8(utf8.data(), static_cast<qsizetype>(utf8.size())).toUcs4();
    std::u32string s;
    s.reserve(static_cast<size_t>(ucs.size()));
    for (uint c : ucs) s.push_back(static_cast<char32_t>(c));
    return s;
}

// The text up to the next "-"; rest moves past it.
std::u32string_view NextPart(std::u32string_view& rest)
{
    const size_t dash = rest.find(U'-');
    std::u32string_view part = rest.substr(0, dash);
    rest = dash == std::u32string_view::npos ? std::u32string_view() : rest.substr(dash + 1);
    return part;
}

bool IsDigit(char32_t c) { return c >= U'0' && c <= U'9'; }

// Two decimal digits at pos; -1 when they are not there.
int TwoDigits(std::u32string_view text, size_t pos)
{
    if (pos + 1 >= text.size() || !IsDigit(text[pos]) || !IsDigit(text[pos + 1])) return -1;
    return static_cast<int>(text[pos] - U'0') * 10 + static_cast<int>(text[pos + 1] - U'0');
}

// A sheet number: decimal digits only; -1 when the part is not one.
int64_t SheetNumber(std::u32string_view part)
{
    if (part.empty() || part.size() > 9) return -1;
    int64_t k = 0;
    for (char32_t c : part) {
        if (!IsDigit(c)) return -1;
        k = k * 10 + (c - U'0');
    }
    return k;
}

// One quarter of the sheet, named by the first character of the part:
// first north-west, second north-east, third south-west, fourth south-east.
const char* Quarter(std::u32string_view part, const char32_t (&names)[4], const char* wrongName, int64_t h,
                    int64_t w, TSheet& s)
{
    if (part.empty()) return kNotScale;
    int index = -1;
    for (int i = 0; i < 4; ++i)
        if (part[0] == names[i]) index = i;
    switch (index) {
    case 0:
        s.South = s.North - h;
        s.East = s.West + w;
        break;
    case 1:
        s.South = s.North - h;
        s.West = s.West + w;
        break;
    case 2:
        s.North = s.South + h;
        s.East = s.West + w;
        break;
    case 3:
        s.North = s.South + h;
        s.West = s.East - w;
        break;
    default:
        return wrongName;
    }
    return nullptr;
}

// The 1:50 000, 1:25 000 and 1:10 000 steps from a 20′ × 30′ sheet, as far as
// the scale asks; each part is the text after the previous "-".
const char* Subdivide(std::u32string_view rest, int32_t scale, TSheet& s)
{
    if (scale == 50000 || scale == 25000 || scale == 10000) {
        if (const char* m = Quarter(NextPart(rest), kCapitals, kCapital, 10 * kMin, 15 * kMin, s)) return m;
    }
    if (scale == 25000 || scale == 10000) {
        if (const char* m = Quarter(NextPart(rest), kSmalls, kSmall, 5 * kMin, 7 * kMin + 30, s)) return m;
    }
    if (scale == 10000) {
        if (const char* m = Quarter(NextPart(rest), kDigits, kDigit, 2 * kMin + 30, 3 * kMin + 45, s)) return m;
    }
    return nullptr;
}

const char* Decode1942(std::u32string_view text, int32_t scale, TSheet& s, int& zone, int64_t& l0)
{
    char32_t first = text.empty() ? U'\0' : text[0];
    if (first >= U'a' && first <= U'z') first = first - U'a' + U'A';
    if (first < U'A' || first > U'Z') return kLatinLetter;
    const int row = static_cast<int>(first - U'A');
    if (first > U'V') return kRowBeyond; // beyond 88° of latitude
    // character 2 separates the column of two digits
    const int column = TwoDigits(text, 2);
    if (column < 31 || column > 60) return kError1M;
    zone = column - 30;
    l0 = (6 * (column - 31) + 3) * kDeg;
    s.South = 4 * row * kDeg;
    s.North = s.South + 4 * kDeg;
    s.West = 6 * (column - 31) * kDeg;
    s.East = s.West + 6 * kDeg;
    if (scale == 1000000) return nullptr;

    std::u32string_view rest = text.substr(std::min<size_t>(5, text.size()));
    const std::u32string_view part = NextPart(rest);
    if (scale == 500000) return Quarter(part, kCapitals, kCapital, 2 * kDeg, 3 * kDeg, s);
    if (scale == 200000) {
        if (part.empty()) return kNotScale;
        const int64_t k = SheetNumber(part);
        if (k < 1 || k > 36) return kRange36;
        const int64_t rho = (k + 5) / 6;
        const int64_t kappa = k - 6 * (rho - 1);
        s.North = 4 * row * kDeg + (7 - rho) * 40 * kMin;
        s.South = s.North - 40 * kMin;
        s.West = 6 * (column - 31) * kDeg + (kappa - 1) * 60 * kMin;
        s.East = s.West + 60 * kMin;
        return nullptr;
    }
    if (part.empty()) return kNotScale100k;
    const int64_t k = SheetNumber(part);
    if (k < 1 || k > 144) return kRange144;
    const int64_t rho = (k + 11) / 12;
    const int64_t kappa = k - 12 * (rho - 1);
    s.North = 4 * row * kDeg + (13 - rho) * 20 * kMin;
    s.South = s.North - 20 * kMin;
    s.West = 6 * (column - 31) * kDeg + (kappa - 1) * 30 * kMin;
    s.East = s.West + 30 * kMin;
    return Subdivide(rest, scale, s);
}

const char* Decode1963(std::u32string_view text, int32_t scale, TSheet& s, int& zone, int64_t& l0)
{
    // row and column of two digits, each followed by one separator
    const int column = TwoDigits(text, 3);
    int l0Deg = 0;
    if (column > 37 && column <= 45) l0Deg = 57;
    else if (column > 45 && column <= 57) l0Deg = 63;
    else if (column > 57 && column <= 69) l0Deg = 69;
    else if (column > 69 && column <= 75) l0Deg = 75;
    else return kError100k; // west of the grid, or east of its last meridian band
    const int row = TwoDigits(text, 0);
    if (row < 19) return kError100k;
    zone = (l0Deg - 3) / 6 + 1;
    l0 = l0Deg * kDeg;
    s.North = 34 * kDeg + 50 * kMin + (row - 19) * 20 * kMin;
    s.South = s.North - 20 * kMin;
    s.West = 56 * kDeg + 1 * kMin + (column - 38) * 30 * kMin;
    s.East = s.West + 30 * kMin;
    return Subdivide(text.substr(std::min<size_t>(6, text.size())), scale, s);
}

double SecondsToRad(int64_t sec)
{
    const bool neg = sec < 0;
    const int64_t a = neg ? -sec : sec;
    const double r = Rad2(static_cast<double>(a / kDeg), static_cast<double>(a % kDeg / kMin),
                          static_cast<double>(a % kMin));
    return neg ? -r : r;
}

// Val over the whole text; empty (or blank) texts are not numbers.
bool ReadNumber(const std::string& text, double& value)
{
    int code = 0;
    Val(text, value, code);
    return code == 0 && std::isfinite(value);
}

bool IsBlank(const std::string& text) { return text.find_first_not_of(" \t") == std::string::npos; }

// A minutes or seconds field: empty counts as 0.
bool ReadOptional(const std::string& text, double& value)
{
    if (IsBlank(text)) {
        value = 0;
        return true;
    }
    return ReadNumber(text, value);
}

// Degrees, minutes and seconds share one sign, the way FormatDms shows them
// ("-33 54 0.0" is −33°54′): a minus on any of the three makes the angle
// negative ("-0 30 0.0" too), the values count by their size.
double SignedDms(double d, double m, double s)
{
    const bool neg = std::signbit(d) || std::signbit(m) || std::signbit(s);
    const double r = Rad2(std::fabs(d), std::fabs(m), std::fabs(s));
    return neg ? -r : r;
}

std::string XCoordText(double X) { return FormatFixed(X, 7, 1); }
std::string ZoneYText(double zone, double Y) { return FormatFixed(zone, 2, 0) + " " + FormatFixed(Y, 7, 1); }

} // namespace

std::string DecodeNomenclature(uint8_t System, int32_t Scale, const std::string& Nomenclature, TTrapCorners& T)
{
    if (Scale <= 0) return kNoScale;
    const std::u32string text = ToChars(Nomenclature) + U"-";
    TSheet s;
    int zone = 0;
    int64_t l0 = 0;
    const char* error = System == 63 ? Decode1963(text, Scale, s, zone, l0) : Decode1942(text, Scale, s, zone, l0);
    if (error) return error;
    TTrapCorners t;
    t.B[1] = t.B[4] = SecondsToRad(s.South);
    t.B[2] = t.B[3] = SecondsToRad(s.North);
    t.L[1] = t.L[2] = SecondsToRad(s.West);
    t.L[3] = t.L[4] = SecondsToRad(s.East);
    t.Zone = zone;
    t.L0 = SecondsToRad(l0);
    T = t;
    return "";
}

bool TrapFromNomenclature(uint8_t System, int32_t Scale, const std::string& Nomenclature, TTrapCorners& T)
{
    const std::string error = DecodeNomenclature(System, Scale, Nomenclature, T);
    if (error.empty()) return true;
    Ui().ShowMessage(error);
    return false;
}

std::string TrapNomenclatureCaption(uint8_t System, const std::string& Nomenclature)
{
    return System == 63 ? "Номенклатура U-" + Nomenclature : "Номенклатура  " + Nomenclature;
}

std::string TrapScaleCaption(int32_t Scale) { return "Масштаб 1:" + IntToStr(Scale); }

std::string FormatDms(double A, int DegWidth, int MinWidth, int SecWidth)
{
    if (!std::isfinite(A)) return "?";
    const bool neg = A < 0;
    double d, m, s;
    Gra2(neg ? -A : A, d, m, s);
    // a second that would show as 60.0 is the next minute
    if (s >= 59.95) {
        s = 0;
        m += 1;
    }
    if (m >= 60) {
        m -= 60;
        d += 1;
    }
    std::string deg = (neg ? "-" : "") + FormatFixed(d, 0, 0);
    if (static_cast<int>(deg.size()) < DegWidth) deg.insert(0, static_cast<size_t>(DegWidth) - deg.size(), ' ');
    return deg + " " + FormatFixed(m, MinWidth, 0) + " " + FormatFixed(s, SecWidth, 1);
}

std::array<TXY, 5> TrapPlanePoints(const TTrapCorners& T)
{
    std::array<TXY, 5> p{};
    for (size_t k = 1; k <= 4; ++k) {
        double x, y;
        Mblxy(T.B[k], T.L[k], T.L0, x, y);
        p[k] = TXY{x, y + kFalseEasting};
    }
    return p;
}

TTrapSides TrapSides(const TTrapCorners& T, int32_t Scale)
{
    const std::array<TXY, 5> p = TrapPlanePoints(T);
    auto cm = [&](size_t i, size_t j) {
        return GeoDistanse(p[i].X, p[i].Y, p[j].X, p[j].Y) / Scale * 100.0;
    };
    TTrapSides s;
    s.North = cm(2, 3);
    s.South = cm(1, 4);
    s.West = cm(1, 2);
    s.Diagonal = cm(2, 4);
    return s;
}

double TrapEllipsoidArea(const TTrapCorners& T)
{
    const double a = 6378245.0;
    const double e = 0.08181333;
    auto f = [e](double B) {
        const double s = std::sin(B);
        return s / (1 - e * e * s * s) + std::log((1 + e * s) / (1 - e * s)) / (2 * e);
    };
    // one half times 1/10 000: square metres to hectares
    return 0.00005 * a * a * (1 - e * e) * (T.L[4] - T.L[1]) * (f(T.B[2]) - f(T.B[1]));
}

double TrapPlaneArea(const TTrapCorners& T)
{
    const std::array<TXY, 5> p = TrapPlanePoints(T);
    const double height = ((p[2].X - p[1].X) + (p[3].X - p[4].X)) / 2;
    const double width = ((p[3].Y - p[2].Y) + (p[4].Y - p[1].Y)) / 2;
    return height * width / 10000;
}

TTrapTexts TrapTexts(const TTrapCorners& T, int32_t Scale)
{
    TTrapTexts t;
    const std::array<TXY, 5> p = TrapPlanePoints(T);
    for (size_t k = 1; k <= 4; ++k) {
        t.B[k] = FormatDms(T.B[k], 2, 3, 4);
        t.L[k] = FormatDms(T.L[k], 2, 3, 4);
        t.X[k] = XCoordText(p[k].X);
        t.Y[k] = ZoneYText(T.Zone, p[k].Y);
    }
    const TTrapSides s = TrapSides(T, Scale);
    t.North = FormatFixed(s.North, 4, 2);
    t.South = FormatFixed(s.South, 4, 2);
    t.West = FormatFixed(s.West, 4, 2);
    t.Diagonal = FormatFixed(s.Diagonal, 4, 2);
    t.PlaneArea = "Площадь трапеции на плоскости=" + FormatFixed(TrapPlaneArea(T), 2, 1) + " га";
    t.EllipsoidArea = "Площадь трапеции на сфере      =" + FormatFixed(TrapEllipsoidArea(T), 2, 1) + " га";
    return t;
}

bool CalcXYToBL(const std::string& XText, const std::string& YText, std::string& BText, std::string& LText)
{
    double X, Y;
    if (!ReadNumber(XText, X) || !ReadNumber(YText, Y)) return false;
    const double zone = std::floor(Y / 1000000.0);
    if (zone < 1 || zone > 60) return false;
    const double y = Y - zone * 1000000.0 - kFalseEasting;
    double B, L;
    Mxybl(X, y, B, L);
    L += Rad2(6 * zone - 3, 0, 0);
    if (!std::isfinite(B) || !std::isfinite(L)) return false;
    BText = FormatDms(B, 2, 2, 2);
    LText = FormatDms(L, 2, 2, 2);
    return true;
}

bool CalcBLToXY(const std::string& BDeg, const std::string& BMin, const std::string& BSec, const std::string& LDeg,
                const std::string& LMin, const std::string& LSec, std::string& XText, std::string& YText)
{
    if (IsBlank(BDeg) || IsBlank(LDeg)) return false;
    double bd, bm, bs, ld, lm, ls;
    if (!ReadNumber(BDeg, bd) || !ReadOptional(BMin, bm) || !ReadOptional(BSec, bs) || !ReadNumber(LDeg, ld)
        || !ReadOptional(LMin, lm) || !ReadOptional(LSec, ls))
        return false;
    const double B = SignedDms(bd, bm, bs);
    const double L = SignedDms(ld, lm, ls);
    if (!(std::fabs(B) <= std::numbers::pi / 2)) return false;
    const double band = std::floor(ld / 6);
    if (band < 0 || band > 59) return false;
    const double zone = band + 1;
    const double L0 = Rad2(band * 6 + 3, 0, 0);
    double X, Y;
    Mblxy(B, L, L0, X, Y);
    if (!std::isfinite(X) || !std::isfinite(Y)) return false;
    XText = XCoordText(X);
    YText = ZoneYText(zone, Y + kFalseEasting);
    return true;
}

TDn TrapCornerPoints(const TTrapCorners& T)
{
    TDn pts;
    for (size_t k : {2, 3, 4, 1}) pts.push_back(TXY{T.B[k], T.L[k]});
    return pts;
}

bool SaveTrapCorners(const std::string& FileName, const TTrapCorners& T)
{
    if (FileName.empty()) {
        Ui().ShowMessage("Не указан файл карты: угловые координаты не сохранены.");
        return false;
    }
    const std::string path = ChangeFileExt(FileName, ".ort");
    // a corner file already there (by any case of its name) is kept as it is
    const std::string existing = FindFileCaseInsensitive(path);
    if (!existing.empty()) {
        Ui().ShowMessage("Файл " + existing + " уже существует.");
        return false;
    }
    try {
        WriteOrtFile(path, TrapCornerPoints(T));
    } catch (const EFileError& e) {
        Ui().ShowMessage(e.what());
        return false;
    }
    return true;
}

void DrawTrapSketch(TCanvas& Canvas)
{
    Canvas.Pen.Color = clBlack;
    Canvas.Pen.Style = psSolid;
    Canvas.Pen.Width = 1;
    Canvas.Pen.Mode = pmCopy;
    // corners 2, 3, 4, 1 clockwise from the north-west
    const TPoint corners[4] = {{40, 20}, {200, 20}, {220, 200}, {20, 200}};
    Canvas.MoveTo(corners[0].x, corners[0].y);
    for (int i = 1; i <= 4; ++i) Canvas.LineTo(corners[i % 4].x, corners[i % 4].y);
    Canvas.MoveTo(40, 20);
    Canvas.LineTo(220, 200);
    Canvas.Brush.Color = clBlack;
    Canvas.Brush.Style = bsSolid;
    for (const TPoint& p : corners) Canvas.Rectangle(p.x - 3, p.y - 3, p.x + 3, p.y + 3);
    Canvas.Brush.Style = bsClear;
    Canvas.Font.Color = clBlack;
    Canvas.TextOut(25, 17, "2");
    Canvas.TextOut(210, 17, "3");
    Canvas.TextOut(230, 197, "4");
    Canvas.TextOut(5, 197, "1");
}

void DrawTrapSides(TCanvas& Canvas, const TTrapTexts& Texts)
{
    Canvas.Brush.Style = bsClear;
    Canvas.Font.Color = clBlack;
    Canvas.TextOut(100, 10, Texts.North);
    Canvas.TextOut(100, 200, Texts.South);
    Canvas.TextOut(20, 100, Texts.West);
    Canvas.TextOut(110, 100, Texts.Diagonal);
}

TTrapForm::TTrapForm(QWidget* owner) : QDialog(owner)
{
    setObjectName("TrapForm");
    setWindowTitle(QStr("Трапеция"));
    resize(698, 442);

    auto edit = [this](QWidget* parent, int i, bool readOnly) {
        QLineEdit* e = NewEdit(parent, ("Edit" + std::to_string(i)).c_str());
        e->setReadOnly(readOnly);
        Edits[static_cast<size_t>(i)] = e;
        return e;
    };

    StaticText1 = NewLabel(this, "StaticText1", "Номенклатура");
    StaticText6 = NewLabel(this, "StaticText6", "Масштаб 1:");

    auto* table = new QGridLayout;
    const char* const headings[4] = {"B", "L", "X", "Y"};
    for (size_t c = 0; c < 4; ++c) {
        Headings[c] = NewLabel(this, ("StaticText" + std::to_string(c + 2)).c_str(), headings[c]);
        Headings[c]->setAlignment(Qt::AlignHCenter);
        table->addWidget(Headings[c], 0, static_cast<int>(c) + 1);
    }
    for (int k = 1; k <= 4; ++k) {
        RowLabels[static_cast<size_t>(k - 1)] = NewLabel(this, ("Label" + std::to_string(k)).c_str(), std::to_string(k));
        table->addWidget(RowLabels[static_cast<size_t>(k - 1)], k, 0);
        for (int c = 0; c < 4; ++c) table->addWidget(edit(this, c * 4 + k, true), k, c + 1);
    }

    Image1 = new TImage(this);
    Image1->setObjectName("Image1");
    Image1->SetPictureSize(246, 231);

    Label14 = NewLabel(this, "Label14", "");
    Label9 = NewLabel(this, "Label9", "");

    Panel1 = new QFrame(this);
    Panel1->setObjectName("Panel1");
    Panel1->setFrameShape(QFrame::StyledPanel);
    StaticText7 = NewLabel(Panel1, "StaticText7", "XY -----> BL");
    StaticText8 = NewLabel(Panel1, "StaticText8", "BL ---- > XY");
    SpeedButton1 = NewButton(Panel1, "SpeedButton1", "=");
    SpeedButton1->setToolTip(QStr("Вычислить"));
    SpeedButton2 = NewButton(Panel1, "SpeedButton2", "=");
    SpeedButton2->setToolTip(QStr("Вычислить"));
    auto* calc = new QGridLayout(Panel1);
    calc->addWidget(StaticText7, 0, 0);
    calc->addWidget(edit(Panel1, 17, false), 0, 1, 1, 3);
    calc->addWidget(edit(Panel1, 18, false), 0, 4, 1, 3);
    Edits[18]->setToolTip(QStr("Вводить с номером зоны"));
    calc->addWidget(SpeedButton1, 0, 7);
    calc->addWidget(edit(Panel1, 19, true), 0, 8);
    calc->addWidget(edit(Panel1, 20, true), 0, 9);
    calc->addWidget(StaticText8, 1, 0);
    int column = 1;
    for (int i : {24, 26, 27, 25, 28, 29}) calc->addWidget(edit(Panel1, i, false), 1, column++);
    calc->addWidget(SpeedButton2, 1, 7);
    calc->addWidget(edit(Panel1, 22, true), 1, 8);
    calc->addWidget(edit(Panel1, 23, true), 1, 9);

    SaveButton = NewButton(this, "SaveButton", "Сохранить");
    BitBtn1 = NewButton(this, "BitBtn1", "&Close");
    BitBtn1->setDefault(true);
    connect(SpeedButton1, &QPushButton::clicked, this, [this] { SpeedButton1Click(); });
    connect(SpeedButton2, &QPushButton::clicked, this, [this] { SpeedButton2Click(); });
    connect(SaveButton, &QPushButton::clicked, this, [this] { SaveButtonClick(); });
    connect(BitBtn1, &QPushButton::clicked, this, [this] { done(mrCancel); });

    auto* left = new QVBoxLayout;
    auto* captions = new QHBoxLayout;
    captions->addWidget(StaticText1);
    captions->addStretch();
    captions->addWidget(StaticText6);
    left->addLayout(captions);
    left->addLayout(table);
    left->addWidget(Label14);
    left->addWidget(Label9);
    left->addStretch();
    auto* top = new QHBoxLayout;
    top->addLayout(left, 1);
    top->addWidget(Image1, 0, Qt::AlignTop);
    auto* buttons = new QHBoxLayout;
    buttons->addStretch();
    buttons->addWidget(SaveButton);
    buttons->addWidget(BitBtn1);
    auto* layout = new QVBoxLayout(this);
    layout->addLayout(top);
    layout->addWidget(Panel1);
    layout->addLayout(buttons);
}

void TTrapForm::ShowCorners(const TTrapCorners& T, int32_t Scale)
{
    Corners = T;
    const TTrapTexts t = TrapTexts(T, Scale);
    for (size_t k = 1; k <= 4; ++k) {
        Edits[k]->setText(QStr(t.B[k]));
        Edits[k + 4]->setText(QStr(t.L[k]));
        Edits[k + 8]->setText(QStr(t.X[k]));
        Edits[k + 12]->setText(QStr(t.Y[k]));
    }
    Label14->setText(QStr(t.PlaneArea));
    Label9->setText(QStr(t.EllipsoidArea));
    DrawTrapSides(Image1->Canvas(), t);
    Image1->Refresh();
}

void TTrapForm::showEvent(QShowEvent* event)
{
    QDialog::showEvent(event);
    DrawTrapSketch(Image1->Canvas());
    Image1->Refresh();
}

void TTrapForm::SpeedButton1Click()
{
    std::string B, L;
    if (!CalcXYToBL(EditText(Edits[17]), EditText(Edits[18]), B, L)) return;
    Edits[19]->setText(QStr(B));
    Edits[20]->setText(QStr(L));
}

void TTrapForm::SpeedButton2Click()
{
    std::string X, Y;
    if (!CalcBLToXY(EditText(Edits[24]), EditText(Edits[26]), EditText(Edits[27]), EditText(Edits[25]),
                    EditText(Edits[28]), EditText(Edits[29]), X, Y))
        return;
    Edits[22]->setText(QStr(X));
    Edits[23]->setText(QStr(Y));
}

void TTrapForm::SaveButtonClick() { SaveTrapCorners(FileName, Corners); }

void ShowTrapFrm(QWidget* Owner, uint8_t System, int32_t Scale, const std::string& Nomenclature,
                 const std::string& FileName)
{
    TTrapCorners corners;
    if (!TrapFromNomenclature(System, Scale, Nomenclature, corners)) return;
    TTrapForm form(Owner);
    form.StaticText6->setText(QStr(TrapScaleCaption(Scale)));
    form.StaticText1->setText(QStr(TrapNomenclatureCaption(System, Nomenclature)));
    form.FileName = FileName;
    form.ShowCorners(corners, Scale);
    Ui().ShowModal(form);
}
