#pragma once
// The map's objects: the object class TObj and its edit copy TRedObj, the
// compound holder TCompObj, the characteristics TChars / TRedChars, the
// object list and the object routines' shared state.
//
// Storage rules of the whole model:
//  - Vertices are kept by value (TXY, 16 bytes each) in the object's own list.
//    Where one vertex must follow another (a rectangle's fifth vertex equals
//    its first, a closed area stays closed when an end moves) the operation
//    copies the value.
//  - A count beside a list (PointCount beside Points, CharsCount beside Chars)
//    is always either 0 or the list's size.
//  - A point count of 0 marks an emptied object: it stays in ObjectList, is
//    neither drawn nor written to the map file. Emptying sets the count only
//    and leaves the vertex list as it was (so an object emptied by mistake can
//    still be looked at); every routine decides "emptied" by PointCount == 0
//    (IsEmptied), never by the list.
//  - Texts are UTF-8; the files hold them in Windows-1251 with their limits
//    (255 characters, font names 25), applied when they are written.

#include "common/Types.h"

#include <cstdint>
#include <functional>
#include <memory>
#include <string>
#include <vector>

class TCanvas;
class TObj;

// One characteristic of an object (a small text of one to six values).
struct TCharsFields {
    uint8_t Type = 0;        // layout 1 to 6
    std::string Text;        // the values, each followed by ";" (at most 255)
    uint8_t Orientation = 0; // 1 standard, 2 along the line anchor 1 → anchor 2
    TXY Anchor1;             // where the text is placed
    TXY Anchor2;             // direction and size reference
    std::string FontName;    // at most 25
    uint8_t Bold = 0;
    uint8_t Italic = 0;
    TColor Color = 0;
    uint8_t Size = 0;        // points
    friend bool operator==(const TCharsFields&, const TCharsFields&) = default;
};

class TChars : public TCharsFields {};
// The editing copy of a characteristic: the same fields and defaults.
class TRedChars : public TCharsFields {};

// Formed by the main window from selected objects; nothing fills, copies or
// stores it.
class TCompObj {
public:
    int32_t Value = 0;
    std::vector<TObj*> List; // not owned
};

// The fields of an object, in the order the object class has them.
struct TObjFields {
    int32_t Number = 0;     // unique within the map, given from LastObjectNumber
    int32_t StartNode = -1; // node at the first vertex, -1 none
    int32_t EndNode = -1;   // node at the last vertex, -1 none
    uint8_t Kind = 0;       // 1 point, 2 line, 3 area, 4 complex, 5 complex area, 6 complex line
    int32_t Code = 0;       // semantics code
    uint8_t Shape = 0;      // 0 plain, 1 circle, 2 arc, 3 rectangle, 7/8/9 fills, 10 smoothed, 17-19
    int32_t Layer = -1;     // thematic layer, -1 none
    std::string Label;      // free text (at most 255)
    TColor PenColor = 0;
    uint8_t PenStyle = 0;   // 0 solid .. 5 clear
    int32_t PenWidth = 1;   // pixels; 0 is drawn as 1
    uint8_t BrushStyle = 0; // 0 solid, 1 clear, 2..7 hatches
    TColor BrushColor = 0;
    std::vector<TXY> Points; // the vertices in order
    int32_t PointCount = 0;  // 0 (emptied) or Points.size()
    int32_t Reserved = -1;   // stored and read with the object, used by nothing else
    uint8_t CharsCount = 0;  // 0 or Chars.size()
    std::vector<TChars> Chars;
    double Width = 0;       // map units, typed by the user
    double Elevation = 0;
    // The compound holder; not stored in files. Copies of an object share it.
    std::shared_ptr<TCompObj> CompObj;
    std::string SecondString; // kind 4: the partner object's number as text (at most 255)

    bool IsEmptied() const { return PointCount == 0; }
    // Replaces the vertices; the point count follows.
    void SetPoints(std::vector<TXY> pts)
    {
        Points = std::move(pts);
        PointCount = static_cast<int32_t>(Points.size());
    }
    // Appends a vertex; the point count follows.
    void AddPoint(const TXY& p)
    {
        Points.push_back(p);
        PointCount = static_cast<int32_t>(Points.size());
    }
    // Appends a characteristic; the count follows.
    void AddChars(const TChars& c)
    {
        Chars.push_back(c);
        CharsCount = static_cast<uint8_t>(Chars.size());
    }
    // Empties the object (point count 0); its vertices stay in the list.
    void MakeEmpty() { PointCount = 0; }

    friend bool operator==(const TObjFields&, const TObjFields&) = default;
};

// A map object. Constructed empty: pen width 1, layer -1, both nodes -1,
// reserved -1, everything else 0 or empty.
class TObj : public TObjFields {};

// The edit copy of an object kept for the step back: the same fields, but
// start node, end node and reserved start at 0.
class TRedObj : public TObjFields {
public:
    TRedObj()
    {
        StartNode = 0;
        EndNode = 0;
        Reserved = 0;
    }
};

// Lists own their items; their order is the drawing order.
using TObjList = std::vector<std::unique_ptr<TObj>>;
using TRedObjList = std::vector<std::unique_ptr<TRedObj>>;

extern TObjList ObjectList;         // the map's objects
extern TRedObjList ObjectUndoList;  // edit copies for the step back, newest last
extern TObj* CurrentObject;         // the object being worked on (nullptr: none)
extern uint8_t LayerFilterOn;       // only codes of ChosenCodes are picked and drawn
extern uint8_t& LayerFilter;        // the same flag under the main window's name
extern uint8_t ShowCharacteristics; // object drawing also draws characteristics

// How the model redraws one object (Obj, Canvas, Highlight). The screen
// drawing installs DrawObject here; until then nothing is drawn.
extern std::function<void(TObj&, TCanvas&, uint8_t)> DrawObjectHook;
// Calls DrawObjectHook when one is installed.
void RedrawObject(TObj& Obj, TCanvas& Canvas, uint8_t Highlight = 0);

// The one guard of every loop over the whole map that moves CurrentObject
// (saving, redrawing, the font, picket and control commands...): the loop
// leaves CurrentObject at the last object it walked, while the object-editing
// items may still be enabled for the object the user picked, so that object
// is made current again when the guard ends, and those items never act on
// another one. An object no longer in the map (the same address now holding
// another number) is not brought back; with no object picked, the loop's
// last object stays current.
class TKeepCurrentObject {
public:
    TKeepCurrentObject();
    ~TKeepCurrentObject();
    TKeepCurrentObject(const TKeepCurrentObject&) = delete;
    TKeepCurrentObject& operator=(const TKeepCurrentObject&) = delete;

private:
    TObj* Saved_;
    int32_t Number_ = 0;
};

// Frees every object of ObjectList. CurrentObject becomes nullptr and the
// main window's selection (which points into the list) is emptied.
void ClearObjectList();
// Adds an object at the end of ObjectList and returns it.
TObj* AppendObject(std::unique_ptr<TObj> Obj);

// The model's lists and current items back to their state at start: objects,
// edit copies, names, name copies, nodes, their current items and flags, and
// the record of files read with errors (for tests, and for a new map).
void ResetModel();
