#pragma once
// Enhanced metafiles (.emf): TMetafile holds one and plays it onto any canvas;
// TMetafileCanvas records the canvas primitives into one.
//
// The recording is in the pixels of a reference device of the screen's
// resolution (96 pixels per inch, 1920 × 1440 pixels, 508 × 381 mm); fonts
// are at 96 pixels per inch. The picture's size (the header's frame) is in
// hundredths of a millimetre, as the class library had it:
//  - MMWidth/MMHeight as they are when the canvas is created become the
//    frame; when they are 0 the frame is the whole reference device (and
//    MMWidth/MMHeight are set to that);
//  - when the canvas is closed the metafile takes the frame as its size
//    again, so a size set while a canvas records does not survive;
//  - Width/Height are the size in pixels at 96 pixels per inch.
// Drawing a metafile maps its frame onto the target box (at its own size:
// one recorded pixel to one pixel of the target).
//
// Each canvas primitive becomes the records the Windows drawing layer writes
// for it, with the pen, brush, font, background mode (opaque while the brush
// is solid: dash gaps and text cells take the brush colour), raster
// operation, text alignment and colour, and polygon fill mode in force:
//   MoveTo         EMR_MOVETOEX
//   LineTo         EMR_LINETO (after EMR_MOVETOEX when PenPos was set directly)
//   Polyline       EMR_POLYLINE16 (EMR_POLYLINE past 16-bit coordinates)
//   Polygon        EMR_POLYGON16 (EMR_POLYGON)
//   Ellipse, Rectangle, Arc, Pie, Chord
//                  EMR_ELLIPSE, EMR_RECTANGLE, EMR_ARC, EMR_PIE, EMR_CHORD
//                  (boxes inclusive, as the format stores them)
//   FillRect       EMR_BITBLT with the pattern-copy operation and no source
//   TextOut        EMR_EXTTEXTOUTW (UTF-16, one advance a character, letter
//                  spacing included), then EMR_MOVETOEX to the text's end
//   SetPixel       EMR_SETPIXELV
//   Draw/StretchDraw of a bitmap  EMR_STRETCHDIBITS (24-bit DIB)
//   Draw/StretchDraw of a metafile  its records, played into this canvas
// Objects: EMR_CREATEPEN for one-pixel pens, EMR_EXTCREATEPEN (geometric,
// round ends and joins) for wider ones, which are stored solid when styled,
// as they draw; EMR_CREATEBRUSHINDIRECT or EMR_CREATEDIBPATTERNBRUSHPT,
// EMR_EXTCREATEFONTINDIRECTW (escapement and orientation in tenths of a
// degree), each selected with EMR_SELECTOBJECT and deleted with
// EMR_DELETEOBJECT once replaced. State: EMR_SETBKMODE, EMR_SETBKCOLOR,
// EMR_SETROP2, EMR_SETPOLYFILLMODE, EMR_SETTEXTALIGN, EMR_SETTEXTCOLOR.
//
// The reader checks the whole file before taking it: a truncated file, a
// record that runs past the end, a count or offset that lies is refused with
// a message, and the metafile keeps what it held. The header's record count
// is not held against a file: other writers count differently (one fewer),
// and the end record and the byte length bound the file anyway.
//
// The player draws the records above, also EMR_BITBLT with a bitmap and the
// stock objects, and what other programs' writers use besides: Béziers
// (EMR_POLYBEZIER*, drawn as polylines of short segments), EMR_POLYLINETO*,
// EMR_POLYPOLYLINE*, EMR_POLYPOLYGON* (the polygons filled as one, so holes
// stay open), paths (EMR_BEGINPATH … EMR_ENDPATH with EMR_CLOSEFIGURE, then
// EMR_FILLPATH, EMR_STROKEPATH or EMR_STROKEANDFILLPATH), the world
// transform (EMR_SETWORLDTRANSFORM, EMR_MODIFYWORLDTRANSFORM), the mapping
// modes with window and viewport origins and extents, and EMR_SAVEDC /
// EMR_RESTOREDC. Pens and fonts scale with the transforms; under a rotation
// rectangles and ellipses become polygons. Other records (clipping,
// palettes, comments, EMF+) are passed over.

