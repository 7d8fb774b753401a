// The survey edition's commands on the picked object and on the whole map:
// the step back, closing and opening, the drawing order, the code of one
// object or of a group, the highlight of a code, dividing the map, colours,
// fills and fonts.
#include "gps/GpsMapCmds.h"

#include "common/DVarGlob.h"
#include "common/MainFormBase.h"
#include "dialogkit/DivideMapUnit.h"
#include "dialogkit/DivideMapUnit1.h"
#include "geocalc/GeoCalcCpp.h"
#include "gps/GpsUnit.h"
#include "model/CharsUnit.h"
#include "model/ColorUnit.h"
#include "model/CutUnit.h"
#include "model/DrawObjUnit.h"
#include "model/NazDraw.h"
#include "model/NazGaz.h"
#include "model/ObjBufUnit.h"
#include "model/OrderUnit.h"
#include "model/SemChangeUnit.h"
#include "model/TObjUn.h"
#include "platform/Colors.h"
#include "platform/Hourglass.h"
#include "platform/Numbers.h"

#include <algorithm>
#include <exception>
#include <functional>

namespace {

bool IsArea(const TObj& Obj)
{
    return Obj.Kind == 3 || Obj.Kind == 5;
}

// The fill rules of the shape byte.
uint8_t FillBackground(uint8_t Shape)
{
    return Shape == 10 ? 17 : 7;
}
uint8_t FillSigns(uint8_t Shape)
{
    return Shape == 10 ? 18 : 8;
}
uint8_t FillBoth(uint8_t Shape)
{
    return Shape == 10 ? 19 : 9;
}
uint8_t RemoveFill(uint8_t Shape)
{
    if (Shape == 7 || Shape == 8 || Shape == 9) return 0;
    if (Shape == 17 || Shape == 18 || Shape == 19) return 10;
    return Shape;
}

using TFillRule = uint8_t (*)(uint8_t);

// The step-back copy of the picked object, and "Шаг назад" enabled.
void SaveCopy(TForm1& f)
{
    if (!CurrentObject) return;
    SaveObjectCopy(*CurrentObject);
    f.ArierMenu->SetEnabled(true);
}

// The end of the drawing-order commands.
void OrderDone(TForm1& f, bool Group)
{
    f.ModifiedFlags[0] = 1;
    f.DisableObjectMenus();
    f.BlickButton->SetDown(false);
    f.BlinkOn = 0;
    if (Group) {
        f.FindButton->SetDown(false);
        f.FindObjectMode = 0;
    }
}

// Moves CurrentObject to the front (index 0) or the back of ObjectList.
void MoveCurrentInList(bool ToFront)
{
    const auto it = std::find_if(ObjectList.begin(), ObjectList.end(),
                                 [](const auto& o) { return o.get() == CurrentObject; });
    if (it == ObjectList.end()) return;
    if (ToFront) std::rotate(ObjectList.begin(), it, it + 1);
    else std::rotate(it, it + 1, ObjectList.end());
}

// The fill of one picked object.
void FillOne(TForm1& f, TFillRule Rule)
{
    if (CurrentObject) {
        if (IsArea(*CurrentObject)) {
            CurrentObject->Shape = Rule(CurrentObject->Shape);
            f.ModifiedFlags[0] = 1;
        } else {
            Ui().ShowMessage("Объект не площадной.");
        }
    }
    f.DisableObjectMenus();
}

// The fill of every area of the picked object's code.
void FillAll(TForm1& f, TFillRule Rule)
{
    if (ObjectList.empty() || !CurrentObject) return;
    {
        THourglass wait;
        const int32_t code = CurrentObject->Code;
        for (const auto& o : ObjectList)
            if (o->Code == code && IsArea(*o)) o->Shape = Rule(o->Shape);
    }
    f.ModifiedFlags[0] = 1;
    f.DisableObjectMenus();
    f.BlinkOn = 0;
    f.BlickButton->SetDown(false);
    f.FindObjectMode = 0;
    f.FindButton->SetDown(false);
}

// Does an object hold characteristics whose font the command replaces (the
// elevation marks, code 12, with Marks; the others without)?
bool HasCharsOf(bool Marks)
{
    return std::any_of(ObjectList.begin(), ObjectList.end(),
                       [Marks](const auto& o) { return o->CharsCount >= 1 && (o->Code == 12) == Marks; });
}

void ReplaceFonts(TCanvas& Canvas, bool Marks)
{
    THourglass wait;
    const int count = static_cast<int>(ObjectList.size());
    {
        TProgress progress(count, false);
        Canvas.Pen.Mode = pmCopy;
        TKrugDMessageScope circles;
        for (int i = 0; i < count && i < static_cast<int>(ObjectList.size()); ++i) {
            progress.Step(i + 1);
            TObj& obj = *ObjectList[static_cast<size_t>(i)];
            CurrentObject = &obj;
            if (obj.CharsCount >= 1 && (obj.Code == 12) == Marks) {
                for (TChars& c : obj.Chars) {
                    CurrentChars = &c;
                    SetCharsFont(Canvas, c, CurrentFontName, CurrentBold, CurrentItalic, CurrentFontColor,
                                 CurrentFontSize);
                }
            }
            try {
                DrawObject(obj, Canvas, 0);
            } catch (const std::exception&) {
                Ui().ShowMessage("Ошибка в объекте N=" + IntToStr(obj.Number));
            }
        }
    }
    const uint8_t shown = Form1 && Form1->NazShow && Form1->NazShow->Checked() ? 1 : 0;
    DrawAllNames(Canvas, shown, 1);
}

} // namespace

