// The handlers of the commands that are not built yet: each is bound to its
// menu item or tool-bar button and does nothing so far.
#include "gps/GpsUnit.h"

// "Редактор"
void TForm1::DeleteObjMenuClick() {}
void TForm1::ChangDirectionClick() {}
void TForm1::SloiChangeMenuClick() {}
// "Настройки"
void TForm1::NazShowClick() {}
void TForm1::SemnShowClick() {}
void TForm1::ShowCharMenuClick() {}
void TForm1::PrecisionClick() {}
// the tool bar
void TForm1::SloyShowButtonClick() {}
void TForm1::FontButtonClick() {}
