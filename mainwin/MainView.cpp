// The view of the map: the full redraw, zooming out and the zoom-in key, the
// scale text, the keys, the main program's settings and the small commands
// of the names menu (the zoom-in button, the timer and the switches both
// programs share are in MapCmds.cpp).
#include "mainwin/MainUnit.h"

#include "common/DVarGlob.h"
#include "geocalc/GeoCalcCpp.h"
#include "mainwin/Hourglass.h"
#include "model/DrawObjUnit.h"
#include "model/KlsfktrUnit.h"
#include "model/NazDraw.h"
#include "model/NazGaz.h"
#include "model/TObjUn.h"
#include "model/UzelsUnit.h"
#include "model/ViewUnit.h"
#include "model/ZnakUnit.h"
#include "platform/Files.h"
#include "platform/Numbers.h"

#include <QAbstractSpinBox>
#include <QApplication>
#include <QLineEdit>
#include <QLocale>
#include <QMenuBar>
#include <QScrollArea>
#include <QScrollBar>
#include <QSpinBox>
#include <QTime>

#include <algorithm>
#include <cmath>
#include <fstream>
#include <sstream>

namespace {

// Pixels per millimetre of the screen behind the scale texts.
constexpr double kOpenPixelsPerMm = 2.82;
constexpr double kZoomInPixelsPerMm = 3.25;

// A picture side from an extent and the scale: round(extent × scale), 0 when
// that is no number.
int PictureSide(long double extent)
{
    if (!std::isfinite(static_cast<double>(extent)) || extent <= 0) return 0;
    return RoundEven(extent);
}

} // namespace

// ---------------------------------------------------------------------------
// Scale text, picture, nodes, families

void TForm1::SetScaleText(double PixelsPerMm, long double Pixels, long double Metres)
{
    if (!(Pixels > 0) || !std::isfinite(static_cast<double>(Metres))) return;
    ScaleDenominator = static_cast<double>(Metres / (Pixels / PixelsPerMm) * 1000);
    StatusBar1->SetPanelText(0, "1:" + FormatInt(RoundEven64(ScaleDenominator), 5));
}

long double TForm1::ViewHeightInMetres() const
{
    if (MapExtension == ".bis" && CoordKind == 2 && CoordUnits == 1) {
        double x1 = 0, y1 = 0, x2 = 0, y2 = 0;
        Mblxy(ViewXTop, ViewYLeft, AxialMeridian, x1, y1);
        Mblxy(ViewXBottom, ViewYRight, AxialMeridian, x2, y2);
        return static_cast<long double>(x1) - x2;
    }
    return static_cast<long double>(ViewXTop) - ViewXBottom;
}

void TForm1::SetPictureSize(int Width, int Height)
{
    if (!VectorizerMode) {
        Image->SetPictureSize(Width, Height);
        return;
    }
    // the raster under the map stays
    TBitmap raster;
    raster.Assign(Image->Picture());
    Image->SetPictureSize(Width, Height);
    Image->Canvas().Draw(0, 0, raster);
    Image->Refresh();
}

void TForm1::DrawNodes()
{
    int radius = SpinEdit->value() == 1 ? 2 : SpinEdit->value();
    radius = std::clamp(radius, 0, 255);
    for (const auto& node : NodeList) {
        CurrentNode = node.get();
        DrawNode(*node, *MapCanvas, static_cast<uint8_t>(radius));
    }
    Image->Refresh();
}

std::string TForm1::MapFamily() const
{
    if (!MapExtension.empty()) return MapExtension;
    return CoordKind == 2 && CoordUnits == 1 ? ".bis" : ".bim";
}

std::string TForm1::NodeFileName(const std::string& MapName) const
{
    return ChangeFileExt(MapName, MapFamily() == ".bis" ? ".uzs" : ".uzl");
}

// ---------------------------------------------------------------------------
// The full redraw, zoom out, zoom in

