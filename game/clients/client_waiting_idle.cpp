// The animations of a client waiting to order or to be served: idle
// animations that suit where it waits, now and then a beckon while its order
// is still to be taken, never two beckons in a row.

#include "base/error.h"
#include "base/random.h"
#include "clients/client_unit.h"
#include "level/game_config.h"
#include "units/unit_state.h"

using namespace Engine;

void cClientUnit::startWaitOrderIdle()
{
    GUARD_BEGIN
    // Idle animations that suit standing at the cash desk or sitting.
    eUnitState state = US_IDLE;
    switch (getHotSpotCondition())
    {
        case HSC_CashDesk:
            state = randomUnitState(US_VIEW_MENU, US_CORRECT_HAIRDRESS);
            break;
        case HSC_BarCounter:
        case HSC_Table:
            state = randomUnitState(US_IDLE_AT_TABLE, US_VIEW_MENU_AT_TABLE);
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
    if (getHotSpotType() == HST_MakeOrder && state != US_BECKON && state != US_BECKON_AT_TABLE)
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
