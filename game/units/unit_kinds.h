#pragma once
// The unit kinds made by the folders above the unit base, by the category
// names of Units.xml (those a level file and a saved day name a unit's type
// by). Each kind's folder registers its makers through one function of its
// own; the game calls those at start-up (level/unit_kinds_startup.cpp), so
// the base never names a kind it does not hold itself.

#include <vector>

#include "base/engine_string.h"
#include "units/unit_ids.h"

class cGameUnit;

// A new unit of the kind for the unit's id and type; it may refuse an id it
// has no kind for by throwing.
using tUnitKindMaker = cGameUnit* (*)(const Engine::WString& _id, UnitTypeId _type);

struct sUnitKind
{
    Engine::WString category;
    tUnitKindMaker make = nullptr;
};

// Registers the maker of a category's units. A category registered again
// keeps its place and takes the new maker, so registering twice is harmless.
void registerUnitKind(const Engine::WString& _category, tUnitKindMaker _maker);

// The kinds in the order they were registered, which is the order the
// factory asks them in.
const std::vector<sUnitKind>& registeredUnitKinds();
