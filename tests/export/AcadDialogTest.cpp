// The export dialog "Экспорт в AutoCad" and the layer-set editor "Создание
// слоев", driven through the scripted UI; the files the editor writes.
#include "AcadTestSupport.h"

#include "export/AcadSloiUnt.h"
#include "platform/IniFile.h"

#include <QCheckBox>
#include <QFile>
#include <QGroupBox>
#include <QLabel>
#include <QLineEdit>
#include <QListWidget>
#include <QPlainTextEdit>
#include <QPushButton>
#include <QRadioButton>
#include <QTextBlock>

#include <gmock/gmock.h>

using ::testing::ElementsAre;
using ::testing::IsEmpty;

namespace {

// Finds a child widget by its Qt object name and type, at whatever depth it sits in the form. A
// missing or differently typed widget throws with its name, so the test fails with a readable
// reason instead of crashing on a null pointer. The reference is good as long as the form lives.
template <class W>
W& Get(QWidget& form, const char* name)
{
    W* w = form.findChild<W*>(QString::fromLatin1(name));
    if (!w) throw std::runtime_error(std::string("no widget ") + name);
    return *w;
}

// Gives UTF-8 bytes, so Cyrillic captions compare directly with the plain string literals of the
// tests.
std::string Text(const QString& s) { return s.toStdString(); }

class AcadDialogTest : public AcadTest {
protected:
    void SetUp() override
    {
        AcadTest::SetUp();
        // The sign list that the layer editor shows. The name is the first field and the code the
        // second: picking "Река" in the editor puts 1140 into the layer file.
        Form.RichEdit1->Lines = {"Дорога;401;255;1;0;0;0;", "Река;1140;16711680;1;0;0;0;", "Лес;2320;32768;1;0;0;0;"};
        Add(1, 2, 401, {{0, 0}, {0, 10}});
        Add(2, 2, 1140, {{0, 0}, {0, 20}});
        // Code 777 is in neither the sign list nor a layer file here, so its polyline lands on
        // layer "0" in the exports below.
        Add(3, 2, 777, {{0, 0}, {0, 30}});
        // Both writers refuse to start without their shape source. The small-scale one looks in
        // the program folder and the large-scale one beside the map, so an empty source is put in
        // both places.
        PutShapes("Znak10.shp", {});
        PutShapes("maps/Znak5.shp", {});
    }
    // A layer-set list and its layer files in the program folder.
    void LayerSet(const std::string& list, const std::vector<std::string>& layers)
    {
        // The list name is passed with its extension, while LayerFile takes the bare layer name
        // and adds ".rtf" itself.
        WriteRtfList(Path(list), layers);
    }
    void LayerFile(const std::string& layer, const std::vector<std::string>& lines)
    {
        // The first line is the colour name and the lines after it are one code each. The file
        // goes straight into the program folder, whatever ScaleFamily is.
        WriteRtfList(Path(layer + ".rtf"), lines);
    }
    std::string Map() const { return Path("maps/sheet.bim"); }
    // The layer of each polyline of a written file, in order.
    std::vector<std::string> PolylineLayers(const std::string& base) const
    {
        // Group 8 of a DXF entity is its layer name. A sign drawn in several strokes gives one
        // entry per stroke, so the result may be longer than the list of map objects.
        std::vector<std::string> out;
        for (const TDxfEntity& e : FileEntities(OutFile(base)))
            if (e.Name == "POLYLINE") out.push_back(e.Get("8"));
        return out;
    }
};

} // namespace

// ---------------------------------------------------------------------------
// The export dialog

TEST_F(AcadDialogTest, WithoutALayerSetTheDialogOpensEmpty)
{
    // Expected before the form is built, because the constructor itself reads the layer set and
    // reports that there is none.
    Ui.ExpectMessage("Слои не созданы");
    TACadForm form(nullptr, Map(), "");
    EXPECT_EQ(form.CheckListBox1->count(), 0);
    EXPECT_EQ(Text(form.windowTitle()), "Экспорт в AutoCad");
    EXPECT_EQ(Text(form.RadioGroup1->title()), "Масштаб");
    EXPECT_EQ(Text(form.OkBitBtn->text()), "Выполнить");
    EXPECT_EQ(Text(form.CheckBox1->text()), "Цвет по слою");
    EXPECT_EQ(Text(form.StaticText1->text()), "Слои");
    const char* captions[] = {"1:500", "1:1000", "1:2000", "1:5000", "1:10 000",
                              "1:25 000", "1:50 000", "1:100 000", "1:200 000", "1:500 000"};
    for (int i = 0; i < 10; ++i) {
        auto& r = Get<QRadioButton>(form, ("RadioButton" + std::to_string(i + 1)).c_str());
        EXPECT_EQ(Text(r.text()), captions[i]);
    }
    // With no button checked the scale is 0, the state in which the export button asks for a
    // scale.
    EXPECT_EQ(form.ChosenScale(), 0);
}

