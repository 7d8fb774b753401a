// Forming a common object from the objects added to the selection, storing
// it, removing the old ones, cancelling, and linking two objects into a
// complex object.
#include "MapWinTestSupport.h"

namespace {

// Drives the forming actions through the window's own menu items and buttons. The helpers put
// objects straight into the map list, add them to the selection one by one and set the current
// drawing attributes that a formed object takes over.
class Compound : public MainWinTest {
protected:
    // The window with the selection armed as "Отбор объектов" leaves it.
    TForm1& StartSelecting()
    {
        TForm1& form = StartWithClassifier();
        // The model is emptied and the selection cleared together, because the selection holds
        // plain pointers to objects that the map list owns.
        ResetModel();
        form.SelectionList.clear();
        form.FormSelectMode = 1;
        form.Add1->SetVisible(true);
        form.OtborObj->SetChecked(true);
        form.Formir->SetEnabled(true);
        // NameHitIndex counts the objects added so far, and SavedX and SavedY hold the end of the
        // last one. The next object is compared with that end.
        form.NameHitIndex = 0;
        form.SavedX = form.SavedY = 0;
        // A fixed last number makes the number of a stored object predictable: 21.
        LastObjectNumber = 20;
        return form;
    }
    TObj* Put(int32_t number, uint8_t kind, std::vector<TXY> pts, int chars = 0)
    {
        auto o = std::make_unique<TObj>();
        o->Number = number;
        o->Kind = kind;
        o->Code = 3110;
        // Start and end nodes are derived from the number, 102 and 202 for object 2, so a swap or
        // a node taken from the wrong object is seen at once.
        o->StartNode = 100 + number;
        o->EndNode = 200 + number;
        o->SetPoints(std::move(pts));
        for (int i = 0; i < chars; ++i) {
            TChars c;
            c.Type = 1;
            // The text names its owner and position, such as "2.1;" for the second characteristic
            // of object 2, which lets the merged order be checked.
            c.Text = std::to_string(number) + "." + std::to_string(i) + ";";
            o->AddChars(c);
        }
        return AppendObject(std::move(o));
    }
    void Add(TForm1& form, TObj* o)
    {
        // The add action takes whatever CurrentObject points to, so it has to be set first.
        CurrentObject = o;
        form.Add1->trigger();
    }
    void SetDrawing()
    {
        // Each value differs from the others, and the code from the 3110 of the sources, so an
        // attribute copied from the wrong place cannot pass unnoticed.
        CurrentCode = 4120;
        CurrentLayer = 3;
        CurrentPenColor = 0x112233;
        CurrentPenStyle = 2;
        CurrentPenWidth = 4;
        CurrentBrushStyle = 1;
        CurrentBrushColor = 0x445566;
    }
};

TEST_F(Compound, TwoLinesMeetingEndToEndBecomeOneLineAndTheSecondIsTurnedRound)
{
    TForm1& form = StartSelecting();
    TObj* a = Put(1, 2, {{0, 0}, {10, 0}, {10, 10}}, 1);
    TObj* b = Put(2, 2, {{30, 30}, {20, 10}, {10, 10}}, 2); // digitised towards a's end
    Add(form, a);
    EXPECT_EQ(form.SavedX, 10);
    EXPECT_EQ(form.SavedY, 10);
    EXPECT_EQ(form.ModifiedFlags[0], 0);
    Add(form, b);
    EXPECT_EQ(form.NameHitIndex, 2);
    EXPECT_EQ(form.ModifiedFlags[0], 1); // b itself is turned round in the map
    EXPECT_EQ(b->Points, (std::vector<TXY>{{10, 10}, {20, 10}, {30, 30}}));
    EXPECT_EQ(b->StartNode, 202); // the nodes swapped with the vertices
    EXPECT_EQ(form.SelectionList, (std::vector<TObj*>{a, b}));
    // The end to continue from is that of b after turning, (30, 30), and not the (10, 10) where it
    // was digitised to end.
    EXPECT_EQ(form.SavedX, 30);

    SetDrawing();
    form.Formir->trigger();
    ASSERT_TRUE(form.PendingObject);
    const TObj& p = *form.PendingObject;
    EXPECT_EQ(p.Kind, 2); // no type chosen: a line
    EXPECT_EQ(p.Number, 0);
    EXPECT_EQ(p.Code, 4120);
    EXPECT_EQ(p.Shape, 0);
    EXPECT_EQ(p.Layer, 3);
    EXPECT_EQ(p.PenColor, TColor(0x112233));
    EXPECT_EQ(p.PenStyle, 2);
    EXPECT_EQ(p.PenWidth, 4);
    EXPECT_EQ(p.BrushStyle, 1);
    EXPECT_EQ(p.BrushColor, TColor(0x445566));
    EXPECT_EQ(p.StartNode, 101);
    EXPECT_EQ(p.EndNode, 102); // b's end since it was turned round
    // The joint (10, 10) stays in twice: the vertices are strung together without dropping
    // duplicates, 3 + 3 = 6.
    EXPECT_EQ(p.Points, (std::vector<TXY>{{0, 0}, {10, 0}, {10, 10}, {10, 10}, {20, 10}, {30, 30}}));
    EXPECT_EQ(p.PointCount, 6);
    // One characteristic of a and two of b follow in the order of selection: 1.0, 2.0, 2.1.
    ASSERT_EQ(p.CharsCount, 3);
    EXPECT_EQ(p.Chars[0].Text, "1.0;");
    EXPECT_EQ(p.Chars[2].Text, "2.1;");
    EXPECT_EQ(ObjectList.size(), 2u); // not in the map yet
    EXPECT_TRUE(form.SaveNewObj->Enabled());
    EXPECT_FALSE(form.Formir->Enabled());
    EXPECT_FALSE(form.Add1->Visible());
    EXPECT_EQ(form.BlinkOn, 0);
    EXPECT_EQ(form.FindObjectMode, 0);
    EXPECT_EQ(CurrentKind, 0);

    // The layer is changed between forming and storing to show when it counts: the stored object
    // gets 5, although the pending one was formed with 3.
    CurrentLayer = 5;
    form.SaveNewObj->trigger();
    ASSERT_EQ(ObjectList.size(), 3u);
    const TObj& stored = *ObjectList.back();
    EXPECT_EQ(stored.Number, 21); // LastObjectNumber + 1, not the 0 it had
    EXPECT_EQ(LastObjectNumber, 21);
    EXPECT_EQ(stored.Layer, 5);
    EXPECT_EQ(stored.PointCount, 6);
    EXPECT_EQ(form.ModifiedFlags[0], 1);
    EXPECT_EQ(form.FormSelectMode, 0);
    EXPECT_FALSE(form.OtborObj->Checked());
    EXPECT_TRUE(form.DeleteOldObj->Enabled());
    EXPECT_FALSE(form.SaveNewObj->Enabled());
    EXPECT_TRUE(form.Formir->Enabled());
    // The object has passed from the window to the map list, so a second store would find nothing
    // pending.
    EXPECT_FALSE(form.PendingObject);

    form.ModifiedFlags[0] = 0; // the map saved in between
    form.DeleteOldObj->trigger();
    EXPECT_EQ(form.ModifiedFlags[0], 1);
    // Both sources go and the new object stays, so its vertices and characteristics must not
    // depend on them.
    ASSERT_EQ(ObjectList.size(), 1u);
    EXPECT_EQ(ObjectList.front()->Number, 21);
    EXPECT_EQ(ObjectList.front()->CharsCount, 3); // keeps its own copies
    EXPECT_TRUE(form.SelectionList.empty());
    EXPECT_FALSE(form.DeleteOldObj->Enabled());
}

TEST_F(Compound, AnAreaFromThreeLinesIsAComplexAreaWithItsRingClosed)
{
    TForm1& form = StartSelecting();
    TObj* a = Put(1, 2, {{0, 0}, {0, 10}});
    TObj* b = Put(2, 2, {{0, 10}, {10, 20}});
    TObj* c = Put(3, 2, {{10, 20}, {5, 3}});
    // Each line starts exactly where the one before it ended, so they already run in one
    // direction. Their own ends, (10, 20) and (5, 3), share neither coordinate with the end before
    // them.
    for (TObj* o : {a, b, c}) Add(form, o);
    // neither b nor c ends where its predecessor ended: none is turned
    EXPECT_EQ(b->Points.front(), (TXY{0, 10}));
    EXPECT_EQ(c->Points.front(), (TXY{10, 20}));
    EXPECT_EQ(form.ModifiedFlags[0], 0);
    SetDrawing();
    form.tip3->trigger();
    EXPECT_EQ(CurrentKind, 5);
    form.Formir->trigger();
    ASSERT_TRUE(form.PendingObject);
    EXPECT_EQ(form.PendingObject->Kind, 5);
    // Three lines of two vertices give six, joints doubled, and the first vertex (0, 0) is
    // appended to close the ring, which makes seven.
    EXPECT_EQ(form.PendingObject->Points,
              (std::vector<TXY>{{0, 0}, {0, 10}, {0, 10}, {10, 20}, {10, 20}, {5, 3}, {0, 0}}));
    EXPECT_EQ(form.PendingObject->PointCount, 7);

    form.tip2->trigger();
    EXPECT_EQ(CurrentKind, 2);
}

TEST_F(Compound, AnObjectEndingOnlyAtTheSameEastingIsTurnedRoundToo)
{
    TForm1& form = StartSelecting();
    TObj* a = Put(1, 2, {{0, 0}, {10, 5}});
    // The end to continue from is (10, 5) and this line ends at (99, 5). One equal coordinate is
    // enough for the turn, even with the other 89 apart.
    TObj* b = Put(2, 2, {{40, 7}, {99, 5}}); // last Y equals the end's Y
    Add(form, a);
    Add(form, b);
    EXPECT_EQ(b->Points, (std::vector<TXY>{{99, 5}, {40, 7}}));
}

TEST_F(Compound, RefusalsSayWhatIsMissingAndChangeNothing)
{
    TForm1& form = StartSelecting();
    TObj* a = Put(1, 2, {{0, 0}, {0, 10}});

    // The selection is empty as well at this point, yet the message is about the semantics: the
    // code is checked before the objects.
    CurrentCode = -1;
    Ui.ExpectMessage("Присвойте семантику!");
    form.Formir->trigger();
    Ui.Verify();
    EXPECT_FALSE(form.PendingObject);

    CurrentCode = 4120;
    Ui.ExpectMessage("Объекты не отобраны");
    form.Formir->trigger();
    Ui.Verify();
    EXPECT_FALSE(form.PendingObject);

    // The button is enabled by hand so that the action can be triggered with nothing pending and
    // its own check is reached.
    form.SaveNewObj->SetEnabled(true);
    Ui.ExpectMessage("Объект не создан");
    form.SaveNewObj->trigger();
    Ui.Verify();
    EXPECT_EQ(ObjectList.size(), 1u);

    // the characteristic count of one object is a byte: 256 together are refused
    TObj* b = Put(2, 2, {{0, 10}, {0, 20}}, 200);
    // The list and its separate count are changed together, here and below, because the two must
    // agree. 56 and the 200 of b make 256, one more than a byte can hold.
    a->Chars.assign(56, TChars{});
    a->CharsCount = 56;
    Add(form, a);
    Add(form, b);
    Ui.ExpectMessage("больше 255 характеристик");
    form.Formir->trigger();
    Ui.Verify();
    EXPECT_FALSE(form.PendingObject);
    // A refusal leaves the button enabled and the selection in place, so forming can simply be
    // repeated once the count is down to 55 + 200 = 255.
    EXPECT_TRUE(form.Formir->Enabled());
    // 255 together are taken
    a->Chars.pop_back();
    a->CharsCount = 55;
    form.Formir->trigger();
    ASSERT_TRUE(form.PendingObject);
    EXPECT_EQ(form.PendingObject->CharsCount, 255);
}

TEST_F(Compound, CancelDropsThePendingObjectButAStoredOneStays)
{
    TForm1& form = StartSelecting();
    TObj* a = Put(1, 2, {{0, 0}, {0, 10}});
    Add(form, a);
    SetDrawing();
    form.Formir->trigger();
    form.SaveNewObj->trigger();
    ASSERT_EQ(ObjectList.size(), 2u);
    // Storing keeps the selection and enables forming again, which makes this second object
    // possible without adding anything anew.
    form.Formir->trigger(); // a second one from the same selection
    ASSERT_TRUE(form.PendingObject);
    // The type choice, the blinking and the button are set by hand so that cancelling has
    // something to reset.
    form.ComboBox1->SetItemIndex(1);
    form.BlinkOn = 1;
    form.BlickButton->SetDown(true);

    form.CancelNewObj->trigger();
    EXPECT_FALSE(form.PendingObject);
    // The two are the source line and the object stored earlier; the cancelled one had never
    // entered the list.
    EXPECT_EQ(ObjectList.size(), 2u);
    EXPECT_EQ(form.FormSelectMode, 0);
    EXPECT_FALSE(form.Add1->Visible());
    EXPECT_FALSE(form.OtborObj->Checked());
    EXPECT_FALSE(form.DeleteOldObj->Enabled());
    EXPECT_TRUE(form.Formir->Enabled());
    EXPECT_TRUE(form.SelectionList.empty());
    EXPECT_EQ(form.ComboBox1->ItemIndex(), -1);
    EXPECT_EQ(CurrentKind, 0);
    EXPECT_EQ(CurrentCode, -1);
    EXPECT_EQ(form.BlinkOn, 0);
    EXPECT_FALSE(form.BlickButton->Down());
    Ui.ExpectMessage("Объект не создан");
    form.SaveNewObj->trigger();
}

TEST_F(Compound, TheOldObjectsGoOnceEachEvenWhenOneWasAddedTwiceOrIsAlreadyGone)
{
    TForm1& form = StartSelecting();
    TObj* a = Put(1, 2, {{0, 0}, {0, 10}});
    TObj* b = Put(2, 2, {{5, 5}, {6, 6}});
    TObj* c = Put(3, 2, {{7, 7}, {8, 8}});
    // The repeated a is the critical entry: by the time it comes up, its object has been deleted,
    // so the pointer may be compared with the list but not followed.
    form.SelectionList = {a, b, a};
    form.DeleteOldObj->SetEnabled(true);
    form.DeleteOldObj->trigger();
    ASSERT_EQ(ObjectList.size(), 1u);
    EXPECT_EQ(ObjectList.front().get(), c);
    EXPECT_TRUE(form.SelectionList.empty());
    EXPECT_EQ(form.ModifiedFlags[0], 1); // the map lost objects
}

TEST_F(Compound, AComplexObjectTakesTheSecondObjectsNumberAsItsOtherEdge)
{
    TForm1& form = StartSelecting();
    TObj* top = Put(7, 2, {{0, 0}, {0, 10}});
    TObj* foot = Put(12, 2, {{2, 0}, {2, 10}});
    Add(form, top);

    // one object alone links nothing
    Ui.ExpectMessage("Отберите два объекта");
    form.OtkosMenu->trigger();
    Ui.Verify();
    EXPECT_EQ(top->Kind, 2);
    // The refusal keeps the first object selected, so adding the second completes the pair.
    EXPECT_EQ(form.SelectionList.size(), 1u);

    Add(form, foot);
    form.BlinkOn = 1;
    form.FindObjectMode = 1;
    form.FindButton->SetDown(true);
    form.OtkosMenu->trigger();
    EXPECT_EQ(form.ModifiedFlags[0], 1); // kind and second string go into the map file
    EXPECT_EQ(top->Kind, 4);
    // The link is the second object's number written as text. The order of adding decides the
    // roles: the first becomes kind 4, the second is left as it was.
    EXPECT_EQ(top->SecondString, "12");
    EXPECT_EQ(foot->Kind, 2);
    EXPECT_TRUE(foot->SecondString.empty());
    EXPECT_TRUE(form.SelectionList.empty());
    EXPECT_EQ(form.BlinkOn, 0);
    EXPECT_EQ(form.FindObjectMode, 0);
    EXPECT_FALSE(form.FindButton->Down());
    EXPECT_FALSE(form.OtborObj->Checked());
    EXPECT_FALSE(form.Add1->Visible());
    EXPECT_EQ(form.FormSelectMode, 0);
    EXPECT_EQ(ObjectList.size(), 2u);
}

} // namespace
