#pragma once
// The sample map shipped in data/samples: a small plane sheet at
// 1:10 000 near the 63rd meridian (Gauss–Krüger zone 11) with a few hundred
// objects of every kind the screen draws — points with signs, roads joined
// at nodes, rivers and canals, contour lines with their elevations, power and
// communication lines, fences, boundaries, areas of vegetation, water and
// fields, buildings as rectangles, round reservoirs and arcs, slopes drawn as
// complex objects with their foot lines — with characteristics, names and
// contour numbers, its node file and its sheet record.
//
// The objects take the pen and brush of their code from the semantics list
// given (the shipped data/sem100n.smn), as a choice in the semantics box
// gives them; a code the list does not hold is an error. Everything is
// written with the map model's own writers, and the same inputs always give
// the same bytes.
//
// The files are rebuilt with
//     cmake --build build --target make_sample_map
//     build/bin/make_sample_map data/samples data/sem100n.smn

#include "common/Types.h"

#include <string>

struct TSampleMapFiles {
    std::string Map;    // sample.bim
    std::string Record; // sample.orm
    std::string Names;  // sample.nzm
    std::string Nodes;  // sample.uzl
};

// Fills the model's lists (objects, names, nodes) and the counters with the
// sample map, replacing what they held.
void BuildSampleMap(const std::string& SemanticsFile);
// The sheet record of the sample.
ROrn SampleSheetRecord();
// BuildSampleMap, then writes the four files into Folder (which must exist).
TSampleMapFiles WriteSampleMap(const std::string& Folder, const std::string& SemanticsFile);
