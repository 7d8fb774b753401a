#pragma once
// The orientation record ROrn as it lies in a file (132 bytes, little-endian,
// field by field: kx at 100 and the size mark at 124 are not 8-byte aligned,
// and the reserved bytes are kept as they were read), and the small files
// beside a map or raster:
//   .orm, .orn  one ROrn and nothing else;
//   .ort        int32 N, then N points (X, Y) of two doubles: the control
//               points' ground coordinates, or the four sheet corners;
//   .dor        int32 N, then N residuals (dx, dy) of two doubles, metres.
// A file whose length does not match its content (short, longer, or a count
// that lies) is refused with EReadError naming the file; nothing is guessed.

#include "common/Types.h"
#include "dialogkit/DialogKitApi.h"
#include "platform/BinaryIO.h"

#include <string>
#include <string_view>

// Field by field, 132 bytes.
DIALOGKIT_API void WriteOrn(TBinaryWriter& w, const ROrn& orn);
DIALOGKIT_API ROrn ReadOrn(TBinaryReader& r);
DIALOGKIT_API std::string OrnBytes(const ROrn& orn);
// The whole content of an .orm or .orn file: exactly 132 bytes, else EReadError.
DIALOGKIT_API ROrn OrnFromBytes(std::string_view bytes, const std::string& fileName);

// .orm / .orn. Reading throws EFileError (cannot open) or EReadError (length);
// writing goes through the atomic writer (EFileError; the old file stays whole).
DIALOGKIT_API ROrn ReadOrnFile(const std::string& path);
DIALOGKIT_API void WriteOrnFile(const std::string& path, const ROrn& orn);

// .ort and .dor share one layout: a 32-bit count and that many point pairs.
// The points are those of the list (index 0 first).
DIALOGKIT_API std::string PointFileBytes(const TDn& pts);
DIALOGKIT_API TDn PointsFromBytes(std::string_view bytes, const std::string& fileName);

DIALOGKIT_API TDn ReadOrtFile(const std::string& path);
DIALOGKIT_API void WriteOrtFile(const std::string& path, const TDn& pts);
DIALOGKIT_API TDn ReadDorFile(const std::string& path);
DIALOGKIT_API void WriteDorFile(const std::string& path, const TDn& resid);
