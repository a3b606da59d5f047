/*
 * Turns mouse actions on a device into an ingredient index and passes it to the player, who starts
 * the interaction for the product in hand. onStateChanged writes each ingredient's index into its
 * section's context id, and item_unclicked reads it back; onClicked uses index 0 for a device
 * picked from as a whole. Both paths check the index against the current upgrade's list before
 * calling the player. The two glow queries share one name test and one hold test. A device step,
 * if one is set, runs from process and is dropped by cancel.
 */
#include "devices/ingredient_device_unit.h"

#include "base/error.h"
#include "clients/client_unit.h"
#include "devices/device_steps.h"
#include "level/game.h"
#include "orders/order.h"
#include "staff/staff_kinds.h"
#include "tutorial/tutorial_manager.h"
#include "units/unit_type.h"
#include "units/unit_upgrade.h"
#include "units/view_state.h"
#include "units/view_state_button.h"

using namespace Engine;

namespace
{

// The tip that sends the caramel espresso to its client.

// The devices picked from section by section never glow whole.
Bool isPickedBySection(const WString& _name)
{
    // Both glow queries use this one test, one of them negated, so a device glows either whole or
    // by section. Adding a name here moves its glow from the unit to the sections.
    return _name == u"SyrupMachine" || _name == u"Pots";
}

// The player for a glow: none without a game or while a staff member is
// captured or dragged.
cPlayerUnitPtr playerForGlow()
{
    const cGame* game = getGame();
    return game ? game->getPlayerFreeToClick() : cPlayerUnitPtr();
}

// A null player counts as not holding a product, so callers can pass a lookup's result without
// testing it first.
Bool holdsProduct(const cPlayerUnitPtr& _player)
{
    return _player && _player->getHoldType() == cPlayerUnit::HOLD_PRODUCT;
}

}  // namespace

// The function try block also catches what the base constructor throws, which a try inside the
// body would miss. The object does not come to life in that case: a constructor's handler cannot
// swallow the exception.
cIngredientDeviceUnit::cIngredientDeviceUnit(UnitTypeId _type, cView* _parent)
try : cDeviceUnit(_type, _parent, kUnitClassIngredientDevice)
{
}
catch (...)
{
    rethrowGuarded("\"cIngredientDeviceUnit::cIngredientDeviceUnit(cView* parent)\"");
}

cIngredientDeviceUnit::~cIngredientDeviceUnit() noexcept(false) {}

// Two places depend on this answer: onStateChanged leaves the sections of these devices
// unnumbered, and onClicked accepts a click on the whole unit from them alone.
Bool cIngredientDeviceUnit::isSingleIngredientDevice() const
{
    const WString& name = getName();
    return name == u"IceMachine" || name == u"DrinkIcecreamFridge" || name == u"MilkFridge" ||
           name == u"CreamMachine";
}

const NAMES_LIST& cIngredientDeviceUnit::getIngredients() const
{
    // Static because the method returns a reference: a local empty list would be gone when the
    // caller reads it.
    static const NAMES_LIST none;
    const cUnitUpgrade* upgrade = getCurrentUpgrade();
    return upgrade ? upgrade->getIngredients() : none;
}

Bool cIngredientDeviceUnit::isIngredientIndex(Int _index) const
{
    // With three ingredients the indexes 0 to 2 pass, while -1 and 3 fail. An empty list lets none
    // pass, so a device without an upgrade offers nothing.
    return _index >= 0 && std::size_t(_index) < getIngredients().size();
}

const WString& cIngredientDeviceUnit::getIngridient(Int _index)
{
    GUARD_BEGIN
    static const WString none;
    return isIngredientIndex(_index) ? getIngredients()[std::size_t(_index)] : none;
    GUARD_END("const WString& cIngredientDeviceUnit::getIngridient( Int index )")
}

void cIngredientDeviceUnit::process()
{
    GUARD_BEGIN
    cDeviceUnit::process();
    runDeviceStep(*this, m_current_step);
    GUARD_END("\"void cIngredientDeviceUnit::process()\"")
}

// It has the signature of a step, so it can itself be set as m_current_step and called through
// process.
void cIngredientDeviceUnit::waitPlayingAnimation()
{
    GUARD_BEGIN
    takeNextDeviceStepWhenDue(*this, m_current_step, m_next_step, m_step_timer);
    GUARD_END("\"void cIngredientDeviceUnit::waitPlayingAnimation()\"")
}

