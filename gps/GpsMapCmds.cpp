// The survey edition's own commands on the whole map: the fonts of all
// names, characteristics and elevation marks, the fills and dividing the map.
#include "gps/GpsMapCmds.h"

#include "common/DVarGlob.h"
#include "common/MainFormBase.h"
#include "dialogkit/DivideMapUnit.h"
#include "dialogkit/DivideMapUnit1.h"
#include "geocalc/GeoCalcCpp.h"
#include "gps/GpsUnit.h"
#include "model/CharsUnit.h"
#include "model/ColorUnit.h"
#include "model/CutUnit.h"
#include "model/DrawObjUnit.h"
#include "model/NazDraw.h"
#include "model/NazGaz.h"
#include "model/ObjBufUnit.h"
#include "model/OrderUnit.h"
#include "model/SemChangeUnit.h"
#include "model/TObjUn.h"
#include "platform/Colors.h"
#include "platform/Hourglass.h"
#include "platform/Numbers.h"

#include <algorithm>
#include <exception>
#include <functional>

namespace {

// Does an object hold characteristics whose font the command replaces (the
// elevation marks, code 12, with Marks; the others without)?
bool HasCharsOf(bool Marks)
{
    // Comparing the code test with Marks serves both commands: code 12 passes only with Marks
    // true, code 70 only with Marks false. Objects without characteristics never count, and an
    // empty map gives false.
    return std::any_of(ObjectList.begin(), ObjectList.end(),
                       [Marks](const auto& o) { return o->CharsCount >= 1 && (o->Code == 12) == Marks; });
}

// Sets the fonts and redraws in one walk over the list. CurrentObject and CurrentChars are moved
// along with it, so the callers hold a TKeepCurrentObject round the call.
void ReplaceFonts(TCanvas& Canvas, bool Marks)
{
    THourglass wait;
    const int count = static_cast<int>(ObjectList.size());
    {
        // The progress panel, the message scope and the draw pass all end with this block, before
        // the names are drawn.
        TProgress progress(count, false);
        Canvas.Pen.Mode = pmCopy;
        TKrugDMessageScope circles;
        TDrawPass pass(Canvas);
        // The count is fixed for the progress panel, but the size is read again each round, so a
        // list that became shorter is not indexed past its end.
        for (int i = 0; i < count && i < static_cast<int>(ObjectList.size()); ++i) {
            progress.Step(i + 1);
            TObj& obj = *ObjectList[static_cast<size_t>(i)];
            CurrentObject = &obj;
            if (obj.CharsCount >= 1 && (obj.Code == 12) == Marks) {
                for (TChars& c : obj.Chars) {
                    CurrentChars = &c;
                    SetCharsFont(Canvas, c, CurrentFontName, CurrentBold, CurrentItalic, CurrentFontColor,
                                 CurrentFontSize);
                }
            }
            // Caught inside the loop, so one bad object doesn't stop the rest. Its characteristics
            // have the new font by then.
            try {
                pass.Draw(obj);
            } catch (const std::exception&) {
                Ui().ShowMessage("Ошибка в объекте N=" + IntToStr(obj.Number));
            }
        }
    }
    // Without a main form, or without its menu item, the names count as not shown.
    const uint8_t shown = Form1 && Form1->NazShow && Form1->NazShow->Checked() ? 1 : 0;
    DrawAllNames(Canvas, shown, 1);
}

} // namespace

void ReplaceCharsFont(TCanvas& Canvas)
{
    ReplaceFonts(Canvas, false);
}

void ReplaceMarksFont(TCanvas& Canvas)
{
    ReplaceFonts(Canvas, true);
}

// ---------------------------------------------------------------------------
// "Редактор"

// ---------------------------------------------------------------------------
// "Характеристики"

void TForm1::ChangeFontCharsClick()
{
    // The tools are released before the question is asked, so they are off even when the answer is
    // no.
    KfUv->SetDown(false);
    BlickButton->SetDown(false);
    FindButton->SetDown(false);
    BlinkOn = 0;
    FindObjectMode = 0;
    if (Ui().MessageDlg("Вы действительно хотите заменить шрифт у всех характеристик?", mtConfirmation, mbYesNo)
        != mrYes)
        return;
    const TKeepCurrentObject keep;
    THourglass wait;
    // The visible picture is wiped to white first, because ReplaceCharsFont draws the whole map
    // again over it.
    MapCanvas->Brush.Style = bsSolid;
    MapCanvas->Brush.Color = clWhite;
    MapCanvas->FillRect(MapCanvas->ClipRect());
    ReplaceCharsFont(*MapCanvas);
    // the fonts are kept in the map file: a map changed so must be saved
    if (HasCharsOf(false)) ModifiedFlags[0] = 1;
    Image->Refresh();
}

void TForm1::ChangeFontOtmClick()
{
    // Runs like ChangeFontCharsClick, for the elevation marks, but starts at once without a
    // question.
    KfUv->SetDown(false);
    BlickButton->SetDown(false);
    FindButton->SetDown(false);
    BlinkOn = 0;
    FindObjectMode = 0;
    const TKeepCurrentObject keep;
    THourglass wait;
    MapCanvas->Brush.Style = bsSolid;
    MapCanvas->Brush.Color = clWhite;
    MapCanvas->FillRect(MapCanvas->ClipRect());
    ReplaceMarksFont(*MapCanvas);
    // ReplaceMarksFont leaves the flag alone, so it is set here, and only when the map holds
    // elevation marks with characteristics.
    if (HasCharsOf(true)) ModifiedFlags[0] = 1;
    Image->Refresh();
}

// ---------------------------------------------------------------------------
// "Названия"

// ---------------------------------------------------------------------------
// "Опции"

// ---------------------------------------------------------------------------
// The tool bar and "Вырезать карту"

