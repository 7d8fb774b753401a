// The steps of the map click for the digitising, editing, characteristic,
// name, node, orientation and measuring modes; the removal of the last
// digitised point and the point typed as coordinates.
//
// ImageMouseDown has set DownPoint, RubberPoint and ClickPoint to the click
// before a step runs; pickers that snap to a vertex or a node overwrite
// ClickPoint with the snapped point.
#include "mainwin/MapForm.h"

#include "common/DVarGlob.h"
#include "common/Edition.h"
#include "dialogkit/FontViewUnit.h"
#include "dialogkit/InputNazUnit.h"
#include "dialogkit/ObjTipeUnit.h"
#include "dialogkit/OrnDlgUn.h"
#include "geocalc/GeoCalcCpp.h"
#include "linekit/LineRis.h"
#include "model/CharsFrm.h"
#include "model/CharsUnit.h"
#include "model/DrawObjUnit.h"
#include "model/NazDraw.h"
#include "model/NazGaz.h"
#include "model/ObjBufUnit.h"
#include "model/ObjInfoUnit.h"
#include "model/RedMObj.h"
#include "model/RedMObjPick.h"
#include "model/TObjUn.h"
#include "model/UzelsUnit.h"
#include "model/ViewRule.h"
#include "platform/Colors.h"
#include "platform/Numbers.h"
#include "platform/UiServices.h"

#include <QLineEdit>

#include <algorithm>
#include <cmath>
#include <memory>
#include <optional>
#include <string>

namespace {

// The name being made by the name tool until it joins NameList (CurrentName
// points to it meanwhile). A name that never joins the list stays here until
// the next one is started, so CurrentName never points to a freed name.
std::unique_ptr<TNazv> NewNameHolder;
// The characteristic the characteristic editor fills before it is placed.
TChars NewCharsHolder;
// The screen points of the fragment being inserted (index 0 the start
// vertex), kept apart from ScreenPoints2, which a redraw between the clicks
// empties (the name drawing uses it).
TNn InsertRun;

// The points of the object being digitised or composed (screen and map),
// kept apart from ScreenPoints2 and WorkPoints, which other drawing may use
// between the clicks (circles and arcs are drawn in WorkPoints, the name
// drawing empties ScreenPoints2, a find leaves the tested object's points in
// WorkPoints). The steps put them back before they read them.
struct {
    TNn Screen;
    TDn Map;
} Digitised;

// ScreenPoints2 and WorkPoints back to the first Count points entered.
void RestoreDigitised(int32_t Count)
{
    if (Count <= 0) return;
    const auto n = static_cast<size_t>(Count);
    if (Digitised.Map.size() >= n) WorkPoints.assign(Digitised.Map.begin(), Digitised.Map.begin() + static_cast<std::ptrdiff_t>(n));
    if (Digitised.Screen.size() >= n)
        ScreenPoints2.assign(Digitised.Screen.begin(), Digitised.Screen.begin() + static_cast<std::ptrdiff_t>(n));
}

void KeepDigitised()
{
    Digitised.Screen = ScreenPoints2;
    Digitised.Map = WorkPoints;
}

// The first (or, with Last, the last) point of Pts within 2 pixels of P in x
// and in y; -1 when none.
int VertexAt(const TNn& Pts, TPoint P, bool Last = false)
{
    int found = -1;
    for (size_t i = 0; i < Pts.size(); ++i) {
        if (std::abs(Pts[i].x - P.x) < 3 && std::abs(Pts[i].y - P.y) < 3) {
            found = static_cast<int>(i);
            if (!Last) break;
        }
    }
    return found;
}

// Index is a vertex of the current object.
bool IsVertexOfCurrent(int Index)
{
    return CurrentObject && !CurrentObject->IsEmptied() && Index >= 0 &&
           Index < static_cast<int>(CurrentObject->Points.size());
}

bool IsArea(const TObj& Obj) { return Obj.Kind == 3 || Obj.Kind == 5; }

// A circle of radius R pixels round (x, y) with the canvas pen and brush.
void Circle(TCanvas& Canvas, int x, int y, int R) { Canvas.Ellipse(x - R, y - R, x + R, y + R); }

// The number in an elevation entry; false for an entry that is not one.
bool ReadElevation(const std::string& Text, double& Value)
{
    return TryStrToFloat(Text, Value) && std::isfinite(Value);
}

// The codes whose new line or area objects are contour lines and ask for
// their elevation.
bool IsContourCode(int32_t Code)
{
    if (ScaleFamily == 10) return (Code >= 2130 && Code <= 2135) || (Code >= 2137 && Code <= 2139);
    if (ScaleFamily == 5) return Code >= 3290 && Code <= 3294;
    return false;
}

// The codes whose new point objects are elevation marks.
bool IsElevationMarkCode(int32_t Code)
{
    if (ScaleFamily == 10) return Code == 12 || Code == 70 || Code == 2020;
    if (ScaleFamily == 5)
        return Code == 3300 || Code == 3301 || Code == 3302 || Code == 10 || Code == 20 || Code == 21 ||
               Code == 30 || Code == 110;
    return false;
}

// "Отметка горизонтали", asked until the entry is a number; Cancel leaves
// the elevation as it is (the box would otherwise hold the user for good).
void AskContourElevation(TObj& Obj)
{
    for (;;) {
        std::string entry;
        if (!Ui().InputQuery("Отметка горизонтали", "", entry)) return;
        double value = 0;
        if (ReadElevation(entry, value)) {
            Obj.Elevation = value;
            return;
        }
        Ui().ShowMessage("Ошибка в отметке-не допустимый символ.");
    }
}

// An entry of the input box Caption, asked again with Refusal until it is
// not empty; nothing after Cancel.
std::optional<std::string> AskNotEmpty(const std::string& Caption, const std::string& Refusal)
{
    for (;;) {
        std::string entry;
        if (!Ui().InputQuery(Caption, "", entry)) return std::nullopt;
        if (!entry.empty()) return entry;
        Ui().ShowMessage(Refusal);
    }
}

// Whether the map's points are plane metres: a rectangular map, a
// geographic sheet kept in metres, or a map of no coordinate kind whose
// units are not radians.
bool PlaneMetres()
{
    if (CoordKind == 1) return true;
    if (CoordKind == 2) return ActiveOrn.Units == 2;
    return ActiveOrn.Units != 1;
}

// The number of characters of a UTF-8 text.
int32_t CharCount(const std::string& Text)
{
    return static_cast<int32_t>(QString::fromStdString(Text).length());
}

bool InNameList(const TNazv* Name)
{
    return Name && std::any_of(NameList.begin(), NameList.end(), [Name](const auto& n) { return n.get() == Name; });
}

// CurrentChars when it is one of the current object's characteristics.
TChars* CharsOfCurrentObject()
{
    if (!CurrentObject || !CurrentChars) return nullptr;
    for (TChars& c : CurrentObject->Chars)
        if (&c == CurrentChars) return CurrentChars;
    return nullptr;
}

// The vertex within 2 pixels of (X, Y) (PickVertex); in the survey edition
// the object picked before stays the current one.
void PickPicket(int32_t& X, int32_t& Y, int32_t& Number, int32_t& Index, double& MapX, double& MapY)
{
    std::optional<TKeepCurrentObject> keep;
    if (IsGpsEdition()) keep.emplace();
    PickVertex(X, Y, Number, Index, MapX, MapY);
}

// The name under the click becomes CurrentName (its reference point in
// At); false, with "Название не найдено", when there is none.
bool PickName(TMapForm& Form, int X, int Y, TPoint& At)
{
    HitTestName(X, Y, At.x, At.y, Form.HitNumber, Form.NameHitIndex);
    if (Form.HitNumber != -1 && CurrentName) return true;
    Ui().ShowMessage("Название не найдено");
    return false;
}

} // namespace

// ---- shared pieces of the steps

