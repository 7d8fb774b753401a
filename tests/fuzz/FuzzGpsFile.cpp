// Fuzz target of the survey instrument files (.OUT, .SDR, .prn). The first
// byte chooses the format (by its value modulo 3) and whether bad lines are
// passed over (bit 2), the rest is the file. Properties: the import either
// takes every readable point as one point object with finite coordinates (a
// file of no point at all gives an empty map) or leaves the map as it was.

#include "FuzzReaders.h"

#include "common/DVarGlob.h"
#include "gps/GpsProcUnit.h"
#include "model/TObjUn.h"

#include <cmath>
#include <cstdint>
#include <memory>

extern "C" int LLVMFuzzerTestOneInput(const uint8_t* data, size_t size)
{
    if (size == 0) return 0;
    static TFuzzUi ui;
    ui.Reset();
    ui.AnswerYes = (data[0] & 4) != 0;
    const TGpsFileKind kind = data[0] % 3 == 0 ? TGpsFileKind::Out : data[0] % 3 == 1 ? TGpsFileKind::Sdr : TGpsFileKind::Prn;
    const std::string path = FuzzFile("points.txt", data + 1, size - 1);

    // A map that was there before: one object the import may replace.
    ClearObjectList();
    GpsPoints.clear();
    LastObjectNumber = 7;
    auto before = std::make_unique<TObj>();
    before->Number = 7;
    before->Kind = 2;
    before->AddPoint(TXY{1, 2});
    before->AddPoint(TXY{3, 4});
    AppendObject(std::move(before));

    const bool imported = ReadGpsPointsFile(path, kind);
    if (!imported) {
        FuzzCheck(ObjectList.size() == 1 && ObjectList.front()->Number == 7, "a refused import keeps the map");
        FuzzCheck(GpsPoints.empty(), "a refused import keeps the points");
        FuzzCheck(LastObjectNumber == 7, "a refused import keeps the last number");
        return 0;
    }
    FuzzCheck(ObjectList.size() == static_cast<size_t>(GpsPointCount()), "one object a point");
    FuzzCheck(GpsPoints.back().Number == 0 && GpsPoints.back().Description.empty(), "the spare is last");
    for (size_t i = 0; i < ObjectList.size(); ++i) {
        const TObj& o = *ObjectList[i];
        const RGps& p = GpsPoints[i];
        FuzzCheck(o.Kind == 1 && o.Points.size() == 1 && o.PointCount == 1, "a point object of one vertex");
        FuzzCheck(std::isfinite(p.X) && std::isfinite(p.Y) && std::isfinite(p.H), "finite coordinates");
        FuzzCheck(o.Number == p.Number && o.Points[0].X == p.X && o.Points[0].Y == p.Y, "the object is its point");
        FuzzCheck(LastObjectNumber >= p.Number, "the last number covers the points");
    }
    return 0;
}
