#pragma once
// The main-window seam: what the model, printing and export units reach on
// the main window. Both programs' TForm1 derive from it; it is concrete and
// works offscreen, so the model's tests create one.

#include "platform/Widgets.h"

#include <QMainWindow>

#include <array>
#include <cstdint>
#include <string>
#include <vector>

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

    uint8_t BlinkFlag = 0;
    TCanvas* MapCanvas = nullptr;      // where every map drawing goes
    std::string MapFileName;           // the open map, empty when none
    std::array<uint8_t, 3> ModifiedFlags{}; // [0] the map changed
    std::vector<TObj*> SelectionList;  // chosen objects of ObjectList (not owned)
    double MeasuredValue = 0;
    bool OrgMapsMode = false;

    // The map canvas back on the map image (after printing borrowed it).
    void RestoreMapCanvas();
};

// The main window of the running program.
extern TMainFormBase* Form1;

// The long loops' progress over n items: before item k (from 1) the percentage
// is round(k / max(n − 1, 1) × 100), never above 100; the panel is repainted
// whenever it is a multiple of 10. Switches panel 3 of StatusBar1 to the
// progress bar on construction and back to text on destruction (also when the
// loop ends by an exception).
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
    bool Hourglass_;
};
