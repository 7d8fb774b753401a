/*
 * Turns map objects into the text records of a DXF drawing and carries an export from its first
 * checks to the finished file. AcadBeginExport loads the shape names and opens DxfStream; the
 * entity writers then append lines to the shared buffer DxfFile, which DxfFlush hands to the
 * stream, and AcadFinishExport flushes the rest and commits. The entity writers take layer and
 * colour from the globals DxfLayer, DxfColor and ColorByLayer, so these must be set before an
 * entity is written. A polyline is a sequence of AcadVertex calls closed by AcadSeqEnd, and the
 * piece, pattern, slope and mark generators below are built on such calls.
 */
#include "export/ACadComunUnit.h"

#include "common/DVarGlob.h"
#include "common/MainFormBase.h"
#include "export/ExportStream.h"
#include "geocalc/GeoCalcCpp.h"
#include "linekit/LineRis.h"
#include "model/CharsUnit.h"
#include "platform/Files.h"
#include "platform/IniFile.h"
#include "platform/Numbers.h"
#include "platform/TextCodec.h"
#include "platform/UiServices.h"
#include "platform/Widgets.h"

#include <QCoreApplication>

#include <algorithm>
#include <array>
#include <charconv>
#include <cstring>
#include <memory>
#include <cmath>
#include <stdexcept>

// Text not yet handed to DxfStream, already in the file's code page. Between flushes it may end in
// the middle of a record, so other writers must not slip text in between.
std::string DxfFile;
// Names that AcadShape may write as they are; LoadShapeFile replaces the whole set.
std::unordered_set<std::string> ShapeFile;
std::string DxfLayer;
double DxfScale = 0;
std::string DxfColor;
// Nonzero leaves the colour group out of the entities, so they follow their layer's colour and
// DxfColor is ignored.
uint8_t ColorByLayer = 0;
std::vector<std::string> DxfNotes;
std::unique_ptr<TExportStream> DxfStream;
std::string DxfOptionsFileName;
// Buffer size in bytes at which the line writers flush; it is tested after appending, so the
// buffer can run somewhat past it.
size_t DxfFlushSize = kExportBlock;

namespace {

constexpr double kPi = 3.14159265358979323846;
// Marks of one walk at most: a guard against a line of absurd length, whose
// marks are collected before they are written.
constexpr int64_t kMaxMarks = 10000000;

TDxfPoint operator+(TDxfPoint a, TDxfPoint b) { return {a.x + b.x, a.y + b.y}; }
TDxfPoint operator-(TDxfPoint a, TDxfPoint b) { return {a.x - b.x, a.y - b.y}; }
TDxfPoint operator*(double k, TDxfPoint a) { return {k * a.x, k * a.y}; }

// The unit vector of a direction; n(A), the normal to its right.
TDxfPoint U(double a) { return {std::cos(a), std::sin(a)}; }
TDxfPoint N(double a) { return U(a - kPi / 2); }

TDxfPoint D(const TPoint& p) { return {static_cast<double>(p.x), static_cast<double>(p.y)}; }
TDxfPoint D(int32_t x, int32_t y) { return {static_cast<double>(x), static_cast<double>(y)}; }
// R( ): each coordinate rounded to a whole unit, halves to even.
TDxfPoint R(TDxfPoint p) { return {static_cast<double>(RoundEven(p.x)), static_cast<double>(RoundEven(p.y))}; }
// Rounds as R( ) does but yields whole-number points, for results that are kept as map points
// rather than written at once.
TPoint RI(TDxfPoint p) { return {RoundEven(p.x), RoundEven(p.y)}; }

double Deg(double a) { return a * 180.0 / kPi; }

// Length and direction of the segment from a to b; false when the direction
// is undefined (equal points).
bool Direction(TDxfPoint a, TDxfPoint b, double& len, double& angle)
{
    // Dirug takes both x values first and then both y values, and reports a missing direction
    // through the angle, not through a return value.
    Dirug(a.x, b.x, a.y, b.y, len, angle);
    return angle != GEOCALC_NO_ANGLE;
}

bool Same(const TPoint& a, const TPoint& b) { return a.x == b.x && a.y == b.y; }

// The program's options file: the program file's name up to its first "."
// with ".INI".
std::string ProgramOptionsFile()
{
    // This name stays when no Qt application object exists or when nothing is left before the
    // first point. A program file "tool.x64.exe" gives "tool" and so "tool.INI"; the result
    // carries no folder.
    std::string name = "Norix";
    if (QCoreApplication::instance()) {
        const std::string path = QCoreApplication::applicationFilePath().toStdString();
        std::string file = ExtractFileName(path);
        const size_t point = file.find('.');
        if (point != std::string::npos) file.erase(point);
        if (!file.empty()) name = file;
    }
    return name + ".INI";
}

} // namespace

// Drops the buffered text without flushing it and releases the stream without a commit.
// DxfOptionsFileName is not reset. The cached layer and colour group needs no reset, since it is
// compared with the globals on each use.
void ResetAcadState()
{
    DxfStream.reset();
    DxfFile.clear();
    ShapeFile.clear();
    DxfLayer.clear();
    DxfScale = 0;
    DxfColor.clear();
    ColorByLayer = 0;
    DxfNotes.clear();
    DxfFlushSize = kExportBlock;
}

namespace {

bool IsAscii(std::string_view s)
{
    // The cast matters where char is signed: bytes from 0x80 up would otherwise be negative and
    // pass as ASCII.
    for (const char c : s)
        if (static_cast<unsigned char>(c) >= 0x80) return false;
    return true;
}

// The text in the file's code page: most lines are ASCII and go as they are.
void PutText(std::string_view s)
{
    if (IsAscii(s)) DxfFile.append(s);
    else DxfFile.append(Utf8ToCp1251(s));
}

// Right-aligns the digits in w columns; a longer number is written whole, never cut. With w = 4,
// "12" gets two blanks in front and "12345" stays as it is.
void PutPadded(const char* b, const char* e, int w)
{
    const int n = static_cast<int>(e - b);
    if (n < w) DxfFile.append(static_cast<size_t>(w - n), ' ');
    DxfFile.append(b, static_cast<size_t>(n));
}

// F(v, w, d) into buf: [b, e) the digits, without padding; a value that
// rounds to zero carries no sign (its sign is noise of the direction
// cosines: "-0.0" would stand for 0).
void FixedDigits(double v, int d, char* buf, size_t, const char*& b, const char*& e)
{
    b = buf;
    e = ExportFixed(buf, v, d, false);
}

// Size of the digit buffers given to ExportFixed. FixedDigits ignores its size argument, so a
// smaller buffer would not be noticed there.
constexpr size_t kNumberRoom = kFixedRoom;

} // namespace

// Without an open stream the text stays in the buffer, which then simply grows. The buffer is
// cleared after Write returns, so a Write that throws leaves it filled.
void DxfFlush()
{
    if (DxfStream && !DxfFile.empty()) {
        DxfStream->Write(DxfFile);
        DxfFile.clear();
    }
}

void DxfLineRecoded(std::string_view line)
{
    PutText(line);
    DxfFile.append("\r\n", 2);
    // DxfPutI and DxfPutF append without this test, so a number may push the buffer past the limit
    // until the next writer that checks it.
    if (DxfFile.size() >= DxfFlushSize) DxfFlush();
}

void DxfPutI(int64_t v, int w)
{
    // An int64_t takes at most 20 characters with its sign, so the conversion cannot run out of
    // room and its error code needs no test.
    char buf[32];
    const auto [p, ec] = std::to_chars(buf, buf + sizeof buf, v);
    (void)ec;
    PutPadded(buf, p, w);
    DxfFile.append("\r\n", 2);
}

// Appends the number with d decimals, right-aligned in w columns, and ends the line: 2.5 with w =
// 5 and d = 1 becomes two blanks and "2.5". DxfF builds the same digits as a string without the
// line end.
void DxfPutF(double v, int w, int d)
{
    char buf[kNumberRoom];
    const char* b = nullptr;
    const char* e = nullptr;
    FixedDigits(v, d, buf, sizeof buf, b, e);
    PutPadded(b, e, w);
    DxfFile.append("\r\n", 2);
}

std::string DxfI(int64_t v, int w) { return FormatInt(v, w); }
std::string DxfF(double v, int w, int d)
{
    char buf[kNumberRoom];
    const char* b = nullptr;
    const char* e = nullptr;
    FixedDigits(v, d, buf, sizeof buf, b, e);
    std::string s(b, e);
    if (static_cast<int>(s.size()) < w) s.insert(0, static_cast<size_t>(w) - s.size(), ' ');
    return s;
}

// Reads a list such as "5, 10-12" into the closed ranges {5, 5} and {10, 12}; a single number
// becomes a range of itself. Blanks are skipped on both sides of a number, so "10 - 12" reads the
// same. An empty list gives no ranges.
TCodeSet::TCodeSet(std::string_view List)
{
    size_t i = 0;
    auto number = [&]() {
        while (i < List.size() && List[i] == ' ') ++i;
        int32_t v = 0;
        while (i < List.size() && List[i] >= '0' && List[i] <= '9') v = v * 10 + (List[i++] - '0');
        while (i < List.size() && List[i] == ' ') ++i;
        return v;
    };
    while (i < List.size()) {
        const size_t before = i;
        const int32_t a = number();
        int32_t b = a;
        if (i < List.size() && List[i] == '-') {
            ++i;
            b = number();
        }
        Ranges_.push_back({a, b});
        if (i < List.size() && List[i] == ',') ++i;
        // Without this step a character that neither number() nor the tests above consume would
        // keep the loop in place for ever.
        if (i == before) ++i; // a character no list holds
    }
}

