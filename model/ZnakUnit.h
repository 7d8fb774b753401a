#pragma once
// The classifier file pair of a scale family: the semantics list (.smn, text)
// and the sign pictures (.ris, binary).
//
// Semantics list: one entry a line, Windows-1251, seven fields each followed
// by ";": name; code; pen colour; pen width; pen-style digit; brush-style
// digit; brush colour. The main window keeps the lines in RichEdit1 and their
// names (the text before the first ";") in ComboBox1, line i for item i.
//
// Names are grouped: a line whose name has its first "." after at least three
// characters and "..." from there opens a group ("Колодцы...с ветряком");
// its group name is the text before that "." ("Колодцы"). The lines after it
// whose names begin with "..." ("...артезианские") belong to that group and
// are shown with the group name in front ("Колодцы...артезианские"); any
// other line ends the group. TSemanticsGroupWalk is that rule; every place
// that shows a classifier name uses it.
//
// Sign pictures: fixed records of 1812 bytes, no header: code (int32), pixel
// count n (uint8, at most 225), 3 reserved bytes, colour (int32), 225 dx and
// 225 dy (int32). Offsets come from a 15 × 15 grid and lie in -4..10; pixel
// (dx, dy) is drawn at (dx − 3, dy − 3) from the sign's point times the
// drawing factor. Only the first 900 records can be drawn.

#include "platform/Graphics.h"

#include <array>
#include <cstdint>
#include <optional>
#include <string>
#include <string_view>
#include <vector>

class TBinaryReader;
class TBinaryWriter;
class TMainFormBase;

// ---------------------------------------------------------------------------
// Semantics list

// One line of the semantics list, its fields read as numbers.
struct SemanticsEntry {
    std::string Name;
    int32_t Code = 0;
    TColor PenColor = 0;
    int32_t PenWidth = 1;
    int32_t PenDigit = 1;   // pen-style digit (PenStyleFromDigit)
    int32_t BrushDigit = 1; // brush-style digit (BrushStyleFromDigit)
    TColor BrushColor = 0;
    friend bool operator==(const SemanticsEntry&, const SemanticsEntry&) = default;
};

// Pen style of a digit's value: 1 solid, 2 dash, 3 dot, 4 dash-dot,
// 5 dash-dot-dot, 6 clear, anything else solid.
TPenStyle PenStyleFromDigit(int digit);
// Brush style of a digit's value: 1 solid, 2 horizontal, 3 vertical,
// 4 forward diagonal, 5 backward diagonal, 6 cross, 7 diagonal cross,
// 8 clear, anything else solid.
TBrushStyle BrushStyleFromDigit(int digit);
// The digits the classifier editor writes for a style (the inverse of the
// two above; psInsideFrame is written as solid).
int PenStyleDigit(TPenStyle style);
int BrushStyleDigit(TBrushStyle style);

// The text before the line's first ";" (empty when it has none).
std::string SemanticsName(std::string_view line);
// The fields of a line, each the text up to the next ";"; text after the
// last ";" is not a field.
std::vector<std::string> SemanticsFields(std::string_view line);
// The code field (the second) cut to its first four characters, as the
// code searches compare it; empty when the line has no second field.
std::string SemanticsCodeText(std::string_view line);
// Its value; nullopt when it is not a decimal integer.
std::optional<int32_t> SemanticsCode(std::string_view line);
// All seven fields read as decimal integers (the code whole, not cut);
// nullopt when a field is missing or not a number.
std::optional<SemanticsEntry> ParseSemanticsEntry(std::string_view line);
// One line in the file's form ("name;code;colour;width;digit;digit;colour;").
std::string FormatSemanticsEntry(const SemanticsEntry& entry);

// The group a name opens, or nullopt: its first "." stands after at least
// three characters and "..." begins there; the group name is the text before
// that ".".
std::optional<std::string> SemanticsGroupOpened(std::string_view name);
// A member of the group opened last: the name begins with "...".
bool IsSemanticsGroupMember(std::string_view name);

