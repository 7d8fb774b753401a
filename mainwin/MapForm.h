#pragma once
// The map window both programs' TForm1 derive from: the mouse modes of the
// map view, the commands that arm them, the click dispatch with its steps,
// the rubber bands between clicks and the release. The units of this window
// (MapModes.cpp, MapClick.cpp, MapClickSteps.cpp, MapRubber.cpp) are
// compiled into both programs; where the survey edition behaves otherwise,
// the edition switch (common/Edition.h) chooses.
//
// What each program does in its own way (its menu switches, its mode reset,
// its full redraw, its picture size) is a virtual method
// that each TForm1 gives. Components a program does not have stay the hidden
// placeholders the constructor makes, so the shared routines use every
// component pointer without a test.

#include "common/MainFormBase.h"
#include "model/TObjUn.h"
#include "platform/UiServices.h"
#include "platform/Widgets.h"

#include <cstdint>
#include <functional>
#include <span>
#include <string>
#include <string_view>
#include <unordered_map>
#include <vector>

class QCloseEvent;
class QIcon;
class QLineEdit;
class QSpinBox;

// Start states of the window's menu items and buttons (before its create
// handler runs).
enum : uint8_t { msDisabled = 1, msHidden = 2, msChecked = 4 };
// What the close handler lets happen to the window (the class library's
// close actions): caNone keeps it open.
enum TCloseAction { caNone, caHide, caFree, caMinimize };

// The places of the tool bar: a button, the spin box, the semantics box.
enum TButtonKind : uint8_t { bkSpeed, bkSpin, bkCombo };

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

// TKeepCurrentObject (model/TObjUn.h) guards the picked object in the
// commands' loops over the map.

class TMapForm : public TMainFormBase {
    Q_OBJECT
public:
    explicit TMapForm(QWidget* parent = nullptr);
    ~TMapForm() override;

    // ---- what each program gives
    // The close handler: its questions and its shut-down (caNone keeps the
    // window open).
    virtual void FormClose(TCloseAction& Action) = 0;
    // Clears the mouse modes of its list (every arming command calls it).
    virtual void ResetModes() = 0;
    // Erases the rubber bands and clears the modes both programs have, the
    // blink included; each program's ResetModes starts with it.
    void ResetSharedModes();
    virtual void EnableObjectMenus() = 0;
    virtual void DisableObjectMenus() = 0;
    virtual void EnableNodeMenus() {}
    // The menu items of an event change.
    virtual void MenuEvent(TMenuEvent Event) = 0;
    // The component of that name (menu item, tool-bar button); nullptr when none.
    QAction* Component(std::string_view Name) const;
    // The print command's page routes: A3 records the sheet into a metafile
    // and prints it in one piece; A0 draws straight onto the printer's
    // canvas after the margin and the paper size (the view's four extents
    // and the axial meridian given).
    virtual void PrnMetaA3(bool Frame, long double DeviceFactor, double Scale) = 0;
    virtual void PrnCanvA0(bool Frame, long double DeviceFactor, double Scale, double XTop, double YLeft,
                           double XBottom, double YRight, double L0) = 0;
    // The full redraw of the map.
    virtual void ShowButtonClick() = 0;
    // The map picture at a new size.
    virtual void SetPictureSize(int Width, int Height) = 0;

    // ---- the view (MapView.cpp)
    // Zoom out: the view twice as high and as wide around its centre at half
    // the scale, redrawn. The caller resets its modes before and shows the
    // scale after.
    void ZoomOutView();
    // The map scrolled to its top left corner.
    void ScrollToOrigin();

    // A command runs as the class library ran an event: an exception it
    // raises stops it with its message, and the program goes on.
    static void RunCommand(const std::function<void()>& Command);
    // The survey edition's constructions, the first tests of its click
    // order (true: the click ends there), and their rubber lines.
    virtual bool StepPerpendicular(TMouseButton, int, int) { return true; }
    virtual bool StepAlignmentLine(TMouseButton, int, int) { return true; }
    virtual void ConstructionBands(int, int) {}
    // Composing with the current shape 3 (the survey edition's rectangle by
    // three pickets) at the right click, after the object-type dialog: false
    // when the program has no such rectangle. Else ClickEnds tells whether
    // the click ends there (a refusal); when it does not, WorkPoints holds the
    // rectangle's ring of ModeStep points.
    virtual bool ComposeRectangle(bool& /*ClickEnds*/) { return false; }