TEST_F(AcadDialogTest, TheFamilysLayerSetIsListedChecked)
{
    // Set before the form is built, since the list is filled in the constructor. With family 5
    // "AcadSloys5.rtf" is taken; the second list is there to show that it is not mixed in.
    ScaleFamily = 5;
    LayerSet("AcadSloys5.rtf", {"Дороги", "Реки"});
    LayerSet("AcadSloys10.rtf", {"Другое"});
    TACadForm form(nullptr, Map(), "");
    ASSERT_EQ(form.CheckListBox1->count(), 2);
    EXPECT_EQ(Text(form.CheckListBox1->item(1)->text()), "Реки");
    EXPECT_EQ(form.CheckListBox1->item(0)->checkState(), Qt::Checked);
    EXPECT_EQ(form.CheckListBox1->item(1)->checkState(), Qt::Checked);
    EXPECT_THAT(form.RichEdit1->Lines, ElementsAre("Дороги", "Реки"));
}

TEST_F(AcadDialogTest, ExportsStayOpenAndCancelFreesTheLayers)
{
    // Four names but three layer files: "БезФайла" has none and is passed over in the export,
    // which is why three chosen layers are expected below.
    LayerSet("AcadSloys10.rtf", {"Дороги", "Реки", "Пусто", "БезФайла"});
    LayerFile("Дороги", {"clRed", "401"});
    LayerFile("Реки", {"clBlue", "1140", "1141"});
    LayerFile("Пусто", {"clGreen"}); // a layer with no codes
    // The callback runs inside ShowACadForm while the dialog is open. That lets one test press the
    // export button several times on the same form before closing it.
    Ui.ExpectModal(
        [&](QDialog& d) {
            auto& ok = Get<QPushButton>(d, "OkBitBtn");
            ok.click(); // no scale
            Get<QRadioButton>(d, "RadioButton3").setChecked(true);
            ok.click(); // 1:2000: the large-scale writer
            EXPECT_TRUE(FileExists(OutFile("sheet")));
            // 1140 is an arrowed line here: its line and two heads of two strokes.
            EXPECT_THAT(PolylineLayers("sheet"), ElementsAre("Дороги", "Реки", "Реки", "Реки", "Реки", "Реки", "0"));
            // Removed so that the checks after the next export cannot pass on the file left by
            // this one.
            QFile::remove(QString::fromStdString(OutFile("sheet")));
            EXPECT_EQ(ChosenLayers.size(), 3u);
            EXPECT_EQ(ChosenLayers[2]->CodeCount, 0);

            Get<QRadioButton>(d, "RadioButton6").setChecked(true);
            // With "Дороги" unchecked, code 401 has no layer any more and its polyline moves to
            // "0". The small-scale writer draws 1140 as one plain line, so three objects give
            // three polylines.
            Get<QListWidget>(d, "CheckListBox1").item(0)->setCheckState(Qt::Unchecked);
            Get<QCheckBox>(d, "CheckBox1").setChecked(true);
            ok.click(); // 1:25 000: the small-scale writer, one layer less, colours by layer
            EXPECT_THAT(PolylineLayers("sheet"), ElementsAre("0", "Реки", "0"));
            EXPECT_EQ(ColorByLayer, 1);
            // "Реки" and "Пусто" remain. "БезФайла" is still checked, but without a file it adds
            // no layer.
            EXPECT_EQ(ChosenLayers.size(), 2u);
            const auto lines = DxfLines(Cp1251ToUtf8(ReadWholeFile(OutFile("sheet"))));
            EXPECT_NE(std::find(lines.begin(), lines.end(), "Пусто"), lines.end()); // listed, empty

            // The button empties ChosenLayers, which is checked after the dialog returns. Closing
            // by reject() leaves them, as a later test shows.
            Get<QPushButton>(d, "CancelBitBtn").click();
            return d.result();
        },
        "ACadForm");
    Ui.ExpectMessage("Масштаб не указан");
    ShowACadForm(nullptr, Map(), Path("maps/sheet.nzm"));
    EXPECT_TRUE(ChosenLayers.empty());
    // Two prompts are the dialog itself and the message about the scale. The layer without a file
    // and the two exports that succeeded added none.
    ASSERT_EQ(Ui.Prompts.size(), 2u);
}

