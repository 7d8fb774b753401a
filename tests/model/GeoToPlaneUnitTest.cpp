// Conversion of a geographic map to plane coordinates: every stored point
// moves exactly once, the plane files are written beside the map, and a map
// whose files cannot be written keeps its geographic coordinates.

#include "ModelTestSupport.h"

#include "geocalc/GeoCalcCpp.h"
#include "model/GeoToPlaneUnit.h"

#include <QDir>

#include <numbers>

namespace {

constexpr double kDeg = std::numbers::pi / 180.0;

TXY Plane(const TXY& p)
{
    double x = 0, y = 0;
    Mblxy(p.X, p.Y, AxialMeridian, x, y);
    return {x, y + 500000.0};
}

class GeoToPlaneUnitTest : public ModelTest {
protected:
    void SetUp() override
    {
        ModelTest::SetUp();
        CoordKind = 2;
        CoordUnits = 1;
        AxialMeridian = 69 * kDeg;
        MapName = Path("sheet.bis");
    }

    // A rectangle, a closed area with a characteristic, a line ending at a
    // node, a name.
    void BuildMap()
    {
        const double b = 41 * kDeg, l = 69.2 * kDeg, d = 0.01 * kDeg;
        auto rect = std::make_unique<TObj>();
        rect->Number = 0;
        rect->Kind = 3;
        rect->Shape = 3;
        rect->SetPoints({{b, l}, {b, l + d}, {b - d, l + d}, {b - d, l}, {b, l}});
        AppendObject(std::move(rect));

        auto area = std::make_unique<TObj>();
        area->Number = 1;
        area->Kind = 3;
        area->SetPoints({{b + d, l}, {b + 2 * d, l + d}, {b + d, l + 2 * d}, {b + d, l}});
        TChars c;
        c.Type = 1;
        c.Text = "12;";
        c.Anchor1 = {b + 1.5 * d, l + d};
        c.Anchor2 = {b + 1.5 * d, l + 1.2 * d};
        area->AddChars(c);
        AppendObject(std::move(area));

        auto line = std::make_unique<TObj>();
        line->Number = 2;
        line->Kind = 2;
        line->EndNode = 0;
        line->SetPoints({{b - 2 * d, l}, {b - 3 * d, l + 3 * d}});
        AppendObject(std::move(line));
        LastObjectNumber = 3;

        auto name = std::make_unique<TNazv>();
        name->Text = "Чирчик";
        name->FontName = "Arial";
        name->Size = 10;
        name->SetPoints({{b, l + 3 * d}, {b, l + 4 * d}});
        NameList.push_back(std::move(name));

        auto node = std::make_unique<TUzel>();
        node->Number = 0;
        node->X = b - 3 * d;
        node->Y = l + 3 * d;
        NodeList.push_back(std::move(node));
        NodeCount = 1;
    }

    struct TSnapshot {
        std::vector<std::vector<TXY>> Objects;
        std::vector<TXY> Anchors;
        std::vector<std::vector<TXY>> Names;
        std::vector<TXY> Nodes;
    };
    static TSnapshot Snap()
    {
        TSnapshot s;
        for (const auto& o : ObjectList) {
            s.Objects.push_back(o->Points);
            for (const TChars& c : o->Chars) {
                s.Anchors.push_back(c.Anchor1);
                s.Anchors.push_back(c.Anchor2);
            }
        }
        for (const auto& n : NameList) s.Names.push_back(n->Points);
        for (const auto& n : NodeList) s.Nodes.push_back({n->X, n->Y});
        return s;
    }
    static std::vector<TXY> Converted(std::vector<TXY> v)
    {
        for (TXY& p : v) p = Plane(p);
        return v;
    }
    static void ExpectSame(const TSnapshot& a, const TSnapshot& b)
    {
        EXPECT_EQ(a.Objects, b.Objects);
        EXPECT_EQ(a.Anchors, b.Anchors);
        EXPECT_EQ(a.Names, b.Names);
        EXPECT_EQ(a.Nodes, b.Nodes);
    }

