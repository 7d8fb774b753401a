// The small dialogs: what each shows at start, what OK reports, and that a
// dialog closed any other way reports nothing the user did.
#include "dialogkit/CreaBmpUnit.h"
#include "dialogkit/EchelUnit.h"
#include "dialogkit/FontViewUnit.h"
#include "dialogkit/ImagPropFrm.h"
#include "dialogkit/InfoFileUnit.h"
#include "dialogkit/InputNazUnit.h"
#include "dialogkit/LargerUnit.h"
#include "dialogkit/MetrRadFrm.h"
#include "dialogkit/MoveTrp.h"
#include "dialogkit/ObjTipeUnit.h"
#include "dialogkit/RectUslUnit.h"
#include "dialogkit/SloiObjUnit.h"

#include "DialogTestKit.h"
#include "support/ScriptedUi.h"

#include <QListWidget>
#include <gtest/gtest.h>

#include <functional>
#include <vector>

using namespace dlgtest;

namespace {

// --- ShowEchelFrm ---------------------------------------------------------

struct EchelCase {
    uint8_t System;
    const char* Button; // nullptr: none
    const char* Close;  // "Button1" OK, "Button2" Cancel, nullptr the close box
    int32_t Expected;
};

class EchelFrm : public ::testing::TestWithParam<EchelCase> {};

TEST_P(EchelFrm, ReportsTheCheckedScaleOnlyAfterOk)
{
    const EchelCase c = GetParam();
    int32_t scale = 777;
    Showing("EchelForm", [&](QDialog& f) {
        EXPECT_EQ(f.windowTitle().toStdString(), "Выбор масштаба");
        EXPECT_EQ(Text(f, "GroupBox1"), "Масштабы");
        for (int i = 1; i <= 7; ++i) EXPECT_FALSE(Checked(f, "RadioButton" + std::to_string(i)));
        if (c.Button) Check(f, c.Button);
        return c.Close ? Click(f, c.Close) : int(mrCancel);
    }, [&] { ShowEchelFrm(nullptr, c.System, scale); });
    EXPECT_EQ(scale, c.Expected);
}

INSTANTIATE_TEST_SUITE_P(Cases, EchelFrm,
                         ::testing::Values(EchelCase{42, "RadioButton1", "Button1", 1000000},
                                           EchelCase{42, "RadioButton2", "Button1", 500000},
                                           EchelCase{42, "RadioButton3", "Button1", 200000},
                                           EchelCase{42, "RadioButton4", "Button1", 100000},
                                           EchelCase{42, "RadioButton5", "Button1", 50000},
                                           EchelCase{42, "RadioButton6", "Button1", 25000},
                                           EchelCase{42, "RadioButton7", "Button1", 10000},
                                           EchelCase{42, nullptr, "Button1", 0},
                                           EchelCase{42, "RadioButton4", "Button2", 0},
                                           EchelCase{42, "RadioButton4", nullptr, 0},
                                           EchelCase{63, "RadioButton4", "Button1", 100000},
                                           EchelCase{63, "RadioButton7", "Button1", 10000}));

TEST(EchelFrm, The1963SystemOffersNoScaleAbove100000)
{
    const std::vector<std::string> captions = {"1:1000 000", "1:500 000", "1:200 000", "1:100 000",
                                               "1:50 000",   "1:25 000",  "1:10 000"};
    for (uint8_t system : {uint8_t(42), uint8_t(63)}) {
        int32_t scale = 0;
        Showing("EchelForm", [&](QDialog& f) {
            for (int i = 0; i < 7; ++i) {
                const std::string name = "RadioButton" + std::to_string(i + 1);
                EXPECT_EQ(Text(f, name), captions[size_t(i)]);
                EXPECT_EQ(Shown(f, name), system == 42 || i >= 3) << name;
            }
            // even a hidden button checked behind the user's back gives no scale
            Get<QAbstractButton>(f, "RadioButton1").setChecked(true);
            return Click(f, "Button1");
        }, [&] { ShowEchelFrm(nullptr, system, scale); });
        EXPECT_EQ(scale, system == 42 ? 1000000 : 0);
    }
}

// --- display dialogs --------------------------------------------------------

TEST(DisplayDialogs, ShowTheirValues)
{
    Showing("ImageProperties", [](QDialog& f) {
        EXPECT_EQ(f.windowTitle().toStdString(), "Image Properties");
        EXPECT_TRUE(f.windowFlags() & Qt::Tool);
        EXPECT_EQ(Text(f, "Label1"), "Width");
        EXPECT_EQ(Text(f, "Edit1"), "1024");
        EXPECT_EQ(Text(f, "Label2"), "pixels");
        EXPECT_EQ(Text(f, "Label3"), "Height");
        EXPECT_EQ(Text(f, "Edit2"), "768");
        EXPECT_EQ(Text(f, "Label5"), "Цвет");
        EXPECT_EQ(Text(f, "Label6"), "256 Colors");
        EXPECT_EQ(f.findChildren<QAbstractButton*>().size(), 0);
        return int(mrCancel);
    }, [] { ShowPropImgFrm(nullptr, 1024, 768, "256 Colors"); });

    Showing("InfoFileFrm", [](QDialog& f) {
        EXPECT_EQ(f.windowTitle().toStdString(), "Информация о файле");
        EXPECT_EQ(Text(f, "Label1"), "Количество объектов: 1250");
        EXPECT_EQ(Text(f, "Label2"), "Количество названий: 0");
        return int(mrCancel);
    }, [] { ShowInfoFileFrm(nullptr, 1250, 0); });
}

struct StyleCase {
    uint8_t Italic, Bold;
    const char* Word;
};

TEST(FontViewFrm, ShowsTheSampleInTheFontWithItsNameSizeAndStyle)
{
    for (const StyleCase s : {StyleCase{0, 0, "обычный"}, StyleCase{1, 0, "курсив"}, StyleCase{0, 1, "полужирный"},
                              StyleCase{1, 1, "полужирный курсив"}}) {
        Showing("FontViewFrm", [&](QDialog& f) {
            EXPECT_EQ(f.windowTitle().toStdString(), "FontViewFrm");
            EXPECT_EQ(Text(f, "Label1"), "Шрифт");
            const QLabel& sample = Get<QLabel>(f, "Label2");
            EXPECT_EQ(sample.text().toStdString(), "Ташкент");
            EXPECT_EQ(sample.font().bold(), s.Bold != 0);
            EXPECT_EQ(sample.font().italic(), s.Italic != 0);
            EXPECT_EQ(sample.font().pointSize(), 14);
            EXPECT_EQ(Text(f, "Label3"), "Name:  - Times New Roman");
            EXPECT_EQ(Text(f, "Label4"), "Size: - 14");
            EXPECT_EQ(Text(f, "Label5"), s.Word);
            return Click(f, "Button1");
        }, [&] { ShowFontViewFrm(nullptr, "Ташкент", "Times New Roman", 14, s.Italic, s.Bold); });
    }
}

// --- ShowVvodNazFrm ---------------------------------------------------------

TEST(VvodNazFrm, ShowsTheTextsTheFontAndTheLayer)
{
    for (const StyleCase s : {StyleCase{0, 0, "обычный"}, StyleCase{1, 0, "курсив"}, StyleCase{0, 1, "полужирный"},
                              StyleCase{1, 1, "полужирный курсив"}}) {
        std::string newName = "Чирчик", oldName = "р. Чирчик";
        int32_t layer = 4;
        uint8_t ok = 9;
        Showing("InputNazFrm", [&](QDialog& f) {
            EXPECT_EQ(f.windowTitle().toStdString(), "Ввод названий");
            EXPECT_EQ(Text(f, "Label1"), "Новое название");
            EXPECT_EQ(Text(f, "Edit1"), "Чирчик");
            EXPECT_EQ(Text(f, "Label2"), "Старое название");
            EXPECT_EQ(Text(f, "Edit2"), "р. Чирчик");
            EXPECT_EQ(Text(f, "Label3"), "Слой");
            const QComboBox& combo = Get<QComboBox>(f, "ComboBox1");
            EXPECT_EQ(combo.count(), 8);
            EXPECT_EQ(combo.itemText(0).toStdString(), "Геодезические пункты");
            EXPECT_EQ(combo.itemText(7).toStdString(), "Границы и ограждения");
            EXPECT_EQ(combo.currentIndex(), 4);
            EXPECT_EQ(Text(f, "Panel1"), "Вами выбран шрифт");
            EXPECT_EQ(Text(f, "Label4"), "Name - Arial");
            EXPECT_EQ(Text(f, "Label5"), "Size - 10");
            EXPECT_EQ(Text(f, "Label6"), s.Word);
            EXPECT_EQ(f.focusWidget(), &Get<QWidget>(f, "Edit1"));
            return Click(f, "Button1");
        }, [&] { ShowVvodNazFrm(nullptr, "Arial", 10, s.Italic, s.Bold, newName, oldName, layer, ok); });
        EXPECT_EQ(ok, 1);
        EXPECT_EQ(layer, 4);
    }
}

struct VvodNazCase {
    int32_t LayerIn;
    int Choose;         // -1: the combo box is not touched
    const char* Close;  // "Button1" Ok, "Button2" Cancel, nullptr the close box
    int32_t LayerOut;
    bool Accepted;
};

class VvodNazFrm : public ::testing::TestWithParam<VvodNazCase> {};

TEST_P(VvodNazFrm, ReportsTheEditsOnlyAfterOk)
{
    const VvodNazCase c = GetParam();
    std::string newName = "старый", oldName = "прежний";
    int32_t layer = c.LayerIn;
    uint8_t ok = 7;
    Showing("InputNazFrm", [&](QDialog& f) {
        EXPECT_EQ(Get<QComboBox>(f, "ComboBox1").currentIndex(), c.LayerIn >= 0 && c.LayerIn < 8 ? c.LayerIn : -1);
        Type(f, "Edit1", "Янгиюль");
        Type(f, "Edit2", "г. Янгиюль");
        if (c.Choose >= 0) {
            QComboBox& combo = Get<QComboBox>(f, "ComboBox1");
            combo.setCurrentIndex(c.Choose);
            emit combo.activated(c.Choose);
        }
        return c.Close ? Click(f, c.Close) : int(mrCancel);
    }, [&] { ShowVvodNazFrm(nullptr, "Arial", 8, 0, 0, newName, oldName, layer, ok); });
    EXPECT_EQ(ok, c.Accepted ? 1 : 0);
    EXPECT_EQ(newName, c.Accepted ? "Янгиюль" : "старый");
    EXPECT_EQ(oldName, c.Accepted ? "г. Янгиюль" : "прежний");
    EXPECT_EQ(layer, c.LayerOut);
}

INSTANTIATE_TEST_SUITE_P(Cases, VvodNazFrm,
                         ::testing::Values(VvodNazCase{-1, -1, "Button1", -1, true},
                                           VvodNazCase{-1, 2, "Button1", 2, true},
                                           VvodNazCase{5, -1, "Button1", 5, true},
                                           VvodNazCase{5, 0, "Button1", 0, true},
                                           VvodNazCase{12, -1, "Button1", 12, true},
                                           VvodNazCase{3, 6, "Button2", 3, false},
                                           VvodNazCase{-1, 6, nullptr, -1, false}));

// --- choice dialogs with OK only ---------------------------------------------

struct ChoiceCase {
    uint8_t In;
    const char* Press; // a radio button to press, or nullptr
    bool Ok;           // closed with OK, else with the close box
    uint8_t Out;
};

void ExpectChoices(const char* formName, const std::vector<ChoiceCase>& cases,
                   const std::function<void(uint8_t&)>& show)
{
    for (const ChoiceCase& c : cases) {
        uint8_t value = c.In;
        Showing(formName, [&](QDialog& f) {
            if (c.Press) Check(f, c.Press);
            return c.Ok ? Click(f, "Button1") : int(mrCancel);
        }, [&] { show(value); });
        EXPECT_EQ(value, c.Out) << formName << " in " << int(c.In) << " press " << (c.Press ? c.Press : "-")
                                << (c.Ok ? " OK" : " closed");
    }
}

TEST(ChoiceDialogs, LargerFrmGivesOneOrTwo)
{
    Showing("LargerFrm", [](QDialog& f) {
        EXPECT_EQ(f.windowTitle().toStdString(), "Принять ширину объекта");
        EXPECT_FALSE(f.windowFlags() & Qt::WindowCloseButtonHint);
        EXPECT_TRUE(f.windowFlags() & Qt::WindowMinimizeButtonHint);
        EXPECT_EQ(Text(f, "RadioButton1"), "Всю");
        EXPECT_EQ(Text(f, "RadioButton2"), "Половину");
        EXPECT_TRUE(Checked(f, "RadioButton1"));
        return Click(f, "Button1");
    }, [] { uint8_t m = 0; ShowLargerFrm(nullptr, m); EXPECT_EQ(m, 1); });
    ExpectChoices("LargerFrm",
                  {{0, nullptr, true, 1}, {0, "RadioButton2", true, 2}, {2, nullptr, true, 2},
                   {2, "RadioButton1", true, 1}, {1, "RadioButton2", false, 1}, {0, "RadioButton2", false, 1},
                   {2, "RadioButton1", false, 2}},
                  [](uint8_t& v) { ShowLargerFrm(nullptr, v); });
}

TEST(ChoiceDialogs, MetrRadFormGivesMetresOrRadians)
{
    Showing("MetrRadForm", [](QDialog& f) {
        EXPECT_EQ(f.windowTitle().toStdString(), "MetrRadFrm");
        EXPECT_EQ(Text(f, "Label1"), "Хранить координаты:");
        EXPECT_EQ(Text(f, "RadioButton1"), "В метрах");
        EXPECT_EQ(Text(f, "RadioButton2"), "В радианах");
        EXPECT_TRUE(Checked(f, "RadioButton1"));
        return int(mrCancel);
    }, [] { uint8_t u = 0; ShowMetrRadForm(nullptr, u); EXPECT_EQ(u, 2); });
    ExpectChoices("MetrRadForm",
                  {{0, nullptr, true, 2}, {0, "RadioButton2", true, 1}, {1, nullptr, true, 1},
                   {1, "RadioButton1", true, 2}, {2, "RadioButton2", false, 2}, {1, "RadioButton1", false, 1}},
                  [](uint8_t& v) { ShowMetrRadForm(nullptr, v); });
}

TEST(ChoiceDialogs, ObjTipeFrmGivesTheObjectKinds)
{
    Showing("ObjTipeFrm", [](QDialog& f) {
        EXPECT_EQ(f.windowTitle().toStdString(), "Тип объекта");
        EXPECT_EQ(Text(f, "RadioButton1"), "Площадной простой");
        EXPECT_EQ(Text(f, "RadioButton2"), "Линейный простой");
        EXPECT_EQ(Text(f, "RadioButton3"), "Площадной сложный");
        EXPECT_EQ(Text(f, "RadioButton4"), "Линейный сложный");
        EXPECT_TRUE(Checked(f, "RadioButton1"));
        return Click(f, "Button1");
    }, [] { uint8_t k = 1; ShowObjTipeFrm(nullptr, k); EXPECT_EQ(k, 3); });
    ExpectChoices("ObjTipeFrm",
                  {{0, "RadioButton2", true, 2}, {0, "RadioButton3", true, 5}, {0, "RadioButton4", true, 6},
                   {6, nullptr, true, 6}, {5, nullptr, true, 5}, {2, "RadioButton1", true, 3},
                   {2, "RadioButton4", false, 2}, {6, "RadioButton1", false, 6}, {1, "RadioButton4", false, 3}},
                  [](uint8_t& v) { ShowObjTipeFrm(nullptr, v); });
}

TEST(ChoiceDialogs, CreaBmpFileGivesNoBitmapWhenClosedWithoutOk)
{
    Showing("CreaBmpFile", [](QDialog& f) {
        EXPECT_EQ(f.windowTitle().toStdString(), "Создать файл.bmp");
        EXPECT_EQ(Text(f, "GroupBox1"), "Создать файл.bmp");
        EXPECT_EQ(Text(f, "RadioButton1"), "Цветной");
        EXPECT_EQ(Text(f, "RadioButton2"), "Черно-белый");
        EXPECT_TRUE(Checked(f, "RadioButton1"));
        return Click(f, "Button1");
    }, [] { uint8_t m = 0; ShowCreaBmpFile(nullptr, m); EXPECT_EQ(m, 1); });
    ExpectChoices("CreaBmpFile",
                  {{7, "RadioButton2", true, 2}, {2, nullptr, true, 1}, {7, "RadioButton1", true, 1},
                   {1, nullptr, false, 0}, {1, "RadioButton2", false, 0}},
                  [](uint8_t& v) { ShowCreaBmpFile(nullptr, v); });
}

// --- ShowMoveTrpFrm and ShowRectUslovFrm -----------------------------------

TEST(MoveTrpFrm, ReportsTheTypedTextsOnlyAfterOk)
{
    struct Case {
        const char* Close;
        const char* Dx;
        const char* Dy;
    };
    for (const Case c : {Case{"Button1", "12.5", "-3"}, Case{"Button2", "", ""}, Case{nullptr, "", ""}}) {
        std::string dx = "100", dy = "200";
        Showing("MoveList", [&](QDialog& f) {
            EXPECT_EQ(f.windowTitle().toStdString(), "Сдвиг всего листа");
            EXPECT_EQ(Text(f, "GroupBox1"), "Сдвинуть на");
            EXPECT_EQ(Text(f, "Label1"), "dx ");
            EXPECT_EQ(Text(f, "Label3"), "dy ");
            EXPECT_EQ(Text(f, "Label2"), "метров");
            EXPECT_EQ(Text(f, "Label4"), "метров");
            EXPECT_EQ(Text(f, "Edit1"), "");
            EXPECT_EQ(Text(f, "Edit2"), "");
            Type(f, "Edit1", "12.5");
            Type(f, "Edit2", "-3");
            return c.Close ? Click(f, c.Close) : int(mrCancel);
        }, [&] { ShowMoveTrpFrm(nullptr, dx, dy); });
        EXPECT_EQ(dx, c.Dx);
        EXPECT_EQ(dy, c.Dy);
    }
}

TEST(RectUslFrm, ReadsTheTypedNumbersWithAPoint)
{
    struct Case {
        const char* Width;
        const char* Height;
        bool Ok;
        double W, H;
    };
    for (const Case c : {Case{"250", "120.75", true, 250, 120.75}, Case{" 1e3 ", "-5", true, 1000, -5},
                         Case{"12,5", "abc", true, 0, 0}, Case{"", "7", true, 0, 7},
                         Case{"250", "120", false, -1, -2}}) {
        double w = -1, h = -2;
        Showing("RectUslFrm", [&](QDialog& f) {
            EXPECT_EQ(f.windowTitle().toStdString(), "Прямоугольник");
            EXPECT_EQ(Text(f, "Label1"), "Ширина");
            EXPECT_EQ(Text(f, "Label2"), "Высота");
            EXPECT_EQ(Text(f, "Label3"), "в метрах");
            EXPECT_EQ(Text(f, "Edit1"), "");
            Type(f, "Edit1", c.Width);
            Type(f, "Edit2", c.Height);
            return c.Ok ? Click(f, "Button1") : int(mrCancel);
        }, [&] { ShowRectUslovFrm(nullptr, w, h); });
        EXPECT_EQ(w, c.W) << c.Width;
        EXPECT_EQ(h, c.H) << c.Height;
    }
}

// --- ShowSloiObjFrm ---------------------------------------------------------

TEST(SloiObjFrm, ListsTheEightLayers)
{
    const char* layers[8] = {"Математическая основа и геодезические пункты",
                             "Населенные пункты",
                             "Пром. сельхоз. и соцкульт. объекты",
                             "Дорожная сеть и дорожные сооружения",
                             "Гидрография и гидротехнические сооружения",
                             "Рельеф суши",
                             "Растительный покров и грунты ",
                             "Границы и ограждения"};
    std::string name = "x";
    int32_t index = 3;
    Showing("SloiObjFrm", [&](QDialog& f) {
        EXPECT_EQ(f.windowTitle().toStdString(), "Слои");
        EXPECT_EQ(Text(f, "Label1"), "Слои");
        EXPECT_EQ(Text(f, "Button2"), "&Close");
        const QListWidget& list = Get<QListWidget>(f, "ListBox1");
        EXPECT_EQ(list.count(), 8);
        for (int i = 0; i < 8; ++i) EXPECT_EQ(list.item(i)->text().toStdString(), layers[i]);
        EXPECT_EQ(list.selectedItems().size(), 0);
        return Click(f, "Button1");
    }, [&] { ShowSloiObjFrm(nullptr, name, index); });
    EXPECT_EQ(index, -1);
    EXPECT_EQ(name, "");
}

TEST(SloiObjFrm, GivesTheLayerChosenOnlyAfterOk)
{
    struct Case {
        int Row;
        const char* Close;
        int32_t Index;
        const char* Name;
    };
    for (const Case c : {Case{5, "Button1", 5, "Рельеф суши"}, Case{0, "Button1", 0, "Математическая основа и геодезические пункты"},
                         Case{5, "Button2", -1, ""}, Case{5, nullptr, -1, ""}}) {
        std::string name = "прежний";
        int32_t index = 2;
        Showing("SloiObjFrm", [&](QDialog& f) {
            QListWidget& list = Get<QListWidget>(f, "ListBox1");
            QTest::mouseClick(list.viewport(), Qt::LeftButton, {}, list.visualItemRect(list.item(c.Row)).center());
            EXPECT_EQ(list.currentRow(), c.Row);
            return c.Close ? Click(f, c.Close) : int(mrCancel);
        }, [&] { ShowSloiObjFrm(nullptr, name, index); });
        EXPECT_EQ(index, c.Index);
        EXPECT_EQ(name, c.Name);
    }
}

} // namespace
