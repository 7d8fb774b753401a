#pragma once
// The canvas, pens, brushes, fonts and bitmaps, as the class library had them,
// over Qt. All coordinates are integer device units (pixels of the canvas).
//
// Rules kept from the Windows drawing layer, because the map drawing relies on
// them:
//  - LineTo leaves out the end pixel; Polyline likewise leaves out its last one.
//    One-pixel lines on a raster canvas light the device driver's pixels
//    (nearest pixel, a tie to the smaller coordinate), each vertex once.
//  - A pen width of 0 draws one pixel; a styled pen wider than one pixel draws
//    solid; wide pens have round caps and joins. One-pixel dashes are 18/6,
//    dots 3/3, dash-dot 9/6/3/6, dash-dot-dot 9/3/3/3/3/3; while the brush is
//    solid their gaps take the brush colour (the opaque background mode).
//  - Rectangle, Ellipse, FillRect, Arc, Pie and Chord take a bounding box whose
//    right and bottom edges are outside the figure.
//  - Arc, Pie and Chord run counter-clockwise (as seen on the device) from the
//    ray through the start point to the ray through the end point; start = end
//    draws the whole ellipse.
//  - Polygons fill alternate (even-odd) unless the fill mode says winding.
//  - Hatched brushes (every 8 pixels, aligned to the device origin) are
//    transparent between their lines; a clear brush fills nothing; a pattern
//    bitmap tiles from the device origin.
//  - Not-xor pen mode (pmNotXor) erases a figure drawn twice (raster canvases;
//    a filled figure combines each of its pixels once). Text, FillRect,
//    SetPixel and bitmaps ignore the pen mode.
//  - TextOut places the text's top-left corner at the point (text alignment
//    may move the reference point), turned by Font.Escapement tenths of a
//    degree counter-clockwise about it; the text cell is filled with the brush
//    colour while the brush is solid (hatched and clear brushes leave it).
//    Letter spacing adds pixels after each character. TextOut leaves PenPos
//    after the text.
//  - Font sizes are points; each canvas has its own FontPixelsPerInch and the
//    pixel size is round(Size × ppi / 72).

#include "platform/Colors.h"

#include <QFont>
#include <QFontMetrics>
#include <QImage>

#include <cstddef>
#include <cstdint>
#include <memory>
#include <optional>
#include <string>
#include <vector>

class QPainter;
class QPaintDevice;
struct TPainterState;

// GetPixel outside the device (the device's CLR_INVALID).
constexpr TColor CLR_INVALID = 0xFFFFFFFF;

struct TPoint {
    int32_t x = 0;
    int32_t y = 0;
    friend bool operator==(const TPoint&, const TPoint&) = default;
};

struct TSize {
    int32_t cx = 0;
    int32_t cy = 0;
    friend bool operator==(const TSize&, const TSize&) = default;
};

struct TRect {
    int32_t Left = 0;
    int32_t Top = 0;
    int32_t Right = 0;
    int32_t Bottom = 0;
    int32_t Width() const { return Right - Left; }
    int32_t Height() const { return Bottom - Top; }
    friend bool operator==(const TRect&, const TRect&) = default;
};
inline TRect Rect(int32_t l, int32_t t, int32_t r, int32_t b) { return TRect{l, t, r, b}; }

enum TPenStyle : uint8_t { psSolid, psDash, psDot, psDashDot, psDashDotDot, psClear, psInsideFrame };
enum TPenMode : uint8_t { pmCopy, pmNotXor, pmXor, pmNot };
// The brush styles in the order the map files store them.
enum TBrushStyle : uint8_t { bsSolid, bsClear, bsHorizontal, bsVertical, bsFDiagonal, bsBDiagonal, bsCross, bsDiagCross };

enum TFontStyle : uint8_t { fsBold = 1, fsItalic = 2, fsUnderline = 4, fsStrikeOut = 8 };
using TFontStyles = uint8_t;

// Text alignment flags of the device (SetTextAlign).
enum : unsigned {
    TA_LEFT = 0, TA_RIGHT = 2, TA_CENTER = 6,
    TA_TOP = 0, TA_BOTTOM = 8, TA_BASELINE = 24,
};
// Polygon fill modes.
enum : int { ALTERNATE = 1, WINDING = 2 };

class TBitmap;

struct TPen {
    TColor Color = clBlack;
    int32_t Width = 1;
    TPenStyle Style = psSolid;
    TPenMode Mode = pmCopy;
    friend bool operator==(const TPen&, const TPen&) = default;
};

