// The layer view and the region and district pickers over their list files.
#include "dialogkit/AreaTums.h"
#include "dialogkit/OblVybor.h"
#include "dialogkit/ViewSloyUnit.h"

#include "DialogTestKit.h"
#include "platform/Files.h"
#include "platform/RtfList.h"
#include "platform/TextCodec.h"

#include <QDir>
#include <QListWidget>
#include <QPushButton>
#include <QTemporaryDir>
#include <gtest/gtest.h>

#include <vector>

using namespace dlgtest;

namespace {

void ClickItem(QDialog& f, const std::string& list, int row)
{
    QListWidget& l = Get<QListWidget>(f, list);
    QTest::mouseClick(l.viewport(), Qt::LeftButton, {}, l.visualItemRect(l.item(row)).center());
}

std::vector<std::string> Items(QDialog& f, const std::string& list)
{
    std::vector<std::string> items;
    const QListWidget& l = Get<QListWidget>(f, list);
    for (int i = 0; i < l.count(); ++i) items.push_back(l.item(i)->text().toStdString());
    return items;
}

void CheckItem(QDialog& f, int row) { Get<QListWidget>(f, "CheckListBox1").item(row)->setCheckState(Qt::Checked); }

// --- ShowViewSloysFrm ---------------------------------------------------------

class ViewSloys : public ::testing::Test {
protected:
    void SetUp() override
    {
        SetLayerListFolder(Dir.path().toStdString());
        WriteRtfList(File("Sloys.rtf"), {"Гидрография", "Дороги", "Пустой", "Без файла", "Испорченный"});
        WriteRtfList(File("Гидрография.rtf"), {"clBlue", "1000", "1010"});
        // a layer list edited on Windows: the file's name in another case
        WriteRtfList(File("ДОРОГИ.RTF"), {"clRed", "1010", "2000"});
        WriteRtfList(File("Пустой.rtf"), {"clGreen"});
        WriteRtfList(File("Испорченный.rtf"), {"clGreen", "3000", "30a0"});
    }
    void TearDown() override { SetLayerListFolder(""); }
    std::string File(const std::string& name) const { return PathJoin(Dir.path().toStdString(), name); }
    QTemporaryDir Dir;
};

TEST_F(ViewSloys, ShowsTheLayersUnchecked)
{
    TSk codes = {5};
    uint8_t noFill = 0;
    Showing("ViewSloysFrm", [](QDialog& f) {
        EXPECT_EQ(f.windowTitle().toStdString(), "Вывод по слоям");
        EXPECT_EQ(Text(f, "Label1"), "Существующие слои");
        EXPECT_EQ(Items(f, "CheckListBox1"),
                  (std::vector<std::string>{"Гидрография", "Дороги", "Пустой", "Без файла", "Испорченный"}));
        const QListWidget& list = Get<QListWidget>(f, "CheckListBox1");
        for (int i = 0; i < list.count(); ++i) EXPECT_EQ(list.item(i)->checkState(), Qt::Unchecked);
        EXPECT_EQ(Text(f, "SpeedButton1"), "Без заливки фона");
        EXPECT_FALSE(Checked(f, "SpeedButton1"));
        EXPECT_EQ(Text(f, "Button1"), "Показать");
        EXPECT_EQ(Text(f, "Button2"), "&Close");
        return int(mrCancel);
    }, [&] { ShowViewSloysFrm(nullptr, codes, noFill); });
}

TEST_F(ViewSloys, ShowGivesTheCodesOfTheCheckedLayersAndAFinalZero)
{
    TSk codes = {5};
    uint8_t noFill = 0;
    Showing("ViewSloysFrm", [](QDialog& f) {
        CheckItem(f, 0);
        CheckItem(f, 1);
        CheckItem(f, 2); // a layer without codes adds none
        Check(f, "SpeedButton1");
        return Click(f, "Button1");
    }, [&] { ShowViewSloysFrm(nullptr, codes, noFill); });
    EXPECT_EQ(codes, (TSk{1000, 1010, 1010, 2000, 0}));
    EXPECT_EQ(noFill, 1);
}

TEST_F(ViewSloys, WhatStopsShowKeepsTheDialogOpenAndTheCallersCodes)
{
    struct Case {
        const char* What;
        std::vector<int> Rows;
        std::string Message;
    };
    const std::vector<Case> cases = {
        {"no layer checked", {}, "Не указаны слои."},
        {"only a layer without codes", {2}, "Не указаны слои."},
        {"a layer file missing", {0, 3}, "Файл " + File("Без файла.rtf") + " не существует."},
        {"a paragraph that is no code", {0, 4}, "\"30a0\" не является кодом"},
    };
    for (const Case& c : cases) {
        TSk codes = {5, 6};
        uint8_t noFill = 1;
        TScriptedUi ui;
        ui.ExpectModal([&](QDialog& f) {
            EXPECT_TRUE(Checked(f, "SpeedButton1")); // starts at the state passed in
            for (int row : c.Rows) CheckItem(f, row);
            Check(f, "SpeedButton1");
            EXPECT_EQ(Click(f, "Button1"), mrNone) << c.What;
            EXPECT_EQ(ui.Prompts.size(), 2u) << c.What;
            // then closed with the close box
            return int(mrCancel);
        });
        ui.ExpectMessage(c.Message);
        ShowViewSloysFrm(nullptr, codes, noFill);
        ui.Verify();
        EXPECT_EQ(codes, (TSk{5, 6})) << c.What;
        EXPECT_EQ(noFill, 1) << c.What;
    }
}

TEST_F(ViewSloys, CloseLeavesCodesAndNoFillAsTheCallerHadThem)
{
    TSk codes = {7, 0};
    uint8_t noFill = 0;
    Showing("ViewSloysFrm", [](QDialog& f) {
        CheckItem(f, 0);
        Check(f, "SpeedButton1");
        return Click(f, "Button2");
    }, [&] { ShowViewSloysFrm(nullptr, codes, noFill); });
    EXPECT_EQ(codes, (TSk{7, 0}));
    EXPECT_EQ(noFill, 0);
}

TEST_F(ViewSloys, WithoutALayerListTheListIsEmpty)
{
    QFile::remove(QString::fromStdString(File("Sloys.rtf")));
    TSk codes;
    uint8_t noFill = 0;
    Showing("ViewSloysFrm", [](QDialog& f) {
        EXPECT_TRUE(Items(f, "CheckListBox1").empty());
        return int(mrCancel);
    }, [&] { ShowViewSloysFrm(nullptr, codes, noFill); });
}

TEST(LayerListFolder, IsTheWorkingDirectoryWhenItHoldsTheClassifierPair)
{
    QTemporaryDir dir;
    AtomicWriteFile(PathJoin(dir.path().toStdString(), "sem100n.smn"), "");
    AtomicWriteFile(PathJoin(dir.path().toStdString(), "SEM100N.RIS"), "");
    const QString before = QDir::currentPath();
    ASSERT_TRUE(QDir::setCurrent(dir.path()));
    const std::string folder = LayerListFolder();
    QDir::setCurrent(before);
    EXPECT_EQ(QDir(QString::fromStdString(folder)).canonicalPath(), QDir(dir.path()).canonicalPath());
}

// --- ShowVyborOblFrm and ShowAreaTumsFrm ----------------------------------------

class Regions : public ::testing::Test {
protected:
    void SetUp() override
    {
        WriteTextLines(PathJoin(Root(), "Viloyats.txt"),
                       {"Ташкентская;12;", "Самаркандская;14;лишнее;", "Без разделителя", "Только имя;14"});
        QDir(Dir.path()).mkdir("12");
        WriteTextLines(PathJoin(Root(), "12/12.ray"), {"Чиназский;1201;", "Янгиюльский;1202;"});
    }
    std::string Root() const { return Dir.path().toStdString(); }
    QTemporaryDir Dir;
};

TEST(SplitListEntry, TakesTheTextsBeforeAndBetweenTheSemicolons)
{
    struct Case {
        const char* Line;
        const char* Name;
        const char* Code;
    };
    for (const Case c : {Case{"Ташкентская;12;", "Ташкентская", "12"}, Case{"a;b;c;d", "a", "b"},
                         Case{"без", "", ""}, Case{"имя;12", "имя", ""}, Case{";;", "", ""}}) {
        const TListEntry e = SplitListEntry(c.Line);
        EXPECT_EQ(e.Name, c.Name) << c.Line;
        EXPECT_EQ(e.Code, c.Code) << c.Line;
    }
}

TEST_F(Regions, TheRegionClickedIsGivenWithItsCode)
{
    struct Case {
        int Row; // -1: none clicked
        bool Ok;
        const char* Name;
        const char* Code;
    };
    for (const Case c : {Case{1, true, "Самаркандская", "14"}, Case{0, true, "Ташкентская", "12"},
                         Case{2, true, "", ""}, Case{-1, true, "", ""}, Case{0, false, "", ""}}) {
        std::string name = "прежнее", code = "99";
        Showing("VyborObl", [&](QDialog& f) {
            EXPECT_EQ(f.windowTitle().toStdString(), "Список вилоятов");
            EXPECT_EQ(Items(f, "ListBox1"),
                      (std::vector<std::string>{"Ташкентская", "Самаркандская", "", "Только имя"}));
            EXPECT_TRUE(Get<QPushButton>(f, "Button1").isDefault());
            if (c.Row >= 0) {
                ClickItem(f, "ListBox1", c.Row);
                EXPECT_EQ(Text(f, "Edit1"), Items(f, "ListBox1")[size_t(c.Row)]);
            }
            return c.Ok ? Click(f, "Button1") : int(mrCancel);
        }, [&] { ShowVyborOblFrm(nullptr, Root(), name, code); });
        EXPECT_EQ(name, c.Name);
        EXPECT_EQ(code, c.Code);
    }
}

TEST_F(Regions, WithoutARegionListTheListIsEmpty)
{
    QTemporaryDir empty;
    std::string name, code;
    Showing("VyborObl", [](QDialog& f) {
        EXPECT_TRUE(Items(f, "ListBox1").empty());
        return Click(f, "Button1");
    }, [&] { ShowVyborOblFrm(nullptr, empty.path().toStdString(), name, code); });
    EXPECT_EQ(name, "");
}

TEST_F(Regions, TheDistrictClickedIsGivenOnlyAfterOk)
{
    struct Case {
        int Row;
        const char* Close;
        const char* Name;
        const char* Code;
    };
    for (const Case c : {Case{1, "Button1", "Янгиюльский", "1202"}, Case{0, "Button2", "", ""},
                         Case{0, nullptr, "", ""}}) {
        std::string name = "прежнее", code = "99";
        Showing("AreaTumsFrm", [&](QDialog& f) {
            EXPECT_EQ(f.windowTitle().toStdString(), "Туманы");
            EXPECT_EQ(Items(f, "ListBox1"), (std::vector<std::string>{"Чиназский", "Янгиюльский"}));
            ClickItem(f, "ListBox1", c.Row);
            return c.Close ? Click(f, c.Close) : int(mrCancel);
        }, [&] { ShowAreaTumsFrm(nullptr, Root(), "12", name, code); });
        EXPECT_EQ(name, c.Name);
        EXPECT_EQ(code, c.Code);
    }
}

TEST_F(Regions, AMissingDistrictListOrABadCodeIsReportedAndNothingShown)
{
    struct Case {
        const char* RegionCode;
        std::string Message;
    };
    for (const Case& c : {Case{"14", "14.ray"}, Case{"../12", "Неверный код вилоята"}, Case{"", "Неверный код"}}) {
        std::string name = "x", code = "y";
        TScriptedUi ui;
        ui.ExpectMessage(c.Message);
        ShowAreaTumsFrm(nullptr, Root(), c.RegionCode, name, code);
        ui.Verify();
        EXPECT_EQ(ui.Prompts.size(), 1u);
        EXPECT_EQ(name, "");
        EXPECT_EQ(code, "");
    }
}

} // namespace