#include "platform/Graphics.h"

#include <array>
#include <cstdint>
#include <memory>
#include <string>
#include <string_view>
#include <vector>

// Record types of the format (those the writer or the player know).
enum : uint32_t {
    EMR_HEADER = 1,
    EMR_POLYBEZIER = 2,
    EMR_POLYGON = 3,
    EMR_POLYLINE = 4,
    EMR_POLYBEZIERTO = 5,
    EMR_POLYLINETO = 6,
    EMR_POLYPOLYLINE = 7,
    EMR_POLYPOLYGON = 8,
    EMR_SETWINDOWEXTEX = 9,
    EMR_SETWINDOWORGEX = 10,
    EMR_SETVIEWPORTEXTEX = 11,
    EMR_SETVIEWPORTORGEX = 12,
    EMR_EOF = 14,
    EMR_SETPIXELV = 15,
    EMR_SETMAPMODE = 17,
    EMR_SETBKMODE = 18,
    EMR_SETPOLYFILLMODE = 19,
    EMR_SETROP2 = 20,
    EMR_SETTEXTALIGN = 22,
    EMR_SETTEXTCOLOR = 24,
    EMR_SETBKCOLOR = 25,
    EMR_MOVETOEX = 27,
    EMR_SCALEVIEWPORTEXTEX = 31,
    EMR_SCALEWINDOWEXTEX = 32,
    EMR_SAVEDC = 33,
    EMR_RESTOREDC = 34,
    EMR_SETWORLDTRANSFORM = 35,
    EMR_MODIFYWORLDTRANSFORM = 36,
    EMR_SELECTOBJECT = 37,
    EMR_CREATEPEN = 38,
    EMR_CREATEBRUSHINDIRECT = 39,
    EMR_DELETEOBJECT = 40,
    EMR_ELLIPSE = 42,
    EMR_RECTANGLE = 43,
    EMR_ARC = 45,
    EMR_CHORD = 46,
    EMR_PIE = 47,
    EMR_LINETO = 54,
    EMR_BEGINPATH = 59,
    EMR_ENDPATH = 60,
    EMR_CLOSEFIGURE = 61,
    EMR_FILLPATH = 62,
    EMR_STROKEANDFILLPATH = 63,
    EMR_STROKEPATH = 64,
    EMR_ABORTPATH = 68,
    EMR_BITBLT = 76,
    EMR_STRETCHDIBITS = 81,
    EMR_EXTCREATEFONTINDIRECTW = 82,
    EMR_EXTTEXTOUTW = 84,
    EMR_POLYBEZIER16 = 85,
    EMR_POLYGON16 = 86,
    EMR_POLYLINE16 = 87,
    EMR_POLYBEZIERTO16 = 88,
    EMR_POLYLINETO16 = 89,
    EMR_POLYPOLYLINE16 = 90,
    EMR_POLYPOLYGON16 = 91,
    EMR_CREATEDIBPATTERNBRUSHPT = 94,
    EMR_EXTCREATEPEN = 95,
};

// Values of the state records and objects.
enum : uint32_t {
    EMF_TRANSPARENT = 1, EMF_OPAQUE = 2,                                        // SETBKMODE
    EMF_R2_NOT = 6, EMF_R2_XORPEN = 7, EMF_R2_NOTXORPEN = 10, EMF_R2_COPYPEN = 13, // SETROP2
    EMF_PS_SOLID = 0, EMF_PS_DASH = 1, EMF_PS_DOT = 2, EMF_PS_DASHDOT = 3, EMF_PS_DASHDOTDOT = 4,
    EMF_PS_NULL = 5, EMF_PS_INSIDEFRAME = 6,
    EMF_BS_SOLID = 0, EMF_BS_NULL = 1, EMF_BS_HATCHED = 2, EMF_BS_DIBPATTERNPT = 6,
    EMF_PATCOPY = 0x00F00021, EMF_SRCCOPY = 0x00CC0020,
    EMF_STOCK_OBJECT = 0x80000000, // bit of a stock object's index in SELECTOBJECT
};

