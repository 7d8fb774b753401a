#include "model/ObjBufUnit.h"

#include "common/DVarGlob.h"
#include "model/DrawObjUnit.h"

#include <algorithm>
#include <memory>

TObjClipboard ObjectClipboard;

namespace {

// The first characteristic-count characteristics (never more than the list
// holds).
std::vector<TChars> FirstChars(const TObjFields& o)
{
    const size_t n = std::min<size_t>(o.CharsCount, o.Chars.size());
    return std::vector<TChars>(o.Chars.begin(), o.Chars.begin() + static_cast<std::ptrdiff_t>(n));
}

// A point count kept to 0 (an emptied object) or the list's size.
int32_t CountFor(int32_t count, const std::vector<TXY>& pts)
{
    return count == 0 ? 0 : static_cast<int32_t>(pts.size());
}

TObj* FindByNumber(int32_t Number)
{
    for (const auto& obj : ObjectList)
        if (obj->Number == Number) return obj.get();
    return nullptr;
}

} // namespace

void CopyObject()
{
    const TObj* o = CurrentObject;
    if (!o) {
        ClearObjectClipboard();
        return;
    }
    TObjClipboard& c = ObjectClipboard;
    c.Number = o->Number;
    CurrentCode = o->Code;
    CurrentKind = o->Kind;
    CurrentShape = o->Shape;
    CurrentLayer = o->Layer;
    CurrentPenColor = o->PenColor;
    CurrentPenWidth = o->PenWidth;
    CurrentPenStyle = o->PenStyle;
    CurrentBrushColor = o->BrushColor;
    CurrentBrushStyle = o->BrushStyle;
    c.Label = o->Label;
    c.Reserved = o->Reserved;
    c.Width = o->Width;
    c.Elevation = o->Elevation;
    c.SecondString = o->SecondString;
    c.Chars = FirstChars(*o);
    c.CharsCount = static_cast<uint8_t>(c.Chars.size());
    SetClipboardPoints(*o);
}

TObj* PasteObject(TCanvas& Canvas, double dY, double dX)
{
    TObjClipboard& c = ObjectClipboard;
    if (c.Points.empty()) return nullptr;
    auto made = std::make_unique<TObj>();
    TObj& o = *made;
    o.StartNode = -1;
    o.EndNode = -1;
    o.Code = CurrentCode;
    o.Kind = CurrentKind;
    o.Shape = CurrentShape;
    o.Layer = CurrentLayer;
    o.PenColor = CurrentPenColor;
    o.PenWidth = CurrentPenWidth;
    o.PenStyle = CurrentPenStyle;
    o.BrushColor = CurrentBrushColor;
    o.BrushStyle = CurrentBrushStyle;
    o.Label = std::move(c.Label);
    c.Label.clear();
    o.Reserved = c.Reserved;
    o.Chars = std::move(c.Chars);
    o.CharsCount = static_cast<uint8_t>(o.Chars.size());
    // the labels go with the copy
    for (TChars& ch : o.Chars) {
        ch.Anchor1 = TXY{ch.Anchor1.X + dX, ch.Anchor1.Y + dY};
        ch.Anchor2 = TXY{ch.Anchor2.X + dX, ch.Anchor2.Y + dY};
    }
    c.Chars.clear();
    c.CharsCount = 0;
    o.Width = c.Width;
    o.Elevation = c.Elevation;
    o.SecondString = c.SecondString;
    o.Number = ++LastObjectNumber;
    TDn pts;
    pts.reserve(c.Points.size());
    for (const TXY& p : c.Points) pts.push_back(TXY{p.X + dX, p.Y + dY});
    o.SetPoints(std::move(pts));
    TObj* pasted = AppendObject(std::move(made));
    CurrentObject = pasted;
    DrawObject(*pasted, Canvas, 0);
    if (TObj* source = FindByNumber(c.Number)) CurrentObject = source;
    return pasted;
}

void SetClipboardPoints(const TObj& Obj)
{
    if (Obj.IsEmptied()) ObjectClipboard.Points.clear();
    else ObjectClipboard.Points = Obj.Points;
}

void ReleaseClipboardPoints()
{
    ObjectClipboard.Points.clear();
    ObjectClipboard.Points.shrink_to_fit();
}

void ClearObjectClipboard()
{
    ObjectClipboard = TObjClipboard{};
}

void SaveObjectCopy(const TObj& Obj)
{
    auto copy = std::make_unique<TRedObj>();
    TRedObj& c = *copy;
    c.Number = Obj.Number;
    c.StartNode = Obj.StartNode;
    c.EndNode = Obj.EndNode;
    c.Code = Obj.Code;
    c.Kind = Obj.Kind;
    c.Shape = Obj.Shape;
    c.Layer = Obj.Layer;
    c.Label = Obj.Label;
    c.PenColor = Obj.PenColor;
    c.PenWidth = Obj.PenWidth;
    c.PenStyle = Obj.PenStyle;
    c.BrushColor = Obj.BrushColor;
    c.BrushStyle = Obj.BrushStyle;
    c.Reserved = Obj.Reserved;
    c.Chars = FirstChars(Obj);
    c.CharsCount = static_cast<uint8_t>(c.Chars.size());
    c.Width = Obj.Width;
    c.Elevation = Obj.Elevation;
    c.CompObj = Obj.CompObj;
    c.SecondString = Obj.SecondString;
    c.Points = Obj.Points;
    c.PointCount = CountFor(Obj.PointCount, c.Points);
    ObjectUndoList.push_back(std::move(copy));
}

void SaveObjectCopy(const TObj* Obj)
{
    if (Obj) SaveObjectCopy(*Obj);
}

TObj* RestoreObjectCopy(const TRedObj& Copy)
{
    auto made = std::make_unique<TObj>();
    TObj& o = *made;
    o.Number = Copy.Number;
    o.StartNode = Copy.StartNode;
    o.EndNode = Copy.EndNode;
    o.Code = Copy.Code;
    o.Kind = Copy.Kind;
    o.Shape = Copy.Shape;
    o.Layer = Copy.Layer;
    o.Label = Copy.Label;
    o.PenColor = Copy.PenColor;
    o.PenWidth = Copy.PenWidth;
    o.PenStyle = Copy.PenStyle;
    o.BrushColor = Copy.BrushColor;
    o.BrushStyle = Copy.BrushStyle;
    o.Reserved = Copy.Reserved;
    o.Chars = FirstChars(Copy);
    o.CharsCount = static_cast<uint8_t>(o.Chars.size());
    o.Width = Copy.Width;
    o.Elevation = Copy.Elevation;
    o.CompObj = Copy.CompObj;
    o.SecondString = Copy.SecondString;
    o.Points = Copy.Points;
    o.PointCount = CountFor(Copy.PointCount, o.Points);
    CurrentObject = &o;
    ObjectToScreen(o, ScreenPoints3);
    return AppendObject(std::move(made));
}

TObj* StepBackObject()
{
    if (ObjectUndoList.empty()) return nullptr;
    // Taken off the list first: whatever happens below, the copy is used once.
    const std::unique_ptr<TRedObj> copy = std::move(ObjectUndoList.back());
    ObjectUndoList.pop_back();
    TObj* o = FindByNumber(copy->Number);
    if (!o) return RestoreObjectCopy(*copy);
    CurrentObject = o;
    o->Points = copy->Points;
    o->PointCount = CountFor(copy->PointCount, o->Points);
    ObjectToScreen(*o, ScreenPoints3);
    o->Code = copy->Code;
    o->Chars = FirstChars(*copy);
    o->CharsCount = static_cast<uint8_t>(o->Chars.size());
    return o;
}
