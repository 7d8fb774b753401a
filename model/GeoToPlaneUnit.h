#pragma once
// Conversion of a map kept in geographic coordinates (a .bis map: latitude and
// longitude in radians) to a plane map in Gauss–Krüger metres about
// AxialMeridian: a point (B, L) becomes (x, y + 500 000) with
// (x, y) = Mblxy(B, L, AxialMeridian).

#include <string>

class TCanvas;

// Converts the open map in memory and writes the plane map's files named
// after MapFileName with the extension replaced:
//  1. every vertex of every object (emptied ones too) and both anchors of
//     every characteristic, each stored point exactly once; ".bim";
//  2. when NameList is not empty, every baseline point; ".nzm";
//  3. the nodes: when NodeList is empty they are first read from the ".uzs"
//     file (drawn on Canvas); without nodes and without that file no node
//     file is written; else every node; ".uzl".
// Hourglass cursor meanwhile. When a file cannot be written (EFileError passes
// to the caller) or the user declines to overwrite a file read with errors
// (result false), the files already written stay and the map in memory gets
// back its geographic coordinates (and the node list its state before), so
// the open map never holds plane coordinates under its geographic name.
// True when every file was written.
bool ConvertMapToPlane(TCanvas& Canvas, const std::string& MapFileName);
// The same, drawing any nodes read on the main window's map canvas.
bool ConvertMapToPlane(const std::string& MapFileName);
