// Bitmaps: drawing and stretching onto a canvas, their own canvas, size
// changes, and BMP/JPEG files.

#include "CanvasTestSupport.h"

#include "platform/Files.h"

#include <QFile>
#include <QTemporaryDir>

#include <gtest/gtest.h>

namespace {

// A 3 x 2 bitmap with six colours.
const TColor Six[2][3] = {{clRed, clLime, clBlue}, {clYellow, clFuchsia, clTeal}};
void FillSix(TBitmap& b)
{
    b.SetSize(3, 2);
    for (int y = 0; y < 2; ++y)
        for (int x = 0; x < 3; ++x)
            b.Canvas().SetPixel(x, y, Six[y][x]);
}

TEST(CanvasBitmaps, DrawCopiesThePixelsWhateverThePenMode)
{
    TBitmap bmp;
    FillSix(bmp);
    TTestRaster r(10, 10);
    r.C.Pen.Mode = pmNotXor;
    r.C.Draw(5, 4, bmp);
    for (int y = 0; y < 2; ++y)
        for (int x = 0; x < 3; ++x)
            EXPECT_EQ(r.At(5 + x, 4 + y), Six[y][x]);
    EXPECT_EQ(r.Ink().size(), 6u);
}

TEST(CanvasBitmaps, StretchDrawRepeatsPixelsWithoutSmoothing)
{
    TBitmap bmp;
    FillSix(bmp);
    TTestRaster r(12, 12);
    r.C.StretchDraw(Rect(2, 2, 8, 6), bmp);
    for (int y = 0; y < 4; ++y)
        for (int x = 0; x < 6; ++x)
            EXPECT_EQ(r.At(2 + x, 2 + y), Six[y / 2][x / 2]) << x << "," << y;
    EXPECT_EQ(r.Ink().size(), 24u);
}

TEST(CanvasBitmaps, DrawingABitmapFinishesItsOwnCanvasFirst)
{
    TBitmap bmp(6, 6);
    bmp.Canvas().Brush.Color = clRed;
    bmp.Canvas().Rectangle(0, 0, 6, 6); // the bitmap's painter is still open
    TTestRaster r(10, 10);
    r.C.Draw(2, 2, bmp);
    EXPECT_EQ(r.At(2, 2), clBlack);
    EXPECT_EQ(r.At(4, 4), clRed);
    EXPECT_EQ(bmp.Image().pixel(3, 3) & 0xFFFFFF, 0xFF0000u);
    // and its canvas goes on drawing afterwards
    bmp.Canvas().Brush.Color = clBlue;
    bmp.Canvas().FillRect(Rect(0, 0, 6, 6));
    EXPECT_EQ(bmp.Image().pixel(3, 3) & 0xFFFFFF, 0x0000FFu);
}

TEST(CanvasBitmaps, BitmapDrawnOntoItsOwnCanvas)
{
    TBitmap bmp(8, 4);
    bmp.Canvas().Brush.Color = clRed;
    bmp.Canvas().FillRect(Rect(0, 0, 4, 4));
    bmp.Canvas().StretchDraw(Rect(4, 0, 8, 4), bmp); // the whole, at half width
    EXPECT_EQ(bmp.Canvas().GetPixel(2, 1), clRed);
    EXPECT_EQ(bmp.Canvas().GetPixel(5, 1), clRed);
    EXPECT_EQ(bmp.Canvas().GetPixel(6, 1), clWhite);
}

TEST(CanvasBitmaps, CopiesAreIndependent)
{
    TBitmap a;
    FillSix(a);
    TBitmap b = a;
    b.Canvas().SetPixel(0, 0, clBlack);
    EXPECT_EQ(a.Canvas().GetPixel(0, 0), clRed);
    EXPECT_EQ(b.Canvas().GetPixel(0, 0), clBlack);
    a = b;
    EXPECT_EQ(a.Canvas().GetPixel(0, 0), clBlack);
    a.Canvas().SetPixel(1, 0, clBlack);
    EXPECT_EQ(b.Canvas().GetPixel(1, 0), clLime);
}

TEST(CanvasBitmaps, SetSizeKeepsThePictureAndWhitensNewPixels)
{
    TBitmap bmp;
    EXPECT_TRUE(bmp.Empty());
    FillSix(bmp);
    bmp.SetWidth(5);
    bmp.SetHeight(4);
    EXPECT_EQ(bmp.Width(), 5);
    EXPECT_EQ(bmp.Height(), 4);
    TCanvas& c = bmp.Canvas();
    EXPECT_EQ(c.ClipRect(), (TRect{0, 0, 5, 4}));
    EXPECT_EQ(c.GetPixel(2, 1), clTeal);
    EXPECT_EQ(c.GetPixel(4, 3), clWhite);
    EXPECT_EQ(c.GetPixel(3, 0), clWhite);
    bmp.SetSize(2, 1);
    EXPECT_EQ(c.GetPixel(1, 0), clLime);
    EXPECT_EQ(c.GetPixel(0, 1), CLR_INVALID);
    EXPECT_EQ(bmp.Image().format(), QImage::Format_RGB32);
}

class CanvasBitmapFiles : public ::testing::Test {
protected:
    QTemporaryDir Dir;
    std::string Path(const char* name) const { return Dir.filePath(name).toStdString(); }
    static TBitmap Picture()
    {
        TBitmap b(40, 30);
        TCanvas& c = b.Canvas();
        c.Brush.Color = RGB(200, 60, 20);
        c.FillRect(Rect(0, 0, 20, 30));
        c.Brush.Color = RGB(30, 90, 220);
        c.FillRect(Rect(20, 0, 40, 30));
        c.Pen.Color = clBlack;
        c.MoveTo(0, 15);
        c.LineTo(40, 15);
        return b;
    }
    static std::string Head(const std::string& path, int n)
    {
        return ReadWholeFile(path).substr(0, size_t(n));
    }
};

TEST_F(CanvasBitmapFiles, BmpRoundTripIsExact)
{
    TBitmap a = Picture();
    a.SaveToFile(Path("pic.bmp"));
    EXPECT_EQ(Head(Path("pic.bmp"), 2), "BM");
    TBitmap b;
    b.LoadFromFile(Path("pic.bmp"));
    EXPECT_TRUE(SameImage(a.Image(), b.Image()));
    EXPECT_FALSE(b.Monochrome);
}

TEST_F(CanvasBitmapFiles, JpegRoundTripIsClose)
{
    TBitmap a = Picture();
    a.SaveToFile(Path("pic.JPG"));
    EXPECT_EQ(Head(Path("pic.JPG"), 2), "\xFF\xD8");
    TBitmap b;
    b.LoadFromFile(Path("pic.JPG"));
    ASSERT_EQ(b.Width(), 40);
    ASSERT_EQ(b.Height(), 30);
    // Away from the edges the colours come back within a few steps.
    for (auto [x, y] : {std::pair{5, 5}, {30, 25}, {10, 25}, {35, 4}}) {
        const QRgb p = a.Image().pixel(x, y), q = b.Image().pixel(x, y);
        EXPECT_NEAR(qRed(p), qRed(q), 10) << x << "," << y;
        EXPECT_NEAR(qGreen(p), qGreen(q), 10);
        EXPECT_NEAR(qBlue(p), qBlue(q), 10);
    }
}

TEST_F(CanvasBitmapFiles, UnknownExtensionWritesBmp)
{
    TBitmap a = Picture();
    a.SaveToFile(Path("pic.xyz"));
    a.SaveToFile(Path("noext"));
    EXPECT_EQ(Head(Path("pic.xyz"), 2), "BM");
    EXPECT_EQ(Head(Path("noext"), 2), "BM");
}

TEST_F(CanvasBitmapFiles, MonochromeBmpLoadsAsColourImageAndSaysSo)
{
    QImage mono(16, 8, QImage::Format_Mono);
    mono.fill(1);
    mono.setPixel(3, 2, 0);
    ASSERT_TRUE(mono.save(QString::fromStdString(Path("mono.bmp")), "BMP"));
    TBitmap b;
    b.LoadFromFile(Path("mono.bmp"));
    EXPECT_TRUE(b.Monochrome);
    EXPECT_EQ(b.Image().format(), QImage::Format_RGB32);
    EXPECT_NE(b.Canvas().GetPixel(3, 2), b.Canvas().GetPixel(4, 2));
}

TEST_F(CanvasBitmapFiles, UnreadableFilesFailWithTheirNameAndLeaveTheBitmap)
{
    TBitmap a = Picture();
    a.SaveToFile(Path("good.bmp"));
    a.SaveToFile(Path("good.jpg"));
    const std::string bmp = ReadWholeFile(Path("good.bmp"));
    const std::string jpg = ReadWholeFile(Path("good.jpg"));
    AtomicWriteFile(Path("cut.bmp"), bmp.substr(0, bmp.size() / 2));
    AtomicWriteFile(Path("cut.jpg"), jpg.substr(0, jpg.size() - 40));
    AtomicWriteFile(Path("junk.bmp"), "this is no picture at all");
    AtomicWriteFile(Path("empty.bmp"), "");

    for (const char* name : {"missing.bmp", "cut.bmp", "cut.jpg", "junk.bmp", "empty.bmp"}) {
        TBitmap b = Picture();
        const std::string path = Path(name);
        try {
            b.LoadFromFile(path);
            ADD_FAILURE() << name << " loaded";
        } catch (const EFileError& e) {
            EXPECT_EQ(std::string(e.what()).rfind("Не удалось открыть рисунок " + path, 0), 0u) << e.what();
            EXPECT_EQ(e.FileName, path);
        }
        EXPECT_TRUE(SameImage(b.Image(), a.Image())) << name;
    }
}

TEST_F(CanvasBitmapFiles, SaveFailuresThrow)
{
    TBitmap empty;
    EXPECT_THROW(empty.SaveToFile(Path("empty.bmp")), EFileError);
    EXPECT_FALSE(FileExists(Path("empty.bmp")));
    TBitmap a = Picture();
    EXPECT_THROW(a.SaveToFile(Path("no/such/folder/pic.bmp")), EFileError);
}

} // namespace
