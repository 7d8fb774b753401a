#pragma once
// The DXF writer of the scale family 1:500–1:5000 and its signs: the shape
// of each point sign in the shape source "Znak5.shp" (beside the map file),
// area fills, marks along lines, the slope sign between an object and its
// companion line, and the small figures drawn on a line's first segment or
// at a point.
//
// DXF units: 0.1 mm on the sheet at the chosen scale S (10 000 / S units per
// ground metre), origin at the south-west corner of the current view, x east,
// y north (zero or positive inside the view). A geographic map (coordinate
// kind 2 with units 1) is first projected to Gauss–Krüger metres, as the
// writer of the 1:10 000 family does. Sign sizes are millimetres on
// the sheet (10 DXF units); a few fixed figures are given in DXF units.

#include "common/Types.h"

#include <cstdint>
#include <string>

// Writes the open map (ObjectList, then every name of NameList on the layer
// "Zemlya") as one DXF file into the DXF output folder: the map file's name
// with the extension ".dxf". NamesFile is not used. Reads ChosenLayers and
// ColorByLayer. "Нет файла " + the shape source's path when it is missing
// (nothing is written). Units is the units byte of the open sheet record
// (1: the vertices are radians).
void AcadExport5(const std::string& MapFile, const std::string& NamesFile, int32_t Scale, uint8_t Units = 2);

void SignShapeCode5(int32_t& Code);
// The point shape of a code: its shape code's decimal text right-aligned in
// two characters, or a fixed name ("K7", "K3") for a few codes.
void PlaceShape5(int32_t X, int32_t Y, int32_t Code, double Z);
void AreaFillShapes5(int32_t Code, const TNn& Points, double Unit);
void LineMarks5(int32_t Code, const TNn& Points, double Step, double Size, double Width);
void SlopeSign5(int32_t Code, const TNn& Upper, TNn& Lower, double Step, double ToothSize, double W);

// Small figures.
void WedgeStroke5(double StartWidth, double EndWidth, double Angle, double Length, double X, double Y);
void CornerStrokes5(int32_t Flag, double W, double Angle, double Length, double X, double Y);
void ArcMark5(double W, double Angle, double Size, double X, double Y);
void LineArrow5(const TPoint& P0, const TPoint& P1, uint8_t PenStyle);
void LineDoubleArrow5(const TPoint& P0, const TPoint& P1, uint8_t PenStyle);
void LineEndCircle5(const TPoint& P0, const TPoint& P1, uint8_t PenStyle);
void CircleStemMark5(int32_t X, int32_t Y, uint8_t PenStyle);
void FirstSegmentBar5(const TNn& Points, double W, double Bar);
