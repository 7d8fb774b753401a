#pragma once
// The DXF export's file layer, shared by the writers of both scale families:
// the state of the file being written, one writer per entity kind, the layer
// and colour group, the colour maps, the label texts and the line-sign
// generators that rebuild the map's signs from plain DXF entities.
//
// Units and axes: every coordinate is in DXF units, 0.1 mm on the sheet at
// the chosen scale, x growing east and y growing north. Angles are radians
// counted counter-clockwise from the x axis (geocalc's Dirug with x in its X
// role). Coordinates are signed: a negative x is a real point west of the
// origin, never a break.
//
// The file: text lines ended by CR LF, two lines a group (code, value),
// Windows-1251 for the texts. The bytes collect in DxfFile and go to the
// file in blocks as they are produced, through the atomic writer (a temporary
// file renamed over the target at the end), so an export of any size takes
// no more memory than one block and a failed export leaves an older file
// whole. Texts are recoded once as they are added (ASCII as it is); numbers
// are formatted straight into the buffer, locale-free:
// I(v, w) is an integer right-aligned in at least w characters, F(v, w, d) a
// fixed-point number with d decimals right-aligned in at least w.

#include "common/Types.h"

#include <cstdint>
#include <functional>
#include <string>
#include <string_view>
#include <unordered_set>
#include <utility>
#include <vector>

// ---------------------------------------------------------------------------
// Writer state: valid while one writer runs; set by the writers and kept
// afterwards.

extern std::string DxfFile;  // the bytes written and not yet handed to the file (Windows-1251, CR LF lines)
// The shape names that the family's shape source (".shp") defines; read once
// by the writer (LoadShapeFile), looked up by AcadShape.
extern std::unordered_set<std::string> ShapeFile;
extern std::string DxfLayer; // group 8 of every entity written next
extern double DxfScale;      // DXF units per ground metre
extern std::string DxfColor; // group 62 of every entity written next (a DXF colour number)
extern uint8_t ColorByLayer; // 1: no entity carries a group 62 (each takes its layer's colour)
// What one export left out or simplified (objects out of range, fills too
// large, kind-4 objects without a readable partner number); the writers show
// it once after the file is written.
extern std::vector<std::string> DxfNotes;

// The writer state back to its state at start (for tests).
void ResetAcadState();

// The size at which DxfFile is handed to the file of a running export.
extern size_t DxfFlushSize;
// Hands DxfFile to the file of the running export (nothing without one).
void DxfFlush();

// Appends one line (recoded, and CR LF) to DxfFile.
void DxfLineRecoded(std::string_view line);
inline void DxfLine(std::string_view line)
{
    for (const char c : line)
        if (static_cast<unsigned char>(c) >= 0x80) return DxfLineRecoded(line);
    DxfFile.append(line);
    DxfFile.append("\r\n", 2);
    if (DxfFile.size() >= DxfFlushSize) DxfFlush();
}
// The lines I(v, w) and F(v, w, d), formatted straight into DxfFile.
void DxfPutI(int64_t v, int w);
void DxfPutF(double v, int w, int d);
// I(v, w) and F(v, w, d) as texts; F writes a value that rounds to zero
// without a sign.
std::string DxfI(int64_t v, int w);
std::string DxfF(double v, int w, int d);

// A set of sign codes written as the code tables list them: "121, 122,
// 2251-2253" (single codes and ranges, blanks ignored).
class TCodeSet {
public:
    explicit TCodeSet(std::string_view List);
    bool Has(int32_t Code) const;

private:
    std::vector<std::pair<int32_t, int32_t>> Ranges_;
};

// ---------------------------------------------------------------------------
// Shape source

// The name a line of a shape source defines: for a line beginning with "*",
// the text after its second "," up to its first ";" (only the commas present
// are skipped); empty when the rest has no ";" or the line is no header.
std::string ShapeLineName(std::string_view line);
// Reads the shape source (Windows-1251 text) into ShapeFile. Throws
// EFileError when it cannot be read.
void LoadShapeFile(const std::string& path);

