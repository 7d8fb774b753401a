/*
 * Holds the model's global object lists, adds to them, empties them and resets them. ObjectList
 * owns the objects, while CurrentObject, CurrentChars and the main window's SelectionList only
 * point into it, so clearing drops those pointers before the objects are freed.
 */
#include "model/TObjUn.h"

#include "common/MainFormBase.h"
#include "model/CharsUnit.h"
#include "model/NazGaz.h"
#include "model/ObjBufUnit.h"
#include "model/SaveReadBis.h"
#include "model/UzelsUnit.h"

#include <algorithm>

TObjList ObjectList;
TRedObjList ObjectUndoList;
TObj* CurrentObject = nullptr;
uint8_t LayerFilterOn = 0;
uint8_t& LayerFilter = LayerFilterOn;
uint8_t ShowCharacteristics = 0;
std::function<void(TObj&, TCanvas&, uint8_t)> DrawObjectHook;

void RedrawObject(TObj& Obj, TCanvas& Canvas, uint8_t Highlight)
{
    if (DrawObjectHook) DrawObjectHook(Obj, Canvas, Highlight);
}

TKeepCurrentObject::TKeepCurrentObject() : Saved_(CurrentObject)
{
    if (Saved_) Number_ = Saved_->Number;
}

TKeepCurrentObject::~TKeepCurrentObject()
{
    if (!Saved_) return;
    // Saved_ may have been freed meanwhile, so its address is first looked up among the live
    // objects and the number is read only from the entry found.
    for (const auto& o : ObjectList)
        if (o.get() == Saved_) {
            if (o->Number == Number_) CurrentObject = Saved_;
            return;
        }
}

void ClearObjectList()
{
    CurrentObject = nullptr;
    CurrentChars = nullptr; // it belongs to one of the objects
    if (Form1) Form1->SelectionList.clear();
    ObjectList.clear();
}

TObj* AppendObject(std::unique_ptr<TObj> Obj)
{
    ObjectList.push_back(std::move(Obj));
    return ObjectList.back().get();
}

void ResetModel()
{
    ClearObjectList();
    ObjectUndoList.clear();
    LayerFilterOn = 0;
    ShowCharacteristics = 0;
    ResetNames();
    ResetNodes();
    ForgetReadErrors();
    CharsTextLength = 0;
    ClearObjectClipboard();
}