// Both ends of a range belong to it. A range written backwards, such as "12-10", matches no code.
bool TCodeSet::Has(int32_t Code) const
{
    for (const auto& [a, b] : Ranges_)
        if (Code >= a && Code <= b) return true;
    return false;
}

// ---------------------------------------------------------------------------
// Shape source

std::string ShapeLineName(std::string_view line)
{
    if (line.empty() || line.front() != '*') return {};
    // Cuts the line behind its first two commas, so "*130,6,BOX;note" leaves "BOX;note" and yields
    // "BOX". With a single comma the second pass changes nothing: "*130,BOX;" also yields "BOX".
    // An empty result tells LoadShapeFile that the line names no shape.
    for (int k = 0; k < 2; ++k) {
        const size_t comma = line.find(',');
        if (comma != std::string_view::npos) line.remove_prefix(comma + 1);
    }
    const size_t semicolon = line.find(';');
    if (semicolon == std::string_view::npos) return {};
    return std::string(line.substr(0, semicolon));
}

void LoadShapeFile(const std::string& path)
{
    // Emptied before reading, so names of an earlier shape source do not survive, even if reading
    // throws.
    ShapeFile.clear();
    for (const std::string& line : ReadTextLines(path)) {
        std::string name = ShapeLineName(line);
        if (!name.empty()) ShapeFile.insert(std::move(name));
    }
}

// ---------------------------------------------------------------------------
// Output folder and the two ends of an export

std::string DxfOptionsFile()
{
    return DxfOptionsFileName.empty() ? ProgramOptionsFile() : DxfOptionsFileName;
}

// The folder comes from the options file, else from the map file's own path, else it is the
// current folder. The result ends with "/", so a file name can be appended directly.
std::string DxfOutputFolder(const std::string& MapFile)
{
    const TIniFile ini(DxfOptionsFile());
    std::string folder = NormalizeSeparators(ini.ReadString(kDxfOptionsSection, kDxfOptionsKey, ""));
    if (folder.empty()) folder = ExtractFilePath(NormalizeSeparators(MapFile));
    if (folder.empty()) folder = "./";
    if (folder.back() != '/') folder += '/';
    return folder;
}

// The folder is stored as given; DxfOutputFolder normalizes separators and adds the closing "/"
// when it reads the value back.
void SetDxfOutputFolder(const std::string& Folder)
{
    TIniFile ini(DxfOptionsFile());
    ini.WriteString(kDxfOptionsSection, kDxfOptionsKey, Folder);
}

// Runs the checks before creating the output, so a missing shape source or folder leaves no new
// file behind. Each failure shows a message and returns false. After true the caller has to end
// the export with AcadFinishExport or AcadCancelExport.
bool AcadBeginExport(const std::string& MapFile, const std::string& ShapePath, std::string& OutPath)
{
    // A stream left from an export that was neither finished nor cancelled is released first, so a
    // false return cannot leave it open for later flushes.
    DxfStream.reset();
    std::string shape = FindFileCaseInsensitive(ShapePath);
    if (shape.empty() || !FileExists(shape)) {
        Ui().ShowMessage("Нет файла " + ShapePath);
        return false;
    }
    const std::string folder = DxfOutputFolder(MapFile);
    if (!DirectoryExists(folder)) {
        Ui().ShowMessage("Папка для файлов DXF не найдена: " + folder
                         + "\nУкажите существующую папку в окне \"Экспорт в AutoCad\".");
        return false;
    }
    try {
        LoadShapeFile(shape);
    } catch (const EFileError& e) {
        Ui().ShowMessage(e.what());
        return false;
    }
    DxfFile.clear();
    // The extra 4096 bytes leave room for the text that overshoots the flush limit, so the buffer
    // seldom has to grow.
    DxfFile.reserve(DxfFlushSize + 4096);
    DxfNotes.clear();
    // Folder "out/" and map "maps/plan.map" give "out/plan.dxf". OutPath is set before the stream
    // is created and so holds the name even when creation fails.
    OutPath = folder + ExtractFileName(ChangeFileExt(NormalizeSeparators(MapFile), ".dxf"));
    try {
        DxfStream = std::make_unique<TExportStream>(OutPath);
    } catch (const EFileError& e) {
        Ui().ShowMessage(e.what());
        return false;
    }
    return true;
}

// Releases the stream without Commit and discards the unflushed text. DxfNotes keeps its lines
// until the next AcadBeginExport.
void AcadCancelExport()
{
    DxfStream.reset();
    DxfFile.clear();
}

bool AcadFinishExport(const std::string& OutPath)
{
    try {
        // A missing stream is raised as the same error type as a failed write, so both take the
        // path below: cancel, show the message, return false.
        if (!DxfStream) throw EFileError(OutPath, "Не удалось записать файл " + OutPath);
        // The tail of the buffer must reach the stream before Commit, since the line writers flush
        // only when the size limit is reached.
        DxfFlush();
        DxfStream->Commit();
    } catch (const EFileError& e) {
        AcadCancelExport();
        Ui().ShowMessage(e.what());
        return false;
    }
    DxfStream.reset();
    ShowExportedFile(OutPath);
    if (!DxfNotes.empty()) {
        // Limits the message to the first 20 notes and counts the others: 23 notes show 20 lines
        // and a closing line with 3.
        constexpr size_t kShown = 20;
        std::string text = "Файл " + OutPath + " записан, но не всё перенесено:";
        for (size_t i = 0; i < DxfNotes.size() && i < kShown; ++i) text += "\n" + DxfNotes[i];
        if (DxfNotes.size() > kShown) text += "\n... и ещё " + IntToStr(static_cast<int64_t>(DxfNotes.size() - kShown));
        Ui().ShowMessage(text);
    }
    return true;
}

void ShowExportedFile(const std::string& Path)
{
    // The export can run without the main form or its status bar; then nothing is shown.
    if (Form1 && Form1->StatusBar1) {
        Form1->StatusBar1->SetPanelText(4, "Записан файл " + Path);
        Form1->StatusBar1->RepaintNow();
    }
}

namespace {

// The nearest whole unit of v, halves to even, when the double product v
// lies far enough from a half for the extended product to round the same way
// (their difference is below 2^-52 of v); false leaves it to the extended
// rounding.
inline bool QuickRound(double v, int32_t& r)
{
    // Written as a negation so that a NaN fails too. The margin below the limit leaves values near
    // it to the exact range test in DxfPoint, and keeps the conversion to a whole number in range.
    if (!(std::fabs(v) < 0.99 * kDxfMaxCoordinate)) return false;
    const double fl = std::floor(v);
    // The fraction is measured up from the floor, so it is never negative: 2.3 gives floor 2,
    // fraction 0.3 and result 2, while -1.2 gives floor -2, fraction 0.8 and result -1.
    const double frac = v - fl;
    if (std::fabs(frac - 0.5) < 1e-6) return false;
    r = static_cast<int32_t>(fl) + (frac > 0.5 ? 1 : 0);
    return true;
}

} // namespace

// Shifts a map position to the origin E0, N0, scales it by DxfScale and rounds it to whole drawing
// units, E giving x and N giving y. On false P is left untouched, because the quick result is
// built in a separate point.
bool DxfPoint(double E, double N, double E0, double N0, TPoint& P)
{
    TPoint quick;
    if (QuickRound((E - E0) * DxfScale, quick.x) && QuickRound((N - N0) * DxfScale, quick.y)) {
        P = quick;
        return true;
    }
    const long double x = static_cast<long double>(E - E0) * DxfScale;
    const long double y = static_cast<long double>(N - N0) * DxfScale;
    // Both tests must come before RoundEven, whose result has to fit a 32-bit coordinate; a value
    // that is not finite or lies beyond the limit makes the point unusable.
    if (!std::isfinite(static_cast<double>(x)) || !std::isfinite(static_cast<double>(y))) return false;
    if (std::fabs(static_cast<double>(x)) > kDxfMaxCoordinate || std::fabs(static_cast<double>(y)) > kDxfMaxCoordinate)
        return false;
    P = {RoundEven(x), RoundEven(y)};
    return true;
}

