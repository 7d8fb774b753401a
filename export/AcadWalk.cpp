/*
 * Turns the objects and names of the open map into the entities of one DXF file and picks the
 * writer for a scale. AcadWriteMap begins the file, writes the tables, then converts and writes
 * each object before the names, and ends by finishing or cancelling the file. What a family does
 * differently comes in through TDxfWalk, whose Object callback draws one object. State passes
 * through globals: DxfScale, DxfLayer, DxfColor, CurrentObject and ScreenPoints have to be set
 * before the drawing calls that follow them.
 */
#include "export/AcadWalk.h"

#include "common/DVarGlob.h"
#include "common/MainFormBase.h"
#include "export/ACadComunUnit.h"
#include "export/AcadUnit10.h"
#include "export/AcadUnit5.h"
#include "export/AcadUnt.h"
#include "geocalc/GeoCalcCpp.h"
#include "model/CharsUnit.h"
#include "model/NazGaz.h"
#include "model/PartnerUnit.h"
#include "model/TObjUn.h"
#include "platform/Files.h"
#include "platform/Numbers.h"
#include "platform/UiServices.h"
#include "platform/Widgets.h"

#include <algorithm>
#include <exception>
#include <string_view>
#include <utility>
#include <vector>

namespace {

constexpr double kPi = 3.14159265358979323846;

void OutOfRange(const std::string& what)
{
    DxfNotes.push_back(what + ": координаты вне пределов файла DXF, не записан");
}

} // namespace

bool AcadWriteMap(const std::string& MapFile, const std::string& ShapePath, int32_t Scale, uint8_t Units,
                  const TDxfWalk& Walk)
{
    if (Scale <= 0) return false;
    std::string outPath;
    if (!AcadBeginExport(MapFile, ShapePath, outPath)) return false;
    try {
        AcadTables(Walk.ShapeName);
        // Closes the TABLES section AcadTables leaves open, then opens the one for the entities.
        for (const char* s : {"  0", "ENDSEC", "  0", "SECTION", "  2", "ENTITIES"}) DxfLine(s);

        // DXF units per ground metre: 20 at 1:500, 1 at 1:10 000. The millimetre below comes to 10
        // units at any scale, for example 500 / 1000 * 20.
        DxfScale = 10000.0 / Scale;
        const double unit = Scale / 1000.0 * DxfScale;
        // A geographic map (radians) in Gauss–Krüger metres, its origin the
        // view's corner projected the same way.
        const bool geographic = CoordKind == 2 && Units == 1;
        const double north = Walk.OriginNorth ? ViewXTop : ViewXBottom;
        double n0 = north, e0 = ViewYLeft;
        if (geographic) {
            Mblxy(north, ViewYLeft, AxialMeridian, n0, e0);
            // The 500 000 m easting offset is added to the origin here and to each vertex in
            // convert. The two have to stay alike, or the whole drawing shifts east or west.
            e0 += 500000;
        }
        const TDxfConvert convert = [&](const TXY& v, TPoint& p) {
            // Map X runs north (or is the latitude) and Y east, while DXF x runs east; the swap
            // happens in the DxfPoint call below.
            double n = v.X, e = v.Y;
            if (geographic) {
                Mblxy(v.X, v.Y, AxialMeridian, n, e);
                e += 500000;
            }
            return DxfPoint(e, n, e0, n0, p);
        };

        const int count = static_cast<int>(std::min<size_t>(ObjectList.size(), 0x7fffffff));
        TProgress progress(count, false);
        TPartnerPass partners; // one index of the partners for the whole file
        for (int i = 0; i < count; ++i) {
            progress.Step(i + 1);
            TObj& obj = *ObjectList[static_cast<size_t>(i)];
            CurrentObject = &obj;
            DxfLayer = TACadForm::ALayer(obj.Code);
            if (!ColorByLayer) DxfColor = AcadColorText(RgbToAcadColor(obj.PenColor));
            // Past this line an object has at least one point, so the callback may read the first
            // one unchecked.
            if (DxfLayer.empty() || obj.IsEmptied() || obj.Points.empty()) continue;

            // All vertices and anchors are converted before anything is written, so an object with
            // one point out of range is left out whole and not cut off halfway. Both loops stop at
            // the first failure.
            TNn pts(obj.Points.size());
            bool inRange = true;
            for (size_t k = 0; k < obj.Points.size() && inRange; ++k) inRange = convert(obj.Points[k], pts[k]);
            std::vector<std::pair<TPoint, TPoint>> anchors(obj.Chars.size());
            for (size_t k = 0; k < obj.Chars.size() && inRange; ++k)
                inRange = convert(obj.Chars[k].Anchor1, anchors[k].first) && convert(obj.Chars[k].Anchor2, anchors[k].second);
            if (!inRange) {
                OutOfRange("Объект " + IntToStr(obj.Number));
                continue;
            }
            ScreenPoints = pts;

            for (size_t k = 0; k < obj.Chars.size(); ++k) {
                CurrentChars = &obj.Chars[k];
                AcadChars(anchors[k].first.x, anchors[k].first.y, anchors[k].second.x, anchors[k].second.y, obj.PenStyle);
            }
            Walk.Object(obj, unit, convert);
        }

        if (Walk.NamesLayer) {
            for (const auto& name : NameList) {
                CurrentName = name.get();
                const size_t m = name->Points.size();
                if (m == 0) continue;
                TPoint p0, p1;
                // Only two points matter: the first places the text and the second gives its
                // direction. The second is converted only if it exists.
                if (!convert(name->Points[0], p0) || (m > 1 && !convert(name->Points[1], p1))) {
                    OutOfRange("Название «" + name->ShownText() + "»");
                    continue;
                }
                double len = 0, a = 0;
                if (m > 1) Dirug(p0.x, p1.x, p0.y, p1.y, len, a);
                // A name with one point, or with two that give no direction, is written
                // horizontally. Otherwise the angle goes from radians to degrees: pi / 2 becomes
                // 90.
                if (m < 2 || a == GEOCALC_NO_ANGLE) a = 0;
                DxfLayer = Walk.NamesLayer;
                if (!ColorByLayer) DxfColor = AcadColorText(RgbToAcadColor(name->Color));
                AcadText(p0.x, p0.y, name->ShownText(), DxfF(a * 180 / kPi, 0, 1));
            }
        }
        for (const char* s : {"  0", "ENDSEC", "  0", "EOF"}) DxfLine(s);
    } catch (const std::exception& e) {
        AcadCancelExport();
        Ui().ShowMessage(std::string("Ошибка при экспорте в DXF: ") + e.what());
        return false;
    }
    AcadFinishExport(outPath);
    return true;
}

