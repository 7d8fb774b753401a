#pragma once
// The main window of the survey edition, Norix_Gps: one plane map (.bim with
// its .orm sheet record and .nzm names) built from surveyed points. Its
// menus, tool bar and status bars are made from the tables of GpsMenus.cpp;
// its handlers are the window's methods named there.
//
// The window's shared state: MapFileName (the map or the imported file),
// NamesFileName, MapExtension, the title "Norix_Gps"; the map-modified flag
// is ModifiedFlags[0] and the names-modified flag ModifiedFlags[1] (the
// shared editing units set them there). The program folder (ProgramFolder of
// the shared state) is the user's data folder, seeded from the data shipped
// beside the program file (common/ProgramFolder.h). The sheet record of the
// map is ActiveOrn.

#include "mainwin/MapForm.h"
#include "platform/UiServices.h"
#include "platform/Widgets.h"

#include <cstdint>
#include <memory>
#include <string>
#include <string_view>
#include <unordered_map>

class QLineEdit;
class QTimer;
class TChars;
class TNazv;
class TObj;

class TForm1 : public TMapForm {
    Q_OBJECT
public:
    // Makes the components from the tables, then runs FormCreate.
    explicit TForm1(QWidget* parent = nullptr);
    ~TForm1() override;

    // ---- start-up and shut-down
    void FormCreate();
    void FormClose(TCloseAction& Action) override;

    // ---- menu switches and modes
    void EnableObjectMenus() override;
    void DisableObjectMenus() override;
    void ResetModes() override;

    // ---- events of the form and its components
    void FormKeyDown(int& Key, TShiftState Shift);
    // Methods that no component is bound to: the two print routes (the
    // frame flag is taken but neither route draws a frame).
    void PrnMetaA3(bool Frame, long double DeviceFactor, double Scale) override;
    void PrnCanvA0(bool Frame, long double DeviceFactor, double Scale, double XTop, double YLeft, double XBottom,
                   double YRight, double L0) override;

    // ---- what this window gives the map window
    void MenuEvent(TMenuEvent Event) override;
    void SetPictureSize(int Width, int Height) override;
    // The survey constructions on pickets (GpsBuild.cpp): the perpendicular
    // and the alignment line, the first tests of this edition's click order;
    // their rubber lines; the rectangle by three pickets at the end of
    // composing.
    bool StepPerpendicular(TMouseButton Button, int X, int Y) override;
    bool StepAlignmentLine(TMouseButton Button, int X, int Y) override;
    void ConstructionBands(int X, int Y) override;
    bool ComposeRectangle(bool& ClickEnds) override;

    // ---- handlers of the menu items and tool-bar buttons
    // Файл
    void OpenFileClick();
    void SaveFileClick();
    void SaveAs1Click();
    void ExitMenuClick();
    // Импорт
    void OpenGpsMenuClick();
    void OpenSokkia1MenuClick();
    void ExcelMenuClick();
    // Создать объект
    void CreaObjNomrButtonClick();
    void RectDopButtonClick();
    void StvorButtonClick();
    // Редактор
    // Характеристики
    void ChangeFontCharsClick();
    void ChangeFontOtmClick();
    // Названия
    void SaveNazClick();
    // Опции
    // Настройки
    void Escale5Click();
    void Escale10Click();
    void OpisanieMenuClick();
    // Ориентирование
    void OrnMenuClick();
    // Вырезать карту
    // the tool bar
    void KfUmClick();
    void ShowButtonClick() override;
    void PromerButtonClick();
    void DeletGpsButtonClick();
    void AboutButtonClick();

    // ---- the view
    // The map picture sized to the view extents times the scale times Factor.
    void SizeImageToView(long double Factor = 1);
    // The scale text from a picture height in pixels: the denominator
    // (ViewXTop − ViewXBottom) / (Height / 3.25) × 1000 becomes
    // ScaleDenominator and panel 0 shows "1:" and it (5 wide, no decimals).
    // Nothing for a height of 0.
    void ShowScale(long double HeightPixels);

