// Nodes: the node file and the node operations.

#include "ModelTestSupport.h"

#include "platform/BinaryIO.h"

using namespace fixtures;

namespace {

class NodesTest : public ModelTest {
protected:
    void SetUp() override
    {
        ModelTest::SetUp();
        ViewXTop = 4000200;
        ViewYLeft = 500000;
        ViewScale = 1;
    }
    static TObj* Line(int32_t number, int32_t start, int32_t end, std::vector<TXY> pts, uint8_t kind = 2)
    {
        auto o = std::make_unique<TObj>();
        o->Number = number;
        o->StartNode = start;
        o->EndNode = end;
        o->Kind = kind;
        o->SetPoints(std::move(pts));
        return AppendObject(std::move(o));
    }
};

TEST_F(NodesTest, ReadsTheSampleNodeFile)
{
    ASSERT_NO_THROW(ReadNodeFile(Canvas, Put("s.uzl", SampleNodeFile().Bytes())));
    ASSERT_EQ(NodeList.size(), 3u);
    EXPECT_EQ(NodeCount, 3);
    EXPECT_EQ(CurrentNode, NodeList.back().get());
    const auto fx = SampleNodes();
    for (size_t i = 0; i < fx.size(); ++i) {
        SCOPED_TRACE(i);
        EXPECT_EQ(NodeList[i]->Number, fx[i].Number);
        EXPECT_EQ(NodeList[i]->X, fx[i].X);
        EXPECT_EQ(NodeList[i]->Y, fx[i].Y);
        EXPECT_EQ(NodeList[i]->AttachedCount, fx[i].Count);
        EXPECT_EQ(NodeList[i]->Attached, fx[i].Attached);
    }
    // each node drawn with radius 3 round its screen point (y 199.5 → 200)
    EXPECT_EQ(Canvas.Shorts("Ellipse"), (std::vector<std::string>{"Ellipse(-3,197,3,203)", "Ellipse(97,97,103,103)",
                                                                  "Ellipse(-500001,4000196,-499995,4000202)"}));
}

TEST_F(NodesTest, WriteThenReadAndReadThenWrite)
{
    const std::string bytes = SampleNodeFile().Bytes();
    ReadNodeFile(Canvas, Put("in.uzl", bytes));
    NodeCount = -1;
    ASSERT_TRUE(WriteNodeFile(Path("out.uzl")));
    EXPECT_EQ(NodeCount, 3);
    EXPECT_EQ(Get(Path("out.uzl")), bytes);

    std::vector<TUzel> before;
    for (const auto& u : NodeList) before.push_back(*u);
    ReadNodeFile(Canvas, Path("out.uzl"));
    ASSERT_EQ(NodeList.size(), before.size());
    for (size_t i = 0; i < before.size(); ++i) EXPECT_TRUE(*NodeList[i] == before[i]) << i;
}

TEST_F(NodesTest, ANodeFileCutAtAnyByteKeepsTheCompleteNodes)
{
    const TBytes b = SampleNodeFile();
    for (size_t cut = 1; cut < b.Size(); ++cut) {
        const bool clean = std::find(b.RecordEnds.begin(), b.RecordEnds.end(), cut) != b.RecordEnds.end();
        SCOPED_TRACE("cut at " + std::to_string(cut));
        const std::string path = Put("cut.uzl", b.Bytes().substr(0, cut));
        size_t complete = 0;
        for (size_t e : b.RecordEnds) complete += e <= cut;
        if (clean) {
            EXPECT_NO_THROW(ReadNodeFile(Canvas, path));
        } else {
            try {
                ReadNodeFile(Canvas, path);
                ADD_FAILURE() << "no error";
            } catch (const EReadError& e) {
                EXPECT_EQ(e.FileName, path);
            }
        }
        EXPECT_EQ(NodeList.size(), complete);
        EXPECT_EQ(NodeCount, static_cast<int32_t>(complete));
    }
}

TEST_F(NodesTest, AnAttachedCountBeyondTheFileIsAnError)
{
    const TBytes b = SampleNodeFile();
    const std::string path = Put("lie.uzl", b.PatchedI32(b.At("node1.count"), 1000));
    try {
        ReadNodeFile(Canvas, path);
        FAIL() << "no error";
    } catch (const EReadError& e) {
        EXPECT_EQ(static_cast<size_t>(e.Offset), b.At("node1.count"));
    }
    EXPECT_EQ(NodeList.size(), 1u);
    EXPECT_EQ(NodeCount, 1);
    Ui.ExpectYesNo("прочитан с ошибками", false);
    EXPECT_FALSE(WriteNodeFile(path));
}

TEST_F(NodesTest, AMissingNodeFileRaisesAndChangesNothing)
{
    AddNode(1, 2);
    EXPECT_THROW(ReadNodeFile(Canvas, Path("none.uzl")), EFileError);
    EXPECT_EQ(NodeList.size(), 1u);
}

TEST_F(NodesTest, WritingWithoutANameIsRefused)
{
    AddNode(1, 2);
    NodeCount = 7;
    Ui.ExpectMessage("Нет имени файла.");
    EXPECT_FALSE(WriteNodeFile(""));
    EXPECT_EQ(NodeCount, 7);
}

TEST_F(NodesTest, NewNodesNeverRepeatANumber)
{
    TUzel* a = AddNode(10, 20);
    EXPECT_EQ(a->Number, 0);
    EXPECT_EQ(a->AttachedCount, -1);
    EXPECT_EQ(CurrentNode, a);
    EXPECT_EQ(AddNode(1, 1)->Number, 1);
    EXPECT_EQ(NodeCount, 2);

    // nodes 0, 1 and 3 rebuilt from the objects: the list's size (3) is taken
    Line(0, 0, 1, {{0, 0}, {1, 1}});
    Line(1, 3, 1, {{2, 2}, {1, 1}});
    RebuildNodes();
    ASSERT_EQ(NodeList.size(), 3u);
    TUzel* n = AddNode(5, 5);
    EXPECT_EQ(n->Number, 4);
    EXPECT_EQ(n->X, 5);
    EXPECT_EQ(NodeCount, 4);

    // objects naming a node that the empty list does not hold
    ResetNodes();
    Line(2, 10, -1, {{3, 3}, {4, 4}});
    EXPECT_EQ(AddNode(0, 0)->Number, 11);
}

TEST_F(NodesTest, HitTest)
{
    AddNode(4000100, 500100); // screen (100, 100)
    AddNode(4000100, 500101); // screen (101, 100): behind the first
    TUzel* first = NodeList[0].get();
    TUzel* last = NodeList[1].get();
    struct Case {
        int X, Y;
        int32_t Number;
        TUzel* Current;
    } cases[] = {
        {102, 98, 0, first},
        {98, 102, 0, first},
        {97, 100, -1, last}, // 3 px: no
        {103, 100, 1, last}, // 2 px from the second only
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(std::to_string(c.X) + "," + std::to_string(c.Y));
        int sx = c.X, sy = c.Y;
        int32_t number = 77;
        double x = -5, y = -5;
        HitTestNode(sx, sy, number, x, y);
        EXPECT_EQ(number, c.Number);
        EXPECT_EQ(CurrentNode, c.Current);
        if (c.Number >= 0) {
            EXPECT_EQ(sx, 100 + c.Number);
            EXPECT_EQ(sy, 100);
            EXPECT_EQ(x, 4000100);
            EXPECT_EQ(y, 500100 + c.Number);
        } else {
            EXPECT_EQ(sx, c.X);
            EXPECT_EQ(sy, c.Y);
            EXPECT_EQ(x, -5);
            EXPECT_EQ(y, -5);
        }
    }
    ResetNodes();
    int sx = 0, sy = 0;
    int32_t number = 5;
    double x = 0, y = 0;
    HitTestNode(sx, sy, number, x, y);
    EXPECT_EQ(number, -1);
}

TEST_F(NodesTest, MoveNodeDragsTheEndsAttachedToIt)
{
    TObj* starts = Line(0, 4, 9, {{0, 0}, {1, 1}, {2, 2}});
    TObj* ends = Line(1, 9, 4, {{5, 5}, {6, 6}});
    TObj* loop = Line(2, 4, 4, {{0, 0}, {3, 3}, {0, 0}});                  // a line closing on the node
    TObj* area = Line(3, 4, -1, {{0, 0}, {7, 7}, {8, 0}, {0, 0}}, 3);      // a closed area starting there
    TObj* other = Line(4, 8, 8, {{9, 9}, {9, 8}});
    TObj* emptied = Line(5, 4, 4, {{0, 0}, {1, 0}});
    emptied->MakeEmpty();
    CurrentNode = AddNode(100, 200);
    std::vector<TObj*> drawn;
    DrawObjectHook = [&](TObj& o, TCanvas&, uint8_t h) {
        EXPECT_EQ(&o, CurrentObject);
        EXPECT_EQ(h, 0);
        drawn.push_back(&o);
    };
    MoveNode(Canvas, 4);
    const TXY to{100, 200};
    EXPECT_EQ(starts->Points, (std::vector<TXY>{to, {1, 1}, {2, 2}}));
    EXPECT_EQ(ends->Points, (std::vector<TXY>{{5, 5}, to}));
    EXPECT_EQ(loop->Points, (std::vector<TXY>{to, {3, 3}, to}));
    EXPECT_EQ(area->Points, (std::vector<TXY>{to, {7, 7}, {8, 0}, to}));
    EXPECT_EQ(other->Points, (std::vector<TXY>{{9, 9}, {9, 8}}));
    EXPECT_EQ(emptied->Points, (std::vector<TXY>{{0, 0}, {1, 0}}));
    EXPECT_EQ(drawn, (std::vector<TObj*>{starts, ends, loop, loop, area}));
    EXPECT_EQ(CurrentObject, emptied);
}

TEST_F(NodesTest, RebuildNodesTakesTheFirstObjectNamingEachNumber)
{
    Line(0, 2, 5, {{1, 1}, {2, 2}});
    Line(1, 7, 5, {{3, 3}, {4, 4}}); // shares end node 5
    Line(2, -1, 2, {{5, 5}, {6, 6}});
    TObj* gone = Line(3, 9, 9, {{8, 8}});
    gone->MakeEmpty();
    NodeCount = 99;
    RebuildNodes();
    ASSERT_EQ(NodeList.size(), 3u);
    EXPECT_EQ(NodeCount, 3);
    EXPECT_EQ(*NodeList[0], (TUzel{2, 1, 1, -1, {}}));
    EXPECT_EQ(*NodeList[1], (TUzel{5, 2, 2, -1, {}}));
    EXPECT_EQ(*NodeList[2], (TUzel{7, 3, 3, -1, {}}));
    EXPECT_EQ(CurrentNode, NodeList[2].get());
    EXPECT_EQ(CurrentObject, gone);
}

} // namespace