void TMapForm::StartNewName(uint8_t Flag)
{
    auto name = std::make_unique<TNazv>();
    name->Flag = Flag;
    name->Size = 8;
    name->Layer = -1;
    CurrentName = name.get();
    NewNameHolder = std::move(name);
}

void TMapForm::StartNewChars()
{
    NewCharsHolder = TChars{};
    CurrentChars = &NewCharsHolder;
}

// The length and area of the object just made in panel 5 of StatusBar1; the
// area (hectares) becomes MeasuredValue.
void TMapForm::ShowNewObjectMeasure()
{
    double length = 0, area = 0;
    bool measured = false;
    if (IsGpsEdition()) {
        // the survey edition measures every map, one in radians geographically
        if (CoordKind == 2 && CoordUnits == 1) MeasureObjectGeographic(length, area, CoordKind);
        else MeasureObject(length, area);
        measured = true;
    } else if (CoordKind == 1 || (CoordKind == 2 && ActiveOrn.Units == 2)) {
        MeasureObject(length, area);
        measured = true;
    } else if (CoordKind == 2 && ActiveOrn.Units == 1) {
        MeasureObjectGeographic(length, area, CoordKind);
        measured = true;
    }
    if (!measured) return;
    MeasuredValue = area;
    StatusBar1->SetPanelText(5, "Длина= " + FormatFixed(length, 4, 1) + " м.");
    if (MeasuredValue > 0) {
        MeasuredValue /= 10000;
        StatusBar1->SetPanelText(5, "Площадь=" + FormatFixed(MeasuredValue, 10, 2) + " га. Периметр=" +
                                        FormatFixed(length, 4, 1) + " м.");
    }
}

// ---- digitising new objects

bool TMapForm::StepDesignRect(TMouseButton, int X, int Y)
{
    const TXY p = ScreenToMap(X, Y);
    WorkPoints.assign(5, TXY{});
    WorkPoints[0] = p;
    // the opposite corner lies the rectangle's height south and its width east
    WorkPoints[1] = TXY{p.X - DesignRectHeight, p.Y + DesignRectWidth};
    ModeStep = 5;
    RectUslCr(WorkPoints);
    NewObject(std::make_unique<TObj>(), 5, WorkPoints);
    DrawObject(*CurrentObject, *MapCanvas, 0);
    ModifiedFlags[0] = 1;
    ResetModes();
    ModeStep = 0;
    return true;
}

// A point object at the click, with its label or elevation asked for by
// code; then point creation is armed again.
void TMapForm::MakePointObject(int X, int Y)
{
    // The survey edition's point creation stays armed as it is; the main
    // program's is armed again after each point.
    const bool gps = IsGpsEdition();
    if (gps) MapCanvas->Pen.Mode = pmCopy;
    Circle(*MapCanvas, X, Y, 2);
    auto obj = std::make_unique<TObj>();
    // Cancel of a question makes no point; point creation stays armed.
    const auto cancelled = [this, gps] {
        ModeStep = 0;
        if (!gps) PointMenuClick();
    };
    if (CurrentCode == 3165 && !gps) {
        const std::optional<std::string> number = AskNotEmpty("Кадастровый номер", "Введите кадастровый номер");
        if (!number) return cancelled();
        const std::optional<std::string> radius = AskNotEmpty("Радиус круга в мм", "Введите радиус круга");
        if (!radius) return cancelled();
        obj->Label = *number + ";" + *radius;
    } else if (IsElevationMarkCode(CurrentCode)) {
        std::string entry;
        double value = 0;
        for (;;) {
            entry.clear();
            if (!Ui().InputQuery("Отметка ", "", entry)) return cancelled();
            if (entry.empty()) {
                Ui().ShowMessage("Введите отметку");
                continue;
            }
            if (ReadElevation(entry, value)) break;
            Ui().ShowMessage("Ошибка в отметке-не допустимый символ.");
        }
        obj->Elevation = value;
        // the entry is shown as the mark's characteristic
        TChars chars;
        chars.Text = entry + ";";
        CharsTextLength = CharCount(chars.Text);
        const int x2 = CurrentFontSize * CharsTextLength + ClickPoint.x;
        SetCharsFont(*MapCanvas, chars, CurrentFontName, CurrentBold, CurrentItalic, CurrentFontColor,
                     CurrentFontSize);
        chars.Anchor1 = ScreenToMap(ClickPoint.x, ClickPoint.y);
        chars.Anchor2 = ScreenToMap(x2, ClickPoint.y);
        chars.Type = 1;
        chars.Orientation = 1;
        obj->AddChars(chars);
    }
    NewObject(std::move(obj), ModeStep, WorkPoints);
    if (CurrentObject->CharsCount > 0) CurrentChars = &CurrentObject->Chars.back();
    ModifiedFlags[0] = 1;
    DrawObject(*CurrentObject, *MapCanvas, 0);
    ModeStep = 0;
    if (!gps) PointMenuClick();
}

bool TMapForm::StepStartAtNode(TMouseButton, int, int)
{
    double X = 0, Y = 0;
    HitTestNode(ClickPoint.x, ClickPoint.y, HitNumber, X, Y);
    if (HitNumber == -1) {
        Ui().ShowMessage("Узел не найден");
        return true;
    }
    MapCanvas->Pen.Color = clYellow;
    ScreenPoints2.assign(1, ClickPoint);
    WorkPoints.assign(1, TXY{X, Y});
    KeepDigitised();
    ModeStep = 1;
    NewStartNode = HitNumber;
    StartAtNode = 0;
    NachUzelButton->SetDown(false);
    NachUzelButton->SetEnabled(false);
    EndUzelButton->SetDown(false);
    EndAtNode = 0;
    if (CurrentKind == 1) {
        // the point object stands on the node
        ModifiedFlags[0] = 1;
        ResetModes();
        NewObject(std::make_unique<TObj>(), ModeStep, WorkPoints);
        DrawObject(*CurrentObject, *MapCanvas, 0);
        ModeStep = 0;
    }
    return true;
}

