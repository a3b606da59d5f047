// The animations of a client waiting to order or to be served: idle
// animations that suit where it waits, now and then a beckon while its order
// is still to be taken, never two beckons in a row.

#include "base/error.h"
#include "base/random.h"
#include "clients/client_states.h"
#include "clients/client_unit.h"
#include "level/game_config.h"

using namespace Engine;

namespace
{

// The idle animations of a client standing at the cash desk (view_menu to
// correct_hairdress) and of one seated (idle_at_table to
// view_menu_at_table); the upper bounds are one past the last, as a draw
// never returns its upper bound.
constexpr Int kStandingIdleFirst = 51;
constexpr Int kStandingIdleEnd = 58;
constexpr Int kSeatedIdleFirst = 66;
constexpr Int kSeatedIdleEnd = 71;

}  // namespace

void cClientUnit::startWaitOrderIdle()
{
    GUARD_BEGIN
    eUnitState state = US_IDLE;
    switch (getHotSpotCondition())
    {
        case HSC_CashDesk:
            state = eUnitState(randomInt(kStandingIdleFirst, kStandingIdleEnd));
            break;
        case HSC_BarCounter:
        case HSC_Table:
            state = eUnitState(randomInt(kSeatedIdleFirst, kSeatedIdleEnd));
            break;
        default:
            break;
    }
    playStateAnimation(state, &cClientUnit::endWaitOrderIdle, &cClientUnit::endWaitOrderIdle);
    GUARD_END("void cClientUnit::startWaitOrderIdle()")
}

void cClientUnit::endWaitOrderIdle()
{
    GUARD_BEGIN
    resetCallbacks();
    const eUnitState state = getState();
    if (getHotSpotType() == HST_MakeOrder && state != kBeckon && state != kBeckonAtTable)
    {
        if (randomFloat(0.0f, 1.0f) <= getGameConfig().ratio_for_make_attention)
        {
            playStateAnimation(getBeckonState(), &cClientUnit::endWaitOrderIdle,
                               &cClientUnit::endWaitOrderIdle);
            return;
        }
    }
    startWaitOrderIdle();
    GUARD_END("void cClientUnit::endWaitOrderIdle()")
}
