// The menu "Формировать объект": a common object joined from the objects
// added one after another to the selection, and a complex object linking a
// line to the object that forms its other edge.
#include "mainwin/MainUnit.h"

#include "common/DVarGlob.h"
#include "model/RedMObj.h"
#include "model/TObjUn.h"
#include "platform/UiServices.h"

#include <algorithm>
#include <string>
#include <vector>

namespace {

bool InObjectList(const TObj* Obj)
{
    return std::any_of(ObjectList.begin(), ObjectList.end(), [&](const auto& p) { return p.get() == Obj; });
}

} // namespace

// "Добавить": the picked object joins the selection. When it ends where the
// object added before it ended (same northing or same easting), it is
// reversed, so that its first vertex follows that end.
void TForm1::Add1Click()
{
    TObj* obj = CurrentObject;
    if (!obj || obj->IsEmptied() || obj->Points.empty()) return;
    if (NameHitIndex > 0) {
        const TXY& last = obj->Points.back();
        if (last.X == SavedX || last.Y == SavedY) {
            ReverseObject(*obj);
            ModifiedFlags[0] = 1; // the map's object is turned round, whatever follows
        }
    }
    SelectionList.push_back(obj);
    SavedX = obj->Points.back().X;
    SavedY = obj->Points.back().Y;
    ++NameHitIndex;
}

void TForm1::tip2Click()
{
    CurrentKind = 2;
}

void TForm1::tip3Click()
{
    CurrentKind = 5;
}

// "Сформировать общий ": the pending object from the vertices and the
// characteristics of the added objects in the order of adding.
void TForm1::FormirClick()
{
    if (CurrentCode == -1) {
        Ui().ShowMessage("Присвойте семантику!");
        return;
    }
    // the selection may name an object deleted since it was added
    SelectionList.erase(std::remove_if(SelectionList.begin(), SelectionList.end(),
                                       [](const TObj* o) { return !InObjectList(o); }),
                        SelectionList.end());
    if (SelectionList.empty()) {
        Ui().ShowMessage("Объекты не отобраны");
        return;
    }
    // the characteristic count is one byte
    size_t chars = 0;
    for (const TObj* o : SelectionList) chars += o->CharsCount;
    if (chars > 255) {
        Ui().ShowMessage("У отобранных объектов больше 255 характеристик. Общий объект не создан.");
        return;
    }

    auto obj = std::make_shared<TObj>();
    obj->Number = 0;
    obj->Kind = CurrentKind == 0 ? 2 : CurrentKind;
    obj->Code = CurrentCode;
    obj->Shape = 0;
    obj->Layer = CurrentLayer;
    obj->PenColor = CurrentPenColor;
    obj->PenStyle = CurrentPenStyle;
    obj->PenWidth = CurrentPenWidth;
    obj->BrushStyle = CurrentBrushStyle;
    obj->BrushColor = CurrentBrushColor;
    obj->StartNode = SelectionList.front()->StartNode;
    obj->EndNode = SelectionList.back()->EndNode;
    std::vector<TXY> points;
    for (const TObj* o : SelectionList) {
        if (o->IsEmptied()) continue;
        points.insert(points.end(), o->Points.begin(), o->Points.end());
    }
    if ((obj->Kind == 3 || obj->Kind == 5) && !points.empty()) points.push_back(points.front());
    obj->SetPoints(std::move(points));
    for (const TObj* o : SelectionList)
        for (size_t i = 0; i < o->CharsCount && i < o->Chars.size(); ++i) obj->AddChars(o->Chars[i]);
    PendingObject = std::move(obj);

    BlinkOn = 0;
    BlickButton->SetDown(false);
    FindObjectMode = 0;
    FindButton->SetDown(false);
    SaveNewObj->SetEnabled(true);
    Formir->SetEnabled(false);
    Add1->SetVisible(false);
    CurrentKind = 0;
}

// "Запомнить": the pending object takes the next object number and goes into
// the map.
void TForm1::SaveNewObjClick()
{
    if (!PendingObject) {
        Ui().ShowMessage("Объект не создан");
        return;
    }
    auto obj = std::make_unique<TObj>(*PendingObject);
    PendingObject.reset();
    ++LastObjectNumber;
    obj->Number = LastObjectNumber;
    obj->Layer = CurrentLayer;
    AppendObject(std::move(obj));
    ModifiedFlags[0] = 1;
    FormSelectMode = 0;
    OtborObj->SetChecked(false);
    DeleteOldObj->SetEnabled(true);
    SaveNewObj->SetEnabled(false);
    Formir->SetEnabled(true);
}

// "Убрать старые": the added objects leave the map. The map is marked
// changed: it has lost objects, and it may have been saved since the common
// object was stored.
void TForm1::DeleteOldObjClick()
{
    const std::vector<TObj*> added = SelectionList;
    for (TObj* obj : added) {
        if (!InObjectList(obj)) continue; // added twice, or deleted since
        CurrentObject = obj;
        DeleteObject(*obj);
        ModifiedFlags[0] = 1;
    }
    DeleteOldObj->SetEnabled(false);
    SelectionList.clear();
}

// "Создать сложный объект": the first added object becomes complex, its
// other edge the second added object.
void TForm1::OtkosMenuClick()
{
    if (SelectionList.size() < 2 || SelectionList[0] == SelectionList[1] || !InObjectList(SelectionList[0])
        || !InObjectList(SelectionList[1])) {
        Ui().ShowMessage("Отберите два объекта: край и второй край сложного объекта.");
        return;
    }
    TObj* first = SelectionList[0];
    first->SecondString = std::to_string(SelectionList[1]->Number);
    first->Kind = 4;
    ModifiedFlags[0] = 1; // the object's kind and second string are saved with the map
    SelectionList.clear();
    BlinkOn = 0;
    BlickButton->SetDown(false);
    FindObjectMode = 0;
    FindButton->SetDown(false);
    OtborObj->SetChecked(false);
    Add1->SetVisible(false);
    FormSelectMode = 0;
}

// "Отмена": back to no selection; an object already stored stays in the map.
void TForm1::CancelNewObjClick()
{
    PendingObject.reset();
    FormSelectMode = 0;
    Add1->SetVisible(false);
    OtborObj->SetChecked(false);
    DeleteOldObj->SetEnabled(false);
    Formir->SetEnabled(true);
    SelectionList.clear();
    ComboBox1->SetItemIndex(-1);
    CurrentKind = 0;
    CurrentCode = -1;
    BlinkOn = 0;
    BlickButton->SetDown(false);
}
