#pragma once
// Object editing steps of the main window's mouse modes and menu commands:
// finding an object by its number, picking a vertex or a segment under the
// mouse, changing the kind of all objects of one code, keeping every second
// vertex, dividing an object in two, replacing a run of vertices by newly
// clicked points, and the rubber-band previews of moving and rotating an
// object.
//
// Protocol: before a change of the map the caller saves a step-back copy of
// the current object (SaveObjectCopy) and afterwards sets the map-changed
// flag; these routines do neither. Most leave CurrentObject at the object
// they worked on, and a search that finds nothing leaves it at the last
// object it scanned: the caller must not count on the previous current
// object after a failed search.
//
// Screen points are pixels of the map image, map points map units, through
// the view rule (MapToScreen / ScreenToMap: the raster orientation in
// vectorizer mode); the vertex marks of the thinning use the plain view rule
// in every mode.
//
// Pick tolerances: a vertex is hit when the screen point lies within 2
// pixels of it in x and in y (|dx| < 3 and |dy| < 3); the find-next pick
// hits a segment when geocalc Croiser finds it within 5.0 pixels. Emptied
// objects (point count 0) are passed over by the picks.
//
// ScreenPoints3 holds the screen points of the object being edited, one per
// vertex; the finds fill it, and the editing steps here leave it matching
// the current object's new vertices.

#include "model/TObjUn.h"

#include <cstdint>
#include <memory>

class TCanvas;

// Every object with that code and kind OldKind gets NewKind ("Тип 3 на тип 5"
// and back). Each object of the list becomes CurrentObject in turn, so the
// last one is current afterwards. Hourglass cursor meanwhile.
void ChangeKindByCode(int32_t Code, uint8_t OldKind, uint8_t NewKind);

// The first object of ObjectList with that number becomes CurrentObject and
// its screen points go to ScreenPoints3 (none for an emptied object):
// Found 2. No object has the number: Found 0 and CurrentObject is the last
// object of the list (unchanged when the list is empty). Hourglass cursor
// meanwhile.
void FindObjectByNumber(int32_t Number, uint8_t& Found);

// The first vertex of any object, in list order, within the vertex tolerance
// of (SX, SY): Number := the object's number, Index := the vertex index,
// (SX, SY) := the vertex's screen point, (X, Y) := its map point. Each object
// scanned becomes CurrentObject, so after a miss (Number -1, X, Y -1.0,
// Index and SX, SY unchanged) the last object is current. ScreenPoints3 is
// not touched.
void PickVertex(int32_t& SX, int32_t& SY, int32_t& Number, int32_t& Index, double& X, double& Y);

// The same search over the objects at list positions After + 1 to the last
// (After -1 searches the whole list; nothing when After + 1 lies beyond it):
// each object becomes CurrentObject and its screen points go to
// ScreenPoints3; for each vertex i in order, a vertex within the vertex
// tolerance is reported as by PickVertex (snapped, with its map point);
// otherwise the segment i → i + 1 within 5 pixels reports Number and
// Index := i with SX, SY not snapped and X, Y left at -1.0. The first hit
// ends the search. Repeated calls with the position of the object found
// last step through objects lying over each other (see ObjectListPosition).
void PickNextObject(int32_t& SX, int32_t& SY, int32_t& Number, int32_t& Index, double& X, double& Y,
                    int32_t After);

// The list position of Obj in ObjectList, -1 when it is not there.
int32_t ObjectListPosition(const TObj* Obj);

// The polyline of ScreenPoints3 shifted so that point Index lies on (X, Y):
// a move to the first point, then a line to every point in order (the first
// included). Pen and pen mode are the caller's (it draws twice in not-xor
// mode, at the old and the new pointer position). Nothing when Index is not
// a position of ScreenPoints3.
void DrawDragPreview(TCanvas& Canvas, int32_t Index, int32_t X, int32_t Y);

// Turns MapPts about MapPts[Pivot] by Angle (radians, an increment: the
// points are changed in place), ScrPts following (their screen points), for
// every index but Pivot over the length of ScrPts (and of MapPts); a point on
// the pivot stays. Then with a blue pen and a white brush ScrPts is drawn as
// a polyline. Nothing at all when Pivot is not a position of both arrays.
void DrawRotatePreview(TCanvas& Canvas, int32_t Pivot, TDn& MapPts, TNn& ScrPts, double Angle);

// "Разрядить пикеты": CurrentObject keeps its vertices of even index and its
// last one, in order; an area of kind 3 then gets its first kept vertex once
// more at the end (kind 5 is not closed again). The point count follows.
// With the canvas pen set to width 1 and red, every kept vertex is marked by
// a circle of radius 2 pixels (box x − 2, y − 2, x + 2, y + 2 by the plain
// view rule); the object is then drawn (DrawObject) and ScreenPoints3 holds
// its new screen points. Only the pen is set for an emptied object or
// without a current object.
void ThinVertices(TCanvas& Canvas);

// Dividing CurrentObject at vertex k (the main window's "Разделить объект"):
// the caller saves the object's vertices in the clipboard
// (SetClipboardPoints) and keeps its end node; SplitObjectHead(k) gives the
// object clipboard vertices 0..k and end node -1 (none: the cut end is no
// node) and draws it; the
// caller sets the current drawing settings from the object and prepares the
// new object of the second part (start node -1, the kept end node, the
// object's code, kind, pen and brush, shape 0, no label, no characteristics);
// SplitObjectTail(k, Canvas, that object) gives it clipboard vertices
// k..last and the next object number (LastObjectNumber + 1, which
// LastObjectNumber then holds), appends it to ObjectList as CurrentObject,
// draws it and returns it. Vertex k ends both parts. ScreenPoints3 holds the
// screen points of the object each step leaves current.
//
// A k that is not a position of the clipboard's vertex list changes nothing:
// the head keeps its vertices; the tail is not made (nullptr: the object
// handed in is freed and is not left as CurrentObject).
void SplitObjectHead(int32_t N, TCanvas& Canvas);
TObj* SplitObjectTail(int32_t Index, TCanvas& Canvas, std::unique_ptr<TObj> Obj);

// "Вставить фрагмент": the vertices lo..hi of CurrentObject (lo, hi the
// smaller and larger of First and Second) are replaced by Points taken to
// the map, in their own order when First <= Second and in reverse order
// when First > Second (the run keeps the direction of the vertex list).
// The point count follows; the object is drawn and ScreenPoints3 holds its
// new screen points. Indices that are not both vertex positions change
// nothing.
void ReplaceVertexRun(TCanvas& Canvas, int32_t First, int32_t Second, const TNn& Points);