void TForm1::ShowButtonClick()
{
    if (MapFileName.empty()) {
        Ui().ShowMessage("Нет карты.");
        return;
    }
    ForgetBands(); // the picture is drawn anew
    ForgetBlink();
    if (ObjectList.empty()) return;
    // A circle whose centre could not be computed is reported once, after
    // the names and nodes.
    TKrugDMessageScope circles;
    KfUv->SetDown(false);
    THourglass hourglass;
    BlinkOn = 0;
    BlickButton->SetDown(false);
    FindObjectMode = 0;
    FindButton->SetDown(false);
    ScreenPoints3.clear();
    MapCanvas->Brush.Style = bsSolid;
    if (!VectorizerMode) {
        MapCanvas->Brush.Color = clWhite;
        MapCanvas->FillRect(Rect(0, 0, Image->PictureWidth(), Image->PictureHeight()));
    }
    // every object in list order, through the layer filter, with progress
    DrawObjectList(*MapCanvas);
    DrawAllNames(*MapCanvas, NazShow->Checked() ? 1 : 0, ShowContourNumbers);
    hourglass.Release();
    if (UzlsShow->Checked() && !NodeList.empty()) DrawNodes();
    MenuEvent(TMenuEvent::RedrawEnded);
    Image->Refresh();
}

void TForm1::KfUmClick()
{
    KfUv->SetDown(false);
    MeasureMode = 0;
    GeocordButton->SetDown(false);
    if (MapFileName.empty()) {
        Ui().ShowMessage("Нет карты.");
        return;
    }
    ZoomOutView();
    SetScaleText(kOpenPixelsPerMm, RoundEven(static_cast<long double>(ViewXTop - ViewXBottom) * ViewScale),
                 ViewHeightInMetres());
    StatusBar1->SetPanelText(4, "");
    EditStage = 0;
    ScrollToOrigin();
}

// ---------------------------------------------------------------------------
// Keys

void TForm1::FormKeyDown(int& Key, TShiftState Shift)
{
    // a key ends an armed or half-drawn zoom rectangle
    ZoomState = (Shift & ssCtrl) ? 128 : 0;
    QScrollBar* vertical = ScrollBox1->verticalScrollBar();
    QScrollBar* horizontal = ScrollBox1->horizontalScrollBar();
    const int clientHeight = height() - (menuBar() ? menuBar()->height() : 0);
    const int clientWidth = width();
    // Keys the form acted on are not passed on, except to a text box that
    // has the focus (its cursor keys stay its own).
    QWidget* focus = QApplication::focusWidget();
    const bool textFocus = focus && (qobject_cast<QLineEdit*>(focus) || qobject_cast<QAbstractSpinBox*>(focus));
    bool acted = true;
    const bool ctrl = (Shift & ssCtrl) != 0;
    switch (Key) {
    case VK_PRIOR: vertical->setValue(vertical->value() - clientHeight); break;
    case VK_NEXT: vertical->setValue(vertical->value() + clientHeight); break;
    case VK_END: horizontal->setValue(horizontal->value() + clientWidth); break;
    case VK_HOME: horizontal->setValue(horizontal->value() - clientWidth); break;
    case VK_LEFT: horizontal->setValue(horizontal->value() - 8); break;
    case VK_RIGHT: horizontal->setValue(horizontal->value() + 8); break;
    case VK_UP: vertical->setValue(vertical->value() - 8); break;
    case VK_DOWN: vertical->setValue(vertical->value() + 8); break;
    case 'F':
        if (!ctrl) { acted = false; break; }
        FindButton->SetDown(!FindButton->Down());
        FindButtonClick();
        break;
    case 'L':
        if (!ctrl) { acted = false; break; }
        MoveRastrButtonClick();
        break;
    case 'N':
        if (!ctrl) { acted = false; break; }
        ShowButtonClick();
        break;
    case 'P':
        if (!ctrl) { acted = false; break; }
        PiketButton1->SetDown(!PiketButton1->Down());
        break;
    case VK_ADD: {
        ZoomInTwice(*MapCanvas, ViewScale, ViewXTop, ViewYLeft, ViewXBottom, ViewYRight);
        const int h = PictureSide(static_cast<long double>(ViewXTop - ViewXBottom) * ViewScale * 1.5L);
        const int w = PictureSide(static_cast<long double>(ViewYRight - ViewYLeft) * ViewScale * 1.5L);
        // without a view (nothing opened) the picture, a raster perhaps, stays
        if (w > 0 && h > 0) SetPictureSize(w, h);
        ShowButtonClick();
        SetScaleText(kZoomInPixelsPerMm, RoundEven(static_cast<long double>(ViewXTop - ViewXBottom) * ViewScale),
                     static_cast<long double>(ViewXTop) - ViewXBottom);
        break;
    }
    case VK_SUBTRACT: KfUmClick(); break;
    case VK_ESCAPE:
        TextInputMode = 0;
        if (OrnPointsMode) {
            if (ModeStep > 0) {
                --ModeStep;
                OrnPointCount = ModeStep;
                Ui().MessageDlg("Последняя ориентирная точка удалена", mtInformation, mbOK);
            } else {
                Ui().MessageDlg("Все ориентирные точки удалены", mtInformation, mbOK);
            }
        }
        break;
    default: acted = false; break;
    }
    if (acted && !(textFocus && Key != VK_ESCAPE)) Key = 0;
}

