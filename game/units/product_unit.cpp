/*
 * Runs a product's life outside its cooling and its saved record: its starting time, ingredients,
 * matching against orders, clicks and jobs. A job is changed by the base class first, and the
 * file-wide sets in s_hot_spots are synced right after, so the three static getters answer from
 * the job's current state. Clicks are sorted by what the player's hand holds, and a paper order
 * becomes a real product in fillOrderLabel(). The thermometer decides whether time runs: process()
 * takes time off only while one exists, so showThermo() and hideThermo() start and stop the
 * cooling.
 */
#include "units/product_unit.h"

#include <algorithm>

#include "base/error.h"
#include "units/hot_spot_sets.h"
#include "units/kind_hooks.h"
#include "units/player_hand.h"
#include "units/unit_level.h"
#include "units/unit_settings.h"
#include "units/unit_tips.h"
#include "units/unit_upgrade.h"

using namespace Engine;

namespace
{

// Products whose cooling has a configured time of its own; any other cools
// out at once.
Float coolingTimeOf(const cProductUnit& _product)
{
    // The category is tested before the types, so a drink gets drink_time whatever its type is
    // called.
    if (_product.isCategoryOf(u"drink"))
        return unitSettings().drink_time;
    if (_product.isTypeOf(u"Cake"))
        return unitSettings().cake_time;
    if (_product.isTypeOf(u"Icecream"))
        return unitSettings().icecream_time;
    // With no time at all, the first cooling step under a thermometer takes the time left from 0
    // to below 0, and process() makes the product trash in that same step.
    return 0.0f;
}

}  // namespace

namespace
{

cHotSpotSets<cProductUnit> s_hot_spots;

}  // namespace

const cProductUnit::PRODUCTS_SET& cProductUnit::getAllHotSpots()
{
    return s_hot_spots.all();
}

const cProductUnit::PRODUCTS_SET& cProductUnit::getFreeHotSpots()
{
    return s_hot_spots.free();
}

const cProductUnit::PRODUCTS_SET& cProductUnit::getProcessedHotSpots()
{
    return s_hot_spots.processed();
}

cProductUnit::cProductUnit(UnitTypeId _type, cView* _parent)
    : cStaticUnit(_type, _parent, kUnitClassProduct)
{
    GUARD_BEGIN
    m_cooling_time = coolingTimeOf(*this);
    // Both values start out identical because isFresh() compares them for exact equality; the
    // first frame time taken off ends the freshness.
    m_time_left = m_cooling_time;
    GUARD_END("cProductUnit::cProductUnit(cView* parent)")
}

cProductUnit::~cProductUnit() noexcept(false)
{
    GUARD_BEGIN
    // The staff's job search must never meet a product that has gone.
    s_hot_spots.forget(this);
    GUARD_END("cProductUnit::~cProductUnit()")
}

Bool cProductUnit::addIngredient(const WString& _ingred)
{
    GUARD_BEGIN
    constexpr std::size_t kMostIngredients = 3;
    // A full list or a repeated name is refused and the list stays as it was: with two names held
    // a third new one goes in, and a fourth is turned down.
    if (m_ingredients.size() >= kMostIngredients ||
        std::find(m_ingredients.begin(), m_ingredients.end(), _ingred) != m_ingredients.end())
        return false;
    m_ingredients.push_back(_ingred);
    return true;
    GUARD_END("Engine::Bool cProductUnit::addIngredient( const WString& ingred )")
}

Bool cProductUnit::hasIngredients() const
{
    GUARD_BEGIN
    return !m_ingredients.empty();
    GUARD_END("Engine::Bool cProductUnit::hasIngredients()")
}

Bool cProductUnit::isEqual(cGameUnitPtr _unit)
{
    GUARD_BEGIN
    if (!_unit || _unit->getUnitTypeId() != getUnitTypeId())
        return false;
    // Equal levels settle it without a look at the ingredients, so two level 0 drinks of one type
    // are equal even when they hold different things.
    if (_unit->getUpgradeLevel() == getUpgradeLevel())
        return true;
    // Two different levels above 0, such as 1 and 2, never match. Past this test exactly one of
    // the two units is at level 0, which the choice of by_hand relies on.
    if (_unit->getUpgradeLevel() != 0 && getUpgradeLevel() != 0)
        return false;
    // A drink made by hand at level 0 equals one of an upgraded device when
    // it holds just the ingredients of that level's recipe.
    cGameUnit* by_hand = getUpgradeLevel() == 0 ? static_cast<cGameUnit*>(this) : _unit.get();
    const cGameUnit* upgraded = by_hand == this ? _unit.get() : this;
    static const std::vector<WString> kNone;
    // A unit that is not a product counts as holding nothing, and so equals only a level whose
    // recipe is empty or absent.
    const auto* product = dynamic_cast<const cProductUnit*>(by_hand);
    const std::vector<WString>& held = product ? product->getIngredients() : kNone;
    const cUnitUpgrade* upgrade = upgraded->getCurrentUpgrade();
    const NAMES_LIST& recipe = upgrade ? upgrade->getIngredients() : kNone;
    if (held.size() != recipe.size())
        return false;
    // Order does not matter: held milk and coffee match a recipe of coffee and milk. The sizes are
    // equal here, so one direction is enough as long as no held name repeats, which
    // addIngredient() sees to for the names it adds.
    for (const WString& name : held)
        if (std::find(recipe.begin(), recipe.end(), name) == recipe.end())
            return false;
    return true;
    GUARD_END("Engine::Bool cProductUnit::isEqual( cGameUnitPtr unit )")
}

