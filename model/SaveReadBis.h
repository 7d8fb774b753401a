#pragma once
// The map object files: ".bim" (plane map, metres) and ".bis" (geographic
// map, radians) in one layout with a header, and the older ".bin" layout;
// the layer file writer; the plane sheet record from the corner file.
//
// Reading a damaged file (a count or string length the file cannot hold, a
// record cut short) raises EReadError naming the file and the offset; the
// objects read completely before it stay in ObjectList. The file is then
// remembered as read with errors: a later write over it asks first
// ("Файл ... прочитан с ошибками ..."), and on No nothing is written and
// the writer returns false. Writers go through the atomic writer, so a failed
// write leaves the old file whole (EFileError passes to the caller).

#include "common/Types.h"

#include <cstdint>
#include <string>

class TCanvas;

// Writes ObjectList to a .bim/.bis file: the header (LastObjectNumber, at
// least the largest number written, and NodeCount), then every object with
// vertices. Each object in turn becomes CurrentObject; the object current
// before is current again afterwards (TKeepCurrentObject). False when the user
// declined to overwrite a file read with errors.
bool WriteMapFile(const std::string& FileName);
// Replaces ObjectList by the objects of a .bim/.bis file (each read object
// becomes CurrentObject) and takes LastObjectNumber and NodeCount from its
// header (LastObjectNumber raised to the largest object number read). A
// missing file: the message "Файл <name> не существует", nothing changes,
// false.
bool ReadMapFile(TCanvas& Canvas, const std::string& FileName);

// The same for the older .bin layout: no header (LastObjectNumber and
// NodeCount keep their values, LastObjectNumber raised to the largest number
// read), no layer (objects read get -1), no characteristics, no second
// string, no rectangle cut.
bool WriteBinFile(const std::string& FileName);
bool ReadBinFile(TCanvas& Canvas, const std::string& FileName);

// Writes a .bim/.bis file of the objects whose codes stand in ChosenCodes
// (each such object once); Filtered false writes the header alone. A negative
// LastObjectNumber is first set to the size of ObjectList.
bool WriteLayerFile(const std::string& FileName, bool Filtered);

// The plane sheet record of a map from its corner file: the corner points
// (B, L) of the map's ".ort" are converted with Mblxy about AxialMeridian
// (500 000 m added to y); their extremes become the extents of ActiveOrn,
// its units byte 2, and ActiveOrn is written as the map's ".orm". A missing
// corner file, or one with no points: the message "Создайте файл - " + its
// name and Missing 1.
void OrtToOrm(const std::string& MapFileName, uint8_t& Missing);

// The file a reader opens: the name itself, else a file whose name differs
// only in case (maps copied from Windows); "" when there is none.
std::string ExistingFile(const std::string& FileName);

// Files read with errors (the bytes beyond the damage are not in memory).
bool FileReadWithErrors(const std::string& FileName);
// Marks the name and the file actually read (when it differs in case).
void MarkFileReadWithErrors(const std::string& FileName, const std::string& ActualName = {});
void ForgetFileReadWithErrors(const std::string& FileName);
void ForgetReadErrors();
// Before writing over FileName: true when it may be written (it was not read
// with errors, or the user answered Yes to overwriting it).
bool MayOverwrite(const std::string& FileName);