// Walks a grid over the bounding box of the contour and calls Place for the nodes that lie inside
// and keep clear of the edges. The return value counts all nodes inside, also those too near an
// edge to be placed; it is 0 for an empty contour or a step that is not positive, and -1 when the
// grid would have too many nodes.
int64_t AcadFillGrid(const TNn& Points, double Sx, double Sy, double E, bool Stagger,
                     const std::function<void(int32_t X, int32_t Y, int32_t Column)>& Place)
{
    if (Points.empty() || !(Sx > 0) || !(Sy > 0)) return 0;
    int32_t xmin = Points[0].x, xmax = xmin, ymin = Points[0].y, ymax = ymin;
    for (const TPoint& p : Points) {
        xmin = std::min(xmin, p.x);
        xmax = std::max(xmax, p.x);
        ymin = std::min(ymin, p.y);
        ymax = std::max(ymax, p.y);
    }
    const int64_t nc = RoundEven64((static_cast<double>(xmax) - xmin) / Sx);
    const int64_t nr = RoundEven64((static_cast<double>(ymax) - ymin) / Sy);
    // The product is formed in floating point because two large 64-bit counts could overflow. The
    // test stands before the loops, so Place has not been called when -1 is returned.
    if (static_cast<long double>(nc + 1) * static_cast<long double>(nr + 1) > kMaxFillCandidates) return -1;
    int64_t inside = 0;
    long double y = ymin;
    for (int64_t j = 0; j <= nr; ++j) {
        // Odd rows start half a step further right. With xmin = 0 and Sx = 10 the even rows try
        // 10, 20, 30 and the odd rows 15, 25, 35, since x moves before it is used.
        long double x = (Stagger && j % 2 == 1) ? RoundEven(xmin + Sx / 2) : xmin;
        const int32_t yi = RoundEven(y);
        for (int64_t c = 0; c <= nc; ++c) {
            // Rounding after each step keeps the nodes evenly spaced but drops the fraction of the
            // step: Sx = 10.4 from 0 gives 10, 20, 30.
            x = RoundEven(x + Sx);
            const int32_t xi = static_cast<int32_t>(x);
            if (!Bounded(xi, yi, Points)) continue;
            ++inside;
            bool nearEdge = false;
            // The edges tested join neighbours in Points, so a contour has to repeat its first
            // point at the end for its closing edge to count here.
            for (size_t k = 1; k < Points.size() && !nearEdge; ++k) {
                int32_t flag = 0;
                Croiser(Points[k - 1].x, Points[k - 1].y, Points[k].x, Points[k].y, xi, yi, E, flag);
                nearEdge = flag == 1;
            }
            if (!nearEdge) Place(xi, yi, static_cast<int32_t>(c));
        }
        y = RoundEven(y + Sy);
    }
    return inside;
}

// ---------------------------------------------------------------------------
// Layer and colour group, entity writers

namespace {

// The layer and colour group, the same for every entity of an object: built
// once for each change of the layer, the colour or the flag.
struct TLayerColorCache {
    // Block holds the layer group and, unless colour goes by layer, the colour group. SeqEnd is
    // the closing record of a polyline. Both are stored ready in the file's code page and are
    // appended to the buffer without recoding.
    std::string Layer, Colour, Block, SeqEnd;
    // No value of ColorByLayer equals -1, so the first use always builds the strings.
    int ByLayer = -1;
};
TLayerColorCache& LayerColorCache()
{
    static TLayerColorCache c;
    // A changed DxfColor does not count while colour goes by layer, because the block then
    // contains no colour.
    if (c.ByLayer != ColorByLayer || c.Layer != DxfLayer || (!ColorByLayer && c.Colour != DxfColor)) {
        c.Layer = DxfLayer;
        c.Colour = DxfColor;
        c.ByLayer = ColorByLayer;
        const std::string layer = Utf8ToCp1251(DxfLayer);
        c.Block = "  8\r\n" + layer + "\r\n";
        if (!ColorByLayer) c.Block += " 62\r\n" + Utf8ToCp1251(DxfColor) + "\r\n";
        // The text starts at the word SEQEND because the preceding AcadVertex has already written
        // the "  0" line that introduces it.
        c.SeqEnd = "SEQEND\r\n  8\r\n" + layer + "\r\n";
    }
    return c;
}
const std::string& LayerColorBlock() { return LayerColorCache().Block; }

} // namespace

void AcadLayerColor() { DxfFile.append(LayerColorBlock()); }

// Writes the same closing record as the version without arguments but for a layer given by the
// caller. It too must follow AcadVertex, whose last line is the "  0" belonging to this record.
void AcadSeqEnd(std::string_view Layer)
{
    DxfLine("SEQEND");
    DxfLine("  8");
    DxfLine(Layer);
}

void AcadSeqEnd()
{
    DxfFile.append(LayerColorCache().SeqEnd);
    if (DxfFile.size() >= DxfFlushSize) DxfFlush();
}

// A DXF value occupies exactly one line, so a line break inside a text would shift all groups
// after it. Control characters become blanks: "A\r\nB" gives "A B", while "A\n\nB" gets two
// blanks. Bytes from 0x80 up pass unchanged, which keeps UTF-8 letters whole.
std::string DxfTextValue(std::string_view Text)
{
    auto control = [](char c) { return static_cast<unsigned char>(c) < 0x20 || c == 0x7F; };
    if (std::none_of(Text.begin(), Text.end(), control)) return std::string(Text);
    std::string s;
    s.reserve(Text.size());
    for (size_t i = 0; i < Text.size(); ++i) {
        if (!control(Text[i])) {
            s += Text[i];
            continue;
        }
        if (Text[i] == '\r' && i + 1 < Text.size() && Text[i + 1] == '\n') ++i; // one line break, one blank
        s += ' ';
    }
    return s;
}

// Angle is the finished text of a rotation in degrees, so a label can format it once and use it
// for several values.
void AcadText(int32_t X, int32_t Y, const std::string& Text, const std::string& Angle)
{
    DxfLine("  0");
    DxfLine("TEXT");
    AcadLayerColor();
    DxfLine(" 10");
    DxfPutI(X, 4);
    DxfLine(" 20");
    DxfPutI(Y, 4);
    DxfLine(" 40");
    DxfLine("010");
    DxfLine("  1");
    DxfLine(DxfTextValue(Text));
    DxfLine(" 50");
    DxfLine(Angle);
}

// Draws the circle through the first three points, as a full circle for Shape 1 and as an arc
// otherwise. Count is capped by the size of Points; fewer than three usable points are written as
// a polyline, and none write nothing.
void AcadCircleArc(const TNn& Points, uint8_t Shape, int32_t Count)
{
    const int32_t n = std::min<int32_t>(Count, static_cast<int32_t>(std::min<size_t>(Points.size(), 0x7fffffff)));
    // Points that define no circle are kept visible as their polyline.
    auto asPolyline = [&] {
        TNn pts(Points.begin(), Points.begin() + std::max(n, 0));
        if (!pts.empty()) AcadPolyline(pts, 0);
    };
    if (n < 3) {
        asPolyline();
        return;
    }
    const TPoint& p0 = Points[0];
    const TPoint& p1 = Points[1];
    const TPoint& p2 = Points[2];
    int32_t cx = 0, cy = 0;
    // The centre in the points' own units (an identity view: scale 1, origin 0).
    if (!Centr(Points, n, 1.0, 0.0, 0.0, cx, cy)) {
        // Centr fails both for points on one line and for repeated points. Three different points
        // must therefore be collinear and have no circle, while a repeated point still leaves two
        // points to put one on.
        const bool allDistinct = !Same(p0, p1) && !Same(p1, p2) && !Same(p0, p2);
        if (allDistinct) {
            asPolyline(); // three points on one line
            return;
        }
        if (Same(p0, p2) && !Same(p0, p1)) {
            // Two distinct points, the first given twice: the circle on them.
            cx = static_cast<int32_t>((static_cast<int64_t>(p0.x) + p1.x) / 2);
            // For points (0,0), (10,4), (0,0) the centre is (5,2). The sums are taken in 64 bits
            // because two large coordinates could overflow 32.
            cy = static_cast<int32_t>((static_cast<int64_t>(p0.y) + p1.y) / 2);
        }
        // Otherwise Centr gave the midpoint of points 0 and 2.
    }
    const double r = std::hypot(static_cast<double>(p0.x) - cx, static_cast<double>(p0.y) - cy);
    // All points coincide with the centre, so there is nothing to draw.
    if (r == 0) return;
    DxfLine("  0");
    DxfLine(Shape == 1 ? "CIRCLE" : "ARC");
    AcadLayerColor();
    DxfLine("10");
    DxfPutI(cx, 4);
    DxfLine("20");
    DxfPutI(cy, 4);
    DxfLine("40");
    DxfPutF(r, 5, 1);
    if (Shape != 1) {
        double len = 0, start = 0, end = 0;
        // The arc starts at the direction of point 2 and ends at that of point 0. DXF draws arcs
        // counter-clockwise, so the points have to run clockwise for point 1 to lie on the arc.
        Direction(D(cx, cy), D(p2), len, start);
        Direction(D(cx, cy), D(p0), len, end);
        // The rounded centre can fall on point 2 itself, which leaves no direction; the marker
        // value must not reach the file as an angle. The end angle is guarded likewise.
        if (start == GEOCALC_NO_ANGLE) start = 0;
        if (end == GEOCALC_NO_ANGLE) end = 0;
        DxfLine("50");
        DxfPutF(Deg(start), 3, 2);
        DxfLine("51");
        DxfPutF(Deg(end), 3, 2);
    }
}

