// The commands both programs share that act at once, without a mouse mode:
// the edits of the picked object of "Редактор" (delete, reverse, new code or
// layer, close, open), the object step back, the display switches of
// "Настройки", the current layer and the font of new names, the drawing
// order, the highlight of the current code, the code replacement, the
// colour dialog, the area fills, dividing the map, the font of all names
// and the print command.
//
// The object items are enabled only while an object is picked, so
// CurrentObject is the picked object; still, a command that finds no current
// object in the map does nothing. Most of them first keep a step-back copy.
#include "mainwin/MapForm.h"

#include "common/DVarGlob.h"
#include "common/Edition.h"
#include "dialogkit/DivideMapUnit.h"
#include "dialogkit/DivideMapUnit1.h"
#include "dialogkit/PrnEshelUnit.h"
#include "dialogkit/SloiObjUnit.h"
#include "geocalc/GeoCalcCpp.h"
#include "mainwin/Hourglass.h"
#include "model/ColorUnit.h"
#include "model/CutUnit.h"
#include "model/DrawObjUnit.h"
#include "model/NazDraw.h"
#include "model/NazGaz.h"
#include "model/ObjBufUnit.h"
#include "model/ObjInfoUnit.h"
#include "model/OrderUnit.h"
#include "model/RedMObj.h"
#include "model/SemChangeUnit.h"
#include "model/TObjUn.h"
#include "platform/Colors.h"
#include "platform/Files.h"
#include "platform/Numbers.h"
#include "platform/UiServices.h"

#include <QLocale>
#include <QTime>

#include <algorithm>
#include <exception>
#include <optional>
#include <string>

namespace {

const char* const kNoMap = "Нет карты.";

void Toggle(TMenuItem& Item)
{
    Item.SetChecked(!Item.Checked());
}

// The place of an object in ObjectList; end() when it is not there.
TObjList::iterator Find(const TObj* Obj)
{
    return std::find_if(ObjectList.begin(), ObjectList.end(), [Obj](const auto& o) { return o.get() == Obj; });
}

// ---- area fills

// Fill: 7 background, 8 point signs, 9 both; a smoothed outline (10) keeps
// its smoothing, any other shape gives way to the plain fill.
uint8_t Filled(uint8_t s, uint8_t fill)
{
    return s == 10 ? static_cast<uint8_t>(fill + 10) : fill;
}

uint8_t Unfilled(uint8_t s)
{
    switch (s) {
    case 7:
    case 8:
    case 9: return 0;
    case 17:
    case 18:
    case 19: return 10;
    default: return s;
    }
}

bool IsArea(const TObj& o)
{
    return o.Kind == 3 || o.Kind == 5;
}

// The picked object, when it is an area, gets the fill.
void FillOne(TMapForm& f, uint8_t fill)
{
    if (!CurrentObject) {
        // the survey edition's items are switched off also without one
        if (IsGpsEdition()) f.DisableObjectMenus();
        return;
    }
    if (IsArea(*CurrentObject)) {
        CurrentObject->Shape = Filled(CurrentObject->Shape, fill);
        f.ModifiedFlags[0] = 1;
    } else {
        Ui().ShowMessage("Объект не площадной.");
    }
    f.DisableObjectMenus();
}

// Every area of the picked object's code gets the fill (fill 0: the fill
// removed).
void FillOfType(TMapForm& f, uint8_t fill)
{
    if (ObjectList.empty() || !CurrentObject) return;
    const int32_t code = CurrentObject->Code;
    {
        THourglass hourglass;
        for (const auto& o : ObjectList)
            if (o->Code == code && IsArea(*o)) o->Shape = fill == 0 ? Unfilled(o->Shape) : Filled(o->Shape, fill);
    }
    f.ModifiedFlags[0] = 1;
    f.DisableObjectMenus();
    f.BlinkOn = 0;
    f.BlickButton->SetDown(false);
    f.FindObjectMode = 0;
    f.FindButton->SetDown(false);
}

} // namespace

