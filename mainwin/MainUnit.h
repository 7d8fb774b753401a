#pragma once
// The main window of Norix: the menus, the tool bar, the map view and the two
// status bars, the window's state shared with the other units, start-up and
// shut-down, the options file and the menu captions.
//
// The components are made from the tables of MainMenus.cpp (items, buttons,
// their captions, hints, groups, start states and handlers); the handlers are
// the window's methods named there.

#include "mainwin/MapForm.h"
#include "platform/UiServices.h"
#include "platform/Widgets.h"

#include <cstdint>
#include <memory>
#include <string>
#include <string_view>
#include <unordered_map>

class QLibrary;
class QLineEdit;
class QSpinBox;
class QTimer;

// The keys the form's key handler knows, as the class library numbered them
// (the window hands every key to FormKeyDown under these numbers; a key not
// listed comes as its Qt key code).
enum TVirtualKey : int {
    VK_ESCAPE = 0x1B,
    VK_PRIOR = 0x21, // Page Up
    VK_NEXT = 0x22,  // Page Down
    VK_END = 0x23,
    VK_HOME = 0x24,
    VK_LEFT = 0x25,
    VK_UP = 0x26,
    VK_RIGHT = 0x27,
    VK_DOWN = 0x28,
    VK_ADD = 0x6B,      // + of the numeric pad
    VK_SUBTRACT = 0x6D, // - of the numeric pad
    // the letters are their capital's code: 'F', 'L', 'N', 'P'
};

class TForm1 : public TMapForm {
    Q_OBJECT
public:
    // Makes the components from the tables, then runs FormCreate.
    explicit TForm1(QWidget* parent = nullptr);
    ~TForm1() override;

    // ---- start-up and shut-down
    void FormCreate();
    void FormClose(TCloseAction& Action) override;

    // ---- options file and menu captions
    void OptionsFileName();
    void ReadOptions();
    void WriteOptions();
    void SetMenuCaptions();
    // The options file name of a program file: its name after the last
    // folder separator, from its first point on replaced by ".INI" (".INI"
    // appended when it has none): "map.tool.exe" gives "map.INI".
    static std::string OptionsFileNameOf(std::string_view ProgramFile);

    // ---- menu switches
    void EnableObjectMenus() override;
    void DisableObjectMenus() override;
    void EnableNodeMenus() override;
    void DisableNodeMenus();
    void MenuEvent(TMenuEvent Event) override;
    // The end of the open command: MenuEvent(MapOpened), then the items that
    // depend on the map's extension and its sheet record's size mark.
    void MapOpenedMenus(const std::string& Extension, double TheoreticalSizeMark);

    // ---- the mouse modes
    void ResetModes() override;

    // ---- opening a map and the view
    // Opens the map file FileName as the open command does once a file was
    // chosen (the command line names one this way): the sheet record, the
    // view fitted to it, the objects and names, the redraw, the caption and
    // the map menus. False when the map was refused (no sheet record, a record
    // or object file that cannot be read); the window then keeps the map it
    // had, under its old name.
    bool OpenMapFile(const std::string& FileName);
    // ScaleDenominator from a height in map metres shown on a height in
    // screen pixels at a number of pixels per millimetre, and the scale text
    // "1:" with it in panel 0 of StatusBar1 (nothing changes for a height of
    // no pixels).
    void SetScaleText(double PixelsPerMm, long double Pixels, long double Metres);
    // The height in metres of the view for the scale text: the north extent,
    // or for a geographic sheet in radians the difference of the plane x of
    // its two corners.
    long double ViewHeightInMetres() const;
    // The map picture at a new size; in vectorizer mode the raster keeps its
    // pixels (cut or widened with white), otherwise it is filled white.
    void SetPictureSize(int Width, int Height) override;
    // Every node of NodeList drawn on the map canvas with the radius the pen
    // width box gives (2 when it shows 1).
    void DrawNodes();
    // The family the map is saved in: its extension, or when it has none
    // (a raster, nothing opened) ".bis" for a geographic sheet kept in
    // radians and ".bim" for the rest.
    std::string MapFamily() const;
    // The node file beside a map of this window's family: ".uzs" beside a
    // ".bis" map, ".uzl" beside the others (saving, loading and the close
    // and open questions all use it).
    std::string NodeFileName(const std::string& MapName) const;

