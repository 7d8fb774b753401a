// The other file commands: a raster under the map (which puts the window in
// vectorizer mode), the raster's properties, the sheet passport and the
// orientation results.
#include "mainwin/MainUnit.h"

#include "common/DVarGlob.h"
#include "dialogkit/ImagPropFrm.h"
#include "dialogkit/OrnPresizUnit.h"
#include "dialogkit/PaspForm.h"
#include "mainwin/Hourglass.h"
#include "model/PcxUnit.h"
#include "model/SaveReadBis.h"
#include "platform/BinaryIO.h"
#include "platform/Files.h"
#include "platform/Metafile.h"

#include <QBuffer>
#include <QImageReader>
#include <QScrollArea>
#include <QScrollBar>

namespace {

// Bits per pixel a picture file stores: a BMP's header field, a JPEG's
// components (8 for grey, else 24); what Qt makes of anything else.
int PixelBitsOfFile(const std::string& bytes)
{
    if (bytes.size() >= 30 && bytes[0] == 'B' && bytes[1] == 'M')
        return static_cast<uint8_t>(bytes[28]) | (static_cast<uint8_t>(bytes[29]) << 8);
    QByteArray data = QByteArray::fromRawData(bytes.data(), static_cast<qsizetype>(bytes.size()));
    QBuffer buffer(&data);
    buffer.open(QIODevice::ReadOnly);
    QImageReader reader(&buffer);
    const QImage::Format format = reader.imageFormat();
    if (reader.format() == "jpeg") return format == QImage::Format_Grayscale8 ? 8 : 24;
    if (format == QImage::Format_Invalid) return 0;
    return QImage(1, 1, format).depth();
}

std::string ColorText(int bits)
{
    switch (bits) {
    case 1: return "Monochrome";
    case 4: return "16 Colors";
    case 8: return "256 Colors";
    case 15: return "32768 Col";
    case 16: return "65536 Col";
    case 24: return "16 Million";
    case 32: return "Gazillions of Colors!";
    default: return "Custom color scheme";
    }
}

} // namespace

bool TForm1::LoadRaster(const std::string& FileName)
{
    THourglass hourglass;
    const std::string ext = ExtractFileExt(FileName);
    TBitmap picture;
    int bits = 0;
    try {
        if (ext == ".pcx" || ext == ".PCX") {
            TPCXBitmap pcx;
            try {
                pcx.LoadFromFile(FileName);
            } catch (const EInvalidGraphic&) {
                hourglass.Release();
                Ui().MessageDlg("Invalid PCX file format.\rДолжно быть 16 или 256 цветов.", mtError, mbOK);
                return false;
            }
            bits = pcx.Kind() == TPcxKind::Colors256 ? 8 : pcx.Kind() == TPcxKind::Colors16 ? 4 : 0;
            if (bits == 0) bits = PixelBitsOfFile(ReadWholeFile(FileName));
            picture = pcx;
        } else if (IsMetafileName(FileName)) {
            // a metafile becomes a bitmap of its own size, white under it
            TMetafile metafile;
            metafile.LoadFromFile(FileName);
            CheckMetafileSize(metafile, FileName);
            picture.SetSize(metafile.Width(), metafile.Height());
            picture.Canvas().Brush.Color = clWhite;
            picture.Canvas().Brush.Style = bsSolid;
            picture.Canvas().FillRect(Rect(0, 0, metafile.Width(), metafile.Height()));
            picture.Canvas().Draw(0, 0, metafile);
            bits = 32;
        } else {
            picture.LoadFromFile(FileName);
            bits = PixelBitsOfFile(ReadWholeFile(FileName));
        }
    } catch (const EFileError& e) {
        // a file that is no picture, or a damaged one: the picture stays
        hourglass.Release();
        Ui().ShowMessage(e.what());
        return false;
    }
    Image->SetPictureSize(picture.Width(), picture.Height());
    Image->Canvas().Draw(0, 0, picture);
    Image->Refresh();
    RestoreMapCanvas();
    RasterPixelBits = bits;
    return true;
}

void TForm1::RastrImprtClick()
{
    DisableObjectMenus();
    BlinkOn = 0;
    OpenDialog2.InitialDir = ProgramFolder;
    OpenDialog2.FilterIndex = 1;
    std::string name;
    if (Ui().OpenDialog(OpenDialog2, name) && !name.empty() && LoadRaster(name)) {
        MapFileName = name;
        VectorizerMode = 1;
        // the objects digitised over it are saved beside it under its name
        MapExtension.clear();
        MapFileOnDisk_.clear();
    }
    MenuEvent(TMenuEvent::RasterImported);
    ScrollBox1->horizontalScrollBar()->setValue(0);
    ScrollBox1->verticalScrollBar()->setValue(0);
    setWindowTitle(QString::fromStdString(WindowTitle + " " + MapFileName));
}

void TForm1::ImagePropClick()
{
    if (Image->PictureWidth() <= 0 || Image->PictureHeight() <= 0) return;
    ShowPropImgFrm(this, Image->PictureWidth(), Image->PictureHeight(), ColorText(RasterPixelBits));
}

void TForm1::PsprtClick()
{
    if (!MapFileName.empty()) ShowPasportFrm(this, MapFileName);
}

void TForm1::OrnPresizMenuClick()
{
    const std::string dor = ChangeFileExt(MapFileName, ".dor");
    const std::string existing = ExistingFile(dor);
    if (!existing.empty()) ShowOrnPresizFrm(this, existing);
    else Ui().ShowMessage("Файл не существует  " + dor);
}
