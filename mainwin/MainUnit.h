#pragma once
// The main window of Norix: the menus, the tool bar, the map view and the two
// status bars, the window's state shared with the other units, start-up and
// shut-down, the options file and the menu captions.
//
// The components are made from the tables of MainMenus.cpp (items, buttons,
// their captions, hints, groups, start states and handlers); the handlers are
// the window's methods named there.

#include "common/MainFormBase.h"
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

// What the close handler lets happen to the window (the class library's
// close actions): caNone keeps it open.
enum TCloseAction { caNone, caHide, caFree, caMinimize };

// The moments at which groups of menu items change (MenuEvent).
enum class TMenuEvent {
    ObjectFound,            // a find selected an object
    ObjectEditEnded,        // an edit of the current object ended
    NodesAvailable,         // nodes created, loaded or rebuilt
    NodesSavedAtOpen,       // nodes saved at the open command's question
    MapOpened,              // the open command ended (MapOpenedMenus)
    OrnResultsBeside,       // a ".dor" file lies beside the opened map
    ConvertedToBim,         // conversion to ".bim" done
    SavedInTheoreticalSize, // "Сохранить в теоретических размерах" done
    RasterImported,         // a raster imported
    RedrawEnded,            // the full redraw ended
};

class TForm1 : public TMainFormBase {
    Q_OBJECT
public:
    // Makes the components from the tables, then runs FormCreate.
    explicit TForm1(QWidget* parent = nullptr);
    ~TForm1() override;

    // ---- start-up and shut-down
    void FormCreate();
    void FormClose(TCloseAction& Action);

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
    void EnableObjectMenus();
    void DisableObjectMenus();
    void EnableNodeMenus();
    void DisableNodeMenus();
    void MenuEvent(TMenuEvent Event);
    // The end of the open command: MenuEvent(MapOpened), then the items that
    // depend on the map's extension and its sheet record's size mark.
    void MapOpenedMenus(const std::string& Extension, double TheoreticalSizeMark);
    // The component of that name (menu item, tool-bar button); nullptr when none.
    QAction* Component(std::string_view Name) const;