    // ---- events of the form and its components
    void FormKeyDown(int& Key, TShiftState Shift);
    void Edit1DblClick();
    // Methods that no component is bound to.
    // The print command's page routes: A3 records the sheet into a metafile
    // and prints it in one piece; A0 draws straight onto the printer's
    // canvas after the margin and the paper size (the view's four extents
    // and the axial meridian given).
    void PrnMetaA3(bool Frame, long double DeviceFactor, double Scale) override;
    void PrnCanvA0(bool Frame, long double DeviceFactor, double Scale, double XTop, double YLeft, double XBottom,
                   double YRight, double L0) override;
    void PloshCreaSpisokMenuClick();

    // ---- handlers of the menu items and tool-bar buttons (ExitButtonClick
    // closes the window, AboutButtonClick shows the about box, KodSem is the
    // choice in the semantics box)
    // Файл (FileMenu)
    void OpenFileClick();
    void SaveFileClick();
    void SaveAs1Click();
    void OrnSaveClick();
    void SaveTeorPazmClick();
    void SaveSloysMenuClick();
    void RastrBmpClick();
    void PsprtClick();
    void AutoCadMenuClick();
    void AcadNastrSloyMenuClick();
    void MetaFileExprtClick();
    void MetaFile1Click();
    void MapInfoExprtMenuClick();
    void PrintEpsClick();
    void InfoFileMenuClick();
    void KonvBimMenuClick();
    void ControlMenuClick();
    void ExitButtonClick();
    // Растр (RastrMenu)
    void RastrImprtClick();
    void ImagePropClick();
    // Узлы (UzelsMenu)
    void ShowUzlsClick();
    void SaveUzlsClick();
    void SaveUzlsAsClick();
    void LoadUzlsClick();
    // Создать объект (CreaObjMenu)
    // Характеристики (CharsMenu)
    void ChangeFontCharsClick();
    void ChangeFontOtmClick();
    // Редактор (RedMenu)
    void ChangeOtmGorClick();
    void OrtoMenuClick();
    // Названия (Nazvania)
    void NazvaniaClick();
    void DisplDeletClick();
    void SaveNazClick();
    void ShowNKonturMenuClick();
    void ArierNazMenuClick();
    // Опции (ToolsMenu)
    void GrupToFrontMenuClick();
    void GrupToBackMenuClick();
    void ChangeTipObjClick();
    void Change35MenuClick();
    void Change53MenuClick();
    void SplinerOneClick();
    void SplinerAllClick();
    void DeleteSplinerOneClick();
    void DeleteSplinerAllClick();
    void VosstanUzelsClick();
    void TeoretMenuClick();
    void MoveTrapClick();
    void SetkaMenuClick();
    void DelGrupSemMenuClick();
    void DeleteZnkMenuClick();
    void DelConteinerMenuClick();
    // Настройки (NastroMenu)
    void UzlsShowClick();
    void DegreMenuClick();
    void CursCroisClick();
    void CursDefaultClick();
    void Escale5Click();
    void Escale10Click();
    void KlsfktrClick();
    void MagkMapClick();
    // Слои (CushesMenu)
    void ShowCushesClick();
    void SloyButtonClick();
    void SloyOtklClick();
    // Вырезать карту (CutMapMenu)
    // Ориентирование (OrntMenu)
    void OrnExecuteClick();
    void OrnPresizMenuClick();
    // Формировать объект (FormObjMenu)
    void tip2Click();
    void tip3Click();
    void FormirClick();
    void SaveNewObjClick();
    void DeleteOldObjClick();
    void OtkosMenuClick();
    void CancelNewObjClick();
    // Добавить (Add1)
    void Add1Click();
    // Оформление (OformMenu)
    void ParamUslMenuClick();
    void ZaramOformMenuClick();
    // Рисовать (DrawMenu)
    void MixerMenuClick();
    // Библиотека цветов (ColorLibMenu)
    void ColorLibButtonClick();
    void CreaLibColorClick();
    // Таблица площадей (TabPloshMenu)
    void OpenTabMenuClick();
    // Сумма площадей (SummaMenu)
    void SummaMenuClick();
    // the tool bar
    void KfUmClick();
    void ShowButtonClick() override;
    void AreaLineButtonClick();
    void JoinMapClick();
    void N42ButtonClick();
    void N63ButtonClick();
    void MemoryButtonClick();
    void AboutButtonClick();
    void SpinEditChange();
    void InTabButtonClick();
    void SummaButtonClick();
    void MetaPlusButtonClick();
    void MetaMinusButtonClick();

