#pragma once
// Shared global state: the view of the map, the open sheet's orientation,
// the drawing settings that new objects and names take, the counters stored in
// the map file, scratch point arrays and the values dialogs hand back.
//
// Every deliverable links its own copy. The lists of objects, names and edit
// copies live with their classes (model/), the land-area rows with the area
// table (export/).

#include "common/Types.h"

#include <cstdint>
#include <string>

// View and sheet
extern double ViewXTop;    // north edge of the view (screen row 0)
extern double ViewXBottom; // south edge
extern double ViewYRight;  // east edge
extern double ViewYLeft;   // west edge (screen column 0)
extern double SheetXTop, SheetXBottom, SheetYRight, SheetYLeft; // the sheet's own extents
extern long double ViewScale; // screen pixels per map unit
extern double ScaleDenominator; // map scale chosen for printing and output
extern long double PrintFactor; // print factor of the print scale dialog (0 cancelled)
extern long double DeviceFactor; // device units per ground metre while printing
extern uint8_t ScaleFamily; // 5 (1:500–1:5000) or 10 (1:10 000–1:500 000)
extern int32_t SheetScale;
extern std::string SheetNomenclature;

// Orientation
extern ROrn ActiveOrn;       // sheet record of the open map or orientation of the raster
extern uint8_t CoordKind;    // 1 rectangular, 2 geographic
extern uint8_t CoordUnits;   // 1 radians, 2 metres
extern double AxialMeridian; // radians
extern std::array<uint8_t, 48> OrRecord; // the older sheet record (.or)
extern TOrnPts ImageControlPoints;
extern TOrnPts GroundControlPoints;
extern uint8_t VectorizerMode; // map shown over an oriented raster

// Current drawing settings (new objects and names)
extern int32_t CurrentCode;
extern uint8_t CurrentKind;
extern uint8_t CurrentShape;
extern TColor CurrentPenColor;
extern uint8_t CurrentPenStyle;
extern int32_t CurrentPenWidth;
extern TColor CurrentBrushColor;
extern uint8_t CurrentBrushStyle;
extern int32_t CurrentLayer;
extern std::string CurrentFontName;
extern uint8_t CurrentFontSize;
extern TColor CurrentFontColor;
extern uint8_t CurrentBold;
extern uint8_t CurrentItalic;
extern int32_t NewStartNode;
extern int32_t NewEndNode;

// Counters
extern int32_t LastObjectNumber;
extern int32_t NodeCount;
extern TSk ChosenCodes;        // codes chosen for the layer filter and layer files
extern uint8_t AreaOutlineOnly; // areas drawn as outlines only
extern int32_t ProgressPercent; // what the long loops publish

// Scratch arrays
extern TDn WorkPoints;
extern TNn ScreenPoints;
extern TNn ScreenPoints2;
extern TNn ScreenPoints3;
// The vertex being worked on: routines that walk a vertex list leave here a
// copy of the last vertex they visited (vertices are kept by value, so this is
// a value, not a reference into a list).
extern TXY CurrentVertex;

// Strings and values handed between dialogs and the main window
extern std::string ProgramFolder;
extern std::string SemanticsFileName;
extern std::string SignTableFileName;
extern std::string ChosenLayerName;
extern std::string RegionName, DistrictName, FarmName;
extern std::string RegionFolder, DistrictFolder, AreaTableFileName;
extern int32_t RegionIndex, DistrictIndex, FarmIndex;
extern double TypedArea;
extern double RectSignWidth, RectSignHeight;
extern uint8_t ExportKind, ExportColor;
extern uint8_t RubberShape;
extern TGps GpsPoints;

// Back to the values at start (before the main window's create handler).
void ResetDVarGlob();
// The initial values the main window's create handler sets.
void InitDVarGlobDefaults();