    // ---- the mouse modes
    void ResetModes();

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
    void SetPictureSize(int Width, int Height);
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
    void Timer1Timer();
    void ImageMouseDown(TMouseButton Button, TShiftState Shift, int X, int Y);
    void ImageMouseMove(TShiftState Shift, int X, int Y);
    void ImageMouseUp(TMouseButton Button, TShiftState Shift, int X, int Y);
    void Edit1DblClick();
    // Methods that no component is bound to.
    // The print command's page routes: A3 records the sheet into a metafile
    // and prints it in one piece; A0 draws straight onto the printer's
    // canvas after the margin and the paper size (the view's four extents
    // and the axial meridian given).
    void PrnMetaA3(bool Frame, long double DeviceFactor, double Scale);
    void PrnCanvA0(bool Frame, long double DeviceFactor, double Scale, double XTop, double YLeft, double XBottom,
                   double YRight, double L0);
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
    void CreaUzlsClick();
    void ShowUzlsClick();
    void SaveUzlsClick();
    void SaveUzlsAsClick();
    void ChangeUzlClick();
    void LoadUzlsClick();
    void OtmenaUzlMenuClick();
    // Создать объект (CreaObjMenu)
    void LineMenuClick();
    void AreaObjMenuClick();
    void PointMenuClick();
    void RectMenuClick();
    void CircleMenuClick();
    void ArcMenuClick();
    void OtmenaCreaClick();
    // Характеристики (CharsMenu)
    void CreaCharsMenuClick();
    void DeleteCharsMenuClick();
    void CharsChangeMenuClick();
    void MoveCharMenuClick();
    void ChangeFontCharsClick();
    void ChangeFontOtmClick();
    void OtmenaCharsClick();
    // Редактор (RedMenu)
    void DeleteObjMenuClick();
    void MoveObjMenuClick();
    void DeletePointMenuClick();
    void MovePoinMenuClick();
    void UdlineMenuClick();
    void IsertFagmMenuClick();
    void ChangDirectionClick();
    void ChangeSemMenuClick();
    void SloiChangeMenuClick();
    void zmknutMenuClick();
    void RazmkMenuClick();
    void JointUzelMenuClick();
    void TurnObjMenuClick();
    void ParallelMenuClick();
    void DivideObjMenuClick();
    void SuitObjMenuClick();
    void BringToFirstClick();
    void SendToLastClick();
    void PiketShowMenuClick();
    void ShowObjSemClick();
    void DivPiketsMenuClick();
    void ChangeOtmGorClick();
    void OrtoMenuClick();
    void ArierMenuClick();
    void SostObjMenuClick();
    void OtmenaRedkClick();
    // Названия (Nazvania)
    void NazvaniaClick();
    void CreaNazvClick();
    void VyvNazvClick();
    void MoveNazvClick();
    void DelNazvClick();
    void KorrNazvClick();
    void DisplDeletClick();
    void SaveNazClick();
    void FontChangeOneClick();
    void FontChangeMenuClick();
    void ChercheNazMenuClick();
    void CreaNKonturMenuClick();
    void ShowNKonturMenuClick();
    void ArierNazMenuClick();
    void CancelNazClick();
    // Опции (ToolsMenu)
    void PiketButtonClick();
    void BringtofrontClick();
    void SendToBackClick();
    void GrupToFrontMenuClick();
    void GrupToBackMenuClick();
    void SemChangeGrupClick();
    void ChangeTipObjClick();
    void Change35MenuClick();
    void Change53MenuClick();
    void SplinerOneClick();
    void SplinerAllClick();
    void DeleteSplinerOneClick();
    void DeleteSplinerAllClick();
    void FonFillOneMenuClick();
    void ZnachkiOneMenuClick();
    void FonZnakOneMenuClick();
    void DeleteFonOneMenuClick();
    void FonFillAllMenuClick();
    void ZnachkiAllMenuClick();
    void FonZnakAllMenuClick();
    void DeleteFonAllMenuClick();
    void VosstanUzelsClick();
    void TurnListMenuClick();
    void TeoretMenuClick();
    void MoveTrapClick();
    void SetkaMenuClick();
    void PoiskIDClick();
    void DelGrupSemMenuClick();
    void DeleteZnkMenuClick();
    void DelConteinerMenuClick();
    // Настройки (NastroMenu)
    void NazShowClick();
    void SemnShowClick();
    void UzlsShowClick();
    void ShowCharMenuClick();
    void PrecisionClick();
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
    void LassoGrnClick();
    void CutRectMenuClick();
    void DelPartMapMenuClick();
    void DivideMapMenuClick();
    // Ориентирование (OrntMenu)
    void OrnPointsCreaClick();
    void OrnExecuteClick();
    void OrnPresizMenuClick();
    // Формировать объект (FormObjMenu)
    void OtborObjClick();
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
    void RectCreaUslClick();
    void ParamUslMenuClick();
    void ZaramOformMenuClick();
    // Рисовать (DrawMenu)
    void RisLineMenuClick();
    void RisRectMenuClick();
    void RisRoundRectMenuClick();
    void RisTrianglMenuClick();
    void RisPentgMenuClick();
    void RisEllipsMenuClick();
    void RisArcMenuClick();
    void MixerMenuClick();
    void RisExitMenuClick();
    // Библиотека цветов (ColorLibMenu)
    void ColorLibButtonClick();
    void CreaLibColorClick();
    // Таблица площадей (TabPloshMenu)
    void OpenTabMenuClick();
    // Сумма площадей (SummaMenu)
    void SummaMenuClick();
    // the tool bar
    void KfUvClick();
    void KfUmClick();
    void ShowButtonClick();
    void FindButtonClick();
    void BlickButtonClick();
    void ColorButtonClick();
    void VectButtonClick();
    void NachUzelButtonClick();
    void EndUzelButtonClick();
    void DelLastPiketClick();
    void SloyShowButtonClick();
    void AreaLineButtonClick();
    void FontButtonClick();
    void GeocordButtonClick();
    void JoinMapClick();
    void MoveRastrButtonClick();
    void PrintButtonClick();
    void N42ButtonClick();
    void N63ButtonClick();
    void MemoryButtonClick();
    void VvodKlvtButtonClick();
    void TextButtonClick();
    void AboutButtonClick();
    void SpinEditChange();
    void KodSem();
    void InTabButtonClick();
    void SummaButtonClick();
    void MetaPlusButtonClick();
    void MetaMinusButtonClick();