void TMapForm::DrawOne(TObj& Obj, TCanvas& Canvas)
{
    CurrentObject = &Obj;
    try {
        DrawObject(Obj, Canvas, 0);
    } catch (const std::exception&) {
        Ui().ShowMessage("Ошибка в объекте N=" + IntToStr(Obj.Number));
    }
}

// ---------------------------------------------------------------------------
TObj* TMapForm::EditedObject() const
{
    if (!CurrentObject) return nullptr;
    for (const auto& o : ObjectList)
        if (o.get() == CurrentObject) return CurrentObject;
    return nullptr;
}

TObj* TMapForm::PickedObject() const
{
    if (!BlinkOn || NameSearchMode) return nullptr;
    return EditedObject();
}

void TMapForm::SaveStepBackCopy()
{
    SaveObjectCopy(CurrentObject);
    ArierMenu->SetEnabled(true);
}

void TMapForm::DeleteObjMenuClick()
{
    ResetModes();
    MapCanvas->Pen.Mode = pmNotXor;
    TObj* obj = EditedObject();
    if (!obj) return;
    SaveStepBackCopy();
    if (obj->Kind == 4) {
        // a complex object stays in the map as a plain line
        obj->Kind = 2;
        DrawOne(*obj, *MapCanvas);
    } else {
        // drawn once more in not-xor, which takes it off the screen; its
        // vertices and characteristics stay with the step-back copy
        DrawOne(*obj, *MapCanvas);
        DeleteObject(*obj);
    }
    Image->Refresh();
    ModifiedFlags[0] = 1;
    FindButton->SetDown(false);
    DisableObjectMenus();
}

void TMapForm::ChangDirectionClick()
{
    TObj* obj = EditedObject();
    if (!obj) return;
    SaveStepBackCopy();
    ReverseObject(*obj);
    ModifiedFlags[0] = 1;
    DisableObjectMenus();
}

void TMapForm::ChangeSemMenuClick()
{
    TObj* obj = EditedObject();
    if (!obj) return;
    if (CurrentCode == -1) {
        // no semantics chosen: the object would take a code of none
        Ui().ShowMessage("Присвойте семантику!");
        return;
    }
    SaveStepBackCopy();
    obj->Code = CurrentCode;
    obj->PenColor = CurrentPenColor;
    obj->PenWidth = CurrentPenWidth;
    obj->PenStyle = CurrentPenStyle;
    obj->BrushStyle = CurrentBrushStyle;
    obj->BrushColor = CurrentBrushColor;
    // a survey point's label is its description, which the new code drops
    if (IsGpsEdition()) obj->Label.clear();
    DisableObjectMenus();
    BlinkOn = 0;
    BlickButton->SetDown(false);
    ModifiedFlags[0] = 1;
}

void TMapForm::SloiChangeMenuClick()
{
    TObj* obj = EditedObject();
    if (!obj) return;
    obj->Layer = CurrentLayer;
    ModifiedFlags[0] = 1;
    DisableObjectMenus();
}

void TMapForm::zmknutMenuClick()
{
    BlinkOn = 0;
    BlickButton->SetDown(false);
    TObj* obj = EditedObject();
    if (!obj || obj->IsEmptied() || obj->Points.empty()) return;
    SaveStepBackCopy();
    const TXY first = obj->Points.front();
    obj->AddPoint(first);
    obj->Kind = 3;
    DisableObjectMenus();
    ModifiedFlags[0] = 1;
}

void TMapForm::RazmkMenuClick()
{
    TObj* obj = EditedObject();
    if (!obj || obj->IsEmptied() || obj->Points.empty()) return;
    SaveStepBackCopy();
    obj->Points.pop_back();
    obj->PointCount = static_cast<int32_t>(obj->Points.size());
    obj->Kind = 2;
    DisableObjectMenus();
    ModifiedFlags[0] = 1;
    BlickButton->SetDown(false);
    BlinkOn = 0;
}