// ---------------------------------------------------------------------------
// The timer: the blink of the chosen object and the clock

// ---------------------------------------------------------------------------
// The settings menu

static void Toggle(TMenuItem& item)
{
    item.SetChecked(!item.Checked());
}

void TForm1::UzlsShowClick()
{
    Toggle(*UzlsShow);
}

void TForm1::DegreMenuClick()
{
    Toggle(*DegreMenu);
    MeasureInDegrees = DegreMenu->Checked() ? 1 : 0;
}

void TForm1::CursCroisClick()
{
    SetImageCursor(1, "CRUZCURS", *Image);
}

void TForm1::CursDefaultClick()
{
    SetImageCursor(0, "crDefault", *Image);
}

// Both classifier files are looked for before anything is let go, so a
// family whose files are missing leaves the one in use as it was.
void TForm1::SwitchScaleFamily(uint8_t Family)
{
    const std::string base = Family == 5 ? "sem5n" : "sem100n";
    const std::string ris = PathJoin(ProgramFolder, base + ".ris");
    const std::string smn = PathJoin(ProgramFolder, base + ".smn");
    for (const std::string& f : {ris, smn}) {
        const std::string found = FindFileCaseInsensitive(f);
        if (found.empty() || !FileExists(found)) throw EFileError(f, "Не удалось открыть файл " + f);
    }
    SignTableFileName = ris;
    CurrentCode = -1;
    ReleaseSignTable();
    LoadSignTable(SignTableFileName);
    SemanticsFileName = smn;
    LoadSemanticsList(*this, SemanticsFileName);
    ScaleFamily = Family;
    Escale5->SetChecked(Family == 5);
    Escale10->SetChecked(Family == 10);
}

void TForm1::Escale5Click()
{
    SwitchScaleFamily(5);
}

void TForm1::Escale10Click()
{
    SwitchScaleFamily(10);
}

void TForm1::KlsfktrClick()
{
    KlassifktrFrm(this);
}

void TForm1::MagkMapClick()
{
    Toggle(*MagkMap);
    SpecialMapsFlag = MagkMap->Checked() ? 1 : 0;
}

// ---------------------------------------------------------------------------
// The names menu

void TForm1::ShowNKonturMenuClick()
{
    Toggle(*ShowNKonturMenu);
    ShowContourNumbers = ShowNKonturMenu->Checked() ? 1 : 0;
}