// ---------------------------------------------------------------------------
// Output folder

// The options file DxfOutputFolder reads; empty (the default) means the
// program's own options file ("<program>.INI" in the configuration folder).
extern std::string DxfOptionsFileName;
// The options file actually read.
std::string DxfOptionsFile();
// Where the DXF files go: [AutoCad] DxfOutputFolder of the options file,
// with "\\" as "/" and one final "/"; without the setting, the map file's
// own folder (as the MIF export has it).
std::string DxfOutputFolder(const std::string& MapFile);
// Remembers the folder in the options file; EFileError when the file
// cannot be written.
void SetDxfOutputFolder(const std::string& Folder);
constexpr const char* kDxfOptionsSection = "AutoCad";
constexpr const char* kDxfOptionsKey = "DxfOutputFolder";

// The two ends of one export. AcadBeginExport checks the shape source
// ("Нет файла " + its path when missing) and the output folder, reads the
// shape source, empties DxfFile and DxfNotes, gives the output file (the
// output folder + the map file's name with the extension ".dxf") and opens
// its temporary file. False (after the message) when the export cannot run.
// AcadFinishExport hands the rest of DxfFile to the file, renames it over
// OutPath, tells the user where it went (the status bar) and shows
// DxfNotes; false after a message when the file could not be written (an
// existing file is then left as it was). AcadCancelExport drops the
// temporary file of an export that failed on the way.
bool AcadBeginExport(const std::string& MapFile, const std::string& ShapePath, std::string& OutPath);
bool AcadFinishExport(const std::string& OutPath);
void AcadCancelExport();
// "Записан файл " + Path in the main window's status bar.
void ShowExportedFile(const std::string& Path);

// A ground point in DXF units: x = round((E - E0) * DxfScale),
// y = round((N - N0) * DxfScale). False when the result is not finite or lies
// beyond the coordinates the export writes (kDxfMaxCoordinate units either
// way), so that no sign is built on a clipped value.
constexpr double kDxfMaxCoordinate = 1e8;
bool DxfPoint(double E, double N, double E0, double N0, TPoint& P);

// The candidate grid of an area fill (both families): rows from south to
// north Sy apart, each of Nc + 1 candidates Sx apart starting one step east
// of the row's start (odd rows half a step further east when Stagger is
// set); a candidate inside the outline counts, and is placed (Place(x, y,
// column)) when no edge of the outline comes within E of it. Returns the
// number of inside candidates, or -1 (nothing placed) when the grid would
// hold more than kMaxFillCandidates points.
constexpr int64_t kMaxFillCandidates = 1000000;
int64_t AcadFillGrid(const TNn& Points, double Sx, double Sy, double E, bool Stagger,
                     const std::function<void(int32_t X, int32_t Y, int32_t Column)>& Place);

// ---------------------------------------------------------------------------
// Layer and colour group, entity writers

// "  8", DxfLayer; then, unless ColorByLayer is set, " 62", DxfColor.
void AcadLayerColor();
// "SEQEND", "  8", Layer: the end of a POLYLINE (the last vertex wrote the
// "  0" in front of it).
void AcadSeqEnd(std::string_view Layer);
void AcadSeqEnd();

// A text as a DXF value line holds it: a line break (CR LF, CR or LF) and
// every other control character become one blank each, so that no text can
// break the pairing of the file's group codes and values.
std::string DxfTextValue(std::string_view Text);
// TEXT of height "010" at (X, Y); Angle is the rotation in degrees, already
// formatted (F(angle, 0, 1)). The text goes through DxfTextValue.
void AcadText(int32_t X, int32_t Y, const std::string& Text, const std::string& Angle);
// A circle (Shape 1) or an arc (Shape 2) through the first three of Count
// points; the arc runs counter-clockwise from point 2 to point 0. When the
// points define no circle (fewer than three, or three distinct points on one
// line) they are written as a polyline of width 0; three equal points write
// nothing.
void AcadCircleArc(const TNn& Points, uint8_t Shape, int32_t Count);
// One vertex of a POLYLINE; First 1 writes the POLYLINE header first.
void AcadVertex(std::string_view XCode, std::string_view YCode, uint8_t First, double X, double Y,
                double StartWidth, double EndWidth);
