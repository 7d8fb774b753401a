// Every dialog export: its form is owned by the caller's window while it is
// shown and is gone when the export returns.
#include "dialogkit/AreaTums.h"
#include "dialogkit/ColorLibUnit.h"
#include "dialogkit/CreaBmpUnit.h"
#include "dialogkit/CreaColLibUnit.h"
#include "dialogkit/DivideMapUnit.h"
#include "dialogkit/DivideMapUnit1.h"
#include "dialogkit/EchelUnit.h"
#include "dialogkit/FontViewUnit.h"
#include "dialogkit/ImagPropFrm.h"
#include "dialogkit/InfoFileUnit.h"
#include "dialogkit/InputNazUnit.h"
#include "dialogkit/LargerUnit.h"
#include "dialogkit/MetrRadFrm.h"
#include "dialogkit/MoveTrp.h"
#include "dialogkit/ObjTipeUnit.h"
#include "dialogkit/OblVybor.h"
#include "dialogkit/OrnDlgUn.h"
#include "dialogkit/OrnFiles.h"
#include "dialogkit/OrnPresizUnit.h"
#include "dialogkit/OtstupUnit.h"
#include "dialogkit/PaspForm.h"
#include "dialogkit/PrnEshelUnit.h"
#include "dialogkit/RectUslUnit.h"
#include "dialogkit/RezOrn.h"
#include "dialogkit/SloiObjUnit.h"
#include "dialogkit/TrapUnit.h"
#include "dialogkit/ViewSloyUnit.h"

#include "DialogTestKit.h"
#include "platform/Files.h"
#include "platform/TextCodec.h"

#include <QDir>
#include <QTemporaryDir>
#include <gtest/gtest.h>

#include <functional>
#include <vector>

using namespace dlgtest;

namespace {

TEST(DialogExports, OwnTheirFormByTheCallersWindowAndFreeIt)
{
    QTemporaryDir dir;
    const std::string root = dir.path().toStdString();
    WriteDorFile(PathJoin(root, "m.dor"), {{1, 2}});
    QDir(dir.path()).mkdir("12");
    WriteTextLines(PathJoin(root, "12/12.ray"), {"a;1;"});
    SetColorLibFolder(root);
    SetLayerListFolder(root);

    QWidget owner;
    TDn pts;
    TSk codes;
    std::string s1, s2;
    int32_t i1 = 0;
    uint8_t b1 = 0, b2 = 0, b3 = 0, b4 = 0, b5 = 0;
    double d1 = 0, d2 = 0, d3 = 0, d4 = 0;
    long double ld = 0;
    TColor c1 = 0, c2 = 0;
    struct Export {
        const char* Form;
        std::function<void()> Call;
    };
    const std::vector<Export> exports = {
        {"DivideMapFrm", [&] { ShowDivideMapFrm(&owner, pts, 1, 0.7, 0.6, 1.1, 1.0, b1); }},
        {"DivideMapFrm1", [&] { ShowDivideMapFrm1(&owner, pts, 2, 1, 2, 1, b1); }},
        {"EchelForm", [&] { ShowEchelFrm(&owner, 42, i1); }},
        {"ImageProperties", [&] { ShowPropImgFrm(&owner, 1, 1, ""); }},
        {"InfoFileFrm", [&] { ShowInfoFileFrm(&owner, 1, 1); }},
        {"InputNazFrm", [&] { ShowVvodNazFrm(&owner, "Arial", 8, 0, 0, s1, s2, i1, b1); }},
        {"LargerFrm", [&] { ShowLargerFrm(&owner, b1); }},
        {"MetrRadForm", [&] { ShowMetrRadForm(&owner, b1); }},
        {"MoveList", [&] { ShowMoveTrpFrm(&owner, s1, s2); }},
        {"ObjTipeFrm", [&] { ShowObjTipeFrm(&owner, b1); }},
        {"OrnDlg", [&] { ShowOrnDlgFrm(&owner, 1, d1, d2, d3, d4, b1); }},
        {"OrnPresizFrm", [&] { ShowOrnPresizFrm(&owner, PathJoin(root, "m.dor")); }},
        {"OtstupFrm", [&] { ShowOtstupFrm(&owner, i1); }},
        {"Pasport", [&] { ShowPasportFrm(&owner, PathJoin(root, "m.bim")); }},
        {"TrapForm", [&] { ShowTrapFrm(&owner, 42, 1000000, "K-42", ""); }},
        {"RezOrnForm", [&] { ShowRezOrnFrm(&owner, {{0, 0}, {1, 1}}); }},
        {"PrnEshelFrm", [&] { ShowPrnEshelFrm(&owner, ld, d1, b1, b2); }},
        {"SloiObjFrm", [&] { ShowSloiObjFrm(&owner, s1, i1); }},
        {"VyborObl", [&] { ShowVyborOblFrm(&owner, root, s1, s2); }},
        {"AreaTumsFrm", [&] { ShowAreaTumsFrm(&owner, root, "12", s1, s2); }},
        {"RectUslFrm", [&] { ShowRectUslovFrm(&owner, d1, d2); }},
        {"FontViewFrm", [&] { ShowFontViewFrm(&owner, "a", "Arial", 8, 0, 0); }},
        {"CreaColLibForm", [&] { ShowCreaColLibForm(&owner); }},
        {"ColorLibFrm", [&] { ShowColLibFrm(&owner, c1, c2, b1, b2, i1, b3, b4, b5); }},
        {"ViewSloysFrm", [&] { ShowViewSloysFrm(&owner, codes, b1); }},
        {"CreaBmpFile", [&] { ShowCreaBmpFile(&owner, b1); }},
    };
    for (const Export& e : exports) {
        bool shown = false;
        Showing(e.Form, [&](QDialog& f) {
            shown = true;
            EXPECT_EQ(f.parentWidget(), &owner) << e.Form;
            EXPECT_TRUE(f.isWindow()) << e.Form;
            return int(mrCancel);
        }, e.Call);
        EXPECT_TRUE(shown) << e.Form;
        EXPECT_TRUE(owner.findChildren<QDialog*>().isEmpty()) << e.Form;
    }
    SetColorLibFolder("");
    SetLayerListFolder("");
}

} // namespace