void ReplaceCharsFont(TCanvas& Canvas)
{
    ReplaceFonts(Canvas, false);
}

void ReplaceMarksFont(TCanvas& Canvas)
{
    ReplaceFonts(Canvas, true);
}

// ---------------------------------------------------------------------------
// "Редактор"

void TForm1::ArierMenuClick()
{
    if (ObjectUndoList.empty()) {
        BlinkOn = 0;
        BlickButton->SetEnabled(false);
        BlickButton->SetDown(false);
        ArierMenu->SetEnabled(false);
        return;
    }
    // the map no longer matches a file saved after the edit
    if (StepBackObject()) ModifiedFlags[0] = 1;
    BlinkOn = 1;
    BlickButton->SetEnabled(true);
    BlickButton->SetDown(true);
    if (ObjectUndoList.empty()) ArierMenu->SetEnabled(false);
}

void TForm1::ChangeSemMenuClick()
{
    if (!CurrentObject) return;
    if (CurrentCode == -1) {
        // no semantics chosen (the perpendicular point clears it): the object
        // would take a code of none
        Ui().ShowMessage("Присвойте семантику!");
        return;
    }
    SaveCopy(*this);
    TObj& obj = *CurrentObject;
    obj.Code = CurrentCode;
    obj.PenColor = CurrentPenColor;
    obj.PenWidth = CurrentPenWidth;
    obj.PenStyle = CurrentPenStyle;
    obj.BrushStyle = CurrentBrushStyle;
    obj.BrushColor = CurrentBrushColor;
    // a survey point's label is its description, which the new code drops
    obj.Label.clear();
    DisableObjectMenus();
    BlinkOn = 0;
    BlickButton->SetDown(false);
    ModifiedFlags[0] = 1;
}

void TForm1::zmknutMenuClick()
{
    BlinkOn = 0;
    BlickButton->SetDown(false);
    // an emptied object (cut away by a lasso) keeps its old vertices in
    // memory: it is not brought back
    if (!CurrentObject || CurrentObject->IsEmptied() || CurrentObject->Points.empty()) return;
    SaveCopy(*this);
    TObj& obj = *CurrentObject;
    obj.AddPoint(obj.Points.front());
    obj.Kind = 3;
    DisableObjectMenus();
    ModifiedFlags[0] = 1;
}

