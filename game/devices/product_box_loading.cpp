// The product box's loading with the cart and its refill job.

#include "base/error.h"
#include "devices/device_steps.h"
#include "devices/product_box_unit.h"
#include "effects/game_sounds.h"
#include "level/game.h"
#include "staff/staff_kinds.h"
#include "units/hot_spot_sets.h"
#include "units/unit_progress.h"
#include "units/unit_upgrade.h"

using namespace Engine;

// Starts a timed refill and returns at once. The amounts rise frame by frame in
// processLoadProducts, and postLoadProducts tops them up at the end.
void cProductBoxUnit::loadProducts(Float _load_time)
{
    GUARD_BEGIN
    if (isBoxFull())
        return;
    if (cGameSounds* sounds = getGameSounds())
        sounds->playImmediately("add_unit", false, 0.0f);
    // Payment comes after the test for a full box, so a click that has nothing to fill costs
    // nothing.
    payment();
    updateSectionsFullness();
    // The inverse bar draws max - value: set to the whole time, it starts
    // empty and grows as the time runs out.
    progressOn(true);
    if (cUnitProgress* bar = getProgressBar())
        bar->setMaxValue(_load_time);
    setProgressValue(_load_time);
    setState(US_IDLE);
    m_load_timer = _load_time;
    // From here process drives the loading: the current step fills and counts down, and the next
    // one takes over when the timer is due.
    m_current_step = &cProductBoxUnit::processLoadProducts;
    m_next_step = &cProductBoxUnit::postLoadProducts;
    // Whoever loads, a cart in the player's hand goes back.
    if (cGame* game = getGame())
        if (cPlayerUnitPtr player = game->getPlayerUnit())
            if (player->getHoldType() == cPlayerUnit::HOLD_CART)
                player->freeCart();
    GUARD_END("\"void cProductBoxUnit::loadProducts()\"")
}

void cProductBoxUnit::process()
{
    GUARD_BEGIN
    cDeviceUnit::process();
    runDeviceStep(*this, m_current_step);
    GUARD_END("void cProductBoxUnit::process()")
}

void cProductBoxUnit::processLoadProducts()
{
    GUARD_BEGIN
    Float fullness = 0.0f;
    // Without a bar the fullness stays 0 and this frame adds nothing; the final step does the
    // filling.
    if (const cUnitProgress* bar = getProgressBar())
    {
        // A loading of no time fills nothing by the fraction: its end, in
        // the same frame, fills the box.
        // The bar keeps what it draws: for the inverse bar, the time gone.
        const Float max_value = bar->getMaxValue();
        // With a load time of 4 and an inverse bar at 1, the time left is 3 and the fullness 1 -
        // 3/4 = 0.25. A level that holds 6 then has a target of 1.5, cut to 1.
        const Float time_left =
            bar->isInverse() ? max_value - bar->getCurrentValue() : bar->getCurrentValue();
        if (max_value > 0.0f)
            fullness = 1.0f - time_left / max_value;
    }
    // Filling only raises amounts, so products already in the box are kept. The sections are
    // redrawn only when some amount has changed.
    if (fillDeficientProduct(fullness))
        updateSectionsFullness();
    waitPlayingAnimation();
    GUARD_END("\"void cProductBoxUnit::processLoadProducts()\"")
}

void cProductBoxUnit::waitPlayingAnimation()
{
    GUARD_BEGIN
    if (getProgressBar())
        setProgressValue(m_load_timer);
    takeNextDeviceStepWhenDue(*this, m_current_step, m_next_step, m_load_timer);
    GUARD_END("\"void cProductBoxUnit::waitPlayingAnimation()\"")
}

// The bar has to go: onClicked and checkNeedToReplenish take its presence as a sign that a loading
// is under way.
void cProductBoxUnit::postLoadProducts()
{
    GUARD_BEGIN
    progressOff();
    setState(US_IDLE);
    // Makes up for what truncation held back: at a fullness of 0.9, a level for 6 has only 5.
    if (fillDeficientProduct(1.0f))
        updateSectionsFullness();
    GUARD_END("\"void cProductBoxUnit::postLoadProducts()\"")
}

void cProductBoxUnit::cancel()
{
    GUARD_BEGIN
    cDeviceUnit::cancel();
    // With both steps gone the final top-up does not come, so a loading cut short keeps the
    // amounts reached so far.
    m_current_step = nullptr;
    m_next_step = nullptr;
    // A job that somebody is already working on is left standing.
    if (hasHotSpot() && !isProcessing())
        deleteHotSpot(false);
    if (getProgressBar())
        progressOff();
    // postTakeProduct sets the box to this state, so it is reset along with the current one.
    m_state_after_take = US_IDLE;
    setState(US_IDLE);
    GUARD_END("\"void cProductBoxUnit::cancel()\"")
}

void cProductBoxUnit::pause()
{
    GUARD_BEGIN
    cDeviceUnit::pause();
    GUARD_END("\"void cProductBoxUnit::pause()\"")
}

void cProductBoxUnit::unpause()
{
    GUARD_BEGIN
    cDeviceUnit::unpause();
    GUARD_END("\"void cProductBoxUnit::unpause()\"")
}

namespace
{

// One register serves the product boxes together. The overrides of createHotSpot, deleteHotSpot
// and onProcessing below keep it up to date.
cHotSpotSets<cProductBoxUnit> s_hot_spots;

cHotSpotSets<cProductBoxUnit>& boxHotSpots()
{
    return s_hot_spots;
}

}  // namespace

const PRODUCT_BOXES_SET& cProductBoxUnit::getAllHotSpots()
{
    return boxHotSpots().all();
}

const PRODUCT_BOXES_SET& cProductBoxUnit::getFreeHotSpots()
{
    return boxHotSpots().free();
}

const PRODUCT_BOXES_SET& cProductBoxUnit::getProcessedHotSpots()
{
    return boxHotSpots().processed();
}

void cProductBoxUnit::createHotSpot(eHotSpotType _hopspot_type)
{
    GUARD_BEGIN
    cDeviceUnit::createHotSpot(_hopspot_type);
    // Syncing has to follow the base call, so that it reads the hot spot as it is after the
    // change.
    boxHotSpots().sync(this);
    GUARD_END("void cProductBoxUnit::createHotSpot( eHotSpotType hopspot_type )")
}

void cProductBoxUnit::deleteHotSpot(Bool _is_outer_reason)
{
    GUARD_BEGIN
    cDeviceUnit::deleteHotSpot(_is_outer_reason);
    boxHotSpots().sync(this);
    GUARD_END("void cProductBoxUnit::deleteHotSpot( Bool is_outer_reason )")
}

void cProductBoxUnit::onProcessing()
{
    GUARD_BEGIN
    cDeviceUnit::onProcessing();
    // Taking up a job changes its standing without creating or deleting it, so the lists need a
    // sync here too; otherwise the box could still be listed as free.
    boxHotSpots().sync(this);
    GUARD_END("void cProductBoxUnit::onProcessing()")
}

Float cProductBoxUnit::getSuitability(cStaffUnitPtr _staff)
{
    GUARD_BEGIN
    const cGame* game = getGame();
    // The scoring is left to the game; the box only supplies its job's type and condition. Without
    // a game the answer is 0.
    return game ? game->getJobSuitability(_staff, getHotSpotType(), getHotSpotCondition()) : 0.0f;
    GUARD_END("\"Float cProductBoxUnit::getSuitability( cStaffUnitPtr staff )\"")
}