// The header as the reader found it.
struct TEmfHeader {
    TRect Bounds;      // device pixels, inclusive; (0, 0, -1, -1) when nothing was drawn
    TRect Frame;       // hundredths of a millimetre
    TSize Device;      // the reference device in pixels
    TSize Millimeters; // and in millimetres
    TSize Micrometers; // and in micrometres (0 when the header has no such field)
    uint32_t Bytes = 0;
    uint32_t Records = 0;
    uint16_t Handles = 0;
    std::string Description; // UTF-8, the parts separated by "\n"
};

// One record. Type, Offset and Size always; the other fields for the
// records the player knows (Decoded):
//   object records          Handle (the object table index; SELECTOBJECT and
//                           DELETEOBJECT may name a stock object: bit 31)
//   CREATEPEN, EXTCREATEPEN Style, Width, Color
//   CREATEBRUSHINDIRECT     Style, Hatch, Color; CREATEDIBPATTERNBRUSHPT Image
//   EXTCREATEFONTINDIRECTW  Font* fields
//   SET* records            Value (the mode, flags or colour)
//   MOVETOEX, LINETO        Points[0]; SETPIXELV Points[0] and Color
//   POLYLINE*, POLYGON*, POLYBEZIER*, POLYLINETO*
//                           Bounds, Points
//   POLYPOLYLINE*, POLYPOLYGON*
//                           Bounds, Points (all), Counts (points of each)
//   SETMAPMODE              Value; RESTOREDC Value (a signed level)
//   SETWINDOWEXTEX, SETWINDOWORGEX, SETVIEWPORTEXTEX, SETVIEWPORTORGEX
//                           Points[0] (the extent or origin)
//   SCALEVIEWPORTEXTEX, SCALEWINDOWEXTEX
//                           Box = x numerator, x denominator, y numerator,
//                           y denominator
//   SETWORLDTRANSFORM, MODIFYWORLDTRANSFORM
//                           Xform (M11, M12, M21, M22, Dx, Dy: x' = x M11 +
//                           y M21 + Dx, y' = x M12 + y M22 + Dy), Value (the
//                           modify mode)
//   ELLIPSE, RECTANGLE      Box (inclusive)
//   ARC, CHORD, PIE         Box, Points = start, end
//   EXTTEXTOUTW             Bounds, Points[0] (reference point), Text, Dx,
//                           Value (options)
//   BITBLT, STRETCHDIBITS   Bounds, Dest and Source (Right/Bottom exclusive),
//                           Value (raster operation), Image (null: no source)
struct TEmfRecord {
    uint32_t Type = 0;
    uint32_t Offset = 0;
    uint32_t Size = 0;
    bool Decoded = false;
    uint32_t Handle = 0;
    uint32_t Value = 0;
    uint32_t Style = 0;
    int32_t Width = 0;
    uint32_t Hatch = 0;
    TColor Color = 0;
    TRect Bounds;
    TRect Box;
    TRect Dest;
    TRect Source;
    std::vector<TPoint> Points;
    int32_t FontHeight = 0; // negative: the character height in pixels
    int32_t FontEscapement = 0;
    int32_t FontOrientation = 0;
    int32_t FontWeight = 0;
    bool FontItalic = false;
    bool FontUnderline = false;
    bool FontStrikeOut = false;
    uint8_t FontCharSet = 0;
    std::string FontFace; // UTF-8
    std::string Text;     // UTF-8
    std::vector<int32_t> Dx;
    std::vector<uint32_t> Counts;
    std::array<double, 6> Xform{1, 0, 0, 1, 0, 0};
    std::shared_ptr<const QImage> Image;
};

class TMetafile : public TGraphic {
public:
    TMetafile();
    ~TMetafile() override;
    TMetafile(const TMetafile&);
    TMetafile& operator=(const TMetafile&);

    // Size in pixels at 96 pixels per inch, and in hundredths of a millimetre.
    int Width() const override;
    int Height() const override;
    void SetWidth(int pixels);
    void SetHeight(int pixels);
    int MMWidth() const { return MMWidth_; }
    int MMHeight() const { return MMHeight_; }
    void SetMMWidth(int hundredthsOfMM);
    void SetMMHeight(int hundredthsOfMM);
    // Units per inch of the old placeable Windows metafile; an enhanced
    // metafile does not use it.
    int Inch = 0;

