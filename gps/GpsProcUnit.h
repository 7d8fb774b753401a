#pragma once
// Surveyed points: the text files of the field instruments read into
// GpsPoints, the point objects made from them, and the way back from a map's
// point objects to GpsPoints.
//
// GpsPoints holds n + 1 elements for n survey points after every reader and
// after ObjectsToPoints: the last one is a spare (number 0, X, Y and height 0,
// no description) and never a survey point. Never filled: empty.
//
// The three files are lines of fields. A line becomes its field text: a run
// of blanks (a blank and the control characters after it) is one ";", a ";"
// in the line is a separator too, and the end of the line closes the last
// field. The first field (empty when the line starts with a blank, else the
// line's first token, such as an SDR record tag) is dropped. Then:
//   .OUT  number; Y; X; height; three fields skipped; description
//   .SDR  number; X; Y; height; description
//   .prn  number; X; Y; height; description
// The description is up to five fields joined by one blank. Empty lines and
// lines of blanks hold no point. Numbers are read with "." as the decimal
// separator; the point number is a whole number.
//
// A line whose point cannot be read whole (a field missing, text where a
// number belongs) gives no point: the reader lists such lines with their
// numbers and asks whether to import the other points; nothing changes on
// No, or when no line held a point. A file that cannot be read changes
// nothing either.

#include "common/Types.h"

#include <string>
#include <string_view>
#include <vector>

enum class TGpsFileKind { Out, Sdr, Prn };

// A line of a file that held no readable point.
struct TGpsLineError {
    int Line = 0;       // from 1
    std::string Reason; // what is wrong, for the message
};

struct TGpsFileContents {
    TGps Points;                       // the survey points read, then the spare
    std::vector<TGpsLineError> Errors; // the lines that gave no point
};

// The field text of one line (the separators made ";", the closing ";"
// added).
std::string GpsFieldText(std::string_view Line);

// What one line holds: Skipped (no point: an empty line or one of blanks),
// a point, or an error.
struct TGpsLine {
    bool Skipped = false;
    bool Ok = false;
    RGps Point;
    std::string Reason;
};
TGpsLine ParseGpsLine(std::string_view Line, TGpsFileKind Kind);

// The lines of a survey file as UTF-8: a file with the UTF-8 byte-order mark,
// or without one whose bytes are well-formed UTF-8, is read as UTF-8; any
// other as Windows-1251. CRLF, LF and CR end lines. EFileError when it
// cannot be read.
std::vector<std::string> ReadSurveyLines(const std::string& FileName);
// Reads a whole file (ReadSurveyLines). EFileError when it cannot be read.
TGpsFileContents ReadGpsFile(const std::string& FileName, TGpsFileKind Kind);

// The readers of the import commands: read the file, ask about bad lines
// (see above), then GpsPoints := the points read and PointsToObjects. True
// when the points were imported. A file that cannot be read: its message,
// false.
bool ReadGpsOut(const std::string& FileName);
bool ReadSokkiaSdr(const std::string& FileName);
bool ReadExcelPrn(const std::string& FileName);
bool ReadGpsPointsFile(const std::string& FileName, TGpsFileKind Kind);

// Replaces the content of ObjectList by one point object per survey point of
// GpsPoints, in array order: number := the point number, kind 1, code 0, the
// description (cut to 255 characters) as label, the height as elevation, one
// vertex (X, Y); the other fields those of a new object. LastObjectNumber is
// raised to the largest point number, so objects made afterwards do not take
// the number of a survey point.
void PointsToObjects();

// GpsPoints := one element per point object (kind 1, exactly one point) of
// ObjectList in list order, whatever its code: number, X and Y of its vertex,
// elevation, label; then the spare.
void ObjectsToPoints();

// The survey points in GpsPoints (the spare excluded; 0 when empty).
int GpsPointCount();
