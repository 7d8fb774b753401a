// "Шаг назад" for objects and names: the newest edit copy brings back what
// was saved, in place or as a new item when the original was deleted.
#include "MapWinTestSupport.h"

#include "model/NazDraw.h"
#include "model/ObjBufUnit.h"
#include "model/RedMObj.h"

namespace {

class Undo : public MainWinTest {
protected:
    TForm1& StartOnCanvas()
    {
        TForm1& form = StartWithClassifier();
        ResetModel();
        form.MapCanvas = &Canvas;
        ViewXTop = 1000;
        ViewXBottom = 0;
        ViewYLeft = 0;
        ViewYRight = 1000;
        ViewScale = 0.5L;
        return form;
    }
    TObj* PutLine(int32_t number)
    {
        auto o = std::make_unique<TObj>();
        o->Number = number;
        o->Kind = 2;
        o->Code = 3110;
        o->Shape = 0;
        o->Label = "канал";
        o->PenColor = 0xFF;
        o->PenWidth = 2;
        o->Layer = 4;
        o->StartNode = 3;
        o->Width = 1.5;
        o->SetPoints({{100, 100}, {200, 300}, {400, 500}});
        TChars c;
        c.Type = 2;
        c.Text = "12;";
        c.Anchor1 = {150, 150};
        c.FontName = "Arial";
        c.Size = 9;
        o->AddChars(c);
        return AppendObject(std::move(o));
    }
    TNazv* PutName(int32_t number, const std::string& text, std::vector<TXY> pts)
    {
        auto n = std::make_unique<TNazv>();
        n->Number = number;
        n->Text = text;
        n->FontName = "Arial";
        n->Size = 10;
        n->Color = clBlack;
        n->SetPoints(std::move(pts));
        AddCurrentName(std::move(n));
        return CurrentName;
    }
    // The text calls drawing Name where it lies now.
    std::vector<TRecordedCall> TextsOf(TNazv& name, bool erase)
    {
        TRecordingCanvas c;
        NameEraseFlag = erase ? 1 : 0;
        DrawName(name, c);
        NameEraseFlag = 0;
        std::vector<TRecordedCall> out;
        for (const auto& call : c.Calls)
            if (call.Op == "TextOut") out.push_back(call);
        return out;
    }
    std::vector<TRecordedCall> Texts() const
    {
        std::vector<TRecordedCall> out;
        for (const auto& call : Canvas.Calls)
            if (call.Op == "TextOut") out.push_back(call);
        return out;
    }
    TRecordingCanvas Canvas;
};

TEST_F(Undo, AnEditedObjectGetsBackItsVerticesCodeAndCharacteristicsButKeepsItsOtherFields)
{
    TForm1& form = StartOnCanvas();
    TObj* o = PutLine(7);
    const TObjFields before = *o;
    SaveObjectCopy(*o);
    form.ArierMenu->SetEnabled(true);
    // the edit: new code and pens (as "Изменить семантику"), closed, moved,
    // characteristics changed
    o->Code = 4120;
    o->PenColor = 0xFF00;
    o->BrushStyle = 3;
    o->Kind = 3;
    o->Label = "пруд";
    o->SetPoints({{0, 0}, {1, 1}, {2, 2}, {3, 3}, {0, 0}});
    o->Chars[0].Text = "99;";
    o->AddChars(TChars{});
    const TObjFields edited = *o;
    form.ModifiedFlags = {0, 0, 0}; // saved after the edit

    form.ArierMenu->trigger();
    EXPECT_EQ(form.ModifiedFlags[0], 1);
    ASSERT_EQ(ObjectList.size(), 1u);
    EXPECT_EQ(CurrentObject, o);
    EXPECT_EQ(o->Points, before.Points);
    EXPECT_EQ(o->PointCount, 3);
    EXPECT_EQ(o->Code, 3110);
    EXPECT_EQ(o->Chars, before.Chars);
    EXPECT_EQ(o->CharsCount, 1);
    // what the step back does not restore
    EXPECT_EQ(o->Kind, 3);
    EXPECT_EQ(o->PenColor, edited.PenColor);
    EXPECT_EQ(o->BrushStyle, 3);
    EXPECT_EQ(o->Label, "пруд");
    // the restored shape blinks
    EXPECT_EQ(ScreenPoints3, (TNn{MapToScreen(100, 100), MapToScreen(200, 300), MapToScreen(400, 500)}));
    EXPECT_EQ(form.BlinkOn, 1);
    EXPECT_TRUE(form.BlickButton->Enabled());
    EXPECT_TRUE(form.BlickButton->Down());
    EXPECT_TRUE(ObjectUndoList.empty());
    EXPECT_FALSE(form.ArierMenu->Enabled());
    EXPECT_TRUE(Canvas.Calls.empty()); // not redrawn
}

TEST_F(Undo, ADeletedObjectComesBackWholeAtTheEndOfTheDrawingOrder)
{
    TForm1& form = StartOnCanvas();
    TObj* o = PutLine(7);
    PutLine(8);
    TObjFields before = *o;
    SaveObjectCopy(*o);
    CurrentObject = o;
    DeleteObject(*o);
    ASSERT_EQ(ObjectList.size(), 1u);
    form.ArierMenu->SetEnabled(true);

    form.ArierMenu->trigger();
    ASSERT_EQ(ObjectList.size(), 2u);
    EXPECT_EQ(ObjectList[0]->Number, 8);
    TObjFields back = *ObjectList[1];
    EXPECT_EQ(CurrentObject, ObjectList[1].get());
    back.CompObj.reset();
    before.CompObj.reset();
    EXPECT_EQ(back, before);
    EXPECT_EQ(form.BlinkOn, 1);
}

TEST_F(Undo, TwoEditsAreUndoneNewestFirstAndAnEmptyListStopsTheBlink)
{
    TForm1& form = StartOnCanvas();
    TObj* o = PutLine(7);
    const std::vector<TXY> first = o->Points;
    SaveObjectCopy(*o);
    o->Points[1] = {222, 333};
    const std::vector<TXY> second = o->Points;
    SaveObjectCopy(*o);
    o->Points[2] = {444, 555};
    form.ArierMenu->SetEnabled(true);

    form.ArierMenu->trigger();
    EXPECT_EQ(o->Points, second);
    EXPECT_TRUE(form.ArierMenu->Enabled());
    form.ArierMenu->trigger();
    EXPECT_EQ(o->Points, first);
    EXPECT_FALSE(form.ArierMenu->Enabled());

    form.ArierMenu->SetEnabled(true);
    form.ArierMenu->trigger(); // nothing left
    EXPECT_EQ(o->Points, first);
    EXPECT_EQ(form.BlinkOn, 0);
    EXPECT_FALSE(form.BlickButton->Enabled());
    EXPECT_FALSE(form.BlickButton->Down());
    EXPECT_FALSE(form.ArierMenu->Enabled());
}

TEST_F(Undo, AMovedNameIsErasedWhereItIsAndDrawnWhereItWas)
{
    TForm1& form = StartOnCanvas();
    PutName(3, "Лес", {{900, 100}, {900, 400}});
    TNazv* n = PutName(5, "Река", {{500, 100}, {500, 600}});
    const std::vector<TXY> old = n->Points;
    SaveNameCopy(*n);
    n->SetPoints({{300, 200}, {300, 700}, {250, 800}});
    n->Size = 14; // not part of the step back
    const auto erase = TextsOf(*n, true);
    ASSERT_FALSE(erase.empty());
    form.ArierNazMenu->SetEnabled(true);
    form.ModifiedFlags = {0, 0, 0};

    form.ArierNazMenu->trigger();
    EXPECT_EQ(form.ModifiedFlags[1], 1);
    EXPECT_EQ(CurrentName, n);
    EXPECT_EQ(n->Points, old);
    EXPECT_EQ(n->PointCount, 2);
    EXPECT_EQ(n->Size, 14);
    EXPECT_EQ(NameList.size(), 2u);
    const auto drawn = TextsOf(*n, false);
    const auto texts = Texts();
    ASSERT_EQ(texts.size(), erase.size() + drawn.size());
    for (size_t i = 0; i < erase.size(); ++i) {
        EXPECT_EQ(texts[i].Args, erase[i].Args);
        EXPECT_EQ(texts[i].Font.Color, clWhite);
    }
    for (size_t i = 0; i < drawn.size(); ++i) {
        EXPECT_EQ(texts[erase.size() + i].Args, drawn[i].Args);
        EXPECT_EQ(texts[erase.size() + i].Font.Color, clBlack);
    }
    EXPECT_EQ(NameEraseFlag, 0);
    EXPECT_TRUE(NameUndoList.empty());
    EXPECT_FALSE(form.ArierNazMenu->Enabled());
}

TEST_F(Undo, ADeletedNameComesBackWholeAndAnEmptyListOnlyDisablesTheItem)
{
    TForm1& form = StartOnCanvas();
    TNazv* n = PutName(5, "Река", {{500, 100}, {500, 600}});
    const TNazvFields before = *n;
    SaveNameCopy(*n);
    CurrentName = n;
    DeleteCurrentName();
    ASSERT_TRUE(NameList.empty());
    form.ArierNazMenu->SetEnabled(true);

    form.ArierNazMenu->trigger();
    ASSERT_EQ(NameList.size(), 1u);
    EXPECT_EQ(static_cast<const TNazvFields&>(*NameList[0]), before);
    EXPECT_EQ(CurrentName, NameList[0].get());
    EXPECT_FALSE(Texts().empty()); // drawn
    EXPECT_FALSE(form.ArierNazMenu->Enabled());

    form.ArierNazMenu->SetEnabled(true);
    Canvas.Clear();
    form.ArierNazMenu->trigger();
    EXPECT_FALSE(form.ArierNazMenu->Enabled());
    EXPECT_EQ(NameList.size(), 1u);
    EXPECT_TRUE(Canvas.Calls.empty());
}

TEST_F(Undo, AmongUnnumberedNamesTheOneWithTheCopysTextGetsItsBaselineBack)
{
    TForm1& form = StartOnCanvas();
    TNazv* a = PutName(-1, "Лес", {{900, 100}, {900, 400}});
    TNazv* b = PutName(-1, "Река", {{500, 100}, {500, 600}});
    const std::vector<TXY> aOld = a->Points, bOld = b->Points;
    SaveNameCopy(*b);
    b->SetPoints({{10, 10}, {10, 90}});
    form.ArierNazMenu->SetEnabled(true);
    form.ArierNazMenu->trigger();
    EXPECT_EQ(b->Points, bOld);
    EXPECT_EQ(a->Points, aOld);
}

} // namespace