    // No picture recorded or loaded (a size may still be set).
    bool HasPicture() const { return !Bytes_.empty(); }
    void Clear();

    // Throws EFileError: the file cannot be read, or it is not a whole
    // enhanced metafile (truncated, corrupt); the metafile is then unchanged.
    void LoadFromFile(const std::string& path);
    // Written to a temporary file and renamed over the target; the header's
    // frame follows MMWidth/MMHeight. Throws EFileError.
    void SaveToFile(const std::string& path) const;
    // The same for bytes held in memory (name: for messages).
    void LoadFromBytes(std::string_view bytes, const std::string& name);
    std::string SaveToBytes() const;

    const TEmfHeader& Header() const { return Header_; }
    // The records, the header and the end record included; each is decoded
    // when asked for (a map's metafile holds hundreds of thousands).
    size_t RecordCount() const { return Index_.size(); }
    TEmfRecord Record(size_t i) const;
    std::vector<TEmfRecord> Records() const;

    // Plays the records onto a canvas, the frame mapped onto the target box;
    // the canvas's pen, brush, font and settings are as before afterwards.
    void Play(TCanvas& canvas, const TRect& target) const;
    void PaintTo(QPainter& painter, const QRect& target) const override;

    // The system clipboard: the metafile (as "image/emf" and "image/x-emf",
    // with a picture beside it for programs that take only pictures).
    // LoadFromClipboard: false when the clipboard holds no metafile; throws
    // EFileError when the one it holds is corrupt.
    void CopyToClipboard() const;
    bool LoadFromClipboard();
    static bool ClipboardHasMetafile();

private:
    friend class TMetafileCanvas;
    void Take(std::string bytes, const std::string& name);

    struct TIndex {
        uint32_t Type, Offset, Size;
    };
    std::string Bytes_;
    TEmfHeader Header_;
    std::vector<TIndex> Index_;
    int MMWidth_ = 0;
    int MMHeight_ = 0;
};

// A picture file the metafile reader takes: ".emf" or ".wmf" in any case
// (the reader refuses the old Windows metafile with its message).
bool IsMetafileName(const std::string& path);
// The most pixels a metafile is drawn into a picture with at its own size.
constexpr int64_t kMaxMetafilePicturePixels = int64_t(1) << 26;
// Throws EFileError ("Метафайл <name> слишком велик: W × H точек") when the
// metafile at its own size has more pixels than that.
void CheckMetafileSize(const TMetafile& metafile, const std::string& name);

// Records into a metafile; the recording is handed to the metafile when the
// canvas is closed or destroyed. Drawing after Close records nothing.
class TMetafileCanvas : public TCanvas {
public:
    using TCanvas::Polygon;
    using TCanvas::Polyline;

    explicit TMetafileCanvas(TMetafile& metafile);
    ~TMetafileCanvas() override;

    // Ends the recording and gives it to the metafile (once).
    void Close();
    bool Closed() const { return Closed_; }

    void MoveTo(int x, int y) override;
    void LineTo(int x, int y) override;
    void Polyline(const TPoint* pts, int count) override;
    void Polygon(const TPoint* pts, int count) override;
    void Ellipse(int x1, int y1, int x2, int y2) override;
    void Rectangle(int x1, int y1, int x2, int y2) override;
    void FillRect(const TRect& r) override;
    void Arc(int x1, int y1, int x2, int y2, int x3, int y3, int x4, int y4) override;
    void Pie(int x1, int y1, int x2, int y2, int x3, int y3, int x4, int y4) override;
    void Chord(int x1, int y1, int x2, int y2, int x3, int y3, int x4, int y4) override;
    void TextOut(int x, int y, const std::string& text) override;
    void Draw(int x, int y, const TGraphic& graphic) override;
    void StretchDraw(const TRect& r, const TGraphic& graphic) override;
    // A metafile cannot be read back: CLR_INVALID.
    TColor GetPixel(int x, int y) override;
    void SetPixel(int x, int y, TColor c) override;
    // The frame in pixels.
    TRect ClipRect() const override;

private:
    friend class TMetafile; // an empty metafile is saved through the writer
    struct TWriter;
    std::unique_ptr<TWriter> W_;
    TMetafile& Metafile_;
    bool Closed_ = false;
};
