#pragma once
// The records of the map's binary files, byte by byte: object records of
// .bim/.bis and .bin, names records of the full and old names files, node
// records. Little-endian, field by field, no padding. A text is an int32
// count n (length + 1) and n bytes: the length byte, then the characters in
// Windows-1251.
//
// Readers check every count against what the file can hold and raise
// EReadError (naming the file and the offset) instead of reading past a
// field or the end; they never return a half-read record. Writers cut texts
// to their field (255 characters, font names 25) and write, beside a list,
// the count of the items they actually write.
//
// Nothing here touches the shared state; the file routines of SaveReadBis,
// NazGaz and UzelsUnit build on it.

#include "model/NazGaz.h"
#include "model/TObjUn.h"
#include "model/UzelsUnit.h"
#include "platform/BinaryIO.h"

#include <cstdint>
#include <functional>
#include <memory>
#include <string>
#include <string_view>

// Largest counts of the text fields (length + 1).
constexpr int32_t kTextField = 256; // labels, second strings, texts
constexpr int32_t kFontField = 26;  // font names
// The names files store at most this font count (19 characters).
constexpr int32_t kNamesFontCount = 20;

// A text field of at most maxCount bytes (count included byte). The text is
// the characters after the length byte, as many as the length byte says and
// the field holds. A count below 1 or above maxCount is an error.
std::string ReadFileText(TBinaryReader& in, int32_t maxCount, const char* field);
// Writes the text cut to maxLength characters.
void WriteFileText(TBinaryWriter& out, std::string_view utf8, int32_t maxLength);

// ---- object files ----

enum class TObjFormat : uint8_t {
    Map, // .bim / .bis records (with layer, characteristics, second string)
    Bin, // the older .bin records
};

struct TMapHeader {
    int32_t LastObjectNumber = -1;
    int32_t NodeCount = -1;
};
constexpr size_t kMapHeaderSize = 8;

TMapHeader ReadMapHeader(TBinaryReader& in);
void WriteMapHeader(TBinaryWriter& out, const TMapHeader& h);

// One object record. Styles are read as int32 and their low byte kept; a
// rectangle (shape 3) of a .bim/.bis record with more than 5 vertices is cut
// to 5, the fifth a copy of the first.
std::unique_ptr<TObj> ReadObjectRecord(TBinaryReader& in, TObjFormat fmt);
// Reads records to the end, appending each complete object to out; after each
// one, progress (when given) gets the reader's offset. At a damaged record
// EReadError passes on with the complete objects in out.
void ReadObjectRecords(TBinaryReader& in, TObjFormat fmt, TObjList& out,
                       const std::function<void(size_t)>& progress = {});
// Whether the writers store the object (it has vertices).
inline bool IsStored(const TObjFields& obj) { return obj.PointCount != 0 && !obj.Points.empty(); }
// One object record: the characteristic count and point count written are
// those of the records that follow (no characteristics when CharsCount is 0).
// An object of more than 255 characteristics cannot be stored: EFileError.
void WriteObjectRecord(TBinaryWriter& out, const TObjFields& obj, TObjFormat fmt,
                       const std::string& fileName);
// Bytes an object record takes (an upper bound for UTF-8 texts).
size_t ObjectRecordSizeHint(const TObjFields& obj, TObjFormat fmt);

// ---- names files ----

// One record of the full names file. A display text of count 1 is empty
// whatever its byte.
std::unique_ptr<TNazv> ReadNameRecord(TBinaryReader& in);
// The font count is the font name's length + 1, at most 20; the length byte
// keeps the full length (at most 25).
void WriteNameRecord(TBinaryWriter& out, const TNazvFields& name);

// One record of the old names file as stored: the name's fields (no points,
// no layer) and its two points.
struct TOldNameRecord {
    std::unique_ptr<TNazv> Name;
    TXY P1, P2;
};
TOldNameRecord ReadOldNameRecord(TBinaryReader& in);
// Needs two baseline points (the caller checks).
void WriteOldNameRecord(TBinaryWriter& out, const TNazvFields& name);

// ---- node files ----

// A negative attached count reads as -1 (not collected).
std::unique_ptr<TUzel> ReadNodeRecord(TBinaryReader& in);
// The count written is -1, 0 or the size of the attached list.
void WriteNodeRecord(TBinaryWriter& out, const TUzel& node);