    // ---- components (besides those of TMainFormBase)
    // "Файл"
    TMenuItem *FileMenu = nullptr, *OpenFile = nullptr, *SaveFile = nullptr, *SaveAs1 = nullptr, *N1 = nullptr;
    TMenuItem *ExitMenu = nullptr;
    // "Импорт"
    TMenuItem *ImportMenu = nullptr, *OpenGpsMenu = nullptr, *OpenSokkia1Menu = nullptr, *ExcelMenu = nullptr;
    // "Создать объект"
    TMenuItem *CreaObjMenu = nullptr, *LineMenu = nullptr, *AreaObjMenu = nullptr, *PointMenu = nullptr;
    TMenuItem *CreaObjNomrButton = nullptr, *RectDopButton = nullptr, *StvorButton = nullptr, *N2 = nullptr;
    TMenuItem *OtmenaCrea = nullptr;
    // "Редактор"
    TMenuItem *RedMenu = nullptr, *SostObjMenu = nullptr, *DeleteObjMenu = nullptr, *MoveObjMenu = nullptr;
    TMenuItem *DeletePointMenu = nullptr, *MovePoinMenu = nullptr, *ChangDirection = nullptr;
    TMenuItem *ChangeSemMenu = nullptr, *SloiChangeMenu = nullptr, *zmknutMenu = nullptr, *RazmkMenu = nullptr;
    TMenuItem *ParallelMenu = nullptr, *BringToFirst = nullptr, *SendToLast = nullptr, *PiketShowMenu = nullptr;
    TMenuItem *ShowObjSem = nullptr, *N3 = nullptr, *OtmenaRedk = nullptr;
    // "Характеристики"
    TMenuItem *CharsMenu = nullptr, *CreaCharsMenu = nullptr, *CharsChangeMenu = nullptr, *MoveCharMenu = nullptr;
    TMenuItem *DeleteCharsMenu = nullptr, *ChangeFontChars = nullptr, *ChangeFontOtm = nullptr, *N4 = nullptr;
    TMenuItem *OtmenaChars = nullptr;
    // "Названия"
    TMenuItem *Nazvania = nullptr, *CreaNazv = nullptr, *VyvNazv = nullptr, *SaveNaz = nullptr, *KorrNazv = nullptr;
    TMenuItem *MoveNazv = nullptr, *DelNazv = nullptr, *FontChangeOne = nullptr, *FontChangeMenu = nullptr;
    TMenuItem *N5 = nullptr, *CancelNaz = nullptr;
    // "Опции"
    TMenuItem *ToolsMenu = nullptr, *FillFonMain = nullptr, *FillFonOne = nullptr, *FonFillOneMenu = nullptr;
    TMenuItem *ZnachkiOneMenu = nullptr, *FonZnakOneMenu = nullptr, *N6 = nullptr, *DeleteFonOneMenu = nullptr;
    TMenuItem *FillFonAll = nullptr, *FonFillAllMenu = nullptr, *ZnachkiAllMenu = nullptr, *FonZnakAllMenu = nullptr;
    TMenuItem *N7 = nullptr, *DeleteFonAllMenu = nullptr, *Bringtofront = nullptr, *SendToBack = nullptr;
    TMenuItem *SemChangeGrup = nullptr;
    // "Настройки" (NazShow is the seam's)
    TMenuItem *EshlMenu = nullptr;
    TMenuItem *Escale5 = nullptr, *Escale10 = nullptr, *OpisanieMenu = nullptr;
    // "Ориентирование"
    TMenuItem *OrnMenu = nullptr;
    // "Вырезать карту"
    TMenuItem *CutMapMenu = nullptr, *LassoGrn = nullptr, *CutRectMenu = nullptr, *DelPartMapMenu = nullptr;
    TMenuItem *DivideMapMenu = nullptr;
    // the tool bar (BlickButton is the seam's)
    TToolButton *CloseButton = nullptr, *OpenButton = nullptr, *SaveButton = nullptr;
    TToolButton *KfUm = nullptr, *ShowButton = nullptr, *SloyShowButton = nullptr;
    TToolButton *ColorButton = nullptr, *FontButton = nullptr;
    TToolButton *PromerButton = nullptr, *VvodKlvtButton = nullptr;
    TToolButton *DeletGpsButton = nullptr, *PrintButton = nullptr;
    TToolButton *AboutButton = nullptr;
    QTimer* Timer1 = nullptr;   // 500 ms: blink and clock

    // The form's dialogs: what each starts with (and, after it was shown,
    // what was chosen).
    TFileDialogOptions OpenDialog1; // maps and the three survey files (filters 1 to 4)
    TFileDialogOptions SaveDialog1;
    TFileDialogOptions OpenDialog2;
    TPrintDialogOptions PrintDialog1;

    // ---- the window's state
    std::string WindowTitle = "Norix_Gps";

protected:
    bool eventFilter(QObject* watched, QEvent* event) override;

private:
    void BuildMenus();
    void BuildToolBar();
    void BuildDialogs();
    // The save commands: false when the file was not written (cancelled,
    // refused, or a write that failed), so nothing unsaved may be dropped.
    bool SaveMapFile();
    bool SaveMapFileAs();
    bool SaveNamesFile();
    // The frame a map is written with: true when ActiveOrn holds one; else
    // the survey frame dialog is shown first (false when it gave none).
    bool HaveFrame();
    // The survey frame dialog, then the view fitted to the extents.
    void FrameDialog();
    // The questions about unsaved changes (open and close); false when a
    // save that was asked for did not happen.
    bool AskToSaveChanges();
    // The import commands: the filter of OpenDialog1, the reader.
    void ImportSurveyFile(int FilterIndex, bool (*Reader)(const std::string&));
    void ReleaseAll();

};

// The label of a point: the object's number, "-" and its label at (x + 3,
// y − 6) from its first vertex's screen point, in the canvas font, the brush
// white and clear. Nothing for an object without points.
void DrawPointLabel(TObj& Obj, TCanvas& Canvas);
