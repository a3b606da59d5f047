// The ready cups of a drink device: a number drawn by the "cups" layer of
// its view, a product unit only once someone takes one; the player's click
// on the device, which takes a cup, starts a cycle or puts an untouched cup
// back; and the espresso machine's steps of the tutorial.

#include <string>

#include "base/error.h"
#include "base/log.h"
#include "clients/client_unit.h"
#include "devices/drink_device_unit.h"
#include "effects/game_sounds.h"
#include "level/game.h"
#include "orders/order.h"
#include "staff/staff_kinds.h"
#include "tutorial/tutorial_manager.h"
#include "units/product_unit.h"
#include "units/units_config.h"
#include "units/view_state.h"
#include "units/view_state_button.h"

using namespace Engine;

namespace
{

const String kCupsLayer = "cups";
const WString kCupId = u"cup_from_device";
const WString kEspressoMachine = u"EspressoMachine";
const WString kSyrupMachine = u"SyrupMachine";
const WString kTutorialDrink = u"CoffeeEspresso";
const String kFirstSection = "section0";

Bool showActionTip(cTutorialManager& _tutorial, eTips _tip, const Vector2& _at)
{
    return _tutorial.checkAndShow(_tip, cTutorialManager::TT_Action, false, nullptr, _at, false);
}

}  // namespace

Bool cDrinkDeviceUnit::hasFreeSpace()
{
    GUARD_BEGIN
    return m_cups_amount < getUpgradeLevel() + 1;
    GUARD_END("Engine::Bool cDrinkDeviceUnit::hasFreeSpace()")
}

void cDrinkDeviceUnit::addCupUnit()
{
    GUARD_BEGIN
    // The first cup withdraws the job; a barista on the way loses it.
    if (m_cups_amount == 0 && hasHotSpot())
        deleteHotSpot(isProcessing());
    ++m_cups_amount;
    updateCupsView();
    updateDiagnostics();
    // How many cups a player may take now.
    writeLogLine(u"game", "Cups ready: " + toUTF8(getName()) + " " + std::to_string(m_cups_amount));
    GUARD_END("void cDrinkDeviceUnit::addCupUnit()")
}

cProductUnitPtr cDrinkDeviceUnit::getCupUnit()
{
    GUARD_BEGIN
    cProductUnitPtr cup;
    if (m_cups_amount <= 0)
        return cup;
    const UnitTypeId type = getUnitsConfig()->getUnitTypeId(getProduce());
    cup = boost::dynamic_pointer_cast<cProductUnit>(
        cGameUnit::createUnit(kCupId, type, 0, Vector2(0.0f, 0.0f), -1));
    if (cGameSounds* sounds = getGameSounds())
        sounds->playImmediately("take_unit", false, 0.0f);
    --m_cups_amount;
    updateCupsView();
    updateDiagnostics();
    writeLogLine(u"game", "Cups ready: " + toUTF8(getName()) + " " + std::to_string(m_cups_amount));
    // An empty device lets a barista start the next cycle.
    if (m_cups_amount == 0)
        createHotSpot(HST_DrinkDevice);
    return cup;
    GUARD_END("cProductUnitPtr cDrinkDeviceUnit::getCupUnit()")
}

void cDrinkDeviceUnit::updateCupsView()
{
    GUARD_BEGIN
    const cViewState* view = getCurrentViewState();
    if (!view)
        return;
    if (cViewStateButton* cups = view->getStateItemButton(kCupsLayer))
        cups->setAnimFrame(UInt(m_cups_amount < 0 ? 0 : m_cups_amount));
    GUARD_END("\"void cDrinkDeviceUnit::updateCupsView()\"")
}

void cDrinkDeviceUnit::updateDiagnostics()
{
    GUARD_BEGIN
    GUARD_END("\" void cDrinkDeviceUnit::updateDiagnostics() \"")
}

void cDrinkDeviceUnit::onStateChanged()
{
    GUARD_BEGIN
    cDeviceUnit::onStateChanged();
    const cViewState* view = getCurrentViewState();
    if (!view || getState() != US_IDLE)
        return;
    cViewStateButton* cups = view->getStateItemButton(kCupsLayer);
    if (!cups)
    {
        const cUnitTypeCPtr type = getUnitType();
        throw String("cDrinkDeviceUnit::onStateChanged(). Incorrect ") +
            (type ? type->getName().toString() : String()) + ".xml. No 'cups' button id";
    }
    cups->setContextId(0);
    updateCupsView();
    GUARD_END("\"void cDrinkDeviceUnit::onStateChanged()\"")
}