// One end of a LINE: First 1 writes the LINE header and the start point,
// First 0 the end point.
void AcadLine(std::string_view XCode, std::string_view YCode, uint8_t PenStyle, double X, double Y,
              uint8_t First);
void AcadCircle(double X, double Y, double R);
// An arc about (CX, CY) from the direction of (X1, Y1) counter-clockwise to
// the direction of (X2, Y2); nothing when (X1, Y1) is the centre.
void AcadArc(double CX, double CY, double X1, double Y1, double X2, double Y2);
// A SHAPE of size 1 at (X, Y, Z); a name the shape source does not define is
// written as "K3".
void AcadShape(int32_t X, int32_t Y, const std::string& Name, double Z);

// ---------------------------------------------------------------------------
// Colours and line types

// Palette index of a colour name of the layer files ("clRed" ...); any name
// not in the palette (and "clBlack") gives 15.
uint8_t ColorNameIndex(const std::string& Name);
// Palette index of a stored colour (0x00BBGGRR), or a direct DXF colour
// number (above 15) for a few colours; any other colour gives 15.
uint8_t RgbToAcadColor(TColor Color);
// The DXF colour number of a palette index (0 to 15), or the decimal text of
// a direct number.
std::string AcadColorText(uint8_t Number);
// 1 solid, 2 dash, 3 dot, 4 dash-dot, 5 dash-dot-dot, 6 clear; 1 for any
// other style (only the low seven bits count).
uint8_t AcadLineType(uint8_t PenStyle);
// The line type name LINE entities carry for a pen style.
std::string AcadLineTypeName(uint8_t PenStyle);

// A mean point of the list, each coordinate rounded to a whole unit: the mean
// of its points, the last left out when it repeats the first (a closed
// outline). (0, 0) for an empty list.
void AcadCentroid(const TNn& Points, int32_t& X, int32_t& Y);

// ---------------------------------------------------------------------------
// Label texts

// The values of CurrentChars as TEXT entities in its layout, with LINE
// entities (in the pen style) for fraction bars; (X1, Y1), (X2, Y2) are its
// anchors in DXF units. Coinciding anchors are taken as running along x.
void AcadChars(int32_t X1, int32_t Y1, int32_t X2, int32_t Y2, uint8_t PenStyle);

// ---------------------------------------------------------------------------
// Piece generators: small figures at a point in a direction. Every stroke is
// a two-vertex POLYLINE of width W at both ends.

// A point in DXF units (not rounded).
struct TDxfPoint {
    double x = 0;
    double y = 0;
};
void AcadPiece(const std::vector<TDxfPoint>& Pts, double W);
void AcadSegment(double X1, double Y1, double X2, double Y2, double W);
void AcadTick(double& X, double& Y, double Length, double Angle, double W);
void AcadAdvance(double& X, double& Y, double Length, double Angle);
void AcadBar(double X, double Y, double Half, double Angle, double W);
void AcadStroke(double X, double Y, double Length, double Angle, double W);
void AcadSlantTick(double X, double Y, double Length, double Angle, double W);
void AcadCrossBar(uint8_t Flag, double X, double Y, double Half, double Angle, double W);
void AcadSideTick(uint8_t Flag, double X, double Y, double Length, double Angle, double W);
void AcadCross(double X, double Y, double Half, double Angle, double W);
void AcadOffsetCircle(double X, double Y, double Distance, double Angle, double Radius);
void AcadCircleRow(double X, double Y, double Length, double Angle, double Radius);
void AcadBracket(double X, double Y, double Half, double Angle, double W);
void AcadRhombus(double X, double Y, double Length, double Angle, double W);
void AcadComb(double X, double Y, double Length, double Angle, double Size, double W);
void AcadCircleDash(double& X, double& Y, double Length, double Angle, double W, double Radius);

