// The drawing order of the objects of the current code and the code layers.
// ObjectList is drawn from its start, so an object earlier in the list lies
// under the later ones: the group commands move the objects of the current
// code to the start ("вперед") or the end of the list; the new order shows at
// the next full redraw. The layer commands edit the layer lists, choose the
// layers to show (the layer filter) and switch the filter off and on (the
// order of the picked object and of the areas, and the thematic layer new
// objects take, are in MapCmds.cpp).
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

} // namespace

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

