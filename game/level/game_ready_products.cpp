// Where a staff member finds a product that is already made: a matching cup
// standing idle on a table.

#include <limits>

#include "base/error.h"
#include "devices/table_unit.h"
#include "level/game.h"

using namespace Engine;

namespace
{

const WString kCategoryTable = u"table";

}  // namespace

cTableUnitPtr cGame::findReadyProduct(const Vector2& _pos, cGameUnitPtr _product) const
{
    GUARD_BEGIN
    cTableUnitPtr nearest;
    if (!_product)
        return nearest;
    Float best = std::numeric_limits<Float>::max();
    for (const auto& entry : m_units)
    {
        const cGameUnitPtr& unit = entry.second;
        if (!unit || !unit->isCategoryOf(kCategoryTable))
            continue;
        const cTableUnitPtr table = boost::dynamic_pointer_cast<cTableUnit>(unit);
        if (!table)
            continue;
        for (const cTableUnit::sCupPoint& point : table->getCupPoints())
        {
            const cGameUnitPtr cup = point.cup.lock();
            // A cup being carried or put down is not ready yet.
            if (!cup || cup->getState() != US_IDLE || !cup->isEqual(_product))
                continue;
            const Float distance = (table->getPosition() + point.pos_offset - _pos).lengthSquared();
            if (distance < best)
            {
                best = distance;
                nearest = table;
            }
        }
    }
    return nearest;
    GUARD_END("cTableUnitPtr cGame::findReadyProduct( const Vector2& pos, cGameUnitPtr product )")
}