// First = 1 opens a polyline: header, layer group and the two default widths, then the first
// vertex. Later calls pass 0, and their widths are not written. Each call ends with a "  0" line
// that introduces the next record, so another vertex or AcadSeqEnd has to follow.
void AcadVertex(std::string_view XCode, std::string_view YCode, uint8_t First, double X, double Y,
                double StartWidth, double EndWidth)
{
    // The most frequent records of a file: each put together in one piece.
    const std::string& group = LayerColorBlock();
    // put() and number() do not check the room, so the limits below must hold: two layer groups of
    // at most 400 bytes, two codes of at most 16 and the fixed words together stay under the 1024
    // extra bytes. Raising a limit means enlarging this buffer.
    char buf[4 * kNumberRoom + 1024]; // two headers' and two numbers' room at most
    char* out = buf;
    auto put = [&out](std::string_view s) {
        std::memcpy(out, s.data(), s.size());
        out += s.size();
    };
    // Formats like DxfPutF with one decimal, but into the local buffer.
    auto number = [&out](double v, int w) {
        char digits[kNumberRoom];
        const char* e = ExportFixed(digits, v, 1, false);
        for (long n = e - digits; n < w; ++n) *out++ = ' ';
        for (const char* q = digits; q < e; ++q) *out++ = *q;
        *out++ = '\r';
        *out++ = '\n';
    };
    if (First == 1 && group.size() <= 400) {
        put("  0\r\nPOLYLINE\r\n");
        put(group);
        put(" 66\r\n     1\r\n 40\r\n");
        number(StartWidth, 2);
        put(" 41\r\n");
        number(EndWidth, 2);
        put(" 0\r\n");
    } else if (First == 1) {
        DxfLine("  0");
        DxfLine("POLYLINE");
        AcadLayerColor();
        DxfLine(" 66");
        DxfLine("     1");
        DxfLine(" 40");
        DxfPutF(StartWidth, 2, 1);
        DxfLine(" 41");
        DxfPutF(EndWidth, 2, 1);
        DxfLine(" 0");
    }
    // The line-by-line way is for a group or code too long for the buffer and for codes that need
    // recoding.
    if (group.size() > 400 || XCode.size() > 16 || YCode.size() > 16 || !IsAscii(XCode) || !IsAscii(YCode)) {
        // The buffer may already hold the polyline header, which has to stand before this vertex.
        // After a header written line by line it is empty and adds nothing.
        DxfFile.append(buf, static_cast<size_t>(out - buf));
        DxfLine("VERTEX");
        AcadLayerColor();
        DxfLine(XCode);
        DxfPutF(X, 4, 1);
        DxfLine(YCode);
        DxfPutF(Y, 4, 1);
        DxfLine("  0");
        return;
    }
    put("VERTEX\r\n");
    put(group);
    put(XCode);
    put("\r\n");
    number(X, 4);
    put(YCode);
    put("\r\n");
    number(Y, 4);
    put("  0\r\n");
    DxfFile.append(buf, static_cast<size_t>(out - buf));
    if (DxfFile.size() >= DxfFlushSize) DxfFlush();
}

// A line takes two calls: First = 1 with the start codes writes the head and the first point, then
// 0 with the end codes adds the second point. PenStyle counts in the first call only.
void AcadLine(std::string_view XCode, std::string_view YCode, uint8_t PenStyle, double X, double Y,
              uint8_t First)
{
    if (First == 1) {
        DxfLine("  0");
        DxfLine("LINE");
        AcadLayerColor();
        DxfLine("  6");
        DxfLine(AcadLineTypeName(PenStyle));
    }
    DxfLine(XCode);
    DxfPutF(X, 4, 1);
    DxfLine(YCode);
    DxfPutF(Y, 4, 1);
}

void AcadCircle(double X, double Y, double R)
{
    DxfLine("  0");
    DxfLine("CIRCLE");
    AcadLayerColor();
    DxfLine("10");
    DxfPutF(X, 4, 1);
    DxfLine("20");
    DxfPutF(Y, 4, 1);
    DxfLine("40");
    DxfPutF(R, 5, 1);
}

// The radius comes from the first point; the second gives only the end direction. Centre (0,0)
// with points (10,0) and (0,5) gives radius 10 from 0 to 90 degrees. If the first point is the
// centre, nothing is written.
void AcadArc(double CX, double CY, double X1, double Y1, double X2, double Y2)
{
    const double r = std::hypot(X1 - CX, Y1 - CY);
    if (r == 0) return;
    DxfLine("  0");
    DxfLine("ARC");
    AcadLayerColor();
    DxfLine("10");
    DxfPutF(CX, 4, 1);
    DxfLine("20");
    DxfPutF(CY, 4, 1);
    DxfLine("40");
    DxfPutF(r, 5, 1);
    double len = 0, start = 0, end = 0;
    Direction({CX, CY}, {X1, Y1}, len, start);
    Direction({CX, CY}, {X2, Y2}, len, end);
    // A second point on the centre has no direction; the end then takes the start angle instead of
    // the marker value.
    if (end == GEOCALC_NO_ANGLE) end = start;
    DxfLine("50");
    DxfPutF(Deg(start), 3, 2);
    DxfLine("51");
    DxfPutF(Deg(end), 3, 2);
}

// Position is written in whole units, Z with three decimals. A name absent from the loaded shape
// source is replaced by "K3", so the shape names must be loaded before objects are exported.
void AcadShape(int32_t X, int32_t Y, const std::string& Name, double Z)
{
    DxfLine("  0");
    DxfLine("SHAPE");
    AcadLayerColor();
    DxfLine(" 10");
    DxfPutI(X, 4);
    DxfLine(" 20");
    DxfPutI(Y, 4);
    DxfLine(" 30");
    DxfPutF(Z, 4, 3);
    DxfLine(" 40");
    DxfLine("1");
    DxfLine("  2");
    DxfLine(ShapeFile.count(Name) ? Name : std::string("K3"));
}

// ---------------------------------------------------------------------------
// Colours and line types

namespace {

struct TPaletteEntry {
    const char* Name; // nullptr: the colour has no name in the layer files
    TColor Color;
    const char* Dxf;
};

// The row number is itself the colour number that ColorNameIndex and RgbToAcadColor return and
// AcadColorText translates, so the order of rows must not change. Different rows may share a DXF
// colour: red and fuchsia both give "1".
const TPaletteEntry kPalette[16] = {
    {"clWhite", RGB(255, 255, 255), "15"}, {"clBlue", RGB(0, 0, 255), "5"},
    {"clGreen", RGB(0, 128, 0), "2"},      {"clTeal", RGB(0, 128, 128), "6"},
    {"clRed", RGB(255, 0, 0), "1"},        {"clFuchsia", RGB(255, 0, 255), "1"},
    {nullptr, RGB(124, 102, 71), "10"},    {"clSilver", RGB(192, 192, 192), "8"},
    {"clGray", RGB(128, 128, 128), "8"},   {"clAqua", RGB(0, 255, 255), "4"},
    {"clLime", RGB(0, 255, 0), "11"},      {"clOlive", RGB(128, 128, 0), "14"},
    {"clPurple", RGB(128, 0, 128), "9"},   {"clNavy", RGB(0, 0, 128), "13"},
    {"clYellow", RGB(255, 255, 0), "3"},   {"clBlack", RGB(0, 0, 0), "0"},
};

// Colours written with their own number. The numbers must be 16 or more, because AcadColorText
// takes smaller ones as palette rows.
struct TDirectColor {
    TColor Color;
    uint8_t Number;
};

const TDirectColor kDirect[] = {
    {RGB(100, 50, 0), 36},   {RGB(200, 100, 0), 30},   {RGB(235, 219, 20), 41}, {RGB(49, 203, 27), 72},
    {RGB(226, 168, 109), 31}, {RGB(128, 226, 114), 91}, {RGB(97, 173, 225), 151},
};

} // namespace

// The comparison is case-sensitive, the nameless row is skipped, and an unknown name falls back to
// row 15, black.
uint8_t ColorNameIndex(const std::string& Name)
{
    for (uint8_t i = 0; i < 16; ++i)
        if (kPalette[i].Name && Name == kPalette[i].Name) return i;
    return 15;
}

// The palette is searched before the direct colours. Pure red gives row 4, which AcadColorText
// turns into "1"; RGB(200, 100, 0) gives 30 and is written as "30". A colour in neither table
// becomes 15, black.
uint8_t RgbToAcadColor(TColor Color)
{
    for (uint8_t i = 0; i < 16; ++i)
        if (kPalette[i].Color == Color) return i;
    for (const TDirectColor& d : kDirect)
        if (d.Color == Color) return d.Number;
    return 15;
}

std::string AcadColorText(uint8_t Number)
{
    if (Number < 16) return kPalette[Number].Dxf;
    return IntToStr(Number);
}

// The mask drops the highest bit, so style 0x81 counts as 1 and gives type 2. Styles above 5 give
// type 1, the same as style 0.
uint8_t AcadLineType(uint8_t PenStyle)
{
    switch (PenStyle & 0x7F) {
    case 0: return 1;
    case 1: return 2;
    case 2: return 3;
    case 3: return 4;
    case 4: return 5;
    case 5: return 6;
    default: return 1;
    }
}

// Types 1 and 6 have no case here and share the continuous line.
std::string AcadLineTypeName(uint8_t PenStyle)
{
    switch (AcadLineType(PenStyle)) {
    case 2: return "DASH";
    case 3: return "DOT";
    case 4: return "DASHDOT";
    case 5: return "DASHDOTDOT";
    default: return "CONTINUOUS";
    }
}

// The mean of the vertices, not the centre of the area. A repeated closing point is left out: the
// closed square (0,0), (10,0), (10,10), (0,10), (0,0) gives (5,5), whereas counting it would give
// (4,4). No points give (0,0).
void AcadCentroid(const TNn& Points, int32_t& X, int32_t& Y)
{
    size_t n = Points.size();
    if (n > 1 && Same(Points.front(), Points.back())) --n;
    if (n == 0) {
        X = Y = 0;
        return;
    }
    long double sx = 0, sy = 0;
    for (size_t i = 0; i < n; ++i) {
        sx += Points[i].x;
        sy += Points[i].y;
    }
    X = RoundEven(sx / static_cast<long double>(n));
    Y = RoundEven(sy / static_cast<long double>(n));
}

// ---------------------------------------------------------------------------
// Label texts

