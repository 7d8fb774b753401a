/*
 * Builds a synthetic map sheet in the model's global lists and can save it as four files with one
 * base name. Places are given in metres from the sheet's south-west corner; the geometry helpers
 * turn them into map points, and the builder's Add dresses those points with the pen and brush of
 * their code and hands the object to the model. BuildSampleMap first resets the model, because
 * object numbers and node indices both start from 0. The order of its steps matters: roads need
 * the nodes, and slopes, tributaries and river names need objects added earlier. WriteSampleMap
 * builds the map before writing anything.
 */
#include "SampleMap.h"

#include "common/DVarGlob.h"
#include "dialogkit/OrnFiles.h"
#include "model/NazGaz.h"
#include "model/SaveReadBis.h"
#include "model/TObjUn.h"
#include "model/UzelsUnit.h"
#include "model/ZnakUnit.h"
#include "platform/Files.h"
#include "platform/TextCodec.h"

#include <cmath>
#include <map>
#include <memory>
#include <stdexcept>
#include <vector>

namespace {

// The sheet: 4 km from south to north, 5 km from west to east.
constexpr double kX0 = 4300000.0; // south edge
constexpr double kY0 = 500000.0;  // west edge (the 500 km of the zone's false easting)
constexpr double kHeight = 4000.0;
constexpr double kWidth = 5000.0;
constexpr double kPi = 3.14159265358979323846;

// A small generator of its own, so the sample does not depend on the
// library's distributions.
class TRandom {
public:
    explicit TRandom(uint32_t seed) : State_(seed) {}
    double Next()
    {
        // The unsigned 32-bit product and sum wrap modulo 2^32, which is the modulus this
        // generator needs; a signed or wider type would give another sequence.
        State_ = State_ * 1103515245u + 12345u;
        // The lowest 8 bits are dropped because low bits of such a generator repeat after short
        // periods. The 24 bits left, divided by 2^24, give a value from 0 up to but not including
        // 1.
        return static_cast<double>((State_ >> 8) & 0xFFFFFFu) / 16777216.0;
    }
    double Range(double a, double b) { return a + (b - a) * Next(); }

private:
    uint32_t State_;
};

// Map point of a place given in metres north and east of the sheet's
// south-west corner, to the centimetre.
TXY P(double north, double east)
{
    // X grows to the north and Y to the east, so north comes first. P(300, 200) gives X = 4300300
    // and Y = 500200. Rounding to the centimetre also makes two points computed from the same
    // place compare equal.
    return {std::round((kX0 + north) * 100) / 100, std::round((kY0 + east) * 100) / 100};
}

// Offsets in metres from the south-west corner, north before east, as P takes them; a map
// coordinate must have kX0 or kY0 subtracted before it goes in here.
struct TLocal {
    double N = 0, E = 0;
};

// Holds the semantics entries by code, the running object number and the random state for one map.
// The objects it makes belong to the model, not to the builder.
class TBuilder {
public:
    explicit TBuilder(const std::string& semanticsFile)
    {
        // A line that does not parse as an entry is skipped. When a code occurs twice the first
        // entry stays, since emplace does not replace an existing key.
        for (const std::string& line : ReadTextLines(semanticsFile))
            if (const auto entry = ParseSemanticsEntry(line)) Classes_.emplace(entry->Code, *entry);
    }

    // The fixed seed gives the same sequence on each run. Wobbly takes one draw per inner point
    // and Blob takes one per ring, so a new call to either in the middle of the build changes the
    // random shapes that follow it.
    TRandom Rnd{20240611u};

