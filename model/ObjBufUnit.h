#pragma once
// Copies of map objects: the object clipboard and the edit copies of the
// step back.
//
// The object clipboard holds one object's label, characteristics and
// vertices between the two clicks of the parallel copy (copy at the first
// click, paste shifted at the second); its vertex list is also the source of
// both halves when an object is divided (SplitObjectHead / SplitObjectTail).
// The copied object's code, kind, shape, layer, pen and brush are not kept
// here: copying writes them into the current drawing settings (CurrentCode
// ... CurrentBrushStyle) and pasting takes them from there.
//
// The step back keeps an edit copy (TRedObj) of an object in ObjectUndoList
// before each edit; the newest copy is the one the step back uses.
//
// The clipboard and every edit copy hold their own copies of the vertices
// and characteristics, taken when they are made: later edits of the map
// object do not change them, and an object made from a copy has its own.
// Counts beside lists are kept at 0 or the list's size.

#include "model/TObjUn.h"

#include <cstdint>
#include <string>
#include <vector>

class TCanvas;

struct TObjClipboard {
    int32_t Number = -1;       // the number of the object copied last (-1 none)
    std::string Label;         // cleared by the paste
    int32_t Reserved = 0;
    uint8_t CharsCount = 0;    // 0 or Chars.size()
    std::vector<TChars> Chars; // released by the paste
    double Width = 0;
    double Elevation = 0;
    std::string SecondString;
    std::vector<TXY> Points;   // the vertices in order; the caller releases them
};

// One clipboard per program.
extern TObjClipboard ObjectClipboard;

// Fills the clipboard and the current drawing settings from CurrentObject:
// the copied object number; code, kind, shape, layer, pen colour, width and
// style, brush colour and style into the settings; label, reserved integer,
// width, elevation and second string, copies of its characteristics and of
// its vertices into the clipboard (an emptied object gives no vertices).
// Without a current object the clipboard is emptied and the settings stay.
void CopyObject();

// Appends a new object made from the clipboard, shifted by dY east and dX
// north (note the order: easting shift first): start and end node -1; code,
// kind, shape, layer, pen and brush from the current drawing settings;
// label, reserved integer, characteristics (both anchors shifted with the
// vertices), width,
// elevation and second string from the clipboard, whose label is then
// cleared and whose characteristics are released; the next object number
// (LastObjectNumber + 1, which LastObjectNumber then holds); a vertex
// (X + dX, Y + dY) for every clipboard vertex, which stay where they are.
// The new object is drawn (DrawObject) while it is current; then the first
// object of ObjectList with the copied object number becomes CurrentObject
// again (when none has it, the new object stays current). Returns the new
// object. A clipboard without vertices pastes nothing (nullptr, nothing
// changes).
TObj* PasteObject(TCanvas& Canvas, double dY, double dX);

// The divide command's saved vertices: the clipboard's vertex list becomes a
// copy of Obj's vertices in order (none for an emptied object).
void SetClipboardPoints(const TObj& Obj);
// Releases the clipboard's vertex list (after a paste or a divide).
void ReleaseClipboardPoints();
// The clipboard back to its state at start (a new map, tests).
void ClearObjectClipboard();

// Appends to ObjectUndoList an edit copy of every field of Obj: its own
// copies of the vertices and of the first characteristic-count
// characteristics, the compound holder shared. Nothing for a null pointer.
void SaveObjectCopy(const TObj& Obj);
void SaveObjectCopy(const TObj* Obj);

// Makes a new object from every field of the copy (its own vertices and
// characteristics), makes it CurrentObject, puts its screen points in
// ScreenPoints3 (the raster orientation in vectorizer mode) and appends it
// to ObjectList. Returns it. The copy itself is not touched.
TObj* RestoreObjectCopy(const TRedObj& Copy);

// One step back, with the newest copy of ObjectUndoList:
//  - an object of ObjectList has the copy's number (the first such): it
//    becomes CurrentObject and gets back the copy's vertices and point
//    count, code, characteristics and characteristic count; its kind, shape,
//    pen, brush, label, layer, nodes, width, elevation and second string
//    keep their present values;
//  - none has it (the object was deleted): RestoreObjectCopy re-creates it
//    whole at the end of ObjectList.
// In both cases ScreenPoints3 holds the object's screen points, the copy is
// taken off the list, and the object is returned (the main window makes it
// blink). An empty list changes nothing and returns nullptr. The map is not
// marked changed and nothing is drawn.
TObj* StepBackObject();
