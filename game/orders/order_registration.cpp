#include "orders/order_registration.h"

#include "orders/order_unit.h"
#include "units/unit_categories.h"
#include "units/unit_kinds.h"

using namespace Engine;

namespace
{

cGameUnit* makeOrder(const WString& /*_id*/, UnitTypeId _type)
{
    return new cOrderUnit(_type, nullptr);
}

}  // namespace

void registerOrderUnitKinds()
{
    registerUnitKind(kCategoryOrderUnit, &makeOrder);
}