    // A new object of the code, with the code's pen and brush.
    TObj& Add(uint8_t kind, int32_t code, std::vector<TXY> pts, uint8_t shape = 0, int32_t layer = -1)
    {
        const auto it = Classes_.find(code);
        // A code absent from the list stops the build with an exception before a number is used
        // up; the objects added so far stay in the model.
        if (it == Classes_.end()) throw std::runtime_error("the semantics list has no code " + std::to_string(code));
        const SemanticsEntry& e = it->second;
        auto obj = std::make_unique<TObj>();
        obj->Number = Number_++;
        obj->Kind = kind;
        obj->Code = code;
        obj->Shape = shape;
        obj->Layer = layer;
        obj->PenColor = e.PenColor;
        obj->PenWidth = e.PenWidth;
        obj->PenStyle = PenStyleFromDigit(e.PenDigit);
        obj->BrushStyle = BrushStyleFromDigit(e.BrushDigit);
        obj->BrushColor = e.BrushColor;
        obj->SetPoints(std::move(pts));
        // Ownership passes to the model, and the reference returned is to the stored object.
        // Callers keep it across later calls: the river is still read after dozens of further
        // objects have been added, so objects must not move when the list grows.
        return *AppendObject(std::move(obj));
    }

    // Gives -1 while nothing has been added, as Number_ is the number the next object will get.
    int32_t LastNumber() const { return Number_ - 1; }

    // A polyline from a to b through Count inner points, each moved across
    // the line by up to Jitter metres.
    std::vector<TXY> Wobbly(TLocal a, TLocal b, int count, double jitter)
    {
        std::vector<TXY> pts{P(a.N, a.E)};
        // The offset goes along (-de, dn) / len, the unit vector across the line. The two ends
        // must differ, because a zero length would make the division yield no usable number.
        const double dn = b.N - a.N, de = b.E - a.E;
        const double len = std::hypot(dn, de);
        for (int i = 1; i <= count; ++i) {
            // Splits the line into count + 1 equal parts: with three inner points t is 0.25, 0.5
            // and 0.75. The ends are added without an offset, so lines that share a junction
            // really meet there.
            const double t = static_cast<double>(i) / (count + 1);
            const double off = Rnd.Range(-jitter, jitter);
            pts.push_back(P(a.N + dn * t - de / len * off, a.E + de * t + dn / len * off));
        }
        pts.push_back(P(b.N, b.E));
        return pts;
    }

    // A closed ring of Count vertices about a centre, its radius varying.
    std::vector<TXY> Blob(TLocal c, double rn, double re, int count, double wobble)
    {
        std::vector<TXY> pts;
        const double phase = Rnd.Range(0, 2 * kPi);
        for (int i = 0; i < count; ++i) {
            const double a = 2 * kPi * i / count;
            // The first wave makes three bulges, turned by the random phase, and the second adds
            // five of half the height. The factor therefore stays within 1.5 × wobble of 1: for
            // 0.12 it lies between 0.82 and 1.18.
            const double k = 1 + wobble * std::sin(3 * a + phase) + wobble / 2 * std::cos(5 * a);
            // The angle starts in the east and turns counter-clockwise through north. For 24
            // vertices index 6 is a quarter turn, due north of the centre, where the contour
            // labels are put.
            pts.push_back(P(c.N + rn * k * std::sin(a), c.E + re * k * std::cos(a)));
        }
        // Closing repeats the first vertex, so the result has count + 1 points.
        pts.push_back(pts.front());
        return pts;
    }

    // A rectangle of w × h metres about its centre, turned by Angle: five
    // points, the first and third opposite corners, the fifth the first.
    static std::vector<TXY> Rect(TLocal c, double w, double h, double angle)
    {
        const double ca = std::cos(angle), sa = std::sin(angle);
        const double corners[4][2] = {{-w / 2, -h / 2}, {w / 2, -h / 2}, {w / 2, h / 2}, {-w / 2, h / 2}};
        std::vector<TXY> pts;
        // At angle 0 the width runs east and the height north, and the corners go south-west,
        // south-east, north-east, north-west. A positive angle in radians turns them
        // counter-clockwise. For 120 × 80 about (3500, 3900) with no turn the first corner is
        // north 3460, east 3840.
        for (const auto& k : corners) pts.push_back(P(c.N + k[0] * sa + k[1] * ca, c.E + k[0] * ca - k[1] * sa));
        pts.push_back(pts.front());
        return pts;
    }

