// A client that has received products at its table drinks and eats them
// there, one animation after another, for a drinking time drawn from the
// game configuration; then it stands up and leaves, orders again, or drinks
// on. Standing up takes the products off its place and usually leaves the
// order paper on the table as trash for staff to clear.

#include <string>
#include <vector>

#include "base/error.h"
#include "base/log.h"
#include "base/random.h"
#include "clients/bubble_aggregator.h"
#include "clients/client_unit.h"
#include "devices/table_unit.h"
#include "level/game.h"
#include "level/game_config.h"
#include "orders/order_unit.h"
#include "tutorial/tutorial_manager.h"
#include "units/unit_state.h"

using namespace Engine;

namespace
{

// The tip that points at an order paper left on a table.

const char16_t* const kStreetTable = u"Mebel_street_table";

Bool isHurried()
{
    const cGame* game = getGame();
    return game && game->isSpeedClientsHackActive();
}

Bool isStreetTable(const cGameUnitPtr& _table)
{
    return _table && _table->isTypeOf(WString(kStreetTable));
}

// The client's place at its table: the access point it holds there, or none.
cAccessPoint* placeOf(const cGameUnitPtr& _table, Int _index_ap)
{
    if (!_table || _index_ap < 0 || std::size_t(_index_ap) >= _table->getAccessPoints().size())
        return nullptr;
    return &_table->getAccessPoint(_index_ap);
}

// The product on a cup place of the place, or none.
cGameUnitPtr cupAt(const cAccessPoint* _place, std::size_t _index)
{
    if (!_place || _index >= _place->cups.size())
        return cGameUnitPtr();
    return _place->cups[_index].cup;
}

}  // namespace

void cClientUnit::DA_taskStartDrinkAction()
{
    GUARD_BEGIN
    const cAccessPoint* place = placeOf(getTable(), m_index_ap);
    std::vector<eUnitState> states;
    const Bool drink = bool(cupAt(place, 0));
    if (drink)
    {
        states.push_back(US_DRINK_AT_TABLE);
        states.push_back(US_IDLE_HOLD_GLASS_AT_TABLE);
    }
    cGameUnitPtr food = cupAt(place, 1);
    if (!food)
        food = cupAt(place, 2);
    if (food)
    {
        states.push_back(US_EAT_AT_TABLE);
        if (!drink)
            states.push_back(randomUnitState(US_IDLE_AT_TABLE, US_MELANCHOLY_AT_TABLE));
    }

    // The day's last clients skip their drinking time: they play one
    // animation and decide.
    if (m_drinking_time_left == 0.0f && !isHurried())
    {
        const Vector2& range = getGameConfig().client_drink_time;
        m_drinking_time_left = randomFloat(range.x, range.y);
    }

    // A place with nothing on it would leave nothing to draw from: the
    // client sits idle for one animation instead.
    if (states.empty())
    {
        DA_setDrinkAnim(US_IDLE_AT_TABLE);
        return;
    }
    DA_setDrinkAnim(states[std::size_t(randomInt(0, Int(states.size())))]);
    GUARD_END("void cClientUnit::DA_taskStartDrinkAction()")
}

void cClientUnit::DA_setDrinkAnim(eUnitState _state)
{
    GUARD_BEGIN
    playStateAnimation(_state, &cClientUnit::DA_makeDecision, &cClientUnit::DA_makeDecision);
    GUARD_END("void cClientUnit::DA_setDrinkAnim(eUnitState state)")
}

void cClientUnit::DA_makeDecision()
{
    GUARD_BEGIN
    resetCallbacks();
    if (m_drinking_time_left > 0.0f)
    {
        DA_taskStartDrinkAction();
        return;
    }
    m_drinking_time_left = 0.0f;

    // Products still to come: the client keeps playing animations without
    // a new drinking time until they arrive.
    const cOrderPtr order = getOrder();
    if (order && !order->isAllOrderItemsCompleted())
    {
        m_drinking_time_left = 0.001f;
        DA_taskStartDrinkAction();
        return;
    }

    const cGameConfig& config = getGameConfig();
    if (isHurried())
        m_going_away = true;
    else
        m_going_away = randomFloat(0.0f, 1.0f) <= config.ratio_for_quit_from_table;
    // The tutorial's own client always leaves after drinking.
    if (!m_going_away && g_tutorialOrderClient.lock() == getSelfPtr())
        m_going_away = true;
    // Nobody stays at a street table.
    if (isStreetTable(getTable()))
        m_going_away = true;

    if (m_going_away)
    {
        DA_standUp();
        return;
    }
    if (randomFloat(0.0f, 1.0f) <= config.ratio_for_make_add_order)
    {
        clearProductsFromTable();
        deleteOrder();
        m_repeat_order = true;
        m_order_allowed = true;
        MOHS_doCreateMakeOrderHS();
        return;
    }
    // The drinking time is 0: a new one is drawn and the client drinks on.
    DA_taskStartDrinkAction();
    GUARD_END("void cClientUnit::DA_makeDecision()")
}