// ---------------------------------------------------------------------------
void TMapForm::ArierMenuClick()
{
    if (ObjectUndoList.empty()) {
        BlinkOn = 0;
        BlickButton->SetEnabled(false);
        BlickButton->SetDown(false);
        ArierMenu->SetEnabled(false);
        return;
    }
    // the object's vertices, code and characteristics back (or the whole
    // object, when it was deleted); it becomes current and ScreenPoints3
    // holds its screen points for the blink. The map is marked changed: it
    // no longer matches a file saved after the edit.
    if (StepBackObject()) ModifiedFlags[0] = 1;
    BlinkOn = 1;
    BlickButton->SetEnabled(true);
    BlickButton->SetDown(true);
    if (ObjectUndoList.empty()) ArierMenu->SetEnabled(false);
}

// ---------------------------------------------------------------------------
void TMapForm::NazShowClick()
{
    Toggle(*NazShow);
}

void TMapForm::SemnShowClick()
{
    Toggle(*SemnShow);
    if (QAction* box = Component("ComboBox1")) box->setVisible(SemnShow->Checked());
}

void TMapForm::ShowCharMenuClick()
{
    Toggle(*ShowCharMenu);
    ShowCharacteristics = ShowCharMenu->Checked() ? 1 : 0;
}

void TMapForm::PrecisionClick()
{
    Toggle(*Precision);
}

void TMapForm::FontButtonClick()
{
    if (!Ui().FontDialog(FontDialog1)) return;
    CurrentBold = 0;
    CurrentItalic = 0;
    MapCanvas->Font.Name = FontDialog1.Name;
    MapCanvas->Font.Size = FontDialog1.Size;
    MapCanvas->Font.Color = FontDialog1.Color;
    MapCanvas->Font.Style = FontDialog1.Style;
    CurrentFontName = FontDialog1.Name;
    if (FontDialog1.Style == fsBold) CurrentBold = 1;
    if (FontDialog1.Style == fsItalic) CurrentItalic = 1;
    if (FontDialog1.Style == (fsBold | fsItalic)) {
        CurrentBold = 1;
        CurrentItalic = 1;
    }
    CurrentFontSize = static_cast<uint8_t>(std::clamp(FontDialog1.Size, 0, 255));
    // a system colour (the high byte set) is no colour of the map
    CurrentFontColor = (FontDialog1.Color & 0xFF000000u) ? clBlack : FontDialog1.Color;
}

// ---------------------------------------------------------------------------
void TMapForm::SloyShowButtonClick()
{
    std::string name;
    int32_t index = -1;
    ShowSloiObjFrm(this, name, index);
    CurrentLayer = index;
    ChosenLayerName = name;
    StatusBar2->SetPanelText(0, "Слой: " + name);
}

void TMapForm::BringToFirstClick()
{
    if (MapFileName.empty()) {
        Ui().ShowMessage(kNoMap);
        return;
    }
    const auto at = Find(CurrentObject);
    if (at == ObjectList.end()) return;
    std::rotate(ObjectList.begin(), at, at + 1);
    OrderChanged(false);
}

void TMapForm::SendToLastClick()
{
    if (MapFileName.empty()) {
        Ui().ShowMessage(kNoMap);
        return;
    }
    const auto at = Find(CurrentObject);
    if (at == ObjectList.end()) return;
    std::rotate(at, at + 1, ObjectList.end());
    OrderChanged(false);
}

void TMapForm::BringtofrontClick()
{
    if (MapFileName.empty()) {
        Ui().ShowMessage(kNoMap);
        return;
    }
    AreasToFront();
    OrderChanged(true);
}

void TMapForm::SendToBackClick()
{
    if (MapFileName.empty()) {
        Ui().ShowMessage(kNoMap);
        return;
    }
    AreasToEnd();
    OrderChanged(true);
}