    // Three points of a circle (or of an arc from angle a1 to a2).
    static std::vector<TXY> ThreePoints(TLocal c, double r, double a1, double a2)
    {
        std::vector<TXY> pts;
        // Angles are in radians from east, counter-clockwise, and the middle point lies halfway
        // between them. The order of a1 and a2 sets the direction of the arc: 2.6 to 0.2 goes
        // through 1.4, which is clockwise.
        for (const double a : {a1, (a1 + a2) / 2, a2}) pts.push_back(P(c.N + r * std::sin(a), c.E + r * std::cos(a)));
        return pts;
    }

private:
    std::map<int32_t, SemanticsEntry> Classes_;
    int32_t Number_ = 0;
};

// Makes a one-line characteristic whose second anchor lies 120 m due east of the first, both at
// the same X.
TChars Label(const TXY& at, const std::string& text, TColor color)
{
    TChars c;
    c.Type = 1;
    c.Text = text + ";";
    c.Orientation = 1;
    c.Anchor1 = at;
    c.Anchor2 = {at.X, at.Y + 120};
    c.FontName = "Arial";
    c.Color = color;
    c.Size = 8;
    return c;
}

void AddName(const std::string& text, std::vector<TXY> baseline, uint8_t size, TColor color, int32_t layer,
             uint8_t bold = 0, uint8_t italic = 0, uint8_t flag = 0, const std::string& display = {})
{
    auto n = std::make_unique<TNazv>();
    n->Text = text;
    n->DisplayText = display;
    n->SetPoints(std::move(baseline));
    n->FontName = "Times New Roman";
    n->Bold = bold;
    n->Italic = italic;
    n->Color = color;
    n->Size = size;
    n->Layer = layer;
    // The number is the count of names already stored, so it has to be read before the name is
    // handed over; in a freshly reset model the first one gets 0.
    n->Number = static_cast<int32_t>(NameList.size());
    n->Flag = flag;
    AddCurrentName(std::move(n));
}

// Layers of the sample.
enum : int32_t { lyRoads = 1, lyWater = 2, lyRelief = 3, lyPlants = 4, lyBuildings = 5, lyBorders = 6 };

constexpr TColor kBlack = 0x000000;
// A TColor keeps red in the lowest byte and blue in the highest, the reverse of the usual RRGGBB
// order. That is why blue is 0xFF0000 and the brown 0x004080 has red 0x80 and green 0x40.
constexpr TColor kBlue = 0xFF0000;
constexpr TColor kBrown = 0x004080;
constexpr TColor kGreen = 0x008000;

} // namespace

ROrn SampleSheetRecord()
{
    ROrn r;
    r.Xmax = kX0 + kHeight;
    r.Xmin = kX0;
    r.Ymax = kY0 + kWidth;
    r.Ymin = kY0;
    // The angle is kept in radians; 63 degrees is about 1.0996.
    r.L0 = 63.0 * kPi / 180.0;
    r.Kind = 1;
    r.Units = 2;
    // as if fitted to a scan of one metre a pixel with its corner at the
    // sheet's north-west corner
    r.Xc = r.Xmax;
    r.Yc = r.Ymin;
    r.kx = 1;
    r.ky = 1;
    r.S = 1;
    return r;
}