Bool cDrinkDeviceUnit::isOverlayableAndClickable() const
{
    GUARD_BEGIN
    const cGame* game = getGame();
    const cPlayerUnitPtr player = game ? game->getPlayerFreeToClick() : cPlayerUnitPtr();
    if (!player)
        return false;
    // A product in the hand may be a cup to put back.
    const Int hold = player->getHoldType();
    return hold == cPlayerUnit::HOLD_NOTHING || hold == cPlayerUnit::HOLD_PRODUCT;
    GUARD_END("\"Bool cDrinkDeviceUnit::isOverlayableAndClickable() const\"")
}

void cDrinkDeviceUnit::onClicked(cPlayerUnitPtr _player)
{
    GUARD_BEGIN
    if (!_player)
        return;
    const Int hold = _player->getHoldType();
    if (hold == cPlayerUnit::HOLD_NOTHING)
    {
        if (getName() == kEspressoMachine)
            showTutorialTipsOnClick();
        _player->WO_startDrinkDeviceInteraction(getSelfPtr<cDeviceUnit>());
        return;
    }
    if (hold != cPlayerUnit::HOLD_PRODUCT || !hasFreeSpace())
        return;
    // Only an untouched cup of this device's drink goes back.
    const cProductUnitPtr held =
        boost::dynamic_pointer_cast<cProductUnit>(_player->getHoldingProduct());
    if (!held || held->getState() != US_IDLE)
        return;
    if (!_player->isHoldingProductMatched(getProduce(), 0) || !held->isFresh())
        return;
    addCupUnit();
    _player->throwProduct(true);
    GUARD_END("void cDrinkDeviceUnit::onClicked( cPlayerUnitPtr player )")
}

void cDrinkDeviceUnit::showTutorialTipsOnClick()
{
    cTutorialManager* tutorial = getTutorialManager();
    cGame* game = getGame();
    if (!tutorial || !game)
        return;
    // The syrup machine stands on the level before it is bought, for the
    // ribbon to offer it: only a bought one moves the caramel-espresso tips
    // on, else the first day's espresso would complete them.
    const cGameUnitPtr syrup_machine = game->getUnitById(kSyrupMachine);
    const Bool has_syrup_machine = syrup_machine && syrup_machine->isBought();
    if (m_cups_amount == 0)
    {
        tutorial->setDone(TIP02_ESPRESSO_MACHINE_IDLE);
        if (has_syrup_machine)
            tutorial->setDone(TIP22_CARAMEL_ESPRESSO_ORDERED);
    }
    else
    {
        tutorial->setDone(TIP03_ESPRESSO_CUPS_READY);
        if ((tutorial->getActiveTipIndex() == TIP23_CARAMEL_ESPRESSO_READY || has_syrup_machine) &&
            !g_tutorialOrderClient.expired())
            tutorial->setDone(TIP23_CARAMEL_ESPRESSO_READY);
    }
    if (tutorial->isDone(TIP03_ESPRESSO_CUPS_READY) && !tutorial->isDone(TIP04_COFFEE_TAKEN))
    {
        const cClientUnitPtr client = game->findClientWithOrder(kTutorialDrink, 0);
        if (client && showActionTip(*tutorial, TIP04_COFFEE_TAKEN,
                                    client->getPosition() + client->getHotSpotOffset()))
            cGameUnit::setTutorTarget(client);
    }
    if (tutorial->isDone(TIP23_CARAMEL_ESPRESSO_READY) && !tutorial->isDone(TIP24_SYRUP_MACHINE))
    {
        const cViewState* view =
            has_syrup_machine ? syrup_machine->getCurrentViewState() : nullptr;
        const cViewStateButton* section = view ? view->getStateItemButton(kFirstSection) : nullptr;
        if (section && showActionTip(*tutorial, TIP24_SYRUP_MACHINE, section->getPosition()))
            cGameUnit::setTutorTarget(syrup_machine);
    }
}
