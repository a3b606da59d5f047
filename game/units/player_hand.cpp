/*
 * Finds a player's hand through a registered hook; a null player returns null before the hook is
 * checked.
 */
#include "units/player_hand.h"

#include "base/engine_string.h"
#include "units/kind_hooks.h"

using namespace Engine;

iPlayerHand* playerHandOf(const cPlayerUnitPtr& _player)
{
    if (!_player)
        return nullptr;
    const auto hand = kindHooks().player_hand;
    if (!hand)
        throw String(
            "playerHandOf(): a player clicks, but the staff's folder has not registered its "
            "hand");
    return hand(*_player);
}