struct TBrush {
    TColor Color = clWhite;
    TBrushStyle Style = bsSolid;
    // A pattern brush: the bitmap tiles the fill (the caller keeps it alive).
    std::shared_ptr<const QImage> Bitmap;
    friend bool operator==(const TBrush&, const TBrush&) = default;
};

struct TFont {
    std::string Name = "Arial";
    int32_t Size = 8; // points
    TColor Color = clBlack;
    TFontStyles Style = 0;
    int32_t Escapement = 0; // tenths of a degree, counter-clockwise
    bool Bold() const { return Style & fsBold; }
    bool Italic() const { return Style & fsItalic; }
    void SetBold(bool on) { Style = on ? (Style | fsBold) : (Style & ~fsBold); }
    void SetItalic(bool on) { Style = on ? (Style | fsItalic) : (Style & ~fsItalic); }
    friend bool operator==(const TFont&, const TFont&) = default;
};

// Something a canvas can draw: a bitmap or a metafile.
class TGraphic {
public:
    virtual ~TGraphic() = default;
    virtual int Width() const = 0;
    virtual int Height() const = 0;
    bool Empty() const { return Width() <= 0 || Height() <= 0; }
    // Paints the graphic into the target box of a painter.
    virtual void PaintTo(QPainter& painter, const QRect& target) const = 0;
};

class TCanvas {
public:
    TCanvas() = default;
    TCanvas(const TCanvas&) = delete;
    TCanvas& operator=(const TCanvas&) = delete;
    virtual ~TCanvas() = default;

    TPen Pen;
    TBrush Brush;
    TFont Font;
    TPoint PenPos;
    // Pixels per inch for font sizes (96 for screen, bitmap and metafile;
    // the printer's resolution on a printer canvas).
    int FontPixelsPerInch = 96;

    // Device settings that the class library left to the handle.
    void SetTextCharacterExtra(int pixels) { CharacterExtra_ = pixels; }
    int TextCharacterExtra() const { return CharacterExtra_; }
    void SetTextAlign(unsigned flags) { TextAlign_ = flags; }
    unsigned TextAlign() const { return TextAlign_; }
    void SetPolyFillMode(int mode) { PolyFillMode_ = mode; }
    int PolyFillMode() const { return PolyFillMode_; }

    virtual void MoveTo(int x, int y);
    virtual void LineTo(int x, int y) = 0;
    virtual void Polyline(const TPoint* pts, int count) = 0;
    void Polyline(const std::vector<TPoint>& pts) { Polyline(pts.data(), static_cast<int>(pts.size())); }
    virtual void Polygon(const TPoint* pts, int count) = 0;
    void Polygon(const std::vector<TPoint>& pts) { Polygon(pts.data(), static_cast<int>(pts.size())); }
    virtual void Ellipse(int x1, int y1, int x2, int y2) = 0;
    virtual void Rectangle(int x1, int y1, int x2, int y2) = 0;
    virtual void FillRect(const TRect& r) = 0;
    virtual void Arc(int x1, int y1, int x2, int y2, int x3, int y3, int x4, int y4) = 0;
    virtual void Pie(int x1, int y1, int x2, int y2, int x3, int y3, int x4, int y4) = 0;
    virtual void Chord(int x1, int y1, int x2, int y2, int x3, int y3, int x4, int y4) = 0;
    virtual void TextOut(int x, int y, const std::string& text) = 0;
    virtual void Draw(int x, int y, const TGraphic& graphic) = 0;
    virtual void StretchDraw(const TRect& r, const TGraphic& graphic) = 0;
    virtual TColor GetPixel(int x, int y) = 0;
    virtual void SetPixel(int x, int y, TColor c) = 0;
    // The device's extent (0, 0, width, height).
    virtual TRect ClipRect() const = 0;
    // Whether nothing drawn beyond ClipRect is kept (a picture); false for
    // canvases that keep every primitive (a metafile, the test recorder).
    virtual bool KeepsOnlyItsExtent() const { return false; }

    // Text measures with the current font, letter spacing included; the
    // escapement does not change them.
    virtual TSize TextExtent(const std::string& text);
    int TextWidth(const std::string& text) { return TextExtent(text).cx; }
    int TextHeight(const std::string& text) { return TextExtent(text).cy; }

    // The Qt font for the current Font at this canvas's pixels per inch
    // (pixel size, no kerning, no antialiasing; letter spacing not included).
    QFont MakeQFont() const;
    static QFont MakeQFont(const TFont& font, int pixelsPerInch);

protected:
    // The metrics of MakeQFont(), kept while Font and FontPixelsPerInch stay.
    const QFontMetrics& Metrics();