    // ---- events of the map image
    void ImageMouseDown(TMouseButton Button, TShiftState Shift, int X, int Y);
    void ImageMouseMove(TShiftState Shift, int X, int Y);
    void ImageMouseUp(TMouseButton Button, TShiftState Shift, int X, int Y);

    // ---- the rubber bands on the screen
    // Each band remembers what it drew (its figure, its ends, the pen and the
    // canvas) and is erased by drawing exactly that again in not-xor mode:
    // before it moves, at every click and when the modes are reset. A band
    // never drawn is not "erased". A redraw of the map forgets them.
    enum TBandSlot {
        rbFigure, rbZoomRect, rbCutRect, rbVertexBefore, rbVertexAfter,
        rbNameLine, rbMeasureLine, rbCreateLine, rbCharsLine, rbInsertLine, rbCount
    };
    enum TBandFigure { bfLine, bfRect, bfShape };
    // Erases the band of the slot (if shown) and draws it anew from A to B.
    void MoveBand(TBandSlot Slot, TBandFigure Figure, TPoint A, TPoint B);
    void EraseBand(TBandSlot Slot);
    void EraseBands();
    void ForgetBands();
    bool BandShown(TBandSlot Slot) const { return Bands_[Slot].Canvas != nullptr; }
    // The blink paints over the picture; when it stops (or turns to another
    // object) the timer gives back the pixels it painted. A redraw of the
    // map forgets them.
    void ForgetBlink() { BlinkUnder_ = QImage(); }

    // ---- the commands that arm, toggle or cancel a mode
    // Создать объект
    void LineMenuClick();
    void AreaObjMenuClick();
    void PointMenuClick();
    void RectMenuClick();
    void CircleMenuClick();
    void ArcMenuClick();
    void OtmenaCreaClick();
    // Характеристики
    void CreaCharsMenuClick();
    void DeleteCharsMenuClick();
    void CharsChangeMenuClick();
    void MoveCharMenuClick();
    void OtmenaCharsClick();
    // Редактор
    void MoveObjMenuClick();
    void DeletePointMenuClick();
    void MovePoinMenuClick();
    void UdlineMenuClick();
    void IsertFagmMenuClick();
    void JointUzelMenuClick();
    void TurnObjMenuClick();
    void ParallelMenuClick();
    void DivideObjMenuClick();
    void SuitObjMenuClick();
    void PiketShowMenuClick();
    void DivPiketsMenuClick();
    void SostObjMenuClick();
    void OtmenaRedkClick();
    // Названия
    void CreaNazvClick();
    void CreaNKonturMenuClick();
    void MoveNazvClick();
    void DelNazvClick();
    void KorrNazvClick();
    void FontChangeOneClick();
    void ChercheNazMenuClick();
    void CancelNazClick();
    // Узлы
    void CreaUzlsClick();
    void ChangeUzlClick();
    void OtmenaUzlMenuClick();
    // Опции
    void PiketButtonClick();
    void TurnListMenuClick();
    void PoiskIDClick();
    // Вырезать карту
    void LassoGrnClick();
    void CutRectMenuClick();
    void DelPartMapMenuClick();
    // Ориентирование, Формировать объект, Оформление
    void OrnPointsCreaClick();
    void OtborObjClick();
    void RectCreaUslClick();
    // Рисовать
    void RisLineMenuClick();
    void RisRectMenuClick();
    void RisRoundRectMenuClick();
    void RisTrianglMenuClick();
    void RisPentgMenuClick();
    void RisEllipsMenuClick();
    void RisArcMenuClick();
    void RisExitMenuClick();
    // the tool bar
    void FindButtonClick();
    void BlickButtonClick();
    void VectButtonClick();
    void NachUzelButtonClick();
    void EndUzelButtonClick();
    void GeocordButtonClick();
    void MoveRastrButtonClick();
    void TextButtonClick();
    void DelLastPiketClick();
    void VvodKlvtButtonClick();

