#include "model/NazGaz.h"

#include "common/DVarGlob.h"
#include "common/Edition.h"
#include "geocalc/GeoCalcCpp.h"
#include "model/MapFileCodec.h"
#include "model/SaveReadBis.h"
#include "model/ViewRule.h"
#include "platform/BinaryIO.h"
#include "platform/Files.h"
#include "platform/Numbers.h"
#include "platform/TextCodec.h"
#include "platform/UiServices.h"

#include <algorithm>
#include <cmath>
#include <numbers>

TNazvList NameList;
TNazv* CurrentName = nullptr;
TRedNazvList NameUndoList;
uint8_t NameEraseFlag = 0;
uint8_t ShowContourNumbers = 0;
std::function<void(TNazv&, TCanvas&)> DrawNameHook;

namespace {

void Draw(TNazv& n, TCanvas& canvas)
{
    if (DrawNameHook) DrawNameHook(n, canvas);
}

// Whole-pixel distance between two screen points.
int64_t PixelDistance(int ax, int ay, int bx, int by)
{
    const double dx = static_cast<double>(bx) - ax;
    const double dy = static_cast<double>(by) - ay;
    return RoundEven64(std::sqrt(dx * dx + dy * dy));
}

// Reads the names file with a record reader; the names before a damaged
// record stay in NameList.
template <class ReadOne>
bool ReadNamesFile(const std::string& FileName, ReadOne&& readOne)
{
    const std::string actual = ExistingFile(FileName);
    if (actual.empty()) return false;
    const std::string bytes = ReadWholeFile(actual);
    TBinaryReader in(std::string_view(bytes), actual);
    CurrentName = nullptr;
    NameList.clear();
    try {
        while (!in.AtEnd()) {
            NameList.push_back(readOne(in, static_cast<int32_t>(NameList.size())));
            CurrentName = NameList.back().get();
        }
    } catch (const EReadError& e) {
        MarkFileReadWithErrors(FileName, actual);
        throw EReadError(e.FileName,
                         std::string(e.what()) + ". Прочитано названий до повреждения: " + std::to_string(NameList.size()),
                         e.Offset);
    }
    ForgetFileReadWithErrors(FileName);
    ForgetFileReadWithErrors(actual);
    return true;
}

template <class WriteAll>
bool WriteNamesFile(const std::string& FileName, WriteAll&& writeAll)
{
    if (!MayOverwrite(FileName)) return false;
    TBinaryWriter out;
    writeAll(out);
    out.SaveToFile(FileName);
    ForgetFileReadWithErrors(FileName);
    return true;
}

// The end of an old two-point name: (shown length × size) pixels from the first
// point at the view scale, in the direction of the second point read.
TXY OldNameEnd(const TNazv& n, const TXY& p1, const TXY& p2)
{
    if (ViewScale == 0) return p2; // no view yet: the point as stored
    double dist = 0, a = 0;
    Dirug(p1.X, p2.X, p1.Y, p2.Y, dist, a);
    if (a == GEOCALC_NO_ANGLE) a = std::numbers::pi / 2; // no direction: along the screen's x axis
    const TPoint s = ViewToScreen(p1.X, p1.Y);
    const long double d = static_cast<long double>(Cp1251Length(n.ShownText())) * n.Size;
    const int ex = RoundEven(s.x + d * std::cos(a - std::numbers::pi / 2));
    const int ey = RoundEven(s.y + d * std::sin(a - std::numbers::pi / 2));
    return ViewToMap(ex, ey);
}

} // namespace

void AddCurrentName(std::unique_ptr<TNazv> Name)
{
    if (!Name) return;
    CurrentName = Name.get();
    NameList.push_back(std::move(Name));
}

void DeleteCurrentName()
{
    auto it = std::find_if(NameList.begin(), NameList.end(), [](const auto& n) { return n.get() == CurrentName; });
    if (it != NameList.end()) NameList.erase(it);
    CurrentName = nullptr;
}

void PointOnSegment(int P1x, int P1y, int P2x, int P2y, int Qx, int Qy, double Tolerance, int& OnIt)
{
    const int64_t d12 = PixelDistance(P1x, P1y, P2x, P2y);
    const int64_t d1q = PixelDistance(P1x, P1y, Qx, Qy);
    const int64_t dq2 = PixelDistance(Qx, Qy, P2x, P2y);
    OnIt = std::fabs(static_cast<double>(d12 - (dq2 + d1q))) <= Tolerance / 2 ? 1 : 0;
}

void HitTestName(int X, int Y, int& OutX, int& OutY, int& Hit, int& Index)
{
    Hit = -1;
    TNn pts;
    for (const auto& name : NameList) {
        CurrentName = name.get();
        MapToScreenPoints(name->Points, pts);
        for (size_t i = 0; i < pts.size(); ++i) {
            if (std::abs(static_cast<int64_t>(X) - pts[i].x) < 3 && std::abs(static_cast<int64_t>(Y) - pts[i].y) < 3) {
                Hit = 2;
                Index = static_cast<int>(i);
                OutX = pts[i].x;
                OutY = pts[i].y;
                return;
            }
            if (i + 1 < pts.size()) {
                int on = 0;
                if (IsGpsEdition()) // the survey edition: within 5 pixels of the segment
                    Croiser(pts[i].x, pts[i].y, pts[i + 1].x, pts[i + 1].y, X, Y, 5.0, on);
                else
                    PointOnSegment(pts[i].x, pts[i].y, pts[i + 1].x, pts[i + 1].y, X, Y, 2.0, on);
                if (on == 1) {
                    Hit = 2;
                    Index = static_cast<int>(i);
                    OutX = X;
                    OutY = Y;
                    return;
                }
            }
        }
    }
}

