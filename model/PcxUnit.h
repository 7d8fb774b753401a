#pragma once
// PCX rasters: TPCXBitmap is a bitmap whose loading recognises two kinds of
// PCX picture, decodes them into an uncompressed Windows BMP image in memory
// and loads that; anything else is loaded as an ordinary BMP.
//
//  - 256 colours: 8 bits per pixel in one plane, the palette (768 bytes of
//    R, G, B after a byte 12) at the end of the file;
//  - 16 colours: 1 bit per pixel in four planes, the palette (16 triplets)
//    in the header.
//
// The header is the first 128 bytes: maker 10 at 0, bits per pixel at 3,
// Xmin, Ymin, Xmax, Ymax (uint16) at 4, the 16-colour palette at 16, the
// number of planes at 65, the bytes per line of one plane (bpl) at 66. The
// pixel rows follow from byte 128, run-length coded: a byte below 192 is
// itself, a byte b of 192 and above repeats the next byte b − 192 times.
//
// Every size and run in the file is checked: a file whose rows run past its
// end, whose picture is larger than its lines can hold, or whose size is
// beyond what its data could code is refused with an error, never decoded
// from bytes that are not there. A run longer than the rest of its row fills
// the row and the rest of the run is dropped.

#include "platform/Files.h"
#include "platform/Graphics.h"

#include <array>
#include <cstdint>
#include <optional>
#include <string>
#include <string_view>

// The file is no picture these readers know (not one of the two PCX kinds
// and not a BMP).
class EInvalidGraphic : public EFileError {
public:
    using EFileError::EFileError;
};

// The fields of the PCX header that the decoders read.
struct TPcxHeader {
    uint8_t Maker = 0;
    uint8_t BitsPerPixel = 0;
    uint16_t Xmin = 0, Ymin = 0, Xmax = 0, Ymax = 0;
    std::array<uint8_t, 48> Palette16{};
    uint8_t Planes = 0;
    uint16_t BytesPerLine = 0;
};
constexpr size_t kPcxHeaderSize = 128;
constexpr size_t kPcxPixelsStart = 128;

enum class TPcxKind { None, Colors256, Colors16 };

// Reads the header fields (EReadError when the file is shorter than them).
TPcxHeader ReadPcxHeader(std::string_view bytes, const std::string& fileName = {});
// The kind of picture a header describes: maker 10 with 8 bits in one plane,
// or 1 bit in four planes; None for anything else.
TPcxKind PcxKind(const TPcxHeader& h);

// The BMP file image of a PCX picture of one of the two kinds; nullopt when
// the bytes are not one of them. A picture of one of them that cannot be
// decoded raises EReadError (the file ends early) or EFileError (sizes that
// do not fit), with the file name in the message.
std::optional<std::string> DecodePcx(std::string_view bytes, const std::string& fileName = {});

// The run-length reader: appends to `out` until `count` bytes were produced
// or `capacity` is full (the rest of a longer run is dropped), reading from
// `pos` on and moving it on. EReadError when the data ends first.
void ReadRleBytes(std::string_view data, size_t& pos, size_t count, uint8_t* out, size_t capacity,
                  const std::string& fileName);

class TPCXBitmap : public TBitmap {
public:
    TPCXBitmap() = default;
    // A PCX of the two kinds is decoded, anything else loaded as a BMP.
    // EInvalidGraphic for a file that is neither; EReadError or EFileError
    // for a damaged PCX. The bitmap is unchanged when loading fails.
    void LoadFromStream(std::string_view bytes, const std::string& fileName = {});
    // Reads the file and loads it as LoadFromStream does.
    void LoadFromFile(const std::string& path);

    // The header of the last PCX loaded, and which decoder it took.
    const TPcxHeader& Header() const { return Header_; }
    TPcxKind Kind() const { return Kind_; }

private:
    TPcxHeader Header_;
    TPcxKind Kind_ = TPcxKind::None;
};
