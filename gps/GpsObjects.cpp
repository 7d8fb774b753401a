// Commands on the survey points as a whole: a line through a range of point
// numbers, and the removal of the imported point objects.
#include "gps/GpsUnit.h"

#include "common/DVarGlob.h"
#include "gps/GpsProcUnit.h"
#include "model/RedMObj.h"
#include "model/TObjUn.h"
#include "model/ViewRule.h"
#include "platform/Numbers.h"

#include <memory>
#include <vector>

namespace {

// Asks a point number until the answer is a whole number; false when the box
// is cancelled.
bool AskPicket(const std::string& caption, int32_t& number)
{
    for (;;) {
        std::string text;
        if (!Ui().InputQuery(caption, "", text)) return false;
        if (TryStrToInt(text, number)) return true;
        Ui().ShowMessage("Ошибка - не допустимый символ.");
    }
}

} // namespace

// The line takes, for every survey point i (after the first) whose number k
// lies in a < k ≤ b, the points i − 1 and i: a run of consecutive points i .. j
// gives the vertices i − 1 .. j, and a later match that does not follow the
// previous one directly puts its predecessor in place of that match. Its
// elevation is the height of the survey point of its first vertex.
void TForm1::CreaObjNomrButtonClick()
{
    if (MapFileName.empty()) {
        Ui().ShowMessage("Нет карты.");
        return;
    }
    if (CurrentCode == -1) {
        Ui().ShowMessage("Присвойте семантику!");
        return;
    }
    if (CurrentLayer == -1) {
        Ui().ShowMessage("Укажите слой!");
        return;
    }
    if (GpsPoints.empty()) {
        Ui().ShowMessage("Импортируйте исходный файл.");
        return;
    }
    int32_t a = 0, b = 0;
    if (!AskPicket("Начальный пикет", a)) return;
    if (!AskPicket("Конечный пикет", b)) return;

    WorkPoints.assign(1, TXY{});
    ModeStep = 0;
    size_t first = 0; // the survey point of the first vertex
    const int n = GpsPointCount();
    for (int i = 1; i < n; ++i) {
        const RGps& point = GpsPoints[static_cast<size_t>(i)];
        if (!(a < point.Number && point.Number <= b)) continue;
        const RGps& before = GpsPoints[static_cast<size_t>(i - 1)];
        if (ModeStep == 0) first = static_cast<size_t>(i - 1);
        WorkPoints[static_cast<size_t>(ModeStep)] = TXY{before.X, before.Y};
        const TPoint from = MapToScreen(before.X, before.Y);
        const TPoint to = MapToScreen(point.X, point.Y);
        MapCanvas->MoveTo(from.x, from.y);
        MapCanvas->LineTo(to.x, to.y);
        ++ModeStep;
        WorkPoints.resize(static_cast<size_t>(ModeStep) + 1);
        WorkPoints[static_cast<size_t>(ModeStep)] = TXY{point.X, point.Y};
    }
    Image->Refresh();
    if (ModeStep == 0) {
        WorkPoints.clear();
        Ui().ShowMessage("Пикеты с номерами от " + IntToStr(a) + " до " + IntToStr(b) + " не найдены.");
        return;
    }

    ScreenPoints.clear();
    CurrentShape = 0;
    NewStartNode = -1;
    NewEndNode = -1;
    CurrentKind = 2;
    auto line = std::make_unique<TObj>();
    line->Elevation = GpsPoints[first].H;
    NewObject(std::move(line), ModeStep + 1, WorkPoints);
    WorkPoints.clear();
    ModifiedFlags[0] = 1;
}

// The imported point objects (kind 1, code 0) are deleted; a point that was
// given another code stays. The picture keeps them until the next redraw.
void TForm1::DeletGpsButtonClick()
{
    if (MapFileName.empty()) {
        Ui().ShowMessage("Нет карты.");
        return;
    }
    std::vector<TObj*> points;
    for (const auto& obj : ObjectList)
        if (obj->Kind == 1 && obj->Code == 0) points.push_back(obj.get());
    for (TObj* p : points) DeleteObject(*p);
    if (!points.empty()) ModifiedFlags[0] = 1;
}
