// The drawing order and the code layers. ObjectList is drawn from its start,
// so an object earlier in the list lies under the later ones: the order
// commands move the picked object, the areas or the objects of the current
// code to the start ("вперед") or the end of the list; the new order shows at
// the next full redraw. The layer commands edit the layer lists, choose the
// layers to show (the layer filter), switch the filter off and on, and choose
// the thematic layer new objects take.
#include "mainwin/MainUnit.h"

#include "common/DVarGlob.h"
#include "dialogkit/SloiObjUnit.h"
#include "dialogkit/ViewSloyUnit.h"
#include "model/OrderUnit.h"
#include "model/SloysUnit.h"
#include "model/TObjUn.h"
#include "platform/UiServices.h"

#include <algorithm>
#include <string>

namespace {

const char* const kNoMap = "Нет карты.";

// The place of an object in ObjectList; end() when it is not there.
TObjList::iterator Find(const TObj* Obj)
{
    return std::find_if(ObjectList.begin(), ObjectList.end(), [Obj](const auto& o) { return o.get() == Obj; });
}

} // namespace

// The end of every order command: the map changed, the pick ended; the group
// commands also end the find.
void TForm1::OrderChanged(bool Group)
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

void TForm1::BringToFirstClick()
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

void TForm1::SendToLastClick()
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

void TForm1::BringtofrontClick()
{
    if (MapFileName.empty()) {
        Ui().ShowMessage(kNoMap);
        return;
    }
    AreasToFront();
    OrderChanged(true);
}

void TForm1::SendToBackClick()
{
    if (MapFileName.empty()) {
        Ui().ShowMessage(kNoMap);
        return;
    }
    AreasToEnd();
    OrderChanged(true);
}

void TForm1::GrupToFrontMenuClick()
{
    if (MapFileName.empty()) {
        Ui().ShowMessage(kNoMap);
        return;
    }
    CodeToFront();
    OrderChanged(true);
}

void TForm1::GrupToBackMenuClick()
{
    if (MapFileName.empty()) {
        Ui().ShowMessage(kNoMap);
        return;
    }
    CodeToEnd();
    OrderChanged(true);
}

void TForm1::SloyButtonClick()
{
    ShowSloysForm(this);
}

void TForm1::ShowCushesClick()
{
    if (MapFileName.empty()) {
        Ui().ShowMessage(kNoMap);
        return;
    }
    ShowViewSloysFrm(this, ChosenCodes, AreaOutlineOnly);
    // the codes of the checked layers and their closing 0
    if (ChosenCodes.size() > 1) {
        LayerFilter = 1;
        SloyOtkl->SetChecked(true);
        ShowButtonClick();
    }
}

void TForm1::SloyOtklClick()
{
    if (MapFileName.empty()) {
        Ui().ShowMessage(kNoMap);
        return;
    }
    if (ChosenCodes.size() > 1) {
        const bool on = !SloyOtkl->Checked();
        SloyOtkl->SetChecked(on);
        LayerFilter = on ? 1 : 0;
        AreaOutlineOnly = on ? 1 : 0;
        if (!on) ChosenCodes.clear();
    } else {
        SloyOtkl->SetChecked(false);
        LayerFilter = 0;
        AreaOutlineOnly = 0;
        Ui().ShowMessage("Слои не указаны.");
    }
}

void TForm1::SloyShowButtonClick()
{
    std::string name;
    int32_t index = -1;
    ShowSloiObjFrm(this, name, index);
    CurrentLayer = index;
    ChosenLayerName = name;
    StatusBar2->SetPanelText(0, "Слой: " + name);
}
