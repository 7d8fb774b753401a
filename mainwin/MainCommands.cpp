// The DXF, MIF and land-area commands of the main window: each hands the
// work to its unit in export/.
#include "mainwin/MainUnit.h"

#include "export/AcadSloiUnt.h"
#include "export/AcadUnt.h"
#include "platform/UiServices.h"

#include "export/AreaGrid.h"
#include "export/MIFUnit.h"
#include "export/PrepAreaUnit.h"

// What the land-area commands reach on the window.
static TAreaCommandContext AreaContext(TForm1& f)
{
    return TAreaCommandContext{f, *f.SummaButton, *f.FindButton, f.FindObjectMode, [&f] { f.DisableObjectMenus(); }};
}

void TForm1::AutoCadMenuClick()
{
    if (MapFileName.empty()) {
        Ui().ShowMessage("Откройте файл.");
        return;
    }
    KfUv->SetDown(false);
    BlickButton->SetDown(false);
    FindButton->SetDown(false);
    BlinkOn = 0;
    FindObjectMode = 0;
    ShowACadForm(this, MapFileName, NamesFileName);
}

void TForm1::AcadNastrSloyMenuClick()
{
    ShowAcadSloiFrm(this);
}
void TForm1::MapInfoExprtMenuClick()
{
    if (MapFileName.empty()) return;
    ResetModes();
    FindButton->SetDown(false);
    if (MifExportCommand(MapFileName)) DisableObjectMenus();
}
void TForm1::OpenTabMenuClick()
{
    BlinkOn = 0;
    BlickButton->SetDown(false);
    FindObjectMode = 0;
    FindButton->SetDown(false);
    OpenAreaTableWindow(this);
    LastAreaObjectNumber = 0;
}
void TForm1::SummaMenuClick()
{
    TAreaCommandContext ctx = AreaContext(*this);
    SummaMenuCommand(ctx);
}
void TForm1::AreaLineButtonClick()
{
    TAreaCommandContext ctx = AreaContext(*this);
    AreaLineCommand(ctx);
}
void TForm1::InTabButtonClick()
{
    TAreaCommandContext ctx = AreaContext(*this);
    InTabCommand(ctx);
}
void TForm1::SummaButtonClick()
{
    TAreaCommandContext ctx = AreaContext(*this);
    SummaButtonCommand(ctx);
}

// No menu item or button is bound to this method, and no command calls it.
void TForm1::PloshCreaSpisokMenuClick() {}
