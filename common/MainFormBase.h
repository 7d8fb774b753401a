#pragma once
// The main-window seam: what the model, printing and export units reach on
// the main window. Both programs' TForm1 derive from it; it is concrete and
// works offscreen, so the model's tests create one.

#include "platform/Widgets.h"

#include <QMainWindow>
#include <QPointer>

#include <array>
#include <cstdint>
#include <string>
#include <vector>

class QMenu;
class QScrollArea;
class QToolBar;
class TObj;

class TMainFormBase : public QMainWindow {
    Q_OBJECT
public:
    explicit TMainFormBase(QWidget* parent = nullptr);
    ~TMainFormBase() override;

    TImage* Image = nullptr;           // the map image; its canvas is MapCanvas
    TStatusBar* StatusBar1 = nullptr;  // six panels; panel 3 can show progress
    TStatusBar* StatusBar2 = nullptr;  // five panels
    TRichEdit* RichEdit1 = nullptr;    // the loaded semantics lines
    TComboBox* ComboBox1 = nullptr;    // the semantics names ("Семантика")
    TMenuItem* NazShow = nullptr;      // "Названия карты": names shown
    TToolButton* BlickButton = nullptr; // "Мигание"
    // Where the full windows put the rest of their components.
    QToolBar* ToolBar1 = nullptr;      // the tool bar (BlickButton, ComboBox1)
    QScrollArea* ScrollBox1 = nullptr; // scrolls the map image
    QMenu* NastroMenu = nullptr;       // "Настройки" (NazShow)

    uint8_t BlinkFlag = 0;
    TCanvas* MapCanvas = nullptr;      // where every map drawing goes
    std::string MapFileName;           // the open map, empty when none
    std::array<uint8_t, 3> ModifiedFlags{}; // [0] the map changed
    std::vector<TObj*> SelectionList;  // chosen objects of ObjectList (not owned)
    double MeasuredValue = 0;
    bool OrgMapsMode = false;

    // The map canvas back on the map image (after printing borrowed it).
    void RestoreMapCanvas();

    // Owner drawing of StatusBar1: panel 3 shows the progress bar of the long
    // loops (ProgressPercent) while it is in owner-draw style.
    void StatusBar1DrawPanel(TStatusBar& bar, int panel, QPainter& painter, const QRect& rect);
};

// The main window of the running program.
extern TMainFormBase* Form1;

// The long loops' progress over n items: before item k (from 1) the percentage
// is round(k / max(n − 1, 1) × 100), never above 100; the panel is repainted
// at once whenever it becomes a new multiple of 10. Switches panel 3 of
// StatusBar1 to the progress bar (and, when asked, the hourglass cursor) on
// construction and back to text on destruction (also when the loop ends by
// an exception). Without a main window only ProgressPercent changes.
class TProgress {
public:
    explicit TProgress(int count, bool hourglass = true);
    ~TProgress();
    TProgress(const TProgress&) = delete;
    TProgress& operator=(const TProgress&) = delete;
    // Before the k-th item, k from 1.
    void Step(int k);
    static int Percent(int k, int count);

private:
    int Count_;
    int Last_ = -1;
    bool Hourglass_ = false; // the override cursor was set
    QPointer<TMainFormBase> Form_;
};
