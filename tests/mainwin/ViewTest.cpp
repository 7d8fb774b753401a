// The view: the full redraw, zooming, the scale text, the keys, the blink
// timer, the settings menu, the names menu commands and the tool-bar
// settings.
#include "MapWinTestSupport.h"

#include "model/ViewUnit.h"

#include <QScrollArea>
#include <QScrollBar>

namespace {

class View : public MainWinTest {
protected:
    // The window with the small plane map open on a recording canvas.
    TForm1& OpenOnCanvas(TRecordingCanvas& canvas)
    {
        PutSmallObjects(4300000, 500000, 100);
        EXPECT_TRUE(WriteMapFile(InWork("map.bim")));
        EXPECT_TRUE(WriteNames(InWork("map.nzm")));
        WriteOrnFile(InWork("map.orm"), SheetRecord(4301000, 4300000, 501000, 500000, 1, 2));
        ResetModel();
        TForm1& form = StartWithClassifier();
        form.MapCanvas = &canvas;
        EXPECT_TRUE(form.OpenMapFile(InWork("map.bim")));
        canvas.Clear();
        return form;
    }
};

TEST_F(View, TheRedrawPaintsWhiteThenEveryObjectThenTheNamesThenTheNodes)
{
    TObjectTrackingCanvas canvas;
    TForm1& form = OpenOnCanvas(canvas);
    AddNode(4300500, 500500);
    form.UzlsShow->SetChecked(true);
    form.BlickButton->SetDown(true);
    form.BlinkOn = 1;
    form.FindButton->SetDown(true);
    form.FindObjectMode = 1;
    form.KfUv->SetDown(true);
    ScreenPoints3 = {{1, 1}};
    form.MetaPlusButton->SetEnabled(true);
    canvas.Drawn.clear();

    form.ShowButton->trigger();

    ASSERT_FALSE(canvas.Calls.empty());
    EXPECT_EQ(canvas.Calls.front().Op, "FillRect");
    EXPECT_EQ(canvas.Calls.front().Brush.Color, clWhite);
    EXPECT_EQ(canvas.Calls.front().Args,
              (std::vector<int>{0, 0, form.Image->PictureWidth(), form.Image->PictureHeight()}));
    EXPECT_EQ(canvas.Drawn, StoredNumbers());
    // the names after the objects, the node last
    size_t firstName = 0, node = 0;
    for (size_t i = 0; i < canvas.Calls.size(); ++i) {
        if (canvas.Calls[i].Op == "TextOut" && canvas.Calls[i].Text == "Река" && !firstName) firstName = i;
        if (canvas.Calls[i].Op == "Ellipse") node = i;
    }
    EXPECT_GT(firstName, 0u);
    EXPECT_EQ(node, canvas.Calls.size() - 1);
    const TPoint s = MapToScreen(4300500, 500500);
    EXPECT_EQ(canvas.Calls.back().Args, (std::vector<int>{s.x - 2, s.y - 2, s.x + 2, s.y + 2}));
    EXPECT_EQ(form.BlinkOn, 0);
    EXPECT_FALSE(form.BlickButton->Down());
    EXPECT_EQ(form.FindObjectMode, 0);
    EXPECT_FALSE(form.FindButton->Down());
    EXPECT_FALSE(form.KfUv->Down());
    EXPECT_TRUE(ScreenPoints3.empty());
    EXPECT_FALSE(form.MetaPlusButton->Enabled());
    EXPECT_EQ(form.StatusBar1->Panel(3).Style, psText);
}

TEST_F(View, WithTheLayerFilterAnObjectIsDrawnOnceForEachEntryOfItsCode)
{
    TObjectTrackingCanvas canvas;
    TForm1& form = OpenOnCanvas(canvas);
    form.NazShow->SetChecked(false);
    LayerFilter = 1;
    ChosenCodes = {3110};
    form.ShowButton->trigger();
    const size_t once = canvas.Calls.size() - 1; // all but the white background
    ASSERT_GT(once, 0u);
    canvas.Clear();
    canvas.Drawn.clear();
    ChosenCodes = {3110, 4999, 3110};
    form.ShowButton->trigger();
    EXPECT_EQ(canvas.Calls.size() - 1, 2 * once);
    EXPECT_EQ(canvas.Drawn, (std::set<int32_t>{1})); // the line alone
    LayerFilter = 0;
    ChosenCodes.clear();
}

TEST_F(View, WithoutAMapTheViewCommandsSaySo)
{
    TForm1& form = StartWithClassifier();
    for (TToolButton* b : {form.ShowButton, form.KfUm, form.KfUv}) {
        Ui.ExpectMessage("Нет карты.");
        b->trigger();
        Ui.Verify();
    }
    EXPECT_EQ(form.ZoomState, 0);
    EXPECT_FALSE(form.KfUv->Down());
}

TEST_F(View, ZoomingOutTwiceMakesTheViewFourTimesAsHighAboutItsCentre)
{
    TRecordingCanvas canvas;
    TForm1& form = OpenOnCanvas(canvas);
    const long double scale = ViewScale;
    const int w = form.Image->PictureWidth(), h = form.Image->PictureHeight();
    form.StatusBar1->SetPanelText(4, "подсказка");
    form.EditStage = 3;
    form.KfUm->trigger();
    form.KfUm->trigger();
    EXPECT_EQ(ViewXTop, 4300500 + 2000);
    EXPECT_EQ(ViewXBottom, 4300500 - 2000);
    EXPECT_EQ(ViewYRight, 500500 + 2000);
    EXPECT_EQ(ViewYLeft, 500500 - 2000);
    EXPECT_EQ(ViewScale, scale / 4);
    EXPECT_EQ(form.Image->PictureWidth(), w);
    EXPECT_EQ(form.Image->PictureHeight(), h);
    const int pixels = RoundEven(4000.0L * ViewScale);
    EXPECT_DOUBLE_EQ(ScaleDenominator, 4000.0 / (pixels / 2.82) * 1000);
    EXPECT_EQ(form.StatusBar1->PanelText(4), "");
    EXPECT_EQ(form.EditStage, 0);
}

TEST_F(View, TheNumericPadPlusZoomsInAndCountsThreePointTwoFivePixelsAMillimetre)
{
    TRecordingCanvas canvas;
    TForm1& form = OpenOnCanvas(canvas);
    double top = ViewXTop, left = ViewYLeft, bottom = ViewXBottom, right = ViewYRight;
    long double scale = ViewScale;
    ZoomInTwice(canvas, scale, top, left, bottom, right);
    int key = VK_ADD;
    form.FormKeyDown(key, 0);
    EXPECT_EQ(key, 0);
    EXPECT_EQ(ViewXTop, top);
    EXPECT_EQ(ViewYRight, right);
    EXPECT_EQ(ViewScale, scale);
    EXPECT_EQ(form.Image->PictureHeight(), RoundEven((static_cast<long double>(top) - bottom) * scale * 1.5L));
    EXPECT_EQ(form.Image->PictureWidth(), RoundEven((static_cast<long double>(right) - left) * scale * 1.5L));
    const int pixels = RoundEven((static_cast<long double>(top) - bottom) * scale);
    EXPECT_DOUBLE_EQ(ScaleDenominator, (top - bottom) / (pixels / 3.25) * 1000);
    EXPECT_GT(canvas.Count("LineTo"), 0); // redrawn

    // the minus of the pad zooms out
    key = VK_SUBTRACT;
    form.FormKeyDown(key, 0);
    EXPECT_EQ(ViewXTop - ViewXBottom, 2 * (top - bottom));
}

TEST_F(View, AKeyDisarmsTheZoomAndTheArrowsScroll)
{
    TRecordingCanvas canvas;
    TForm1& form = OpenOnCanvas(canvas);
    form.resize(400, 300);
    form.show();
    form.KfUv->trigger();
    EXPECT_EQ(form.ZoomState, 1);
    EXPECT_TRUE(form.KfUv->Down());
    int key = 'A';
    form.FormKeyDown(key, 0);
    EXPECT_EQ(form.ZoomState, 0);
    EXPECT_TRUE(form.KfUv->Down()); // stays down; the next click puts it up
    key = Qt::Key_Control;
    form.FormKeyDown(key, ssCtrl);
    EXPECT_EQ(form.ZoomState, 128);
    form.KfUv->trigger();
    EXPECT_FALSE(form.KfUv->Down());
    EXPECT_EQ(form.ZoomState, 0);

    QScrollBar* v = form.ScrollBox1->verticalScrollBar();
    QScrollBar* h = form.ScrollBox1->horizontalScrollBar();
    ASSERT_GT(v->maximum(), 20);
    ASSERT_GT(h->maximum(), 20);
    struct TCase {
        int Key;
        int Dx, Dy;
    };
    for (const TCase& c : {TCase{VK_DOWN, 0, 8}, TCase{VK_RIGHT, 8, 0}, TCase{VK_UP, 0, -8}, TCase{VK_LEFT, -8, 0}}) {
        v->setValue(10);
        h->setValue(10);
        key = c.Key;
        form.FormKeyDown(key, 0);
        EXPECT_EQ(h->value(), 10 + c.Dx);
        EXPECT_EQ(v->value(), 10 + c.Dy);
    }
    key = VK_NEXT;
    form.FormKeyDown(key, 0);
    EXPECT_EQ(v->value(), std::min(v->maximum(), 10 + form.height() - form.menuBar()->height()));
    key = VK_HOME;
    form.FormKeyDown(key, 0);
    EXPECT_EQ(h->value(), 0); // held within its range

    // Ctrl+N redraws, Ctrl+P toggles the picket snapping
    canvas.Clear();
    key = 'N';
    form.FormKeyDown(key, ssCtrl);
    EXPECT_GT(canvas.Count("LineTo"), 0);
    key = 'P';
    form.FormKeyDown(key, ssCtrl);
    EXPECT_TRUE(form.PiketButton1->Down());
}

TEST_F(View, EscapeDropsTheLastOrientationPoint)
{
    TForm1& form = StartWithClassifier();
    form.TextInputMode = 1;
    form.OrnPointsMode = 1;
    form.ModeStep = 2;
    int key = VK_ESCAPE;
    Ui.ExpectMessage("Последняя ориентирная точка удалена");
    form.FormKeyDown(key, 0);
    Ui.Verify();
    EXPECT_EQ(form.ModeStep, 1);
    EXPECT_EQ(form.OrnPointCount, 1);
    EXPECT_EQ(form.TextInputMode, 0);
    form.ModeStep = 0;
    key = VK_ESCAPE;
    Ui.ExpectMessage("Все ориентирные точки удалены");
    form.FormKeyDown(key, 0);
    Ui.Verify();
    EXPECT_EQ(form.ModeStep, 0);
}

TEST_F(View, TheTimerBlinksTheChosenObjectRedAndYellowAndShowsTheClock)
{
    TForm1& form = StartWithClassifier();
    form.Timer1->stop();
    TRecordingCanvas canvas;
    form.MapCanvas = &canvas;
    auto line = std::make_unique<TObj>();
    line->Kind = 2;
    line->PenStyle = psClear;
    line->SetPoints({{1, 1}, {2, 2}, {3, 3}});
    CurrentObject = AppendObject(std::move(line));
    ScreenPoints3 = {{10, 10}, {20, 30}, {40, 50}};
    form.BlinkOn = 1;
    form.BlinkCounter = 0;
    canvas.Pen.Style = psClear;

    form.Timer1Timer();
    EXPECT_EQ(form.BlinkCounter, 1);
    EXPECT_EQ(canvas.Shorts(), (std::vector<std::string>{"MoveTo(10,10)", "LineTo(20,30)", "LineTo(40,50)"}));
    for (const TRecordedCall& c : canvas.Calls) {
        EXPECT_EQ(c.Pen.Color, clRed);
        EXPECT_EQ(c.Pen.Style, psSolid); // a clear pen would show nothing
        EXPECT_EQ(c.Pen.Mode, pmCopy);
    }
    EXPECT_FALSE(form.StatusBar1->PanelText(1).empty());
    canvas.Clear();
    form.Timer1Timer();
    ASSERT_FALSE(canvas.Calls.empty());
    EXPECT_EQ(canvas.Calls[0].Pen.Color, clYellow);

    // a point object, and the selection mark of the compound object
    CurrentObject->Kind = 1;
    form.FormSelectMode = 1;
    canvas.Clear();
    form.Timer1Timer();
    EXPECT_EQ(canvas.Shorts("Ellipse"), (std::vector<std::string>{"Ellipse(7,7,13,13)", "Ellipse(7,7,13,13)",
                                                                   "Ellipse(7,7,13,13)", "Ellipse(8,8,12,12)"}));
    form.FormSelectMode = 0;

    // a found name blinks its points but the last
    CurrentObject->Kind = 2;
    form.NameSearchMode = 1;
    ScreenPoints3 = {{5, 5}, {6, 6}};
    canvas.Clear();
    form.Timer1Timer();
    EXPECT_EQ(canvas.Shorts(), (std::vector<std::string>{"Ellipse(2,2,8,8)"}));
    form.NameSearchMode = 0;

    // fewer screen points than vertices: never past them
    ScreenPoints3 = {{5, 5}, {6, 6}};
    canvas.Clear();
    form.Timer1Timer();
    EXPECT_EQ(canvas.Shorts(), (std::vector<std::string>{"MoveTo(5,5)", "LineTo(6,6)"}));

    // the phase runs 1 .. 16
    form.BlinkCounter = 16;
    form.Timer1Timer();
    EXPECT_EQ(form.BlinkCounter, 1);
    // nothing blinks while the blink is off
    form.BlinkOn = 0;
    canvas.Clear();
    form.Timer1Timer();
    EXPECT_TRUE(canvas.Calls.empty());
}

TEST_F(View, TheSettingsMenuTogglesItsChecksAndTheirFlags)
{
    TForm1& form = StartWithClassifier();
    struct TCase {
        TMenuItem* Item;
        std::function<int()> Flag; // -1: the check alone
    };
    const TCase cases[] = {
        {form.NazShow, [] { return -1; }},
        {form.UzlsShow, [] { return -1; }},
        {form.Precision, [] { return -1; }},
        {form.ShowCharMenu, [] { return int(ShowCharacteristics); }},
        {form.DegreMenu, [&form] { return int(form.MeasureInDegrees); }},
        {form.MagkMap, [&form] { return int(form.SpecialMapsFlag); }},
        {form.ShowNKonturMenu, [] { return int(ShowContourNumbers); }},
    };
    for (const TCase& c : cases) {
        SCOPED_TRACE(c.Item->objectName().toStdString());
        c.Item->setEnabled(true);
        for (int i = 0; i < 2; ++i) {
            const bool before = c.Item->Checked();
            c.Item->trigger();
            EXPECT_EQ(c.Item->Checked(), !before);
            if (c.Flag() != -1) {
                EXPECT_EQ(c.Flag(), c.Item->Checked() ? 1 : 0);
            }
        }
    }
    form.SemnShow->trigger();
    EXPECT_FALSE(form.SemnShow->Checked());
    EXPECT_FALSE(form.Component("ComboBox1")->isVisible());
    form.SemnShow->trigger();
    EXPECT_TRUE(form.Component("ComboBox1")->isVisible());

    form.CursCrois->trigger();
    EXPECT_EQ(form.Image->cursor().shape(), Qt::CrossCursor);
    form.CursDefault->trigger();
    EXPECT_EQ(form.Image->cursor().shape(), Qt::ArrowCursor);
}

TEST_F(View, TheScaleFamilySwitchesWithBothFilesAndKeepsTheOldOneWithoutThem)
{
    PutClassifier(WorkPath());
    WriteTextLines(InWork("sem5n.smn"), {"Дом;5001;0;1;1;1;0;", "Сарай;5002;0;1;1;1;0;"});
    TForm1& form = Start();
    ASSERT_EQ(form.ComboBox1->ItemCount(), 3);
    // the sign table of the family is missing: nothing changes
    Ui.ExpectMessage("sem5n.ris");
    form.Escale5->trigger();
    Ui.Verify();
    EXPECT_EQ(ScaleFamily, 10);
    EXPECT_TRUE(form.Escale10->Checked());
    EXPECT_NE(SignTable(), nullptr);
    EXPECT_EQ(form.ComboBox1->ItemCount(), 3);

    SignPicture p;
    p.Code = 5001;
    p.Count = 1;
    WriteRisFile(InWork("sem5n.ris"), {p});
    CurrentCode = 1201;
    form.Escale5->trigger();
    EXPECT_EQ(ScaleFamily, 5);
    EXPECT_TRUE(form.Escale5->Checked());
    EXPECT_FALSE(form.Escale10->Checked());
    EXPECT_EQ(CurrentCode, -1);
    EXPECT_EQ(form.ComboBox1->ItemCount(), 2);
    EXPECT_EQ(form.ComboBox1->Item(0), "Дом");
    EXPECT_EQ(ExtractFileName(SemanticsFileName), "sem5n.smn");
    form.Escale10->trigger();
    EXPECT_EQ(ScaleFamily, 10);
    EXPECT_EQ(form.ComboBox1->ItemCount(), 3);
}

TEST_F(View, TheFontButtonSetsTheCurrentFont)
{
    struct TCase {
        TFontStyles Style;
        uint8_t Bold, Italic;
    };
    TForm1& form = StartWithClassifier();
    for (const TCase& c : {TCase{0, 0, 0}, TCase{fsBold, 1, 0}, TCase{fsItalic, 0, 1}, TCase{fsBold | fsItalic, 1, 1},
                           TCase{fsBold | fsUnderline, 0, 0}}) {
        TFont font;
        font.Name = "Courier New";
        font.Size = 14;
        font.Color = 0x0000FF;
        font.Style = c.Style;
        Ui.ExpectFont(font);
        form.FontButton->trigger();
        Ui.Verify();
        EXPECT_EQ(CurrentFontName, "Courier New");
        EXPECT_EQ(CurrentFontSize, 14);
        EXPECT_EQ(CurrentFontColor, 0x0000FFu);
        EXPECT_EQ(CurrentBold, c.Bold);
        EXPECT_EQ(CurrentItalic, c.Italic);
        EXPECT_EQ(form.MapCanvas->Font.Name, "Courier New");
    }
    TFont system;
    system.Color = 0x8000000F; // a system colour
    Ui.ExpectFont(system);
    form.FontButton->trigger();
    EXPECT_EQ(CurrentFontColor, clBlack);
    // cancelled: nothing changes
    Ui.ExpectFont(std::nullopt);
    form.FontButton->trigger();
    EXPECT_EQ(CurrentFontColor, clBlack);
}

TEST_F(View, TheNamesMenuCommands)
{
    TRecordingCanvas canvas;
    TForm1& form = OpenOnCanvas(canvas);
    form.VyvNazv->trigger();
    int drawn = 0;
    for (const TRecordedCall& c : canvas.Calls) drawn += c.Op == "TextOut" && c.Font.Color == clBlack;
    EXPECT_EQ(drawn, 2);
    canvas.Clear();
    form.DisplDelet->trigger(); // drawn white: off the picture
    EXPECT_EQ(NameEraseFlag, 1);
    ASSERT_EQ(canvas.Count("TextOut"), 2);
    for (const TRecordedCall& c : canvas.Calls)
        if (c.Op == "TextOut") {
            EXPECT_EQ(c.Font.Color, clWhite);
        }
    form.DisplDelet->trigger();
    EXPECT_EQ(NameEraseFlag, 0);

    form.StatusBar1->SetPanelText(5, "итог");
    form.EditStage = 2;
    form.NameCreateMode = 1;
    form.NazvaniaClick();
    EXPECT_EQ(form.StatusBar1->PanelText(5), "");
    EXPECT_EQ(form.EditStage, 0);
    EXPECT_EQ(form.NameCreateMode, 0);

    form.NamesFileName.clear();
    for (TMenuItem* item : {form.VyvNazv, form.DisplDelet}) {
        Ui.ExpectMessage("Нет файла названий.");
        item->trigger();
        Ui.Verify();
    }
}

TEST_F(View, ThePenWidthBoxAndTheMemoryButton)
{
    TForm1& form = StartWithClassifier();
    form.SpinEdit->setValue(4);
    EXPECT_EQ(CurrentPenWidth, 4);
    EXPECT_EQ(form.MapCanvas->Pen.Width, 4);
    Ui.ExpectMessage("Занято RAM: ");
    form.MemoryButton->trigger();
    Ui.Verify();
    const std::string text = Ui.Prompts.back().Text;
    EXPECT_EQ(std::count(text.begin(), text.end(), '\r'), 7);
    EXPECT_NE(text.find(" Kb\rСвободная физическая: "), std::string::npos);
    EXPECT_NE(text.find(" Mb\rСвободно virtual: "), std::string::npos);
    EXPECT_EQ(text.find(','), std::string::npos); // locale-free numbers
}

} // namespace