bool TMapForm::StepCreate(TMouseButton Button, int X, int Y)
{
    if (ModeStep < 0) ModeStep = 0;
    RestoreDigitised(ModeStep);
    const bool gps = IsGpsEdition();
    if (Button != mbRight) {
        double px = 0, py = 0;
        if (PiketButton1->Down()) {
            PickPicket(ClickPoint.x, ClickPoint.y, HitNumber, PickIndex, px, py);
            if (HitNumber == -1) {
                Ui().ShowMessage(gps ? "Точка не найдена" : "Пикет не найден");
                return true;
            }
            // the picked object's number, not a node number (the survey
            // edition's new objects have no ends)
            if (!gps) {
                if (ModeStep == 0) NewStartNode = HitNumber;
                else NewEndNode = HitNumber;
            }
        } else {
            const TXY p = ScreenToMap(X, Y);
            px = p.X;
            py = p.Y;
        }
        ScreenPoints2.resize(static_cast<size_t>(ModeStep) + 1);
        WorkPoints.resize(static_cast<size_t>(ModeStep) + 1);
        ScreenPoints2[static_cast<size_t>(ModeStep)] = ClickPoint;
        WorkPoints[static_cast<size_t>(ModeStep)] = TXY{px, py};
        KeepDigitised();
        ++ModeStep;
        if (CurrentKind == 1 && Button == mbLeft) {
            MakePointObject(X, Y);
            return true;
        }
        return false;
    }

    // the right click finishes the object ("По пикетам" stays down in the
    // survey edition)
    if (!gps) PiketButton1->SetDown(false);
    if (CurrentKind == 1) {
        ModifiedFlags[0] = 1;
        ResetModes();
        ModeStep = 0;
        return true;
    }
    if (EndAtNode) {
        double nx = 0, ny = 0;
        HitTestNode(ClickPoint.x, ClickPoint.y, HitNumber, nx, ny);
        if (HitNumber == -1) {
            Ui().ShowMessage("Узел не найден");
            return true;
        }
        ScreenPoints2.resize(static_cast<size_t>(ModeStep) + 1);
        WorkPoints.resize(static_cast<size_t>(ModeStep) + 1);
        ScreenPoints2[static_cast<size_t>(ModeStep)] = ClickPoint;
        WorkPoints[static_cast<size_t>(ModeStep)] = TXY{nx, ny};
        ++ModeStep;
        NewEndNode = HitNumber;
        EndUzelButton->SetDown(false);
        EndAtNode = 0;
    }
    if (ModeStep == 0) {
        // nothing was entered: digitising ends without an object
        ResetModes();
        StatusBar1->SetPanelText(4, "");
        ScreenPoints2.clear();
        WorkPoints.clear();
        StartAtNode = 0;
        NachUzelButton->SetDown(false);
        NachUzelButton->SetEnabled(false);
        EndUzelButton->SetDown(false);
        EndAtNode = 0;
        return true;
    }
    WorkPoints.resize(static_cast<size_t>(ModeStep));
    if (CurrentShape == 3) {
        if (ModeStep < 3) {
            Ui().ShowMessage("Не указана третья точка");
            ModeStep = 0;
            CurrentShape = 0;
            return true;
        }
        ++ModeStep;
        WorkPoints.resize(static_cast<size_t>(ModeStep) + 1);
        RectM(WorkPoints);
        ModeStep = 5;
        // the fifth vertex closes the rectangle
        WorkPoints[4] = WorkPoints[0];
        CurrentShape = 0;
    }
    if (CurrentKind == 3) WorkPoints[static_cast<size_t>(ModeStep) - 1] = WorkPoints[0];
    auto obj = std::make_unique<TObj>();
    if (IsContourCode(CurrentCode)) AskContourElevation(*obj);
    NewObject(std::move(obj), ModeStep, WorkPoints);
    ModifiedFlags[0] = 1;
    ResetModes();
    ModeStep = 0;
    ShowNewObjectMeasure();
    StatusBar1->SetPanelText(4, "");
    ScreenPoints2.clear();
    WorkPoints.clear();
    DrawObject(*CurrentObject, *MapCanvas, 0);
    StartAtNode = 0;
    NachUzelButton->SetDown(false);
    NachUzelButton->SetEnabled(false);
    EndUzelButton->SetDown(false);
    EndAtNode = 0;
    return true;
}

bool TMapForm::StepCompose(TMouseButton Button, int, int)
{
    if (ModeStep < 0) ModeStep = 0;
    RestoreDigitised(ModeStep);
    if (Button != mbRight || ModeStep == 0) {
        double px = 0, py = 0;
        PickPicket(ClickPoint.x, ClickPoint.y, HitNumber, PickIndex, px, py);
        if (HitNumber == -1) {
            Ui().ShowMessage("Точка не найдена");
            return true;
        }
        const size_t k = static_cast<size_t>(ModeStep);
        ScreenPoints2.resize(k + 2);
        WorkPoints.resize(k + 2);
        ScreenPoints2[k] = ClickPoint;
        WorkPoints[k] = TXY{px, py};
        KeepDigitised();
        MapCanvas->Pen.Color = clBlue;
        if (ModeStep > 0) {
            MapCanvas->MoveTo(ScreenPoints2[k - 1].x, ScreenPoints2[k - 1].y);
            MapCanvas->LineTo(ClickPoint.x, ClickPoint.y);
        } else {
            Circle(*MapCanvas, ClickPoint.x, ClickPoint.y, 2);
        }
        ++ModeStep;
        return true;
    }

    // the right click makes the object of the picked vertices
    ShowObjTipeFrm(this, CurrentKind);
    bool clickEnds = false;
    if (!ComposeRectangle(clickEnds)) {
        WorkPoints.resize(static_cast<size_t>(ModeStep));
        if (CurrentKind == 3 || CurrentKind == 5) WorkPoints[static_cast<size_t>(ModeStep) - 1] = WorkPoints[0];
    } else if (clickEnds) {
        return true;
    }
    auto obj = std::make_unique<TObj>();
    if (IsContourCode(CurrentCode)) AskContourElevation(*obj);
    NewObject(std::move(obj), ModeStep, WorkPoints);
    ModifiedFlags[0] = 1;
    ComposeMode = 0;
    // the survey edition shows no measure and keeps the object items
    if (!IsGpsEdition()) {
        DisableObjectMenus();
        ShowNewObjectMeasure();
    }
    StatusBar1->SetPanelText(4, "");
    ScreenPoints2.clear();
    WorkPoints.clear();
    DrawObject(*CurrentObject, *MapCanvas, 0);
    return true;
}

void TMapForm::DelLastPiketClick()
{
    // only the object being digitised loses its last point
    if (!CreateMode) return;
    RestoreDigitised(ModeStep);
    // the rubber line and the last segment were drawn in not-xor mode:
    // drawn once more they are gone
    const TPenMode mode = MapCanvas->Pen.Mode;
    MapCanvas->Pen.Mode = pmNotXor;
    MapCanvas->MoveTo(ClickPoint.x, ClickPoint.y);
    MapCanvas->LineTo(RubberPoint.x, RubberPoint.y);
    --ModeStep;
    if (ModeStep <= 0) {
        MapCanvas->Pen.Mode = mode;
        Ui().ShowMessage("Удалены все точки.");
        ModeStep = 0;
        CreateMode = 0;
        ScreenPoints2.clear();
        WorkPoints.clear();
        return;
    }
    const size_t k = static_cast<size_t>(ModeStep);
    if (k < ScreenPoints2.size()) {
        MapCanvas->MoveTo(ScreenPoints2[k - 1].x, ScreenPoints2[k - 1].y);
        MapCanvas->LineTo(ScreenPoints2[k].x, ScreenPoints2[k].y);
    }
    MapCanvas->Pen.Mode = mode;
    if (k - 1 < ScreenPoints2.size()) {
        ClickPoint = ScreenPoints2[k - 1];
        RubberPoint = ClickPoint;
        DownPoint = ClickPoint;
    }
    if (ScreenPoints2.size() > k) ScreenPoints2.resize(k);
    if (WorkPoints.size() > k) WorkPoints.resize(k);
    KeepDigitised();
}

void TMapForm::VvodKlvtButtonClick()
{
    const bool gps = IsGpsEdition();
    if (gps && MapFileName.empty()) {
        Ui().ShowMessage("Нет карты.");
        return;
    }
    if (CurrentCode == -1) {
        Ui().ShowMessage("Присвойте семантику!");
        return;
    }
    double X = 0, Y = 0, H = 0, Ldeg = 0;
    uint8_t kind = 0;
    ShowOrnDlgFrm(this, 0, X, Y, H, Ldeg, kind);
    if (kind == 0) return;
    WorkPoints.assign(1, TXY{X, Y});
    // the survey edition takes the values as plane X, Y whatever the kind
    if (!gps && kind == 2 && !MapFileName.empty() && MapExtension == ".bim") {
        // B, L typed over a plane map: to the map's plane coordinates
        double px = 0, py = 0;
        Mblxy(X, Y, AxialMeridian, px, py);
        WorkPoints[0] = TXY{px, py + 500000};
    }
    CurrentKind = 1;
    ModeStep = 1;
    NewObject(std::make_unique<TObj>(), 1, WorkPoints);
    CurrentObject->Kind = 1;
    CurrentObject->Shape = 0;
    CurrentObject->StartNode = -1;
    CurrentObject->EndNode = -1;
    MapCanvas->Pen.Style = psSolid;
    DrawObject(*CurrentObject, *MapCanvas, 0);
    ModifiedFlags[0] = 1;
    WorkPoints.clear();
}

// ---- editing the current object

