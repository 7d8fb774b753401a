#pragma once
// Operations on one map object, used by the main window's mouse modes and
// menu commands: a new object from digitised points, the object under a
// screen point, moving a whole object or one vertex, deleting a vertex, a run
// of vertices or the whole object, reversing an object, marking its
// vertices, replacing its vertex list and squaring a closed outline.
//
// Protocol: before a routine changes an object the caller has saved an edit
// copy for the step back (SaveObjectCopy) and made the object CurrentObject;
// afterwards the caller sets the map-changed flag. These routines keep no
// copies and set no flags. Drawing failures are DrawObject's to report.
//
// Screen points are pixels of the map image, map points map units; both go
// through the one view rule (MapToScreen / ScreenToMap, the raster
// orientation in vectorizer mode).
//
// Pick tolerances: a vertex is hit when the screen point lies within 2 pixels
// of it in x and in y (|dx| < 3 and |dy| < 3); a segment when geocalc Croiser
// finds it within 3.0 pixels.
//
// ScreenPoints3 carries the screen points of the object last hit-tested to
// the vertex operations and the blink timer; they hold only while the view
// stays. The operations below take an object's screen points from its own
// vertices where they need them, so a stale ScreenPoints3 cannot make them
// change another vertex than the one on the screen.

#include "model/TObjUn.h"

#include <cstdint>
#include <memory>

class TCanvas;

// Fills Obj from the current drawing settings (start and end node, code,
// kind, shape, layer, pen and brush; a current pen width of 0 is first made
// 1), gives it the next object number (0 when ObjectList is empty, else
// LastObjectNumber + 1, which LastObjectNumber then holds; in both cases
// above every number of an edit copy in ObjectUndoList), gives it the
// first N points of Pts as its vertices (N is cut to 0 .. Pts.size()),
// appends it to ObjectList and makes it CurrentObject. Returns it. The survey
// edition also empties the object's label.
TObj* NewObject(std::unique_ptr<TObj> Obj, int32_t N, const TDn& Pts);

// Tests one object at the screen point (SX, SY). Number := -1, MapX, MapY :=
// -1.0; Points := the object's map points (empty for an emptied object,
// which is never hit); ScreenPoints3 := its screen points. Then for each
// vertex i in order: within the vertex tolerance, Number := the object's
// number, Index := i, (SX, SY) := the vertex's screen point and (MapX, MapY)
// := the vertex's own map point; else, when segment i → i + 1 is within the
// segment tolerance, Number, Index := i and (MapX, MapY) := the map point of
// (SX, SY) by the view rule (also in vectorizer mode); the first hit ends
// the test. The survey edition first tests an area (kind 3 or 5) as a whole:
// when (SX, SY) lies inside its screen outline (geocalc Bounded) the area is
// hit with Index 1 and the map point of (SX, SY) by the view rule, and
// (SX, SY) stays as it was.
void HitTestObject(TObj& Obj, int32_t& SX, int32_t& SY, int32_t& Number, int32_t& Index, double& MapX,
                   double& MapY, TDn& Points);

// The first object of ObjectList, in list order, hit at (SX, SY): each
// object is made CurrentObject and tested with HitTestObject (while the
// layer filter is on, once for every entry of ChosenCodes equal to its code,
// so not at all when its code is not chosen). Number -1 and MapX, MapY -1.0
// when none is hit. CurrentObject is left at the last object walked (the hit
// one, or the list's last after a miss); Points and ScreenPoints3 hold the
// map and screen points of the last object tested. Obj is not looked at.
void FindObjectAt(TObj* Obj, int32_t& SX, int32_t& SY, int32_t& Number, int32_t& Index, double& MapX,
                  double& MapY, TDn& Points);

// Moves the whole object so that vertex Index comes to the screen point
// (X, Y): the offset from the vertex's screen point to (X, Y), taken to the
// map, is added to every vertex and to both anchors of every characteristic,
// so the object keeps its shape exactly; then the object is drawn
// (DrawObject) and ScreenPoints3 holds its new screen points. An Index
// outside the vertex list changes nothing.
void MoveObject(TObj& Obj, TCanvas& Canvas, int32_t Index, int32_t X, int32_t Y);

// Erases the object (pen not-xor, DrawObject), puts the map point of (X, Y)
// in place of vertex Index and draws it again (pen copy). A kind-3 area stays
// closed: moving its first vertex moves its last one to the same point, and
// the other way round. An Index outside the vertex list changes nothing.
void MoveVertex(TObj& Obj, TCanvas& Canvas, int32_t X, int32_t Y, int32_t Index);

// Erases the object (pen not-xor), then deletes the first vertex whose
// screen point lies within the vertex tolerance of (X, Y): ScreenPoints3
// emptied, the point count lowered, the pen back in copy mode, the object
// drawn, Result 256. When no vertex is there Result is -1 and the object
// stays erased with the pen in not-xor mode (the caller redraws).
void DeletePoint(TObj& Obj, TCanvas& Canvas, int32_t X, int32_t Y, int32_t& Result);

// Erases the object (pen not-xor), then deletes the vertices strictly
// between the two indices (in either order) when they lie more than 2 apart:
// the pen back in copy mode, the object drawn, Result 0. Otherwise (also
// for an index outside the vertex list) Result is 256, nothing is deleted
// and the object stays erased with the pen in not-xor mode.
void DeleteFragment(TObj& Obj, TCanvas& Canvas, int32_t Index1, int32_t Index2, int32_t& Result);

// Sets the object's point and characteristic counts to 0, takes it out of
// ObjectList (closing the gap) and frees it; CurrentObject and the main
// window's selection no longer refer to it. An object that is not in the
// list is only emptied.
void DeleteObject(TObj& Obj);

// Swaps the start and end node and reverses the order of the vertices.
void ReverseObject(TObj& Obj);

// A circle of radius 2 pixels round the screen point of every vertex, with
// the canvas's current pen and brush; nothing for an emptied object.
void DrawVertices(TObj& Obj, TCanvas& Canvas);

// The object's vertices become the first n map points of Pts, n the length
// of ScreenPoints3 (all of Pts when ScreenPoints3 is empty, never more than
// Pts holds); the point count follows; then the object is drawn.
void ReplaceObjectPoints(TObj& Obj, TCanvas& Canvas, const TDn& Pts);

// Squares the corners of a closed outline in place: repeated points dropped
// (a point equal to the one after it), every turn of more than 45° made a
// right angle (or three right angles) keeping the length along the new
// direction, then the ring closed by meeting its two ends half way. Fewer
// than three points (before or after the repeats are dropped) are left as
// they are.
void SquarePolygon(TDn& Pts);
