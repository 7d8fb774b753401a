// Commands on every object of one type, or on the whole map: empty the
// objects of the picked object's code and kind, empty those of the current
// code inside a picked area, remove the point-sign fills, switch the area
// kind of a code, rebuild the nodes, and the map control window (the
// highlight of the current code and the code replacement of a group are in
// MapCmds.cpp).
//
// The type commands need a picked object (one that blinks now); they refuse
// with "Укажите объект!" otherwise. The step back does not cover them.
#include "mainwin/MainUnit.h"

#include "common/DVarGlob.h"
#include "mainwin/Hourglass.h"
#include "model/ControlUnit.h"
#include "model/DrawObjUnit.h"
#include "model/FillUnit.h"
#include "model/OrderUnit.h"
#include "model/RedMObjPick.h"
#include "model/SemChangeUnit.h"
#include "model/TObjUn.h"
#include "model/UzelsUnit.h"
#include "platform/Numbers.h"
#include "platform/UiServices.h"

#include <algorithm>
#include <cctype>
#include <exception>
#include <string>

namespace {

const char* const kNoObject = "Укажите объект!";
const char* const kNoMap = "Нет карты.";

// The number the leading digits of a text give (0 when it starts otherwise);
// false when it is too large for an object kind.
bool LeadingKind(const std::string& text, uint8_t& kind)
{
    int value = 0;
    for (const char c : text) {
        if (!std::isdigit(static_cast<unsigned char>(c))) break;
        value = value * 10 + (c - '0');
        if (value > 255) return false;
    }
    kind = static_cast<uint8_t>(value);
    return true;
}


} // namespace

void TForm1::DelGrupSemMenuClick()
{
    TObj* obj = PickedObject();
    if (!obj) {
        Ui().ShowMessage(kNoObject);
        return;
    }
    const TKeepCurrentObject keep;
    CurrentCode = obj->Code;
    CurrentKind = obj->Kind;
    DeleteByCode(CurrentCode, CurrentKind);
    BlickButton->SetDown(false);
    BlinkOn = 0;
    ModifiedFlags[0] = 1;
    ShowButtonClick();
}

void TForm1::DelConteinerMenuClick()
{
    TObj* obj = PickedObject();
    if (!obj) {
        Ui().ShowMessage(kNoObject);
        return;
    }
    const TKeepCurrentObject keep;
    std::string answer = "3";
    // Cancel empties nothing
    if (!Ui().InputQuery("Тип объекта", "3", answer)) return;
    uint8_t kind = 0;
    const bool anyKind = LeadingKind(answer, kind);
    if (anyKind) CurrentKind = kind;
    WorkPoints.assign(obj->Points.begin(), obj->Points.begin() + obj->PointCount);
    // an outline of no area is refused (with its message) and nothing changes
    bool emptied = true;
    if (anyKind) emptied = DeleteByCodeInPolygon(CurrentCode, kind, WorkPoints, obj);
    WorkPoints.clear();
    if (!emptied) return;
    BlickButton->SetDown(false);
    BlinkOn = 0;
    if (anyKind) ModifiedFlags[0] = 1;
    ShowButtonClick();
}

void TForm1::DeleteZnkMenuClick()
{
    if (MapFileName.empty()) {
        Ui().ShowMessage(kNoMap);
        return;
    }
    RemovePointFills();
    ModifiedFlags[0] = 1;
}

namespace {

void SwitchKinds(TForm1& f, uint8_t OldKind, uint8_t NewKind)
{
    TObj* obj = f.PickedObject();
    if (!obj) {
        Ui().ShowMessage(kNoObject);
        return;
    }
    const TKeepCurrentObject keep;
    CurrentCode = obj->Code;
    ChangeKindByCode(CurrentCode, OldKind, NewKind);
    f.BlickButton->SetDown(false);
    f.BlinkOn = 0;
    f.ModifiedFlags[0] = 1;
    f.ShowButtonClick();
}

} // namespace

void TForm1::Change35MenuClick()
{
    SwitchKinds(*this, 3, 5);
}

void TForm1::Change53MenuClick()
{
    SwitchKinds(*this, 5, 3);
}

void TForm1::VosstanUzelsClick()
{
    if (MapFileName.empty()) {
        Ui().ShowMessage(kNoMap);
        return;
    }
    const TKeepCurrentObject keep;
    RebuildNodes();
    // the node list is not the one saved any more: the shut-down asks
    NodesModified = 1;
    EnableNodeMenus();
}

void TForm1::ControlMenuClick()
{
    ShowControlForm(this);
}

// "Mixer" carries no command.
void TForm1::MixerMenuClick() {}