namespace {

// Places up to six values of a label around its anchor. The constructor splits the text and
// measures the values; Run then chooses the upright layouts or those turned along the line between
// the anchors. Positions reckon with 10 units per character, and values are numbered from 1.
class TCharsWriter {
public:
    TCharsWriter(const TChars& chars, int32_t x1, int32_t y1, int32_t x2, int32_t y2, uint8_t penStyle)
        : C_(chars), P1_(D(x1, y1)), PenStyle_(penStyle)
    {
        const std::vector<std::string> values = CharsValues(chars.Text);
        for (size_t k = 0; k < V_.size() && k < values.size(); ++k) {
            V_[k] = values[k];
            // Counted in characters of the file's code page, because the bytes of a UTF-8 text
            // would make Cyrillic values twice as wide.
            L_[k] = static_cast<double>(Cp1251Length(values[k]));
        }
        Lt_ = static_cast<double>(Cp1251Length(chars.Text));
        double len = 0;
        if (!Direction(P1_, D(x2, y2), len, a_)) a_ = 0; // coinciding anchors: along x
        AngleText_ = DxfF(Deg(a_), 0, 1);
    }

    void Run()
    {
        if (C_.Orientation == 2) Along();
        else Standard();
    }

private:
    // Value k (1-based) at p; an empty value writes nothing unless forced.
    void Put(int k, TDxfPoint p, bool force = false) { Put(k, p, AngleText_, force); }
    void Put(int k, TDxfPoint p, const std::string& angle, bool force = false)
    {
        // An empty value normally leaves no record; force writes it with an empty text.
        const std::string& v = V_[static_cast<size_t>(k - 1)];
        if (v.empty() && !force) return;
        AcadText(RoundEven(p.x), RoundEven(p.y), v, angle);
    }
    double L(int k) const { return L_[static_cast<size_t>(k - 1)]; }
    bool Empty(int k) const { return V_[static_cast<size_t>(k - 1)].empty(); }
    void Bar(TDxfPoint a, TDxfPoint b)
    {
        AcadLine(" 10", " 20", PenStyle_, a.x, a.y, 1);
        AcadLine(" 11", " 21", PenStyle_, b.x, b.y, 0);
    }
    static double Rd(double v) { return static_cast<double>(RoundEven(v)); }

    void Standard()
    {
        const double x1 = P1_.x, y1 = P1_.y;
        switch (C_.Type) {
        case 1: Put(1, {x1 + 10, y1}); break;
        case 2:
            // Moved left by the value's own width so that it ends at the anchor: two characters
            // start at x1 - 20.
            Put(1, {x1 - Rd(10 * L(1)), y1});
            Put(2, {x1 + 10, y1});
            break;
        case 4:
            Put(1, {x1 + 10, y1 - 15});
            Put(2, {x1 + 10, y1});
            break;
        // Values 3 and 4 form a fraction behind value 2, with a bar between them when value 4
        // exists, and value 5 follows. If value 2 has three characters it fills x1 + 10 to x1 +
        // 40, and xf is x1 + 40.
        case 5: {
            Put(1, {x1 - Rd(10 * L(1)), y1});
            Put(2, {x1 + 10, y1});
            const double xf = x1 + Rd(10 * (L(2) + 1));
            // The wider of the two fraction values sets the bar's length and the place of what
            // follows.
            const double m = std::max(L(3), L(4));
            Put(3, {xf, y1 + 10});
            Put(4, {xf, y1 - 5});
            if (!Empty(4)) Bar({xf, y1 + 8}, {xf + Rd(10 * (m - 1)), y1 + 8});
            Put(5, {xf + Rd(10 * (m - 1)) + 10, y1 + 5});
            break;
        }
        // Builds leftwards from the anchor: value 3, then the fraction of 4 over 5, then value 6.
        // An empty value 3 or 4 takes no width, so the next start stays where it was.
        case 6: {
            Put(1, {x1 + 10, y1 + 5});
            Put(2, {x1 + 10, y1 - 10});
            const double x3 = Empty(3) ? x1 : x1 - Rd(10 * L(3));
            Put(3, {x3, y1 - 5});
            const double x4 = Empty(4) ? x3 : x3 - Rd(10 * L(4));
            const double m = std::max(L(4), L(5));
            Put(4, {x4, y1 + 5}, true);
            Put(5, {x4, y1 - 15});
            if (!Empty(5)) Bar({x4, y1}, {x4 + 10 * (m - 1), y1});
            Put(6, {x4 - Rd(10 * L(6)), y1 - 5});
            break;
        }
        default: break; // layout 3 and unknown layouts write nothing
        }
    }

    // The same layouts turned along the label: u runs in the reading direction and n points to its
    // right. Offsets are rounded as they are added, so changing where R( ) stands can move a text
    // by a unit.
    void Along()
    {
        const double a = a_;
        const TDxfPoint u = U(a), n = N(a);
        // The base point lies 7.5 units to the right of the anchor, seen along the label.
        const TDxfPoint q = P1_ + R(7.5 * n);
        switch (C_.Type) {
        case 1:
            Put(1, {Rd(q.x + 10 * std::cos(a)), Rd(q.y + 10 * std::sin(a)) - Rd(10 * std::sin(a))});
            break;
        case 2:
            Put(1, q - R(10 * L(1) * u));
            Put(2, R(q + 10 * u));
            break;
        case 4: {
            const TDxfPoint q2 = q - R(10 * n);
            Put(1, R(q2 + 15 * n));
            Put(2, q2);
            break;
        }
        case 5: {
            const double m = std::max(L(3), L(4));
            Put(1, q - R(10 * L(1) * u));
            Put(2, R(q + 10 * u));
            const TDxfPoint f = q + R(10 * (L(2) + 1) * u);
            Put(3, R(f - 5 * n));
            const TDxfPoint s0 = R(f + 5 * u);
            if (!Empty(4)) Bar(s0, s0 + R(9 * (m - 1) * u));
            Put(4, R(s0 + 15 * n));
            const TDxfPoint tail{10 * std::cos(a), 2 * std::sin(a)};
            const TDxfPoint p5 = R(f + R(10 * (m - 1) * u) + tail);
            // V5 turns toward a point further along the label's direction.
            const TDxfPoint toward = q + R(10 * Lt_ * u) + tail;
            double len = 0, a5 = 0;
            // When the two points coincide there is no direction, and value 5 keeps the label's
            // own angle.
            const std::string angle5 = Direction(p5, toward, len, a5) ? DxfF(Deg(a5), 0, 1) : AngleText_;
            Put(5, p5, angle5);
            break;
        }
        case 6: {
            const double m = std::max(L(4), L(5));
            const TDxfPoint b = q + R(7.5 * u);
            Put(1, R(b - 15 * n));
            Put(2, R(b + 7.5 * n));
            const TDxfPoint c3 = Empty(3) ? b : b - R(10 * L(3) * u);
            Put(3, c3);
            const TDxfPoint c4 = Empty(4) ? c3 : c3 - R(10 * L(4) * u);
            const TDxfPoint p4 = R(c4 - 10 * n);
            Put(4, p4, true);
            const TDxfPoint s0 = R(p4 + 7.5 * n);
            if (!Empty(5)) Bar(s0, s0 + R(10 * (m - 1) * u));
            Put(5, R(s0 + 15 * n));
            Put(6, c4 - R(10 * L(6) * u));
            break;
        }
        default: break;
        }
    }

    // A reference, so the label must outlive the writer; AcadChars uses the writer within a single
    // statement.
    const TChars& C_;
    TDxfPoint P1_;
    uint8_t PenStyle_;
    std::array<std::string, 6> V_{};
    std::array<double, 6> L_{};
    double Lt_ = 0;
    double a_ = 0;
    std::string AngleText_;
};

} // namespace

void AcadChars(int32_t X1, int32_t Y1, int32_t X2, int32_t Y2, uint8_t PenStyle)
{
    // The label is taken from the global CurrentChars; without one nothing is written.
    if (!CurrentChars) return;
    TCharsWriter(*CurrentChars, X1, Y1, X2, Y2, PenStyle).Run();
}

// ---------------------------------------------------------------------------
// Piece generators

void AcadPiece(const std::vector<TDxfPoint>& Pts, double W)
{
    // Without this return AcadSeqEnd would close a polyline that was never opened.
    if (Pts.empty()) return;
    for (size_t i = 0; i < Pts.size(); ++i) AcadVertex(" 10", " 20", i == 0 ? 1 : 0, Pts[i].x, Pts[i].y, W, W);
    AcadSeqEnd();
}

// Written as a polyline of two vertices, not as a LINE, because a polyline can carry the width W.
void AcadSegment(double X1, double Y1, double X2, double Y2, double W)
{
    AcadVertex(" 10", " 20", 1, X1, Y1, W, W);
    AcadVertex(" 10", " 20", 0, X2, Y2, W, W);
    AcadSeqEnd();
}

namespace {
void Segment(TDxfPoint a, TDxfPoint b, double w) { AcadSegment(a.x, a.y, b.x, b.y, w); }
} // namespace

// Draws a piece and moves X, Y to its end, so that calls can be chained along a direction;
// AcadAdvance moves on the same way without drawing, which leaves a gap.
void AcadTick(double& X, double& Y, double Length, double Angle, double W)
{
    const TDxfPoint p{X, Y};
    const TDxfPoint e = p + Length * U(Angle);
    Segment(p, e, W);
    X = e.x;
    Y = e.y;
}