// Walks the lines of a semantics list in order, keeping the group the
// current line belongs to.
class TSemanticsGroupWalk {
public:
    // The next line in order; returns the name to show for it: the group
    // name followed by the line's name when the line belongs to a group
    // whose name differs from the line's own text before its first ".",
    // else the line's name.
    std::string Next(std::string_view line);
    // The group name in force after the last line (empty: none).
    const std::string& Group() const { return Group_; }

private:
    std::string Group_;
};

// The names to show for every line of a list, in order.
std::vector<std::string> SemanticsShownNames(const std::vector<std::string>& lines);

// The first line of a list whose code (cut to four characters) is Code.
struct TSemanticsMatch {
    int Index = -1;
    std::string ShownName; // with its group name (TSemanticsGroupWalk)
    std::string CodeText;  // the code field as compared (at most 4 characters)
};
std::optional<TSemanticsMatch> FindSemanticsByCode(const std::vector<std::string>& lines, int32_t Code);

// Loads a semantics list into a main window: RichEdit1 takes the file's lines
// and ComboBox1 their names, line i for item i, nothing chosen. The file is
// read first; when it cannot be read (EFileError) the window keeps the list it
// had. The name is looked up exactly, then case-insensitively.
void LoadSemanticsList(TMainFormBase& Form, const std::string& FileName);
// The same for the main window of the program (Form1; nothing without one).
void LoadSemanticsList(const std::string& FileName);

// ---------------------------------------------------------------------------
// Sign pictures

constexpr int kSignPictureSize = 1812;  // bytes of one record
constexpr int kSignPixelsMax = 225;     // pixels a record holds
constexpr int kSignIndexMax = 900;      // records that can be drawn

struct SignPicture {
    int32_t Code = 0;
    uint8_t Count = 0; // pixels used, at most 225 once read
    TColor Color = 0;
    std::array<int32_t, kSignPixelsMax> Dx{};
    std::array<int32_t, kSignPixelsMax> Dy{};
    friend bool operator==(const SignPicture&, const SignPicture&) = default;
};

// One record. A pixel count above 225 (a damaged record) is cut to 225 and
// `Clipped`, when given, is set.
SignPicture ReadSignPicture(TBinaryReader& Reader, bool* Clipped = nullptr);
void WriteSignPicture(TBinaryWriter& Writer, const SignPicture& Picture);

// What a sign picture file holds.
struct TRisContents {
    std::vector<SignPicture> Records; // every whole record, in file order
    size_t TrailingBytes = 0;         // bytes of an incomplete last record
    int ClippedRecords = 0;           // records whose pixel count was above 225
};
// Reads a whole file (EFileError when it cannot be read).
TRisContents ReadRisFile(const std::string& FileName);
// Writes the records in order through the atomic writer.
void WriteRisFile(const std::string& FileName, const std::vector<SignPicture>& Records);

// The sign picture index of the unit: the first 900 records of the file it
// was built from, kept in memory, with the file's name.
struct TSignTable {
    std::string FileName;             // as given to LoadSignTable
    std::vector<SignPicture> Records; // at most 900, in file order
    // The first record of a code; nullptr when none.
    const SignPicture* Find(int32_t Code) const;
};

// Builds the index from a .ris file: the first min(record count, 900) records.
// The old index is released first. A file that cannot be read leaves no index
// and raises EFileError. A damaged file (an incomplete last record, pixel
// counts above 225) keeps what can be read and says so in a message.
void LoadSignTable(const std::string& FileName);
// Releases the index (nothing to draw from until the next LoadSignTable).
void ReleaseSignTable();
// The index in use; nullptr when none is built.
const TSignTable* SignTable();

// Draws the picture of Code at screen point (X, Y) with factor K: each pixel j
// at (X + round(K × (dx − 3)), Y + round(K × (dy − 3))) in the picture's
// colour. Found is 2 when the code has a picture (also one of no pixels),
// 0 when not. The pictures come from the index when it was built from
// FileName; from another file they are read from that file (and kept for the
// next call). Raises EFileError when that file cannot be read.
void DrawTableSign(TCanvas& Canvas, const std::string& FileName, int X, int Y, int32_t Code, double K,
                   int& Found);
