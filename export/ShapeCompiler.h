#pragma once
// The shape compiler: a shape source (".shp", the text the DXF export takes
// its shape names from) becomes the compiled shape file (".shx") that CAD
// programs load to draw the SHAPE entities.
//
// The source: lines of at most 128 characters; text after ";" and blank
// lines are ignored. Each shape is a header line "*number,defbytes,NAME"
// (the number decimal, or hexadecimal when it begins with "0") followed by
// its shape bytes separated by commas, over as many lines as needed,
// ending with 0. A byte is written decimal ("8", "-36", "+5") or, beginning
// with "0", hexadecimal ("034", "-043"); parentheses only group. defbytes
// must equal the count of the shape's bytes, at most 2000.
//
// The bytes are checked as the drawing codes read them, so that a CAD
// program never runs past a shape: vector bytes (length 1–F, direction
// 0–F), 0 end, 1 pen down, 2 pen up, 3/4 divide/multiply by a factor 1–255,
// 5/6 push/pop, 7 a sub-shape, 8 one displacement (dx, dy), 9 several up to
// (0,0), 10 an octant arc (radius, ±0SC), 11 a fractional arc (start offset,
// end offset, radius high, radius low, ±0SC), 12 an arc by bulge (dx, dy,
// bulge −127..127), 13 several up to (0,0), 14 the vertical-text flag.
// Displacements are −128..127, stored as signed bytes; the octant byte keeps
// its sign in bit 7 (negative: clockwise).
//
// The compiled file ("AutoCAD-86 shapes 1.0"): the signature
// "AutoCAD-86 shapes 1.0\r\n\x1A", then the first and last shape numbers and
// the shape count, the index of (number, length) in ascending number order,
// each shape's name (NUL-terminated) followed by its bytes, and "EOF"; all
// numbers 16-bit little-endian, the length counting the name, its NUL and the
// bytes.

#include <functional>
#include <string>
#include <string_view>
#include <vector>

struct TCompiledShape {
    int Number = 0;
    std::string Name;  // as the source spells it (Windows-1251 bytes)
    std::string Bytes; // the shape bytes, the final 0 included
};

// Reads a shape source. Throws EFileError (FileName: the given name) naming
// the line and what is wrong with it, in the program's language.
std::vector<TCompiledShape> ParseShapeSource(std::string_view text, const std::string& name);
// The compiled file of the shapes (any order; numbers unique).
std::string CompileShapes(std::vector<TCompiledShape> shapes);
// Reads the source file and writes the compiled file whole (through a
// temporary file: a failure leaves no partial file). Throws EFileError.
void CompileShapeFile(const std::string& sourcePath, const std::string& compiledPath);

// One DXF export and the shape file it names: runs Export and, when it wrote
// (or replaced) DxfPath, compiles the shape source (found whatever the case
// of its name) into StyleName + ".shx" in DxfPath's folder. A source that
// cannot be compiled gets a message; the DXF stays as it was written.
void ExportWithShapeFile(const std::string& DxfPath, const std::string& ShapeSource, const std::string& StyleName,
                         const std::function<void()>& Export);
