// Joining map sheets: the dialog, renumbering, zones and re-projection, the
// joined sheet record, names, the older family, and failures that put the
// map open before back.

#include "ModelTestSupport.h"

#include "common/MainFormBase.h"
#include "dialogkit/OrnFiles.h"
#include "geocalc/GeoCalcCpp.h"
#include "model/JoinUnit.h"
#include "model/UzelsUnit.h"
#include "platform/Numbers.h"
#include "platform/Widgets.h"

#include <QLabel>
#include <QLineEdit>
#include <QListWidget>
#include <QPlainTextEdit>
#include <QPushButton>
#include <QToolButton>
#include <QFile>

#include <numbers>

namespace {

constexpr double kDeg = std::numbers::pi / 180.0;

// A plane point of zone meridian `from` (degrees) in the plane of `to`.
TXY Reprojected(TXY p, int from, int to)
{
    double b = 0, l = 0;
    Mxybl(p.X, p.Y - 500000.0, b, l);
    double x = 0, y = 0;
    Mblxy(b, from * kDeg + l, to * kDeg, x, y);
    return {x, y + 500000.0};
}

struct TSheetFixture {
    std::string Name;    // file name without extension
    double X0 = 0;       // south edge; the sheet spans X0..X0 + 10 km, Y 495..505 km
    int Meridian = 69;   // degrees
    int Objects = 1;
    int NumberBase = 0;  // the sheet's own object numbers start here
    std::vector<std::string> Names;
};

class JoinUnitTest : public ModelTest {
protected:
    void SetUp() override
    {
        ModelTest::SetUp();
        Form.setWindowTitle("Norix старая карта");
        Form.MapFileName = "/старая/карта.bim";
        // The map open before the join.
        auto o = std::make_unique<TObj>();
        o->Number = 99;
        o->Kind = 1;
        o->SetPoints({{1, 1}});
        AppendObject(std::move(o));
        Form.SelectionList.push_back(ObjectList[0].get());
        AddNode(1, 1);
        AddNode(2, 2);
        NodeCount = 4;
        LastObjectNumber = 100;
    }

    ROrn Record(const TSheetFixture& s, uint8_t units) const
    {
        ROrn r;
        r.Xmax = s.X0 + 10000;
        r.Xmin = s.X0;
        r.Ymax = 505000;
        r.Ymin = 495000;
        r.L0 = s.Meridian * kDeg;
        r.Kind = 1;
        r.Units = units;
        r.S = 7.5; // a field the join keeps from the last record
        return r;
    }

    // Objects, with a vertex of object i at (X0 + 100 i, 500 000 + 10 i).
    void FillObjects(const TSheetFixture& s)
    {
        ClearObjectList();
        for (int i = 0; i < s.Objects; ++i) {
            auto o = std::make_unique<TObj>();
            o->Number = s.NumberBase + i;
            o->Kind = 2;
            o->Code = 1100;
            o->SetPoints({{s.X0 + 100 * i, 500000.0 + 10 * i}, {s.X0 + 100 * i + 50, 500100.0 + 10 * i}});
            AppendObject(std::move(o));
        }
        LastObjectNumber = s.NumberBase + s.Objects;
    }
    void FillNames(const TSheetFixture& s)
    {
        NameList.clear();
        for (size_t i = 0; i < s.Names.size(); ++i) {
            auto n = std::make_unique<TNazv>();
            n->Text = s.Names[i];
            n->FontName = "Arial";
            n->Size = 8;
            n->Number = static_cast<int32_t>(i) + 1;
            n->SetPoints({{s.X0 + 500, 498000}, {s.X0 + 500, 499000}});
            NameList.push_back(std::move(n));
        }
    }

