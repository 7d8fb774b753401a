// The survey edition's own commands on the whole map: the fonts of all
// names, characteristics and elevation marks, the fills and dividing the map.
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

// ---------------------------------------------------------------------------
// The tool bar and "Вырезать карту"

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