bool AcadPartnerLine(TObj& Obj, int32_t Code1, int32_t Code2, const TDxfConvert& Convert,
                     const std::function<void(TNn& Lower)>& Found)
{
    int32_t partner = 0;
    // Returns before CurrentObject is touched, so the caller's value stands when there is no
    // partner.
    if (!PartnerNumber(Obj, partner)) return false;
    for (TObj* other : ObjectsNumbered(partner)) {
        CurrentObject = other;
        if (other->Number != partner || (other->Code != Code1 && other->Code != Code2)) continue;
        // An emptied partner reaches Found as an empty line, so Found has to accept zero points.
        const size_t m = other->IsEmptied() ? 0 : other->Points.size();
        TNn lower(m);
        bool ok = true;
        for (size_t k = 0; k < m && ok; ++k) ok = Convert(other->Points[k], lower[k]);
        if (ok) Found(lower);
        else OutOfRange("Объект " + IntToStr(other->Number) + " (пара объекта " + IntToStr(Obj.Number) + ")");
        // Only the first object with the right number and code is used, even when its points did
        // not fit.
        break;
    }
    CurrentObject = &Obj;
    // True means that Obj names a partner number, not that Found ran: no object of that number may
    // have either code.
    return true;
}

std::map<int32_t, int32_t> ShapeCodeTable(std::span<const std::pair<int32_t, const char*>> Rows)
{
    std::map<int32_t, int32_t> m;
    for (const auto& [shape, codes] : Rows) {
        std::string_view list = codes;
        while (!list.empty()) {
            const size_t j = list.find(',');
            const std::string_view item = list.substr(0, j);
            // The test for npos is needed: npos + 1 wraps to 0, which would keep the whole list
            // and loop for ever on the last item.
            list = j == std::string_view::npos ? std::string_view{} : list.substr(j + 1);
            const size_t dash = item.find('-');
            // For "91-94, 96" the first item gives a = 91 and b = 94, the second a = b = 96. Its
            // leading space goes to StrToInt as it is. A dash is read as a range, so negative
            // codes cannot be written.
            const int32_t a = StrToInt(item.substr(0, dash));
            const int32_t b = dash == std::string_view::npos ? a : StrToInt(item.substr(dash + 1));
            // A code met again takes the later row's shape; a range written backwards adds
            // nothing.
            for (int32_t c = a; c <= b; ++c) m[c] = shape;
        }
    }
    return m;
}

const TDxfFamily& DxfFamily(int32_t Scale)
{
    static const TDxfFamily families[2] = {
        {"Znak5", [](const std::string& map) { return ExtractFilePath(NormalizeSeparators(map)) + "Znak5.shp"; },
         [](const std::string& map, const std::string& names, int32_t scale, uint8_t units) {
             AcadExport5(map, names, scale, units);
         }},
        {"Znak10", [](const std::string&) { return PathJoin(ProgramFolder, "Znak10.shp"); },
         [](const std::string& map, const std::string& names, int32_t scale, uint8_t units) {
             // AcadExport10 takes units before scale, AcadExport5 the reverse. Both are integers
             // that convert silently, so the compiler need not object if they are swapped.
             AcadExport10(map, names, units, scale);
         }},
    };
    return families[Scale < 10000 ? 0 : 1];
}