TEST_F(AcadDialogTest, TheDialogShowsTheFolderAndChangesItThroughTheFolderDialog)
{
    PutText("Norix.INI", "[Semant]\nSmn=sem100n.smn\n"); // a fresh install: no folder set
    Ui.ExpectMessage("Слои не созданы");
    TACadForm form(nullptr, Map(), Path("maps/sheet.nzm"));
    EXPECT_EQ(Text(form.StaticText2->text()), "Папка для файлов DXF");
    EXPECT_EQ(Text(form.FolderButton->text()), "Папка...");
    // Without the setting the folder shown is that of the map, here "maps/", and the first export
    // below is written there.
    EXPECT_EQ(Text(form.FolderEdit->text()), Path("maps/"));
    form.RadioButton[4]->setChecked(true);
    form.OkBitBtnClick();
    EXPECT_TRUE(FileExists(Path("maps/sheet.dxf")));
    EXPECT_EQ(Form.StatusBar1->PanelText(4), "Записан файл " + Path("maps/sheet.dxf"));

    // Cancelled: nothing changes.
    Ui.ExpectDirectory(std::nullopt);
    form.FolderButton->click();
    EXPECT_EQ(Text(form.FolderEdit->text()), Path("maps/"));
    // The default "none" comes back, so neither showing the fallback folder, nor exporting to it,
    // nor cancelling writes the key into the options file.
    EXPECT_EQ(TIniFile(Path("Norix.INI")).ReadString("AutoCad", "DxfOutputFolder", "none"), "none");

    // Chosen: shown, kept in the options file, and the next export goes there.
    Ui.ExpectDirectory(OutFolder);
    form.FolderButton->click();
    ASSERT_EQ(Ui.Prompts.back().Text, "Папка для файлов DXF");
    // The edit box shows the folder with a closing slash, while the options file keeps it as it
    // was chosen, without one.
    EXPECT_EQ(Text(form.FolderEdit->text()), OutFolder + "/");
    EXPECT_EQ(TIniFile(Path("Norix.INI")).ReadString("AutoCad", "DxfOutputFolder", ""), OutFolder);
    // Storing the folder must leave the other sections of the shared options file as they were.
    EXPECT_EQ(TIniFile(Path("Norix.INI")).ReadString("Semant", "Smn", ""), "sem100n.smn");
    form.RadioButton[1]->setChecked(true);
    form.OkBitBtnClick();
    EXPECT_TRUE(FileExists(OutFile("sheet")));
    // Expected a second time because a new form reads the layer set again. Building that form
    // shows that the folder comes from the options file and not from the state of the first form.
    Ui.ExpectMessage("Слои не созданы");
    TACadForm again(nullptr, Map(), Path("maps/sheet.nzm"));
    EXPECT_EQ(Text(again.FolderEdit->text()), OutFolder + "/");
}

TEST_F(AcadDialogTest, ClosingTheWindowKeepsTheLayersUntilTheNextExport)
{
    LayerSet("AcadSloys10.rtf", {"Дороги"});
    LayerFile("Дороги", {"clRed", "401"});
    TACadForm form(nullptr, Map(), Path("maps/sheet.nzm"));
    form.RadioButton[4]->setChecked(true);
    form.OkBitBtnClick();
    ASSERT_EQ(ChosenLayers.size(), 1u);
    // ChosenLayers is shared state outside the form, so rejecting the dialog does not release the
    // layers with it. Code that runs after the dialog may still find them filled.
    form.reject(); // the close box
    EXPECT_EQ(ChosenLayers.size(), 1u);
}

