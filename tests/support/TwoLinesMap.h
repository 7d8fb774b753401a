#pragma once
// The map the scale tests of both programs print: two plain north-south
// lines 800 m apart from 100 m to 900 m north of (X0, Y0), the first with a
// characteristic 300 m north, and a name 500 m north. Appended to the
// object and names lists in force.

#include "model/NazGaz.h"
#include "model/TObjUn.h"

#include <memory>

inline void AppendTwoLinesAndAName(double X0, double Y0)
{
    for (int i = 0; i < 2; ++i) {
        auto line = std::make_unique<TObj>();
        line->Number = i;
        line->Kind = 2;
        line->Code = 9999; // no sign of its own: the plain line
        const double y = Y0 + 100 + 800 * i;
        line->SetPoints({{X0 + 900, y}, {X0 + 100, y}});
        if (i == 0) {
            TChars c;
            c.Type = 1;
            c.Text = "437;";
            c.Orientation = 1;
            c.Anchor1 = {X0 + 300, Y0 + 450};
            c.Anchor2 = {X0 + 300, Y0 + 650};
            c.FontName = "Arial";
            c.Size = 10;
            line->AddChars(c);
        }
        AppendObject(std::move(line));
    }
    auto n = std::make_unique<TNazv>();
    n->Text = "Озеро";
    n->FontName = "Arial";
    n->Size = 10;
    n->SetPoints({{X0 + 500, Y0 + 300}, {X0 + 500, Y0 + 700}});
    AddCurrentName(std::move(n));
}
