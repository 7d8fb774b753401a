// The shape sources the DXF export ships (data/Znak10.shp, data/Znak5.shp and
// the copy beside the sample map): a strict reader of the shape syntax of
// our own checks every header and every shape byte, every shape
// name that the two writers can put into a SHAPE entity is defined, the
// shapes are a few millimetres on the sheet at the size the SHAPE records
// carry, the files are what scripts/make_shapes.py writes, and ezdxf's reader
// of shape sources draws the same figures.
#include "AcadTestSupport.h"

#include "export/AcadUnit10.h"
#include "export/AcadUnit5.h"
#include "markplot/PrintZnak.h"
#include "platform/Numbers.h"
#include "support/RecordingCanvas.h"

#include <QFile>
#include <QTemporaryDir>

#include <algorithm>
#include <cmath>
#include <cstdlib>
#include <filesystem>
#include <limits>
#include <numbers>
#include <optional>
#include <set>
#include <sstream>
#include <tuple>

namespace {

constexpr double kPi = std::numbers::pi;

std::string SourceDir()
{
    // CTest names the source folder; run by hand, the folder this file is in
    // tells it.
    if (const char* dir = std::getenv("NORIX_SOURCE_DIR")) return dir;
    return std::filesystem::path(__FILE__).parent_path().parent_path().parent_path().string();
}

std::string DataFile(const std::string& name) { return PathJoin(PathJoin(SourceDir(), "data"), name); }

// ---------------------------------------------------------------------------
// A strict reader of shape sources

struct TBox {
    double X0 = std::numeric_limits<double>::infinity(), Y0 = X0;
    double X1 = -std::numeric_limits<double>::infinity(), Y1 = X1;
    bool Empty() const { return X0 > X1; }
    void Add(double x, double y)
    {
        X0 = std::min(X0, x);
        Y0 = std::min(Y0, y);
        X1 = std::max(X1, x);
        Y1 = std::max(Y1, y);
    }
    double Extent() const { return Empty() ? 0 : std::max(X1 - X0, Y1 - Y0); }
};

struct TShapeDef {
    int Number = 0;
    int Bytes = 0;
    std::string Name;
    std::vector<int> Data; // the shape bytes
    TBox Drawn; // what the pen draws at size 1, in DXF units
};

struct TShapeSource {
    std::vector<TShapeDef> Shapes;
    std::vector<std::string> Errors;
    const TShapeDef* Find(const std::string& name) const
    {
        for (const TShapeDef& s : Shapes)
            if (s.Name == name) return &s;
        return nullptr;
    }
};

// One shape byte as written: decimal, or hexadecimal with a leading
// 0 ("024", "-043"); the parentheses of a group are allowed around it.
std::optional<int> ShapeByte(std::string t)
{
    while (!t.empty() && t.front() == '(') t.erase(t.begin());
    while (!t.empty() && t.back() == ')') t.pop_back();
    if (t.empty()) return std::nullopt;
    bool negative = t.front() == '-';
    std::string digits = negative ? t.substr(1) : t;
    if (digits.empty()) return std::nullopt;
    const bool hex = digits.size() > 1 && digits.front() == '0';
    for (char c : digits)
        if (!(hex ? std::isxdigit(static_cast<unsigned char>(c)) : std::isdigit(static_cast<unsigned char>(c))))
            return std::nullopt;
    if (digits.size() > 4) return std::nullopt;
    const int v = std::stoi(digits, nullptr, hex ? 16 : 10);
    return negative ? -v : v;
}

// Arc bounds: the end points and the axis points the sweep passes.
void AddArc(TBox& box, double cx, double cy, double r, double a0, double sweep)
{
    auto at = [&](double a) { box.Add(cx + r * std::cos(a), cy + r * std::sin(a)); };
    at(a0);
    at(a0 + sweep);
    const double lo = std::min(a0, a0 + sweep), hi = std::max(a0, a0 + sweep);
    for (int k = -8; k <= 8; ++k) {
        const double axis = k * kPi / 2;
        if (axis > lo && axis < hi) at(axis);
    }
}

// Walks the bytes of one shape: checks every code and its operands and follows the
// pen, adding what it draws to Drawn. An empty result means the shape is sound.
std::string WalkShape(TShapeDef& s)
{
    static const double vx[16] = {1, 1, 1, 0.5, 0, -0.5, -1, -1, -1, -1, -1, -0.5, 0, 0.5, 1, 1};
    static const double vy[16] = {0, 0.5, 1, 1, 1, 1, 1, 0.5, 0, -0.5, -1, -1, -1, -1, -1, -0.5};
    const std::vector<int>& b = s.Data;
    double x = 0, y = 0, scale = 1;
    bool down = true;
    int depth = 0;
    std::vector<std::pair<double, double>> stack;
    size_t i = 0;
    auto need = [&](size_t n) { return i + n <= b.size(); };
    auto isByte = [](int v) { return v >= 0 && v <= 255; };
    auto isSigned = [](int v) { return v >= -127 && v <= 127; };
    auto lineTo = [&](double nx, double ny) {
        if (down) {
            s.Drawn.Add(x, y);
            s.Drawn.Add(nx, ny);
        }
        x = nx;
        y = ny;
    };
    auto bulgeTo = [&](int dx, int dy, int bulge) {
        const double nx = x + dx * scale, ny = y + dy * scale;
        if (bulge == 0 || !down) return lineTo(nx, ny);
        const double theta = 4 * std::atan(bulge / 127.0); // signed: counter-clockwise when positive
        const double mx = (x + nx) / 2, my = (y + ny) / 2, c = std::hypot(nx - x, ny - y);
        const double ux = (nx - x) / c, uy = (ny - y) / c;
        const double off = (c / 2) / std::tan(theta / 2);
        const double cx = mx - uy * off, cy = my + ux * off;
        AddArc(s.Drawn, cx, cy, std::hypot(x - cx, y - cy), std::atan2(y - cy, x - cx), theta);
        x = nx;
        y = ny;
    };
    while (i < b.size()) {
        const int code = b[i++];
        if (!isByte(code)) return "a code outside 0..255";
        if (code >= 16) {
            if ((code >> 4) == 0) return "a vector of length 0";
            lineTo(x + vx[code & 15] * (code >> 4) * scale, y + vy[code & 15] * (code >> 4) * scale);
            continue;
        }
        switch (code) {
        case 0:
            if (i != b.size()) return "0 before the last byte";
            if (depth != 0) return "positions pushed and not popped";
            if (scale != 1) return "the scale is not restored at the end";
            return {};
        case 1: down = true; break;
        case 2: down = false; break;
        case 3:
        case 4:
            if (!need(1) || b[i] < 1 || b[i] > 255) return "a scale factor outside 1..255";
            scale = code == 3 ? scale / b[i] : scale * b[i];
            ++i;
            break;
        case 5:
            if (++depth > 4) return "more than four positions pushed";
            stack.emplace_back(x, y);
            break;
        case 6:
            if (depth-- == 0) return "a pop without a push";
            std::tie(x, y) = stack.back();
            stack.pop_back();
            break;
        case 7:
            return "subshapes are not used by these files";
        case 8:
            if (!need(2) || !isSigned(b[i]) || !isSigned(b[i + 1])) return "a displacement outside -127..127";
            lineTo(x + b[i] * scale, y + b[i + 1] * scale);
            i += 2;
            break;
        case 9:
            for (;;) {
                if (!need(2) || !isSigned(b[i]) || !isSigned(b[i + 1])) return "a displacement outside -127..127";
                const int dx = b[i], dy = b[i + 1];
                i += 2;
                if (dx == 0 && dy == 0) break;
                lineTo(x + dx * scale, y + dy * scale);
            }
            break;
        case 10: {
            if (!need(2) || b[i] < 1 || b[i] > 255) return "an octant arc radius outside 1..255";
            const int oct = b[i + 1];
            if (!isSigned(oct) || ((std::abs(oct) >> 4) & 15) > 7 || (std::abs(oct) & 15) > 7)
                return "an octant byte outside its nibbles";
            const double r = b[i] * scale;
            const int start = (std::abs(oct) >> 4) & 7, count = (std::abs(oct) & 7) ? (std::abs(oct) & 7) : 8;
            const double a0 = start * kPi / 4, sweep = (oct < 0 ? -1 : 1) * count * kPi / 4;
            const double cx = x - r * std::cos(a0), cy = y - r * std::sin(a0);
            if (down) AddArc(s.Drawn, cx, cy, r, a0, sweep);
            x = cx + r * std::cos(a0 + sweep);
            y = cy + r * std::sin(a0 + sweep);
            i += 2;
            break;
        }
        case 11:
            return "fractional arcs are not used by these files";
        case 12:
            if (!need(3) || !isSigned(b[i]) || !isSigned(b[i + 1]) || !isSigned(b[i + 2]))
                return "a bulge arc outside -127..127";
            bulgeTo(b[i], b[i + 1], b[i + 2]);
            i += 3;
            break;
        case 13:
            for (;;) {
                if (!need(2) || !isSigned(b[i]) || !isSigned(b[i + 1])) return "a bulge arc outside -127..127";
                const int dx = b[i], dy = b[i + 1];
                i += 2;
                if (dx == 0 && dy == 0) break;
                if (!need(1) || !isSigned(b[i])) return "a bulge outside -127..127";
                bulgeTo(dx, dy, b[i++]);
            }
            break;
        case 14:
            return "vertical-text flags belong to fonts";
        default:
            return "code " + std::to_string(code) + " does not exist";
        }
    }
    return "the shape does not end with 0";
}

// Reads a shape source strictly: CR LF lines of at most 128 characters, each
// shape a header "*number,bytes,NAME;comment" (number 1..255 and unique, the
// name unique and followed by ";") and lines of shape bytes whose count
// is the header's and that end with 0. Comment lines (";") and blank lines
// may stand between shapes.
TShapeSource ReadShapeSource(const std::string& bytes)
{
    TShapeSource out;
    auto error = [&](size_t line, const std::string& what) {
        out.Errors.push_back("line " + std::to_string(line) + ": " + what);
    };
    std::vector<std::string> lines;
    size_t start = 0;
    while (start < bytes.size()) {
        const size_t lf = bytes.find('\n', start);
        if (lf == std::string::npos) {
            error(lines.size() + 1, "the last line has no CR LF");
            lines.push_back(bytes.substr(start));
            break;
        }
        if (lf == start || bytes[lf - 1] != '\r') error(lines.size() + 1, "a line end without CR");
        lines.push_back(bytes.substr(start, lf - start - (lf > start && bytes[lf - 1] == '\r' ? 1 : 0)));
        start = lf + 1;
    }
    std::set<int> numbers;
    std::set<std::string> names;
    TShapeDef* cur = nullptr;
    std::string bytesText;
    auto finish = [&](size_t line) {
        if (!cur) return;
        std::vector<std::string> tokens;
        std::stringstream ss(bytesText);
        std::string t;
        while (std::getline(ss, t, ',')) tokens.push_back(t);
        for (const std::string& tok : tokens) {
            const auto v = ShapeByte(tok);
            if (!v) {
                error(line, cur->Name + ": \"" + tok + "\" is no shape byte");
                continue;
            }
            cur->Data.push_back(*v);
        }
        if (static_cast<int>(cur->Data.size()) != cur->Bytes)
            error(line, cur->Name + ": " + std::to_string(cur->Data.size()) + " bytes listed, the header says "
                            + std::to_string(cur->Bytes));
        if (cur->Data.empty() || cur->Data.back() != 0) error(line, cur->Name + ": does not end with 0");
        if (cur->Bytes > 2000) error(line, cur->Name + ": more than 2000 bytes");
        const std::string walk = WalkShape(*cur);
        if (!walk.empty()) error(line, cur->Name + ": " + walk);
        cur = nullptr;
        bytesText.clear();
    };
    for (size_t n = 0; n < lines.size(); ++n) {
        const std::string& l = lines[n];
        if (l.size() > 128) error(n + 1, "longer than 128 characters");
        if (!l.empty() && l.front() == '*') {
            finish(n);
            const size_t c1 = l.find(','), c2 = c1 == std::string::npos ? c1 : l.find(',', c1 + 1);
            const size_t semi = c2 == std::string::npos ? c2 : l.find(';', c2 + 1);
            if (semi == std::string::npos) {
                error(n + 1, "a header that is not \"*number,bytes,NAME;comment\"");
                continue;
            }
            const std::string num = l.substr(1, c1 - 1), count = l.substr(c1 + 1, c2 - c1 - 1);
            const std::string name = l.substr(c2 + 1, semi - c2 - 1);
            auto decimal = [](const std::string& t) {
                return !t.empty() && std::all_of(t.begin(), t.end(), [](char c) { return c >= '0' && c <= '9'; });
            };
            const bool digits = decimal(num) && decimal(count) && num.front() != '0';
            if (!digits || num.size() > 3 || count.size() > 4) {
                error(n + 1, "the number and byte count must be decimal");
                continue;
            }
            TShapeDef s;
            s.Number = std::stoi(num);
            s.Bytes = std::stoi(count);
            s.Name = name;
            if (s.Number < 1 || s.Number > 255) error(n + 1, "number outside 1..255");
            if (!numbers.insert(s.Number).second) error(n + 1, "number " + num + " twice");
            if (name.empty() || !std::all_of(name.begin(), name.end(), [](char c) {
                    return std::isupper(static_cast<unsigned char>(c)) || std::isdigit(static_cast<unsigned char>(c));
                }))
                error(n + 1, "the name \"" + name + "\" is not upper-case letters and digits");
            if (!names.insert(name).second) error(n + 1, "name " + name + " twice");
            if (ShapeLineName(l) != name) error(n + 1, "the export would read another name");
            out.Shapes.push_back(s);
            cur = &out.Shapes.back();
            continue;
        }
        const std::string body = l.substr(0, l.find(';'));
        if (body.find_first_not_of(' ') == std::string::npos) {
            if (cur && !bytesText.empty() && bytesText.back() != ',') finish(n);
            continue;
        }
        if (!cur) {
            error(n + 1, "shape bytes outside a shape");
            continue;
        }
        if (!bytesText.empty() && bytesText.back() != ',') error(n + 1, "a continued line of bytes must follow a comma");
        bytesText += body;
    }
    finish(lines.size());
    return out;
}

TShapeSource ReadShipped(const std::string& name) { return ReadShapeSource(ReadWholeFile(DataFile(name))); }

std::set<std::string> Names(const TShapeSource& src)
{
    std::set<std::string> out;
    for (const TShapeDef& s : src.Shapes) out.insert(s.Name);
    return out;
}

std::string Join(const std::set<std::string>& names)
{
    std::string out;
    for (const std::string& n : names) out += (out.empty() ? "" : " ") + n;
    return out;
}

// ---------------------------------------------------------------------------
// The names the writers can emit

// The codes the printed sign library draws a sign for.
std::vector<int32_t> PrintedCodes(bool family10)
{
    std::vector<int32_t> codes;
    for (int32_t c = 1; c < 10000; ++c) {
        TRecordingCanvas canvas;
        if (family10) Znchk(canvas, c, 100, 100, 10, 2, 8, 2, 10.0);
        else Znchk5Prn(canvas, c, 100, 100, 10, 2, 8, 2, 10.0);
        if (!canvas.Calls.empty()) codes.push_back(c);
    }
    return codes;
}

// The codes the area-fill tables of the writers list (their steps differ from
// the default), for each family.
const char* const kFillTable10 =
    "12, 850, 2404, 2512, 2515, 2516, 2518, 2610-2613, 2780, 3172, 121, 122, 2320, 2330, 583, 741, 1731, 2212, "
    "2213, 2254, 2100, 2110, 2251-2253, 2600, 6415, 6416, 2255, 2291, 2294, 2650, 2701, 2401-2403, 2441, 2490, "
    "2501-2505, 2510, 2511, 2513, 2514, 2517, 2530, 2570, 2580, 2590, 2660, 6414, 2601, 2602, 2761, 2781, 2800, "
    "2810, 6411-6413, 2614, 2620, 2830, 2840, 2850, 2640, 2670, 2690, 2700, 2750, 6417, 2683, 2711, 2720, 2730, "
    "2731, 2740, 2770, 2860, 2820, 450, 451, 3170, 3190, 1970, 1390";
const char* const kFillTable5 =
    "230, 710, 2270, 2280, 2290, 2440, 2441, 4550, 4551, 4556, 3300-3302, 4580, 3412, 4660, 4661, 4670, 4680, "
    "3460, 3480-3482, 3530, 3531, 3542, 3582, 3630, 3640, 3680, 3681, 3690, 3700, 3710, 3711, 3732, 3733, 3790, "
    "3791, 3800, 3810, 3820, 3900-3903, 3905, 3908, 4090, 4120, 4150, 4160, 4162, 4640, 4100, 4110, 4130, 4260, "
    "4261, 4270, 4280, 4290, 4300, 4322, 4340, 4370, 4380, 4390, 4402, 4420, 4553, 4170, 4190, 4200, 4210, 4220, "
    "4232, 4250, 4180, 4590, 4591, 4621, 4622, 4690, 4691, 4700, 4710";

std::vector<int32_t> Codes(const char* list)
{
    std::vector<int32_t> out;
    const TCodeSet set(list);
    for (int32_t c = 1; c < 10000; ++c)
        if (set.Has(c)) out.push_back(c);
    return out;
}

class ShapeFilesTest : public AcadTest {
protected:
    void SetUp() override
    {
        AcadTest::SetUp();
        DxfLayer = "0";
        ColorByLayer = 1;
        // Every name a writer could ask for is known, so that AcadShape
        // writes the name asked for, never its stand-in.
        ShapeFile.clear();
        for (int v = 0; v < 10000; ++v) {
            ShapeFile.insert(IntToStr(v));
            ShapeFile.insert(FormatInt(v, 2));
        }
        for (const char* n : {"K1", "K2", "K3", "K4", "K5", "K6", "K7", "K8", "K9", "F8"}) ShapeFile.insert(n);
    }
    // The shape names of the SHAPE entities written so far; DxfFile is emptied.
    static std::set<std::string> Written()
    {
        std::set<std::string> out;
        const std::vector<std::string> lines = TakeDxf();
        for (size_t i = 0; i + 1 < lines.size(); ++i)
            if (lines[i] == "SHAPE")
                for (size_t j = i + 1; j + 1 < lines.size() && lines[j] != "  0"; ++j)
                    if (lines[j] == "  2") out.insert(lines[j + 1]);
        return out;
    }
    // A 20 mm square in DXF units, closed.
    static TNn Square()
    {
        return {{0, 0}, {200, 0}, {200, 200}, {0, 200}, {0, 0}};
    }
};

} // namespace

