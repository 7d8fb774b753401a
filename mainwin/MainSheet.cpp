// Commands on the sheet as a whole: the orientation fit of the raster, the
// sheet corners from the nomenclature, the coordinate grid, the shift of the whole sheet, the correction
// to the theoretical size, and the design rectangle's parameters and the
// marginal texts.
#include "mainwin/MainUnit.h"

#include "common/DVarGlob.h"
#include "dialogkit/DivideMapUnit.h"
#include "dialogkit/DivideMapUnit1.h"
#include "dialogkit/EchelUnit.h"
#include "dialogkit/MetrRadFrm.h"
#include "dialogkit/MoveTrp.h"
#include "dialogkit/OrnFiles.h"
#include "dialogkit/OrnUnit.h"
#include "dialogkit/PrnEshelUnit.h"
#include "dialogkit/RectUslUnit.h"
#include "dialogkit/RezOrn.h"
#include "dialogkit/TrapUnit.h"
#include "geocalc/GeoCalcCpp.h"
#include "mainwin/Hourglass.h"
#include "model/CutUnit.h"
#include "model/NazGaz.h"
#include "model/TransformUnit.h"
#include "model/UzelsUnit.h"
#include "model/ViewUnit.h"
#include "platform/Files.h"
#include "platform/Numbers.h"
#include "platform/UiServices.h"
#include "print/ZarmOformUnit.h"

#include <algorithm>
#include <cmath>
#include <exception>
#include <string>

namespace {

// The number at the start of a typed text: "1 000" gives 1, "12,5" gives 12,
// a text without one gives 0.
double LeadingFloat(const std::string& text)
{
    double value = 0;
    int code = 0;
    Val(text, value, code);
    if (code == 0) return value;
    Val(std::string_view(text).substr(0, static_cast<size_t>(code - 1)), value, code);
    return code == 0 ? value : 0;
}

int32_t LeadingInt(const std::string& text)
{
    int32_t value = 0;
    int code = 0;
    Val(text, value, code);
    if (code == 0) return value;
    Val(std::string_view(text).substr(0, static_cast<size_t>(code - 1)), value, code);
    return code == 0 ? value : 0;
}

// Metres on a geographic sheet kept in radians: a northing of d metres is
// d / 30 seconds of arc, an easting d / 23.
double NorthingToRadians(double d)
{
    return Rad2(0, 0, d / 30);
}

double EastingToRadians(double d)
{
    return Rad2(0, 0, d / 23);
}

bool SheetInRadians()
{
    return CoordKind == 2 && ActiveOrn.Units == 1;
}

} // namespace

// "Выполнить ориентирование": the raster's orientation from the control
// points entered (at most the first four), its files written beside the map
// and the view set to the oriented sheet.
void TForm1::OrnExecuteClick()
{
    ModeStep = 0;
    OrnPointsMode = 0;
    int32_t n = OrnPointCount;
    if (n < 1) {
        Ui().ShowMessage("Не указаны ориентирные точки.");
        return;
    }
    const double longitudeSum = RunningSum;
    RunningSum = RunningSum / n; // the mean longitude in degrees
    n = std::min(n, 4);
    OrnPointCount = n;
    uint8_t units = 2;
    AxialMeridian = ActiveOrn.L0;
    if (CoordKind == 2) {
        // the 6-degree band holding the mean, west of Greenwich too
        const double degrees = std::floor(RunningSum / 6) * 6 + 3;
        AxialMeridian = Rad2(degrees, 0, 0);
        ActiveOrn.L0 = AxialMeridian;
        ShowMetrRadForm(this, units);
    }
    WorkPoints.assign(static_cast<size_t>(n) + 1, TXY{});
    const bool fitted = NormalUrvM(MapFileName, n, ImageControlPoints, GroundControlPoints, CoordKind, units,
                                   AxialMeridian, ActiveOrn, WorkPoints);
    if (!fitted) { // reported by the fit; the orientation stays as it was
        RunningSum = longitudeSum; // another try takes the same mean
        WorkPoints.clear();
        return;
    }
    ShowRezOrnFrm(this, WorkPoints);
    WorkPoints.clear();
    ViewXTop = ActiveOrn.Xmax;
    ViewXBottom = ActiveOrn.Xmin;
    ViewYRight = ActiveOrn.Ymax;
    ViewYLeft = ActiveOrn.Ymin;
    if (MapCanvas) FitViewScale(*MapCanvas, ViewScale, ViewXTop, ViewXBottom, ViewYRight, ViewYLeft);
    UzelsMenu->SetEnabled(true);
    OrnPresizMenu->SetVisible(true);
    if (MapExtension != ".bim") MapExtension = CoordKind == 2 && ActiveOrn.Units == 1 ? ".bis" : ".bim";
}

// The sheet corners from the nomenclature, in the system 1942 or 1963.
static void SheetCorners(TForm1& f, uint8_t System)
{
    ShowEchelFrm(&f, System, SheetScale);
    if (SheetScale < 1) {
        Ui().ShowMessage("Не указан масштаб");
        return;
    }
    std::string typed;
    if (!Ui().InputQuery("Номенклатура", System == 63 ? "Номенклатуру вводить без буквы U" : "", typed))
        return; // cancelled: no sheet window
    SheetNomenclature = typed;
    ShowTrapFrm(&f, System, SheetScale, SheetNomenclature, f.MapFileName);
}

void TForm1::N42ButtonClick()
{
    SheetCorners(*this, 42);
}

void TForm1::N63ButtonClick()
{
    SheetCorners(*this, 63);
}

