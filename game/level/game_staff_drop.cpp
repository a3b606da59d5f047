// The client a staff member is dropped next to: it stops waiting for the
// one who took its order, so the dropped staff member may serve it.

#include "base/error.h"
#include "clients/client_unit.h"
#include "level/game.h"

using namespace Engine;

cClientUnitPtr cGame::getClosestClient(const Vector2& _pos) const
{
    GUARD_BEGIN
    cClientUnitPtr closest;
    Float best = 0.0f;
    for (const auto& [id, unit] : m_units)
    {
        const cClientUnitPtr client = boost::dynamic_pointer_cast<cClientUnit>(unit);
        if (!client)
            continue;
        const Vector2 offset = client->getMapPosition() - _pos;
        const Float distance = offset.x * offset.x + offset.y * offset.y;
        if (!closest || distance < best)
        {
            closest = client;
            best = distance;
        }
    }
    return closest;
    GUARD_END("cClientUnitPtr cGame::getClosestClient(const Vector2& pos)")
}