// ---------------------------------------------------------------------------
// Syntax

TEST(ShapeFilesSyntax, TheReaderFindsTheFaultsOfABrokenSource)
{
    struct TCase {
        const char* What;
        std::string Text;
        const char* Expected;
    } cases[] = {
        {"sound", "*1,4,AB;c\r\n2,014,1,0\r\n", nullptr},
        {"count lies", "*1,5,AB;c\r\n2,014,1,0\r\n", "the header says 5"},
        {"no end", "*1,3,AB;c\r\n2,014,1\r\n", "does not end with 0"},
        {"no semicolon", "*1,4,AB\r\n2,014,1,0\r\n", "header"},
        {"number twice", "*1,2,AB;\r\n014,0\r\n*1,2,CD;\r\n014,0\r\n", "number 1 twice"},
        {"name twice", "*1,2,AB;\r\n014,0\r\n*2,2,AB;\r\n014,0\r\n", "name AB twice"},
        {"number 256", "*256,2,AB;\r\n014,0\r\n", "outside 1..255"},
        {"LF alone", "*1,2,AB;\n014,0\r\n", "without CR"},
        {"code 15", "*1,2,AB;\r\n15,0\r\n", "code 15 does not exist"},
        {"displacement", "*1,4,AB;\r\n8,(128,0),0\r\n", "-127..127"},
        {"octant", "*1,4,AB;\r\n10,(4,08),0\r\n", "octant"},
        {"pop", "*1,2,AB;\r\n6,0\r\n", "pop without a push"},
        {"scale kept", "*1,3,AB;\r\n3,4,0\r\n", "not restored"},
        {"0 early", "*1,3,AB;\r\n0,014,0\r\n", "0 before the last byte"},
        {"long line", "*1,2,AB;" + std::string(130, 'x') + "\r\n014,0\r\n", "longer than 128"},
        {"lower case", "*1,2,ab;\r\n014,0\r\n", "upper-case"},
        {"not a byte", "*1,3,AB;\r\n014,x1,0\r\n", "no shape byte"},
    };
    for (const TCase& c : cases) {
        const TShapeSource src = ReadShapeSource(c.Text);
        if (!c.Expected) {
            EXPECT_TRUE(src.Errors.empty()) << c.What << ": " << (src.Errors.empty() ? "" : src.Errors[0]);
            continue;
        }
        ASSERT_FALSE(src.Errors.empty()) << c.What;
        EXPECT_NE(src.Errors[0].find(c.Expected), std::string::npos) << c.What << ": " << src.Errors[0];
    }
}