void cIngredientDeviceUnit::cancel()
{
    GUARD_BEGIN
    cDeviceUnit::cancel();
    // Both pointers go: a next step left behind could still be taken up after the cancel.
    m_current_step = nullptr;
    m_next_step = nullptr;
    GUARD_END("\"void cIngredientDeviceUnit::cancel()\"")
}

void cIngredientDeviceUnit::onStateChanged()
{
    GUARD_BEGIN
    cDeviceUnit::onStateChanged();
    cViewState* view_state = getCurrentViewState();
    if (!view_state || isSingleIngredientDevice())
        return;
    const std::size_t count = getIngredients().size();
    for (std::size_t i = 0; i < count; ++i)
    {
        // Sections follow the order of the list: three ingredients need section0, section1 and
        // section2, which get the ids 0, 1 and 2.
        cViewStateButton* button =
            view_state->getStateItemButton(String("section") + String(Int(i)));
        // A missing button means the view and the ingredient list disagree. It stops here with the
        // type's name, since that ingredient could not be picked.
        if (!button)
            throw String("cIngredientDeviceUnit::onStateChanged(). Incorrect ") +
                getUnitType()->getName().toString() + ".xml. No section button id";
        button->setContextId(Int(i));
    }
    GUARD_END("\"void cIngredientDeviceUnit::onStateChanged()\"")
}

void cIngredientDeviceUnit::item_unclicked(cViewStateButton* _item)
{
    GUARD_BEGIN
    cDeviceUnit::item_unclicked(_item);
    if (cViewStateButton* selection = getSelectionButton())
        if (selection->isInactive())
            return;
    cGame* game = getGame();
    // The base handler has already run by now; these tests hold back only the handing over of an
    // ingredient.
    if (!game || !game->isRunning() || game->isBalancePanelShown() || !_item)
        return;
    cPlayerUnitPtr player = game->getPlayerUnit();
    if (!holdsProduct(player))
        return;
    // A section the numbering did not reach (every section of a
    // single-ingredient device, one past the list) names no ingredient.
    const Int index = _item->getContextId();
    if (!isIngredientIndex(index))
        return;
    player->WO_startIngredDeviceInteraction(getSelfPtr<cIngredientDeviceUnit>(), index);

    cTutorialManager* tutorial = getTutorialManager();
    // The order of the tips is kept here: the espresso tip waits until the syrup tip is done. The
    // search for a client runs only while the tip is still due.
    if (tutorial && tutorial->isDone(TIP24_SYRUP_MACHINE) &&
        !tutorial->isDone(TIP25_CARAMEL_ESPRESSO_SERVE))
        if (cClientUnitPtr client = game->findClientWithOrder(u"CoffeeEspresso", 1))
        {
            cGameUnitPtr unit = boost::static_pointer_cast<cGameUnit>(client);
            // The client becomes the tutorial's target only if the tip really came up; otherwise
            // the tutorial would hold on to a unit with no tip shown.
            if (tutorial->checkAndShow(TIP25_CARAMEL_ESPRESSO_SERVE, cTutorialManager::TT_Action,
                                       false, nullptr,
                                       unit->getPosition() + unit->getHotSpotOffset(), false))
                setTutorTarget(unit);
        }
    GUARD_END("\"void cIngredientDeviceUnit::item_unclicked(cViewStateButton* item, Int idx)\"")
}

// Index 0 still has to be checked, because the current upgrade may list no ingredients.
void cIngredientDeviceUnit::onClicked(cPlayerUnitPtr _player)
{
    GUARD_BEGIN
    if (holdsProduct(_player) && isSingleIngredientDevice() && isIngredientIndex(0))
        _player->WO_startIngredDeviceInteraction(getSelfPtr<cIngredientDeviceUnit>(), 0);
    GUARD_END("void cIngredientDeviceUnit::onClicked( cPlayerUnitPtr player )")
}

Bool cIngredientDeviceUnit::isOverlayableAndClickable() const
{
    GUARD_BEGIN
    if (!getGame() || isPickedBySection(getName()))
        return false;
    return holdsProduct(playerForGlow());
    GUARD_END("\"Bool cIngredientDeviceUnit::isOverlayableAndClickable() const\"")
}

// The button is ignored: with a product in hand, the sections of such a device glow alike. Whether
// a section names an ingredient is checked on the click.
Bool cIngredientDeviceUnit::isItemOverlayableAndClickable(const cViewStateButton* /*_item*/) const
{
    GUARD_BEGIN
    if (!getGame() || !isPickedBySection(getName()))
        return false;
    return holdsProduct(playerForGlow());
    GUARD_END(
        "\"Bool cIngredientDeviceUnit::isItemOverlayableAndClickable(const "
        "cViewStateButton* item) const\"")
}
