/*
 * Reads and writes the play flag through the view state the unit shows at the moment, and reaches
 * a held product by casting the unit to staff. Where that state, cast or product is absent, the
 * functions quietly do nothing or answer false.
 */
#include "actions/walker_view.h"

#include "base/error.h"
#include "staff/staff_unit.h"
#include "units/game_unit.h"
#include "units/view_state.h"
#include "units/view_state_button.h"

using namespace Engine;

Bool isUnitAnimationPlaying(const cGameUnit& _unit)
{
    const cViewState* state = _unit.getCurrentViewState();
    // The layers are checked here because front() below needs at least one.
    if (!state || state->getButtons().empty())
        return false;
    return state->getButtons().front()->getPlayAnimation();
}

void setUnitAnimationPlaying(cGameUnit& _unit, Bool _play)
{
    GUARD_BEGIN
    if (cViewState* state = _unit.getCurrentViewState())
        state->setPlayAnimation(_play);
    GUARD_END("void setUnitAnimationPlaying(cGameUnit& unit, Bool play)")
}

void showHeldProduct(cGameUnit& _unit, Bool _show)
{
    GUARD_BEGIN
    const auto* staff = dynamic_cast<const cStaffUnit*>(&_unit);
    if (!staff)
        return;
    const cGameUnitPtr product = staff->getHoldingProduct();
    if (!product)
        return;
    if (_show)
        product->show();
    else
        product->hide();
    GUARD_END("void showHeldProduct(cGameUnit& unit, Bool show)")
}
