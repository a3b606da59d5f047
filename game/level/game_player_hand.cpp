// What the player's hand holds goes back where it came from: a dessert into
// its box, a plain drink to its device, any other drink or an order paper
// onto the waiter table. Garbage stays in the hand.

#include "base/error.h"
#include "base/log.h"
#include "devices/device_kinds.h"
#include "devices/table_unit.h"
#include "level/game.h"
#include "staff/staff_kinds.h"
#include "tutorial/tutorial_manager.h"
#include "units/product_unit.h"

using namespace Engine;

namespace
{

// The tip during which the player's action is left running.

const WString kWaiterTableId = u"WaiterTable";

}  // namespace

// Garbage stays in the hand, and nothing more happens. An order paper
// goes onto the waiter table; a dessert into its box; a drink above
// level 0 or with ingredients onto the waiter table; a plain drink is
// offered to its device as the player's click, and what stays in the
// hand goes onto the waiter table. Nothing on the level makes it: the
// hand lets go of it. Then, unless tip 13 is shown, the player's action
// is cancelled (an empty hand too).
void cGame::returnPlayerProductBack()
{
    GUARD_BEGIN
    const cPlayerUnitPtr player = m_player_unit;
    if (!player)
        return;
    if (const cGameUnitPtr product = player->getHoldingProduct())
    {
        if (product->isCategoryOf(WString(u"garbage")) || product->getState() == US_TRASH)
            return;
        if (product->getState() == US_ORDER_LABEL)
            returnPlayerProductOnWaiterTable();
        else
        {
            const Int level = product->getUpgradeLevel();
            const cDeviceUnitPtr device = getProducedDevice(product->getUnitType(), level, true);
            const auto drink = boost::dynamic_pointer_cast<cProductUnit>(product);
            if (!device)
                // Nothing on this level makes it: it cannot go back anywhere.
                player->deleteHoldingProduct();
            else if (!product->isCategoryOf(WString(u"drink")))
            {
                if (const auto box = boost::dynamic_pointer_cast<cProductBoxUnit>(device))
                    if (level >= 0)
                        box->addProduct(UInt(level));
                player->deleteHoldingProduct();
            }
            else if (level >= 1 || (drink && drink->hasIngredients()))
                returnPlayerProductOnWaiterTable();
            else
            {
                // The device takes it as the player's click on it; what it
                // leaves in the hand goes to the waiter table.
                device->onClicked(player);
                if (player->getHoldingProduct())
                    returnPlayerProductOnWaiterTable();
            }
        }
        // What the hand holds now, for whoever drives the game by its log.
        if (!player->getHoldingProduct())
            writeLogLine(u"game", "Put back from the hand");
    }
    const cTutorialManager* tutorial = getTutorialManager();
    if (!tutorial || tutorial->getActiveTipIndex() != TIP13_LARDER)
        player->cancel();
    GUARD_END("void cGame::returnPlayerProductBack()")
}

// "WaiterTable" takes the held product; without a free place on it, or
// without the table, the hand lets go of it.
void cGame::returnPlayerProductOnWaiterTable()
{
    GUARD_BEGIN
    const cPlayerUnitPtr player = m_player_unit;
    if (!player)
        return;
    const cTableUnitPtr table =
        boost::dynamic_pointer_cast<cTableUnit>(getUnitById(kWaiterTableId));
    // A full table, or none on this level: the product is dropped.
    if (!table || !table->putCupOnTable(player))
        player->deleteHoldingProduct();
    GUARD_END("void cGame::returnPlayerProductOnWaiterTable()")
}

// While the level runs with a player and no tip shown: the hand's
// product given back.
void cGame::onRightClick()
{
    GUARD_BEGIN
    if (!m_player_unit || !m_running)
        return;
    const cTutorialManager* tutorial = getTutorialManager();
    if (tutorial && tutorial->isTipActive())
        return;
    returnPlayerProductBack();
    GUARD_END("void cGame::onRightClick()")
}
