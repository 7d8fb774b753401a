#pragma once
// Byte builders for the map's binary files, written from the file layouts
// alone (no model code): object files .bim/.bis and .bin, names files
// .nzm/.naz and .nam, node files .uzl/.uzs. Texts are given as Windows-1251
// bytes. Every builder records where each field starts, so tests can cut a
// file at a field boundary or make a count lie.

#include <cstdint>
#include <map>
#include <string>
#include <string_view>
#include <utility>
#include <vector>

namespace fixtures {

// Little-endian bytes with named marks.
class TBytes {
public:
    TBytes& I32(int32_t v);
    TBytes& U32(uint32_t v);
    TBytes& U8(uint8_t v);
    TBytes& F64(double v);
    TBytes& Raw(std::string_view b);
    // A text field: count (length + 1), length byte, the bytes.
    TBytes& Text(std::string_view cp1251);
    // Notes the current offset under a name ("obj1.points" ...), and as a
    // field boundary.
    TBytes& Mark(const std::string& name);
    // Notes the current offset as a field boundary only.
    TBytes& Field();

    const std::string& Bytes() const { return Data_; }
    size_t Size() const { return Data_.size(); }
    size_t At(const std::string& mark) const { return Marks_.at(mark); }
    const std::map<std::string, size_t>& Marks() const { return Marks_; }
    // Offsets where a field begins (sorted, no duplicates).
    std::vector<size_t> Boundaries() const;
    // Offsets where a whole record ends (and the next begins).
    std::vector<size_t> RecordEnds;
    void EndRecord() { RecordEnds.push_back(Data_.size()); }

    // The bytes with the int32 at offset replaced.
    std::string PatchedI32(size_t offset, int32_t v) const;

private:
    std::string Data_;
    std::map<std::string, size_t> Marks_;
    std::vector<size_t> Fields_;
};

struct FxXY {
    double X = 0, Y = 0;
};

struct FxChars {
    uint8_t Type = 0;
    std::string Text; // Windows-1251
    uint8_t Orientation = 0;
    FxXY A1, A2;
    std::string Font;
    uint8_t Bold = 0, Italic = 0;
    uint32_t Color = 0;
    uint8_t Size = 0;
};

struct FxObject {
    int32_t Number = 0, StartNode = -1, EndNode = -1;
    uint8_t Kind = 0;
    int32_t Code = 0;
    uint8_t Shape = 0;
    int32_t Layer = -1;
    std::string Label; // Windows-1251
    uint32_t PenColor = 0;
    int32_t PenStyle = 0, PenWidth = 1, BrushStyle = 0;
    uint32_t BrushColor = 0;
    int32_t Reserved = -1;
    std::vector<FxChars> Chars;
    double Width = 0, Elevation = 0;
    std::string Second;
    std::vector<FxXY> Points;
};

// One record of a .bim/.bis file (bin false) or of a .bin file (bin true;
// no layer, characteristics or second string). Marks are prefixed with tag.
void AppendObject(TBytes& b, const FxObject& o, bool bin, const std::string& tag);
void AppendMapHeader(TBytes& b, int32_t lastObjectNumber, int32_t nodeCount);

struct FxName {
    std::string Text, Display; // Windows-1251
    int DisplayStrayByte = -1; // when >= 0: the display text stored as count 1 whose one byte is this
    std::vector<FxXY> Points;
    std::string Font;          // the full font name; stored with count min(len + 1, 20)
    uint8_t Bold = 0, Italic = 0;
    uint32_t Color = 0;
    uint8_t Size = 0;
    int32_t Layer = -1, Number = -1;
    uint8_t Flag = 0;
};
// Full names file record.
void AppendName(TBytes& b, const FxName& n, const std::string& tag);
// Old names file record: the first two points, no point count, no layer.
void AppendOldName(TBytes& b, const FxName& n, const std::string& tag);

struct FxNode {
    int32_t Number = 0;
    double X = 0, Y = 0;
    int32_t Count = -1;
    std::vector<int32_t> Attached;
};
void AppendNode(TBytes& b, const FxNode& n, const std::string& tag);

// The sample map: a line with a Cyrillic label and two characteristics, a
// rectangle of seven vertices, an emptied object (no vertices), a point.
std::vector<FxObject> SampleObjects();
// Header (last number 41, node count 3) and the sample objects.
TBytes SampleMapFile();
// The sample objects as a .bin file.
TBytes SampleBinFile();
// Names: a three-point Cyrillic name with a display text, a name whose
// display count is 1 over a non-zero byte, one with a long font name.
std::vector<FxName> SampleNames();
TBytes SampleNamesFile();
TBytes SampleOldNamesFile();
std::vector<FxNode> SampleNodes();
TBytes SampleNodeFile();

// Windows-1251 bytes of a UTF-8 literal holding only ASCII and Cyrillic.
std::string Cp1251(std::string_view utf8);

} // namespace fixtures
