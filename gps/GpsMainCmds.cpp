// The commands the survey edition shares with the editor: deleting,
// reversing and re-layering the picked object, the display switches of the
// settings menu, the current layer and the font of new names.
#include "gps/GpsUnit.h"

#include "common/DVarGlob.h"
#include "dialogkit/SloiObjUnit.h"
#include "model/DrawObjUnit.h"
#include "model/ObjBufUnit.h"
#include "model/RedMObj.h"
#include "model/TObjUn.h"
#include "platform/Numbers.h"
#include "platform/UiServices.h"

#include <algorithm>
#include <exception>

namespace {

// The current object when it is really one of the map's; nullptr otherwise.
TObj* EditedObject()
{
    if (!CurrentObject) return nullptr;
    for (const auto& o : ObjectList)
        if (o.get() == CurrentObject) return CurrentObject;
    return nullptr;
}

void DrawOne(TObj& Obj, TCanvas& Canvas)
{
    CurrentObject = &Obj;
    try {
        DrawObject(Obj, Canvas, 0);
    } catch (const std::exception&) {
        Ui().ShowMessage("Ошибка в объекте N=" + IntToStr(Obj.Number));
    }
}

void Toggle(TMenuItem& Item)
{
    Item.SetChecked(!Item.Checked());
}

} // namespace

// "Редактор"

void TForm1::DeleteObjMenuClick()
{
    ResetModes();
    MapCanvas->Pen.Mode = pmNotXor;
    TObj* obj = EditedObject();
    if (!obj) return;
    SaveObjectCopy(obj);
    ArierMenu->SetEnabled(true);
    if (obj->Kind == 4) {
        // a complex object stays in the map as a plain line
        obj->Kind = 2;
        DrawOne(*obj, *MapCanvas);
    } else {
        // drawn once more in not-xor, which takes it off the screen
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
    SaveObjectCopy(obj);
    ArierMenu->SetEnabled(true);
    ReverseObject(*obj);
    ModifiedFlags[0] = 1;
    DisableObjectMenus();
}

void TForm1::SloiChangeMenuClick()
{
    TObj* obj = EditedObject();
    if (!obj) return;
    obj->Layer = CurrentLayer;
    ModifiedFlags[0] = 1;
    DisableObjectMenus();
}

// "Настройки"

void TForm1::NazShowClick()
{
    Toggle(*NazShow);
}

void TForm1::SemnShowClick()
{
    Toggle(*SemnShow);
    if (QAction* box = Component("ComboBox1")) box->setVisible(SemnShow->Checked());
}

void TForm1::ShowCharMenuClick()
{
    Toggle(*ShowCharMenu);
    ShowCharacteristics = ShowCharMenu->Checked() ? 1 : 0;
}

void TForm1::PrecisionClick()
{
    Toggle(*Precision);
}

// the tool bar

void TForm1::SloyShowButtonClick()
{
    std::string name;
    int32_t index = -1;
    ShowSloiObjFrm(this, name, index);
    CurrentLayer = index;
    ChosenLayerName = name;
    StatusBar2->SetPanelText(0, "Слой: " + name);
}

void TForm1::FontButtonClick()
{
    if (!Ui().FontDialog(FontDialog1)) return;
    CurrentBold = 0;
    CurrentItalic = 0;
    MapCanvas->Font.Name = FontDialog1.Name;
    MapCanvas->Font.Size = FontDialog1.Size;
    MapCanvas->Font.Color = FontDialog1.Color;
    MapCanvas->Font.Style = FontDialog1.Style;
    CurrentFontName = FontDialog1.Name;
    if (FontDialog1.Style == fsBold) CurrentBold = 1;
    if (FontDialog1.Style == fsItalic) CurrentItalic = 1;
    if (FontDialog1.Style == (fsBold | fsItalic)) {
        CurrentBold = 1;
        CurrentItalic = 1;
    }
    CurrentFontSize = static_cast<uint8_t>(std::clamp(FontDialog1.Size, 0, 255));
    // a system colour (the high byte set) is no colour of the map
    CurrentFontColor = (FontDialog1.Color & 0xFF000000u) ? clBlack : FontDialog1.Color;
}
