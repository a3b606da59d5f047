// The level's queries about products and drink devices: which waiting
// client still needs a product.

#include "base/error.h"
#include "clients/client_unit.h"
#include "level/game.h"
#include "orders/order.h"
#include "units/product_unit.h"

using namespace Engine;

// The first client of the unit map (one on its own or in a group) that
// waits for its order, is not being served, and still needs a product of
// that type and level; none when no client does.
cClientUnitPtr cGame::findClientWithOrder(const WString& _prod_type, Int _prod_up_lvl)
{
    GUARD_BEGIN
    for (const auto& [id, unit] : m_units)
    {
        // Only a client waiting for its order, whom no staff member serves.
        if (!unit || (unit->getUnitClass() != kUnitClassClient &&
                      unit->getUnitClass() != kUnitClassGroupMember))
            continue;
        if (!unit->hasHotSpot() || unit->getHotSpotType() != HST_WaitOrder ||
            unit->isProcessing())
            continue;
        const cClientUnitPtr client = boost::dynamic_pointer_cast<cClientUnit>(unit);
        if (!client)
            continue;
        const cOrderPtr order = client->getOrder();
        if (!order)
            continue;
        for (const cOrder::sOrderItem& item : order->getItems())
        {
            if (item.isCompleted() || !item.product)
                continue;
            if (item.product->isTypeOf(_prod_type) &&
                item.product->getUpgradeLevel() == _prod_up_lvl)
                return client;
        }
    }
    return cClientUnitPtr();
    GUARD_END(
        "cClientUnitPtr cGame::findClientWithOrder( const WString& prod_type, Int "
        "prod_up_lvl )")
}