void TForm1::RazmkMenuClick()
{
    if (CurrentObject && !CurrentObject->IsEmptied() && !CurrentObject->Points.empty()) {
        SaveCopy(*this);
        TObj& obj = *CurrentObject;
        std::vector<TXY> pts = obj.Points;
        pts.pop_back();
        obj.SetPoints(std::move(pts));
        obj.Kind = 2;
        DisableObjectMenus();
        ModifiedFlags[0] = 1;
    }
    BlickButton->SetDown(false);
    BlinkOn = 0;
}

void TForm1::BringToFirstClick()
{
    if (MapFileName.empty()) {
        Ui().ShowMessage("Нет карты.");
        return;
    }
    MoveCurrentInList(true);
    OrderDone(*this, false);
}

void TForm1::SendToLastClick()
{
    if (MapFileName.empty()) {
        Ui().ShowMessage("Нет карты.");
        return;
    }
    MoveCurrentInList(false);
    OrderDone(*this, false);
}

void TForm1::ShowObjSemClick()
{
    if (MapFileName.empty()) {
        Ui().ShowMessage("Нет карты.");
        return;
    }
    const TKeepCurrentObject keep;
    KfUv->SetDown(false);
    THourglass wait;
    BlinkOn = 0;
    BlickButton->SetDown(false);
    FindObjectMode = 0;
    FindButton->SetDown(false);
    ScreenPoints3.clear();
    MapCanvas->Brush.Style = bsSolid;
    MapCanvas->Pen.Mode = pmCopy;
    {
        const int count = static_cast<int>(ObjectList.size());
        TProgress progress(count, false);
        TKrugDMessageScope circles;
        for (int k = 0; k < count && k < static_cast<int>(ObjectList.size()); ++k) {
            progress.Step(k + 1);
            TObj& obj = *ObjectList[static_cast<size_t>(k)];
            if (obj.Code != CurrentCode) continue;
            CurrentObject = &obj;
            try {
                DrawObject(obj, *MapCanvas, 1);
            } catch (const std::exception&) {
                Ui().ShowMessage("Ошибка в объекте N=" + IntToStr(obj.Number));
            }
        }
    }
    Image->Refresh();
}

// ---------------------------------------------------------------------------
// "Характеристики"

void TForm1::ChangeFontCharsClick()
{
    KfUv->SetDown(false);
    BlickButton->SetDown(false);
    FindButton->SetDown(false);
    BlinkOn = 0;
    FindObjectMode = 0;
    if (Ui().MessageDlg("Вы действительно хотите заменить шрифт у всех характеристик?", mtConfirmation, mbYesNo)
        != mrYes)
        return;
    const TKeepCurrentObject keep;
    THourglass wait;
    MapCanvas->Brush.Style = bsSolid;
    MapCanvas->Brush.Color = clWhite;
    MapCanvas->FillRect(MapCanvas->ClipRect());
    ReplaceCharsFont(*MapCanvas);
    // the fonts are kept in the map file: a map changed so must be saved
    if (HasCharsOf(false)) ModifiedFlags[0] = 1;
    Image->Refresh();
}

void TForm1::ChangeFontOtmClick()
{
    KfUv->SetDown(false);
    BlickButton->SetDown(false);
    FindButton->SetDown(false);
    BlinkOn = 0;
    FindObjectMode = 0;
    const TKeepCurrentObject keep;
    THourglass wait;
    MapCanvas->Brush.Style = bsSolid;
    MapCanvas->Brush.Color = clWhite;
    MapCanvas->FillRect(MapCanvas->ClipRect());
    ReplaceMarksFont(*MapCanvas);
    if (HasCharsOf(true)) ModifiedFlags[0] = 1;
    Image->Refresh();
}

