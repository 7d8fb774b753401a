// A whole printed sheet frame on a bitmap: sheet K-42-1 at 1:100 000 with its
// kilometre grid, corner labels, centre cross, minute band, outer frame, the
// marginal texts of a frame texts file saved by the dialog, and the scale
// bar, written to sheet_frame.png in the test's own temporary folder (or the folder NORIX_CONTACT_SHEETS names) for a person to
// look at.

#include "print/PrnZaramOformlUnit.h"
#include "print/ZarmOformUnit.h"

#include "PrnZaramTestKit.h"
#include "common/MainFormBase.h"
#include "support/ScriptedUi.h"

#include <QDir>
#include <QLineEdit>
#include <QPushButton>
#include <QTemporaryDir>

#include <gtest/gtest.h>

#include <iostream>

using namespace frametest;

namespace {

TEST(PrnZaramPicture, WholeSheetFrameOnABitmap)
{
    ResetDVarGlob();
    CoordKind = 2;
    CoordUnits = 1;
    ScaleDenominator = 100000;
    QTemporaryDir dir;
    ASSERT_TRUE(dir.isValid());
    TMainFormBase main;
    main.MapFileName = dir.path().toStdString() + "/K-42-1.bim";
    const TDn corners = SheetCorners(100000, "K-42-1");

    TScriptedUi ui;
    ui.ExpectModal([](QDialog& d) {
        auto& f = dynamic_cast<TZaramForm&>(d);
        f.Edit7->setText("ГОСКОМЗЕМГЕОДЕЗКАДАСТР");
        f.Edit2->setText("Южно-Казахстанская область");
        f.Edit4->setText("K-42-1");
        f.Edit8->setText("ТУРКЕСТАН");
        f.SaveBtn->click();
        return f.result();
    });
    ShowZaramForm(nullptr);
    ui.Verify();

    // 4 device units a millimetre of paper: a small picture of the sheet
    constexpr double df = 0.04, scale = 100000, ff = 0.4;
    constexpr int margin = 40;
    const TRule rule(corners, df, scale, margin);
    int width = 0, height = 0;
    for (const TXY& c : corners) {
        const TPoint p = rule.Geo(c.X, c.Y);
        width = std::max(width, p.x);
        height = std::max(height, p.y);
    }
    TBitmap bitmap(width + rule.MarginPx, height + rule.MarginPx + 45 * 4);
    TCanvas& canvas = bitmap.Canvas();
    PrnSheetFrame(canvas, 1000, corners, df, scale, margin, ff);
    ASSERT_TRUE(PrnFrameTexts(main.MapFileName, canvas, corners, df, scale, margin, ff));

    const QImage& image = bitmap.Image();
    // the outer frame's thick line a little inside its north-west corner
    const TPoint nw = rule.Geo(corners[0].X, corners[0].Y);
    int dark = 0;
    for (int dy = -44; dy <= -32; ++dy) dark += qGray(image.pixel(nw.x + 100, nw.y + dy)) < 128;
    EXPECT_GE(dark, 2);
    // the middle of the sheet is white but for the grid lines
    int whites = 0;
    for (int dx = 0; dx < 40; ++dx) whites += qGray(image.pixel(width / 2 + dx, height / 2 + 17)) > 200;
    EXPECT_GE(whites, 35);

    QTemporaryDir temp; // the picture is kept only where NORIX_CONTACT_SHEETS says
    ASSERT_TRUE(temp.isValid());
    const QString keep = qEnvironmentVariable("NORIX_CONTACT_SHEETS");
    const QString file = QDir(keep.isEmpty() ? temp.path() : keep).absoluteFilePath("sheet_frame.png");
    EXPECT_TRUE(image.save(file));
    std::cout << "sheet frame picture: " << file.toStdString() << "\n";
    ResetDVarGlob();
}

} // namespace