void cProductUnit::onClicked(cPlayerUnitPtr _player)
{
    GUARD_BEGIN
    iPlayerHand* const hand = playerHandOf(_player);
    if (!hand)
        return;
    const Int hold_type = hand->getHoldType();
    const cGameUnitPtr holder = getHolder();
    // Only the table units are of the tables' class.
    const Bool on_table =
        holder && holder->getUnitClass() == kUnitClassTable && holder->isCategoryOf(u"table");
    if (hold_type == iPlayerHand::HOLD_NOTHING)
    {
        // Only tables hold products in play; a product standing nowhere has
        // no one to hand it out.
        if (!holder)
            return;
        if (on_table)
        {
            hand->takeFromTable(holder);
            unitTips().resetTooltips();
            return;
        }
        // Only devices hold products besides tables; anything else has no
        // step for the player to start.
        hand->startWorkAt(holder);
    }
    else if (hold_type == iPlayerHand::HOLD_PRODUCT)
        fillOrderLabel(*hand);
    else if (hold_type == iPlayerHand::HOLD_GARBAGE)
    {
        // A hand with garbage collects more trash, but not a good product or a paper order.
        if (getState() != US_TRASH)
            return;
        if (!on_table)
            return;
        hand->takeFromTable(holder);
        unitTips().resetTooltips();
    }
    GUARD_END("void cProductUnit::onClicked( cPlayerUnitPtr player )")
}

void cProductUnit::fillOrderLabel(iPlayerHand& _hand)
{
    const cGameUnitPtr held_unit = _hand.getHoldingProduct();
    const auto held = boost::dynamic_pointer_cast<cProductUnit>(held_unit);
    // Every test comes before the first change, so a refused drop leaves both the label and the
    // held product untouched. The held product must be idle, which keeps trash from filling an
    // order.
    if (getState() != US_ORDER_LABEL || !held || held->getState() != US_IDLE ||
        held->getUnitTypeId() != getUnitTypeId())
        return;
    const auto is_recipe_of = kindHooks().is_recipe_of;
    if (!is_recipe_of)
        throw String(
            "cProductUnit::fillOrderLabel(): an order's label is filled, but the orders' folder "
            "has not registered their recipes");
    if (!is_recipe_of(getSelfPtr<cProductUnit>(), held->getIngredients()))
        return;
    // The names are copied, so the label keeps them after the held product is thrown away at the
    // end.
    m_ingredients = held->getIngredients();
    setState(US_IDLE);
    // The paper order's job is withdrawn before the ready product's job is created below; the unit
    // stays the same object throughout.
    deleteHotSpot(true);
    // The label's own cooling starts now, from its full time: the held
    // product's time and maker stay with it.
    showThermo();
    createHotSpot(HST_ReadyProduct);
    // The staff are told only now, when the new job is already in the sets they can be offered
    // from.
    if (iUnitLevel* level = unitLevel())
        level->notifyStaffAboutJob();
    // The hand is emptied last, and held still keeps a shared pointer to the product until this
    // function returns.
    _hand.throwProduct(true);
}

Bool cProductUnit::isOverlayableAndClickable() const
{
    GUARD_BEGIN
    const iUnitLevel* level = unitLevel();
    const cPlayerUnitPtr player = level ? level->getPlayerFreeToClick() : cPlayerUnitPtr();
    iPlayerHand* const hand = playerHandOf(player);
    // The base also holds every glow back under the balance panel.
    if (!hand || !cStaticUnit::cGameUnit::isOverlayableAndClickable())
        return false;
    switch (hand->getHoldType())
    {
        case iPlayerHand::HOLD_NOTHING:
            return true;
        // Only the label's state is tested here; type and recipe wait for the click, so a label
        // may glow for a product that fillOrderLabel() then refuses.
        case iPlayerHand::HOLD_PRODUCT:
            return hand->getHoldingProduct().get() == this || getState() == US_ORDER_LABEL;
        case iPlayerHand::HOLD_GARBAGE:
            return getState() == US_TRASH;
        default:
            return false;
    }
    GUARD_END("Bool cProductUnit::isOverlayableAndClickable() const")
}

// The sync has to follow the base call, since it is the base that changes the job; the same order
// holds in deleteHotSpot() and onProcessing().
void cProductUnit::createHotSpot(eHotSpotType _hopspot_type)
{
    GUARD_BEGIN
    cStaticUnit::createHotSpot(_hopspot_type);
    s_hot_spots.sync(this);
    GUARD_END("void cProductUnit::createHotSpot( eHotSpotType hopspot_type )")
}

void cProductUnit::deleteHotSpot(Bool _is_outer_reason)
{
    GUARD_BEGIN
    cStaticUnit::deleteHotSpot(_is_outer_reason);
    s_hot_spots.sync(this);
    GUARD_END("void cProductUnit::deleteHotSpot( Bool is_outer_reason )")
}

void cProductUnit::onProcessing()
{
    GUARD_BEGIN
    cStaticUnit::onProcessing();
    s_hot_spots.sync(this);
    GUARD_END("void cProductUnit::onProcessing()")
}

Float cProductUnit::getSuitability(cStaffUnitPtr _staff)
{
    GUARD_BEGIN
    const iUnitLevel* level = unitLevel();
    if (!level)
        return 0.0f;
    return level->getJobSuitability(_staff, getHotSpotType(), getHotSpotCondition());
    GUARD_END("Engine::Float cProductUnit::getSuitability( cStaffUnitPtr staff )")
}

void cProductUnit::cancel()
{
    GUARD_BEGIN
    cStaticUnit::cancel();
    resetEffect();
    // Without a thermometer process() returns before it touches the time left, so a later
    // showThermo() goes on from the same point.
    hideThermo();
    // A job already being worked on is left in place.
    if (hasHotSpot() && !isProcessing())
        deleteHotSpot(false);
    GUARD_END("void cProductUnit::cancel()")
}