// The end of every order command: the map changed, the pick ended; the group
// commands also end the find.
void TMapForm::OrderChanged(bool Group)
{
    ModifiedFlags[0] = 1;
    DisableObjectMenus();
    BlickButton->SetDown(false);
    BlinkOn = 0;
    if (Group) {
        FindButton->SetDown(false);
        FindObjectMode = 0;
    }
}

// ---------------------------------------------------------------------------
void TMapForm::ShowObjSemClick()
{
    if (MapFileName.empty()) {
        Ui().ShowMessage(kNoMap);
        return;
    }
    const TKeepCurrentObject keep;
    KfUv->SetDown(false);
    THourglass hourglass;
    BlinkOn = 0;
    BlickButton->SetDown(false);
    FindObjectMode = 0;
    FindButton->SetDown(false);
    ScreenPoints3.clear();
    MapCanvas->Brush.Style = bsSolid;
    MapCanvas->Pen.Mode = pmCopy;
    {
        // the progress panel goes back to text also when the loop fails
        TProgress progress(static_cast<int>(std::min<size_t>(ObjectList.size(), 0x7fffffff)), false);
        int k = 0;
        for (const auto& item : ObjectList) {
            progress.Step(++k);
            TObj& o = *item;
            if (o.Code != CurrentCode) continue;
            CurrentObject = &o;
            try {
                if (LayerFilter) {
                    for (const int32_t code : ChosenCodes)
                        if (code == o.Code) DrawObject(o, *MapCanvas, 1);
                } else {
                    DrawObject(o, *MapCanvas, 1);
                }
            } catch (const std::exception&) {
                Ui().ShowMessage("Ошибка в объекте N=" + IntToStr(o.Number));
            }
        }
    }
    hourglass.Release();
    Image->Refresh();
}

void TMapForm::SemChangeGrupClick()
{
    if (MapFileName.empty()) {
        Ui().ShowMessage(kNoMap);
        return;
    }
    const TKeepCurrentObject keep;
    ShowSemChangeFrm(this);
}

// ---------------------------------------------------------------------------
// "Изменить цвет": the pen and brush dialog for the picked object or every
// object of its code; the dialog itself gives them the choice.
void TMapForm::ColorButtonClick()
{
    if (MapFileName.empty()) {
        Ui().ShowMessage("Нет карты.");
        return;
    }
    if (!CurrentObject) return;
    if (ShowColorForm(this, StatusBar1->PanelText(4)) == mrOk) {
        ModifiedFlags[0] = 1;
        ShowButtonClick();
    }
    DisableObjectMenus();
}

// ---------------------------------------------------------------------------
// Area fills

void TMapForm::FonFillOneMenuClick()
{
    FillOne(*this, 7);
}

void TMapForm::ZnachkiOneMenuClick()
{
    FillOne(*this, 8);
}

void TMapForm::FonZnakOneMenuClick()
{
    FillOne(*this, 9);
}

void TMapForm::DeleteFonOneMenuClick()
{
    if (!CurrentObject) return;
    CurrentObject->Shape = Unfilled(CurrentObject->Shape);
    ModifiedFlags[0] = 1;
}

void TMapForm::FonFillAllMenuClick()
{
    FillOfType(*this, 7);
}

void TMapForm::ZnachkiAllMenuClick()
{
    FillOfType(*this, 8);
}

void TMapForm::FonZnakAllMenuClick()
{
    FillOfType(*this, 9);
}

void TMapForm::DeleteFonAllMenuClick()
{
    FillOfType(*this, 0);
}

// ---------------------------------------------------------------------------
// Вырезать карту