    // ---- the commands that act at once (MapCmds.cpp)
    // Редактор
    void DeleteObjMenuClick();
    void ChangDirectionClick();
    void ChangeSemMenuClick();
    void SloiChangeMenuClick();
    void zmknutMenuClick();
    void RazmkMenuClick();
    void BringToFirstClick();
    void SendToLastClick();
    void ShowObjSemClick();
    void ArierMenuClick();
    // Опции
    void BringtofrontClick();
    void SendToBackClick();
    void SemChangeGrupClick();
    void FonFillOneMenuClick();
    void ZnachkiOneMenuClick();
    void FonZnakOneMenuClick();
    void DeleteFonOneMenuClick();
    void FonFillAllMenuClick();
    void ZnachkiAllMenuClick();
    void FonZnakAllMenuClick();
    void DeleteFonAllMenuClick();
    // Вырезать карту
    void DivideMapMenuClick();
    // Названия
    void FontChangeMenuClick();
    void VyvNazvClick();
    // the tool bar
    void PrintButtonClick();
    void KfUvClick();
    void KodSem();
    void Timer1Timer();
    // Настройки
    void NazShowClick();
    void SemnShowClick();
    void ShowCharMenuClick();
    void PrecisionClick();
    // the tool bar
    void SloyShowButtonClick();
    void FontButtonClick();
    void ColorButtonClick();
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
    // Draws the object on the canvas as it is current; a failure is reported
    // with the object's number and the command goes on.
    static void DrawOne(TObj& Obj, TCanvas& Canvas);

    // ---- the steps of the map click (MapClickSteps.cpp): ImageMouseDown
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

    // ---- components the shared routines use (besides those of
    // TMainFormBase); each program puts its own in place of the placeholders
    TMenuItem *ArierMenu = nullptr, *ArierNazMenu = nullptr, *DegreMenu = nullptr, *Precision = nullptr;
    TMenuItem *Add1 = nullptr, *OtborObj = nullptr, *Formir = nullptr, *OrntMenu = nullptr;
    TMenuItem *SemnShow = nullptr, *ShowCharMenu = nullptr;
    TToolButton *KfUv = nullptr, *FindButton = nullptr, *GeocordButton = nullptr, *MoveRastrButton = nullptr;
    TToolButton *TextButton = nullptr, *PiketButton1 = nullptr, *VectButton = nullptr;
    TToolButton *NachUzelButton = nullptr, *EndUzelButton = nullptr;
    QLineEdit* Edit1 = nullptr; // the in-place text box of the text tool
    TFont FontDialog1;          // the font dialog: what it starts with and what was chosen

    // ---- the window's state the modes use
    std::string MapExtension;  // ".bim", ".bis" or ".bin"; empty when none
    std::string NamesFileName; // the names file of the map; empty when none
    uint8_t NodesModified = 0;
    int32_t BlinkCounter = 0;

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
    // The survey edition's constructions.
    uint8_t PerpendicularMode = 0, AlignmentLineMode = 0;
    uint8_t& BlinkOn = BlinkFlag; // the current object (or found name) blinks
    int32_t EditStage = 0;
    int32_t NameHitIndex = 0;
    // The mouse machinery's working fields.
    TPoint DownPoint, RubberPoint, ClickPoint, SavedPoint;
    int32_t OrnPointCount = 0, ModeStep = 0, PickIndex = 0, PickIndex2 = 0, HitNumber = -1;
    uint8_t FigureDrawing = 0, MeasureInDegrees = 0, ImageDragging = 0;
    double SavedX = 0, SavedY = 0, RunningSum = 0;
    std::string EditNameText, EditNameDisplay;
    // The hand cursor of an image drag is shown (until the release).
    bool HandCursorOn = false;
    // The design rectangle: the device factor of "Задать параметры" (0 until
    // the parameters are set) and the size along Y (east) and X (north), in
    // metres, or radians on a geographic sheet kept in radians.
    long double DesignScaleFactor = 0;
    double DesignRectWidth = 0, DesignRectHeight = 0;