void AcadAdvance(double& X, double& Y, double Length, double Angle)
{
    X += Length * std::cos(Angle);
    Y += Length * std::sin(Angle);
}

// Half reaches to each side of the point, so the bar is twice as long. Angle is the direction of
// the bar itself, not of the line it marks.
void AcadBar(double X, double Y, double Half, double Angle, double W)
{
    const TDxfPoint p{X, Y};
    Segment(p + Half * U(Angle), p + Half * U(Angle + kPi), W);
}

// Drawn from the far end back to X, Y, so the polyline's last vertex lies on the given point.
void AcadStroke(double X, double Y, double Length, double Angle, double W)
{
    const TDxfPoint p{X, Y};
    Segment(p + Length * U(Angle), p, W);
}

void AcadSlantTick(double X, double Y, double Length, double Angle, double W)
{
    const TDxfPoint p{X, Y};
    Segment(p, p + Length * U(Angle - kPi / 4), W);
}

// The bar stands square to Angle. An odd Flag halves it: with Half = 10 it reaches 5 units to each
// side instead of 10.
void AcadCrossBar(uint8_t Flag, double X, double Y, double Half, double Angle, double W)
{
    const double h = (Flag % 2 == 1) ? Half / 2 : Half;
    const TDxfPoint p{X, Y};
    Segment(p + h * U(Angle + kPi / 2), p + h * U(Angle + 3 * kPi / 2), W);
}

// An odd Flag puts the tick to the left of Angle, an even one to the right.
void AcadSideTick(uint8_t Flag, double X, double Y, double Length, double Angle, double W)
{
    const TDxfPoint p{X, Y};
    Segment(p, p + Length * U((Flag % 2 == 1) ? Angle + kPi / 2 : Angle - kPi / 2), W);
}

void AcadCross(double X, double Y, double Half, double Angle, double W)
{
    const TDxfPoint p{X, Y};
    Segment(p + Half * U(Angle), p + Half * U(Angle + kPi), W);
    Segment(p + Half * U(Angle + 3 * kPi / 2), p + Half * U(Angle + kPi / 2), W);
}

void AcadOffsetCircle(double X, double Y, double Distance, double Angle, double Radius)
{
    const TDxfPoint c = R(TDxfPoint{X, Y} + Distance * U(Angle));
    AcadCircle(c.x, c.y, Radius);
}

// Five circles at the fifths of the length, each with the radius divided by its number: Length 50
// and Radius 6 give circles at 10, 20, 30, 40 and 50 with radii 6, 3, 2, 1.5 and 1.2.
void AcadCircleRow(double X, double Y, double Length, double Angle, double Radius)
{
    const TDxfPoint p{X, Y};
    for (int i = 1; i <= 5; ++i) {
        const TDxfPoint c = p + (i * (Length / 5)) * U(Angle);
        AcadCircle(c.x, c.y, Radius / i);
    }
}

// Three sides of a box, open toward Angle: the back runs square through the point and both arms
// are Half long.
void AcadBracket(double X, double Y, double Half, double Angle, double W)
{
    const TDxfPoint c{X, Y};
    const TDxfPoint left = c + Half * U(Angle + kPi / 2);
    const TDxfPoint right = c + Half * U(Angle + 3 * kPi / 2);
    AcadPiece({left + Half * U(Angle), left, right, right + Half * U(Angle)}, W);
}

// Length is the side and also the diagonal along Angle, since the sides leave the rear corner at
// 60 degrees. For Length 10, Angle 0 and centre (0,0) the corners are (-5,0), (0,8.66), (5,0) and
// (0,-8.66); the first is repeated to close the outline.
void AcadRhombus(double X, double Y, double Length, double Angle, double W)
{
    const TDxfPoint c{X, Y};
    const TDxfPoint b = c - (Length / 2) * U(Angle);
    AcadPiece({b, b + Length * U(Angle + kPi / 3), c + (Length / 2) * U(Angle), b + Length * U(Angle - kPi / 3), b}, W);
}

// A base line with shrinking teeth on its left. Size 12 and Length 30 give a spacing of 3 and ten
// teeth, at 1, 4, 7 and so on up to 28, with lengths 6, 6, 4, 3, 2.4 and less.
void AcadComb(double X, double Y, double Length, double Angle, double Size, double W)
{
    const TDxfPoint p{X, Y};
    Segment(p, p + Length * U(Angle), W);
    const double d = Size / 4;
    // A Size that is not positive leaves just the base line and avoids a division by zero below.
    if (!(d > 0)) return;
    const TDxfPoint b0 = p - (Size / 6) * U(Angle);
    const int64_t teeth = RoundEven64(Length / d);
    for (int64_t i = 1; i <= teeth; ++i) {
        const TDxfPoint bi = b0 + (static_cast<double>(i) * d) * U(Angle);
        const double t = i <= 2 ? Size / 2 : Size / static_cast<double>(i);
        Segment(bi, bi + t * U(Angle + kPi / 2), W);
    }
}

// Draws dash, circle, dash and moves X, Y to the end, which lies Length + Radius away. Length 30
// and Radius 4 give a dash from 0 to 13, a circle centred at 17 and a dash from 21 to 34.
void AcadCircleDash(double& X, double& Y, double Length, double Angle, double W, double Radius)
{
    const double s = (Length - Radius) / 2;
    const TDxfPoint p{X, Y};
    const TDxfPoint u = U(Angle);
    Segment(p, p + s * u, W);
    const TDxfPoint c = p + (s + Radius) * u;
    AcadCircle(c.x, c.y, Radius);
    Segment(p + (s + 2 * Radius) * u, p + (Length + Radius) * u, W);
    X = p.x + (Length + Radius) * u.x;
    Y = p.y + (Length + Radius) * u.y;
}

// ---------------------------------------------------------------------------
// Line generators

void AcadPolyline(const TNn& Points, double W)
{
    for (size_t i = 0; i < Points.size(); ++i)
        AcadVertex(" 10", " 20", i == 0 ? 1 : 0, Points[i].x, Points[i].y, W, W);
    if (!Points.empty()) AcadSeqEnd();
}

namespace {

// Dashes and gaps use up length of the line; circles and signs stand at one point and use none.
enum class TEl { Dash, Gap, Circle, Sign };
struct TElem {
    TEl Kind;
    double Length = 0; // dashes and gaps
};

struct TPatternStyle {
    double W = 0;
    double Radius = 0;        // circles of the pattern
    int32_t SignKind = 0;     // signs: 3 a cross, else a circle
    double SignSize = 0;
    bool DashBars = false;    // a bar across each end of each dash
    bool RestartDash = false; // a dash in progress restarts on a segment at least one dash long
};

// Lays the cycle along the line, repeated, from its first point.
void WalkPattern(const TNn& pts, const std::vector<TElem>& cycle, const TPatternStyle& st)
{
    if (cycle.empty() || pts.size() < 2) return;
    double cycleLen = 0;
    for (const TElem& e : cycle)
        if (e.Kind == TEl::Dash || e.Kind == TEl::Gap) cycleLen += std::max(0.0, e.Length);
    // The walk advances only through dashes and gaps, so a cycle made of zero lengths would repeat
    // for ever at one spot.
    if (!(cycleLen > 0) || !std::isfinite(cycleLen)) {
        // A pattern without length: the line as it is.
        for (size_t i = 1; i < pts.size(); ++i)
            if (!Same(pts[i - 1], pts[i])) Segment(D(pts[i - 1]), D(pts[i]), st.W);
        return;
    }
    auto lengthOf = [&](size_t k) { return std::max(0.0, cycle[k].Length); };
    size_t ei = 0;
    // The current element and its remaining length live outside the segment loop, so the pattern
    // runs on round the vertices. A dash of 10 and a gap of 5 on a first segment of 12 leave 3
    // units of gap for the second.
    double rem = lengthOf(0);
    bool dashOpen = false;
    bool firstSegment = true;
    double prevAngle = 0;
    TDxfPoint last{};
    // Bars stand only at the real ends of a dash. dashOpen records that a dash has its opening bar
    // and still needs the closing one, so none is drawn where the dash bends at a vertex.
    auto bar = [&](TDxfPoint at, double angle) {
        if (st.DashBars) AcadBar(at.x, at.y, 5 * st.SignSize / 3, angle + kPi / 2, st.W / 5);
    };
    auto next = [&] {
        ei = (ei + 1) % cycle.size();
        rem = lengthOf(ei);
    };
    for (size_t i = 1; i < pts.size(); ++i) {
        const TDxfPoint p0 = D(pts[i - 1]);
        double len = 0, a = 0;
        if (!Direction(p0, D(pts[i]), len, a) || !(len > 0)) continue;
        const TDxfPoint u = U(a);
        const TElem& cur = cycle[ei];
        // With a dash of 10 of which 4 are drawn, a next segment of 10 or more starts a new full
        // dash, while a shorter one continues with the remaining 6.
        if (st.RestartDash && !firstSegment && cur.Kind == TEl::Dash && rem < lengthOf(ei) && len >= lengthOf(ei)) {
            // The dash in progress ends at the vertex; a full dash starts here.
            if (dashOpen) bar(p0, prevAngle);
            dashOpen = false;
            rem = lengthOf(ei);
        }
        firstSegment = false;
        double s = 0;
        for (;;) {
            const TElem& e = cycle[ei];
            // Marks are drawn at the current place, and s does not move. A mark due exactly at a
            // segment's end is drawn there, with that segment's angle.
            if (e.Kind == TEl::Circle || e.Kind == TEl::Sign) {
                const TDxfPoint p = p0 + s * u;
                if (e.Kind == TEl::Circle) AcadCircle(p.x, p.y, st.Radius);
                else if (st.SignKind == 3) AcadCross(p.x, p.y, st.SignSize, a, st.W);
                else AcadCircle(p.x, p.y, st.SignSize);
                next();
                continue;
            }
            const double avail = len - s;
            // The element ends either within this segment or at the segment's end, whichever comes
            // first.
            const double end = rem <= avail ? s + rem : len;
            if (e.Kind == TEl::Dash && end > s) {
                if (!dashOpen) bar(p0 + s * u, a);
                dashOpen = true;
                Segment(p0 + s * u, p0 + end * u, st.W);
            }
            if (rem <= avail) {
                if (e.Kind == TEl::Dash && dashOpen) {
                    bar(p0 + end * u, a);
                    dashOpen = false;
                }
                s = end;
                next();
                continue;
            }
            // The element reaches beyond the vertex; what is left of it is taken up on the next
            // segment.
            rem -= avail;
            break;
        }
        prevAngle = a;
        last = p0 + len * u;
    }
    // The line ended inside a dash, which still lacks its closing bar.
    if (dashOpen) bar(last, prevAngle);
}

} // namespace

