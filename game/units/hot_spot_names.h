#pragma once
// The names by which data files give the staff's jobs and the conditions of
// hot spots (exact, case-sensitive). An unknown name throws.

#include "base/engine_string.h"
#include "units/hot_spot_types.h"

// "MakeOrder" 1 … "DrinkDevice" 9; any other name throws
// "convertJobNameToHotSpotId(). Incorrect HotSpot name".
eHotSpotType convertJobNameToHotSpotId(const Engine::WString& _name);
// "No" 0 … "Fridge" 15; any other name throws
// "convertHotSpotConditionToEnum(). Incorrect param".
eHotSpotCondition convertHotSpotConditionToEnum(const Engine::WString& _name);
