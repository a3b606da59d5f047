// Preparing one item of a waiting client's order: which item, where its
// product comes from (a ready cup on a table, a product box or a drink
// device), the walk there and the ingredients fetched one device at a time.
//
// Nothing is reserved for the staff member: the world is looked at again at
// every step, and the job is given back when what it counted on is gone.

#include "actions/game_controller.h"
#include "actions/move_to_unit_action.h"
#include "base/error.h"
#include "base/random.h"
#include "clients/client_unit.h"
#include "devices/device_unit.h"
#include "devices/ingredient_device_unit.h"
#include "devices/table_unit.h"
#include "level/game.h"
#include "level/game_config.h"
#include "staff/staff_unit.h"
#include "units/product_unit.h"

using namespace Engine;

namespace
{

const WString kCategoryBox = u"box";
const WString kCategoryDrinkDevice = u"drink_device";
const WString kCategoryDevice = u"device";

}  // namespace

void cStaffUnit::WO_giveJobBack()
{
    GUARD_BEGIN
    if (const cHotSpotPtr job = m_current_job)
        job->returnProcessing(false);
    lookForJob();
    GUARD_END("void cStaffUnit::WO_giveJobBack()")
}

void cStaffUnit::WO_continuePrepareOrder()
{
    GUARD_BEGIN
    const cClientUnitPtr client = boost::dynamic_pointer_cast<cClientUnit>(m_current_job);
    if (!client || !client->isWaitingOrder())
    {
        WO_giveJobBack();
        return;
    }
    // A group orders as one: its members are never chatted with from here.
    if (client->getUnitClass() != kUnitClassGroupMember &&
        randomFloat(0.0f, 1.0f) > getGameConfig().continue_prepare_order_factor_else_babble)
    {
        WO_startMoveToClient();
        return;
    }
    const cOrderPtr order = client->getOrder();
    if (!order)
    {
        WO_giveJobBack();
        return;
    }
    if (client->isWaitingForProduct())
    {
        m_order_item = order->getFirstProduct();
        client->setWaitingForProduct(false);
    }
    else
        m_order_item = order->getNextProduct();

    const cProductUnitPtr product = m_order_item.product;
    cGame* game = getGame();
    if (!product || !game)
    {
        WO_giveJobBack();
        return;
    }
    if (const cTableUnitPtr table = game->findReadyProduct(getMapPosition(), product))
    {
        m_target_unit = table;
        WO_startMoveToTable();
        return;
    }
    m_work_device =
        game->getProducedDevice(product->getUnitType(), product->getUpgradeLevel(), true);
    if (m_work_device)
        WO_startMoveToDevice();
    else
        WO_giveJobBack();
    GUARD_END("void cStaffUnit::WO_continuePrepareOrder()")
}

void cStaffUnit::WO_startMoveToDevice()
{
    GUARD_BEGIN
    unparkStaff();
    const eUnitState walk = m_holding_product ? US_WALK_PODNOS : US_MOVE;
    const cMoveToUnitActionPtr action =
        cGameController::moveToUnit(false, getSelfPtr(), m_work_device, walk, -1, true);
    m_action_item = action;
    const boost::weak_ptr<cStaffUnit> self = getSelfPtr<cStaffUnit>();
    action->connectFinished(
        [self](cActionItemPtr _action)
        {
            if (const cStaffUnitPtr staff = self.lock())
                staff->WO_endMoveToDevice(_action);
        });
    // Every staff side of the device taken: the walk is refused and the
    // job goes back after a short idle.
    action->connectCancelled(
        [self](cActionItemPtr _action)
        {
            if (const cStaffUnitPtr staff = self.lock())
            {
                if (staff->getActionItem() == _action)
                    staff->setActionItem(cActionItemPtr());
                staff->WO_startIdleHack();
            }
        });
    m_state_function = &cStaffUnit::WO_move;
    action->start();
    synchHoldingProduct();
    GUARD_END("void cStaffUnit::WO_startMoveToDevice()")
}

void cStaffUnit::WO_move()
{
    GUARD_BEGIN
    // The arrival empties the action while it updates.
    if (const cActionItemPtr action = m_action_item)
        action->Update();
    GUARD_END("void cStaffUnit::WO_move()")
}

void cStaffUnit::WO_endMoveToDevice(cActionItemPtr /*_action*/)
{
    GUARD_BEGIN
    m_action_item.reset();
    setState(US_IDLE);
    const cDeviceUnitPtr device = m_work_device;
    if (!device)
        return;
    if (device->isCategoryOf(kCategoryBox))
        WO_startProdBoxInteraction();
    else if (device->isCategoryOf(kCategoryDrinkDevice))
        WO_startDrinkDeviceInteraction(device);
    else if (device->isCategoryOf(kCategoryDevice))
        WO_startIngredDeviceInteraction(boost::dynamic_pointer_cast<cIngredientDeviceUnit>(device),
                                        m_order_item.ingredientIndex);
    GUARD_END("void cStaffUnit::WO_endMoveToDevice( cActionItemPtr action )")
}

void cStaffUnit::WO_getNextRecipeComponent()
{
    GUARD_BEGIN
    cGame* game = getGame();
    for (;;)
    {
        const Int index = m_order_item.findNextUncompletedIngredient(0);
        if (index == -1)
        {
            const cProductUnitPtr product = m_order_item.product;
            if (product && product->getState() == US_ORDER_LABEL)
                DO_moveToWaiterTable();
            else
                WO_startMoveToClient();
            return;
        }
        cOrder::INGREDIENT& ingredient = m_order_item.ingredients[std::size_t(index)];
        m_work_device = game ? game->getProducedDevice(ingredient.first) : cDeviceUnitPtr();
        if (m_work_device)
        {
            m_order_item.ingredientIndex = index;
            WO_startMoveToDevice();
            return;
        }
        // No device of the café gives it: the drink goes without.
        ingredient.second = true;
        m_order_item.checkAllIngredsCompleted();
    }
    GUARD_END("void cStaffUnit::WO_getNextRecipeComponent()")
}