// "Разделить карту": only what lies inside the new sheet's corners stays;
// the view becomes the new sheet (shown at the next redraw).
void TMapForm::DivideMapMenuClick()
{
    if (MapFileName.empty()) {
        Ui().ShowMessage("Нет карты.");
        return;
    }
    WorkPoints.assign(5, TXY{});
    uint8_t ok = 0;
    double north = 0, south = 0, west = 0, east = 0;
    if (CoordKind == 2 && ActiveOrn.Units == 1) {
        ShowDivideMapFrm(this, WorkPoints, AxialMeridian, ViewXTop, ViewXBottom, ViewYRight, ViewYLeft, ok);
        if (ok && WorkPoints.size() >= 4) {
            double b, l;
            Mxybl(WorkPoints[0].X, WorkPoints[0].Y - 500000.0, b, l);
            north = b;
            Mxybl(WorkPoints[3].X, WorkPoints[3].Y - 500000.0, b, l);
            south = b;
            west = l + AxialMeridian;
            Mxybl(WorkPoints[2].X, WorkPoints[2].Y - 500000.0, b, l);
            east = l + AxialMeridian;
        }
    } else if (CoordKind == 1 || CoordKind == 2) {
        ShowDivideMapFrm1(this, WorkPoints, ViewXTop, ViewXBottom, ViewYRight, ViewYLeft, ok);
        if (ok && WorkPoints.size() >= 4) {
            north = WorkPoints[0].X;
            east = WorkPoints[2].Y;
            south = WorkPoints[3].X;
            west = WorkPoints[3].Y;
        }
    }
    if (ok && WorkPoints.size() >= 4) {
        SelectionList.clear();
        bool cut = false;
        {
            THourglass hourglass;
            // in the survey edition the object picked before stays the current one
            std::optional<TKeepCurrentObject> keep;
            if (IsGpsEdition()) keep.emplace();
            cut = CutMapToPolygon(*MapCanvas, 0, WorkPoints, ActiveOrn.Units); // refuses an empty ring
        }
        if (cut) { // the map lost what lay outside: it must be saved
            ViewXTop = north;
            ViewXBottom = south;
            ViewYLeft = west;
            ViewYRight = east;
            ModifiedFlags[0] = 1;
            ModifiedFlags[1] = 1;
        }
    }
    WorkPoints.clear();
}

// ---------------------------------------------------------------------------
// Названия

// "Сменить шрифт у всех названий": every name takes the current font.
void TMapForm::FontChangeMenuClick()
{
    // the survey edition does nothing on a map without names
    if (IsGpsEdition() && NameList.empty()) return;
    if (MapCanvas)
        for (const auto& n : NameList) ApplyCurrentFont(*MapCanvas, *n);
    {
        const TKeepCurrentObject keep;
        ShowButtonClick();
    }
    ModifiedFlags[1] = 1;
}

// ---------------------------------------------------------------------------
// Printing

// The print command: the print scale dialog, the frame's files when a frame
// is asked, then the page route of the program (A0: the printer's canvas,
// A3: a metafile).
void TMapForm::PrintButtonClick()
{
    BlinkOn = 0;
    BlickButton->SetDown(false);
    FindObjectMode = 0;
    FindButton->SetDown(false);
    if (MapFileName.empty()) {
        Ui().ShowMessage("Нет карты.");
        return;
    }
    // The dialog's choice becomes the shared factor and scale; a dialog
    // closed without a scale leaves them as the last print had them.
    uint8_t pageKind = 0, frame = 0;
    long double factor = 0;
    double scale = 0;
    ShowPrnEshelFrm(this, factor, scale, pageKind, frame);
    if (factor == 0) return;
    DeviceFactor = factor;
    ScaleDenominator = scale;
    if (frame) {
        const std::string ort = CompanionFile(MapFileName, ".ort");
        if (!FileExists(ort)) {
            Ui().ShowMessage("Создайте файл - " + ChangeFileExt(MapFileName, ".ort"));
            return;
        }
        if (!FileExists(CompanionFile(MapFileName, ".zof"))) {
            Ui().ShowMessage("Создайте файл с зарамочным оформлением");
            return;
        }
    }
    // the object picked before stays the current one after the object pass
    const TKeepCurrentObject keep;
    if (pageKind == 0) {
        PrnCanvA0(frame != 0, DeviceFactor, ScaleDenominator, ViewXTop, ViewYLeft, ViewXBottom, ViewYRight,
                  AxialMeridian);
    } else if (pageKind == 3) {
        PrnMetaA3(frame != 0, DeviceFactor, ScaleDenominator);
    }
}

