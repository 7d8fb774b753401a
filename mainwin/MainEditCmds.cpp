// The main program's own commands of the "Редактор" menu that change the
// picked object at once, without a mouse mode: switch its area type, set a
// contour's elevation and square its corners (the commands both programs
// share are in MapCmds.cpp).
//
// Their items are enabled only while an object is picked, so CurrentObject
// is the picked object; still, a command that finds no current object in the
// map does nothing.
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

// The codes of the contour lines, whose elevation the contour command sets.
bool IsContourCode(int32_t Code)
{
    return Code >= 2130 && Code <= 2134;
}

} // namespace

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
