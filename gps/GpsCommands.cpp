// The handlers of the commands that are not built yet: each is bound to its
// menu item or tool-bar button and does nothing so far.
#include "gps/GpsUnit.h"

// "Создать объект"
void TForm1::RectDopButtonClick() {}
void TForm1::StvorButtonClick() {}
// "Редактор"
void TForm1::SostObjMenuClick() {}
void TForm1::DeleteObjMenuClick() {}
void TForm1::MoveObjMenuClick() {}
void TForm1::DeletePointMenuClick() {}
void TForm1::MovePoinMenuClick() {}
void TForm1::ArierMenuClick() {}
void TForm1::ChangDirectionClick() {}
void TForm1::ChangeSemMenuClick() {}
void TForm1::SloiChangeMenuClick() {}
void TForm1::zmknutMenuClick() {}
void TForm1::RazmkMenuClick() {}
void TForm1::ParallelMenuClick() {}
void TForm1::BringToFirstClick() {}
void TForm1::SendToLastClick() {}
void TForm1::PiketShowMenuClick() {}
void TForm1::ShowObjSemClick() {}
void TForm1::OtmenaRedkClick() {}
// "Характеристики"
void TForm1::CreaCharsMenuClick() {}
void TForm1::CharsChangeMenuClick() {}
void TForm1::MoveCharMenuClick() {}
void TForm1::DeleteCharsMenuClick() {}
void TForm1::ChangeFontCharsClick() {}
void TForm1::ChangeFontOtmClick() {}
void TForm1::OtmenaCharsClick() {}
// "Названия"
void TForm1::CreaNazvClick() {}
void TForm1::KorrNazvClick() {}
void TForm1::MoveNazvClick() {}
void TForm1::DelNazvClick() {}
void TForm1::FontChangeOneClick() {}
void TForm1::FontChangeMenuClick() {}
void TForm1::CancelNazClick() {}
// "Опции"
void TForm1::FonFillOneMenuClick() {}
void TForm1::ZnachkiOneMenuClick() {}
void TForm1::FonZnakOneMenuClick() {}
void TForm1::DeleteFonOneMenuClick() {}
void TForm1::FonFillAllMenuClick() {}
void TForm1::ZnachkiAllMenuClick() {}
void TForm1::FonZnakAllMenuClick() {}
void TForm1::DeleteFonAllMenuClick() {}
void TForm1::BringtofrontClick() {}
void TForm1::SendToBackClick() {}
void TForm1::SemChangeGrupClick() {}
// "Настройки"
void TForm1::NazShowClick() {}
void TForm1::SemnShowClick() {}
void TForm1::ShowCharMenuClick() {}
void TForm1::PrecisionClick() {}
// "Вырезать карту"
void TForm1::LassoGrnClick() {}
void TForm1::CutRectMenuClick() {}
void TForm1::DelPartMapMenuClick() {}
void TForm1::DivideMapMenuClick() {}
// the tool bar
void TForm1::FindButtonClick() {}
void TForm1::SloyShowButtonClick() {}
void TForm1::ColorButtonClick() {}
void TForm1::FontButtonClick() {}
void TForm1::TextButtonClick() {}
void TForm1::GeocordButtonClick() {}
void TForm1::PromerButtonClick() {}
void TForm1::VvodKlvtButtonClick() {}
void TForm1::MoveRastrButtonClick() {}
void TForm1::PrintButtonClick() {}
// the map image and the print routes
void TForm1::ImageMouseDown(TMouseButton, TShiftState, int, int) {}
void TForm1::ImageMouseMove(TShiftState, int, int) {}
void TForm1::ImageMouseUp(TMouseButton, TShiftState, int, int) {}
void TForm1::PrnMetaA3() {}
void TForm1::PrnCanvA0() {}
