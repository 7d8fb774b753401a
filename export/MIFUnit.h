#pragma once
// MapInfo interchange export: the open map as one ".MIF" text file beside the
// map file (Windows-1251, CRLF lines, no companion ".MID": the file declares
// one character column but carries no data for it).
//
// The file holds the header (the view extents as its bounds), then for each
// object of ObjectList in order its characteristics as text records followed
// by its geometry, then every name of NameList as a text record. Coordinates
// of a plane map are written as stored, in metres ("CoordSys NonEarth");
// those of a geographic map (coordinate kind 2, units radians) in degrees
// with eight decimals under "CoordSys Earth Projection 1, 1001" (longitude
// and latitude, Pulkovo 1942), so that readers place them where they lie.
// Eastings come before northings. The file is streamed through the atomic
// writer as it is produced. Each sign is expressed through MapInfo's own pen, brush and
// symbol clauses, chosen by semantics code from the tables of this unit.
//
// Texts are written between double quotes with MapInfo's escapes: a double
// quote as \", a backslash as \\ and a line break as \n, so that a text
// never breaks its record.

#include <cstdint>
#include <string>
#include <vector>

// The lines of the file for the current object and name lists and the view
// extents given (UTF-8; the writer converts them). Walks the lists through
// the shared current items: afterwards CurrentObject is the last object,
// CurrentName the last name, CurrentVertex the last point read and
// WorkPoints is empty. Emptied objects (point count 0) are left out.
std::vector<std::string> MifLines(double XTop, double XBottom, double YRight, double YLeft);

// Writes the file of the map MapFile: its name with the extension ".MIF", in
// its folder, replacing an existing one. The file streams through the atomic
// writer: when it cannot be written, EFileError passes to the caller and an
// older file of that name stays as it was.
void MifExport(const std::string& MapFile, double XTop, double XBottom, double YRight, double YLeft);

// The menu command's work: the hourglass while MifExport runs with the view
// extents, the cursor back also on failure; a failure is shown to the user,
// a success named in the status bar ("Записан файл " + its path). True when
// the file was written.
bool MifExportCommand(const std::string& MapFile);

// Point symbol of a code. A code of the font symbol table sets Shape and
// Size; a code of the bitmap table sets Shape to the file name (without
// quotes), Size and Kind 4; any other code sets Shape "40" and leaves Size
// and Kind as the caller set them (the caller passes "6" and 3).
void MifSymbol(int32_t Code, std::string& Size, std::string& Shape, uint8_t& Kind);

// Pen pattern of a line: the code table, else the pattern of the pen style
// as areas have it (MifAreaPenPattern); some codes also replace Width, which
// the caller fills with the object's pen width.
void MifPenPattern(int32_t Code, uint8_t PenStyle, std::string& Width, std::string& Pattern);

// The area pen pattern of a pen style: 0 gives 2, 1 gives 6, 2 gives 3,
// 3 gives 14, any other style 3.
int MifAreaPenPattern(uint8_t PenStyle);

// MapInfo's colour value (red × 65536 + green × 256 + blue) of a stored
// colour (red in the low byte): the red and blue bytes swapped, the high
// byte dropped.
uint32_t MifSwapColor(uint32_t Colour);
// The MapInfo colour of a pen (also of symbols, labels and the brush colours
// as the file's records use it): the swapped colour, blue (255) or brown
// (8404992) for the codes of its tables.
uint32_t MifPenColor(int32_t Code, uint32_t Colour);
// The MapInfo colour of a brush: the swapped colour, cyan (65535) or brown
// for the codes of its tables; code 1293 its own colour, swapped.
uint32_t MifBrushColor(int32_t Code, uint32_t Colour);
// The brush pattern of a brush style (areas and rectangles alike): a clear
// brush 1 (no fill), style 7 also 1, any other style + 2 (solid 2).
int MifBrushPattern(uint8_t BrushStyle);

// The direction from (E1, N1) to (E2, N2) in degrees counter-clockwise from
// the east axis (0 to 360), as the Angle clause counts; two equal points
// give 0.
double MifAngle(double E1, double N1, double E2, double N2);

// A text between double quotes with the escapes above.
std::string MifQuoted(const std::string& Text);
