#include "model/PartnerUnit.h"

#include "platform/Numbers.h"

#include <algorithm>
#include <utility>

namespace {

// The index of the outermost pass alive: the objects sorted by number, list
// order kept among equal numbers.
struct TIndex {
    int Depth = 0;
    bool Built = false;
    std::vector<int32_t> Numbers;
    std::vector<TObj*> Objects;

    void Build()
    {
        std::vector<std::pair<int32_t, TObj*>> items;
        items.reserve(ObjectList.size());
        for (const auto& o : ObjectList) items.emplace_back(o->Number, o.get());
        // numbers are mostly given in list order already
        if (!std::is_sorted(items.begin(), items.end(),
                            [](const auto& a, const auto& b) { return a.first < b.first; }))
            std::stable_sort(items.begin(), items.end(),
                             [](const auto& a, const auto& b) { return a.first < b.first; });
        Numbers.resize(items.size());
        Objects.resize(items.size());
        for (size_t i = 0; i < items.size(); ++i) {
            Numbers[i] = items[i].first;
            Objects[i] = items[i].second;
        }
        Built = true;
    }
    void Clear()
    {
        Built = false;
        Numbers = {};
        Objects = {};
    }
};

TIndex& Index()
{
    static TIndex index;
    return index;
}

} // namespace

TPartnerPass::TPartnerPass()
{
    ++Index().Depth;
}

TPartnerPass::~TPartnerPass()
{
    TIndex& index = Index();
    if (--index.Depth == 0) index.Clear();
}

TNumberedObjects ObjectsNumbered(int32_t Number)
{
    TIndex& index = Index();
    if (index.Depth == 0) {
        std::vector<TObj*> found;
        for (const auto& o : ObjectList)
            if (o->Number == Number) found.push_back(o.get());
        return TNumberedObjects(std::move(found));
    }
    if (!index.Built) index.Build();
    const auto [lo, hi] = std::equal_range(index.Numbers.begin(), index.Numbers.end(), Number);
    const size_t first = static_cast<size_t>(lo - index.Numbers.begin());
    return TNumberedObjects(std::span<TObj* const>(index.Objects.data() + first, static_cast<size_t>(hi - lo)));
}

bool PartnerNumber(const TObj& Obj, int32_t& Number)
{
    Number = 0;
    return !Obj.SecondString.empty() && TryStrToInt(Obj.SecondString, Number);
}