TEST(ShapeFilesSyntax, TheShippedSourcesAreSound)
{
    const bool samples = DirectoryExists(DataFile("samples"));
    for (const char* file : {"Znak10.shp", "Znak5.shp", "samples/Znak5.shp"}) {
        SCOPED_TRACE(file);
        if (std::string(file) == "samples/Znak5.shp" && !samples) continue; // no sample map, no copy beside it
        const TShapeSource src = ReadShipped(file);
        EXPECT_GT(src.Shapes.size(), 100u);
        EXPECT_LE(src.Shapes.size(), 255u);
        for (const std::string& e : src.Errors) ADD_FAILURE() << e;
    }
    // the export looks for Znak5.shp beside the map: the sample map has the same
    if (samples) {
        EXPECT_EQ(ReadWholeFile(DataFile("samples/Znak5.shp")), ReadWholeFile(DataFile("Znak5.shp")));
    }
}

TEST(ShapeFilesSyntax, EveryShapeIsAFewMillimetresAboutItsInsertionPoint)
{
    // The export writes every SHAPE with the size 1: one vector unit is one
    // DXF unit, 0.1 mm on the sheet.
    for (const char* file : {"Znak10.shp", "Znak5.shp"}) {
        const TShapeSource src = ReadShipped(file);
        for (const TShapeDef& s : src.Shapes) {
            SCOPED_TRACE(std::string(file) + " " + s.Name);
            ASSERT_FALSE(s.Drawn.Empty());
            EXPECT_GE(s.Drawn.Extent(), 2.5);   // 0.25 mm
            EXPECT_LE(s.Drawn.Extent(), 80.0);  // 8 mm
            // drawn about the insertion point: it lies in the figure's box, or
            // within a millimetre of it
            EXPECT_GE(0.0, s.Drawn.X0 - 10);
            EXPECT_LE(0.0, s.Drawn.X1 + 10);
            EXPECT_GE(0.0, s.Drawn.Y0 - 10);
            EXPECT_LE(0.0, s.Drawn.Y1 + 10);
        }
    }
    // the triangle of the geodetic point: 1.8 mm wide at 1:25 000
    const TShapeSource src = ReadShipped("Znak10.shp");
    const TShapeDef* t = src.Find("10");
    ASSERT_NE(t, nullptr);
    EXPECT_NEAR(t->Drawn.X0, -9, 1e-9);
    EXPECT_NEAR(t->Drawn.X1, 9, 1e-9);
    EXPECT_NEAR(t->Drawn.Y0, -9, 1e-9);
    EXPECT_NEAR(t->Drawn.Y1, 6.75, 1e-9);
}