void cClientUnit::DA_standUp()
{
    GUARD_BEGIN
    const boost::shared_ptr<cClientUnit> self = getSelfPtr<cClientUnit>();
    leaveTrashOrder();
    if (m_bubble_aggregator)
    {
        m_bubble_aggregator->setSpeaker(self);
        m_bubble_aggregator->updateMood(false);
    }
    // The client walks out empty-handed.
    m_leaves_carrying = false;
    connectSelectionMaskFromTable(false, cGameUnitPtr(), -1);
    if (hasHotSpot())
        deleteHotSpot(true);

    const cGameUnitPtr table = getTable();
    eUnitState state = US_IDLE;
    if (const cTableUnitPtr as_table = boost::dynamic_pointer_cast<cTableUnit>(table))
    {
        switch (defineHSConditionByTable(as_table))
        {
            case HSC_BarCounter:
                state = US_STAND_UP_AT_BAR;
                break;
            case HSC_Table:
                state = US_STAND_UP_AT_TABLE;
                break;
            default:
                break;
        }
    }
    playStateAnimation(state, &cClientUnit::DA_finishStandUp, &cClientUnit::DA_finishStandUp);

    const cAccessPoint* place = placeOf(table, m_index_ap);
    if (!place)
    {
        // Nowhere to stand up from: the client leaves at once.
        resetCallbacks();
        taskStartClientQuit();
        return;
    }
    if (const cGame* game = getGame())
        setPosition(game->cellCenterPoint(place->client_cell));
    GUARD_END("void cClientUnit::DA_standUp()")
}

void cClientUnit::DA_finishStandUp()
{
    GUARD_BEGIN
    resetCallbacks();
    taskStartClientQuit();
    GUARD_END("void cClientUnit::DA_finishStandUp()")
}

Bool cClientUnit::clearProductsFromTable()
{
    GUARD_BEGIN
    cAccessPoint* place = placeOf(getTable(), m_index_ap);
    if (!place)
        return false;
    Bool removed = false;
    for (sCupPlace& cup : place->cups)
    {
        if (!cup.cup)
            continue;
        cup.cup->setState(US_HIDDEN);
        cup.cup.reset();
        removed = true;
    }
    return removed;
    GUARD_END("Bool cClientUnit::clearProductsFromTable()")
}

void cClientUnit::leaveTrashOrder()
{
    GUARD_BEGIN
    const cOrderPtr order = getOrder();
    if (!order)
        return;
    const cGameUnitPtr self = getSelfPtr();
    const Bool removed = clearProductsFromTable();
    if (removed)
        placeOrderUnit();
    // The paper outlives its order: deleting the order takes it off the
    // level, and it may come back as trash.
    const cOrderUnitPtr paper = order->getOrderUnit();
    deleteOrder();
    if (!removed || !paper)
        return;

    const cGameUnitPtr table = getTable();
    Bool trash = randomFloat(0.0f, 1.0f) <= getGameConfig().order_throw_to_trash_probability;
    if (isStreetTable(table))
        trash = false;
    if (!trash && g_tutorialOrderClient.lock() == self)
        trash = true;
    if (!trash)
        return;

    cGame* game = getGame();
    if (game)
        game->addUnitInUnitsList(paper);
    paper->enable();
    paper->setOrderTrash(boost::dynamic_pointer_cast<cTableUnit>(table), m_index_ap);
    // Where a player clicks to clear it away.
    writeLogLine(u"game", "Order left behind: " + toUTF8(getName()) + " at " +
                              std::to_string(Int(paper->getPosition().x)) + " " +
                              std::to_string(Int(paper->getPosition().y)));
    cTutorialManager* tutorial = getTutorialManager();
    if (tutorial && tutorial->checkAndShow(TIP07_TRASH_ORDER_LEFT, cTutorialManager::TT_Action,
                                           false, nullptr, paper->getPosition(), false))
    {
        setTutorTarget(paper);
        if (game)
            game->returnPlayerProductBack();
    }
    GUARD_END("void cClientUnit::leaveTrashOrder()")
}
