// The commands of the "Редактор" menu that change the picked object at once,
// without a mouse mode: delete it, reverse it, give it the current semantics
// or layer, close or open it, switch its area type, set a contour's
// elevation and square its corners.
//
// Their items are enabled only while an object is picked, so CurrentObject
// is the picked object; still, a command that finds no current object in the
// map does nothing. Most of them first keep a step-back copy of the object.
#include "mainwin/MainUnit.h"

#include "common/DVarGlob.h"
#include "model/DrawObjUnit.h"
#include "model/ObjBufUnit.h"
#include "model/RedMObj.h"
#include "model/TObjUn.h"
#include "platform/Numbers.h"
#include "platform/UiServices.h"

#include <algorithm>
#include <exception>
#include <string>

namespace {

// Draws the object on the canvas as it is current; a failure is reported
// with the object's number and the command goes on.
void DrawOne(TObj& Obj, TCanvas& Canvas)
{
    CurrentObject = &Obj;
    try {
        DrawObject(Obj, Canvas, 0);
    } catch (const std::exception&) {
        Ui().ShowMessage("Ошибка в объекте N=" + IntToStr(Obj.Number));
    }
}

// The codes of the contour lines, whose elevation the contour command sets.
bool IsContourCode(int32_t Code)
{
    return Code >= 2130 && Code <= 2134;
}

} // namespace

TObj* TForm1::EditedObject() const
{
    if (!CurrentObject) return nullptr;
    for (const auto& o : ObjectList)
        if (o.get() == CurrentObject) return CurrentObject;
    return nullptr;
}

TObj* TForm1::PickedObject() const
{
    if (!BlinkOn || NameSearchMode) return nullptr;
    return EditedObject();
}

void TForm1::SaveStepBackCopy()
{
    SaveObjectCopy(CurrentObject);
    ArierMenu->SetEnabled(true);
}

void TForm1::DeleteObjMenuClick()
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

void TForm1::ChangDirectionClick()
{
    TObj* obj = EditedObject();
    if (!obj) return;
    SaveStepBackCopy();
    ReverseObject(*obj);
    ModifiedFlags[0] = 1;
    DisableObjectMenus();
}

void TForm1::ChangeSemMenuClick()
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
    DisableObjectMenus();
    BlinkOn = 0;
    BlickButton->SetDown(false);
    ModifiedFlags[0] = 1;
}

void TForm1::SloiChangeMenuClick()
{
    TObj* obj = EditedObject();
    if (!obj) return;
    obj->Layer = CurrentLayer;
    ModifiedFlags[0] = 1;
    DisableObjectMenus();
}

void TForm1::zmknutMenuClick()
{
    BlinkOn = 0;
    BlickButton->SetDown(false);
    TObj* obj = EditedObject();
    if (!obj || obj->IsEmptied()) return;
    SaveStepBackCopy();
    const TXY first = obj->Points.front();
    obj->AddPoint(first);
    obj->Kind = 3;
    DisableObjectMenus();
    ModifiedFlags[0] = 1;
}

void TForm1::RazmkMenuClick()
{
    TObj* obj = EditedObject();
    if (!obj || obj->IsEmptied()) return;
    SaveStepBackCopy();
    obj->Points.pop_back();
    obj->PointCount = static_cast<int32_t>(obj->Points.size());
    obj->Kind = 2;
    DisableObjectMenus();
    ModifiedFlags[0] = 1;
    BlickButton->SetDown(false);
    BlinkOn = 0;
}

void TForm1::ChangeTipObjClick()
{
    TObj* obj = EditedObject();
    if (!obj) return;
    obj->Kind = obj->Kind == 3 ? 5 : 3;
    ModifiedFlags[0] = 1;
}

void TForm1::ChangeOtmGorClick()
{
    TObj* obj = EditedObject();
    if (!obj || !IsContourCode(obj->Code)) return;
    SaveStepBackCopy();
    std::string answer;
    // Cancel leaves the contour as it is
    if (!Ui().InputQuery("Отметка горизонтали", "", answer)) return;
    double elevation = 0;
    if (!TryStrToFloat(answer, elevation)) {
        Ui().ShowMessage("Ошибка в отметке-не допустимый символ.");
        return;
    }
    obj->Elevation = elevation;
    DisableObjectMenus();
    FindObjectMode = 0;
    BlinkOn = 0;
    BlickButton->SetDown(false);
    FindButton->SetDown(false);
    ResetModes();
}

void TForm1::OrtoMenuClick()
{
    TObj* obj = EditedObject();
    if (!obj || obj->IsEmptied()) return;
    SaveStepBackCopy();
    // the object's own vertices: the points the find left behind may have
    // been replaced by another command since
    TDn pts(obj->Points.begin(), obj->Points.begin() + obj->PointCount);
    SquarePolygon(pts);
    obj->SetPoints(std::move(pts));
    DrawOne(*obj, *MapCanvas);
    BlinkOn = 0;
    BlickButton->SetDown(false);
    FindObjectMode = 0;
    FindButton->SetDown(false);
    DisableObjectMenus();
    ModifiedFlags[0] = 1;
}