    // ---- the steps of the map click (MainClickSteps.cpp): ImageMouseDown
    // calls the step of the first mode that applies; each takes the button
    // and the click point and gives true when the click ends there, false
    // when the following tests of the dispatch run on.
    bool StepDesignRect(TMouseButton Button, int X, int Y);
    bool StepTextInput(TMouseButton Button, int X, int Y);
    bool StepCharsCorrect(TMouseButton Button, int X, int Y);
    bool StepCharsDelete(TMouseButton Button, int X, int Y);
    bool StepCharsMove(TMouseButton Button, int X, int Y);
    bool StepCharsCreate(TMouseButton Button, int X, int Y);
    bool StepStartAtNode(TMouseButton Button, int X, int Y);
    bool StepCreate(TMouseButton Button, int X, int Y);
    bool StepNodeCreate(TMouseButton Button, int X, int Y);
    bool StepNodeMove(TMouseButton Button, int X, int Y);
    bool StepBindToNode(TMouseButton Button, int X, int Y);
    bool StepOrnPoints(TMouseButton Button, int X, int Y);
    bool StepCompose(TMouseButton Button, int X, int Y);
    bool StepMeasure(TMouseButton Button, int X, int Y);
    bool StepRotateObject(TMouseButton Button, int X, int Y);
    bool StepPlaceHeldPoint(TMouseButton Button, int X, int Y);
    bool StepPickPoint(TMouseButton Button, int X, int Y);
    bool StepDivideObject(TMouseButton Button, int X, int Y);
    bool StepDeleteFragment(TMouseButton Button, int X, int Y);
    bool StepInsertFragment(TMouseButton Button, int X, int Y);
    bool StepDeletePoint(TMouseButton Button, int X, int Y);
    bool StepMoveObject(TMouseButton Button, int X, int Y);
    bool StepPickHeldVertex(TMouseButton Button, int X, int Y);
    bool StepNameCreate(TMouseButton Button, int X, int Y);
    bool StepNameDelete(TMouseButton Button, int X, int Y);
    bool StepNameMove(TMouseButton Button, int X, int Y);
    bool StepNameFont(TMouseButton Button, int X, int Y);
    bool StepNameCorrect(TMouseButton Button, int X, int Y);
    // What the name and characteristic commands hand to these steps: a new
    // name (hidden flag Flag: 1 a contour number; size 8, layer -1, empty
    // texts) becomes CurrentName and is kept by the window until the name
    // step adds it to NameList; a new empty characteristic becomes
    // CurrentChars for the characteristic editor, and the create step
    // attaches a copy of it to the current object.
    void StartNewName(uint8_t Flag);
    void StartNewChars();
    // The release of the text tool: a text typed into Edit1 becomes a name
    // of two baseline points from ClickPoint, (characters + 1) × font size
    // pixels long; Edit1 is emptied in every case.
    void TypedTextToName();
    // Parts of the steps: a point object at the click; the characteristic
    // being made joined to the current object; the length and area of the
    // object just made in the status bar.
    void MakePointObject(int X, int Y);
    void AttachNewChars(bool WithStepBack);
    void ShowNewObjectMeasure();
    // ---- mouse modes, click dispatch, view tools and rubber bands
    // (MainModes.cpp, MainClick.cpp, MainRubber.cpp)
    // Prepares digitising a new object (the object-kind commands, the design
    // rectangle): the modes reset, then CreateMode armed unless the current
    // code or layer is missing (a message; CreateMode stays 0).
    void BeginObjectCreation();
    // The map pen's colour for marking vertices: yellow when it is red, red
    // otherwise.
    void ToggleMarkColour();
    // A geographic point (B, L in radians) to the plane of the axial
    // meridian: X := the plane x, Y := the plane y + 500 000 m.
    static void GeoToPlane(double& X, double& Y);
    // The view tools of the map click (true: the click ends there).
    bool StepFigureStart(TMouseButton Button, int X, int Y);
    bool StepSheetRotate(TMouseButton Button, int X, int Y);
    bool StepLassoStart(TMouseButton Button, int X, int Y);
    bool StepCutRect(TMouseButton Button, int X, int Y);
    bool StepZoomRect(TMouseButton Button, int X, int Y);
    bool StepMeasureIfScaled(TMouseButton Button, int X, int Y); // StepMeasure while ViewScale > 0
    bool StepFindObject(TMouseButton Button, int X, int Y);
    bool StepImageDrag(TMouseButton Button, int X, int Y);
    // The end of a lasso trail at the release (ImageMouseUp).
    void FinishLasso();
    // The hand cursor of an image drag is shown (until the release).
    bool HandCursorOn = false;
    // The design rectangle: the device factor of "Задать параметры" (0 until
    // the parameters are set) and the size along Y (east) and X (north), in
    // metres, or radians on a geographic sheet kept in radians.
    long double DesignScaleFactor = 0;
    double DesignRectWidth = 0, DesignRectHeight = 0;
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
    // ---- object editing, map-wide and order commands (MainEditCmds.cpp,
    // MainMapCmds.cpp, MainOrder.cpp)
    // CurrentObject while it is an object of ObjectList; nullptr otherwise.
    TObj* EditedObject() const;
    // The object picked with the find tool that blinks now: EditedObject
    // while BlinkOn is set for it (not for a name the name search found).
    TObj* PickedObject() const;
    // The step-back copy of CurrentObject, and "Шаг назад" enabled.
    void SaveStepBackCopy();
    // The end of an order command: the map changed, the pick (and for the
    // group commands the find) ended.
    void OrderChanged(bool Group);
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
    TMenuItem *DivPiketsMenu = nullptr, *ChangeOtmGor = nullptr, *OrtoMenu = nullptr, *ArierMenu = nullptr;
    TMenuItem *N20 = nullptr, *SostObjMenu = nullptr, *N10 = nullptr, *OtmenaRedk = nullptr;
    // "Названия"
    TMenuItem *Nazvania = nullptr, *CreaNazv = nullptr, *VyvNazv = nullptr, *MoveNazv = nullptr;
    TMenuItem *DelNazv = nullptr, *KorrNazv = nullptr, *DisplDelet = nullptr, *CopyNazMenu = nullptr;
    TMenuItem *SaveNaz = nullptr, *FontChangeOne = nullptr, *FontChangeMenu = nullptr;
    TMenuItem *ChercheNazMenu = nullptr, *CreaNKonturMenu = nullptr, *ShowNKonturMenu = nullptr;
    TMenuItem *ArierNazMenu = nullptr, *N19 = nullptr, *CancelNaz = nullptr, *N23 = nullptr;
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
    TMenuItem *SemnShow = nullptr, *UzlsShow = nullptr, *ShowCharMenu = nullptr, *Precision = nullptr;
    TMenuItem *DegreMenu = nullptr, *CursCrois = nullptr, *CursDefault = nullptr, *EshlMenu = nullptr;
    TMenuItem *Escale5 = nullptr, *Escale10 = nullptr, *Klsfktr = nullptr, *MagkMap = nullptr;
    // "Слои"
    TMenuItem *CushesMenu = nullptr, *ShowCushes = nullptr, *FormCushes = nullptr, *SloyOtkl = nullptr;
    // "Вырезать карту"
    TMenuItem *CutMapMenu = nullptr, *LassoGrn = nullptr, *CutRectMenu = nullptr, *DelPartMapMenu = nullptr;
    TMenuItem *DivideMapMenu = nullptr;
    // "Ориентирование"
    TMenuItem *OrntMenu = nullptr, *OrnPointsCrea = nullptr, *OrnExecute = nullptr, *OrnPresizMenu = nullptr;
    // "Формировать объект"
    TMenuItem *FormObjMenu = nullptr, *OtborObj = nullptr, *FormTipObj = nullptr, *tip2 = nullptr;
    TMenuItem *tip3 = nullptr, *Formir = nullptr, *SaveNewObj = nullptr, *DeleteOldObj = nullptr;
    TMenuItem *OtkosMenu = nullptr, *N8 = nullptr, *CancelNewObj = nullptr, *CompObjMenu = nullptr;
    // "Добавить"
    TMenuItem *Add1 = nullptr;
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
    TToolButton *ExitButton = nullptr, *SaveButton = nullptr, *KfUv = nullptr, *KfUm = nullptr;
    TToolButton *ShowButton = nullptr, *FindButton = nullptr, *ColorButton = nullptr, *VectButton = nullptr;
    TToolButton *NachUzelButton = nullptr, *EndUzelButton = nullptr, *PiketButton1 = nullptr;
    TToolButton *DelLastPiket = nullptr, *SloyShowButton = nullptr, *LargeButton = nullptr;
    TToolButton *AreaLineButton = nullptr, *FontButton = nullptr, *GeocordButton = nullptr, *JoinMap = nullptr;
    TToolButton *MoveRastrButton = nullptr, *PrintButton = nullptr, *N42Button = nullptr, *N63Button = nullptr;
    TToolButton *MemoryButton = nullptr, *VvodKlvtButton = nullptr, *UvelRastrButton = nullptr;
    TToolButton *TextButton = nullptr, *AboutButton = nullptr, *InTabButton = nullptr, *SummaButton = nullptr;
    TToolButton *MetaPlusButton = nullptr, *MetaMinusButton = nullptr;
    QSpinBox* SpinEdit = nullptr;  // "Толщина линии": the pen width of new objects
    QLineEdit* Edit1 = nullptr;    // the in-place text box of the text tool
    QTimer* Timer1 = nullptr;      // 500 ms: blink and clock