TEST_F(ShapeFilesTest, TheExportReadsTheNamesTheReaderFinds)
{
    for (const char* file : {"Znak10.shp", "Znak5.shp"}) {
        SCOPED_TRACE(file);
        LoadShapeFile(DataFile(file));
        const std::set<std::string> loaded(ShapeFile.begin(), ShapeFile.end());
        EXPECT_EQ(loaded, Names(ReadShipped(file)));
    }
}

// ---------------------------------------------------------------------------
// Names

TEST_F(ShapeFilesTest, Znak10DefinesEveryNameTheWriterCanEmit)
{
    std::set<std::string> emitted;
    const std::vector<int32_t> printed = PrintedCodes(true);
    ASSERT_GT(printed.size(), 200u);
    const TCodeSet noSign("1, 3-6, 2020"); // point codes the writer gives no shape
    for (int32_t c : printed) {
        if (noSign.Has(c)) continue;
        int32_t m = c;
        SignShapeCode10(m);
        emitted.insert(IntToStr(m));
    }
    for (int32_t c = 1; c < 10000; ++c) {
        int32_t m = c;
        SignShapeCode10(m);
        if (m != c) emitted.insert(IntToStr(m)); // every shape the table maps to
    }
    std::vector<int32_t> fills = Codes(kFillTable10);
    fills.insert(fills.end(), printed.begin(), printed.end());
    for (int32_t c : fills) {
        AreaFillShapes10(c, Square(), 0, 10);
        for (const std::string& n : Written()) emitted.insert(n);
    }
    for (const char* n : {"K1", "K2", "K3", "F8"}) EXPECT_TRUE(emitted.count(n)) << n;

    const std::set<std::string> defined = Names(ReadShipped("Znak10.shp"));
    std::set<std::string> missing, stray;
    std::set_difference(emitted.begin(), emitted.end(), defined.begin(), defined.end(),
                        std::inserter(missing, missing.end()));
    std::set_difference(defined.begin(), defined.end(), emitted.begin(), emitted.end(),
                        std::inserter(stray, stray.end()));
    EXPECT_TRUE(missing.empty()) << "not defined: " << Join(missing);
    EXPECT_TRUE(stray.empty()) << "never written: " << Join(stray);
    EXPECT_TRUE(defined.count("K3")); // the stand-in of every unknown name
}