    // ---- writing the map's objects (MapSave.cpp): the one road of both
    // programs' save commands
    // Writes ObjectList as the map file FileName (".bin" in the older
    // layout, else ".bim"/".bis"); an empty map too, after MayWriteEmptyMap.
    // True when written; false when the user declined (nothing written).
    // A write that fails throws EFileError and leaves the old file whole.
    bool WriteMapObjects(const std::string& FileName);
    // Before an empty map is written over FileName: true when it may be.
    bool MayWriteEmptyMap(const std::string& FileName) const;
    // The map file this window last read or wrote whole (empty: none).
    std::string MapFileOnDisk_;

protected:
    // ---- the window made from a program's tables (MapMenus.cpp)
    // One row of the main menu, in order: a depth per row, children after
    // their parent. Item is where the window keeps the item (nullptr: the
    // seam's NastroMenu, which takes its place in the order); an item the
    // seam made already (NazShow) is moved to its place. A row followed by
    // deeper ones opens a submenu (its objectName the item's with "Popup"),
    // and a handler of such a row runs when the submenu opens.
    struct TMenuRow {
        uint8_t Depth;
        const char* Name;         // the component's name (its objectName)
        TMenuItem** Item;
        const char* Caption;      // "-" a separator; nullptr: none yet
        uint8_t Start;            // ms* bits
        const char* ShortCut;     // a key sequence, or nullptr
        std::function<void()> OnClick;
    };
    // One place of the tool bar, from left to right: a button (its glyph
    // from the program's painter unless it shows a caption), the spin box,
    // or the seam's semantics box, which the buttons after it follow. The
    // buttons sharing a group are down one at a time (all may be up).
    struct TButtonRow {
        const char* Name;
        TButtonKind Kind;
        TToolButton** Button; // bkSpeed: where the window keeps it
        QSpinBox** Spin;      // bkSpin: where the window keeps it
        const char* Hint;
        const char* Caption;  // shown instead of a glyph, or nullptr
        uint8_t Group;        // above 0: a toggle
        uint8_t Start;        // msDisabled, msHidden
        std::function<void()> OnClick; // the spin box's change, the combo box's choice
    };
    void BuildMenuBar(std::span<const TMenuRow> Rows);
    void BuildToolBarRows(std::span<const TButtonRow> Rows, QIcon (*Glyph)(std::string_view Name));
    // The rows of a program's tables, whose Field and OnClick are members of
    // its window Form.
    template <class Form, class Def>
    static std::vector<TMenuRow> MenuRows(Form& form, std::span<const Def> Defs)
    {
        std::vector<TMenuRow> rows;
        rows.reserve(Defs.size());
        for (const Def& d : Defs)
            rows.push_back({d.Depth, d.Name, d.Field ? &(form.*d.Field) : nullptr, d.Caption, d.Start, d.ShortCut,
                            Handler(form, d.OnClick)});
        return rows;
    }
    template <class Form, class Member>
    static std::function<void()> Handler(Form& form, Member OnClick)
    {
        if (!OnClick) return nullptr;
        return [&form, OnClick] { (form.*OnClick)(); };
    }

    std::unordered_map<std::string, QAction*> Components_;

    // The window closes once: after the close handler let it, a second
    // close is let through without asking again.
    void closeEvent(QCloseEvent* event) override;
    bool Closed_ = false;

    // After the program's components are made: a hidden placeholder for
    // each component pointer above that the program has not set.
    void MakePlaceholders();

private:
    struct TShownBand {
        TCanvas* Canvas = nullptr; // null: not on the screen
        TBandFigure Figure = bfLine;
        TPoint A, B;
        TPen Pen;
        TBrush Brush;
        uint8_t Shape = 0;
    };
    TShownBand Bands_[rbCount];
    void DrawBand(const TShownBand& Band);
    // What lay under the blink: the picture's rectangle round the blinked
    // points before the first frame, the canvas and the object blinked.
    QImage BlinkUnder_;
    QRect BlinkRect_;
    TCanvas* BlinkCanvas_ = nullptr;
    const void* BlinkObject_ = nullptr;
    void SaveUnderBlink(int Count);
    void RestoreUnderBlink();
};