void AcadDashLine(const TNn& Points, double Gap, double Dash, double W)
{
    TPatternStyle st;
    st.W = W;
    WalkPattern(Points, {{TEl::Dash, Dash}, {TEl::Gap, Gap}}, st);
}

// Kind 1 adds bars to the dash ends and Kind 3 makes the sign a cross; otherwise the sign is a
// circle. Size is the circle's radius or half the cross.
void AcadDashSignLine(const TNn& Points, int32_t Kind, double Gap, double Dash, double W, double Size)
{
    TPatternStyle st;
    st.W = W;
    st.SignKind = Kind;
    st.SignSize = Size;
    st.DashBars = Kind == 1;
    st.RestartDash = true;
    WalkPattern(Points, {{TEl::Dash, Dash}, {TEl::Gap, Gap}, {TEl::Sign}, {TEl::Gap, Gap}}, st);
}

// Count dashes come before each circle: Count = 2 gives dash, gap, dash, gap, circle, gap. Count =
// 0 leaves circles separated by gaps.
void AcadDashCircleLine(const TNn& Points, uint8_t Count, double Gap, double Dash, double W, double Radius)
{
    TPatternStyle st;
    st.W = W;
    st.Radius = Radius;
    std::vector<TElem> cycle;
    for (int i = 0; i < Count; ++i) {
        cycle.push_back({TEl::Dash, Dash});
        cycle.push_back({TEl::Gap, Gap});
    }
    cycle.push_back({TEl::Circle});
    cycle.push_back({TEl::Gap, Gap});
    WalkPattern(Points, cycle, st);
}

void AcadDashRingLine(const TNn& Points, uint8_t Count, double Gap, double Dash, double W, double Radius)
{
    TPatternStyle st;
    st.W = W;
    st.Radius = Radius;
    std::vector<TElem> cycle;
    // With one plain dash the pattern is the ring dash alone: its plain dash
    // is neither drawn nor counted.
    if (Count > 1)
        for (int i = 0; i < Count; ++i) {
            cycle.push_back({TEl::Dash, Dash});
            cycle.push_back({TEl::Gap, Gap});
        }
    // The ring dash: a dash, the circle between two blanks of one radius, a
    // dash (as AcadCircleDash draws it), then a gap.
    const double s = std::max(0.0, (Dash - Radius) / 2);
    // Dash 20 and Radius 4 make s = 8, so the ring dash takes 8 + 4 + 4 + 8 = 24 units, which is
    // Dash + Radius. A radius larger than the dash makes s zero and leaves only the ring.
    cycle.push_back({TEl::Dash, s});
    cycle.push_back({TEl::Gap, Radius});
    cycle.push_back({TEl::Circle});
    cycle.push_back({TEl::Gap, Radius});
    cycle.push_back({TEl::Dash, s});
    cycle.push_back({TEl::Gap, Gap});
    WalkPattern(Points, cycle, st);
}

// Kind 3 puts three circles after the dash, other kinds two, with a gap after each.
void AcadDashDotsLine(const TNn& Points, int32_t Kind, double Gap, double Dash, double W, double Radius)
{
    TPatternStyle st;
    st.W = W;
    st.Radius = Radius;
    std::vector<TElem> cycle{{TEl::Dash, Dash}, {TEl::Gap, Gap}};
    const int circles = Kind == 3 ? 3 : 2;
    for (int i = 0; i < circles; ++i) {
        cycle.push_back({TEl::Circle});
        cycle.push_back({TEl::Gap, Gap});
    }
    WalkPattern(Points, cycle, st);
}

// Shifts each vertex square to the segment that starts there, the last one square to the final
// segment; corners are not mitred. For (0,0), (10,0), (10,10) and Offset 2, Left becomes (0,2),
// (8,0), (8,10). Both lists have as many points as Points.
void AcadOffsetLists(const TNn& Points, double Offset, TNn& Left, TNn& Right)
{
    const size_t n = Points.size();
    std::vector<TDxfPoint> offL(n), offR(n);
    std::vector<bool> set(n, false);
    for (size_t i = 1; i < n; ++i) {
        double len = 0, a = 0;
        if (!Direction(D(Points[i - 1]), D(Points[i]), len, a)) continue; // no direction
        const TDxfPoint l = R(Offset * U(a + kPi / 2));
        const TDxfPoint r = R(Offset * U(a - kPi / 2));
        // Both ends are set here, and the next segment overwrites the shared vertex, so at a
        // corner the later segment decides.
        offL[i - 1] = offL[i] = l;
        offR[i - 1] = offR[i] = r;
        set[i - 1] = set[i] = true;
    }
    // Points only zero-length segments touch take their neighbour's offset.
    for (size_t i = 1; i < n; ++i)
        if (!set[i] && set[i - 1]) {
            offL[i] = offL[i - 1];
            offR[i] = offR[i - 1];
            set[i] = true;
        }
    // The forward pass cannot reach equal points at the start of the line, so this one fills them
    // from behind. If no segment has a direction, the offsets stay zero and both lists repeat
    // Points.
    for (size_t i = n; i-- > 1;)
        if (!set[i - 1] && set[i]) {
            offL[i - 1] = offL[i];
            offR[i - 1] = offR[i];
            set[i - 1] = true;
        }
    Left.resize(n);
    Right.resize(n);
    for (size_t i = 0; i < n; ++i) {
        Left[i] = RI(D(Points[i]) + offL[i]);
        Right[i] = RI(D(Points[i]) + offR[i]);
    }
}

void AcadParallelPair(const TNn& Points, double Offset, double W)
{
    TNn left, right;
    AcadOffsetLists(Points, Offset, left, right);
    AcadPolyline(left, W);
    AcadPolyline(right, W);
}

void AcadDottedPair(const TNn& Points, double Offset, double W)
{
    TNn left, right;
    AcadOffsetLists(Points, Offset, left, right);
    // A dash as long as the line is wide makes square dots, set apart by twice the offset.
    AcadDashLine(left, 2 * Offset, W, W);
    AcadDashLine(right, 2 * Offset, W, W);
}

// The two barbs run back from the last point at 30 degrees to each side of the final segment. The
// line itself is drawn even when its last two points coincide and give no direction.
void AcadArrowLine(const TNn& Points, double BarbLength, double W)
{
    AcadPolyline(Points, W);
    if (Points.size() < 2) return;
    const TDxfPoint p = D(Points.back());
    double len = 0, a = 0;
    if (!Direction(D(Points[Points.size() - 2]), p, len, a)) return;
    Segment(p, p - BarbLength * U(a + kPi / 6), W);
    Segment(p, p - BarbLength * U(a - kPi / 6), W);
}

// The cross stands on the mean of the vertices and lies along the axes, whatever the direction of
// the line.
void AcadLineCross(const TNn& Points, double Half, double W)
{
    for (size_t i = 1; i < Points.size(); ++i)
        if (!Same(Points[i - 1], Points[i])) Segment(D(Points[i - 1]), D(Points[i]), W);
    if (Points.empty()) return;
    int32_t mx = 0, my = 0;
    AcadCentroid(Points, mx, my);
    const double x = mx, y = my;
    AcadSegment(x + Half, y, x - Half, y, W);
    AcadSegment(x, y - Half, x, y + Half, W);
}

void AcadArrowMarksLine(const TNn& Points, uint8_t Flag, double Size, double W)
{
    const double t = 3 * Size, d = 0.25 * Size, e = 0.4 * Size;
    AcadPolyline(Points, W);
    if (Points.empty()) return;
    double lastAngle = 0;
    // A nonzero Flag marks a vertex with a circle, zero with a bar whose width is e.
    auto mark = [&](TDxfPoint p, double barAngle) {
        if (Flag != 0) AcadCircle(p.x, p.y, d);
        else AcadBar(p.x, p.y, 2 * d, barAngle, e);
    };
    for (size_t i = 1; i < Points.size(); ++i) {
        const TDxfPoint p = D(Points[i - 1]), q = D(Points[i]);
        double len = 0, a = 0;
        if (!Direction(p, q, len, a)) continue;
        mark(p, a + 3 * kPi / 2);
        // Arrowheads need three sizes of room in each half of the segment: with Size 10 they stand
        // 30 units from both ends and appear only from a length of 60. Their tips point toward
        // each other.
        if (len / 2 >= t) {
            const TDxfPoint c = p + t * U(a);
            Segment(c, c - 0.5 * Size * U(a + kPi / 6), W);
            Segment(c, c - 0.5 * Size * U(a - kPi / 6), W);
            const TDxfPoint c2 = q - t * U(a);
            Segment(c2, c2 + 0.5 * Size * U(a + kPi / 6), W);
            Segment(c2, c2 + 0.5 * Size * U(a - kPi / 6), W);
        }
        lastAngle = a;
    }
    // The loop marks the start of each segment, so the last point of the line still needs its
    // mark. Without a usable segment the angle counts as 0.
    mark(D(Points.back()), lastAngle + kPi / 2);
}