    // A .bim sheet (units 2), or a .bis sheet when ext is ".bis" (units 1),
    // written with the project's own writers. The open map is kept aside.
    void WriteSheet(const TSheetFixture& s, const std::string& ext = ".bim", const std::function<void()>& edit = {})
    {
        TObjList keep = std::move(ObjectList);
        ObjectList.clear();
        const int32_t keepLast = LastObjectNumber, keepNodes = NodeCount;
        const std::vector<TObj*> keepSelection = Form.SelectionList;
        const bool geo = ext == ".bis";
        WriteOrnFile(Path(s.Name + (geo ? ".orn" : ".orm")), Record(s, geo ? 1 : 2));
        FillObjects(s);
        if (edit) edit();
        ASSERT_TRUE(WriteMapFile(Path(s.Name + ext)));
        if (!s.Names.empty()) {
            FillNames(s);
            ASSERT_TRUE(WriteNames(Path(s.Name + (geo ? ".naz" : ".nzm"))));
            NameList.clear();
        }
        ClearObjectList();
        ObjectList = std::move(keep);
        LastObjectNumber = keepLast;
        NodeCount = keepNodes;
        Form.SelectionList = keepSelection;
    }

    // The older family: .or record, .bin objects, .nam names.
    void WriteBinSheet(const TSheetFixture& s, uint8_t kind, uint8_t tail)
    {
        TObjList keep = std::move(ObjectList);
        ObjectList.clear();
        const std::vector<TObj*> keepSelection = Form.SelectionList;
        const int32_t keepLast = LastObjectNumber;
        TOrRecord r{};
        for (size_t i = 41; i < 48; ++i) r[i] = static_cast<uint8_t>(tail + i);
        r = WithOrFields(r, {s.X0 + 10000, s.X0, 505000, 495000, s.Meridian * kDeg, kind});
        WriteOrFile(Path(s.Name + ".or"), r);
        FillObjects(s);
        ASSERT_TRUE(WriteBinFile(Path(s.Name + ".bin")));
        if (!s.Names.empty()) {
            FillNames(s);
            ASSERT_TRUE(WriteNamesOld(Path(s.Name + ".nam")));
            NameList.clear();
        }
        ClearObjectList();
        ObjectList = std::move(keep);
        LastObjectNumber = keepLast;
        Form.SelectionList = keepSelection;
    }

    // The dialog over the temporary folder with the named files marked.
    std::unique_ptr<TJoinForm> Dialog(const std::vector<std::string>& marked, const std::string& name,
                                      const std::string& zone = "")
    {
        auto form = std::make_unique<TJoinForm>(&Form);
        form->SetDirectory(Dir.path().toStdString());
        for (int i = 0; i < form->FileListBox1->count(); ++i) {
            QListWidgetItem* item = form->FileListBox1->item(i);
            item->setSelected(std::find(marked.begin(), marked.end(), item->text().toStdString()) != marked.end());
        }
        form->Edit1->setText(QString::fromStdString(name));
        form->Edit2->setText(QString::fromStdString(zone));
        return form;
    }

    std::vector<int32_t> Numbers() const
    {
        std::vector<int32_t> v;
        for (const auto& o : ObjectList) v.push_back(o->Number);
        return v;
    }