bool TMapForm::StepRotateObject(TMouseButton, int, int)
{
    if (EditStage == 12) {
        SaveObjectCopy(CurrentObject);
        ArierMenu->SetEnabled(true);
        const int i = VertexAt(ScreenPoints, ClickPoint);
        if (i < 0 || static_cast<size_t>(i) >= WorkPoints.size()) {
            Ui().ShowMessage("Точка не найдена");
            return true;
        }
        Circle(*MapCanvas, ScreenPoints[static_cast<size_t>(i)].x, ScreenPoints[static_cast<size_t>(i)].y, 2);
        PickIndex = i;
        EditStage = 13;
        StatusBar1->SetPanelText(4, "Подцепите любую точку.");
        return true;
    }
    if (EditStage == 13) {
        const int i = VertexAt(ScreenPoints, ClickPoint);
        if (i < 0 || static_cast<size_t>(i) >= WorkPoints.size()) {
            Ui().ShowMessage("Точка не найдена");
            return true;
        }
        // a handle on the pivot gives the rotation no direction
        if (PickIndex >= 0 && static_cast<size_t>(PickIndex) < WorkPoints.size() &&
            WorkPoints[static_cast<size_t>(i)] == WorkPoints[static_cast<size_t>(PickIndex)]) {
            Ui().ShowMessage("Укажите точку, не совпадающую с постоянной.");
            return true;
        }
        PickIndex2 = i;
        EditStage = 14;
        StatusBar1->SetPanelText(4, "Перемещайте.");
        return true;
    }
    if (EditStage == 14) {
        // The turned points replace the object's own only when there is one
        // for each vertex: a redraw between the clicks may have emptied the
        // work array, and the object would lose its vertices.
        if (CurrentObject && !CurrentObject->IsEmptied() && WorkPoints.size() == CurrentObject->Points.size()) {
            ScreenPoints3.clear(); // every turned point is taken
            ReplaceObjectPoints(*CurrentObject, *MapCanvas, WorkPoints);
            ModifiedFlags[0] = 1;
        } else {
            Ui().ShowMessage("Объект не повёрнут: точки поворота потеряны.");
        }
        RotateObjectMode = 0;
        EditStage = 0;
        DisableObjectMenus();
        Image->Refresh();
        ScreenPoints.clear();
        WorkPoints.clear();
        ScreenPoints3.clear();
        StatusBar1->SetPanelText(4, "");
        return true;
    }
    return false;
}

bool TMapForm::StepPlaceHeldPoint(TMouseButton, int, int)
{
    if (CurrentObject && IsVertexOfCurrent(PickIndex)) {
        TObj& obj = *CurrentObject;
        const bool closed = obj.Points.size() > 1 && obj.Points.front() == obj.Points.back();
        MoveVertex(obj, *MapCanvas, ClickPoint.x, ClickPoint.y, PickIndex);
        // a closed complex area stays closed as a simple one does
        const size_t last = obj.Points.size() - 1;
        if (obj.Kind == 5 && closed && (PickIndex == 0 || static_cast<size_t>(PickIndex) == last)) {
            MapCanvas->Pen.Mode = pmNotXor;
            DrawObject(obj, *MapCanvas, 0);
            if (PickIndex == 0) obj.Points[last] = obj.Points.front();
            else obj.Points.front() = obj.Points[last];
            MapCanvas->Pen.Mode = pmCopy;
            DrawObject(obj, *MapCanvas, 0);
        }
        ModifiedFlags[0] = 1;
    }
    ScreenPoints3.clear();
    MovePointMode = 0;
    EditStage = 0;
    DisableObjectMenus();
    FindObjectMode = 0;
    FindButton->SetDown(false);
    Image->Refresh();
    return true;
}

bool TMapForm::StepPickPoint(TMouseButton, int, int)
{
    PickIndex = -1;
    EditStage = 0;
    const int i = VertexAt(ScreenPoints3, ClickPoint, true);
    if (i >= 0) {
        PickIndex = i;
        EditStage = 6;
    } else {
        Ui().ShowMessage("Точка не найдена");
    }
    SaveObjectCopy(CurrentObject);
    ArierMenu->SetEnabled(true);
    return true;
}

bool TMapForm::StepDivideObject(TMouseButton, int, int)
{
    SaveObjectCopy(CurrentObject);
    ArierMenu->SetEnabled(true);
    const int i = VertexAt(ScreenPoints3, ClickPoint);
    if (i < 0 || !IsVertexOfCurrent(i)) {
        Ui().ShowMessage("Точка не найдена");
        return true;
    }
    TObj& head = *CurrentObject;
    SetClipboardPoints(head);
    const int32_t endNode = head.EndNode;
    SplitObjectHead(i, *MapCanvas);
    ModifiedFlags[0] = 1;
    ModifiedFlags[2] = 1;
    CurrentCode = head.Code;
    CurrentKind = head.Kind;
    CurrentPenColor = head.PenColor;
    CurrentPenWidth = head.PenWidth;
    CurrentPenStyle = head.PenStyle;
    CurrentBrushColor = head.BrushColor;
    CurrentBrushStyle = head.BrushStyle;
    auto tail = std::make_unique<TObj>();
    tail->StartNode = -1;
    tail->EndNode = endNode;
    tail->Code = CurrentCode;
    tail->Kind = CurrentKind;
    tail->Shape = 0;
    tail->PenColor = CurrentPenColor;
    tail->PenWidth = CurrentPenWidth;
    tail->PenStyle = CurrentPenStyle;
    tail->BrushColor = CurrentBrushColor;
    tail->BrushStyle = CurrentBrushStyle;
    // both parts lie in the same thematic layer, at the same elevation and width
    tail->Layer = head.Layer;
    tail->Elevation = head.Elevation;
    tail->Width = head.Width;
    // the next digitising command asks for a code
    CurrentCode = -1;
    SplitObjectTail(i, *MapCanvas, std::move(tail));
    DivideObjectMode = 0;
    DisableObjectMenus();
    ReleaseClipboardPoints();
    ScreenPoints3.clear();
    FindObjectMode = 0;
    FindButton->SetDown(false);
    return true;
}

bool TMapForm::StepDeleteFragment(TMouseButton, int, int)
{
    if (ModeStep == 0) {
        const int i = VertexAt(ScreenPoints3, ClickPoint);
        if (i < 0) {
            Ui().ShowMessage("Точка не найдена");
            return true;
        }
        PickIndex = i;
        ModeStep = 2;
        Circle(*MapCanvas, ScreenPoints3[static_cast<size_t>(i)].x, ScreenPoints3[static_cast<size_t>(i)].y, 2);
        StatusBar1->SetPanelText(4, "Укажите вторую точку.");
        return true;
    }
    if (ModeStep != 2) return false;
    const int i = VertexAt(ScreenPoints3, ClickPoint);
    if (i < 0) {
        Ui().ShowMessage("Точка не найдена");
        return true;
    }
    PickIndex2 = i;
    HitNumber = 0;
    SaveObjectCopy(CurrentObject);
    ArierMenu->SetEnabled(true);
    if (CurrentObject) DeleteFragment(*CurrentObject, *MapCanvas, PickIndex, PickIndex2, HitNumber);
    else HitNumber = 256;
    if (HitNumber == 256) {
        // the refused object is shown again as it was
        MapCanvas->Pen.Mode = pmCopy;
        if (CurrentObject) DrawObject(*CurrentObject, *MapCanvas, 0);
        Ui().ShowMessage("Этот фрагмент удалить нельзя");
        StatusBar1->SetPanelText(4, "");
        DeleteFragmentMode = 0;
        ModeStep = 0;
        DisableObjectMenus();
        return true;
    }
    ModifiedFlags[0] = 1;
    DeleteFragmentMode = 0;
    ModeStep = 0;
    DisableObjectMenus();
    Image->Refresh();
    BlinkOn = 0;
    BlickButton->SetDown(false);
    FindObjectMode = 0;
    FindButton->SetDown(false);
    ScreenPoints3.clear();
    StatusBar1->SetPanelText(4, "");
    return true;
}

