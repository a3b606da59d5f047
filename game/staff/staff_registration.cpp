#include "staff/staff_registration.h"

#include "staff/staff_kinds.h"
#include "units/unit_categories.h"
#include "units/unit_kinds.h"

using namespace Engine;

namespace
{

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

}  // namespace

void registerStaffUnitKinds()
{
    registerUnitKind(kCategoryStaff, &makeStaff);
}
