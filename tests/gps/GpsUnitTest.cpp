// The survey edition's main window: its start state against the tables of
// its menus, tool bar and status bars, the menu switches, the mode reset,
// the view commands, the timer and the keys.
#include "GpsTestKit.h"

#include "common/MainFormBase.h"
#include "model/DrawObjUnit.h"
#include "support/RecordingCanvas.h"

#include <QApplication>
#include <QLabel>
#include <QMenu>
#include <QMenuBar>
#include <QToolBar>

#include <set>

namespace {

using gpstest::TGpsTest;

// Drives the survey window through its actions, fields and key and timer handlers, then checks the
// shared view globals, status bar texts, canvas calls and scripted prompts that result. The
// fixture resets the shared model around every case, and the first Form() call builds the window,
// so whatever must affect its start has to be set before that call. Cases that need a map give
// MapFileName a value and fill the view globals by hand instead of opening one. A prompt has to be
// queued on Script() before the action that raises it; TearDown verifies the script once the
// window is gone.
class GpsWindow : public TGpsTest {};

// The menu as "depth caption" lines ("-" a separator), in order.
void WalkMenu(const QList<QAction*>& actions, int depth, std::vector<std::string>& out)
{
    for (QAction* a : actions) {
        // Two spaces per level: an item at depth 2 gets four. A separator keeps its indentation
        // and only has its text replaced by "-".
        out.push_back(std::string(static_cast<size_t>(depth) * 2, ' ')
                      + (a->isSeparator() ? std::string("-") : a->text().toStdString()));
        // The parent's line is already in the list when its submenu is walked, so children follow
        // their parent directly and the flat list still shows the nesting.
        if (a->menu()) WalkMenu(a->menu()->actions(), depth + 1, out);
    }
}

TEST_F(GpsWindow, MenusFollowTheTableInOrder)
{
    std::vector<std::string> shown;
    WalkMenu(Form().menuBar()->actions(), 0, shown);
    // Compared as a whole, so order, nesting and separators all count, and captions must match
    // byte for byte, including the trailing space after "Номера точек и примечание". An entry with
    // no deeper line below it, such as "Ориентирование", has no submenu items.
    const std::vector<std::string> expected = {
        "Файл", "  Открыть", "  Сохранить", "  Сохранить как...", "  -", "  Выход",
        "Импорт", "  Gps", "  Sokkia", "  Excel(*.prn)",
        "Создать объект", "  Линейный", "  Площадной", "  Точечный", "  Создать объект по номерам точек",
        "  Построить прямоугольник по 3-м точкам", "  Построить линию створа", "  -", "  Отмена",
        "Редактор", "  Составить объект", "  Удалить объект", "  Переместить объект", "  Удалить точку",
        "  Переместить точку", "  Шаг назад", "  Изменить направление", "  Изменить семантику", "  Изменить слой",
        "  Замкнуть", "  Разомкнуть", "  Построить параллельный", "  Объект на передний план",
        "  Объект на задний план", "  Показать пикеты", "  Показать объекты с заданной семантикой", "  -", "  Отмена",
        "Характеристики", "  Создать/Добавить", "  Корректировать", "  Переместить", "  Удалить",
        "  Заменить шрифт у всех хар-к", "  Заменить шрифт отметок", "  -", "  Отмена",
        "Названия", "  Создать", "  Вывести", "  Сохранить", "  Корректировать", "  Переместить", "  Удалить",
        "  Сменить шрифт у одного названия", "  Сменить шрифт у всех названий", "  -", "  Отмена",
        "Опции", "  Заполнение фона площадных объектов", "    Для выбранного обекта", "      Залить фон без значков",
        "      Заполнить значками", "      Залить фон и заполнить значками", "      -", "      Удалить заполнение",
        "    Для всех объектов данного типа", "      Залить фон", "      Заполнить значками",
        "      Залить фон и заполнить значками", "      -", "      Удалить заполнение", "  Площадные вперед",
        "  Площадные назад", "  Заменить семантику у группы объектов",
        "Настройки", "  Названия показывать", "  Семантика", "  Показывать характеристики", "  Точные измерения",
        "  Масштаб", "    1:500 - 1:5000", "    1:10000 - 1:500000", "  Номера точек и примечание ",
        "Ориентирование",
        "Вырезать карту", "  Вырезать лассо", "  Вырезать прямоугольник", "  Удалить вырезку", "  Разделить карту",
    };
    EXPECT_EQ(shown, expected);
}

TEST_F(GpsWindow, StartsWithTheTitleTheChecksAndTheObjectItemsOff)
{
    // The window must be built first: its start sets the values read below. The -1 values and the
    // zero ViewScale are therefore the state after the start, not merely that of the fixture's
    // reset.
    TForm1& f = Form();
    EXPECT_EQ(f.windowTitle(), "Norix_Gps");
    EXPECT_EQ(Form1, &f);
    EXPECT_EQ(ScaleFamily, 5);
    EXPECT_EQ(CurrentCode, -1);
    EXPECT_EQ(CurrentLayer, -1);
    EXPECT_EQ(LastObjectNumber, -1);
    EXPECT_EQ(ViewScale, 0);
    EXPECT_TRUE(f.MapFileName.empty());
    EXPECT_TRUE(f.NamesFileName.empty());
    EXPECT_TRUE(GpsPoints.empty());
    EXPECT_EQ(f.ModifiedFlags, (std::array<uint8_t, 3>{0, 0, 0}));
    // the user's data folder, seeded from the shipped data
    EXPECT_EQ(ProgramFolder, UserFolder());
    EXPECT_TRUE(FileExists(UserFolder() + "/sem5n.ris"));
    EXPECT_EQ(f.OpenDialog1.InitialDir, UserFolder());
    EXPECT_EQ(f.SaveDialog1.InitialDir, UserFolder());
    EXPECT_EQ(f.MapCanvas->Font.Name, "Times New Roman");
    EXPECT_EQ(f.MapCanvas->Font.Size, 8);
    EXPECT_EQ(CurrentFontName, "Times New Roman");
    EXPECT_EQ(CurrentFontSize, 8);

    // the classifier of 1:500 – 1:5000, line i for item i
    EXPECT_GT(f.ComboBox1->ItemCount(), 0);
    // Equal counts hold for scale family 5 only; in family 10 the box holds one item fewer than
    // there are lines, as the scale family case below shows.
    EXPECT_EQ(static_cast<size_t>(f.ComboBox1->ItemCount()), f.RichEdit1->Lines.size());

    struct TItemState {
        const char* Name;
        bool Enabled;
        bool Checked;
    };
    // Items are found by object name, not caption, so renaming an object breaks this table even if
    // the menu looks the same. Escale5 and Escale10 carry opposite checks, in step with
    // ScaleFamily 5. ArierMenu also starts disabled but is not one of the object items, so
    // EnableObjectMenus is not expected to switch it on.
    const TItemState states[] = {
        {"NazShow", true, true},        {"SemnShow", true, true},     {"ShowCharMenu", true, true},
        {"Precision", true, false},     {"Escale5", true, true},      {"Escale10", true, false},
        {"OpisanieMenu", true, false},  {"ArierMenu", false, false},  {"SostObjMenu", true, false},
        {"ShowObjSem", true, false},    {"ChangeFontChars", true, false},
        // the 18 object items
        {"DeleteObjMenu", false, false}, {"MoveObjMenu", false, false}, {"DeletePointMenu", false, false},
        {"MovePoinMenu", false, false}, {"ChangDirection", false, false}, {"ChangeSemMenu", false, false},
        {"SloiChangeMenu", false, false}, {"zmknutMenu", false, false}, {"RazmkMenu", false, false},
        {"ParallelMenu", false, false}, {"BringToFirst", false, false}, {"SendToLast", false, false},
        {"PiketShowMenu", false, false}, {"CreaCharsMenu", false, false}, {"DeleteCharsMenu", false, false},
        {"CharsChangeMenu", false, false}, {"MoveCharMenu", false, false}, {"FillFonMain", false, false},
    };
    for (const TItemState& s : states) {
        auto* item = f.findChild<TMenuItem*>(s.Name);
        // Stops the case on a wrong name, because the next lines dereference the item.
        ASSERT_NE(item, nullptr) << s.Name;
        EXPECT_EQ(item->Enabled(), s.Enabled) << s.Name;
        EXPECT_EQ(item->Checked(), s.Checked) << s.Name;
    }
    EXPECT_EQ(f.OpenFile->shortcut(), QKeySequence(QStringLiteral("Ctrl+O")));
    EXPECT_EQ(f.SaveFile->shortcut(), QKeySequence(QStringLiteral("Ctrl+S")));
    EXPECT_EQ(f.ExitMenu->shortcut(), QKeySequence(QStringLiteral("F10")));
}

TEST_F(GpsWindow, ToolBarHoldsTheButtonsInOrderThenTheSemanticsBox)
{
    TForm1& f = Form();
    struct TButton {
        const char* Name;
        const char* Hint;
        int Group;
    };
    // FindButton and BlickButton share group 3, which makes them release each other. The other
    // non-zero groups hold one button each, and the rest of the buttons are in group 0.
    const std::vector<TButton> expected = {
        {"CloseButton", "Выход", 0},
        {"OpenButton", "Открыть карту", 0},
        {"SaveButton", "Сохранить файл", 0},
        {"KfUv", "Увеличить", 1},
        {"KfUm", "Уменьшить", 0},
        {"ShowButton", "Обновить изображение", 0},
        {"FindButton", "Искать объект", 3},
        {"BlickButton", "Мигание", 3},
        {"SloyShowButton", "Выбрать слой", 0},
        {"ColorButton", "Изменить цвет", 0},
        {"PiketButton1", "По пикетам", 7},
        {"FontButton", "Установить шрифт", 0},
        {"TextButton", "Ввод текста", 5},
        {"GeocordButton", "Определить координаты и расстояния", 4},
        {"PromerButton", "Построить перпендикуляр", 0},
        {"VvodKlvtButton", "Ввод координат с клавиатуры", 0},
        {"DeletGpsButton", "Удалить Gps - пикеты", 0},
        {"MoveRastrButton", "Перемещение изображения", 6},
        {"PrintButton", "Печатать", 0},
        {"AboutButton", "О программе", 0},
    };
    const QList<QAction*> actions = f.ToolBar1->actions();
    // The extra action is the semantics box: 20 buttons and the box make 21. This has to be an
    // ASSERT, since the loop below indexes actions by the table's length.
    ASSERT_EQ(actions.size(), static_cast<qsizetype>(expected.size() + 1));
    for (size_t i = 0; i < expected.size(); ++i) {
        auto* b = qobject_cast<TToolButton*>(actions[static_cast<qsizetype>(i)]);
        ASSERT_NE(b, nullptr) << i;
        EXPECT_EQ(b->objectName().toStdString(), expected[i].Name);
        EXPECT_EQ(b->Hint(), expected[i].Hint) << expected[i].Name;
        EXPECT_EQ(b->GroupIndex(), expected[i].Group) << expected[i].Name;
        // only the blink button starts disabled
        EXPECT_EQ(b->Enabled(), std::string(expected[i].Name) != "BlickButton") << expected[i].Name;
        EXPECT_FALSE(b->Down()) << expected[i].Name;
    }
    // The box is a plain widget placed on the tool bar, so its action is not a TToolButton and the
    // widget has to be asked for through the bar.
    EXPECT_EQ(f.ToolBar1->widgetForAction(actions.back()), f.ComboBox1);
    EXPECT_EQ(f.ComboBox1->placeholderText(), "Семантика");
    EXPECT_EQ(f.ComboBox1->maxVisibleItems(), 45);
    EXPECT_EQ(f.VvodKlvtButton->text(), "XY");
}

TEST_F(GpsWindow, StatusBarsHaveTheirPanelWidths)
{
    TForm1& f = Form();
    const std::vector<int> bar1 = {90, 50, 90, 200, 300, 50};
    const std::vector<int> bar2 = {290, 250, 50, 60, 50};
    // The counts are asserted before the loops so that a missing panel ends the case instead of
    // being indexed.
    ASSERT_EQ(f.StatusBar1->PanelCount(), 6);
    ASSERT_EQ(f.StatusBar2->PanelCount(), 5);
    for (int i = 0; i < 6; ++i) EXPECT_EQ(f.StatusBar1->Panel(i).Width, bar1[static_cast<size_t>(i)]) << i;
    for (int i = 0; i < 5; ++i) EXPECT_EQ(f.StatusBar2->Panel(i).Width, bar2[static_cast<size_t>(i)]) << i;
    for (const char* name : {"Image", "RichEdit1", "Edit1", "ScrollBox1", "Timer1"})
        EXPECT_NE(f.findChild<QObject*>(name), nullptr) << name;
    EXPECT_FALSE(f.RichEdit1->isVisible());
    EXPECT_FALSE(f.Edit1->isVisible());
    EXPECT_EQ(f.Timer1->interval(), 500);
    EXPECT_EQ(f.OpenDialog1.Filter, "MapFiles(*bim)|*.bim|Gps|*.OUT|Sokkia|*.SDR|PrnFiles|*.prn|AllesFiles|*.*");
    EXPECT_EQ(f.SaveDialog1.Filter, "MapFiles(bim)|*bim|AllesFiles|*.*");
}

TEST_F(GpsWindow, ObjectMenuSwitchesActOnTheEighteenItems)
{
    TForm1& f = Form();
    // Returns the object names of the enabled items at any depth. A multiset keeps repeated names,
    // such as those of actions without one, so the before and after sets compare by number as
    // well.
    auto enabledCaptions = [&] {
        std::multiset<std::string> on;
        std::vector<QMenu*> menus;
        for (QAction* top : f.menuBar()->actions())
            if (top->menu()) menus.push_back(top->menu());
        // Submenus are appended to the list while it is being walked. The loop therefore goes by
        // index and rereads size(); a range-for would be left with invalid iterators when the
        // vector grows.
        for (size_t i = 0; i < menus.size(); ++i)
            for (QAction* a : menus[i]->actions()) {
                if (a->menu()) menus.push_back(a->menu());
                // An item that opens a submenu is counted itself too, which is how FillFonMain
                // gets into the set.
                if (!a->isSeparator() && a->isEnabled()) on.insert(a->objectName().toStdString());
            }
        return on;
    };
    const auto before = enabledCaptions();
    f.EnableObjectMenus();
    const auto after = enabledCaptions();
    std::vector<std::string> added;
    // set_difference needs both ranges sorted, which the multisets ensure. Its output follows byte
    // order, so the expected list must as well: capitals come before small letters, which puts
    // zmknutMenu last.
    std::set_difference(after.begin(), after.end(), before.begin(), before.end(), std::back_inserter(added));
    const std::vector<std::string> expected = {
        "BringToFirst", "ChangDirection", "ChangeSemMenu", "CharsChangeMenu", "CreaCharsMenu", "DeleteCharsMenu",
        "DeleteObjMenu", "DeletePointMenu", "FillFonMain", "MoveCharMenu", "MoveObjMenu", "MovePoinMenu",
        "ParallelMenu", "PiketShowMenu", "RazmkMenu", "SendToLast", "SloiChangeMenu", "zmknutMenu",
    };
    EXPECT_EQ(added, expected);

    // The button starts disabled, so it is enabled by hand; otherwise the last check would pass
    // even if DisableObjectMenus never touched it.
    f.BlickButton->SetEnabled(true);
    f.DisableObjectMenus();
    EXPECT_EQ(enabledCaptions(), before);
    EXPECT_FALSE(f.BlickButton->Enabled());
}

TEST_F(GpsWindow, ResetModesClearsTheModesButNotTheToggles)
{
    TForm1& f = Form();
    // Pointers to the flags let one list serve both for setting and for checking. A new mode that
    // ResetModes has to end belongs here; a toggle that must outlive it belongs with the values
    // set below.
    uint8_t* cleared[] = {&f.PerpendicularMode, &f.AlignmentLineMode, &f.CreateMode, &f.ComposeMode,
                          &f.LassoMode, &f.LassoTrail, &f.LassoDeletes, &f.CutRectMode, &f.CharsCorrectMode,
                          &f.CharsDeleteMode, &f.CharsMoveMode, &f.CharsCreateMode, &f.MeasureMode,
                          &f.MovePointMode, &f.DeletePointMode, &f.MoveObjectMode, &f.ParallelMode,
                          &f.NameCreateMode, &f.NameDeleteMode, &f.NameMoveMode, &f.NameFontMode,
                          &f.NameCorrectMode, &f.FindObjectMode, &f.BlinkOn, &f.DivideObjectMode};
    for (uint8_t* flag : cleared) *flag = 1;
    // These values all differ from zero, so a reset reaching too far would show up in the checks
    // after the call.
    f.TextInputMode = 1;
    f.MoveImageMode = 1;
    f.ImageDragging = 1;
    f.ZoomState = 200;
    f.EditStage = 6;
    f.ModeStep = 3;
    f.ModifiedFlags[1] = 1;
    f.BlickButton->SetDown(true);

    f.ResetModes();
    for (uint8_t* flag : cleared) EXPECT_EQ(*flag, 0);
    EXPECT_FALSE(f.BlickButton->Down());
    EXPECT_EQ(f.TextInputMode, 1);
    EXPECT_EQ(f.MoveImageMode, 1);
    EXPECT_EQ(f.ImageDragging, 1);
    EXPECT_EQ(f.ZoomState, 200);
    EXPECT_EQ(f.EditStage, 6);
    EXPECT_EQ(f.ModeStep, 3);
    // ModifiedFlags must survive a mode reset: the close case below shows that its first element
    // is what makes the window ask about saving, and leaving a mode must not forget changes.
    EXPECT_EQ(f.ModifiedFlags[1], 1);
}

TEST_F(GpsWindow, FindAndBlinkButtonsShareTheirGroup)
{
    TForm1& f = Form();
    f.FindButton->SetDown(true);
    // A disabled QAction ignores trigger(), so the button has to be enabled before the clicks
    // below can have an effect.
    f.BlickButton->SetEnabled(true);
    f.BlickButton->SetDown(true);
    EXPECT_FALSE(f.FindButton->Down());
    // both may be up
    f.BlickButton->trigger();
    EXPECT_FALSE(f.BlickButton->Down());
    EXPECT_FALSE(f.FindButton->Down());
    EXPECT_EQ(f.BlinkOn, 0);
    f.BlickButton->trigger();
    EXPECT_TRUE(f.BlickButton->Down());
    EXPECT_EQ(f.BlinkOn, 1);
}

// The commands that need a map refuse without one.
TEST_F(GpsWindow, MapCommandsWithoutAMapSayNoMap)
{
    TForm1& f = Form();
    for (QAction* a : std::vector<QAction*>{f.KfUv, f.KfUm, f.ShowButton, f.DeletGpsButton, f.CreaObjNomrButton}) {
        // One message is queued and verified per command, so a command that stays silent fails on
        // its own turn and cannot be covered by the message of the next one.
        Script().ExpectMessage("Нет карты.");
        a->trigger();
        Script().Verify();
        // The refusal has to come before any change of state: with a map named, KfUv would have
        // set ZoomState to 1.
        EXPECT_EQ(f.ZoomState, 0) << a->objectName().toStdString();
    }
    EXPECT_EQ(ViewScale, 0);
}

TEST_F(GpsWindow, ZoomButtonArmsAndDisarms)
{
    TForm1& f = Form();
    // A non-empty name is enough for the commands to accept the map; the file is not opened here.
    f.MapFileName = "/tmp/x.bim";
    f.GeocordButton->SetDown(true);
    f.KfUv->trigger();
    EXPECT_EQ(f.ZoomState, 1);
    EXPECT_TRUE(f.KfUv->Down());
    // GeocordButton is in group 4 and KfUv in group 1, so the group mechanism does not release it.
    // Arming the zoom has to do that itself.
    EXPECT_FALSE(f.GeocordButton->Down());
    f.KfUv->trigger();
    EXPECT_EQ(f.ZoomState, 0);
    EXPECT_FALSE(f.KfUv->Down());
}

TEST_F(GpsWindow, ZoomOutDoublesTheExtentsAboutTheCentreAndTheDenominator)
{
    TForm1& f = Form();
    f.MapFileName = "/tmp/x.bim";
    ViewXTop = 1000;
    ViewXBottom = 0;
    ViewYRight = 2000;
    ViewYLeft = 1000;
    ViewScale = 0.5L;
    // No redraw has taken place, so the picture is sized by hand first: 1000 units at 0.5 pixels
    // give 500 pixels. ShowScale depends on that height.
    f.SizeImageToView();
    f.ShowScale(f.Image->PictureHeight());
    // 1000 / (500 / 3.25) * 1000 = 6500, padded to five characters, hence the space after the
    // colon. The doubled extent below gives 13000, which fills the field.
    EXPECT_EQ(f.StatusBar1->PanelText(0), "1: 6500");

    f.KfUm->trigger();
    // The centre (500, 1500) stays and each half extent grows from 500 to 1000: X becomes 500 ±
    // 1000 and Y 1500 ± 1000. Halving ViewScale keeps the picture at 2000 * 0.25 = 500 pixels.
    EXPECT_DOUBLE_EQ(ViewXTop, 1500);
    EXPECT_DOUBLE_EQ(ViewXBottom, -500);
    EXPECT_DOUBLE_EQ(ViewYRight, 2500);
    EXPECT_DOUBLE_EQ(ViewYLeft, 500);
    EXPECT_EQ(ViewScale, 0.25L);
    EXPECT_EQ(f.StatusBar1->PanelText(0), "1:13000");
    EXPECT_DOUBLE_EQ(ScaleDenominator, 13000);
    // the picture keeps its size
    EXPECT_EQ(f.Image->PictureHeight(), 500);
    EXPECT_EQ(f.Image->PictureWidth(), 500);
}

// A map of objects to redraw.
void AddPoint(int number, double x, double y, const std::string& label)
{
    // The object is filled in before AppendObject takes ownership; afterwards it is reached
    // through ObjectList or the pointer AppendObject returns.
    auto o = std::make_unique<TObj>();
    o->Number = number;
    o->Kind = 1;
    o->Label = label;
    o->AddPoint({x, y});
    AppendObject(std::move(o));
}

TEST_F(GpsWindow, RedrawOfOneObjectReachesOneHundredPerCent)
{
    TForm1& f = Form();
    f.MapFileName = "/tmp/x.bim";
    ViewXTop = 100;
    ViewXBottom = 0;
    ViewYRight = 100;
    ViewYLeft = 0;
    ViewScale = 2;
    // With a single object the first step of the progress is also the last, so the percentage has
    // to arrive at 100 in one go.
    AddPoint(1, 50, 50, "");
    f.ShowButtonClick();
    EXPECT_EQ(ProgressPercent, 100);
    EXPECT_EQ(f.Image->PictureWidth(), 200); // sized from the view on the first redraw
    EXPECT_EQ(f.StatusBar1->Panel(3).Style, psText);
}

TEST_F(GpsWindow, RedrawOfAnEmptyMapLeavesThePicture)
{
    TForm1& f = Form();
    f.MapFileName = "/tmp/x.bim";
    // The small picture, the red pixel and the odd percentage are markers: resizing, clearing or
    // starting the progress would change at least one of them.
    f.Image->SetPictureSize(20, 10);
    f.Image->Canvas().SetPixel(3, 3, clRed);
    ProgressPercent = 7;
    f.ShowButtonClick();
    EXPECT_EQ(f.Image->Canvas().GetPixel(3, 3), clRed);
    EXPECT_EQ(ProgressPercent, 7);
}

TEST_F(GpsWindow, PointLabelsShowNumberHyphenAndLabelWhenChecked)
{
    TForm1& f = Form();
    f.MapFileName = "/tmp/x.bim";
    ViewXTop = 100;
    ViewXBottom = 0;
    ViewYRight = 100;
    ViewYLeft = 0;
    ViewScale = 2;
    AddPoint(12, 90, 10, "колодец");
    AddPoint(7, 50, 50, "");
    // An object without vertices has no first vertex to hang a label on. The redraw must pass over
    // it, and no label with number 9 may appear.
    auto emptied = std::make_unique<TObj>();
    emptied->Number = 9;
    emptied->Kind = 1;
    AppendObject(std::move(emptied));

    TRecordingCanvas canvas(200, 200);
    f.MapCanvas = &canvas;
    f.ShowButtonClick();
    EXPECT_EQ(canvas.Count("TextOut"), 0); // not checked
    // Drops the calls of the first redraw so that only the text drawn with the item checked is
    // examined.
    canvas.Clear();
    f.OpisanieMenu->trigger();
    EXPECT_TRUE(f.OpisanieMenu->Checked());
    f.ShowButtonClick();
    std::vector<std::string> labels;
    for (const TRecordedCall& c : canvas.Calls)
        if (c.Op == "TextOut") {
            labels.push_back(c.Short());
            // A clear brush leaves the map visible behind the letters instead of painting a box
            // under them.
            EXPECT_EQ(c.Brush.Style, bsClear);
            EXPECT_EQ(c.Brush.Color, clWhite);
        }
    // (x + 3, y − 6) from the first vertex: (20, 20) and (100, 100)
    EXPECT_EQ(labels, (std::vector<std::string>{"TextOut(23,14,\"12-колодец\")", "TextOut(103,94,\"7-\")"}));
    // The recording canvas is a local and is destroyed before the window, which lives until
    // TearDown, so the window must be given back its own canvas.
    f.RestoreMapCanvas();
}

TEST_F(GpsWindow, TimerBlinksTheCurrentObjectRedAndYellow)
{
    TForm1& f = Form();
    TRecordingCanvas canvas;
    f.MapCanvas = &canvas;
    AddPoint(1, 0, 0, "");
    CurrentObject = ObjectList.back().get();
    // The blink draws from the pixel points in ScreenPoints3, not from the object's own
    // coordinates. No redraw fills them here, so they are set by hand.
    ScreenPoints3 = {{10, 20}};
    f.BlinkOn = 1;
    f.BlinkCounter = 0;
    f.Timer1Timer(); // 1: red
    ASSERT_EQ(canvas.Count("Ellipse"), 1);
    // A box of 3 pixels on each side of (10, 20): 10 − 3 = 7, 20 − 3 = 17, 10 + 3 = 13 and 20 + 3
    // = 23.
    EXPECT_EQ(canvas.Calls.back().Short(), "Ellipse(7,17,13,23)");
    EXPECT_EQ(canvas.Calls.back().Pen.Color, clRed);
    EXPECT_FALSE(f.StatusBar1->PanelText(1).empty()); // the clock

    auto line = std::make_unique<TObj>();
    line->Kind = 2;
    // With its own clear pen the line would be invisible while blinking, so the timer has to
    // replace the style as well as the colour.
    line->PenStyle = psClear;
    line->SetPoints({{0, 0}, {1, 1}, {2, 2}});
    CurrentObject = AppendObject(std::move(line));
    ScreenPoints3 = {{0, 0}, {5, 5}, {9, 3}};
    canvas.Clear();
    f.Timer1Timer(); // 2: yellow, solid pen for a clear one
    EXPECT_EQ(canvas.Shorts(), (std::vector<std::string>{"MoveTo(0,0)", "LineTo(5,5)", "LineTo(9,3)"}));
    EXPECT_EQ(canvas.Calls.back().Pen.Color, clYellow);
    EXPECT_EQ(canvas.Calls.back().Pen.Style, psSolid);
    EXPECT_EQ(f.BlinkCounter, 2);

    // With blinking off, a tick must bring a counter left at any value back to zero and draw
    // nothing, so the next blink starts with red again.
    f.BlinkCounter = 15;
    f.BlinkOn = 0;
    canvas.Clear();
    f.Timer1Timer();
    EXPECT_EQ(f.BlinkCounter, 0);
    EXPECT_TRUE(canvas.Calls.empty());
    f.RestoreMapCanvas();
}

TEST_F(GpsWindow, KeysDisarmTheZoomToggleThePicketSnapAndEndTextInput)
{
    TForm1& f = Form();
    f.ZoomState = 1;
    int key = Qt::Key_A;
    // The key is passed by reference: the handler sets it to 0 when it has used the key and leaves
    // it as it was otherwise.
    f.FormKeyDown(key, 0);
    EXPECT_EQ(f.ZoomState, 0);
    EXPECT_EQ(key, Qt::Key_A); // not the form's
    key = Qt::Key_P;
    f.FormKeyDown(key, ssCtrl);
    EXPECT_EQ(f.ZoomState, 128);
    EXPECT_TRUE(f.PiketButton1->Down());
    EXPECT_EQ(key, 0);
    // The previous call has zeroed the key, so it must be set again before every press.
    key = Qt::Key_P;
    f.FormKeyDown(key, ssCtrl);
    EXPECT_FALSE(f.PiketButton1->Down());
    f.TextInputMode = 1;
    key = Qt::Key_Escape;
    f.FormKeyDown(key, 0);
    EXPECT_EQ(f.TextInputMode, 0);
    // the minus of the numeric pad zooms out, the other minus does nothing
    key = Qt::Key_Minus;
    // No message is queued yet, so if this key tried to zoom out without a map, the refusal would
    // arrive as an unexpected prompt.
    f.FormKeyDown(key, 0);
    key = Qt::Key_Minus | int(Qt::KeypadModifier);
    // The refusal is the evidence that the key reached the zoom-out command, since no map is named
    // here. TearDown verifies that it was shown.
    Script().ExpectMessage("Нет карты.");
    f.FormKeyDown(key, 0);
}

TEST_F(GpsWindow, NumericPadPlusZoomsInAboutTheCentre)
{
    TForm1& f = Form();
    f.MapFileName = "/tmp/x.bim";
    ViewXTop = 1000;
    ViewXBottom = 0;
    ViewYRight = 1000;
    ViewYLeft = 0;
    ViewScale = 0.5L;
    int key = Qt::Key_Plus | int(Qt::KeypadModifier);
    f.FormKeyDown(key, 0);
    // The new view begins a quarter of the old extent in from the top and left edges, 1000 − 250 =
    // 750 and 0 + 250 = 250, and spans 375 both ways: 750 − 375 = 375 and 250 + 375 = 625.
    EXPECT_DOUBLE_EQ(ViewXTop, 750);
    EXPECT_DOUBLE_EQ(ViewXBottom, 375);
    EXPECT_DOUBLE_EQ(ViewYLeft, 250);
    EXPECT_DOUBLE_EQ(ViewYRight, 625);
    // The expected scale text divides by a height computed from ViewScale, so zero has to be ruled
    // out first.
    ASSERT_GT(ViewScale, 0);
    // The picture is 1.5 times as high as the view in pixels, while the scale text below is worked
    // out from the height without that factor.
    EXPECT_EQ(f.Image->PictureHeight(), RoundEven(375 * ViewScale * 1.5L));
    EXPECT_EQ(f.StatusBar1->PanelText(0),
              "1:" + FormatFixed(375.0 / (RoundEven(375 * ViewScale) / 3.25) * 1000, 5, 0));
}

TEST_F(GpsWindow, ScaleFamiliesSwitchTheClassifierAndTheChecks)
{
    TForm1& f = Form();
    // Any code other than -1 will do: switching the classifier has to drop the current code.
    CurrentCode = 50;
    f.Escale10->trigger();
    EXPECT_EQ(ScaleFamily, 10);
    EXPECT_EQ(CurrentCode, -1);
    EXPECT_TRUE(f.Escale10->Checked());
    EXPECT_FALSE(f.Escale5->Checked());
    EXPECT_EQ(SemanticsFileName, UserFolder() + "/sem100n.smn");
    // the family-10 list shows all lines but its last
    EXPECT_EQ(static_cast<size_t>(f.ComboBox1->ItemCount()) + 1, f.RichEdit1->Lines.size());

    f.Escale5->trigger();
    EXPECT_EQ(ScaleFamily, 5);
    EXPECT_TRUE(f.Escale5->Checked());
    EXPECT_FALSE(f.Escale10->Checked());
    EXPECT_EQ(static_cast<size_t>(f.ComboBox1->ItemCount()), f.RichEdit1->Lines.size());
}

// Without shipped data the user's folder holds no classifier either: the
// program says where it looked and runs on.
TEST_F(GpsWindow, AMissingClassifierNamesTheFolderItWasLookedFor)
{
    // This must come before Form(), because the window seeds the user's folder and loads the
    // classifier while it is being built.
    SetInstalledDataFolder(Path("no-install"));
    // Only a part of the message is given here; the folder in the same text is checked through
    // Prompts below.
    Script().ExpectMessage("Классификатор sem5n не загружен");
    Form();
    Script().Verify();
    EXPECT_EQ(ProgramFolder, Path("no-install"));
    EXPECT_NE(Script().Prompts.back().Text.find(Path("no-install")), std::string::npos);
}

TEST_F(GpsWindow, ScaleFamilyWithAMissingClassifierKeepsTheFamily)
{
    TForm1& f = Form();
    // Changed only after the start has loaded family 5, so it is the second load that fails. The
    // family and both checks must then stay as they were.
    ProgramFolder = Path("nothing-here");
    Script().ExpectMessage("sem100n.ris");
    f.Escale10->trigger();
    EXPECT_EQ(ScaleFamily, 5);
    EXPECT_TRUE(f.Escale5->Checked());
    EXPECT_FALSE(f.Escale10->Checked());
}

TEST_F(GpsWindow, AboutBoxShowsTheSurveyEditionsVersion)
{
    TForm1& f = Form();
    // The callback stands in for the user while the box is open, so it is queued before the button
    // is triggered, and its return value is the box's result.
    Script().ExpectModal([](QDialog& box) {
        EXPECT_EQ(box.windowTitle(), "О программе");
        auto* version = box.findChild<QLabel*>("Version");
        auto* comments = box.findChild<QLabel*>("Comments");
        auto* product = box.findChild<QLabel*>("ProductName");
        EXPECT_NE(product, nullptr);
        // ASSERT macros return without a value and cannot be used in a lambda returning int, so
        // each pointer is tested again before use.
        if (product) {
            EXPECT_TRUE(product->text().contains("Norix"));
        }
        EXPECT_NE(version, nullptr);
        EXPECT_NE(comments, nullptr);
        if (version) {
            EXPECT_EQ(version->text(), "Версия 1.5");
            EXPECT_EQ(version->palette().color(QPalette::WindowText), QColor(255, 0, 0));
        }
        if (comments) {
            EXPECT_EQ(comments->text(), "Обработка GPS - измеренний");
            EXPECT_EQ(comments->palette().color(QPalette::WindowText), QColor(128, 0, 128));
        }
        return int(mrOk);
    });
    f.AboutButton->trigger();
}

TEST_F(GpsWindow, NamesWithoutANamesFileAreNotShown)
{
    TForm1& f = Form();
    // NamesFileName is empty in a fresh window, so the command ends with this message.
    Script().ExpectMessage("Нет файла названий.");
    f.VyvNazv->trigger();
}

TEST_F(GpsWindow, ExitClosesTheWindow)
{
    TForm1& f = Form();
    // Shown first so that the final check proves a change. Nothing has been modified, so closing
    // must not ask anything: no prompt is queued.
    f.show();
    f.ExitMenu->trigger();
    EXPECT_FALSE(f.isVisible());
}

TEST_F(GpsWindow, CloseKeepsTheWindowWhenTheSaveAskedForFails)
{
    TForm1& f = Form();
    f.show();
    AddPoint(1, 0, 0, "");
    // The folder does not exist, so the save that the user agrees to cannot create its file.
    f.MapFileName = Path("no-such-folder/map.bim");
    ActiveOrn = ROrn{10, 0, 10, 0};
    f.ModifiedFlags[0] = 1;
    // The prompts come in this order: the question, answered yes, then the failure naming the
    // file. The close must then be called off with the objects still in memory.
    Script().ExpectYesNo("Сохранить измениения в карте?", true);
    Script().ExpectMessage("map.bim");
    f.close();
    Script().Verify();
    EXPECT_TRUE(f.isVisible());
    EXPECT_EQ(ObjectList.size(), 1u);

    // The question comes again, so the failed save has left the map marked as modified. Answering
    // no discards the changes: the window closes and the object list is emptied.
    Script().ExpectYesNo("Сохранить измениения в карте?", false);
    f.close();
    EXPECT_FALSE(f.isVisible());
    EXPECT_TRUE(ObjectList.empty());
}

} // namespace