bool TMapForm::StepInsertFragment(TMouseButton Button, int, int)
{
    if (EditStage == 7) {
        const int i = VertexAt(ScreenPoints3, ClickPoint);
        if (i < 0) {
            Ui().ShowMessage("Точка не найдена");
            return true;
        }
        PickIndex = i;
        EditStage = 8;
        const TPoint v = ScreenPoints3[static_cast<size_t>(i)];
        Circle(*MapCanvas, v.x, v.y, 2);
        StatusBar1->SetPanelText(4, "Укажите новые точки");
        ModeStep = 0;
        ScreenPoints2.assign(1, v);
        InsertRun.assign(1, v);
        return true;
    }
    if (EditStage != 8) return false;
    if (ModeStep < 0) ModeStep = 0;
    if (InsertRun.size() != static_cast<size_t>(ModeStep) + 1) {
        // a run not begun by the start-vertex click above: the points entered
        InsertRun = ScreenPoints2;
        InsertRun.resize(static_cast<size_t>(ModeStep) + 1);
    }
    if (Button != mbRight || ModeStep == 0) {
        ++ModeStep;
        ScreenPoints2.resize(static_cast<size_t>(ModeStep) + 1);
        ScreenPoints2[static_cast<size_t>(ModeStep)] = ClickPoint;
        InsertRun.resize(static_cast<size_t>(ModeStep) + 1);
        InsertRun[static_cast<size_t>(ModeStep)] = ClickPoint;
        return true;
    }
    // the right click names the end vertex
    const int i = VertexAt(ScreenPoints3, ClickPoint);
    if (i < 0) {
        Ui().ShowMessage("Точка не найдена");
        return true;
    }
    PickIndex2 = i;
    HitNumber = 0;
    SaveObjectCopy(CurrentObject);
    ArierMenu->SetEnabled(true);
    // The run replaces the vertices from the start to the end vertex, both
    // included: the end vertex closes the run so that it stays, and both
    // keep their exact map points (a ring through them stays closed).
    std::optional<TXY> startVertex, endVertex;
    if (IsVertexOfCurrent(PickIndex) && IsVertexOfCurrent(PickIndex2)) {
        startVertex = CurrentObject->Points[static_cast<size_t>(PickIndex)];
        endVertex = CurrentObject->Points[static_cast<size_t>(PickIndex2)];
    }
    TNn run = InsertRun;
    run.push_back(ScreenPoints3[static_cast<size_t>(i)]);
    ReplaceVertexRun(*MapCanvas, PickIndex, PickIndex2, run);
    if (startVertex && CurrentObject && CurrentObject->Points.size() >= run.size()) {
        // the run lies at the smaller index, turned round when the end
        // vertex comes first
        const size_t lo = static_cast<size_t>(std::min(PickIndex, PickIndex2)), hi = lo + run.size() - 1;
        const bool turned = PickIndex > PickIndex2;
        CurrentObject->Points[lo] = turned ? *endVertex : *startVertex;
        CurrentObject->Points[hi] = turned ? *startVertex : *endVertex;
    }
    InsertRun.clear();
    ModifiedFlags[0] = 1;
    InsertFragmentMode = 0;
    ModeStep = 0;
    EditStage = 0;
    DisableObjectMenus();
    Image->Refresh();
    StatusBar1->SetPanelText(4, "");
    ScreenPoints2.clear();
    ScreenPoints3.clear();
    return true;
}

bool TMapForm::StepDeletePoint(TMouseButton, int, int)
{
    SaveObjectCopy(CurrentObject);
    ArierMenu->SetEnabled(true);
    HitNumber = -1;
    bool wasClosed = false;
    if (CurrentObject) {
        const TObj& obj = *CurrentObject;
        wasClosed = IsArea(obj) && obj.Points.size() > 2 && obj.Points.front() == obj.Points.back();
        DeletePoint(*CurrentObject, *MapCanvas, ClickPoint.x, ClickPoint.y, HitNumber);
    }
    if (HitNumber == -1) {
        // the object is shown again as it was
        MapCanvas->Pen.Mode = pmCopy;
        if (CurrentObject) DrawObject(*CurrentObject, *MapCanvas, 0);
        Ui().ShowMessage("Точка не найдена");
        return true;
    }
    TObj& obj = *CurrentObject;
    if (wasClosed && obj.Points.size() > 1 && !(obj.Points.front() == obj.Points.back())) {
        // the first vertex of a closed area was deleted: the ring is closed
        // again at its new first vertex
        MapCanvas->Pen.Mode = pmNotXor;
        DrawObject(obj, *MapCanvas, 0);
        obj.Points.back() = obj.Points.front();
        MapCanvas->Pen.Mode = pmCopy;
        DrawObject(obj, *MapCanvas, 0);
    }
    DeletePointMode = 0;
    Image->Refresh();
    DisableObjectMenus();
    FindObjectMode = 0;
    FindButton->SetDown(false);
    ModifiedFlags[0] = 1;
    return true;
}

bool TMapForm::StepMoveObject(TMouseButton, int X, int Y)
{
    if (ModeStep != 1) return false;
    MoveObjectMode = 0;
    if (CurrentObject) {
        if (!ParallelMode) {
            MoveObject(*CurrentObject, *MapCanvas, PickIndex, X, Y);
        } else {
            const TXY p = ScreenToMap(ClickPoint.x, ClickPoint.y);
            SavedX = p.X - SavedX;
            SavedY = p.Y - SavedY;
            PasteObject(*MapCanvas, SavedY, SavedX);
            ReleaseClipboardPoints();
            if (CurrentObject) MoveObject(*CurrentObject, *MapCanvas, PickIndex, SavedPoint.x, SavedPoint.y);
        }
        ModifiedFlags[0] = 1;
    }
    ParallelMode = 0;
    DisableObjectMenus();
    Image->Refresh();
    BlinkOn = 0;
    BlickButton->SetDown(false);
    FindObjectMode = 0;
    FindButton->SetDown(false);
    StatusBar1->SetPanelText(4, "");
    ScreenPoints3.clear();
    return true;
}

bool TMapForm::StepPickHeldVertex(TMouseButton, int, int)
{
    if (ModeStep != 0) return false;
    MapCanvas->Pen.Color = clRed;
    const int i = VertexAt(ScreenPoints3, ClickPoint);
    if (i < 0 || (ParallelMode && !IsVertexOfCurrent(i))) {
        Ui().ShowMessage("Точка не найдена");
        return true;
    }
    PickIndex = i;
    ModeStep = 1;
    SavedPoint = ScreenPoints3[static_cast<size_t>(i)];
    if (ParallelMode) {
        SavedX = CurrentObject->Points[static_cast<size_t>(i)].X;
        SavedY = CurrentObject->Points[static_cast<size_t>(i)].Y;
        CopyObject();
        StatusBar1->SetPanelText(4, "Перемещайте.");
    }
    return true;
}

bool TMapForm::StepBindToNode(TMouseButton, int, int)
{
    double X = 0, Y = 0;
    HitTestNode(ClickPoint.x, ClickPoint.y, HitNumber, X, Y);
    if (HitNumber == -1) {
        Ui().ShowMessage("Узел не найден");
        return true;
    }
    if (!CurrentObject || CurrentObject->IsEmptied()) {
        Ui().ShowMessage("Объект не найден");
        return true;
    }
    SaveObjectCopy(CurrentObject);
    ArierMenu->SetEnabled(true);
    TObj& obj = *CurrentObject;
    const bool closed = IsArea(obj) && obj.Points.size() > 1 && obj.Points.front() == obj.Points.back();
    obj.EndNode = HitNumber;
    obj.Points.back() = TXY{X, Y};
    if (closed) obj.Points.front() = obj.Points.back();
    DrawObject(obj, *MapCanvas, 0);
    BindToNodeMode = 0;
    ModifiedFlags[0] = 1;
    FindObjectMode = 0;
    FindButton->SetDown(false);
    return true;
}