TEST_F(AcadDialogTest, ALayerFileWithAWrongCodeStopsTheExportBeforeAnyFile)
{
    LayerSet("AcadSloys10.rtf", {"Дороги"});
    // The third line holds the letter "o" in place of a zero. Lines are counted from 1 with the
    // colour as the first, hence "строка 3" in the message. Layer files are read before the output
    // is created, so no file appears.
    LayerFile("Дороги", {"clRed", "401", "4o2"});
    TACadForm form(nullptr, Map(), Path("maps/sheet.nzm"));
    form.RadioButton[4]->setChecked(true);
    Ui.ExpectMessage("строка 3 не целое число: '4o2'");
    form.OkBitBtnClick();
    EXPECT_FALSE(FileExists(OutFile("sheet")));
}

// ---------------------------------------------------------------------------
// The layer-set editor

namespace {

// Selects line i of the layer-set box (the selection picks the layer).
void SelectLine(QPlainTextEdit& edit, int i)
{
    // Blocks are numbered from 0. Moving to the end of the block with the anchor kept selects the
    // text of the line without its line break, which is what the editor accepts as a layer name.
    // Setting the cursor is what lets the form react to the selection.
    QTextCursor c(edit.document()->findBlockByNumber(i));
    c.movePosition(QTextCursor::EndOfBlock, QTextCursor::KeepAnchor);
    edit.setTextCursor(c);
}

} // namespace

TEST_F(AcadDialogTest, EditorListsTheSignsAndTheLayerSet)
{
    LayerSet("AcadSloys10.rtf", {"Дороги"});
    TAcadSloiFrm f;
    EXPECT_EQ(Text(f.windowTitle()), "Создание слоев");
    // One entry for each line that SetUp put into the sign list of the main form, in the same
    // order.
    ASSERT_EQ(f.ListBox2->count(), 3);
    EXPECT_EQ(Text(f.ListBox2->item(1)->text()), "Река");
    EXPECT_THAT(f.Layers(), ElementsAre("Дороги"));
    EXPECT_EQ(Text(f.StaticText1->text()), "Существующие слои");
    EXPECT_EQ(Text(f.StaticText2->text()), "Название слоя");
    EXPECT_EQ(Text(f.StaticText3->text()), "Цвет");
    EXPECT_EQ(Text(f.ChangeColButton->text()), "Изменить цвет");
    EXPECT_EQ(Text(f.SaveButton->text()), "Сохранить");
    EXPECT_EQ(Text(f.DeleteButton->text()), "Удалить");
}

TEST_F(AcadDialogTest, SavingALayerWritesItsFileAndTheList)
{
    ScaleFamily = 5;
    TAcadSloiFrm f;
    // The checks of a save run in the order name, colour, codes and stop at the first one that
    // fails. Filling one field at a time therefore brings up the three messages in turn, and none
    // of these attempts writes the layer file.
    Ui.ExpectMessage("Не указано название слоя!");
    f.SaveButtonClick();
    f.Edit1->setText(QStringLiteral("Вода"));
    Ui.ExpectMessage("Не указан цвет");
    f.SaveButtonClick();
    f.ColorGrid1->SetForegroundIndex(12);
    // The colour reaches Edit2 through the click handler, and the save takes it from there as a
    // name. Index 12 gives "clBlue".
    f.ColorGrid1Click();
    EXPECT_EQ(Text(f.Edit2->text()), "clBlue");
    Ui.ExpectMessage("Не отобраны элементы слоя!");
    f.SaveButtonClick();
    EXPECT_FALSE(FileExists(Path("Sloys5/Вода.rtf")));

    // Items 1 and 2 are the signs with codes 1140 and 2320, and those codes are what the file
    // lists after the colour.
    f.ListBox2->item(1)->setSelected(true);
    f.ListBox2->item(2)->setSelected(true);
    f.SaveButtonClick();
    // a layer of 1:500 - 1:5000 has its file in a folder of its own
    EXPECT_THAT(ReadRtfList(Path("Sloys5/Вода.rtf")), ElementsAre("clBlue", "1140", "2320"));
    EXPECT_FALSE(FileExists(Path("Вода.rtf")));
    EXPECT_THAT(ReadRtfList(Path("AcadSloys5.rtf")), ElementsAre("Вода"));
    EXPECT_FALSE(FileExists(Path("AcadSloys10.rtf")));
    // A save that succeeds clears the name and the selected signs but keeps the colour: the second
    // save below sets no colour and still writes "clBlue".
    EXPECT_TRUE(f.Edit1->text().isEmpty());
    EXPECT_TRUE(f.ListBox2->selectedItems().isEmpty());

    // The same name again: its file is written anew and it is listed twice.
    f.Edit1->setText(QStringLiteral("Вода"));
    f.ListBox2->item(0)->setSelected(true);
    f.SaveButtonClick();
    EXPECT_THAT(ReadRtfList(Path("Sloys5/Вода.rtf")), ElementsAre("clBlue", "401"));
    EXPECT_THAT(ReadRtfList(Path("AcadSloys5.rtf")), ElementsAre("Вода", "Вода"));
    // A name that is no file name is refused.
    f.Edit1->setText(QStringLiteral("../x"));
    f.ListBox2->item(0)->setSelected(true);
    Ui.ExpectMessage("Недопустимое название слоя: ../x");
    f.SaveButtonClick();
}