    // ---- printing and output (MainPrint.cpp, MainOutput.cpp)
    // The object pass of printing and of the outputs: every object of
    // ObjectList in order becomes CurrentObject and is drawn by the print
    // routine of the scale family, the origin the view's north-west corner;
    // with the layer filter on, once for every element of ChosenCodes equal
    // to its code (not at all when none is). Margin in millimetres, SF device
    // units per millimetre of paper; OutputKind 0 print, 1 metafile, 2 bitmap.
    // Progress, when given, steps before each object.
    void PrintObjectPass(TCanvas& Canvas, int32_t Margin, double SF, double DeviceFactor, double Scale,
                         uint8_t OutputKind, TProgress* Progress = nullptr);
    // The sheet frame with the grid step asked ("Шаг сетки в метрах",
    // GridDefault proposed), the corners of the ".ort" file for a geographic
    // map (else four zero points: the frame follows the view), then the
    // marginal texts. False when the grid step was cancelled, or when they
    // could not be drawn (said why): the print stops there.
    bool PrintFrameBlock(TCanvas& Canvas, long double DeviceFactor, double Scale, int32_t Margin, double FontFactor,
                         const std::string& GridDefault);
    // Every name of NameList in order at print scale; contour numbers (flag
    // 1) only with HiddenToo or while they are shown.
    void PrintNamesBlock(TCanvas& Canvas, int32_t Margin, double FontFactor, long double DeviceFactor, bool HiddenToo);
    // The paper the printer-canvas route needs, as the paper-size window
    // shows it: extents × DeviceFactor / 10 plus 1.8 (width) and 2 (height)
    // times the margin, rounded; a geographic map in radians through Mblxy.
    static void PrintPaperSize(long double DeviceFactor, int32_t Margin, double XTop, double YLeft, double XBottom,
                               double YRight, double L0, int32_t& Width, int32_t& Height);
    // The scale denominator of the metafile and PostScript outputs: snapped
    // to the series scale of its band (round(S) from 10 to 3 000 000), else
    // as it is.
    static double SnappedScale(double S);
    // The bitmap export's scale: from S in steps of 10 until the map's width
    // at Dpi is Width pixels, or the steps have gone both up and down;
    // FittedWidth the width at the final S. False when no scale fits (no
    // east extent, no resolution, the map too wide at every scale, or less
    // than a pixel wide at the largest).
    static bool FitBitmapScale(int64_t& S, int32_t Dpi, double ExtentEast, int32_t Width, int32_t& FittedWidth);
    // ---- compound objects, step back, appearance, sheet and design commands
    // (MainCompound.cpp, MainUndo.cpp, MainLook.cpp, MainSheet.cpp)
    // The common object formed from the selection and not yet stored in the
    // map ("Запомнить"); empty when none.
    std::shared_ptr<TObj> PendingObject;

