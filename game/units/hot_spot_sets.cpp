#include "units/hot_spot_sets.h"

#include <algorithm>

using namespace Engine;

std::vector<cHotSpotSetsBase*>& cHotSpotSetsBase::everySets()
{
    // Made by the first class's sets, so it outlives all of them.
    static std::vector<cHotSpotSetsBase*> s_sets;
    return s_sets;
}

cHotSpotSetsBase::cHotSpotSetsBase()
{
    everySets().push_back(this);
}

cHotSpotSetsBase::~cHotSpotSetsBase()
{
    std::vector<cHotSpotSetsBase*>& sets = everySets();
    sets.erase(std::remove(sets.begin(), sets.end(), this), sets.end());
}

void cHotSpotSetsBase::forgetEverywhere(const cGameUnit* _unit)
{
    for (cHotSpotSetsBase* sets : everySets())
        sets->release(_unit);
}