    std::string MapName;
};

TEST_F(GeoToPlaneUnitTest, EveryVertexAnchorNamePointAndNodeMovesExactlyOnce)
{
    BuildMap();
    const TSnapshot before = Snap();
    ASSERT_TRUE(ConvertMapToPlane(Canvas, MapName));

    TSnapshot want;
    for (const auto& pts : before.Objects) want.Objects.push_back(Converted(pts));
    want.Anchors = Converted(before.Anchors);
    for (const auto& pts : before.Names) want.Names.push_back(Converted(pts));
    want.Nodes = Converted(before.Nodes);
    ExpectSame(Snap(), want);

    // What was one point before is one point after.
    const TObj& rect = *ObjectList[0];
    EXPECT_EQ(rect.Points.front(), rect.Points.back());
    EXPECT_EQ(rect.PointCount, 5);
    const TObj& area = *ObjectList[1];
    EXPECT_EQ(area.Points.front(), area.Points.back());
    const TObj& line = *ObjectList[2];
    EXPECT_EQ(line.Points.back(), (TXY{NodeList[0]->X, NodeList[0]->Y}));
    EXPECT_EQ(CurrentObject, &line);
}

TEST_F(GeoToPlaneUnitTest, WritesThePlaneObjectNamesAndNodeFilesBesideTheMap)
{
    BuildMap();
    ASSERT_TRUE(ConvertMapToPlane(Canvas, MapName));
    const TSnapshot converted = Snap();
    ResetModel();

    ASSERT_TRUE(ReadMapFile(Canvas, Path("sheet.bim")));
    ASSERT_TRUE(ReadNames(Path("sheet.nzm")));
    ReadNodeFile(Canvas, Path("sheet.uzl"));
    ExpectSame(Snap(), converted);
    EXPECT_EQ(ObjectList[0]->Shape, 3);
    EXPECT_FALSE(FileExists(Path("sheet.bis"))); // the geographic map is not touched
}

TEST_F(GeoToPlaneUnitTest, AMapWithoutNamesOrNodesWritesNeitherFile)
{
    BuildMap();
    NameList.clear();
    NodeList.clear();
    ASSERT_TRUE(ConvertMapToPlane(Canvas, MapName));
    EXPECT_TRUE(FileExists(Path("sheet.bim")));
    EXPECT_FALSE(FileExists(Path("sheet.nzm")));
    EXPECT_FALSE(FileExists(Path("sheet.uzl")));
}

TEST_F(GeoToPlaneUnitTest, WithoutNodesInMemoryTheGeographicNodeFileIsReadAndConverted)
{
    BuildMap();
    const TXY node{NodeList[0]->X, NodeList[0]->Y};
    ASSERT_TRUE(WriteNodeFile(Path("sheet.uzs")));
    NodeList.clear();
    ASSERT_TRUE(ConvertMapToPlane(Canvas, MapName));
    ASSERT_EQ(NodeList.size(), 1u);
    EXPECT_EQ((TXY{NodeList[0]->X, NodeList[0]->Y}), Plane(node));
    EXPECT_EQ(Canvas.Count("Ellipse"), 1); // drawn as it was read
    NodeList.clear();
    ReadNodeFile(Canvas, Path("sheet.uzl"));
    EXPECT_EQ((TXY{NodeList[0]->X, NodeList[0]->Y}), Plane(node));
}

TEST_F(GeoToPlaneUnitTest, AFileThatCannotBeWrittenLeavesTheMapInGeographicCoordinates)
{
    BuildMap();
    const TSnapshot before = Snap();
    // The names file cannot be written: a folder stands in its place.
    ASSERT_TRUE(QDir(QString::fromStdString(Dir.path().toStdString())).mkdir("sheet.nzm"));
    EXPECT_THROW(ConvertMapToPlane(Canvas, MapName), EFileError);
    ExpectSame(Snap(), before);
    EXPECT_TRUE(FileExists(Path("sheet.bim"))); // what was written stays
    EXPECT_FALSE(FileExists(Path("sheet.uzl")));
}

TEST_F(GeoToPlaneUnitTest, DecliningToOverwriteAFileReadWithErrorsIsNoSuccess)
{
    BuildMap();
    NameList.clear();
    const TSnapshot before = Snap();
    ASSERT_TRUE(WriteNodeFile(Path("sheet.uzl")));
    MarkFileReadWithErrors(Path("sheet.uzl"));
    Ui.ExpectYesNo("прочитан с ошибками", false);
    EXPECT_FALSE(ConvertMapToPlane(Canvas, MapName));
    ExpectSame(Snap(), before);
    ASSERT_EQ(NodeList.size(), 1u);
}

} // namespace