// ---------------------------------------------------------------------------
// Line generators: signs laid along a whole list of points. Segments of
// length 0 are skipped by the walkers (their direction is undefined); a
// pattern carries over them unchanged.

// The plain polyline of the points, width W at both ends (one vertex for a
// one-point list).
void AcadPolyline(const TNn& Points, double W);
// Repeating patterns measured along the line from its first point.
void AcadDashLine(const TNn& Points, double Gap, double Dash, double W);
void AcadDashSignLine(const TNn& Points, int32_t Kind, double Gap, double Dash, double W, double Size);
void AcadDashCircleLine(const TNn& Points, uint8_t Count, double Gap, double Dash, double W, double Radius);
void AcadDashRingLine(const TNn& Points, uint8_t Count, double Gap, double Dash, double W, double Radius);
void AcadDashDotsLine(const TNn& Points, int32_t Kind, double Gap, double Dash, double W, double Radius);
// Offset double lines.
void AcadDottedPair(const TNn& Points, double Offset, double W);
void AcadParallelPair(const TNn& Points, double Offset, double W);
// The left and right lists of the offset double lines (for tests).
void AcadOffsetLists(const TNn& Points, double Offset, TNn& Left, TNn& Right);
void AcadArrowLine(const TNn& Points, double BarbLength, double W);
void AcadLineCross(const TNn& Points, double Half, double W);
void AcadArrowMarksLine(const TNn& Points, uint8_t Flag, double Size, double W);

// The two-line slope sign: Upper is the sign's own line, Lower its companion
// (its first point may be moved square to Upper). What a family draws for a
// code is given by the rules; AcadSlopeSign uses those of the
// 1:10 000–1:500 000 family.
enum class TSlopeStart { None, CircleRow, Segment };
enum class TSlopePair { Hachure, CircleRow, Comb, Wedge };
struct TSlopeRules {
    double RadiusDivisor = 8; // circle radius r = Step / divisor
    bool UpperLine = true;    // Upper written as one polyline
    TSlopeStart Start = TSlopeStart::None;
    TSlopePair Pair = TSlopePair::Hachure;
};
TSlopeRules SlopeRules10(int32_t Code);
void AcadSlopeSignWith(const TSlopeRules& Rules, TNn Upper, TNn& Lower, double Step, double ToothSize, double W);
void AcadSlopeSign(int32_t Code, const TNn& Upper, TNn& Lower, double Step, double ToothSize, double W);
// The marks of the slope sign (for tests): on Upper every Step from its first
// point (the first point itself not, the last point when a multiple of Step
// reaches it exactly); on Lower n equal steps and then its last point.
TNn SlopeUpperMarks(const TNn& Upper, double Step);
TNn SlopeLowerMarks(const TNn& Lower, size_t n);

// ---------------------------------------------------------------------------
// Marks along a line (both families' walk)

// One mark of a walk: its point, the direction of its segment, its number
// (from 1), the number of its segment (the index of the segment's end point)
// and the advance along that segment that brought the walk to it.
struct TLineMark {
    double X = 0, Y = 0;
    double Angle = 0;
    int32_t Number = 0;
    int32_t Segment = 0;
    double Advance = 0;
    double RoomLeft = 0; // length of the segment left beyond the mark
};
// The marks every Step of walked length from the first point, carried across
// vertices, strictly before the line's end (segments of length 0 skipped).
std::vector<TLineMark> AcadMarkWalk(const TNn& Points, double Step);