bool FindName(TCanvas& Canvas, const std::string& Text)
{
    for (const auto& name : NameList) {
        CurrentName = name.get();
        if (name->ShownText().starts_with(Text)) {
            MapToScreenPoints(name->Points, ScreenPoints3);
            Draw(*name, Canvas);
            return true;
        }
    }
    Ui().ShowMessage("Название не найдено - " + Text);
    return false;
}

void SaveNameCopy(const TNazvFields& Name)
{
    auto copy = std::make_unique<TRedNazv>();
    static_cast<TNazvFields&>(*copy) = Name;
    copy->FontName = TruncateCp1251(Name.FontName, 25);
    NameUndoList.push_back(std::move(copy));
}

void RestoreNameCopy(const TRedNazv& Copy)
{
    auto name = std::make_unique<TNazv>();
    static_cast<TNazvFields&>(*name) = Copy;
    CurrentName = name.get();
    NameList.push_back(std::move(name));
}

void ShiftAllNames(TCanvas& Canvas, double dX, double dY)
{
    for (const auto& name : NameList) {
        CurrentName = name.get();
        for (TXY& p : name->Points) {
            p.X += dX;
            p.Y += dY;
        }
        Draw(*name, Canvas);
    }
}

void RotateAllNames(double Xc, double Yc, double X1, double Y1, double X2, double Y2)
{
    double d1 = 0, a1 = 0, d2 = 0, a2 = 0;
    Dirug(Xc, X1, Yc, Y1, d1, a1);
    Dirug(Xc, X2, Yc, Y2, d2, a2);
    const bool turn = a1 != GEOCALC_NO_ANGLE && a2 != GEOCALC_NO_ANGLE;
    const double r = a2 - a1;
    for (const auto& name : NameList) {
        CurrentName = name.get();
        if (!turn) continue;
        for (TXY& p : name->Points) {
            double d = 0, a = 0;
            Dirug(Xc, p.X, Yc, p.Y, d, a);
            if (a == GEOCALC_NO_ANGLE) continue;
            p.X = Xc + d * std::cos(a + r);
            p.Y = Yc + d * std::sin(a + r);
        }
    }
}

void ShearAllNames(double A, double B)
{
    const double hX = (ViewXTop - ViewXBottom) / 2;
    const double Xc = (ViewXTop + ViewXBottom) / 2;
    const double hY = (ViewYRight - ViewYLeft) / 2;
    const double Yc = (ViewYRight + ViewYLeft) / 2;
    for (const auto& name : NameList) {
        CurrentName = name.get();
        for (TXY& p : name->Points) {
            // both terms from the point before the step, as for the vertices
            const TXY before = p;
            if (hX != 0) p.Y = before.Y + (before.X - Xc) * B / hX;
            if (hY != 0) p.X = before.X + (before.Y - Yc) * A / hY;
        }
    }
}

bool ReadNames(const std::string& FileName)
{
    return ReadNamesFile(FileName, [](TBinaryReader& in, int32_t) { return ReadNameRecord(in); });
}

bool WriteNames(const std::string& FileName)
{
    return WriteNamesFile(FileName, [](TBinaryWriter& out) {
        for (const auto& name : NameList) {
            CurrentName = name.get();
            WriteNameRecord(out, *name);
        }
    });
}

bool WriteNamesOfLayers(const std::string& FileName, bool LayersChosen)
{
    return WriteNamesFile(FileName, [LayersChosen](TBinaryWriter& out) {
        if (!LayersChosen) return;
        for (const auto& name : NameList) {
            CurrentName = name.get();
            for (int32_t layer : ChosenCodes)
                if (layer == name->Layer) WriteNameRecord(out, *name);
        }
    });
}

bool ReadNamesOld(const std::string& FileName)
{
    return ReadNamesFile(FileName, [](TBinaryReader& in, int32_t index) {
        TOldNameRecord r = ReadOldNameRecord(in);
        TNazv& n = *r.Name;
        n.SetPoints({r.P1, OldNameEnd(n, r.P1, r.P2)});
        n.Number = index;
        n.Layer = -1;
        return std::move(r.Name);
    });
}

bool WriteNamesOld(const std::string& FileName)
{
    for (const auto& name : NameList)
        if (name->Points.size() < 2)
            throw EFileError(FileName, "Не удалось записать файл " + FileName + ": у названия \"" + name->ShownText()
                                           + "\" меньше двух точек");
    return WriteNamesFile(FileName, [](TBinaryWriter& out) {
        for (const auto& name : NameList) {
            CurrentName = name.get();
            WriteOldNameRecord(out, *name);
        }
    });
}

void ResetNames()
{
    CurrentName = nullptr;
    NameList.clear();
    NameUndoList.clear();
    NameEraseFlag = 0;
    ShowContourNumbers = 0;
}
