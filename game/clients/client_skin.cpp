// The skin a new client wears: one of its type's skins that no unit of the
// same type in the level wears, so that two clients of a type look alike
// only when every skin is already taken.

#include <vector>

#include "base/error.h"
#include "base/random.h"
#include "base/text_utils.h"
#include "clients/client_unit.h"
#include "level/game.h"

using namespace Engine;

void cClientUnit::randomSkin()
{
    GUARD_BEGIN
    const std::size_t count = m_skins.size();
    if (count == 0)
        return;
    if (count == 1)
    {
        m_skin_idx = 0;
        return;
    }

    std::vector<Int> weights(count, 1);
    if (const cGame* game = getGame())
    {
        UNITS_LIST units;
        game->getUnitsByType(getUnitTypeId(), units);
        for (const cGameUnitPtr& unit : units)
        {
            // Units of a type share its skins, so an index outside them is
            // none of these skins (a saved game may carry one): it is
            // passed over rather than marking a weight that is not there.
            const Int skin = unit->getSkinIdx();
            if (skin >= 0 && std::size_t(skin) < count)
                weights[std::size_t(skin)] = 0;
        }
    }

    Int sum = 0;
    for (const Int weight : weights)
        sum += weight;
    m_skin_idx = sum > 0 ? weightsRandom(weights, -1) : randomInt(0, Int(count));
    GUARD_END("void cClientUnit::randomSkin()")
}
