#pragma once
// Partners of complex objects. A complex object (kind 4, a slope) names its
// partner line (the slope's foot) by the number written in its second
// string; the drawing, printing and the DXF writers take as partner the
// first object of ObjectList, in list order, with that number that their
// own rule accepts (a partner code, not emptied, ...).
//
// A whole-map pass (the redraw, a print or output pass, a DXF writer) keeps
// a TPartnerPass alive round its loop: the look-ups of the pass then use one
// index of ObjectList by object number, built at the first look-up, instead
// of walking the list for every complex object. The pass must not add,
// remove, reorder or renumber objects while it runs (changing their other
// fields is fine: the index holds the objects, the rule reads them at the
// look-up). Outside a pass a look-up walks the list.

#include "model/TObjUn.h"

#include <cstdint>
#include <span>
#include <vector>

class TPartnerPass {
public:
    TPartnerPass();
    ~TPartnerPass();
    TPartnerPass(const TPartnerPass&) = delete;
    TPartnerPass& operator=(const TPartnerPass&) = delete;
};

// The objects of ObjectList numbered Number, in list order (a view of the
// pass's index, or of a list of their own outside a pass).
class TNumberedObjects {
public:
    explicit TNumberedObjects(std::span<TObj* const> Indexed) : Items_(Indexed) {}
    explicit TNumberedObjects(std::vector<TObj*> Own) : Own_(std::move(Own)), Items_(Own_) {}
    TNumberedObjects(const TNumberedObjects&) = delete;
    TNumberedObjects& operator=(const TNumberedObjects&) = delete;
    auto begin() const { return Items_.begin(); }
    auto end() const { return Items_.end(); }

private:
    std::vector<TObj*> Own_;
    std::span<TObj* const> Items_;
};

TNumberedObjects ObjectsNumbered(int32_t Number);

// The first object of ObjectList numbered Number that Accept(const TObj&)
// accepts; nullptr when there is none.
template <class F>
TObj* FirstNumbered(int32_t Number, F&& Accept)
{
    for (TObj* o : ObjectsNumbered(Number))
        if (Accept(*o)) return o;
    return nullptr;
}

// The partner number written in a complex object's second string: false
// when the text is empty or not a whole number (the object has no partner).
bool PartnerNumber(const TObj& Obj, int32_t& Number);
