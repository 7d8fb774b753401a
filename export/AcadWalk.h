#pragma once
// What the DXF writers of the two scale families share: the walk of the
// open map into one DXF file, the second line of a slope, and the table the
// export dialog takes a family's writer from.

#include "common/Types.h"

#include <cstdint>
#include <functional>
#include <map>
#include <span>
#include <string>
#include <utility>

class TObj;

// A map vertex as a DXF point: false when it lies outside what the file
// can hold.
using TDxfConvert = std::function<bool(const TXY&, TPoint&)>;

struct TDxfWalk {
    const char* ShapeName; // the family's compiled shape file in the tables
    // The origin is the view's north-west corner, else its south-west one.
    bool OriginNorth;
    // Each object on a layer of the choice with its points in range, after
    // its characteristics: its points are in ScreenPoints; Unit is one
    // millimetre of the sheet in DXF units.
    std::function<void(TObj& Obj, double Unit, const TDxfConvert& Convert)> Object;
    // The layer the names go on; nullptr: the names are not written.
    const char* NamesLayer;
};

// Writes the open map (ObjectList, then NameList) as one DXF file into the
// DXF output folder, reading the shape source ShapePath: the tables, the
// entities, the end. A geographic map (coordinate kind 2 with Units 1) is
// projected to Gauss–Krüger metres first. An object or name outside the
// file's range is left out with a note; an error on the way drops the file
// with a message. False when the walk did not run to its end (no scale, the
// export could not begin, or that error).
bool AcadWriteMap(const std::string& MapFile, const std::string& ShapePath, int32_t Scale, uint8_t Units,
                  const TDxfWalk& Walk);

// The second line of the slope Obj: its partner of code Code1 or Code2.
// Found runs with the partner's points converted (CurrentObject the
// partner); a partner whose points do not fit the file gets a note instead.
// False when Obj names no partner. CurrentObject is Obj again afterwards.
bool AcadPartnerLine(TObj& Obj, int32_t Code1, int32_t Code2, const TDxfConvert& Convert,
                     const std::function<void(TNn& Lower)>& Found);

// A family's table of the shape that stands for each code, from rows of a
// shape and the codes it stands for ("91-94, 96": single codes and ranges).
std::map<int32_t, int32_t> ShapeCodeTable(std::span<const std::pair<int32_t, const char*>> Rows);

// The writers of the two families, for the export dialog: below the scale
// 1:10 000 the family 1:500–1:5000 (its shape source "Znak5.shp" beside the
// map file), else the family 1:10 000–1:500 000 ("Znak10.shp" in the program
// folder).
struct TDxfFamily {
    const char* ShapeName;
    std::string (*ShapePath)(const std::string& MapFile);
    void (*Write)(const std::string& MapFile, const std::string& NamesFile, int32_t Scale, uint8_t Units);
};
const TDxfFamily& DxfFamily(int32_t Scale);
