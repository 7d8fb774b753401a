#pragma once
// The survey edition's commands on the fonts of all characteristics, and
// the guard of the picked object around the loops over the map.

#include "model/TObjUn.h"

class TCanvas;

// The loops over the map leave CurrentObject at the last object they walked,
// while the object items may still be enabled for the object the user
// picked: that object is made current again afterwards, so that those items
// never act on another one. An object no longer in the map is not brought
// back.
class TKeepCurrentObject {
public:
    TKeepCurrentObject() : Saved_(CurrentObject) {}
    ~TKeepCurrentObject()
    {
        if (!Saved_) return;
        for (const auto& o : ObjectList)
            if (o.get() == Saved_) {
                CurrentObject = Saved_;
                return;
            }
    }
    TKeepCurrentObject(const TKeepCurrentObject&) = delete;
    TKeepCurrentObject& operator=(const TKeepCurrentObject&) = delete;

private:
    TObj* Saved_;
};

// The current font (CurrentFontName, CurrentFontSize, CurrentFontColor,
// CurrentItalic, CurrentBold) goes to every characteristic of the objects
// whose code is not 12 (ReplaceCharsFont), respectively is 12, the elevation
// marks (ReplaceMarksFont), through SetCharsFont; every object of ObjectList
// is drawn again on Canvas in list order, changed or not, with the progress
// panel, and then the names (as "Названия показывать" says, contour numbers
// included). The map-changed flag is not set. A failure while drawing one
// object is reported with its number and the loop goes on.
void ReplaceCharsFont(TCanvas& Canvas);
void ReplaceMarksFont(TCanvas& Canvas);