    TMainFormBase Form;
};

TEST_F(JoinUnitTest, TheDialogHasItsCaptionLabelsAndNote)
{
    TJoinForm form;
    EXPECT_EQ(form.windowTitle().toStdString(), "Объединить файлы");
    EXPECT_EQ(form.Label1->text().toStdString(), "Имя общего файла");
    EXPECT_EQ(form.Label2->text().toStdString(), "Объединить в зоне");
    for (const char* name : {"FileListBox1", "Edit1", "Edit2", "SpeedButton1", "Memo1", "OKBtn", "CancelBtn"})
        EXPECT_NE(form.findChild<QWidget*>(name), nullptr) << name;
    EXPECT_EQ(form.Memo1->toPlainText().toStdString(),
              "Объединить в зоне.\n"
              "1. Если трапеции(листы) находятся в разных зонах,\n"
              "   то укажите номер зоны в которой сшить все файлы.\n"
              "2. Если все листы находятся в одной зоне,то номер зоны\n"
              "   указывать не надо.\n"
              "3. Если листы находятся в разных зонах и не указать номер\n"
              "    зоны, в которой надо сшить все листы, то  сшивка будет\n"
              "    произведена в зоне первого отмеченного листа.");
    form.show();
    EXPECT_FALSE(form.Memo1->isVisible());
    form.SpeedButton1->click();
    EXPECT_TRUE(form.Memo1->isVisible());
    form.SpeedButton1->click();
    EXPECT_FALSE(form.Memo1->isVisible());
}

TEST_F(JoinUnitTest, TheFileListShowsTheThreeFamiliesAndMarksInListOrder)
{
    for (const char* f : {"b.bim", "a.bis", "c.BIN", "d.txt", "e.orm"}) Put(f, "x");
    TJoinForm form;
    form.SetDirectory(Dir.path().toStdString());
    std::vector<std::string> shown;
    for (int i = 0; i < form.FileListBox1->count(); ++i) shown.push_back(form.FileListBox1->item(i)->text().toStdString());
    EXPECT_EQ(shown, (std::vector<std::string>{"a.bis", "b.bim", "c.BIN"}));
    form.FileListBox1->item(2)->setSelected(true);
    form.FileListBox1->item(0)->setSelected(true);
    EXPECT_EQ(form.MarkedFiles(), (std::vector<std::string>{Path("a.bis"), Path("c.BIN")}));
}

TEST_F(JoinUnitTest, SheetsOfOneZoneAreJoinedInItsZoneRenumberedInSheetOrder)
{
    WriteSheet({"s1", 4540000, 69, 10, 0, {"Ташкент"}});
    WriteSheet({"s2", 4530000, 69, 20, 0, {}}, ".bim", [] {
        // The object numbered 7 sits where the join gives it 27; its partner,
        // numbered 8, gets 18.
        std::swap(ObjectList[7]->Number, ObjectList[17]->Number);
        ObjectList[17]->Kind = 4;
        ObjectList[17]->SecondString = "8";
    });
    WriteSheet({"s3", 4520000, 69, 5, 0, {"Чирчик", "Ангрен"}});

    auto form = Dialog({"s1.bim", "s2.bim", "s3.bim"}, "общий");
    Ui.ExpectModal([&](QDialog& d) {
        static_cast<TJoinForm&>(d).OKBtn->click();
        return d.result();
    }, "JoinForm");
    EXPECT_EQ(::Ui().ShowModal(*form), mrOk);

    EXPECT_EQ(form->Edit2->text().toStdString(), "12"); // 69 div 6 + 1
    std::vector<int32_t> want(35);
    for (int i = 0; i < 35; ++i) want[static_cast<size_t>(i)] = i;
    EXPECT_EQ(Numbers(), want);
    EXPECT_EQ(LastObjectNumber, 35);
    EXPECT_EQ(ObjectList[27]->SecondString, "18");
    EXPECT_EQ(ObjectList[18]->Number, 18);
    EXPECT_EQ(AxialMeridian, 69 * kDeg);
    // Not re-projected: the vertices as written.
    EXPECT_EQ(ObjectList[12]->Points[0], (TXY{4530000 + 200, 500020}));

    EXPECT_EQ(Form.MapFileName, Path("общий.bim"));
    EXPECT_EQ(Form.windowTitle().toStdString(), "общий.bim");
    EXPECT_TRUE(Form.SelectionList.empty());
    EXPECT_EQ(NodeCount, 0); // no sheet has nodes: the old map's are not the join's
    EXPECT_TRUE(NodeList.empty());
    EXPECT_FALSE(FileExists(Path("общий.uzl")));

    // The files of the joined map.
    const ROrn joined = ReadOrnFile(Path("общий.orm"));
    // The union is taken over the corners in geographic coordinates and
    // brought back to the plane: within metres of the plane union.
    EXPECT_NEAR(joined.Xmax, 4550000, 20);
    EXPECT_NEAR(joined.Xmin, 4520000, 20);
    EXPECT_NEAR(joined.Ymax, 505000, 20);
    EXPECT_NEAR(joined.Ymin, 495000, 20);
    EXPECT_EQ(joined.Xmax, ViewXTop);
    EXPECT_EQ(joined.Ymin, ViewYLeft);
    EXPECT_EQ(joined.Units, 2);
    EXPECT_EQ(joined.L0, 69 * kDeg);
    EXPECT_EQ(joined.S, 7.5);
    EXPECT_EQ(joined, ActiveOrn);
    EXPECT_EQ(SheetXTop, ViewXTop);
    EXPECT_EQ(SheetYLeft, ViewYLeft);
    EXPECT_EQ(Form.Image->PictureHeight(), RoundEven((static_cast<long double>(ViewXTop) - ViewXBottom) * ViewScale));
    EXPECT_EQ(Form.Image->PictureWidth(), RoundEven((static_cast<long double>(ViewYRight) - ViewYLeft) * ViewScale));

    std::vector<std::string> names;
    for (const auto& n : NameList) names.push_back(n->Text);
    EXPECT_EQ(names, (std::vector<std::string>{"Ташкент", "Чирчик", "Ангрен"}));
    EXPECT_EQ(NameList[2]->Number, 2); // names keep their numbers

    ResetModel();
    ASSERT_TRUE(ReadMapFile(Canvas, Path("общий.bim")));
    EXPECT_EQ(ObjectList.size(), 35u);
    ASSERT_TRUE(ReadNames(Path("общий.nzm")));
    EXPECT_EQ(NameList.size(), 3u);
}

TEST_F(JoinUnitTest, TypingAnotherZoneReprojectsEverySheetIntoIt)
{
    WriteSheet({"s1", 4540000, 69, 2, 0, {"Ташкент"}});
    WriteSheet({"s2", 4530000, 69, 1, 0, {}});
    auto form = Dialog({"s1.bim", "s2.bim"}, "z13", "13");
    form->OKBtnClick();
    EXPECT_EQ(form->result(), mrOk);
    EXPECT_EQ(AxialMeridian, 75 * kDeg);
    ASSERT_EQ(ObjectList.size(), 3u);
    const TXY want = Reprojected({4540000 + 100, 500010}, 69, 75);
    EXPECT_NEAR(ObjectList[1]->Points[0].X, want.X, 1e-6);
    EXPECT_NEAR(ObjectList[1]->Points[0].Y, want.Y, 1e-6);
    const TXY name = Reprojected({4540500, 498000}, 69, 75);
    EXPECT_NEAR(NameList[0]->Points[0].X, name.X, 1e-6);
    EXPECT_NEAR(NameList[0]->Points[0].Y, name.Y, 1e-6);
    EXPECT_EQ(ReadOrnFile(Path("z13.orm")).L0, 75 * kDeg);
}

TEST_F(JoinUnitTest, GeographicSheetsAreNotReprojected)
{
    WriteSheet({"g1", 4540000, 69, 1, 0, {}}, ".bis");
    WriteSheet({"g2", 4530000, 63, 1, 0, {}}, ".bis");
    auto form = Dialog({"g1.bis", "g2.bis"}, "geo");
    form->OKBtnClick();
    ASSERT_EQ(form->result(), mrOk);
    EXPECT_EQ(ObjectList[1]->Points[0], (TXY{4530000, 500000}));
    const ROrn joined = ReadOrnFile(Path("geo.orn"));
    EXPECT_EQ(joined.Units, 1);
    EXPECT_EQ(joined.Xmax, 4550000); // the extents as they were: units byte 1
    EXPECT_EQ(CoordUnits, 1);
    EXPECT_EQ(Form.MapFileName, Path("geo.bis"));
    EXPECT_TRUE(FileExists(Path("geo.naz")));
}

TEST_F(JoinUnitTest, OlderSheetsAreJoinedInTheZoneOfTheFirstWhateverTheZoneBoxHolds)
{
    WriteBinSheet({"o1", 4540000, 69, 2, 0, {"Ташкент"}}, 1, 10);
    WriteBinSheet({"o2", 4530000, 69, 3, 0, {}}, 1, 20);
    auto form = Dialog({"o1.bin", "o2.bin"}, "old", "13");
    form->OKBtnClick();
    ASSERT_EQ(form->result(), mrOk);
    EXPECT_EQ(AxialMeridian, 69 * kDeg);
    EXPECT_EQ(Numbers(), (std::vector<int32_t>{0, 1, 2, 3, 4}));
    EXPECT_EQ(Form.windowTitle().toStdString(), "old.bin");

    const TOrRecord r = ReadOrFile(Path("old.or"));
    const TOrFields f = OrFields(r);
    EXPECT_EQ(f.Xmax, 4550000);
    EXPECT_EQ(f.Xmin, 4530000);
    EXPECT_EQ(f.L0, 69 * kDeg);
    EXPECT_EQ(f.Kind, 1);
    for (size_t i = 41; i < 48; ++i) EXPECT_EQ(r[i], 20 + i) << i; // the last sheet's bytes
    EXPECT_EQ(r, OrRecord);

    ResetModel();
    ASSERT_TRUE(ReadBinFile(Canvas, Path("old.bin")));
    EXPECT_EQ(ObjectList.size(), 5u);
    ASSERT_TRUE(ReadNamesOld(Path("old.nam")));
    ASSERT_EQ(NameList.size(), 1u);
    EXPECT_EQ(NameList[0]->Text, "Ташкент");
}

TEST_F(JoinUnitTest, WithoutACommonNameTheDialogStaysOpenAndNothingIsJoined)
{
    WriteSheet({"s1", 4540000, 69, 2, 0, {}});
    auto form = Dialog({"s1.bim"}, "");
    Ui.ExpectMessage("Не указано имя общего файла");
    form->OKBtnClick();
    EXPECT_EQ(form->result(), 0);
    EXPECT_TRUE(form->Edit2->text().isEmpty());
    EXPECT_EQ(Numbers(), (std::vector<int32_t>{99}));
}

TEST_F(JoinUnitTest, OkWithNoFileMarkedSaysSo)
{
    auto form = Dialog({}, "x");
    Ui.ExpectMessage("Не отмечены файлы для объединения");
    form->OKBtnClick();
    EXPECT_EQ(form->result(), 0);
}

TEST_F(JoinUnitTest, AZoneBoxWithoutAnIntegerJoinsNothing)
{
    WriteSheet({"s1", 4540000, 69, 2, 0, {}});
    auto form = Dialog({"s1.bim"}, "x", "1З");
    Ui.ExpectMessage("'1З' is not a valid integer value.");
    form->OKBtnClick();
    EXPECT_EQ(form->result(), 0);
    EXPECT_EQ(form->windowTitle().toStdString(), "Объединить файлы");
    EXPECT_EQ(Numbers(), (std::vector<int32_t>{99}));
    EXPECT_FALSE(FileExists(Path("x.orm")));
}

TEST_F(JoinUnitTest, AMissingObjectFileIsReportedAndTheJoinGoesOn)
{
    WriteSheet({"s1", 4540000, 69, 2, 0, {}});
    WriteSheet({"s2", 4530000, 69, 3, 0, {}});
    ASSERT_TRUE(QFile::remove(QString::fromStdString(Path("s1.bim"))));
    TRecordingCanvas canvas;
    Ui.ExpectMessage("Файл " + Path("s1.bim") + " не существует");
    ASSERT_TRUE(JoinSheets(canvas, {Path("s1.bim"), Path("s2.bim")}, "j", ".orm", 69));
    EXPECT_EQ(Numbers(), (std::vector<int32_t>{0, 1, 2}));
}

TEST_F(JoinUnitTest, ADamagedSheetPutsTheMapOpenBeforeBack)
{
    WriteSheet({"s1", 4540000, 69, 2, 0, {}});
    WriteSheet({"s2", 4530000, 69, 3, 0, {}});
    const std::string good = Get(Path("s2.bim"));
    Put("s2.bim", good.substr(0, good.size() - 5)); // cut short
    const double top = ViewXTop = 123, scale = 2;
    ViewScale = scale;
    ActiveOrn.Xmax = 77;
    TObj* before = ObjectList[0].get();

    auto form = Dialog({"s1.bim", "s2.bim"}, "j", "12");
    Ui.ExpectMessage("s2.bim");
    form->OKBtnClick();
    EXPECT_EQ(form->result(), 0);
    EXPECT_EQ(form->windowTitle().toStdString(), "Объединить файлы");

    ASSERT_EQ(ObjectList.size(), 1u);
    EXPECT_EQ(ObjectList[0].get(), before);
    EXPECT_EQ(Form.SelectionList, (std::vector<TObj*>{before}));
    EXPECT_EQ(ViewXTop, top);
    EXPECT_EQ(ViewScale, scale);
    EXPECT_EQ(ActiveOrn.Xmax, 77);
    EXPECT_EQ(LastObjectNumber, 100);
    EXPECT_EQ(Form.MapFileName, "/старая/карта.bim");
    EXPECT_EQ(Form.windowTitle().toStdString(), "Norix старая карта");
    EXPECT_TRUE(FileExists(Path("j.orm"))); // written before the failure, it stays
    EXPECT_FALSE(FileExists(Path("j.bim")));
}

TEST_F(JoinUnitTest, AComplexObjectWithoutAPartnerNumberEndsTheJoin)
{
    WriteSheet({"s1", 4540000, 69, 2, 0, {}}, ".bim", [] {
        ObjectList[1]->Kind = 4;
        ObjectList[1]->SecondString = "склон";
    });
    TRecordingCanvas canvas;
    EXPECT_THROW(JoinSheets(canvas, {Path("s1.bim")}, "j", ".orm", 69), EConvertError);
    EXPECT_EQ(Numbers(), (std::vector<int32_t>{99}));
    EXPECT_FALSE(FileExists(Path("j.bim")));
}

TEST_F(JoinUnitTest, PartnersAreMappedThroughTheirOwnSheetsNumbers)
{
    // s1: numbers 0, 5, 9 (emptied objects are not saved); its complex object
    // 5 has the partner 9, an empty partner and a partner no object has
    WriteSheet({"s1", 4540000, 69, 4, 0, {}}, ".bim", [] {
        ObjectList[1]->Number = 5;
        ObjectList[2]->Number = 9;
        ObjectList[3]->Number = 12;
        ObjectList[1]->Kind = 4;
        ObjectList[1]->SecondString = "9";
        ObjectList[0]->Kind = 4;
        ObjectList[0]->SecondString = "";
        ObjectList[3]->Kind = 4;
        ObjectList[3]->SecondString = "3";
    });
    // s2: the partner numbers of its own sheet, not of s1
    WriteSheet({"s2", 4530000, 69, 2, 0, {}}, ".bim", [] {
        ObjectList[0]->Kind = 4;
        ObjectList[0]->SecondString = "1";
        ObjectList[1]->Kind = 4;
        ObjectList[1]->SecondString = "0";
    });
    auto form = Dialog({"s1.bim", "s2.bim"}, "общий");
    Ui.ExpectMessage("s1.bim: объект 12 (теперь 3), партнер 3");
    form->OKBtnClick();
    ASSERT_EQ(form->result(), mrOk);
    Ui.Verify();
    std::vector<std::string> partners;
    for (const auto& o : ObjectList) partners.push_back(o->SecondString);
    EXPECT_EQ(partners, (std::vector<std::string>{"", "2", "", "3", "5", "4"}));
    EXPECT_EQ(Numbers(), (std::vector<int32_t>{0, 1, 2, 3, 4, 5}));
    // and so on disk
    ResetModel();
    ASSERT_TRUE(ReadMapFile(Canvas, Path("общий.bim")));
    EXPECT_EQ(ObjectList[1]->SecondString, "2");
}

TEST_F(JoinUnitTest, NodeNumbersStayUniqueAcrossTheJoinedSheets)
{
    // each sheet: nodes 0 and 1 at the ends of its first line
    for (const char* name : {"s1", "s2"}) {
        const double x0 = name[1] == '1' ? 4540000 : 4530000;
        WriteSheet({name, x0, 69, 2, 0, {}}, ".bim", [] {
            ObjectList[0]->StartNode = 0;
            ObjectList[0]->EndNode = 1;
        });
        TUzelList keep = std::move(NodeList);
        NodeList.clear();
        AddNode(x0, 500000);
        AddNode(x0 + 50, 500100);
        ASSERT_TRUE(WriteNodeFile(Path(std::string(name) + ".uzl")));
        NodeList = std::move(keep);
    }
    auto form = Dialog({"s1.bim", "s2.bim"}, "общий");
    form->OKBtnClick();
    ASSERT_EQ(form->result(), mrOk);
    EXPECT_EQ(ObjectList[0]->StartNode, 0);
    EXPECT_EQ(ObjectList[0]->EndNode, 1);
    EXPECT_EQ(ObjectList[2]->StartNode, 2);
    EXPECT_EQ(ObjectList[2]->EndNode, 3);
    EXPECT_EQ(ObjectList[1]->StartNode, -1);
    ASSERT_EQ(NodeList.size(), 4u);
    for (int i = 0; i < 4; ++i) EXPECT_EQ(NodeList[size_t(i)]->Number, i);
    EXPECT_EQ(NodeList[2]->X, 4530000); // the old map's nodes (at 1, 1 and 2, 2) are gone
    EXPECT_EQ(NodeCount, 4);
    // the joined map's node file, and its header's count
    ResetModel();
    ReadNodeFile(Canvas, Path("общий.uzl"));
    EXPECT_EQ(NodeList.size(), 4u);
    ASSERT_TRUE(ReadMapFile(Canvas, Path("общий.bim")));
    EXPECT_EQ(NodeCount, 4);
}

TEST_F(JoinUnitTest, AnExistingCommonMapIsReplacedOnlyAfterYes)
{
    WriteSheet({"s1", 4540000, 69, 2, 0, {}});
    WriteSheet({"old", 4500000, 69, 1, 0, {"Старое"}});
    for (const char* ext : {".bim", ".orm", ".nzm"})
        ASSERT_TRUE(QFile::copy(QString::fromStdString(Path(std::string("old") + ext)),
                                QString::fromStdString(Path(std::string("общий") + ext))));
    const std::string bim = Get(Path("общий.bim")), orm = Get(Path("общий.orm")), nzm = Get(Path("общий.nzm"));
    TObj* before = ObjectList[0].get();

    auto form = Dialog({"s1.bim"}, "общий");
    Ui.ExpectYesNo("общий.bim", false);
    form->OKBtnClick();
    Ui.Verify();
    EXPECT_EQ(form->result(), 0); // the dialog stays open
    EXPECT_EQ(Get(Path("общий.bim")), bim);
    EXPECT_EQ(Get(Path("общий.orm")), orm);
    EXPECT_EQ(Get(Path("общий.nzm")), nzm);
    ASSERT_EQ(ObjectList.size(), 1u);
    EXPECT_EQ(ObjectList[0].get(), before);
    EXPECT_EQ(NodeList.size(), 2u); // the map open before, whole
    EXPECT_EQ(Form.MapFileName, "/старая/карта.bim");

    Ui.ExpectYesNo("общий.orm", true);
    form->OKBtnClick();
    Ui.Verify();
    EXPECT_EQ(form->result(), mrOk);
    EXPECT_EQ(ObjectList.size(), 2u);
    EXPECT_NE(Get(Path("общий.bim")), bim);
    EXPECT_NE(Get(Path("общий.orm")), orm);
    EXPECT_TRUE(NameList.empty());
}

TEST_F(JoinUnitTest, AMissingSheetRecordEndsTheJoin)
{
    WriteSheet({"s1", 4540000, 69, 2, 0, {}});
    ASSERT_TRUE(QFile::remove(QString::fromStdString(Path("s1.orm"))));
    TRecordingCanvas canvas;
    EXPECT_THROW(JoinSheets(canvas, {Path("s1.bim")}, "j", ".orm", 69), EFileError);
    EXPECT_EQ(Numbers(), (std::vector<int32_t>{99}));
}

TEST_F(JoinUnitTest, AnOlderSheetRecordOfTheWrongLengthIsRefused)
{
    Put("bad.or", std::string(47, '\0'));
    EXPECT_THROW(ReadOrFile(Path("bad.or")), EReadError);
    Put("long.or", std::string(49, '\0'));
    EXPECT_THROW(ReadOrFile(Path("long.or")), EReadError);
}

TEST(JoinZones, MeridiansGiveTheirZones)
{
    struct Case {
        double L0deg;
        int32_t M, Zone;
    };
    for (const Case c : {Case{69, 69, 12}, Case{75, 75, 13}, Case{63.0000001, 63, 11}, Case{68.6, 69, 12}, Case{3, 3, 1}})
    {
        EXPECT_EQ(MeridianDegrees(c.L0deg * kDeg), c.M) << c.L0deg;
        EXPECT_EQ(ZoneOfMeridian(c.M), c.Zone) << c.L0deg;
    }
}

} // namespace
