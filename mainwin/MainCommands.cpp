// The handlers of the commands that are not built yet: each is bound to its
// menu item or tool-bar button and does nothing so far.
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
void TForm1::CreaUzlsClick() {}
void TForm1::ChangeUzlClick() {}
void TForm1::OtmenaUzlMenuClick() {}
void TForm1::LineMenuClick() {}
void TForm1::AreaObjMenuClick() {}
void TForm1::PointMenuClick() {}
void TForm1::RectMenuClick() {}
void TForm1::CircleMenuClick() {}
void TForm1::ArcMenuClick() {}
void TForm1::OtmenaCreaClick() {}
void TForm1::CreaCharsMenuClick() {}
void TForm1::DeleteCharsMenuClick() {}
void TForm1::CharsChangeMenuClick() {}
void TForm1::MoveCharMenuClick() {}
void TForm1::OtmenaCharsClick() {}
void TForm1::MoveObjMenuClick() {}
void TForm1::DeletePointMenuClick() {}
void TForm1::MovePoinMenuClick() {}
void TForm1::UdlineMenuClick() {}
void TForm1::IsertFagmMenuClick() {}
void TForm1::JointUzelMenuClick() {}
void TForm1::TurnObjMenuClick() {}
void TForm1::ParallelMenuClick() {}
void TForm1::DivideObjMenuClick() {}
void TForm1::SuitObjMenuClick() {}
void TForm1::PiketShowMenuClick() {}
void TForm1::DivPiketsMenuClick() {}
void TForm1::SostObjMenuClick() {}
void TForm1::OtmenaRedkClick() {}
void TForm1::CreaNazvClick() {}
void TForm1::MoveNazvClick() {}
void TForm1::DelNazvClick() {}
void TForm1::KorrNazvClick() {}
void TForm1::FontChangeOneClick() {}
void TForm1::ChercheNazMenuClick() {}
void TForm1::CreaNKonturMenuClick() {}
void TForm1::CancelNazClick() {}
void TForm1::PiketButtonClick() {}
void TForm1::TurnListMenuClick() {}
void TForm1::TeoretMenuClick() {}
void TForm1::MoveTrapClick() {}
void TForm1::SetkaMenuClick() {}
void TForm1::PoiskIDClick() {}
void TForm1::LassoGrnClick() {}
void TForm1::CutRectMenuClick() {}
void TForm1::DelPartMapMenuClick() {}
void TForm1::DivideMapMenuClick() {}
void TForm1::OrnPointsCreaClick() {}
void TForm1::OrnExecuteClick() {}
void TForm1::OtborObjClick() {}
void TForm1::RectCreaUslClick() {}
void TForm1::ParamUslMenuClick() {}
void TForm1::ZaramOformMenuClick() {}
void TForm1::RisLineMenuClick() {}
void TForm1::RisRectMenuClick() {}
void TForm1::RisRoundRectMenuClick() {}
void TForm1::RisTrianglMenuClick() {}
void TForm1::RisPentgMenuClick() {}
void TForm1::RisEllipsMenuClick() {}
void TForm1::RisArcMenuClick() {}
void TForm1::RisExitMenuClick() {}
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
void TForm1::FindButtonClick() {}
void TForm1::BlickButtonClick() {}
void TForm1::VectButtonClick() {}
void TForm1::NachUzelButtonClick() {}
void TForm1::EndUzelButtonClick() {}
void TForm1::AreaLineButtonClick()
{
    TAreaCommandContext ctx = AreaContext(*this);
    AreaLineCommand(ctx);
}
void TForm1::GeocordButtonClick() {}
void TForm1::MoveRastrButtonClick() {}
void TForm1::N42ButtonClick() {}
void TForm1::N63ButtonClick() {}
void TForm1::TextButtonClick() {}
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

void TForm1::ImageMouseDown(TMouseButton, TShiftState, int, int) {}
void TForm1::ImageMouseMove(TShiftState, int, int) {}
void TForm1::ImageMouseUp(TMouseButton, TShiftState, int, int) {}
void TForm1::PloshCreaSpisokMenuClick() {}
