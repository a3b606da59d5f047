#include "clients/client_registration.h"

#include "clients/client_unit.h"
#include "clients/member_unit.h"
#include "units/unit_categories.h"
#include "units/unit_kinds.h"

using namespace Engine;

namespace
{

cGameUnit* makeClient(const WString& _id, UnitTypeId _type)
{
    if (_id.find(u"member_") != WString::npos)
        return new cMemberUnit(_type, nullptr);
    return new cClientUnit(_type, nullptr, kUnitClassClient);
}

}  // namespace

void registerClientUnitKinds()
{
    registerUnitKind(kCategoryClient, &makeClient);
}