TEST_F(ShapeFilesTest, Znak5DefinesEveryNameTheWriterCanEmit)
{
    std::set<std::string> emitted;
    const std::vector<int32_t> printed = PrintedCodes(false);
    ASSERT_GT(printed.size(), 300u);
    const TCodeSet ownFigure("151, 1198, 6001"); // point codes drawn without a shape
    for (int32_t c : printed) {
        if (ownFigure.Has(c)) continue;
        PlaceShape5(0, 0, c, 0);
    }
    for (const std::string& n : Written()) emitted.insert(n);
    for (int32_t c = 1; c < 10000; ++c) {
        int32_t m = c;
        SignShapeCode5(m);
        if (m != c) emitted.insert(FormatInt(m, 2));
    }
    std::vector<int32_t> fills = Codes(kFillTable5);
    fills.insert(fills.end(), printed.begin(), printed.end());
    for (int32_t c : fills) {
        if (ownFigure.Has(c)) continue;
        AreaFillShapes5(c, Square(), 10);
        for (const std::string& n : Written()) emitted.insert(n);
    }
    for (const char* n : {"K1", "K3", "K7", "4110"}) EXPECT_TRUE(emitted.count(n)) << n;

    const std::set<std::string> defined = Names(ReadShipped("Znak5.shp"));
    std::set<std::string> missing, stray;
    std::set_difference(emitted.begin(), emitted.end(), defined.begin(), defined.end(),
                        std::inserter(missing, missing.end()));
    std::set_difference(defined.begin(), defined.end(), emitted.begin(), emitted.end(),
                        std::inserter(stray, stray.end()));
    EXPECT_TRUE(missing.empty()) << "not defined: " << Join(missing);
    EXPECT_TRUE(stray.empty()) << "never written: " << Join(stray);
}

