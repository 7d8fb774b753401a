// "Шаг назад" of the menu "Названия": the newest edit copy brings its name
// back, in place when it still exists, as a new item when it was deleted
// (the objects' step back of "Редактор" is the map window's, MapCmds.cpp).
#include "mainwin/MainUnit.h"

#include "common/DVarGlob.h"
#include "model/NazDraw.h"
#include "model/NazGaz.h"
#include "model/ObjBufUnit.h"
#include "model/TObjUn.h"

#include <algorithm>

void TForm1::ArierNazMenuClick()
{
    if (NameUndoList.empty()) {
        ArierNazMenu->SetEnabled(false);
        return;
    }
    std::unique_ptr<TRedNazv> copy = std::move(NameUndoList.back());
    NameUndoList.pop_back();
    const int32_t count = std::min<int32_t>(copy->PointCount, static_cast<int32_t>(copy->Points.size()));
    std::vector<TXY> points(copy->Points.begin(), copy->Points.begin() + std::max(count, 0));

    // the name of the copy's number; when several names share it (names
    // made on this map may all be unnumbered), the one with the copy's texts
    auto same = [&](const auto& n) { return n->Number == copy->Number; };
    auto it = std::find_if(NameList.begin(), NameList.end(), [&](const auto& n) {
        return same(n) && n->Text == copy->Text && n->DisplayText == copy->DisplayText;
    });
    if (it == NameList.end()) it = std::find_if(NameList.begin(), NameList.end(), same);
    if (it != NameList.end()) {
        TNazv& name = **it;
        CurrentName = &name;
        // erased where it is now
        if (MapCanvas) {
            NameEraseFlag = 1;
            DrawName(name, *MapCanvas);
            NameEraseFlag = 0;
            Image->Refresh();
        }
        name.SetPoints(std::move(points));
    } else {
        RestoreNameCopy(*copy);
    }
    ModifiedFlags[1] = 1; // as for objects: the names no longer match a saved file
    if (NameUndoList.empty()) ArierNazMenu->SetEnabled(false);
    if (CurrentName && MapCanvas) {
        DrawName(*CurrentName, *MapCanvas);
        Image->Refresh();
    }
}
