/*
 * Turns names from data files into enum values by searching two tables in order. A name's position
 * in its table is the value returned, so the entries must stay in step with the enums in
 * hot_spot_types.h.
 */
#include "units/hot_spot_names.h"

using namespace Engine;

namespace
{

// Index = value.
const char16_t* const kJobNames[] = {
    nullptr,     u"MakeOrder", u"WaitOrder",    u"WaitBill",     u"ReplenishShowcase",
    u"DirtyTable", u"LazyIdle", u"BabbleIdle", u"ReadyProduct", u"DrinkDevice",
};

const char16_t* const kConditionNames[] = {
    u"No",        u"CashDesk", u"BarCounter",  u"Table",   u"WaiterTable",
    u"Bar",       u"Hall",     u"Drink",       u"Food",    u"BringOrderToClientAtTable",
    u"BringOrderToClientAtBar", u"CleanCanceledOrder", u"IcecreamBox", u"CakeBox",
    u"IceMachine", u"Fridge",
};

}  // namespace

eHotSpotType convertJobNameToHotSpotId(const WString& _name)
{
    // Starts at 1 because entry 0 is a null pointer, which cannot be compared as a string;
    // "WaitBill" matches at 3.
    for (Int i = 1; i < Int(sizeof(kJobNames) / sizeof(kJobNames[0])); ++i)
        if (_name == kJobNames[i])
            return eHotSpotType(i);
    throw "convertJobNameToHotSpotId(). Incorrect HotSpot name";
}

eHotSpotCondition convertHotSpotConditionToEnum(const WString& _name)
{
    for (Int i = 0; i < Int(sizeof(kConditionNames) / sizeof(kConditionNames[0])); ++i)
        if (_name == kConditionNames[i])
            return eHotSpotCondition(i);
    throw "convertHotSpotConditionToEnum(). Incorrect param";
}