// "Построить сетку координат": the grid at a typed step inside the sheet
// corners of the map's ".ort" file.
void TForm1::SetkaMenuClick()
{
    const std::string ortName = ChangeFileExt(MapFileName, ".ort");
    const std::string ort = CompanionFile(MapFileName, ".ort");
    if (MapFileName.empty() || !FileExists(ort)) {
        Ui().ShowMessage("Создайте файл - " + ortName);
        return;
    }
    std::string typed = ScaleDenominator > 25000 ? "2000" : "1000";
    if (!Ui().InputQuery("Шаг сетки в метрах", "Шаг сетки в метрах", typed)) return; // cancelled: no grid
    const int32_t step = LeadingInt(typed);
    TDn corners;
    try {
        corners = ReadOrtFile(ort);
    } catch (const std::exception& e) {
        Ui().ShowMessage(e.what());
        return;
    }
    OrnPointCount = static_cast<int32_t>(corners.size());
    if (corners.size() < 2 || !(corners[1].X <= 1.0)) { // not radians
        Ui().ShowMessage("Ошибка " + ort);
        return;
    }
    MapCanvas->Pen.Style = psSolid;
    DrawCoordinateGrid(*MapCanvas, step, corners);
    Image->Refresh();
}

// "Сдвиг листа": every object, node and name shifted by a typed northing and
// easting in metres.
void TForm1::MoveTrapClick()
{
    if (MapFileName.empty()) {
        Ui().ShowMessage("Нет карты.");
        return;
    }
    std::string dxText, dyText;
    ShowMoveTrpFrm(this, dxText, dyText);
    double dX = LeadingFloat(dxText);
    double dY = LeadingFloat(dyText);
    if (dX == 0 && dY == 0) return; // cancelled, or no shift
    THourglass hourglass;
    if (SheetInRadians()) {
        dX = NorthingToRadians(dX);
        dY = EastingToRadians(dY);
    }
    if (!ShiftAllObjects(*MapCanvas, dX, dY)) return; // refused with its message
    ShiftAllNames(*MapCanvas, dX, dY);
    ModifiedFlags[0] = 1;
    ModifiedFlags[1] = 1;
    NodesModified = 1; // the nodes moved with the objects
    Image->Refresh();
}

// "Привести к теоретическим размерам": the map stretched about the view
// centre by the mean residuals of the orientation fit (".dor"), and the
// nodes of the map's node file with it.
void TForm1::TeoretMenuClick()
{
    if (MapFileName.empty()) {
        Ui().ShowMessage("Нет карты.");
        return;
    }
    ResetModes();
    const std::string dor = CompanionFile(MapFileName, ".dor");
    if (!FileExists(dor)) {
        Ui().ShowMessage("Файл не существует  " + ChangeFileExt(MapFileName, ".dor"));
        return;
    }
    TDn resid;
    try {
        resid = ReadDorFile(dor);
    } catch (const std::exception& e) {
        Ui().ShowMessage(e.what());
        return;
    }
    if (resid.size() < 4) {
        Ui().ShowMessage("В файле " + dor + " меньше четырех невязок: лист не приведен к теоретическим размерам.");
        return;
    }
    double a = (resid[0].X + resid[3].X) / 2;
    if (std::fabs(a) < 2) a = resid[0].X;
    double b = (resid[0].Y + resid[1].Y) / 2;
    if (std::fabs(b) < 2) b = resid[1].Y;
    if (!ShearAllObjects(-a, b)) return; // refused with its message, nothing moved
    ModifiedFlags[0] = 1;
    ModifiedFlags[1] = 1;
    TeoretMenu->SetEnabled(false);
    SaveTeorPazm->SetEnabled(true);

    // the node file of the map's family (".uzl"; ".uzs" beside a ".bis" map)
    const std::string nodes = CompanionFile(MapFileName, ExtractFileExt(NodeFileName(MapFileName)));
    if (!FileExists(nodes)) {
        Ui().ShowMessage("Узлы не созданы.");
        return;
    }
    try {
        ReadNodeFile(*MapCanvas, nodes);
    } catch (const std::exception& e) {
        Ui().ShowMessage(e.what());
        return;
    }
    if (NodeCount != 0 && ShearAllNodes(-a, b)) {
        NodesModified = 1;
        SaveUzls->SetEnabled(true);
        ShowUzls->SetEnabled(true);
        SaveUzlsAs->SetEnabled(true);
        ChangeUzl->SetEnabled(true);
    }
    Image->Refresh();
}

// "Задать параметры": the scale of the design rectangle and its size.
void TForm1::ParamUslMenuClick()
{
    BlinkOn = 0;
    BlickButton->SetDown(false);
    FindObjectMode = 0;
    FindButton->SetDown(false);
    if (MapFileName.empty()) {
        Ui().ShowMessage("Нет карты.");
        return;
    }
    long double factor = 0;
    double scale = 0;
    uint8_t page = 0, frame = 0;
    ShowPrnEshelFrm(this, factor, scale, page, frame);
    if (factor == 0) return; // cancelled or no scale: the parameters stay as they were
    DesignScaleFactor = factor;
    ScaleDenominator = scale;
    double width = 0, height = 0;
    ShowRectUslovFrm(this, width, height);
    if (width == 0 && height == 0) return; // cancelled: the size stays as it was
    if (CoordKind == 2 && CoordUnits == 1) {
        width = EastingToRadians(width);
        height = NorthingToRadians(height);
    }
    DesignRectWidth = width;
    DesignRectHeight = height;
}

// "Зарамочное": the marginal texts of the map's frame.
void TForm1::ZaramOformMenuClick()
{
    ShowZaramForm(this);
}