// ---- characteristics

bool TMapForm::StepCharsCorrect(TMouseButton, int X, int Y)
{
    FindCharsAt(CurrentChars, X, Y, HitNumber, SavedPoint.x, SavedPoint.y);
    if (HitNumber == -1 || !CharsOfCurrentObject()) {
        Ui().ShowMessage("Характеристика не найдена.");
        Circle(*MapCanvas, SavedPoint.x, SavedPoint.y, 2);
        return true;
    }
    SaveObjectCopy(CurrentObject);
    ArierMenu->SetEnabled(true);
    DrawChars(*CurrentChars, *MapCanvas, 1);
    ShowCharsForm(this, CurrentChars);
    if (CharsTextLength == 0) {
        ResetModes();
        DisableObjectMenus();
        StatusBar1->SetPanelText(4, "");
        return true;
    }
    SetCharsFont(*MapCanvas, *CurrentChars, CurrentFontName, CurrentBold, CurrentItalic, CurrentFontColor,
                 CurrentFontSize);
    DrawChars(*CurrentChars, *MapCanvas, 0);
    Image->Refresh();
    ModifiedFlags[0] = 1;
    ResetModes();
    DisableObjectMenus();
    StatusBar1->SetPanelText(4, "");
    return true;
}

bool TMapForm::StepCharsDelete(TMouseButton, int X, int Y)
{
    if (!CurrentObject || CurrentObject->CharsCount == 0) {
        Ui().ShowMessage("Характеристики нет.");
        return true;
    }
    FindCharsAt(CurrentChars, X, Y, HitNumber, SavedPoint.x, SavedPoint.y);
    if (HitNumber == -1 || !CharsOfCurrentObject()) {
        Ui().ShowMessage("Характеристика не найдена.");
        Circle(*MapCanvas, SavedPoint.x, SavedPoint.y, 2);
        return true;
    }
    DrawChars(*CurrentChars, *MapCanvas, 1);
    SaveObjectCopy(CurrentObject);
    ArierMenu->SetEnabled(true);
    if (CurrentObject->CharsCount > 0) {
        RemoveChars(); // the count follows the list
        ModifiedFlags[0] = 1;
    }
    ResetModes();
    CharsDeleteMode = 0;
    DisableObjectMenus();
    Image->Refresh();
    StatusBar2->SetPanelText(1, "");
    FindButton->SetDown(false);
    StatusBar1->SetPanelText(4, "Характеристика удалена.");
    return true;
}

bool TMapForm::StepCharsMove(TMouseButton, int X, int Y)
{
    if (ModeStep == 0) {
        FindCharsAt(CurrentChars, X, Y, HitNumber, SavedPoint.x, SavedPoint.y);
        if (HitNumber == -1 || !CharsOfCurrentObject()) {
            Ui().ShowMessage("Характеристика не найдена.");
            Circle(*MapCanvas, SavedPoint.x, SavedPoint.y, 2);
            return true;
        }
        Ui().ShowMessage("Укажите новое местоположение.");
        StatusBar1->SetPanelText(4, "");
        ModeStep = 1;
        SaveObjectCopy(CurrentObject);
        ArierMenu->SetEnabled(true);
        return true;
    }
    if (ModeStep != 1) return false;
    TChars* chars = CharsOfCurrentObject();
    if (!chars) {
        // the characteristic picked is gone (the object changed meanwhile)
        Ui().ShowMessage("Характеристика не найдена.");
        ModeStep = 0;
        return true;
    }
    const TXY p = ScreenToMap(ClickPoint.x, ClickPoint.y);
    const double dX = p.X - chars->Anchor1.X, dY = p.Y - chars->Anchor1.Y;
    chars->Anchor1 = TXY{chars->Anchor1.X + dX, chars->Anchor1.Y + dY};
    chars->Anchor2 = TXY{chars->Anchor2.X + dX, chars->Anchor2.Y + dY};
    ResetModes();
    DisableObjectMenus();
    MapCanvas->Pen.Mode = pmCopy;
    DrawChars(*chars, *MapCanvas, 0);
    StatusBar1->SetPanelText(4, "");
    Image->Refresh();
    ModifiedFlags[0] = 1;
    FindButton->SetDown(false);
    return true;
}

// The characteristic being made joins the current object and is drawn.
void TMapForm::AttachNewChars(bool WithStepBack)
{
    if (WithStepBack) {
        SaveObjectCopy(CurrentObject);
        ArierMenu->SetEnabled(true);
    }
    CurrentObject->AddChars(*CurrentChars);
    CurrentChars = &CurrentObject->Chars.back();
    ResetModes();
    DisableObjectMenus();
    StatusBar1->SetPanelText(4, "");
    MapCanvas->Pen.Mode = pmCopy;
    DrawChars(*CurrentChars, *MapCanvas, 0);
    ModifiedFlags[0] = 1;
    FindButton->SetDown(false);
}

bool TMapForm::StepCharsCreate(TMouseButton, int X, int Y)
{
    if (ModeStep != 0 && ModeStep != 1) return true;
    if (!CurrentObject || !CurrentChars) {
        ResetModes();
        return true;
    }
    if (CurrentObject->Chars.size() >= 255) {
        // the map file counts an object's characteristics in one byte
        Ui().ShowMessage("У объекта уже 255 характеристик.");
        ResetModes();
        DisableObjectMenus();
        StatusBar1->SetPanelText(4, "");
        return true;
    }
    if (ModeStep == 0) {
        ScreenPoints.assign(2, TPoint{});
        ScreenPoints[0] = ClickPoint;
        Circle(*MapCanvas, X, Y, 2);
        const int x2 = CurrentFontSize * CharsTextLength + ClickPoint.x;
        CurrentChars->Anchor1 = ScreenToMap(ClickPoint.x, ClickPoint.y);
        CurrentChars->Anchor2 = ScreenToMap(x2, ClickPoint.y);
        SetCharsFont(*MapCanvas, *CurrentChars, CurrentFontName, CurrentBold, CurrentItalic, CurrentFontColor,
                     CurrentFontSize);
        MapCanvas->MoveTo(ClickPoint.x, ClickPoint.y);
        if (CurrentChars->Orientation == 2) {
            StatusBar1->SetPanelText(4, "Укажите конец.");
            ModeStep = 1;
            return true;
        }
        AttachNewChars(true);
        return true;
    }
    // the end of a freely oriented characteristic
    if (ScreenPoints.size() < 2) {
        // a redraw between the clicks has emptied the work array: the first
        // click lies at the first anchor
        ScreenPoints.assign(2, MapToScreen(CurrentChars->Anchor1));
    }
    ScreenPoints[1] = ClickPoint;
    const TPoint p0 = ScreenPoints[0], p1 = ScreenPoints[1];
    MapCanvas->Pen.Mode = pmNotXor;
    MapCanvas->MoveTo(p0.x, p0.y);
    MapCanvas->LineTo(p1.x, p1.y);
    MapCanvas->Pen.Mode = pmCopy;
    double length = 0, angle = 0;
    Dirug(p0.x, p1.x, p0.y, p1.y, length, angle);
    // two clicks on one point give no direction: the text runs east
    if (angle == 9999) angle = 0;
    const long double s = static_cast<long double>(CurrentFontSize) * CharsTextLength;
    const TPoint end{p0.x + RoundEven(std::cos(static_cast<long double>(angle)) * s),
                     p0.y + RoundEven(std::sin(static_cast<long double>(angle)) * s)};
    CurrentChars->Anchor2 = ScreenToMap(end.x, end.y);
    AttachNewChars(false);
    ScreenPoints.clear();
    return true;
}