void TForm1::NazvaniaClick()
{
    ResetModes();
    BlinkOn = 0;
    BlickButton->SetDown(false);
    FindObjectMode = 0;
    FindButton->SetDown(false);
    EditStage = 0;
    StatusBar1->SetPanelText(5, "");
}

void TForm1::DisplDeletClick()
{
    if (NamesFileName.empty()) {
        Ui().ShowMessage("Нет файла названий.");
        return;
    }
    NameEraseFlag = NameEraseFlag ? 0 : 1;
    DrawAllNames(*MapCanvas, NazShow->Checked() ? 1 : 0, ShowContourNumbers);
    Image->Refresh();
}

// ---------------------------------------------------------------------------
// Tool-bar settings

void TForm1::SpinEditChange()
{
    MapCanvas->Pen.Width = SpinEdit->value();
    CurrentPenWidth = SpinEdit->value();
}

namespace {

// The memory figures of the system in bytes (what the system reports; 0 for
// what it does not).
struct TMemoryStatus {
    int Load = 0; // per cent of the physical memory in use
    uint64_t TotalPhys = 0, AvailPhys = 0, TotalPageFile = 0, AvailPageFile = 0;
    uint64_t TotalVirtual = 0, AvailVirtual = 0;
};

// The value in kB of a line "Name:   1234 kB" of a /proc status file.
uint64_t ProcValue(const std::string& file, const std::string& name)
{
    std::ifstream in(file);
    std::string line;
    while (std::getline(in, line)) {
        if (line.compare(0, name.size() + 1, name + ":") != 0) continue;
        std::istringstream rest(line.substr(name.size() + 1));
        uint64_t kb = 0;
        rest >> kb;
        return kb * 1024;
    }
    return 0;
}

TMemoryStatus MemoryStatus()
{
    TMemoryStatus m;
    m.TotalPhys = ProcValue("/proc/meminfo", "MemTotal");
    m.AvailPhys = ProcValue("/proc/meminfo", "MemAvailable");
    if (m.TotalPhys > 0)
        m.Load = static_cast<int>((m.TotalPhys - std::min(m.AvailPhys, m.TotalPhys)) * 100 / m.TotalPhys);
    // the commit limit stands for the paging file
    m.TotalPageFile = ProcValue("/proc/meminfo", "CommitLimit");
    const uint64_t committed = ProcValue("/proc/meminfo", "Committed_AS");
    m.AvailPageFile = m.TotalPageFile > committed ? m.TotalPageFile - committed : 0;
    // the user address space of a 64-bit process
    m.TotalVirtual = uint64_t{1} << 47;
    const uint64_t used = ProcValue("/proc/self/status", "VmSize");
    m.AvailVirtual = m.TotalVirtual > used ? m.TotalVirtual - used : 0;
    return m;
}

std::string Kb(uint64_t bytes)
{
    return std::to_string(bytes / 1000);
}

std::string Mb(uint64_t bytes)
{
    return FormatFixed(static_cast<double>(bytes) / 1000000.0, 0, 6);
}

} // namespace

void TForm1::MemoryButtonClick()
{
    const TMemoryStatus m = MemoryStatus();
    Ui().ShowMessage("Занято RAM: " + std::to_string(m.Load) + "%\rОбщая физическая: " + Kb(m.TotalPhys)
                     + " Kb\rСвободная физическая: " + Kb(m.AvailPhys) + " Kb\rВыделена страница: "
                     + Kb(m.TotalPageFile) + " Kb\rСвободно на странице: " + Kb(m.AvailPageFile)
                     + " Kb\rОбщая virtual: " + Mb(m.TotalVirtual) + " Mb\rСвободно virtual: " + Mb(m.AvailVirtual)
                     + " Mb\r");
}

void TForm1::Edit1DblClick()
{
    if (Edit1->isVisible()) Edit1->hide();
}
