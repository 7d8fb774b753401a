// How objects look: smoothing (kept in an object's shape byte), the colour
// library and the fonts of all characteristics (the area fills, the colour
// dialog and the font of all names are in MapCmds.cpp).
#include "mainwin/MainUnit.h"

#include "common/DVarGlob.h"
#include "dialogkit/ColorLibUnit.h"
#include "dialogkit/CreaColLibUnit.h"
#include "mainwin/Hourglass.h"
#include "model/CharsUnit.h"
#include "model/ColorUnit.h"
#include "model/DrawObjUnit.h"
#include "model/NazDraw.h"
#include "model/NazGaz.h"
#include "model/TObjUn.h"
#include "platform/Numbers.h"
#include "platform/UiServices.h"

#include <exception>

namespace {

// The shape rules: the shape an object gets from its present one.
uint8_t Smoothed(uint8_t s)
{
    switch (s) {
    case 0: return 10;
    case 7: return 17;
    case 8: return 18;
    case 9: return 19;
    default: return s;
    }
}

uint8_t Unsmoothed(uint8_t s)
{
    return s > 9 ? static_cast<uint8_t>(s - 10) : s;
}

} // namespace

// ---- smoothing

void TForm1::SplinerOneClick()
{
    if (!CurrentObject || CurrentObject->Shape == 10) return;
    CurrentObject->Shape = Smoothed(CurrentObject->Shape);
    ModifiedFlags[0] = 1;
    DisableObjectMenus();
}

void TForm1::DeleteSplinerOneClick()
{
    if (!CurrentObject) return;
    CurrentObject->Shape = Unsmoothed(CurrentObject->Shape);
    ModifiedFlags[0] = 1;
    DisableObjectMenus();
}

// Every object of the picked object's code and kind gets the rule.
static void ShapeOfType(TForm1& f, uint8_t (*Rule)(uint8_t))
{
    if (ObjectList.empty() || !CurrentObject) return;
    const int32_t code = CurrentObject->Code;
    const uint8_t kind = CurrentObject->Kind;
    {
        THourglass hourglass;
        for (const auto& o : ObjectList)
            if (o->Code == code && o->Kind == kind) o->Shape = Rule(o->Shape);
    }
    f.ModifiedFlags[0] = 1;
    f.DisableObjectMenus();
    f.BlinkOn = 0;
    f.BlickButton->SetDown(false);
    f.FindObjectMode = 0;
    f.FindButton->SetDown(false);
}

void TForm1::SplinerAllClick()
{
    ShapeOfType(*this, Smoothed); // shape 10 stays as it is
}

void TForm1::DeleteSplinerAllClick()
{
    ShapeOfType(*this, Unsmoothed);
}

// ---- area fills

// ---- colours

// "Установить цвет": pen and brush from the colour library into the current
// drawing settings, and to the picked object or to all of its code.
void TForm1::ColorLibButtonClick()
{
    const int32_t code = CurrentObject ? CurrentObject->Code : 0;
    uint8_t ok = 0, forOne = 0, forAll = 0;
    ShowColLibFrm(this, CurrentPenColor, CurrentBrushColor, CurrentPenStyle, CurrentBrushStyle, CurrentPenWidth, ok,
                  forOne, forAll);
    if (!ok || code == 0) return;
    auto give = [](TObj& o) {
        o.PenColor = CurrentPenColor;
        o.PenWidth = CurrentPenWidth;
        o.PenStyle = CurrentPenStyle;
        o.BrushColor = CurrentBrushColor;
        o.BrushStyle = CurrentBrushStyle;
    };
    if (forOne) {
        give(*CurrentObject);
        ModifiedFlags[0] = 1;
        ShowButtonClick();
    } else if (forAll) {
        for (const auto& o : ObjectList)
            if (o->Code == code) give(*o);
        ModifiedFlags[0] = 1;
        ShowButtonClick();
    }
}

void TForm1::CreaLibColorClick()
{
    ShowCreaColLibForm(this);
}

// ---- fonts

// The current font for the characteristics of every object whose code is
// (Marks) or is not (!Marks) that of the elevation marks, then the whole map
// drawn again over white.
static void CharsFontOfAll(TForm1& f, bool Marks)
{
    constexpr int32_t kMarkCode = 12;
    f.KfUv->SetDown(false);
    f.BlickButton->SetDown(false);
    f.FindButton->SetDown(false);
    f.BlinkOn = 0;
    f.FindObjectMode = 0;
    if (!Marks
        && Ui().MessageDlg("Вы действительно хотите заменить шрифт у всех характеристик?", mtConfirmation, mbYesNo)
               != mrYes)
        return;
    if (!f.MapCanvas) return;
    TCanvas& canvas = *f.MapCanvas;
    bool changed = false;
    {
        const TKeepCurrentObject keep;
        THourglass hourglass;
        canvas.Brush.Style = bsSolid;
        if (!VectorizerMode) {
            canvas.Brush.Color = clWhite;
            canvas.FillRect(Rect(0, 0, f.Image->PictureWidth(), f.Image->PictureHeight()));
        }
        TProgress progress(static_cast<int>(ObjectList.size()), false);
        canvas.Pen.Mode = pmCopy;
        int k = 0;
        for (const auto& o : ObjectList) {
            progress.Step(++k);
            CurrentObject = o.get();
            if ((o->Code == kMarkCode) == Marks) {
                for (size_t i = 0; i < o->CharsCount && i < o->Chars.size(); ++i) {
                    SetCharsFont(canvas, o->Chars[i], CurrentFontName, CurrentBold, CurrentItalic, CurrentFontColor,
                                 CurrentFontSize);
                    changed = true;
                }
            }
            try {
                DrawObject(*o, canvas, 0);
            } catch (const std::exception&) {
                Ui().ShowMessage("Ошибка в объекте N=" + IntToStr(o->Number));
            }
        }
    }
    DrawAllNames(canvas, f.NazShow->Checked() ? 1 : 0, ShowContourNumbers);
    // the fonts are kept in the map file: a map changed so must be saved
    if (changed) f.ModifiedFlags[0] = 1;
    f.Image->Refresh();
}

void TForm1::ChangeFontCharsClick()
{
    CharsFontOfAll(*this, false);
}

void TForm1::ChangeFontOtmClick()
{
    CharsFontOfAll(*this, true);
}
