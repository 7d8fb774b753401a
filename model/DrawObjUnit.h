#pragma once
// Screen drawing of map objects: one routine, DrawObject, hands an object to
// the routine of the scale family in force (DrawObject10 for 1:10 000 –
// 1:500 000, DrawObject5 for 1:500 – 1:5000). These convert the object's
// vertices to screen points (ScreenPoints), set the canvas pen and brush from
// the object, choose the sign by kind, shape and semantics code and draw the
// object's characteristics when they are shown (ShowCharacteristics).
//
// Signs come from elsewhere: point signs from ScreenPointSign10 /
// ScreenPointSign5 and the sign picture table (DrawTableSign), figures and
// line signs from linekit, area fills and two-line signs from FillUnit,
// B-splines from ViewUnit, characteristics from DrawChars.
//
// The canvas pen mode is the caller's: editing routines erase an object by
// drawing it with the pen in not-xor mode and draw it again in copy mode.
// The routines share the scratch array ScreenPoints and are not re-entrant.
//
// Failures. DrawObject10 catches a failure while it converts the vertices
// and sets the pen ("Ошибка в объекте N=" and the object's number) and a
// failure in each characteristic ("Ошибка в хар-ке объекта N=" and the
// number), and goes on. DrawObject5 catches nothing; its failures, and those
// of DrawObject10's signs, pass to the caller. DrawObjectList reports a
// failure in one object with its number and goes on with the next.
//
// Circles of family 5 (linekit KrugD) whose centre cannot be computed are
// marked on the map and reported once, after the drawing: see
// TKrugDMessageScope.
//
// The model redraws objects through DrawObjectHook (TObjUn.h). The programs
// call InstallDrawObjectHook() once at start (the main window's create
// handler) and tests call it where they want the model's redraws drawn; it
// is not installed by static initialisation, because the hook's own
// initialisation in another unit could come later and wipe it.

#include "model/TObjUn.h"

#include <cstdint>

class TCanvas;

// Draws Obj with the routine of ScaleFamily (10: DrawObject10 with
// Highlight, 5: DrawObject5); any other family draws nothing. Callers make
// Obj the CurrentObject first.
void DrawObject(TObj& Obj, TCanvas& Canvas, uint8_t Highlight = 0);

// Scale family 1:10 000 – 1:500 000. Nothing when the point count differs
// from the vertex list's size or is 0. A pen width of 0 is drawn as 1;
// Highlight (or vectorizer mode) draws with a yellow pen. A complex object
// (kind 4) whose partner is missing (or whose second string is empty or no
// whole number) is drawn as a line; drawing leaves the object as it is, so
// the other scale family, with other partner codes, still finds its partner.
// The survey edition first turns a rectangle (shape 3) of code 1101 with more
// than two vertices into the plain line of its first two vertices (kind 2,
// shape 0), in the object itself and without setting the map-changed flag;
// it writes no label beside a point of code 3165, draws lines of code 1750
// without their slope marks, and marks the vertices of a point whose code
// has no sign by circles of radius 1 (also in DrawObject5), not 2.
void DrawObject10(TObj& Obj, TCanvas& Canvas, uint8_t Highlight);

// Scale family 1:500 – 1:5000 (no highlight; a pen width of 0 goes to the
// pen unchanged).
void DrawObject5(TObj& Obj, TCanvas& Canvas);

// The screen points of Obj's vertices, index for index, into Pts (resized to
// the vertex list's length): in vectorizer mode through the raster
// orientation, otherwise by the view rule (MapToScreen). Leaves
// CurrentVertex at the last vertex.
void ObjectToScreen(const TObj& Obj, TNn& Pts);

// The object loop of the full redraw: with the progress panel over the
// objects and the pen in copy mode, every object of ObjectList in list
// order is made CurrentObject and drawn with DrawObject; while the layer
// filter is on, once for every entry of ChosenCodes equal to its code (so
// not at all when its code is not chosen). A failure in one object shows
// "Ошибка в объекте N=" and its number and the loop goes on; a circle whose
// centre could not be computed is reported once at the end. Afterwards
// CurrentObject is again the object that was current before. The background,
// names and nodes are the caller's (the main window's redraw command).
void DrawObjectList(TCanvas& Canvas);

// Makes DrawObject the model's DrawObjectHook.
void InstallDrawObjectHook();

// While a scope is alive, the circles of family 5 that fail (their centre
// cannot be computed) are only counted; when the outermost scope ends, the
// message of linekit (ShowKrugDMessage) is shown once if any failed.
// DrawObject and DrawObjectList open one themselves, so a single object
// drawn on its own reports its failure after it is drawn, and a whole map
// once after the map. Other loops that draw many objects open one round
// the loop.
class TKrugDMessageScope {
public:
    TKrugDMessageScope();
    ~TKrugDMessageScope();
    TKrugDMessageScope(const TKrugDMessageScope&) = delete;
    TKrugDMessageScope& operator=(const TKrugDMessageScope&) = delete;
    // A circle failed.
    static void Failed();
};
