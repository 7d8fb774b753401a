// The classifier editor: semantics lines built from the boxes, the pair saved
// and loaded again, sign pictures drawn on the grid and added to the sign
// file, browsing the pictures, and the damaged files it is given.

#include "ModelTestSupport.h"

#include "common/MainFormBase.h"
#include "model/KlsfktrUnit.h"
#include "model/ZnakUnit.h"
#include "platform/BinaryIO.h"

#include <QLabel>
#include <QLineEdit>
#include <QListWidget>
#include <QPlainTextEdit>
#include <QPushButton>
#include <QSpinBox>
#include <QTextBlock>
#include <QTextCursor>
#include <QTextDocument>

#include <functional>

namespace {

// Builds the expected picture from offsets counted from the sign's point, not from grid cells:
// cell (7, 7) becomes offset (3, 3). Offsets are stored in the order given, so a byte comparison
// through RecordBytes also depends on that order. Count is one byte, which limits a picture made
// here to 255 pixels.
SignPicture Pic(int32_t code, TColor color, std::vector<std::pair<int, int>> pixels)
{
    SignPicture p;
    p.Code = code;
    p.Color = color;
    p.Count = static_cast<uint8_t>(pixels.size());
    for (size_t i = 0; i < pixels.size(); ++i) {
        p.Dx[i] = pixels[i].first;
        p.Dy[i] = pixels[i].second;
    }
    return p;
}

// Runs the picture through the program's own record writer, so expected file contents follow the
// same layout as the files being checked. The tests below rely on one such record taking 1812
// bytes.
std::string RecordBytes(const SignPicture& p)
{
    TBinaryWriter w;
    WriteSignPicture(w, p);
    return w.Bytes();
}

// Finds a widget by object name and type. A miss is recorded as a failure but does not stop the
// test, so null can come back; Click, SetText and LabelText check for it before using the pointer.
template <class T> T* Child(QWidget& form, const char* name)
{
    T* w = form.findChild<T*>(QString::fromLatin1(name));
    EXPECT_NE(w, nullptr) << name;
    return w;
}

void Click(QWidget& form, const char* name)
{
    if (auto* b = Child<QPushButton>(form, name)) b->click();
}

void SetText(QWidget& form, const char* name, const std::string& text)
{
    if (auto* e = Child<QLineEdit>(form, name)) e->setText(QString::fromStdString(text));
}

std::string LabelText(QWidget& form, const char* name)
{
    auto* l = Child<QLabel>(form, name);
    return l ? l->text().toStdString() : std::string();
}

class KlsfktrTest : public ModelTest {
protected:
    // The base set-up goes first because Dir is used after it. The sign table is shared by the
    // whole program, so it is released here and again in TearDown to keep pictures of one test
    // from reaching the next. ProgramFolder then points into the test's temporary directory.
    void SetUp() override
    {
        ModelTest::SetUp();
        ReleaseSignTable();
        ProgramFolder = Dir.path().toStdString();
    }
    void TearDown() override
    {
        ReleaseSignTable();
        ModelTest::TearDown();
    }
    // The editor through its export; the body works on the shown form.
    void Edit(const std::function<void(TKlsfktrFrm&)>& body)
    {
        Ui.ExpectModal([&](QDialog& f) {
            auto* form = dynamic_cast<TKlsfktrFrm*>(&f);
            EXPECT_NE(form, nullptr);
            if (form) body(*form);
            return mrCancel;
        }, "KlsfktrFrm");
        KlassifktrFrm(nullptr);
        EXPECT_TRUE(Ui.AllAnswered());
    }
    // Marks grid cells (column, row) with left clicks inside them.
    static void Mark(TKlsfktrFrm& f, std::vector<std::pair<int, int>> cells)
    {
        for (auto [c, r] : cells) f.GridImage->OnMouseDown(mbLeft, 0, 25 + 10 * c, 15 + 10 * r);
    }
    // A right click turns the marked cells into f.Picture, taking the code from CodeEdit and the
    // colour from the pen at that moment. Both must be set before this call. The marks stay on the
    // grid, so a later Build can reuse them under another code.
    static void Build(TKlsfktrFrm& f) { f.GridImage->OnMouseDown(mbRight, 0, 100, 100); }

