#pragma once
// Map names: texts placed along a baseline of map points (a name written on
// the map, or the number of a land contour), their list with its operations,
// and the names files: the full format beside .bim (".nzm") and .bis (".naz")
// maps, the old two-point format beside .bin maps (".nam").
//
// Routines that walk NameList leave CurrentName at the last name visited, or
// at the name found or hit.

#include "common/Types.h"

#include <cstdint>
#include <functional>
#include <memory>
#include <string>
#include <vector>

class TCanvas;

struct TNazvFields {
    std::string Text;        // as typed in "Старое название" (at most 255)
    std::string DisplayText; // "Новое название": drawn, searched and measured instead when not empty
    int32_t PointCount = 0;  // 0 or Points.size()
    std::vector<TXY> Points; // the baseline in drawing order: the text starts at the first point
    std::string FontName;    // at most 25
    uint8_t Bold = 0;
    uint8_t Italic = 0;
    TColor Color = 0;
    uint8_t Size = 0;        // points
    int32_t Layer = -1;      // -1 none, else the thematic layer 0..7
    int32_t Number = -1;     // -1 none
    uint8_t Flag = 0;        // 1 a contour number (drawn only when contour numbers are shown)

    // The text drawn, searched and measured.
    const std::string& ShownText() const { return DisplayText.empty() ? Text : DisplayText; }
    void SetPoints(std::vector<TXY> pts)
    {
        Points = std::move(pts);
        PointCount = static_cast<int32_t>(Points.size());
    }
    friend bool operator==(const TNazvFields&, const TNazvFields&) = default;
};

class TNazv : public TNazvFields {};
// The editing copy kept in NameUndoList: the same fields and defaults.
class TRedNazv : public TNazvFields {};

using TNazvList = std::vector<std::unique_ptr<TNazv>>;
using TRedNazvList = std::vector<std::unique_ptr<TRedNazv>>;

extern TNazvList NameList;        // the map's names in drawing order
extern TNazv* CurrentName;        // the name an operation works on (nullptr: none)
extern TRedNazvList NameUndoList; // copies for the step back, newest last
extern uint8_t NameEraseFlag;     // names are drawn in white
extern uint8_t ShowContourNumbers; // contour numbers are drawn too

// How the model draws one name (Name, Canvas); Name is CurrentName. The name
// drawing installs DrawName here; until then nothing is drawn.
extern std::function<void(TNazv&, TCanvas&)> DrawNameHook;

// Makes Name the current name and appends it to NameList.
void AddCurrentName(std::unique_ptr<TNazv> Name);
// Removes CurrentName from NameList and frees it; CurrentName becomes nullptr.
void DeleteCurrentName();

// Screen hit test of all names at (X, Y). A baseline vertex within 2 pixels
// in x and y gives Hit 2, Index the vertex, (OutX, OutY) the vertex's screen
// point; else a baseline segment passing by within a 1-pixel detour gives
// Hit 2, Index its first vertex, (OutX, OutY) = (X, Y). Within a name the
// tests run vertex 0, segment 0–1, vertex 1, ...; the first name hit wins and
// becomes CurrentName. No hit: Hit -1 and CurrentName at the last name.
void HitTestName(int X, int Y, int& OutX, int& OutY, int& Hit, int& Index);

// OnIt 1 when Q lies on the segment P1–P2: the three distances, each rounded
// to a whole pixel, satisfy |d12 − (d1q + dq2)| ≤ Tolerance / 2; else 0.
void PointOnSegment(int P1x, int P1y, int P2x, int P2y, int Qx, int Qy, double Tolerance, int& OnIt);

// The first name whose shown text begins with Text becomes CurrentName; its
// screen points go to ScreenPoints3 and it is drawn. No match: the message
// "Название не найдено - " + Text and false.
bool FindName(TCanvas& Canvas, const std::string& Text);

// Appends to NameUndoList a copy of Name with its own vertices.
void SaveNameCopy(const TNazvFields& Name);
// A new name from the copy becomes CurrentName and is appended to NameList.
void RestoreNameCopy(const TRedNazv& Copy);

// Every baseline vertex moves by (dX, dY); each name is then drawn.
void ShiftAllNames(TCanvas& Canvas, double dX, double dY);
// Turns every baseline vertex about (Xc, Yc) by the angle from the direction
// of (X1, Y1) to that of (X2, Y2); a vertex at the centre stays. Nothing turns
// when either direction is undefined (its point is the centre).
void RotateAllNames(double Xc, double Yc, double X1, double Y1, double X2, double Y2);
// The sheet-size correction about the view centre: Y += (X − Xc) × B / hX,
// X += (Y − Yc) × A / hY, both from the point before the step (hX, hY the
// half extents of the view), as for the objects' vertices. A term whose half
// extent is 0 is left out.
void ShearAllNames(double A, double B);

// The full names file. ReadNames: a missing file changes nothing (false);
// otherwise NameList is replaced by the file's names (true). A damaged file
// raises EReadError naming the file; the names before the damaged record stay.
// The writers go through the atomic writer; over a file that was read with
// errors they ask first and write nothing on No (false).
bool ReadNames(const std::string& FileName);
bool WriteNames(const std::string& FileName);
// Only the names whose layer stands in ChosenCodes, once for every entry equal
// to it; LayersChosen false writes an empty file.
bool WriteNamesOfLayers(const std::string& FileName, bool LayersChosen);

// The old names file: two points a name. The second point read gives only the
// direction: the baseline ends (shown text length × size) pixels from the first
// point at the current view scale. Each name gets its record index as number
// and layer -1. Writing needs two baseline points in every name.
bool ReadNamesOld(const std::string& FileName);
bool WriteNamesOld(const std::string& FileName);

// Names, copies, current name and flags back to their state at start.
void ResetNames();
