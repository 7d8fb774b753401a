// Metafiles written by other programs through the two commands that take
// them: "MetaFile → Импорт" and "Растр → Открыть". The picture (see
// support/ForeignEmf.h) must show its fills where they are; a damaged or
// oversized metafile gets a message and changes nothing.
#include "MapWinTestSupport.h"

#include "platform/Metafile.h"
#include "support/ForeignEmf.h"

#include <QLabel>

#include <cstring>

namespace {

// Writes small EMF files into the work folder, answers the open dialog with one of them through
// the scripted UI, triggers the command and looks at the window. Good files are judged by picture
// size and sample pixels, bad ones by the message and by window state set beforehand. Each
// expected dialog must be queued before the trigger, because the command opens it while it runs;
// Ui.Verify comes after.
class ForeignMetafileImport : public MainWinTest {
protected:
    void SetUp() override
    {
        // The base set-up comes first even when the test is skipped, because TearDown still runs
        // after a skip and restores the folder and environment saved there.
        MainWinTest::SetUp();
        if (!HaveForeignEmfWriter()) GTEST_SKIP() << "built without libuemf (libuemf-dev)";
    }
    static void ExpectPicture(const QImage& img)
    {
        // QImage::pixel returns alpha in the top byte; the mask drops it, so 0xFF00CC00 compares
        // equal to 0x00CC00.
        for (const TForeignEmfPixel& p : kForeignEmfPixels)
            EXPECT_EQ(img.pixel(p.X, p.Y) & 0xFFFFFF, p.Rgb) << "at " << p.X << ", " << p.Y;
    }
    // A metafile whose frame claims far more pixels than a picture may hold.
    std::string Oversized()
    {
        WriteForeignEmf(InWork("ink.emf"));
        std::string bytes = ReadWholeFile(InWork("ink.emf"));
        // Bytes 32 and 36 of an EMF header hold the right and bottom of the frame in hundredths of
        // a millimetre, so 2000000 claims 20 metres each way.
        const int32_t right = 2000000, bottom = 2000000;
        std::memcpy(bytes.data() + 32, &right, 4);
        std::memcpy(bytes.data() + 36, &bottom, 4);
        AtomicWriteFile(InWork("huge.emf"), bytes);
        return InWork("huge.emf");
    }
};

TEST_F(ForeignMetafileImport, TheMetafileImportShowsInkscapeAndLibreOfficePictures)
{
    WriteForeignEmf(InWork("ink.emf"));
    WriteForeignEmf(InWork("lo.emf"), true);
    for (const char* file : {"ink.emf", "lo.emf"}) {
        SCOPED_TRACE(file);
        TForm1& form = StartWithClassifier();
        Ui.ExpectOpen(InWork(file));
        form.MetaFileImport->trigger();
        Ui.Verify();
        EXPECT_EQ(form.Image->PictureWidth(), 220); // its own size and a tenth
        EXPECT_EQ(form.Image->PictureHeight(), 110);
        ExpectPicture(form.Image->Picture());
        EXPECT_TRUE(TMetafile::ClipboardHasMetafile());
        EXPECT_TRUE(form.MetaPlusButton->isEnabled());
        // The window goes before the next pass, since Start builds the new one before its
        // assignment would drop the old.
        Form.reset();
    }
}

TEST_F(ForeignMetafileImport, TheRasterCommandTakesAMetafileAsItsPicture)
{
    WriteForeignEmf(InWork("scan.EMF"));
    TForm1& form = StartWithClassifier();
    Ui.ExpectOpen(InWork("scan.EMF"));
    form.OpenRastr->trigger();
    Ui.Verify();
    // Here the size is taken as it is, without the tenth that the import command adds.
    EXPECT_EQ(form.Image->PictureWidth(), 200);
    EXPECT_EQ(form.Image->PictureHeight(), 100);
    ExpectPicture(form.Image->Picture());
    EXPECT_EQ(form.MapFileName, InWork("scan.EMF"));
    EXPECT_EQ(VectorizerMode, 1);
    EXPECT_TRUE(form.OrntMenu->Visible());
    Ui.ExpectModal(
        [&](QDialog& d) {
            EXPECT_EQ(d.findChild<QLabel*>("Label6")->text().toStdString(), "Gazillions of Colors!");
            return int(mrOk);
        },
        "ImageProperties");
    form.ImageProp->trigger();
    Ui.Verify();
    VectorizerMode = 0;
}

TEST_F(ForeignMetafileImport, BadMetafilesAreRefusedWithAMessageAndChangeNothing)
{
    AtomicWriteFile(InWork("bad.emf"), "not a metafile at all");
    AtomicWriteFile(InWork("old.wmf"), std::string("\xd7\xcd\xc6\x9a", 4) + std::string(40, '\0'));
    WriteForeignEmf(InWork("ink.emf"));
    // The first 300 bytes reach past the fixed header fields, so the file starts as a proper EMF
    // and ends too soon.
    AtomicWriteFile(InWork("cut.emf"), ReadWholeFile(InWork("ink.emf")).substr(0, 300));
    const std::string huge = Oversized();
    struct TCase {
        const char* File;
        const char* Message;
    };
    const TCase cases[] = {
        {"bad.emf", "Не удалось прочитать метафайл"},
        {"old.wmf", "это не метафайл EMF"},
        {"cut.emf", "обрезан"},
        {"huge.emf", "слишком велик"},
    };
    for (const TCase& c : cases) {
        SCOPED_TRACE(c.File);
        for (bool raster : {false, true}) {
            SCOPED_TRACE(raster);
            TForm1& form = StartWithClassifier();
            // A known picture size and map name, so that even a partial change by the refused file
            // shows.
            form.Image->SetPictureSize(40, 30);
            form.MapFileName = InWork("map.bim");
            Ui.ExpectOpen(InWork(c.File));
            Ui.ExpectMessage(c.Message);
            (raster ? form.OpenRastr : form.MetaFileImport)->trigger();
            Ui.Verify();
            EXPECT_EQ(form.Image->PictureWidth(), 40);
            EXPECT_EQ(form.Image->PictureHeight(), 30);
            EXPECT_EQ(form.MapFileName, InWork("map.bim"));
            EXPECT_EQ(VectorizerMode, 0);
            Form.reset();
        }
    }
}

} // namespace