    // ---- components (besides those of TMainFormBase)
    // "Файл"
    TMenuItem *FileMenu = nullptr, *OpenFile = nullptr, *SaveFile = nullptr, *SaveAs1 = nullptr;
    TMenuItem *OrnSave = nullptr, *SaveTeorPazm = nullptr, *SaveSloysMenu = nullptr, *RastrBmp = nullptr;
    TMenuItem *Psprt = nullptr, *ExprtMenu = nullptr, *AutoCadMenu = nullptr, *AcadNastrSloyMenu = nullptr;
    TMenuItem *MetaFile1 = nullptr, *MetaFileExprt = nullptr, *MetaFileImport = nullptr;
    TMenuItem *MapInfoMenu = nullptr, *MapInfoExprtMenu = nullptr, *MapInfoImprtMenu = nullptr;
    TMenuItem *PostScriptMain = nullptr, *PrintEps = nullptr, *N5 = nullptr, *InfoFileMenu = nullptr;
    TMenuItem *KonvBimMenu = nullptr, *ControlMenu = nullptr, *FileExitMenu = nullptr;
    // "Растр"
    TMenuItem *RastrMenu = nullptr, *OpenRastr = nullptr, *ImageProp = nullptr;
    // "Узлы"
    TMenuItem *UzelsMenu = nullptr, *CreaUzls = nullptr, *ShowUzls = nullptr, *SaveUzls = nullptr;
    TMenuItem *SaveUzlsAs = nullptr, *ChangeUzl = nullptr, *N22 = nullptr, *LoadUzls1 = nullptr, *N4 = nullptr;
    TMenuItem *OtmenaUzlMenu = nullptr;
    // "Создать объект"
    TMenuItem *CreaObjMenu = nullptr, *LineMenu = nullptr, *AreaObjMenu = nullptr, *PointMenu = nullptr;
    TMenuItem *FigrsMenu = nullptr, *RectMenu = nullptr, *CircleMenu = nullptr, *ArcMenu = nullptr;
    TMenuItem *N12 = nullptr, *OtmenaCrea = nullptr, *GrupObjMenu = nullptr;
    // "Характеристики"
    TMenuItem *CharsMenu = nullptr, *CreaCharsMenu = nullptr, *DeleteCharsMenu = nullptr;
    TMenuItem *CharsChangeMenu = nullptr, *MoveCharMenu = nullptr, *ChangeFontChars = nullptr;
    TMenuItem *ChangeFontOtm = nullptr, *N2 = nullptr, *OtmenaChars = nullptr;
    // "Редактор"
    TMenuItem *RedMenu = nullptr, *DeleteObjMenu = nullptr, *MoveObjMenu = nullptr, *DeletePointMenu = nullptr;
    TMenuItem *MovePoinMenu = nullptr, *UdlineMenu = nullptr, *IsertFagmMenu = nullptr;
    TMenuItem *ChangDirection = nullptr, *ChangeSemMenu = nullptr, *SloiChangeMenu = nullptr;
    TMenuItem *zmknutMenu = nullptr, *RazmkMenu = nullptr, *JointUzelMenu = nullptr, *TurnObjMenu = nullptr;
    TMenuItem *ParallelMenu = nullptr, *DivideObjMenu = nullptr, *SuitObjMenu = nullptr;
    TMenuItem *BringToFirst = nullptr, *SendToLast = nullptr, *PiketShowMenu = nullptr, *ShowObjSem = nullptr;
    TMenuItem *DivPiketsMenu = nullptr, *ChangeOtmGor = nullptr, *OrtoMenu = nullptr;
    TMenuItem *N20 = nullptr, *SostObjMenu = nullptr, *N10 = nullptr, *OtmenaRedk = nullptr;
    // "Названия"
    TMenuItem *Nazvania = nullptr, *CreaNazv = nullptr, *VyvNazv = nullptr, *MoveNazv = nullptr;
    TMenuItem *DelNazv = nullptr, *KorrNazv = nullptr, *DisplDelet = nullptr, *CopyNazMenu = nullptr;
    TMenuItem *SaveNaz = nullptr, *FontChangeOne = nullptr, *FontChangeMenu = nullptr;
    TMenuItem *ChercheNazMenu = nullptr, *CreaNKonturMenu = nullptr, *ShowNKonturMenu = nullptr;
    TMenuItem *N19 = nullptr, *CancelNaz = nullptr, *N23 = nullptr;
    // "Опции"
    TMenuItem *ToolsMenu = nullptr, *PiketButton = nullptr, *Bringtofront = nullptr, *SendToBack = nullptr;
    TMenuItem *GrupToFrontMenu = nullptr, *GrupToBackMenu = nullptr, *SemChangeGrup = nullptr;
    TMenuItem *SloyToSend = nullptr, *SloyToFront = nullptr, *ChangeTipObj = nullptr;
    TMenuItem *ChangeTipObjAllMenu = nullptr, *Change35Menu = nullptr, *Change53Menu = nullptr;
    TMenuItem *SplinerMenu = nullptr, *SplinerOne = nullptr, *SplinerAll = nullptr, *N29 = nullptr;
    TMenuItem *DeleteSplinerOne = nullptr, *DeleteSplinerAll = nullptr, *FillFonMain = nullptr;
    TMenuItem *FillFonOne = nullptr, *FonFillOneMenu = nullptr, *ZnachkiOneMenu = nullptr;
    TMenuItem *FonZnakOneMenu = nullptr, *N35 = nullptr, *DeleteFonOneMenu = nullptr, *FillFonAll = nullptr;
    TMenuItem *FonFillAllMenu = nullptr, *ZnachkiAllMenu = nullptr, *FonZnakAllMenu = nullptr, *N34 = nullptr;
    TMenuItem *DeleteFonAllMenu = nullptr, *N11 = nullptr, *VosstanUzels = nullptr, *TurnListMenu = nullptr;
    TMenuItem *TeoretMenu = nullptr, *MoveTrap = nullptr, *SetkaMenu = nullptr, *PoiskID = nullptr;
    TMenuItem *DelGrupSemMenu = nullptr, *DeleteZnkMenu = nullptr, *Name_CharsMenu = nullptr;
    TMenuItem *DelConteinerMenu = nullptr, *ControlPloshMenu = nullptr;
    // "Настройки"
    TMenuItem *UzlsShow = nullptr;
    TMenuItem *CursCrois = nullptr, *CursDefault = nullptr, *EshlMenu = nullptr;
    TMenuItem *Escale5 = nullptr, *Escale10 = nullptr, *Klsfktr = nullptr, *MagkMap = nullptr;
    // "Слои"
    TMenuItem *CushesMenu = nullptr, *ShowCushes = nullptr, *FormCushes = nullptr, *SloyOtkl = nullptr;
    // "Вырезать карту"
    TMenuItem *CutMapMenu = nullptr, *LassoGrn = nullptr, *CutRectMenu = nullptr, *DelPartMapMenu = nullptr;
    TMenuItem *DivideMapMenu = nullptr;
    // "Ориентирование"
    TMenuItem *OrnPointsCrea = nullptr, *OrnExecute = nullptr, *OrnPresizMenu = nullptr;
    // "Формировать объект"
    TMenuItem *FormObjMenu = nullptr, *FormTipObj = nullptr, *tip2 = nullptr;
    TMenuItem *tip3 = nullptr, *SaveNewObj = nullptr, *DeleteOldObj = nullptr;
    TMenuItem *OtkosMenu = nullptr, *N8 = nullptr, *CancelNewObj = nullptr, *CompObjMenu = nullptr;
    // "Оформление"
    TMenuItem *OformMenu = nullptr, *RectCreaUsl = nullptr, *ParamUslMenu = nullptr, *N17 = nullptr;
    TMenuItem *ZaramOformMenu = nullptr;
    // "Рисовать"
    TMenuItem *DrawMenu = nullptr, *RisLineMenu = nullptr, *RisRectMenu = nullptr, *RisRoundRectMenu = nullptr;
    TMenuItem *RisTrianglMenu = nullptr, *RisPentgMenu = nullptr, *RisEllipsMenu = nullptr;
    TMenuItem *RisArcMenu = nullptr, *MixerMenu = nullptr, *N15 = nullptr, *RisExitMenu = nullptr;
    // "Библиотека цветов"
    TMenuItem *ColorLibMenu = nullptr, *ColorLibButton = nullptr, *CreaLibColor = nullptr;
    // "Таблица площадей"
    TMenuItem *TabPloshMenu = nullptr, *OpenTabMenu = nullptr;
    // "Сумма площадей"
    TMenuItem *SummaMenu = nullptr;
    // the tool bar
    TToolButton *ExitButton = nullptr, *SaveButton = nullptr, *KfUm = nullptr;
    TToolButton *ShowButton = nullptr, *ColorButton = nullptr;
    TToolButton *DelLastPiket = nullptr, *SloyShowButton = nullptr, *LargeButton = nullptr;
    TToolButton *AreaLineButton = nullptr, *FontButton = nullptr, *JoinMap = nullptr;
    TToolButton *PrintButton = nullptr, *N42Button = nullptr, *N63Button = nullptr;
    TToolButton *MemoryButton = nullptr, *VvodKlvtButton = nullptr, *UvelRastrButton = nullptr;
    TToolButton *AboutButton = nullptr, *InTabButton = nullptr, *SummaButton = nullptr;
    TToolButton *MetaPlusButton = nullptr, *MetaMinusButton = nullptr;
    QSpinBox* SpinEdit = nullptr;  // "Толщина линии": the pen width of new objects
    QTimer* Timer1 = nullptr;      // 500 ms: blink and clock