// ---------------------------------------------------------------------------
// Slope sign

namespace {

// The point at walked length t along the line (segments of length 0 add
// nothing); the last point beyond its end.
TDxfPoint PointAt(const TNn& pts, double t)
{
    double walked = 0;
    for (size_t i = 1; i < pts.size(); ++i) {
        double len = 0, a = 0;
        if (!Direction(D(pts[i - 1]), D(pts[i]), len, a)) continue;
        // A point that falls exactly on a vertex is taken from the segment that ends there.
        if (t <= walked + len) return D(pts[i - 1]) + (t - walked) * U(a);
        walked += len;
    }
    return pts.empty() ? TDxfPoint{} : D(pts.back());
}

double LineLength(const TNn& pts)
{
    double total = 0;
    for (size_t i = 1; i < pts.size(); ++i)
        total += std::hypot(static_cast<double>(pts[i].x) - pts[i - 1].x, static_cast<double>(pts[i].y) - pts[i - 1].y);
    return total;
}

} // namespace

// Marks at whole multiples of Step, without the start: a line of 100 with Step 25 gives 25, 50, 75
// and 100. The list is empty for a step that is not positive or fewer than two points.
TNn SlopeUpperMarks(const TNn& Upper, double Step)
{
    TNn marks;
    if (!(Step > 0) || Upper.size() < 2) return marks;
    const double total = LineLength(Upper);
    // A sum of segment lengths can come out a trace too short; this allowance keeps a mark due
    // exactly at the end, and the min() below holds it on the line.
    const double eps = 1e-9 * std::max(1.0, total);
    for (int64_t k = 1; static_cast<double>(k) * Step <= total + eps && k <= kMaxMarks; ++k)
        marks.push_back(RI(PointAt(Upper, std::min(static_cast<double>(k) * Step, total))));
    return marks;
}

// Divides the line into n equal parts and returns one mark for each part's end, so the marks pair
// one to one with the upper ones. Length 80 and n = 4 give 20, 40, 60 and the last point itself,
// taken directly so that it is met exactly.
TNn SlopeLowerMarks(const TNn& Lower, size_t n)
{
    TNn marks;
    if (n == 0 || Lower.empty()) return marks;
    const double total = LineLength(Lower);
    for (size_t k = 1; k < n; ++k)
        marks.push_back(RI(PointAt(Lower, total * static_cast<double>(k) / static_cast<double>(n))));
    marks.push_back(Lower.back());
    return marks;
}

// Code 1651 differs by its divisor of 5 and by having no upper line. Codes without a branch keep
// the Start and Pair that TSlopeRules sets by default.
TSlopeRules SlopeRules10(int32_t Code)
{
    TSlopeRules r;
    r.RadiusDivisor = Code == 1651 ? 5 : 8;
    r.UpperLine = Code != 1651;
    if (Code == 1651 || Code == 2320) {
        r.Start = TSlopeStart::CircleRow;
        r.Pair = TSlopePair::CircleRow;
    } else if (Code == 2297 || Code == 2310) {
        r.Start = TSlopeStart::Segment;
        r.Pair = TSlopePair::Comb;
    }
    return r;
}

// Joins marks on the upper line to as many marks on the lower one and draws the sign chosen by
// Rules between each pair. Upper is a copy, but Lower belongs to the caller and its first point
// may be moved. An empty Upper writes nothing; an empty Lower leaves at most the upper line.
void AcadSlopeSignWith(const TSlopeRules& Rules, TNn Upper, TNn& Lower, double Step, double ToothSize, double W)
{
    if (Upper.empty()) return;
    const double r = Step / Rules.RadiusDivisor;
    if (Rules.UpperLine) AcadPolyline(Upper, W);
    if (Lower.empty()) return; // no companion: nothing to join
    const TDxfPoint u0 = D(Upper.front());
    double len0 = 0, a0 = 0;
    const bool startDir = Direction(u0, D(Lower.front()), len0, a0);
    // The opening sign uses Lower's first point as the caller gave it, so it has to be drawn
    // before that point is moved below.
    if (Rules.Start == TSlopeStart::CircleRow && startDir) AcadCircleRow(u0.x, u0.y, len0, a0, r);
    if (Rules.Start == TSlopeStart::Segment) Segment(u0, D(Lower.front()), W);

    const TNn upperMarks = SlopeUpperMarks(Upper, Step);

    // Lower's first point square to Upper's first segment.
    double firstLen = 0, firstDir = 0;
    bool haveDir = false;
    for (size_t i = 1; i < Upper.size() && !haveDir; ++i) haveDir = Direction(D(Upper[i - 1]), D(Upper[i]), firstLen, firstDir);
    if (haveDir && Lower.size() >= 2) {
        const double dist = std::hypot(static_cast<double>(Upper[0].x) - Lower[0].x, static_cast<double>(Upper[0].y) - Lower[0].y);
        // The trial line stands on the left of Upper and is 10 units longer than the distance
        // between the two first points, so it can reach across Lower.
        const TPoint f = RI(u0 + (dist + 10) * U(firstDir + kPi / 2));
        int32_t x = 0, y = 0, flag = 0;
        Line2Croiser(Upper[0].x, Upper[0].y, f.x, f.y, Lower[0].x, Lower[0].y, Lower[1].x, Lower[1].y, x, y, flag);
        if (flag == 1) Lower[0] = {x, y};
    }

    // Must follow the change to Lower's first point, since the lower marks are measured from
    // there.
    const TNn lowerMarks = SlopeLowerMarks(Lower, upperMarks.size());
    for (size_t i = 0; i < upperMarks.size() && i < lowerMarks.size(); ++i) {
        const TDxfPoint um = D(upperMarks[i]);
        double len = 0, a = 0;
        if (!Direction(um, D(lowerMarks[i]), len, a)) continue;
        switch (Rules.Pair) {
        case TSlopePair::CircleRow: AcadCircleRow(um.x, um.y, len, a, r); break;
        case TSlopePair::Comb: AcadComb(um.x, um.y, len, a, ToothSize, W); break;
        case TSlopePair::Wedge:
            // The polyline starts at the lower mark with width W / 7 and widens to 3 * W at the
            // upper one.
            AcadVertex(" 10", " 20", 1, um.x + len * std::cos(a), um.y + len * std::sin(a), W / 7, 3 * W);
            AcadVertex(" 10", " 20", 0, um.x, um.y, W / 7, 3 * W);
            AcadSeqEnd();
            break;
        // Strokes alternate: the first, third and so on are half as long as the distance, the
        // others reach the lower mark.
        case TSlopePair::Hachure: AcadStroke(um.x, um.y, i % 2 == 0 ? len / 2 : len, a, W); break;
        }
    }
}

void AcadSlopeSign(int32_t Code, const TNn& Upper, TNn& Lower, double Step, double ToothSize, double W)
{
    AcadSlopeSignWith(SlopeRules10(Code), Upper, Lower, Step, ToothSize, W);
}

// ---------------------------------------------------------------------------
// Marks along a line

std::vector<TLineMark> AcadMarkWalk(const TNn& Points, double Step)
{
    // Returns a mark after each Step of walked length, counted on across the vertices. With Step
    // 10 and segments of 25 and 20, marks stand at 10 and 20 on the first and at 5 and 15 on the
    // second. A step that is zero, negative or not finite gives none.
    std::vector<TLineMark> marks;
    if (!(Step > 0) || !std::isfinite(Step)) return marks;
    double toNext = Step; // walked length still to go to the next mark
    int32_t number = 0;
    for (size_t i = 1; i < Points.size(); ++i) {
        const TDxfPoint p0 = D(Points[i - 1]);
        double len = 0, a = 0;
        if (!Direction(p0, D(Points[i]), len, a) || !(len > 0)) continue;
        double prev = 0;
        double pos = toNext;
        // The strict comparison passes a mark that falls on a vertex to the next segment, where it
        // stands at position 0 and takes that segment's angle. A mark due exactly at the end of
        // the line is therefore not made.
        while (pos < len && marks.size() < static_cast<size_t>(kMaxMarks)) {
            TLineMark m;
            const TDxfPoint p = p0 + pos * U(a);
            m.X = p.x;
            m.Y = p.y;
            m.Angle = a;
            m.Number = ++number;
            m.Segment = static_cast<int32_t>(i);
            // Distance from the previous mark on this segment, or from the segment's start for its
            // first mark, so a caller can step along the segment by these amounts; RoomLeft is
            // what then remains to its end.
            m.Advance = pos - prev;
            m.RoomLeft = len - pos;
            marks.push_back(m);
            prev = pos;
            pos += Step;
        }
        // What the last step reached beyond this segment; in the example above 30 - 25 = 5.
        toNext = pos - len;
    }
    return marks;
}