// ---------------------------------------------------------------------------
// "Названия"

void TForm1::FontChangeMenuClick()
{
    if (NameList.empty()) return;
    for (const auto& n : NameList) {
        n->FontName = CurrentFontName.substr(0, 25);
        n->Bold = CurrentBold;
        n->Italic = CurrentItalic;
        n->Size = CurrentFontSize;
        n->Color = CurrentFontColor;
    }
    const TKeepCurrentObject keep;
    ShowButtonClick();
    ModifiedFlags[1] = 1;
}

// ---------------------------------------------------------------------------
// "Опции"

void TForm1::FonFillOneMenuClick()
{
    FillOne(*this, FillBackground);
}

void TForm1::ZnachkiOneMenuClick()
{
    FillOne(*this, FillSigns);
}

void TForm1::FonZnakOneMenuClick()
{
    FillOne(*this, FillBoth);
}

void TForm1::DeleteFonOneMenuClick()
{
    if (!CurrentObject) return;
    CurrentObject->Shape = RemoveFill(CurrentObject->Shape);
    ModifiedFlags[0] = 1;
}

void TForm1::FonFillAllMenuClick()
{
    FillAll(*this, FillBackground);
}

void TForm1::ZnachkiAllMenuClick()
{
    FillAll(*this, FillSigns);
}

void TForm1::FonZnakAllMenuClick()
{
    FillAll(*this, FillBoth);
}

void TForm1::DeleteFonAllMenuClick()
{
    FillAll(*this, RemoveFill);
}

void TForm1::BringtofrontClick()
{
    if (MapFileName.empty()) {
        Ui().ShowMessage("Нет карты.");
        return;
    }
    AreasToFront();
    OrderDone(*this, true);
}

void TForm1::SendToBackClick()
{
    if (MapFileName.empty()) {
        Ui().ShowMessage("Нет карты.");
        return;
    }
    AreasToEnd();
    OrderDone(*this, true);
}

void TForm1::SemChangeGrupClick()
{
    if (MapFileName.empty()) {
        Ui().ShowMessage("Нет карты.");
        return;
    }
    const TKeepCurrentObject keep;
    ShowSemChangeFrm(this);
}

// ---------------------------------------------------------------------------
// The tool bar and "Вырезать карту"

void TForm1::ColorButtonClick()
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

void TForm1::DivideMapMenuClick()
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
        if (ok && WorkPoints.size() >= 5) {
            double b = 0, l = 0;
            Mxybl(WorkPoints[0].X, WorkPoints[0].Y - 500000, b, l);
            north = b;
            Mxybl(WorkPoints[3].X, WorkPoints[3].Y - 500000, b, l);
            south = b;
            west = l + AxialMeridian;
            Mxybl(WorkPoints[2].X, WorkPoints[2].Y - 500000, b, l);
            east = l + AxialMeridian;
        }
    } else if (CoordKind == 1 || (CoordKind == 2 && ActiveOrn.Units == 2)) {
        ShowDivideMapFrm1(this, WorkPoints, ViewXTop, ViewXBottom, ViewYRight, ViewYLeft, ok);
        if (ok && WorkPoints.size() >= 5) {
            north = WorkPoints[0].X;
            east = WorkPoints[2].Y;
            south = WorkPoints[3].X;
            west = WorkPoints[3].Y;
        }
    }
    if (ok && WorkPoints.size() >= 5) {
        SelectionList.clear();
        bool cut = false;
        {
            THourglass wait;
            const TKeepCurrentObject keep;
            cut = CutMapToPolygon(*MapCanvas, 0, WorkPoints, ActiveOrn.Units);
        }
        if (cut) {
            ViewXTop = north;
            ViewXBottom = south;
            ViewYLeft = west;
            ViewYRight = east;
            // the cut map differs from its file
            ModifiedFlags[0] = 1;
        }
    }
    WorkPoints.clear();
}
