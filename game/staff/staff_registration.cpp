/*
 * Lets code that knows only a unit category and a table of hooks create staff and reach their
 * interfaces. Registration stores plain function pointers, so nothing is built until makeStaff is
 * called with an id, which alone decides the class.
 */
#include "staff/staff_registration.h"

#include "staff/staff_kinds.h"
#include "units/kind_hooks.h"
#include "units/unit_categories.h"
#include "units/unit_kinds.h"

using namespace Engine;

namespace
{

// The caller receives a raw pointer to a new object. Ids must match exactly, and an unknown one
// throws.
cGameUnit* makeStaff(const WString& _id, UnitTypeId _type)
{
    if (_id == u"Player")
        return new cPlayerUnit(_type, nullptr, kUnitClassPlayer);
    if (_id == u"BaristaMan" || _id == u"BaristaWoman")
        return new cBaristaUnit(_type, nullptr, kUnitClassBarista);
    if (_id == u"WaiterMan" || _id == u"WaiterWoman")
        return new cWaiterUnit(_type, nullptr, kUnitClassWaiter);
    if (_id == u"Courier")
        return new cCourierUnit(_type, nullptr, kUnitClassCourier);
    if (_id == u"Musician")
        return new cMusicianUnit(_type, nullptr, kUnitClassMusician);
    // Rather than hand the level a null unit.
    throw String("cGameUnit::createUnit(): unknown staff unit '") + _id.toString() + "'";
}

// The implicit upcast needs the full class definition, which callers of the hook can do without.
iHotSpotWorker* workerOf(cStaffUnit& _staff)
{
    return &_staff;
}

iPlayerHand* handOf(cPlayerUnit& _player)
{
    return &_player;
}

void answerWifi(cGameUnit& _courier)
{
    // A unit that is not a courier is ignored.
    if (auto* courier = dynamic_cast<cCourierUnit*>(&_courier))
        courier->createWifiOrder();
}

}  // namespace

void registerStaffUnitKinds()
{
    sKindHooks& hooks = kindHooks();
    hooks.hot_spot_worker = &workerOf;
    hooks.player_hand = &handOf;
    hooks.answer_wifi = &answerWifi;
    registerUnitKind(kCategoryStaff, &makeStaff);
}