TEST_F(ShapeFilesTest, AnExportWithTheShippedFileWritesTheSignsOwnShapes)
{
    // Point signs of the family 1:10 000 and a fill of thin forest: the
    // shapes the tables name, none replaced by the stand-in K3.
    ViewXTop = 1000;
    ViewYLeft = 0;
    ViewXBottom = 0;
    ViewYRight = 1000;
    Choose("Знаки", "clBlack", {10, 2401, 541, 2512});
    Add(1, 1, 10, {{990, 10}});
    Add(2, 1, 2401, {{980, 10}});
    Add(3, 1, 541, {{970, 10}});
    TObj& area = Add(4, 3, 2512, {{900, 0}, {900, 40}, {860, 40}, {860, 0}, {900, 0}});
    area.Shape = 8;
    ASSERT_TRUE(QFile::copy(QString::fromStdString(DataFile("Znak10.shp")), QString::fromStdString(Path("Znak10.shp"))));
    AcadExport10(Path("a.bim"), Path("a.nzm"), 2, 10000);
    std::set<std::string> shapes;
    for (const TDxfEntity& e : FileEntities(OutFile("a")))
        if (e.Name == "SHAPE") shapes.insert(e.Get("2"));
    EXPECT_EQ(shapes, (std::set<std::string>{"10", "2441", "540", "K2"}));
}