    // Returns the full path so that it can be handed straight to ExpectOpen. Loading looks for the
    // sign file under the same base name: bad.smn goes with bad.ris.
    std::string WriteSmn(const std::string& name, const std::vector<std::string>& lines)
    {
        const std::string p = Path(name);
        WriteTextLines(p, lines);
        return p;
    }

    // The main window that receives the saved pair when the user answers Yes. It is not passed to
    // the editor, yet the tests can see there whether the lines were taken over.
    TMainFormBase Form;
};

// The fields are name, code, pen colour, pen width, pen style, brush style and brush colour, each
// closed by a semicolon. A name starting with "..." continues the group opened above it, so code
// 3001 is shown as "Колодцы...артезианские" when pictures are browsed.
const std::vector<std::string> kLines = {
    "Дороги;1100;0;1;1;8;0;",
    "Колодцы...с ветряком;3000;255;1;1;1;0;",
    "...артезианские;3001;255;1;1;1;0;",
    "Канал;2310;255;2;3;8;16777215;",
};

// --- creating, semantics lines ------------------------------------------

TEST_F(KlsfktrTest, OpensAsTheClassifierEditorAndForgetsTheCurrentCode)
{
    // Any value other than -1 serves here; it makes the reset visible in the check after the form
    // has closed.
    CurrentCode = 2130;
    Edit([&](TKlsfktrFrm& f) {
        EXPECT_EQ(f.windowTitle().toStdString(), "Классификатор");
        EXPECT_EQ(LabelText(f, "TitleLabel"), "СОЗДАНИЕ И КОРРЕКТИРОВКА КЛАССИФИКАТОРА");
        EXPECT_EQ(Child<QPushButton>(f, "AddPictureButton")->text().toStdString(), "Добавить ");
        EXPECT_FALSE(f.AddPictureButton->isEnabled());
        EXPECT_EQ(f.PenColor, clBlack);
        EXPECT_EQ(f.PenWidth, 1);
        EXPECT_EQ(f.PenStyle, psSolid);
        EXPECT_EQ(f.BrushColor, clWhite);
        EXPECT_EQ(f.BrushStyle, bsClear);
        EXPECT_TRUE(f.ZnakList.empty());
        EXPECT_EQ(f.ChangedFlag, 0);
        // the grid's middle cell marks the sign's point
        EXPECT_EQ(f.GridImage->Canvas().GetPixel(95, 85), clBlue);
        // This point lies on the red grid line at the left edge, while (25, 15) is inside the
        // first cell, which is white because nothing is marked yet.
        EXPECT_EQ(f.GridImage->Canvas().GetPixel(20, 50), clRed);
        EXPECT_EQ(f.GridImage->Canvas().GetPixel(25, 15), clWhite);
    });
    EXPECT_EQ(CurrentCode, -1);
}

TEST_F(KlsfktrTest, AddBuildsALineFromTheBoxesPenAndBrush)
{
    // Colour answers are used in the order they are queued, so the pen colour button has to be
    // clicked before the brush colour button.
    Edit([&](TKlsfktrFrm& f) {
        Ui.ExpectColor(clRed);  // pen colour
        Ui.ExpectColor(clBlue); // brush colour
        SetText(f, "NameEdit", "Дорога грунтовая");
        SetText(f, "CodeEdit", "1110");
        Child<QSpinBox>(f, "PenWidthEdit")->setValue(3);
        Click(f, "PenDashButton");
        Click(f, "PenColorButton");
        Click(f, "BrushCrossButton");
        Click(f, "BrushColorButton");
        Click(f, "AddButton");
        // a second line goes below the first
        SetText(f, "NameEdit", "Тропа");
        SetText(f, "CodeEdit", "1120");
        Click(f, "PenClearButton");
        Click(f, "BrushClearButton");
        Click(f, "AddButton");
        EXPECT_EQ(f.SemanticsLines(), (std::vector<std::string>{"Дорога грунтовая;1110;255;3;2;6;16711680;",
                                                                 "Тропа;1120;255;3;6;8;16711680;"}));
        EXPECT_EQ(f.ChangedFlag, 1);
    });
}

// The semicolon separates the fields, so a name containing one would shift the code and everything
// after it. Either refusal must leave the text and ChangedFlag untouched, otherwise an unchanged
// classifier would count as edited.
TEST_F(KlsfktrTest, AddRefusesACodeThatIsNoNumberAndANameWithASeparator)
{
    Edit([&](TKlsfktrFrm& f) {
        Ui.ExpectMessage("'11a' is not a valid integer value");
        Ui.ExpectMessage("Название не должно содержать символ \";\"");
        SetText(f, "NameEdit", "Дорога");
        SetText(f, "CodeEdit", "11a");
        Click(f, "AddButton");
        SetText(f, "NameEdit", "Дорога;2");
        SetText(f, "CodeEdit", "1100");
        Click(f, "AddButton");
        EXPECT_TRUE(f.SemanticsLines().empty());
        EXPECT_EQ(f.ChangedFlag, 0);
    });
}

TEST_F(KlsfktrTest, SelectingALineFillsTheNameAndCodeBoxes)
{
    Edit([&](TKlsfktrFrm& f) {
        f.SetSemanticsLines(kLines);
        // Blocks are numbered from 0, so block 3 is the fourth line, "Канал". KeepAnchor stretches
        // the selection to the end of that line, and setting the cursor is what makes the editor
        // fill its boxes.
        QTextCursor c(f.RichEdit1->document()->findBlockByNumber(3));
        c.movePosition(QTextCursor::EndOfBlock, QTextCursor::KeepAnchor);
        f.RichEdit1->setTextCursor(c);
        EXPECT_EQ(f.NameEdit->text().toStdString(), "Канал");
        EXPECT_EQ(f.CodeEdit->text().toStdString(), "2310");
    });
}

TEST_F(KlsfktrTest, SearchListsEveryLineOfTheCodeTheLastOneToo)
{
    Edit([&](TKlsfktrFrm& f) {
        Ui.ExpectMessage("'x' is not a valid integer value");
        // The code looked for stands in the first and in the last line, with another code between
        // them, so a search that stops at the first hit or one line early would not give two
        // results.
        f.SetSemanticsLines({"Дороги;1100;0;1;1;8;0;", "Канал;2310;255;2;3;8;0;", "Дороги 2;1100;0;2;1;8;0;"});
        SetText(f, "SearchEdit", "1100");
        Click(f, "SearchButton");
        auto* list = Child<QListWidget>(f, "SearchList");
        ASSERT_EQ(list->count(), 2);
        EXPECT_EQ(list->item(0)->text().toStdString(), "Дороги;1100;0;1;1;8;0;");
        EXPECT_EQ(list->item(1)->text().toStdString(), "Дороги 2;1100;0;2;1;8;0;");
        SetText(f, "SearchEdit", "x");
        Click(f, "SearchButton");
        // A search text that is no number also empties the list, so the results of the previous
        // search are not left standing under the new text.
        EXPECT_EQ(list->count(), 0);
    });
}

// --- saving and loading the pair ----------------------------------------

TEST_F(KlsfktrTest, SavedPairLoadsBackAndGoesToTheMainWindowOnYes)
{
    const std::string base = Path("my");
    Edit([&](TKlsfktrFrm& f) {
        Ui.ExpectSave(base + ".smn");
        Ui.ExpectYesNo("Учесть измениения немедленно?", true);
        f.SetSemanticsLines(kLines);
        SetText(f, "CodeEdit", "3001");
        Mark(f, {{7, 7}, {8, 7}, {7, 9}});
        Build(f);
        Click(f, "AddPictureButton"); // no sign file yet: kept in the editor
        Click(f, "SaveButton");
        EXPECT_EQ(f.ChangedFlag, 0);
    });
    // the semantics list in Windows-1251 with CRLF, the pictures beside it
    EXPECT_EQ(Get(base + ".smn"), Utf8ToCp1251(JoinLinesCrlf(kLines)));
    const TRisContents ris = ReadRisFile(base + ".ris");
    ASSERT_EQ(ris.Records.size(), 1u);
    // Four is subtracted from column and row: (7, 7) gives (3, 3), (7, 9) gives (3, 5) and (8, 7)
    // gives (4, 3). The cells are read column by column, which puts (3, 5) ahead of (4, 3)
    // although it was marked last. The colour is black because the pen was not changed.
    EXPECT_EQ(ris.Records[0], Pic(3001, clBlack, {{3, 3}, {3, 5}, {4, 3}}));
    EXPECT_EQ(ris.TrailingBytes, 0u);
    // taken into the main window at once
    EXPECT_EQ(Form.RichEdit1->Lines, kLines);
    // The combo box receives one entry per line and holds just the name as written, so the
    // continued name keeps its leading dots here.
    ASSERT_EQ(Form.ComboBox1->ItemCount(), 4);
    EXPECT_EQ(Form.ComboBox1->Item(2), "...артезианские");
    EXPECT_EQ(SemanticsFileName, base + ".smn");
    EXPECT_EQ(SignTableFileName, base + ".ris");
    ASSERT_NE(SignTable(), nullptr);
    EXPECT_NE(SignTable()->Find(3001), nullptr);

    // a new editor loads the same pair back
    Edit([&](TKlsfktrFrm& f) {
        Ui.ExpectOpen(base + ".smn");
        Click(f, "LoadButton");
        EXPECT_EQ(f.SemanticsLines(), kLines);
        ASSERT_EQ(f.ZnakList.size(), 1u);
        EXPECT_EQ(f.ZnakList[0], ris.Records[0]);
        EXPECT_EQ(f.PictureIndex, 0);
        EXPECT_EQ(LabelText(f, "SmnFileLabel"), base + ".smn");
        EXPECT_EQ(LabelText(f, "RisFileLabel"), base + ".ris");
    });
}

TEST_F(KlsfktrTest, SavingAgainKeepsTheSignFileAndNoLeavesTheMainWindowAlone)
{
    const std::string base = Path("pair");
    // The map gets a pair of its own under another name, so that a takeover after the answer No
    // would show in SignTableFileName.
    SignTableFileName = Path("sem100n.ris");
    WriteRisFile(SignTableFileName, {Pic(1, clRed, {{3, 3}})});
    Edit([&](TKlsfktrFrm& f) {
        // This first answer has no extension, yet the results are found as pair.smn and pair.ris.
        // The second save names the .smn file in full and reaches the same pair.
        Ui.ExpectSave(base);
        Ui.ExpectYesNo("Учесть", false);
        Ui.ExpectSave(base + ".smn");
        Ui.ExpectYesNo("Учесть", false);
        // The editor starts with the map's sign file as its own. New lets go of it, so the save
        // creates a fresh sign file beside the semantics file.
        Click(f, "NewButton");
        EXPECT_EQ(LabelText(f, "SmnFileLabel"), "Новый");
        EXPECT_EQ(LabelText(f, "RisFileLabel"), "Новый");
        f.SetSemanticsLines({"Канал;2310;255;2;3;8;0;"});
        f.ZnakList = {Pic(2310, clBlue, {{3, 3}})};
        Click(f, "SaveButton");
        EXPECT_EQ(ReadRisFile(base + ".ris").Records, f.ZnakList);
        // pictures go into an existing sign file only through "Добавить "
        f.ZnakList.push_back(Pic(2311, clBlue, {{4, 4}}));
        f.SetSemanticsLines({"Канал;2310;255;2;3;8;0;", "Канава;2311;255;1;1;8;0;"});
        Click(f, "SaveButton");
    });
    EXPECT_EQ(ReadRisFile(base + ".ris").Records, (std::vector<SignPicture>{Pic(2310, clBlue, {{3, 3}})}));
    EXPECT_EQ(ReadTextLines(base + ".smn").size(), 2u);
    // No: the map keeps drawing from its own pair
    EXPECT_EQ(SignTableFileName, Path("sem100n.ris"));
    EXPECT_TRUE(Form.RichEdit1->Lines.empty());
}

TEST_F(KlsfktrTest, SavingOverAnotherSignFileSaysThePendingPicturesWereNotWritten)
{
    const std::string base = Path("old");
    WriteRisFile(base + ".ris", {Pic(5, clRed, {{3, 3}})});
    const std::string before = Get(base + ".ris");
    Edit([&](TKlsfktrFrm& f) {
        Ui.ExpectSave(base + ".smn");
        // The number in brackets is the count of pictures held in the editor, one here. The
        // semantics are still saved, so the question about taking the changes over follows the
        // message.
        Ui.ExpectMessage("не изменён: рисунки редактора (1) в него не записаны");
        Ui.ExpectYesNo("Учесть", false);
        Click(f, "NewButton");
        f.ZnakList = {Pic(6, clBlue, {{3, 3}})};
        Click(f, "SaveButton");
        EXPECT_EQ(f.ZnakList.size(), 1u); // still in the editor
    });
    EXPECT_EQ(Get(base + ".ris"), before);
}

TEST_F(KlsfktrTest, CancelledFileDialogsChangeNothing)
{
    Edit([&](TKlsfktrFrm& f) {
        // An empty optional stands for a dialog closed without choosing a file.
        Ui.ExpectOpen(std::nullopt);
        Ui.ExpectSave(std::nullopt);
        f.SetSemanticsLines(kLines);
        Click(f, "LoadButton");
        Click(f, "SaveButton");
        EXPECT_EQ(f.SemanticsLines(), kLines);
    });
    EXPECT_TRUE(ListFiles(Dir.path().toStdString(), ".smn").empty());
}

TEST_F(KlsfktrTest, LoadingDamagedFilesSaysSoAndKeepsEverything)
{
    const std::vector<std::string> lines = {"Дороги;1100;0;1;1;8;0;", "Испорченная;23x;255;2;3;8;0;", "Без полей"};
    const std::string smn = WriteSmn("bad.smn", lines);
    // two whole records and 100 bytes of a third
    const std::string ris = RecordBytes(Pic(1100, clRed, {{3, 3}})) + RecordBytes(Pic(2300, clRed, {{4, 4}}))
                            + std::string(100, '\x7');
    Put("bad.ris", ris);
    Edit([&](TKlsfktrFrm& f) {
        Ui.ExpectOpen(smn);
        Ui.ExpectMessage("строки не в формате классификатора: 2, 3");
        Ui.ExpectMessage("последняя запись неполная (100 байт)");
        Click(f, "LoadButton");
        EXPECT_EQ(f.SemanticsLines(), lines);
        ASSERT_EQ(f.ZnakList.size(), 2u);
        EXPECT_EQ(f.ZnakList[1].Code, 2300);
    });
    // Loading reads the two whole records and leaves the 100 extra bytes in the file; nothing is
    // cut off or rewritten on disk.
    EXPECT_EQ(Get(Path("bad.ris")), ris);
}

TEST_F(KlsfktrTest, AMissingSemanticsFileChangesNothing)
{
    Edit([&](TKlsfktrFrm& f) {
        Ui.ExpectOpen(Path("none.smn"));
        Ui.ExpectMessage("none.smn");
        f.SetSemanticsLines(kLines);
        f.ZnakList = {Pic(1, clRed, {})};
        // The name is remembered before the attempt, because a failed load must not move the
        // editor to a sign file beside the missing one. Otherwise later pictures would be added to
        // a different file than before.
        const std::string signFile = f.SignFile;
        Click(f, "LoadButton");
        EXPECT_EQ(f.SemanticsLines(), kLines);
        EXPECT_EQ(f.ZnakList.size(), 1u);
        EXPECT_EQ(f.SignFile, signFile);
    });
}

TEST_F(KlsfktrTest, NewClearsTheEditorButNotTheMapsSignFile)
{
    SignTableFileName = Path("sem100n.ris");
    Edit([&](TKlsfktrFrm& f) {
        EXPECT_EQ(f.SignFile, SignTableFileName);
        f.SetSemanticsLines(kLines);
        f.ZnakList = {Pic(1, clRed, {})};
        // Set away from 0 so that the reset done by New can be seen.
        f.PictureIndex = 1;
        Click(f, "NewButton");
        EXPECT_TRUE(f.SemanticsLines().empty());
        EXPECT_TRUE(f.ZnakList.empty());
        EXPECT_EQ(f.PictureIndex, 0);
        EXPECT_TRUE(f.SignFile.empty());
    });
    EXPECT_EQ(SignTableFileName, Path("sem100n.ris"));
}

// --- drawing and adding pictures -------------------------------------------

TEST_F(KlsfktrTest, RightClickBuildsThePictureFromTheMarkedCellsColumnByColumn)
{
    Edit([&](TKlsfktrFrm& f) {
        Ui.ExpectColor(clGreen);
        Click(f, "PenColorButton");
        SetText(f, "CodeEdit", "4400");
        // Marked out of order on purpose, since the picture depends on position and not on click
        // order. After subtracting 4, (0, 14) gives (-4, 10), (9, 0) gives (5, -4), (9, 2) gives
        // (5, -2) and (14, 0) gives (10, -4). Columns 0 and 14 are the outermost ones, so offsets
        // run from -4 to 10.
        Mark(f, {{9, 2}, {0, 14}, {9, 0}, {14, 0}, {3, 3}});
        Mark(f, {{3, 3}}); // a second click clears the cell
        EXPECT_EQ(f.GridImage->Canvas().GetPixel(25 + 90, 15 + 20), clBlack);
        EXPECT_EQ(f.GridImage->Canvas().GetPixel(25 + 30, 15 + 30), clWhite);
        // clicks on the margin mark nothing
        f.GridImage->OnMouseDown(mbLeft, 0, 175, 50);
        f.GridImage->OnMouseDown(mbLeft, 0, 50, 5);
        Build(f);
        EXPECT_EQ(f.Picture, Pic(4400, clGreen, {{-4, 10}, {5, -4}, {5, -2}, {10, -4}}));
        EXPECT_TRUE(f.AddPictureButton->isEnabled());
        // the preview shows the pixels at the picture scale (3)
        EXPECT_EQ(f.PreviewImage->Canvas().GetPixel(25 + 15, 25 - 6), clGreen);
    });
}

TEST_F(KlsfktrTest, RightClickWithNoCodeGivesTheConversionMessage)
{
    Edit([&](TKlsfktrFrm& f) {
        // The code box is still empty, so the expected text leaves out the quoted value in front.
        // Without a code no picture is ready, and the add button has to stay disabled.
        Ui.ExpectMessage("is not a valid integer value");
        Mark(f, {{7, 7}});
        Build(f);
        EXPECT_FALSE(f.AddPictureButton->isEnabled());
    });
}

TEST_F(KlsfktrTest, AddingAPictureOfACodeInTheFileAsksAndNoKeepsFileAndButton)
{
    SignTableFileName = Path("signs.ris");
    const std::string ris = RecordBytes(Pic(10, clRed, {{3, 3}})) + RecordBytes(Pic(20, clRed, {{4, 4}}))
                            + RecordBytes(Pic(30, clRed, {{5, 5}}));
    Put("signs.ris", ris);
    Edit([&](TKlsfktrFrm& f) {
        // Two clicks, but one message about the list. The first click puts code 20 into ZnakList
        // even though the user then refuses to change the file; the second click finds it there,
        // reports the replacement and asks about the file again.
        Ui.ExpectYesNo("Знак с таким кодом уже есть.Заменить?", false);
        Ui.ExpectMessage("Заменен в ZnakList");
        Ui.ExpectYesNo("Знак с таким кодом уже есть.Заменить?", true);
        SetText(f, "CodeEdit", "20");
        Mark(f, {{8, 8}});
        Build(f);
        Click(f, "AddPictureButton");
        EXPECT_EQ(Get(SignTableFileName), ris);
        EXPECT_TRUE(f.AddPictureButton->isEnabled());
        Click(f, "AddPictureButton");
        EXPECT_FALSE(f.AddPictureButton->isEnabled());
    });
    // the record is overwritten in its place, the others stay byte for byte
    const std::string now = Get(SignTableFileName);
    ASSERT_EQ(now.size(), ris.size());
    EXPECT_EQ(now.substr(0, 1812), ris.substr(0, 1812));
    // Records are 1812 bytes long, so the three start at 0, 1812 and 3624, and code 20 is the
    // middle one. Cell (8, 8) gives offset (4, 4), and the unchanged pen gives black.
    EXPECT_EQ(now.substr(1812, 1812), RecordBytes(Pic(20, clBlack, {{4, 4}})));
    EXPECT_EQ(now.substr(3624), ris.substr(3624));
    // the map draws from this file: its index follows
    ASSERT_NE(SignTable(), nullptr);
    EXPECT_EQ(SignTable()->Find(20)->Dx[0], 4);
    // The old and the new picture share the offset (4, 4), so it is the colour, red before and
    // black now, that shows the table holds the new record.
    EXPECT_EQ(SignTable()->Find(20)->Color, clBlack);
}

// The map draws only the first 900 pictures: a new code's picture past them
// is refused and the file stays as it was; a code among them is still
// replaced in its place.
TEST_F(KlsfktrTest, ANewCodePastNineHundredIsRefusedAndACodeAmongThemReplaced)
{
    std::string ris;
    // Codes run from 1 to 900, so 5000 is new while 900 belongs to the very last picture the map
    // still draws.
    for (int i = 0; i < 900; ++i) ris += RecordBytes(Pic(i + 1, clRed, {{3, 3}}));
    ris += std::string(40, '\x1'); // an incomplete record stays at the end
    Put("big.ris", ris);
    WriteSmn("big.smn", {"Знак;5000;0;1;1;1;0;"});
    Edit([&](TKlsfktrFrm& f) {
        Ui.ExpectOpen(Path("big.smn"));
        Ui.ExpectMessage("последняя запись неполная (40 байт)");
        Click(f, "LoadButton");
        EXPECT_EQ(f.ZnakList.size(), 900u);
        SetText(f, "CodeEdit", "5000");
        Mark(f, {{7, 7}});
        Build(f);
        Ui.ExpectMessage("В файле знаков " + Path("big.ris") + " уже 900 рисунков, а карта рисует только их. Рисунок не добавлен.");
        Click(f, "AddPictureButton");
        Ui.Verify();
        // The refusal comes before the editor's list is touched, so the list and the file stay in
        // step.
        EXPECT_EQ(f.ZnakList.size(), 900u);
        EXPECT_EQ(Get(Path("big.ris")), ris);

        // The picture took its code when it was built, so a new code needs another Build. No cell
        // is marked again: the mark at (7, 7) is still there and gives offset (3, 3) once more.
        SetText(f, "CodeEdit", "900");
        Build(f);
        Ui.ExpectMessage("Заменен в ZnakList");
        Ui.ExpectYesNo("Знак с таким кодом уже есть.Заменить?", true);
        Click(f, "AddPictureButton");
    });
    const std::string now = Get(Path("big.ris"));
    ASSERT_EQ(now.size(), ris.size());
    EXPECT_EQ(now.substr(0, 899 * 1812), ris.substr(0, 899 * 1812));
    // Code 900 is the record with index 899, so it starts at 899 * 1812. The 40 leftover bytes
    // follow at 900 * 1812 and must not move or change.
    EXPECT_EQ(now.substr(899 * 1812, 1812), RecordBytes(Pic(900, clBlack, {{3, 3}})));
    EXPECT_EQ(now.substr(900 * 1812), std::string(40, '\x1'));
}

TEST_F(KlsfktrTest, AddingTheSameCodeTwiceReplacesItInTheEditorsList)
{
    Edit([&](TKlsfktrFrm& f) {
        Ui.ExpectMessage("Заменен в ZnakList");
        // New detaches the editor from any sign file, so adding concerns the list alone and no
        // question about replacing in a file comes up.
        Click(f, "NewButton");
        f.ZnakList = {Pic(1, clRed, {}), Pic(2, clRed, {})};
        SetText(f, "CodeEdit", "1");
        Mark(f, {{6, 6}});
        Build(f);
        Click(f, "AddPictureButton");
        ASSERT_EQ(f.ZnakList.size(), 2u);
        // In the list the old entry is removed and the new one goes to the end, so code 2 moves up
        // to index 0. This differs from the sign file, where a replaced record keeps its place.
        EXPECT_EQ(f.ZnakList[0].Code, 2);
        EXPECT_EQ(f.ZnakList[1], Pic(1, clBlack, {{2, 2}}));
        EXPECT_FALSE(f.AddPictureButton->isEnabled());
    });
}

// --- browsing pictures -------------------------------------------------------

TEST_F(KlsfktrTest, PreviousAndNextWalkThePicturesAndStopAtTheEnds)
{
    // PictureIndex may step one place past either end, from -1 to the number of pictures. With two
    // pictures the clicks give -1, -1, 0, 1, 2 and then 1 again. Standing one step outside means
    // that a single click in the other direction shows the end picture.
    Edit([&](TKlsfktrFrm& f) {
        Ui.ExpectMessage("Первый рисунок.");
        Ui.ExpectMessage("Первый рисунок.");
        Ui.ExpectMessage("Последний рисунок.");
        f.SetSemanticsLines(kLines);
        f.ZnakList = {Pic(1100, clRed, {{3, 3}}), Pic(3001, clRed, {{4, 3}})};
        Click(f, "PrevButton");
        EXPECT_EQ(f.PictureIndex, -1);
        Click(f, "PrevButton");
        EXPECT_EQ(f.PictureIndex, -1);
        Click(f, "NextButton");
        EXPECT_EQ(f.PictureIndex, 0);
        EXPECT_EQ(LabelText(f, "SignNameLabel"), "Дороги");
        EXPECT_EQ(LabelText(f, "PictureIndexLabel"), "0");
        EXPECT_EQ(f.PreviewImage->Canvas().GetPixel(41, 41), clRed);
        Click(f, "NextButton");
        // The line for 3001 is just "...артезианские"; the part in front of the dots comes from
        // the line above it, "Колодцы...с ветряком".
        EXPECT_EQ(LabelText(f, "SignNameLabel"), "Колодцы...артезианские");
        Click(f, "NextButton");
        EXPECT_EQ(f.PictureIndex, 2);
        Click(f, "PrevButton");
        EXPECT_EQ(f.PictureIndex, 1);
        Click(f, "FirstButton");
        EXPECT_EQ(f.PictureIndex, 0);
    });
}

TEST_F(KlsfktrTest, ACodeWithoutALineIsReported)
{
    Edit([&](TKlsfktrFrm& f) {
        Ui.ExpectMessage("Код не найден 4444");
        f.SetSemanticsLines(kLines);
        f.ZnakList = {Pic(4444, clRed, {{3, 3}})};
        // One step before the first picture, so that Next lands on index 0 and looks up its code.
        f.PictureIndex = -1;
        Click(f, "NextButton");
    });
}

TEST_F(KlsfktrTest, ShowPictureMarksTheCellsOfTheCodesPicture)
{
    Edit([&](TKlsfktrFrm& f) {
        // an offset off the grid (a damaged record) is left out
        f.ZnakList = {Pic(7, clRed, {{3, 3}}), Pic(8, clRed, {{0, 1}, {10, 10}, {40, -9}})};
        SetText(f, "NameEdit", "Знак");
        SetText(f, "CodeEdit", "8");
        // A mark left from earlier drawing; showing a picture must clear it, or it would become
        // part of the sign at the next Build.
        Mark(f, {{1, 1}});
        Click(f, "ShowPictureButton");
        EXPECT_EQ(f.PictureIndex, 1);
        EXPECT_EQ(LabelText(f, "SignNameLabel"), "Знак");
        EXPECT_FALSE(f.Cells[1][1]);
        EXPECT_TRUE(f.Cells[4][5]);
        EXPECT_TRUE(f.Cells[14][14]);
        int marked = 0;
        for (const auto& column : f.Cells)
            for (bool cell : column) marked += cell;
        // Counting the whole grid proves that the offset outside it was dropped and not moved to
        // some other cell.
        EXPECT_EQ(marked, 2);
        EXPECT_EQ(f.GridImage->Canvas().GetPixel(25 + 40, 15 + 50), clBlack);
    });
}

} // namespace
