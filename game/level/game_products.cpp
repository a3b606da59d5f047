// The level's queries about products and drink devices.

#include "base/error.h"
#include "clients/client_unit.h"
#include "level/game.h"
#include "orders/order.h"
#include "units/product_unit.h"
#include "units/unit_type.h"

using namespace Engine;

cClientUnitPtr cGame::findClientWithOrder(const WString& _prod_type, Int _prod_up_lvl)
{
    GUARD_BEGIN
    for (const auto& [id, unit] : m_units)
    {
        const cClientUnitPtr client = boost::dynamic_pointer_cast<cClientUnit>(unit);
        if (!client || !client->hasHotSpot() || client->isProcessing())
            continue;
        const cOrderPtr order = client->getOrder();
        if (!order)
            continue;
        for (const cOrder::sOrderItem& item : order->getItems())
        {
            if (item.isCompleted() || !item.product)
                continue;
            const cUnitTypeCPtr type = item.product->getUnitType();
            if (type && type->getName() == _prod_type &&
                item.product->getUpgradeLevel() == _prod_up_lvl)
                return client;
        }
    }
    return cClientUnitPtr();
    GUARD_END(
        "cClientUnitPtr cGame::findClientWithOrder( const WString& prod_type, Int "
        "prod_up_lvl )")
}