    int CharacterExtra_ = 0;
    unsigned TextAlign_ = TA_LEFT | TA_TOP;
    int PolyFillMode_ = ALTERNATE;

private:
    std::optional<QFontMetrics> Metrics_;
    TFont MetricsFont_;
    int MetricsPpi_ = 0;
};

// Direct access to a device's 32-bit pixels (0xAARRGGBB words): one-pixel
// lines are put pixel by pixel and the raster pen modes are applied here.
// Bits is null when the device has none.
struct TPixels32 {
    uint32_t* Bits = nullptr;
    std::ptrdiff_t Stride = 0; // words per row
    int Width = 0;
    int Height = 0;
    int Left = 0; // device position of Bits[0]
    int Top = 0;
};

// A canvas over a Qt paint device (raster images and printers). It keeps one
// painter open between calls and sets it up from the pen, brush and font each
// time they change.
class TPainterCanvas : public TCanvas {
public:
    // The overrides below would hide the vector forms.
    using TCanvas::Polygon;
    using TCanvas::Polyline;
    ~TPainterCanvas() override;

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

    // Ends the open painter, so the device can be read or handed on. A
    // borrowed painter (the printer's, which its job ends) stays open.
    void Flush();

protected:
    explicit TPainterCanvas(QPaintDevice* device);
    // A canvas on a painter that its owner begins and ends (a print job's
    // painter, or the painter a graphic is played on); Flush leaves it open
    // and only forgets what the painter was given.
    explicit TPainterCanvas(QPainter& borrowed);
    // The painter, opened on first use (check isActive(): a null device
    // cannot be painted).
    QPainter& Painter();
    bool PainterActive() const;
    // The device's pixels for exact one-pixel lines and the raster pen modes;
    // devices without them (printers) get everything through the painter.
    virtual TPixels32 Pixels32() { return {}; }
    QPaintDevice* Device_ = nullptr;

private:
    QPainter* Ready();
    void StrokeThin(const TPoint* pts, int count, bool closed);
    // Fills and outlines a figure; in a raster pen mode with a visible brush
    // the figure goes through a mask, so each pixel is combined once.
    template <class Box, class Paint> void Figure(Box&& box, Paint&& paint);

    std::unique_ptr<QPainter> Painter_;
    QPainter* Borrowed_ = nullptr;
    std::unique_ptr<TPainterState> State_;
    // Dash pattern position, carried on while each line starts where the
    // last one ended.
    int64_t StylePos_ = 0;
    TPoint StyleEnd_;
    bool StyleGoesOn_ = false;
};

// A canvas over a QImage (the map picture and every bitmap).
class TRasterCanvas : public TPainterCanvas {
public:
    // The image must outlive the canvas; its format should be RGB32.
    explicit TRasterCanvas(QImage* image);
    TColor GetPixel(int x, int y) override;
    void SetPixel(int x, int y, TColor c) override;
    TRect ClipRect() const override;
    bool KeepsOnlyItsExtent() const override { return true; }
    QImage& Image() { Flush(); return *Image_; }
    // The image changed size or was replaced: the painter starts afresh.
    void Rebind(QImage* image);

protected:
    TPixels32 Pixels32() override;

private:
    QImage* Image_;
};

// The class library's bitmap: an image with its own canvas.
class TBitmap : public TGraphic {
public:
    TBitmap();
    TBitmap(int width, int height);
    // A copy holds the same picture (shared until one of them draws) and a
    // canvas of its own in the default state.
    TBitmap(const TBitmap& other);
    TBitmap& operator=(const TBitmap& other);
    ~TBitmap() override;

    int Width() const override { return Image_.width(); }
    int Height() const override { return Image_.height(); }
    void SetSize(int width, int height); // new pixels are white
    void SetWidth(int w) { SetSize(w, Height()); }
    void SetHeight(int h) { SetSize(Width(), h); }
    bool Monochrome = false;

    TCanvas& Canvas();
    // The image; any drawing still open on the canvas is finished first.
    QImage& Image();
    const QImage& Image() const;
    void Assign(const QImage& image);

    // BMP and JPEG (and what else Qt reads) by the file's content; throws
    // EFileError when the file cannot be read.
    void LoadFromFile(const std::string& path);
    // The format comes from the extension (".bmp" when it has none we know).
    void SaveToFile(const std::string& path) const;

    void PaintTo(QPainter& painter, const QRect& target) const override;

private:
    QImage Image_;
    std::unique_ptr<TRasterCanvas> Canvas_;
};