void BuildSampleMap(const std::string& SemanticsFile)
{
    // Must come before the first addition: the builder numbers objects from 0 and the roads use
    // junction indices as positions in NodeList, so leftovers of an earlier map would make numbers
    // clash and indices point to wrong nodes.
    ResetModel();
    TBuilder b(SemanticsFile);

    // Relief: two hills of contour lines every 5 m, every fifth thickened and
    // marked with its elevation; the slopes of the first hill are smoothed.
    struct THill {
        TLocal Centre;
        int Rings;
        double Base;
        uint8_t Shape;
    };
    for (const THill& h : {THill{{2900, 1150}, 7, 400, 10}, THill{{1150, 3900}, 6, 410, 0}}) {
        for (int k = h.Rings; k >= 1; --k) {
            // Rings are added from the outermost, which is the lowest, inwards. With 7 rings from
            // 400 the elevations run 400, 405 and so on to 430, so 400 and 425 are the thick ones;
            // the second hill, 410 to 435, has only 425.
            const double elevation = h.Base + 5.0 * (h.Rings - k);
            const bool thick = static_cast<int>(elevation) % 25 == 0;
            TObj& o = b.Add(2, thick ? 2131 : 2130, b.Blob(h.Centre, 95.0 * k, 120.0 * k, 24, 0.12), h.Shape, lyRelief);
            o.Elevation = elevation;
            if (thick) o.AddChars(Label(o.Points[6], std::to_string(static_cast<int>(elevation)), kBrown));
        }
        TObj& top = b.Add(1, 10, {P(h.Centre.N, h.Centre.E)}, 0, lyRelief);
        top.Elevation = h.Base + 5.0 * h.Rings + 2.4;
        // The decimal is written by hand because to_string would print six places. It matches only
        // while the base and the ring step are whole numbers and 2.4 is added above: 400 + 35 +
        // 2.4 gives the text 437.4.
        top.AddChars(Label(top.Points[0], std::to_string(static_cast<int>(top.Elevation)) + ".4", kBlack));
    }

    // Roads between the junctions, which are the map's nodes.
    const TLocal junction[] = {{300, 200},   {300, 2500},  {300, 4800},  {2000, 200},
                               {2000, 2500}, {2000, 4800}, {3700, 200},  {3700, 2500},
                               {3700, 4800}, {1100, 1400}, {2900, 3600}, {2000, 3600}};
    // A junction's index is at once its node number and its place in NodeList. The road table
    // relies on this, so inserting a junction in the middle would renumber the ends of the roads.
    for (int i = 0; i < static_cast<int>(std::size(junction)); ++i) {
        auto node = std::make_unique<TUzel>();
        node->Number = i;
        const TXY p = P(junction[i].N, junction[i].E);
        node->X = p.X;
        node->Y = p.Y;
        NodeList.push_back(std::move(node));
    }
    struct TRoad {
        int From, To;
        int32_t Code;
    };
    const TRoad roads[] = {{3, 4, 1050},  {4, 11, 1050}, {11, 5, 1050}, {1, 4, 1080},  {4, 7, 1080},  {0, 1, 1100},
                           {1, 2, 1100},  {6, 7, 1100},  {7, 8, 1100},  {0, 3, 1100},  {3, 6, 1100},  {2, 5, 1100},
                           {5, 8, 1100},  {9, 4, 1110},  {9, 0, 1110},  {10, 11, 1110}, {10, 8, 1110}, {10, 7, 1110}};
    for (const TRoad& r : roads) {
        // The highway runs through junctions 3, 4, 11 and 5 along north 2000. With at most 8 m of
        // jitter it stays clear of the trees planted at 2030 and 2040; the other roads may stray
        // 35 m.
        const bool straight = r.Code == 1050;
        TObj& o = b.Add(2, r.Code, b.Wobbly(junction[r.From], junction[r.To], straight ? 2 : 4, straight ? 8 : 35), 0,
                        lyRoads);
        o.StartNode = r.From;
        o.EndNode = r.To;
        // the points on the road that fall on the junctions are the nodes' own
        o.Points.front() = {NodeList[r.From]->X, NodeList[r.From]->Y};
        o.Points.back() = {NodeList[r.To]->X, NodeList[r.To]->Y};
    }
    // Trees along the highway.
    for (int i = 0; i < 24; ++i) b.Add(1, 2440, {P(2030 + (i % 2) * 10, 300 + 190.0 * i)}, 0, lyPlants);

    // Water: the river (smoothed) with its tributaries, the canal with its
    // ditches, lakes, round reservoirs, wells and springs.
    std::vector<TXY> river;
    // Fifteen points run from north 3980 to 20 while the sine adds one and a half waves of 260 m
    // across. Later steps pick vertices by index up to 12, so the river must not get fewer than 13
    // points.
    for (int i = 0; i <= 14; ++i) {
        const double t = i / 14.0;
        river.push_back(P(3980 - 3960 * t, 600 + 3700 * t + 260 * std::sin(t * 3 * kPi)));
    }
    TObj& riverObj = b.Add(2, 1340, river, 10, lyWater);
    for (int i = 0; i < 3; ++i) {
        // Takes vertices 3, 7 and 11. Their coordinates go back to local metres so that the
        // tributary can be drawn with Wobbly, whose unshifted last point falls exactly on the
        // river's vertex.
        const TXY mouth = riverObj.Points[static_cast<size_t>(3 + 4 * i)];
        const TLocal m{mouth.X - kX0, mouth.Y - kY0};
        b.Add(2, i == 1 ? 1350 : 1341, b.Wobbly({m.N + 500 + 150 * i, m.E - 600 + 300 * i}, m, 3, 40), 0, lyWater);
    }
    const TLocal canalFrom{3600, 4950}, canalTo{400, 3100};
    TObj& canal = b.Add(2, 1430, b.Wobbly(canalFrom, canalTo, 3, 20), 0, lyWater);
    for (int i = 0; i < 6; ++i) {
        const double t = (i + 1) / 7.0;
        // The places divide the straight line between the canal's ends into seven parts, leaving
        // the ends themselves free; the canal may run up to 20 m to either side of that line.
        const TLocal at{canalFrom.N + (canalTo.N - canalFrom.N) * t, canalFrom.E + (canalTo.E - canalFrom.E) * t};
        b.Add(2, i % 2 ? 1441 : 1440, b.Wobbly(at, {at.N + 120, at.E - 380}, 1, 10), 0, lyWater);
    }
    (void)canal;
    b.Add(3, 1293, b.Blob({3350, 3100}, 110, 170, 16, 0.1), 7, lyWater);
    b.Add(3, 1293, b.Blob({700, 1100}, 80, 120, 14, 0.15), 7, lyWater);
    // The sweep of 4.2 radians is less than a full turn on purpose: the points lie at 0.3, 2.4 and
    // 4.5, whereas a sweep of 2π would put the first and third together and leave the circle
    // undefined.
    for (int i = 0; i < 3; ++i)
        b.Add(3, 1853, TBuilder::ThreePoints({1600.0 + 220 * i, 4500}, 35, 0.3, 0.3 + 4.2), 1, lyWater);
    for (int i = 0; i < 10; ++i)
        b.Add(1, 1800, {P(b.Rnd.Range(200, 3800), b.Rnd.Range(200, 4800))}, 0, lyWater);
    for (int i = 0; i < 3; ++i) b.Add(1, 1860, {P(2600 + 90.0 * i, 1750 + 60.0 * i)}, 0, lyWater);
    for (int i = 0; i < 4; ++i) {
        // Vertices 2, 5, 8 and 11 of the river; the point itself is set 25 m east of the vertex.
        const TXY at = riverObj.Points[static_cast<size_t>(2 + 3 * i)];
        TObj& o = b.Add(1, 2020, {{at.X, at.Y + 25}}, 0, lyWater);
        o.Elevation = 398.2 - 3.1 * i;
        o.AddChars(Label(o.Points[0], std::to_string(398 - 3 * i) + "." + std::to_string((2 + 9 * i) % 10), kBlue));
    }

    // Slopes: the top line is a complex object whose second string names
    // its foot line.
    struct TSlope {
        TLocal From, To;
        int32_t Code;
    };
    for (const TSlope& s : {TSlope{{2100, 300}, {2100, 1600}, 2310}, TSlope{{1900, 1700}, {1900, 2400}, 2310},
                            TSlope{{3200, 600}, {2500, 1500}, 2297}, TSlope{{600, 2700}, {1000, 3300}, 2297},
                            TSlope{{3000, 4200}, {3300, 4700}, 2310}}) {
        std::vector<TXY> top = b.Wobbly(s.From, s.To, 3, 12);
        std::vector<TXY> foot;
        const double dn = s.To.N - s.From.N, de = s.To.E - s.From.E, len = std::hypot(dn, de);
        // The foot copies the top's vertices, jitter included, 25 m to the left as seen from From
        // to To. For the first slope, which runs due east, that is 25 m north. Swapping From and
        // To would put the foot on the other side.
        for (const TXY& p : top) foot.push_back({std::round((p.X + de / len * 25) * 100) / 100,
                                                 std::round((p.Y - dn / len * 25) * 100) / 100});
        // The foot goes in first because the top stores its number as text; the link is by object
        // number, not by position or pointer.
        const TObj& footObj = b.Add(2, 2380, foot, 0, lyRelief);
        TObj& topObj = b.Add(4, s.Code, top, 0, lyRelief);
        topObj.SecondString = std::to_string(footObj.Number);
    }
    // Earth walls as arcs, digitised clockwise (the arc drawn from the
    // third point back to the first, counter-clockwise, passes the middle one).
    for (int i = 0; i < 3; ++i)
        b.Add(2, 880, TBuilder::ThreePoints({700.0 + 900 * i, 600.0 + 700 * i}, 90, 2.6, 0.2), 2, lyRelief);

    // Lines of power, communication and pipes; boundaries; fences.
    b.Add(2, 780, b.Wobbly(junction[0], junction[8], 5, 15), 0, lyBuildings);
    b.Add(2, 820, b.Wobbly({360, 2500}, {360, 4800}, 3, 5), 0, lyBuildings);
    b.Add(2, 811, b.Wobbly({3500, 300}, {3500, 2300}, 2, 10), 0, lyBuildings);
    b.Add(2, 812, b.Wobbly({1300, 4700}, {3400, 4700}, 2, 10), 0, lyBuildings);
    // Boundaries begin on the sheet's edges, at north 4000 or 0 and east 0 or 5000. Since Wobbly
    // leaves the ends unshifted they meet the frame exactly.
    b.Add(2, 3160, b.Wobbly({4000, 3000}, {0, 2950}, 6, 60), 0, lyBorders);
    b.Add(2, 3162, b.Wobbly({2650, 0}, {2650, 2400}, 4, 40), 0, lyBorders);
    b.Add(2, 3162, b.Wobbly({1200, 5000}, {1250, 3000}, 4, 40), 0, lyBorders);
    b.Add(3, 741, TBuilder::Rect({3500, 3900}, 120, 80, 0.15), 8, lyBuildings);
    // Same centre and angle as the area above but 10 m larger both ways, so the fence runs 5 m
    // outside it on all four sides.
    b.Add(2, 840, TBuilder::Rect({3500, 3900}, 130, 90, 0.15), 0, lyBuildings);
    for (int i = 0; i < 4; ++i)
        b.Add(2, 860, b.Wobbly({2250.0 + 40 * i, 2550}, {2250.0 + 40 * i, 2750}, 1, 3), 0, lyBuildings);

    // Areas: fields with their contour numbers, gardens, vineyards, forest,
    // meadows, marsh, sand and bushes.
    // The shape says how an area is filled: 7 its colour, 8 the signs of its
    // code (or its picture), 9 both, 17 to 19 the same smoothed, 0 outlined.
    struct TArea {
        int32_t Code;
        TLocal Centre;
        double Rn, Re;
        uint8_t Kind, Shape;
    };
    const TArea areas[] = {
        {6415, {800, 700}, 220, 300, 3, 7},   {6415, {1500, 600}, 200, 260, 3, 7},  {6416, {600, 3300}, 180, 320, 3, 7},
        {6416, {1450, 2900}, 210, 260, 5, 7}, {6415, {3100, 2100}, 180, 240, 3, 0}, {6417, {2500, 4300}, 200, 280, 5, 7},
        {2610, {2350, 2200}, 90, 140, 3, 8},  {2610, {3450, 2600}, 100, 120, 3, 8}, {2610, {500, 2100}, 80, 130, 3, 9},
        {2610, {1700, 3300}, 90, 110, 3, 18}, {2614, {3000, 3100}, 110, 150, 3, 9}, {2614, {900, 4300}, 120, 140, 3, 8},
        {2510, {3500, 1200}, 300, 420, 3, 9}, {2510, {2350, 700}, 160, 260, 3, 9},  {2510, {3650, 4400}, 180, 300, 3, 19},
        {2514, {1400, 4300}, 150, 200, 3, 9}, {2514, {3800, 3400}, 120, 300, 3, 8}, {2660, {150, 1500}, 110, 400, 3, 17},
        {2660, {2700, 3500}, 100, 160, 3, 8}, {2710, {300, 4000}, 140, 260, 3, 9},  {2320, {1050, 2150}, 120, 160, 3, 0},
        {2530, {2700, 2800}, 80, 120, 3, 8},  {2530, {1900, 1100}, 90, 140, 3, 9},  {2590, {3200, 300}, 150, 180, 3, 7},
    };
    int contour = 1;
    for (const TArea& a : areas) {
        TObj& o = b.Add(a.Kind, a.Code, b.Blob(a.Centre, a.Rn, a.Re, 10, 0.08), a.Shape, lyPlants);
        // Only the field codes 6415 to 6417 are numbered. One number goes to three places, the
        // area's label, a point object at its centre and a name beside it, so the counter moves on
        // only after the third. The table has six such fields, numbered 1 to 6.
        if (a.Code >= 6415 && a.Code <= 6417) {
            o.Label = "Поле " + std::to_string(contour);
            TObj& number = b.Add(1, 3165, {P(a.Centre.N, a.Centre.E)}, 0, lyPlants);
            number.Label = std::to_string(contour);
            AddName(std::to_string(contour), {P(a.Centre.N - 30, a.Centre.E + 20), P(a.Centre.N - 30, a.Centre.E + 80)},
                    8, kBlack, lyPlants, 0, 0, 1);
            ++contour;
        }
    }

    // Villages: quarters, buildings as rectangles, yards, single buildings.
    for (const TLocal& q : {TLocal{2200, 2300}, TLocal{1800, 2300}, TLocal{1800, 2700}, TLocal{520, 2380}})
        b.Add(3, 140, b.Blob(q, 70, 90, 8, 0.05), 7, lyBuildings);
    // A building's diagonal is about 47 m, less than the 70 m between rows and the 85 m between
    // columns, so neighbours cannot overlap at any angle. The turn grows from 0.17 to 0.27 radians
    // with the row.
    for (int r = 0; r < 6; ++r)
        for (int c = 0; c < 6; ++c)
            b.Add(3, 140, TBuilder::Rect({2120.0 + 70 * r, 2620.0 + 85 * c}, 40, 24, 0.17 + 0.02 * r), 3, lyBuildings);
    for (int i = 0; i < 4; ++i)
        b.Add(3, 321, TBuilder::Rect({3600.0, 2250.0 + 120 * i}, 70, 50, -0.1), 3, lyBuildings);
    for (int i = 0; i < 40; ++i) {
        // The first twenty houses scatter about the southern village and the rest about the
        // northern one. The spread of 180 m keeps the northern ones below north 3830, inside the
        // sheet.
        const TLocal village = i < 20 ? TLocal{450, 2500} : TLocal{3650, 2500};
        b.Add(1, i % 3 ? 91 : 92, {P(village.N + b.Rnd.Range(-180, 180), village.E + b.Rnd.Range(-400, 400))}, 0,
              lyBuildings);
    }
    b.Add(1, 690, {P(2080, 2470)}, 0, lyBuildings);
    b.Add(1, 692, {P(1960, 2560)}, 0, lyBuildings);
    b.Add(1, 692, {P(3620, 2450)}, 0, lyBuildings);
    b.Add(1, 492, {P(330, 260)}, 0, lyBuildings);
    b.Add(1, 492, {P(3660, 4760)}, 0, lyBuildings);
    b.Add(1, 3166, {P(2050, 2450)}, 0, lyBorders);
    b.Add(1, 3170, {P(2150, 2950)}, 0, lyBorders);
    // Survey pickets along the canal.
    for (int i = 0; i < 16; ++i) {
        // The half step puts the pickets in the middle of sixteen equal parts, from 1/32 to 31/32
        // of the way, so none falls on an end of the canal.
        const double t = (i + 0.5) / 16;
        b.Add(1, 12, {P(canalFrom.N + (canalTo.N - canalFrom.N) * t + 15, canalFrom.E + (canalTo.E - canalFrom.E) * t)},
              0, lyWater);
    }
    for (int i = 0; i < 2; ++i) b.Add(1, 10, {P(400 + 3200.0 * i, 4500 - 4200.0 * i)}, 0, lyRelief);

    // Names.
    AddName("Гузор", {P(1930, 2800), P(1930, 3000)}, 14, kBlack, lyBuildings, 1);
    AddName("Дехконобод", {P(250, 2250), P(250, 2650)}, 11, kBlack, lyBuildings, 1);
    AddName("Чашма", {P(3900, 2350), P(3900, 2550)}, 11, kBlack, lyBuildings, 1);
    AddName("Карабаг", {P(1050, 1250), P(1050, 1530)}, 10, kBlack, lyBuildings, 1);
    {
        std::vector<TXY> along;
        // The baseline follows river vertices 4 to 7, moved 40 m north and 20 m east so that the
        // text bends with the river without lying on it.
        for (size_t i = 4; i <= 7; ++i) along.push_back({riverObj.Points[i].X + 40, riverObj.Points[i].Y + 20});
        AddName("р. Гузордарё", along, 10, kBlue, lyWater, 0, 1);
        std::vector<TXY> lower;
        for (size_t i = 10; i <= 12; ++i) lower.push_back({riverObj.Points[i].X + 40, riverObj.Points[i].Y + 20});
        AddName("Гузордарё", lower, 9, kBlue, lyWater, 0, 1);
    }
    AddName("к. Эскианхор", {P(2900, 4550), P(2200, 4100)}, 9, kBlue, lyWater, 0, 1);
    AddName("оз. Шуркуль", {P(3320, 2960), P(3320, 3240)}, 8, kBlue, lyWater, 0, 1);
    AddName("г. Кызылтепа", {P(2960, 1000), P(2960, 1300)}, 9, kBrown, lyRelief);
    AddName("Урочище Арча", {P(3550, 1000), P(3550, 1400)}, 9, kGreen, lyPlants, 0, 1);
    // The last argument sets a display text that differs from the stored one; the other names
    // leave it empty.
    AddName("Гузор - Карши", {P(1970, 800), P(1970, 1300)}, 8, kBlack, lyRoads, 0, 0, 0, "на Карши");
    // Layer -1 is none of the sample's layers, the same value that Add takes by default.
    AddName("МТФ", {P(3750, 4550), P(3750, 4700)}, 8, kBlack, -1);

    // Set last, from what was really added, so these must follow any new step that adds objects or
    // nodes.
    LastObjectNumber = b.LastNumber();
    NodeCount = static_cast<int32_t>(NodeList.size());
    // A plain pointer into ObjectList, which keeps ownership; it holds only as long as that last
    // object exists.
    CurrentObject = ObjectList.empty() ? nullptr : ObjectList.back().get();
}

TSampleMapFiles WriteSampleMap(const std::string& Folder, const std::string& SemanticsFile)
{
    // Replaces whatever map the model held, and throws before any file is written if a code is
    // absent from the semantics list.
    BuildSampleMap(SemanticsFile);
    TSampleMapFiles f;
    f.Map = PathJoin(Folder, "sample.bim");
    f.Record = ChangeFileExt(f.Map, ".orm");
    f.Names = ChangeFileExt(f.Map, ".nzm");
    f.Nodes = ChangeFileExt(f.Map, ".uzl");
    // The writes stop at the first failure, so files written before it remain on disk when the
    // exception leaves. The sheet record is written only once the other three have succeeded.
    if (!WriteMapFile(f.Map) || !WriteNames(f.Names) || !WriteNodeFile(f.Nodes))
        throw std::runtime_error("the sample map was not written");
    WriteOrnFile(f.Record, SampleSheetRecord());
    return f;
}