    // The form's dialogs: what each starts with (and, after it was shown,
    // what was chosen).
    TFileDialogOptions OpenDialog1;        // maps and nodes
    TFileDialogOptions SaveDialog1;        // save as, nodes, layers
    TFileDialogOptions OpenDialog2;        // rasters
    TFileDialogOptions OpenPictureDialog1; // metafile import
    TFileDialogOptions SavePictureDialog1; // metafile export
    TPrintDialogOptions PrintDialog1;

    // ---- the window's shared state
    std::string WindowTitle = "Norix";
    std::string OptionsFile;   // built by OptionsFileName
    uint8_t SpecialMapsFlag = 0;
    // Bits per pixel of the raster imported under the map (0: the picture is
    // the window's own bitmap, not a raster file's).
    int RasterPixelBits = 0;
    // The three libraries loaded by file name at start (nullptr: not loaded).
    std::unique_ptr<QLibrary> DialogkitHandle, GeocalcHandle, LinekitHandle;


protected:
    bool eventFilter(QObject* watched, QEvent* event) override;

private:
    void BuildMenus();
    void BuildToolBar();
    void BuildDialogs();
    void LoadLibraries();
    void ReleaseLibraries();
    void ReleaseAll();
    // The questions of the close and open commands; false when a save failed
    // or did not happen, so the window must stay open (or the other map must
    // not be opened). At the open command, saved nodes also disable the
    // node menus.
    bool AskAndSave(bool AtOpen = false);
    // The end of the open command (also after a cancelled dialog).
    void FinishOpenCommand();
    // The picture of a raster file under the map; false (and a message) when
    // it cannot be loaded, the picture then as it was.
    bool LoadRaster(const std::string& FileName);
    // The sheet family switch of the settings menu.
    void SwitchScaleFamily(uint8_t Family);

    // What a save command did: wrote its file, had nothing to write, did not
    // write (cancelled, or the user declined to overwrite), or could not
    // write the names for want of a map format.
    enum class TSaveOutcome { Saved, Nothing, NotSaved, NoFormat };
    TSaveOutcome SaveMapFile();   // SaveFileClick
    TSaveOutcome SaveMapFileAs(); // SaveAs1Click
    TSaveOutcome SaveNamesFile(); // SaveNazClick

};
