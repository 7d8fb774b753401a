// A raster under the map: BMP, JPEG and PCX pictures, what the window does
// with its name and menus, a picture that cannot be read, and the raster's
// properties.
#include "MapWinTestSupport.h"

#include "fuzz/PcxSeeds.h"

#include <QLabel>
#include <QLineEdit>
#include <QScrollArea>
#include <QScrollBar>

namespace {

class Raster : public MainWinTest {
protected:
    // The colour text the properties dialog shows, and its sizes.
    std::string PropertiesOf(TForm1& form, int& width, int& height)
    {
        std::string text;
        Ui.ExpectModal(
            [&](QDialog& d) {
                text = d.findChild<QLabel*>("Label6")->text().toStdString();
                width = d.findChild<QLineEdit*>("Edit1")->text().toInt();
                height = d.findChild<QLineEdit*>("Edit2")->text().toInt();
                return int(mrOk);
            },
            "ImageProperties");
        form.ImageProp->trigger();
        Ui.Verify();
        return text;
    }
};

TEST_F(Raster, BmpJpegAndPcxPicturesLieUnderTheMap)
{
    TBitmap picture(30, 20);
    picture.Canvas().Brush.Color = 0x336699;
    picture.Canvas().FillRect(Rect(0, 0, 30, 20));
    picture.SaveToFile(InWork("scan.bmp"));
    picture.SaveToFile(InWork("scan.jpg"));
    AtomicWriteFile(InWork("scan256.pcx"), PcxSeed256());
    AtomicWriteFile(InWork("scan16.PCX"), PcxSeed16());
    const std::string bmp = ReadWholeFile(InWork("scan.bmp"));
    const int bmpBits = static_cast<uint8_t>(bmp[28]);

    struct TCase {
        const char* File;
        int Width, Height;
        std::string Colors;
    };
    const TCase cases[] = {
        {"scan.bmp", 30, 20, bmpBits == 24 ? "16 Million" : "Gazillions of Colors!"},
        {"scan.jpg", 30, 20, "16 Million"},
        {"scan256.pcx", 5, 3, "256 Colors"},
        {"scan16.PCX", 12, 2, "16 Colors"},
    };
    for (const TCase& c : cases) {
        SCOPED_TRACE(c.File);
        TForm1& form = StartWithClassifier();
        form.EnableObjectMenus();
        form.BlinkOn = 1;
        form.MapExtension = ".bim";
        Ui.ExpectOpen(InWork(c.File));
        form.OpenRastr->trigger();
        Ui.Verify();
        EXPECT_EQ(form.Image->PictureWidth(), c.Width);
        EXPECT_EQ(form.Image->PictureHeight(), c.Height);
        EXPECT_EQ(form.MapFileName, InWork(c.File));
        EXPECT_EQ(form.MapExtension, "");
        EXPECT_EQ(VectorizerMode, 1);
        EXPECT_EQ(form.windowTitle().toStdString(), "Norix " + InWork(c.File));
        EXPECT_TRUE(form.OrntMenu->Visible());
        EXPECT_TRUE(form.ImageProp->Enabled());
        EXPECT_FALSE(form.OformMenu->Enabled());
        EXPECT_FALSE(form.DeleteObjMenu->Enabled());
        EXPECT_EQ(form.BlinkOn, 0);
        EXPECT_EQ(Ui.Prompts.back().Detail, "Rastr files|*.bmp;*.jpg;*.pcx|Alles files|*.*");
        int w = 0, h = 0;
        EXPECT_EQ(PropertiesOf(form, w, h), c.Colors);
        EXPECT_EQ(w, c.Width);
        EXPECT_EQ(h, c.Height);
        Form.reset();
        VectorizerMode = 0;
    }
}

TEST_F(Raster, ObjectsDigitisedOverTheRasterAreSavedBesideItUnderItsName)
{
    TBitmap picture(8, 8);
    picture.SaveToFile(InWork("scan.bmp"));
    TForm1& form = StartWithClassifier();
    Ui.ExpectOpen(InWork("scan.bmp"));
    form.OpenRastr->trigger();
    auto obj = std::make_unique<TObj>();
    obj->Kind = 1;
    obj->SetPoints({{1, 2}});
    AppendObject(std::move(obj));
    form.ModifiedFlags[0] = 1;
    form.SaveFile->trigger();
    EXPECT_TRUE(FileExists(InWork("scan.bim")));
    EXPECT_EQ(form.MapFileName, InWork("scan.bim"));
    VectorizerMode = 0;
}

TEST_F(Raster, APictureThatCannotBeReadChangesNothingButTheMenus)
{
    AtomicWriteFile(InWork("bad.pcx"), std::string("\x0a\x05\x01\x02", 4) + std::string(124, '\0') + "xxxx");
    AtomicWriteFile(InWork("bad.jpg"), "not a picture at all");
    struct TCase {
        const char* File;
        const char* Message;
    };
    for (const TCase& c : {TCase{"bad.pcx", "Invalid PCX file format.\rДолжно быть 16 или 256 цветов."},
                           TCase{"bad.jpg", "bad.jpg"}}) {
        SCOPED_TRACE(c.File);
        TForm1& form = StartWithClassifier();
        form.Image->SetPictureSize(40, 30);
        form.MapFileName = InWork("map.bim");
        form.MapExtension = ".bim";
        form.OformMenu->SetEnabled(true);
        Ui.ExpectOpen(InWork(c.File));
        Ui.ExpectMessage(c.Message);
        form.OpenRastr->trigger();
        Ui.Verify();
        EXPECT_EQ(form.Image->PictureWidth(), 40);
        EXPECT_EQ(form.MapFileName, InWork("map.bim"));
        EXPECT_EQ(form.MapExtension, ".bim");
        EXPECT_EQ(VectorizerMode, 0);
        EXPECT_FALSE(form.OformMenu->Enabled());
        EXPECT_TRUE(form.ImageProp->Enabled());
        EXPECT_EQ(form.MapCanvas, &form.Image->Canvas());
        Form.reset();
    }
}

TEST_F(Raster, ACancelledDialogStillSwitchesTheMenus)
{
    TForm1& form = StartWithClassifier();
    form.MapFileName = InWork("old.bin");
    form.MapExtension = ".bin";
    form.OformMenu->SetEnabled(true);
    form.ScrollBox1->verticalScrollBar()->setValue(5);
    Ui.ExpectOpen(std::nullopt);
    form.OpenRastr->trigger();
    Ui.Verify();
    EXPECT_FALSE(form.OformMenu->Enabled());
    EXPECT_TRUE(form.ImageProp->Enabled());
    EXPECT_FALSE(form.OrntMenu->Visible());
    EXPECT_EQ(form.MapExtension, ".bin"); // the open map keeps its family
    EXPECT_EQ(form.ScrollBox1->verticalScrollBar()->value(), 0);
    EXPECT_EQ(form.windowTitle().toStdString(), "Norix " + InWork("old.bin"));
}

} // namespace