// ---- names and typed text

bool TMapForm::StepTextInput(TMouseButton, int, int)
{
    ModeStep = 0;
    // the box is a child of the map image: the click's place is its place
    Edit1->move(ClickPoint.x, ClickPoint.y);
    Edit1->setFocus();
    return true;
}

void TMapForm::TypedTextToName()
{
    const QString typed = Edit1->text();
    if (!typed.isEmpty()) {
        const std::string text = typed.toStdString();
        MapCanvas->TextOut(ClickPoint.x, ClickPoint.y, text);
        auto name = std::make_unique<TNazv>();
        name->Flag = 0;
        name->Size = 8;
        name->Layer = -1;
        name->DisplayText = text;
        const TXY first = ScreenToMap(ClickPoint.x, ClickPoint.y);
        ClickPoint.x += (static_cast<int>(typed.length()) + 1) * CurrentFontSize;
        const TXY second = ScreenToMap(ClickPoint.x, ClickPoint.y);
        name->SetPoints({first, second});
        ApplyCurrentFont(*MapCanvas, *name);
        AddCurrentName(std::move(name));
        NameCreateMode = 0;
        ModeStep = 0;
        DrawName(*CurrentName, *MapCanvas);
        ModifiedFlags[1] = 1;
    }
    Edit1->clear();
}

bool TMapForm::StepNameCreate(TMouseButton Button, int, int)
{
    if (ModeStep < 0) ModeStep = 0;
    if (ModeStep == 0 && (!CurrentName || CurrentName != NewNameHolder.get())) {
        // the name tool works on a name of its own, not yet in NameList
        auto name = std::make_unique<TNazv>();
        if (CurrentName && !InNameList(CurrentName)) {
            *name = *CurrentName;
        } else {
            name->Size = 8;
            name->Layer = -1;
        }
        CurrentName = name.get();
        NewNameHolder = std::move(name);
    }
    if (!CurrentName || CurrentName != NewNameHolder.get()) {
        // the name being made is gone meanwhile
        NameCreateMode = 0;
        ModeStep = 0;
        ScreenPoints.clear();
        return true;
    }
    if (ModeStep == 0) CurrentName->SetPoints({});
    TNazv& name = *CurrentName;
    if (ModeStep > 0 && ScreenPoints.size() < static_cast<size_t>(ModeStep) &&
        name.Points.size() == static_cast<size_t>(ModeStep)) {
        // a redraw between the clicks has emptied the rubber polyline's
        // points: they are those of the baseline entered
        MapToScreenPoints(name.Points, ScreenPoints);
    }
    if (Button != mbRight || ModeStep == 0) {
        ScreenPoints.resize(static_cast<size_t>(ModeStep) + 1);
        ScreenPoints[static_cast<size_t>(ModeStep)] = ClickPoint;
        ++ModeStep;
        name.Points.push_back(ScreenToMap(ClickPoint.x, ClickPoint.y));
        name.PointCount = static_cast<int32_t>(name.Points.size());
        return true;
    }

    // the right click ends the baseline
    MapCanvas->Brush.Style = bsClear;
    NameCreateMode = 0;
    uint8_t ok = 0;
    ShowVvodNazFrm(this, CurrentFontName, CurrentFontSize, CurrentItalic, CurrentBold, EditNameDisplay, EditNameText,
                   name.Layer, ok);
    name.DisplayText = EditNameDisplay;
    name.Text = EditNameText;
    const int drawn = std::min<int>(ModeStep, static_cast<int>(ScreenPoints.size()));
    auto erasePolyline = [&] {
        MapCanvas->Pen.Mode = pmNotXor;
        if (drawn > 0) MapCanvas->Polyline(ScreenPoints.data(), drawn);
    };
    if (!ok || name.ShownText().empty()) {
        if (ok) Ui().ShowMessage("Название не введено");
        erasePolyline();
        MapCanvas->Pen.Mode = pmCopy;
        ModeStep = 0;
        ScreenPoints.clear();
        return true;
    }
    MapCanvas->Pen.Mode = pmNotXor;
    ApplyCurrentFont(*MapCanvas, name);
    erasePolyline();
    MapCanvas->Pen.Mode = pmCopy;
    name.PointCount = static_cast<int32_t>(name.Points.size());
    if (name.PointCount > 1) AddCurrentName(std::move(NewNameHolder));
    ModeStep = 0;
    DrawName(name, *MapCanvas);
    ModifiedFlags[1] = 1;
    StatusBar1->SetPanelText(4, "");
    ScreenPoints.clear();
    return true;
}

bool TMapForm::StepNameDelete(TMouseButton, int X, int Y)
{
    TPoint at;
    if (!PickName(*this, X, Y, at)) return true;
    SaveNameCopy(*CurrentName);
    ArierNazMenu->SetEnabled(true);
    NameEraseFlag = 1;
    DrawName(*CurrentName, *MapCanvas);
    Image->Refresh();
    DeleteCurrentName();
    NameDeleteMode = 0;
    NameEraseFlag = 0;
    ModifiedFlags[1] = 1;
    MapCanvas->Font.Color = CurrentFontColor;
    StatusBar1->SetPanelText(4, "Название удалено.");
    return true;
}

bool TMapForm::StepNameMove(TMouseButton, int X, int Y)
{
    if (EditStage == 0) {
        if (!PickName(*this, X, Y, SavedPoint)) return true;
        NameEraseFlag = 1;
        DrawName(*CurrentName, *MapCanvas);
        SaveNameCopy(*CurrentName);
        ArierNazMenu->SetEnabled(true);
        NameEraseFlag = 0;
        ModeStep = 0;
        EditStage = 1;
        StatusBar1->SetPanelText(4, "Укажите новое местоположение.");
        return true;
    }
    if (EditStage != 1 || ModeStep != 0) return false;
    if (!InNameList(CurrentName)) {
        // the picked name is gone meanwhile
        Ui().ShowMessage("Название не найдено");
        EditStage = 0;
        return true;
    }
    const TXY to = ScreenToMap(ClickPoint.x, ClickPoint.y), from = ScreenToMap(SavedPoint.x, SavedPoint.y);
    const double dX = to.X - from.X, dY = to.Y - from.Y;
    for (TXY& p : CurrentName->Points) p = TXY{p.X + dX, p.Y + dY};
    DrawName(*CurrentName, *MapCanvas);
    ModeStep = 1;
    NameMoveMode = 0;
    ModifiedFlags[1] = 1;
    Image->Refresh();
    EditStage = 10;
    StatusBar1->SetPanelText(4, "");
    return true;
}

bool TMapForm::StepNameFont(TMouseButton, int X, int Y)
{
    TPoint at;
    if (!PickName(*this, X, Y, at)) return true;
    ApplyCurrentFont(*MapCanvas, *CurrentName);
    DrawName(*CurrentName, *MapCanvas);
    MapCanvas->Pen.Mode = pmCopy;
    ModifiedFlags[1] = 1;
    Image->Refresh();
    NameFontMode = 0;
    return true;
}

bool TMapForm::StepNameCorrect(TMouseButton, int X, int Y)
{
    TPoint at;
    if (!PickName(*this, X, Y, at)) return true;
    TNazv& name = *CurrentName;
    NameEraseFlag = 1;
    DrawName(name, *MapCanvas);
    StatusBar1->SetPanelText(4, "К-во точек=" + IntToStr(name.PointCount));
    NameEraseFlag = 0;
    MapCanvas->Brush.Style = bsClear;
    ShowFontViewFrm(this, name.ShownText(), name.FontName, name.Size, name.Italic, name.Bold);
    EditNameText = name.Text;
    EditNameDisplay = name.DisplayText;
    NameCorrectMode = 0;
    ShowVvodNazFrm(this, CurrentFontName, CurrentFontSize, CurrentItalic, CurrentBold, EditNameDisplay, EditNameText,
                   name.Layer, NameCorrectMode);
    if (NameCorrectMode) {
        name.DisplayText = EditNameDisplay;
        name.Text = EditNameText;
        ApplyCurrentFont(*MapCanvas, name);
        DrawName(name, *MapCanvas);
        MapCanvas->Pen.Mode = pmCopy;
        ModifiedFlags[1] = 1;
        NameCorrectMode = 0;
        Image->Refresh();
        StatusBar1->SetPanelText(4, "");
    } else {
        DrawName(name, *MapCanvas);
    }
    return true;
}

