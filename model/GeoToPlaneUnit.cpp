#include "model/GeoToPlaneUnit.h"
#include "platform/Hourglass.h"

#include "common/DVarGlob.h"
#include "common/MainFormBase.h"
#include "geocalc/GeoCalcCpp.h"
#include "model/NazGaz.h"
#include "model/SaveReadBis.h"
#include "model/TObjUn.h"
#include "model/UzelsUnit.h"
#include "platform/Files.h"
#include "platform/Graphics.h"

#include <QGuiApplication>
#include <QImage>

#include <memory>
#include <vector>

namespace {


TXY ToPlane(const TXY& p)
{
    double x = 0, y = 0;
    Mblxy(p.X, p.Y, AxialMeridian, x, y);
    return {x, y + 500000.0};
}

// The geographic coordinates of everything the conversion moves, to put back
// when it cannot finish.
struct TGeoState {
    struct TObjPoints {
        TObj* Obj;
        std::vector<TXY> Points;
        std::vector<std::pair<TXY, TXY>> Anchors;
    };
    std::vector<TObjPoints> Objects;
    std::vector<std::pair<TNazv*, std::vector<TXY>>> Names;
    std::vector<std::unique_ptr<TUzel>> Nodes; // copies of the nodes before
    int32_t NodeCountBefore = 0;
    TUzel* CurrentNodeBefore = nullptr;

    void Take()
    {
        for (const auto& obj : ObjectList) {
            TObjPoints t{obj.get(), obj->Points, {}};
            for (const TChars& c : obj->Chars) t.Anchors.emplace_back(c.Anchor1, c.Anchor2);
            Objects.push_back(std::move(t));
        }
        for (const auto& name : NameList) Names.emplace_back(name.get(), name->Points);
        for (const auto& node : NodeList) Nodes.push_back(std::make_unique<TUzel>(*node));
        NodeCountBefore = NodeCount;
        CurrentNodeBefore = CurrentNode;
    }

    void Restore()
    {
        for (TObjPoints& t : Objects) {
            t.Obj->Points = std::move(t.Points);
            for (size_t i = 0; i < t.Anchors.size() && i < t.Obj->Chars.size(); ++i) {
                t.Obj->Chars[i].Anchor1 = t.Anchors[i].first;
                t.Obj->Chars[i].Anchor2 = t.Anchors[i].second;
            }
        }
        for (auto& [name, pts] : Names) name->Points = std::move(pts);
        NodeList = std::move(Nodes);
        NodeCount = NodeCountBefore;
        CurrentNode = nullptr;
        for (const auto& node : NodeList)
            if (CurrentNodeBefore && node->Number == CurrentNodeBefore->Number) CurrentNode = node.get();
    }
};

bool Convert(TCanvas& Canvas, const std::string& MapFileName)
{
    // 1. Objects.
    for (const auto& obj : ObjectList) {
        TObj& o = *obj;
        CurrentObject = &o;
        for (TChars& c : o.Chars) {
            c.Anchor1 = ToPlane(c.Anchor1);
            c.Anchor2 = ToPlane(c.Anchor2);
        }
        for (TXY& p : o.Points) p = ToPlane(p);
    }
    // 2.
    if (!WriteMapFile(ChangeFileExt(MapFileName, ".bim"))) return false;
    // 3. Names.
    if (!NameList.empty()) {
        for (const auto& name : NameList) {
            CurrentName = name.get();
            for (TXY& p : name->Points) p = ToPlane(p);
        }
        if (!WriteNames(ChangeFileExt(MapFileName, ".nzm"))) return false;
    }
    // 4. Nodes.
    if (NodeList.empty()) {
        const std::string uzs = CompanionFile(MapFileName, ".uzs");
        if (!FileExists(uzs)) return true;
        ReadNodeFile(Canvas, uzs);
    }
    for (const auto& node : NodeList) {
        CurrentNode = node.get();
        const TXY p = ToPlane(TXY{node->X, node->Y});
        node->X = p.X;
        node->Y = p.Y;
    }
    return WriteNodeFile(ChangeFileExt(MapFileName, ".uzl"));
}

} // namespace

bool ConvertMapToPlane(TCanvas& Canvas, const std::string& MapFileName)
{
    THourglass hourglass;
    TGeoState before;
    before.Take();
    bool done = false;
    try {
        done = Convert(Canvas, MapFileName);
    } catch (...) {
        before.Restore();
        throw;
    }
    if (!done) before.Restore();
    return done;
}

bool ConvertMapToPlane(const std::string& MapFileName)
{
    if (Form1 && Form1->MapCanvas) return ConvertMapToPlane(*Form1->MapCanvas, MapFileName);
    QImage image(1, 1, QImage::Format_RGB32);
    TRasterCanvas canvas(&image);
    return ConvertMapToPlane(canvas, MapFileName);
}
