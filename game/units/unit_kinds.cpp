#include "units/unit_kinds.h"

#include <algorithm>

using namespace Engine;

namespace
{

// Made on first use: a kind registered while the program's statics are still
// being constructed finds it ready whatever the order of the files.
std::vector<sUnitKind>& kinds()
{
    static std::vector<sUnitKind> s_kinds;
    return s_kinds;
}

}  // namespace

void registerUnitKind(const WString& _category, tUnitKindMaker _maker)
{
    std::vector<sUnitKind>& all = kinds();
    const auto known =
        std::find_if(all.begin(), all.end(),
                     [&](const sUnitKind& _kind) { return _kind.category == _category; });
    if (known != all.end())
        known->make = _maker;
    else
        all.push_back({_category, _maker});
}

const std::vector<sUnitKind>& registeredUnitKinds()
{
    return kinds();
}