// ---------------------------------------------------------------------------
// The script and an outside reader

TEST(ShapeFilesScript, TheFilesAreWhatTheScriptWrites)
{
    if (!FileExists("/usr/bin/python3")) GTEST_SKIP() << "no /usr/bin/python3";
    int rc = 0;
    const std::string out =
        RunCommand("/usr/bin/python3 '" + PathJoin(SourceDir(), "scripts/make_shapes.py") + "' --check 2>&1", rc);
    EXPECT_EQ(rc, 0) << out;
}

TEST(ShapeFilesScript, EzdxfReadsBothSourcesAndDrawsTheSameFigures)
{
    int rc = 0;
    RunCommand("/usr/bin/python3 -c 'import ezdxf.shapefile' 2>/dev/null", rc);
    if (rc != 0) GTEST_SKIP() << "ezdxf (python3-ezdxf) with its shape-file reader is not installed";
    // For every shape: its name, its byte count and the box of what it
    // draws (the sub-paths with a drawn segment), in DXF units.
    const std::string script =
        "import sys\n"
        "from ezdxf import shapefile\n"
        "from ezdxf.math import BoundingBox\n"
        "for path in sys.argv[1:]:\n"
        "    shp = shapefile.readfile(path)\n"
        "    print('file', len(shp.shapes))\n"
        "    for number, symbol in sorted(shp.shapes.items()):\n"
        "        box = BoundingBox()\n"
        "        for sub in shp.render_shape(number).sub_paths():\n"
        "            pts = list(sub.flattening(0.005))\n"
        "            if len(pts) > 1: box.extend(pts)\n"
        "        print(symbol.name.decode(), symbol.byte_count, len(symbol.data),\n"
        "              box.extmin.x, box.extmin.y, box.extmax.x, box.extmax.y)\n";
    QTemporaryDir dir;
    ASSERT_TRUE(dir.isValid());
    const std::string scriptPath = dir.filePath("shapes.py").toStdString();
    std::ofstream(scriptPath) << script;
    const std::string out = RunCommand("/usr/bin/python3 '" + scriptPath + "' '" + DataFile("Znak10.shp") + "' '"
                                           + DataFile("Znak5.shp") + "' 2>&1",
                                       rc);
    ASSERT_EQ(rc, 0) << out;
    std::istringstream in(out);
    std::string word;
    for (const char* file : {"Znak10.shp", "Znak5.shp"}) {
        SCOPED_TRACE(file);
        const TShapeSource ours = ReadShipped(file);
        size_t count = 0;
        ASSERT_TRUE(in >> word >> count);
        ASSERT_EQ(word, "file");
        ASSERT_EQ(count, ours.Shapes.size());
        for (size_t k = 0; k < count; ++k) {
            std::string name;
            int bytes = 0, listed = 0;
            double x0, y0, x1, y1;
            ASSERT_TRUE(in >> name >> bytes >> listed >> x0 >> y0 >> x1 >> y1);
            const TShapeDef* s = ours.Find(name);
            ASSERT_NE(s, nullptr) << name;
            EXPECT_EQ(bytes, s->Bytes) << name;
            EXPECT_EQ(listed, s->Bytes) << name;
            EXPECT_NEAR(x0, s->Drawn.X0, 0.05) << name;
            EXPECT_NEAR(y0, s->Drawn.Y0, 0.05) << name;
            EXPECT_NEAR(x1, s->Drawn.X1, 0.05) << name;
            EXPECT_NEAR(y1, s->Drawn.Y1, 0.05) << name;
        }
    }
}
