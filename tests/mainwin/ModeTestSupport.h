#pragma once
// What the tests of the mouse modes, the click dispatch and the rubber bands
// share: the window with the small plane map open on a recording canvas.
#include "MapWinTestSupport.h"

#include "model/ViewRule.h"

class ModeWinTest : public MainWinTest {
public:
    static constexpr double X0 = 4300000, Y0 = 500000, Step = 100;

    // The window with the small plane map (a point, a line and an area,
    // numbered 0, 1, 2; two names) open, drawing on Canvas.
    TForm1& OpenSmallMap()
    {
        PutSmallObjects(X0, Y0, Step);
        EXPECT_TRUE(WriteMapFile(InWork("map.bim")));
        EXPECT_TRUE(WriteNames(InWork("map.nzm")));
        WriteOrnFile(InWork("map.orm"), SheetRecord(X0 + 10 * Step, X0, Y0 + 10 * Step, Y0, 1, 2));
        ResetModel();
        TForm1& form = StartWithClassifier();
        form.MapCanvas = &Canvas;
        EXPECT_TRUE(form.OpenMapFile(InWork("map.bim")));
        Canvas.Clear();
        return form;
    }

    // The screen point of a map point of the small map, in steps from its
    // south-west corner.
    static TPoint At(double north, double east) { return MapToScreen(X0 + north * Step, Y0 + east * Step); }

    static TObj* Object(int32_t number)
    {
        for (const auto& o : ObjectList)
            if (o->Number == number) return o.get();
        return nullptr;
    }

    static void Press(TForm1& form, TPoint p, TMouseButton b = mbLeft) { form.ImageMouseDown(b, 0, p.x, p.y); }

protected:

    TRecordingCanvas Canvas{1000, 1000};
};
