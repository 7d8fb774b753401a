#pragma once
// The DXF writer of the scale family 1:10 000–1:500 000 and its signs: the
// shape of each point sign in the shape source "Znak10.shp" (program
// folder), area fills with rows of shapes, marks laid along lines and the
// arrow on a line's first segment.
//
// DXF units: 0.1 mm on the sheet at the chosen scale S (10 000 / S units per
// ground metre), origin at the north-west corner of the current view, x east,
// y north (zero or negative inside the view). A geographic map (coordinate
// kind 2 with units 1) is first projected to Gauss–Krüger metres. Sign sizes
// are millimetres on the sheet: 10 DXF units at every scale offered.

#include "common/Types.h"
#include "export/ACadComunUnit.h"

#include <cstdint>
#include <string>
#include <vector>

// Writes the open map (ObjectList, then NameList) as one DXF file into the
// DXF output folder: the map file's name with the extension ".dxf". Units is
// the units byte of the open sheet record (1: the vertices are radians).
// Reads ChosenLayers and ColorByLayer. Messages: "Нет файла " + the shape
// source's path when it is missing (nothing is written), "Нет файла
// названий." after the objects when NamesFile is empty (the file is written
// without names).
void AcadExport10(const std::string& MapFile, const std::string& NamesFile, uint8_t Units, int32_t Scale);

// The code whose shape stands for a point sign's code (applied once).
void SignShapeCode10(int32_t& Code);
// The fill shape of a code at (X, Y) with elevation Z.
void PlaceFillShape10(int32_t X, int32_t Y, int32_t Code, double Z);
// Fills the closed outline with staggered rows of the code's fill shape;
// Unit is the sign unit (one millimetre in DXF units).
void AreaFillShapes10(int32_t Code, const TNn& Points, double Z, double Unit);
// The code's marks every Step along the line (not the line itself).
void LineMarks10(int32_t Code, const TNn& Points, double Step, double Size, double Width);
// The walk of the pair and triple marks (codes 902, 1030 and 903): marks
// every Step as LineMarks10 lays them, but each figure takes Room more of
// the walk (Size for a pair, twice Size for a triple); where the segment
// has less than that left, the mark is not drawn and the walk goes on with
// the next segment.
std::vector<TLineMark> PairMarkWalk10(const TNn& Points, double Step, double Room);
// The line's first segment ending in an arrow head with barbs Head long.
void FirstSegmentArrow10(const TNn& Points, double Width, double Head);