// ---------------------------------------------------------------------------
// The view

// "Увеличить": arms the zoom rectangle, or disarms it when it is armed. The
// survey edition resets the modes first and leaves the edit stage and the
// down state of the button without a map as they are.
void TMapForm::KfUvClick()
{
    const bool gps = IsGpsEdition();
    if (MapFileName.empty()) {
        if (!gps) KfUv->SetDown(false);
        Ui().ShowMessage("Нет карты.");
        return;
    }
    if (gps) ResetModes();
    GeocordButton->SetDown(false);
    if (ZoomState != 0) {
        KfUv->SetDown(false);
        ZoomState = 0;
    } else {
        KfUv->SetDown(true);
        ModeStep = 0;
        NameHitIndex = 0;
        ZoomState = 1;
    }
    if (!gps) {
        EditStage = 0;
        MeasureMode = 0;
    }
    MapCanvas->Brush.Style = bsSolid;
}

// "Вывести": the names drawn over the map (the survey edition's with the
// contour numbers always).
void TMapForm::VyvNazvClick()
{
    if (NamesFileName.empty()) {
        Ui().ShowMessage("Нет файла названий.");
        return;
    }
    MapCanvas->Pen.Mode = pmCopy;
    MapCanvas->Font.Color = clBlack;
    {
        THourglass hourglass;
        DrawAllNames(*MapCanvas, NazShow->Checked() ? 1 : 0, IsGpsEdition() ? 1 : ShowContourNumbers);
    }
    Image->Refresh();
}

// The 500 ms timer: the picked object (or the name found) blinks red and
// yellow while BlinkOn is set (a point object, or one screen point, as a
// small circle), and panel 1 shows the time. The survey edition counts the
// blinks from 0 to 15, the main program from 1 to 16.
void TMapForm::Timer1Timer()
{
    const bool gps = IsGpsEdition();
    int n = 0;
    if (BlinkOn && CurrentObject) {
        n = NameSearchMode ? static_cast<int>(ScreenPoints3.size()) - 1 : CurrentObject->PointCount;
        // never past the screen points the find left
        n = std::min(n, static_cast<int>(ScreenPoints3.size()));
    }
    BlinkCounter = gps ? (BlinkCounter + 1) % 16 : BlinkCounter % 16 + 1;
    const TColor colour = BlinkCounter % 2 == 1 ? clRed : clYellow;
    // the survey edition touches the pen only while something blinks
    if (!gps || (BlinkOn && CurrentObject)) {
        MapCanvas->Pen.Mode = pmCopy;
        if (CurrentObject && CurrentObject->PenStyle == psClear) MapCanvas->Pen.Style = psSolid;
    }
    if (BlinkOn && n > 0) {
        const TPoint p0 = ScreenPoints3[0];
        for (int i = 0; i < n; ++i) {
            MapCanvas->Pen.Color = colour;
            if (CurrentObject->Kind == 1 || n == 1) {
                MapCanvas->Ellipse(p0.x - 3, p0.y - 3, p0.x + 3, p0.y + 3);
                if (gps) break; // one circle
            } else if (i == 0) {
                MapCanvas->MoveTo(p0.x, p0.y);
            } else {
                MapCanvas->LineTo(ScreenPoints3[i].x, ScreenPoints3[i].y);
            }
        }
        if (FormSelectMode && CurrentObject->PointCount > 0)
            MapCanvas->Ellipse(p0.x - 2, p0.y - 2, p0.x + 2, p0.y + 2);
        Image->Refresh();
    }
    StatusBar1->SetPanelText(1, QLocale::system().toString(QTime::currentTime(), QLocale::ShortFormat).toStdString());
}

// The choice in the semantics box.
void TMapForm::KodSem()
{
    SelectSemantics();
}