// ---- nodes, orientation control points and measuring

bool TMapForm::StepNodeCreate(TMouseButton Button, int X, int Y)
{
    if (Button == mbLeft) {
        Circle(*MapCanvas, X, Y, 3);
        const TXY p = ScreenToMap(X, Y);
        AddNode(p.X, p.Y);
        NodesModified = 1;
    } else if (Button == mbRight) {
        NodeCreateMode = 0;
    }
    return true;
}

bool TMapForm::StepNodeMove(TMouseButton, int X, int Y)
{
    if (ModeStep == 0) {
        double nx = 0, ny = 0;
        HitTestNode(ClickPoint.x, ClickPoint.y, HitNumber, nx, ny);
        if (HitNumber == -1 || !CurrentNode) {
            Ui().ShowMessage("Узел не найден");
            return true;
        }
        ModeStep = 1;
        MapCanvas->Pen.Mode = pmNotXor;
        Circle(*MapCanvas, ClickPoint.x, ClickPoint.y, 3);
        StatusBar1->SetPanelText(4, "Укажите новое местоположение.");
        return true;
    }
    if (ModeStep != 1) return false;
    const bool known =
        CurrentNode && std::any_of(NodeList.begin(), NodeList.end(), [](const auto& n) { return n.get() == CurrentNode; });
    if (!known) {
        // the node picked is gone meanwhile
        Ui().ShowMessage("Узел не найден");
        ModeStep = 0;
        return true;
    }
    const TXY p = ScreenToMap(X, Y);
    CurrentNode->X = p.X;
    CurrentNode->Y = p.Y;
    NodesModified = 1;
    MapCanvas->Pen.Mode = pmCopy;
    Circle(*MapCanvas, X, Y, 3);
    NodeMoveMode = 0;
    MoveNode(*MapCanvas, CurrentNode->Number);
    ModifiedFlags[0] = 1;
    StatusBar1->SetPanelText(4, "");
    return true;
}

bool TMapForm::StepOrnPoints(TMouseButton Button, int, int)
{
    if (Button == mbRight) {
        OrnPointsMode = 0;
        ModeStep = 0;
        return true;
    }
    if (Button != mbLeft) return true;
    if (ModeStep < 0) ModeStep = 0;
    if (ModeStep >= static_cast<int32_t>(ImageControlPoints.size())) {
        Ui().ShowMessage("Введено пять ориентирных точек: больше ввести нельзя.");
        return true;
    }
    StatusBar1->SetPanelText(4, "");
    MapCanvas->Pen.Color = clYellow;
    MapCanvas->Rectangle(ClickPoint.x - 3, ClickPoint.y - 3, ClickPoint.x + 3, ClickPoint.y + 3);
    double X = 0, Y = 0, H = 0, Ldeg = 0;
    // The point's kind becomes the map's coordinate kind only when one was
    // entered: a cancelled dialog leaves the map's kind as it was.
    uint8_t kind = 0;
    ShowOrnDlgFrm(this, 0, X, Y, H, Ldeg, kind);
    if (kind == 0) return true;
    CoordKind = kind;
    ++ModeStep;
    const size_t k = static_cast<size_t>(ModeStep) - 1;
    ImageControlPoints[k] = TXY{static_cast<double>(ClickPoint.x), static_cast<double>(ClickPoint.y)};
    GroundControlPoints[k] = TXY{X, Y};
    OrnPointCount = ModeStep;
    if (CoordKind == 1) ActiveOrn.L0 = 0;
    else if (CoordKind == 2) RunningSum += Ldeg;
    return true;
}

bool TMapForm::StepMeasure(TMouseButton Button, int X, int Y)
{
    if (ViewScale <= 0) return true;
    if (ModeStep < 0) ModeStep = 0;
    if (Button != mbRight || ModeStep == 0) {
        if (ModeStep > 0 && WorkPoints.size() < static_cast<size_t>(ModeStep) + 1) {
            // A redraw between the clicks has emptied the work arrays: the
            // points before are gone, and the measurement starts again here
            // rather than measure from a point that is not there.
            ModeStep = 0;
            RunningSum = 0;
        }
        ++ModeStep;
        int sx = X, sy = Y;
        double mx = 0, my = 0;
        if (Precision->Checked()) {
            PickPicket(sx, sy, HitNumber, PickIndex, mx, my);
            if (HitNumber == -1) {
                Ui().ShowMessage("Точка не найдена");
                --ModeStep;
                return true;
            }
        } else {
            const TXY p = ScreenToMap(sx, sy);
            mx = p.X;
            my = p.Y;
        }
        const size_t k = static_cast<size_t>(ModeStep);
        ScreenPoints.resize(k + 1);
        WorkPoints.resize(k + 1);
        ScreenPoints[k] = TPoint{sx, sy};
        WorkPoints[k] = TXY{mx, my};
        std::string text;
        if (PlaneMetres()) {
            if (MeasureInDegrees) {
                double B = 0, L = 0;
                Mxybl(mx, my - 500000, B, L);
                text = GeoKor2(B, L + AxialMeridian);
            } else {
                text = "X=" + FormatFixed(mx, 8, 2) + " Y=" + FormatFixed(my, 9, 2);
            }
        } else {
            if (MeasureInDegrees) text = GeoKor2(mx, my);
            double px = 0, py = 0;
            Mblxy(mx, my, AxialMeridian, px, py);
            py += 500000;
            if (!MeasureInDegrees) text = "X=" + FormatFixed(px, 8, 2) + " Y=" + FormatFixed(py, 9, 2);
            WorkPoints[k] = TXY{px, py};
        }
        if (ModeStep >= 2) {
            const double d = GeoDistanse(WorkPoints[k - 1].X, WorkPoints[k - 1].Y, WorkPoints[k].X, WorkPoints[k].Y);
            RunningSum += d;
            text += "  L=" + FormatFixed(d, 10, 1) + " м." + " Сумма=" + FormatFixed(RunningSum, 10, 1) + " м.";
        }
        StatusBar1->SetPanelText(4, text);
        return true;
    }

    // the right click ends the measurement
    const size_t n = std::min(static_cast<size_t>(ModeStep), WorkPoints.empty() ? 0 : WorkPoints.size() - 1);
    if (n > 2) {
        // the last point entered gives way to the first, closing the ring
        WorkPoints[n] = WorkPoints[1];
        const double A = Area(WorkPoints, static_cast<int32_t>(n)) / 10000;
        MeasuredValue = A;
        StatusBar1->SetPanelText(4, "Площадь=" + FormatFixed(A / 100, 10, 2) + " кв.км  =" + FormatFixed(A, 10, 2) +
                                        " га");
    }
    StatusBar1->SetPanelText(5, "");
    MeasureMode = 0;
    GeocordButton->SetDown(false);
    MapCanvas->Pen.Mode = pmNotXor;
    const size_t drawn = std::min(static_cast<size_t>(ModeStep), ScreenPoints.empty() ? 0 : ScreenPoints.size() - 1);
    if (drawn > 0) MapCanvas->Polyline(ScreenPoints.data() + 1, static_cast<int>(drawn));
    MapCanvas->Pen.Mode = pmCopy;
    WorkPoints.clear();
    ScreenPoints.clear();
    return true;
}