TEST_F(AcadDialogTest, ALayerOfOneScaleFamilyNeverReplacesTheOthers)
{
    // 1:10 000 has "Рельеф"; 1:500 - 1:5000 has "Вода" from before, in the
    // plain file as every layer was kept
    LayerSet("AcadSloys10.rtf", {"Рельеф"});
    LayerFile("Рельеф", {"clMaroon", "5101"});
    LayerSet("AcadSloys5.rtf", {"Вода"});
    LayerFile("Вода", {"clBlue", "1140"});

    // making "Рельеф" for 1:500 - 1:5000 leaves the 1:10 000 one alone
    ScaleFamily = 5;
    {
        // The editor gets a block of its own, so it is gone before ScaleFamily changes. Its lists
        // belong to the family that was set when it was built.
        TAcadSloiFrm f;
        f.Edit1->setText(QStringLiteral("Рельеф"));
        f.Edit2->setText(QStringLiteral("clRed"));
        f.ListBox2->item(0)->setSelected(true);
        f.SaveButtonClick();
    }
    EXPECT_THAT(ReadRtfList(Path("Рельеф.rtf")), ElementsAre("clMaroon", "5101"));
    // AcadLayerFile depends on the current ScaleFamily. For family 5 it prefers the file in
    // "Sloys5" and falls back to the plain file when there is none there; for family 10 it gives
    // the plain file.
    EXPECT_EQ(AcadLayerFile("Рельеф"), Path("Sloys5/Рельеф.rtf"));
    EXPECT_THAT(ReadRtfList(AcadLayerFile("Рельеф")), ElementsAre("clRed", "401"));
    // the older file is still read
    EXPECT_EQ(AcadLayerFile("Вода"), Path("Вода.rtf"));

    // making "Вода" for 1:10 000 first keeps the 1:500 - 1:5000 layer apart
    ScaleFamily = 10;
    {
        TAcadSloiFrm f;
        EXPECT_EQ(AcadLayerFile("Рельеф"), Path("Рельеф.rtf"));
        f.Edit1->setText(QStringLiteral("Вода"));
        f.Edit2->setText(QStringLiteral("clAqua"));
        f.ListBox2->item(2)->setSelected(true);
        // Until now family 5 reads its "Вода" from the plain file, which this save is about to
        // replace. Its old content must first be put aside for family 5, otherwise that family
        // would find "clAqua" and 2320 instead of "clBlue" and 1140.
        f.SaveButtonClick();
    }
    EXPECT_THAT(ReadRtfList(Path("Вода.rtf")), ElementsAre("clAqua", "2320"));
    ScaleFamily = 5;
    EXPECT_THAT(ReadRtfList(AcadLayerFile("Вода")), ElementsAre("clBlue", "1140"));
}

TEST_F(AcadDialogTest, RecolouringKeepsTheCodesAndNeedsAnExistingLayer)
{
    LayerSet("AcadSloys10.rtf", {"Дороги"});
    LayerFile("Дороги", {"clRed", "401"});
    TAcadSloiFrm f;
    // Selecting the line copies the layer name into Edit1, and the recolouring then works on the
    // name in that box.
    SelectLine(*f.RichEdit1, 0);
    EXPECT_EQ(Text(f.Edit1->text()), "Дороги");
    f.Edit2->setText(QStringLiteral("clNavy"));
    f.ChangeColButtonClick();
    // The first line is replaced and the codes after it stay. Unlike a save, recolouring clears
    // the colour box too.
    EXPECT_THAT(ReadRtfList(Path("Дороги.rtf")), ElementsAre("clNavy", "401"));
    EXPECT_TRUE(f.Edit1->text().isEmpty());
    EXPECT_TRUE(f.Edit2->text().isEmpty());

    f.Edit1->setText(QStringLiteral("Нет"));
    f.Edit2->setText(QStringLiteral("clRed"));
    // An unknown name must not leave behind a layer file that has a colour and no codes.
    Ui.ExpectMessage("Нет файла " + Path("Нет.rtf"));
    f.ChangeColButtonClick();
    EXPECT_FALSE(FileExists(Path("Нет.rtf")));
}