    // The form's dialogs: what each starts with (and, after it was shown,
    // what was chosen).
    TFileDialogOptions OpenDialog1;        // maps and nodes
    TFileDialogOptions SaveDialog1;        // save as, nodes, layers
    TFileDialogOptions OpenDialog2;        // rasters
    TFileDialogOptions OpenPictureDialog1; // metafile import
    TFileDialogOptions SavePictureDialog1; // metafile export
    TFont FontDialog1;
    TPrintDialogOptions PrintDialog1;

    // ---- the window's shared state
    std::string WindowTitle = "Norix";
    std::string MapExtension;  // ".bim", ".bis" or ".bin"; empty when none
    std::string NamesFileName; // the names file of the map; empty when none
    std::string OptionsFile;   // built by OptionsFileName
    int32_t BlinkCounter = 0;
    uint8_t SpecialMapsFlag = 0;
    // Bits per pixel of the raster imported under the map (0: the picture is
    // the window's own bitmap, not a raster file's).
    int RasterPixelBits = 0;
    // The three libraries loaded by file name at start (nullptr: not loaded).
    std::unique_ptr<QLibrary> DialogkitHandle, GeocalcHandle, LinekitHandle;

    // ---- the mouse modes (each 0 off, 1 on)
    uint8_t FigureMode = 0, DesignRectMode = 0, SheetRotateMode = 0, LassoMode = 0, LassoTrail = 0,
            LassoDeletes = 0, CutRectMode = 0, TextInputMode = 0;
    uint8_t CharsCorrectMode = 0, CharsDeleteMode = 0, CharsMoveMode = 0, CharsCreateMode = 0;
    uint8_t StartAtNode = 0, EndAtNode = 0, CreateMode = 0, NodeCreateMode = 0, NodeMoveMode = 0,
            BindToNodeMode = 0, OrnPointsMode = 0, ComposeMode = 0;
    uint8_t ZoomState = 0; // 0 off, 1 armed, 200 first corner given, 128 Ctrl held
    uint8_t MeasureMode = 0, RotateObjectMode = 0, MovePointMode = 0, DivideObjectMode = 0,
            DeleteFragmentMode = 0, InsertFragmentMode = 0, DeletePointMode = 0, MoveObjectMode = 0,
            ParallelMode = 0;
    uint8_t NameCreateMode = 0, NameDeleteMode = 0, NameMoveMode = 0, NameFontMode = 0, NameCorrectMode = 0;
    uint8_t MoveImageMode = 0, FindObjectMode = 0, FindNextMode = 0, FormSelectMode = 0, NameSearchMode = 0;
    uint8_t& BlinkOn = BlinkFlag; // the current object (or found name) blinks
    uint8_t NodesModified = 0;
    int32_t EditStage = 0;
    int32_t NameHitIndex = 0;
    // The mouse machinery's working fields.
    TPoint DownPoint, RubberPoint, ClickPoint, SavedPoint;
    int32_t OrnPointCount = 0, ModeStep = 0, PickIndex = 0, PickIndex2 = 0, HitNumber = -1;
    uint8_t FigureDrawing = 0, MeasureInDegrees = 0, ImageDragging = 0;
    double SavedX = 0, SavedY = 0, RunningSum = 0;
    std::string EditNameText, EditNameDisplay;

protected:
    void closeEvent(QCloseEvent* event) override;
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
    // Before an empty map is written over FileName: true when it may be.
    bool MayWriteEmptyMap(const std::string& FileName) const;
    // The map file this window last read or wrote whole (empty: none).
    std::string MapFileOnDisk_;

    std::unordered_map<std::string, QAction*> Components_;
    bool Closed_ = false;
};