TEST_F(AcadDialogTest, DeletingALayerTakesItsFileAndItsLine)
{
    LayerSet("AcadSloys10.rtf", {"Дороги", "Реки"});
    LayerFile("Дороги", {"clRed", "401"});
    LayerFile("Реки", {"clBlue", "1140"});
    TAcadSloiFrm f;
    // Part of a line is no layer name: nothing changes.
    QTextCursor part(f.RichEdit1->document()->findBlockByNumber(1));
    // Selects "Ре" out of "Реки". Deleting works on the selected text, so a part of a line must
    // not be taken for a layer.
    part.movePosition(QTextCursor::Right, QTextCursor::KeepAnchor, 2);
    f.RichEdit1->setTextCursor(part);
    f.DeleteButtonClick();
    EXPECT_TRUE(FileExists(Path("Реки.rtf")));
    EXPECT_THAT(f.Layers(), ElementsAre("Дороги", "Реки"));

    // With the whole line selected, the layer file, its line in the stored list and its line in
    // the editor go together, and the other layer stays.
    SelectLine(*f.RichEdit1, 1);
    f.DeleteButtonClick();
    EXPECT_FALSE(FileExists(Path("Реки.rtf")));
    EXPECT_TRUE(FileExists(Path("Дороги.rtf")));
    EXPECT_THAT(ReadRtfList(Path("AcadSloys10.rtf")), ElementsAre("Дороги"));
    EXPECT_THAT(f.Layers(), ElementsAre("Дороги"));
}

TEST_F(AcadDialogTest, SaveWritesTheListAsEditedAndTheEditorRunsModally)
{
    Ui.ExpectModal(
        [&](QDialog& d) {
            auto& list = Get<QPlainTextEdit>(d, "RichEdit1");
            // The empty line in the middle is dropped when the list is stored, so it cannot turn
            // into a layer without a name. The list is written as typed, although neither name has
            // a layer file.
            list.setPlainText(QStringLiteral("Один\n\nДва"));
            Get<QPushButton>(d, "SpeedButton1").click();
            // Closing with this button does not undo the list that was already written.
            Get<QPushButton>(d, "CancelBitBtn").click();
            return d.result();
        },
        "AcadSloiFrm");
    ShowAcadSloiFrm(nullptr);
    EXPECT_THAT(ReadRtfList(Path("AcadSloys10.rtf")), ElementsAre("Один", "Два"));
}

TEST_F(AcadDialogTest, TheLayerSetMadeInTheEditorDrivesTheExport)
{
    {
        TAcadSloiFrm f;
        f.Edit1->setText(QStringLiteral("Дороги"));
        f.Edit2->setText(QStringLiteral("clLime"));
        f.ListBox2->item(0)->setSelected(true);
        f.SaveButtonClick();
    }
    // Built after the editor has saved, because the list is read in the constructor. No layer set
    // existed before, so the editor made both the list and the layer file.
    TACadForm form(nullptr, Map(), Path("maps/sheet.nzm"));
    form.RadioButton[4]->setChecked(true);
    form.OkBitBtnClick();
    EXPECT_THAT(PolylineLayers("sheet"), ElementsAre("Дороги", "0", "0"));
    const auto lines = DxfLines(Cp1251ToUtf8(ReadWholeFile(OutFile("sheet"))));
    const auto layer = std::find(lines.begin(), lines.end(), "Дороги");
    ASSERT_NE(layer, lines.end());
    // DXF lines come in pairs of group code and value. The layer name is a value, so the lines at
    // +1 and +2 are the next pair and +4 is the value of the pair after it, the colour. The first
    // match is the layer table, which stands before the entities.
    EXPECT_EQ(*(layer + 4), "11"); // lime
}
