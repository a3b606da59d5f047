// Every client leaves the café the same way: it starts its way out, walks to
// the exit "Grave" one frame at a time and, once there, reports to the level
// whether it paid and how pleased it was, and is gone. A courier's client
// walks to the vehicle instead. The mood check is the one place where a
// client gives up because its patience has run out.

#include "actions/game_controller.h"
#include "actions/move_to_unit_action.h"
#include "awards/award_manager.h"
#include "base/error.h"
#include "base/log.h"
#include "clients/bubble_aggregator.h"
#include "clients/client_unit.h"
#include "clients/queue_context.h"
#include "effects/game_sounds.h"
#include "level/game.h"
#include "tutorial/tutorial_manager.h"
#include "units/unit_state.h"

using namespace Engine;

namespace
{

// A tip that points at a leaving client can no longer be done: no click
// would reach that client, and every other unit's click is held back while
// it shows. It closes undone; so does the ordering tip when _angry, as a
// client that gave up has no order left to take.
void releaseTutorialTip(const cGameUnitPtr& _client, Bool _angry)
{
    cTutorialManager* tutorial = getTutorialManager();
    const Bool pointed_at = cGameUnit::getTutorTarget() == _client;
    const Bool ordering =
        _angry && tutorial && tutorial->getActiveTipIndex() == TIP01_CLIENT_WANTS_ORDER;
    if (tutorial && (pointed_at || ordering))
        tutorial->cancelActiveTip();
    if (pointed_at)
        cGameUnit::setTutorTarget(cGameUnitPtr());
}

cGame& levelOf(const char* _what)
{
    cGame* game = getGame();
    if (!game)
        throw String("There is no level for the client to ") + _what + ".";
    return *game;
}

}  // namespace

Bool cClientUnit::checkMood()
{
    GUARD_BEGIN
    // A courier's client waits for its delivery, not for service.
    if (m_courier_client)
        return false;
    if (!m_mood.isExhausted())
        return false;
    // Asked every frame: the client gives up only once.
    if (m_going_away)
        return true;

    // The client object must outlive the steps below, which may take it off
    // the level.
    const cGameUnitPtr keep = getSelfPtr();
    m_going_away = true;
    m_mood.stop();
    writeLogLine(u"game", "Client leaves angry: " + toUTF8(getName()));
    m_order_allowed = false;
    if (m_queue_context)
    {
        if (m_action_item)
        {
            m_action_item->destroy();
            m_action_item.reset();
        }
        m_queue_context->onClientAngry(getSelfPtr<cClientUnit>());
    }
    deleteHotSpot(true);
    releaseTutorialTip(keep, true);

    // A member of a group takes the whole group with it.
    if (cMemberUnit* member = dynamic_cast<cMemberUnit*>(this))
    {
        member->goAway();
        return true;
    }

    const eHotSpotCondition condition = getHotSpotCondition();
    if (condition == HSC_BarCounter || condition == HSC_Table)
        DA_standUp();
    else
    {
        leaveTrashOrder();
        resetCallbacks();
        taskStartClientQuit();
    }
    return true;
    GUARD_END("Bool cClientUnit::checkMood()")
}

void cClientUnit::taskStartClientQuit()
{
    GUARD_BEGIN
    cGame& game = levelOf("leave");
    const boost::shared_ptr<cClientUnit> self = getSelfPtr<cClientUnit>();
    m_going_away = true;
    releaseTutorialTip(self, false);
    unparkClient();
    if (m_bubble_aggregator)
        m_bubble_aggregator->hideOrderBubbles();
    if (m_mood.isExhausted() && !game.isLoadedGame())
    {
        if (cGameSounds* sounds = getGameSounds())
            sounds->playSingle(getVoiceSound("client_leaving_mood_bad_", m_gender), 3.0f, 0.0f);
        if (m_bubble_aggregator)
            m_bubble_aggregator->updateMood(isGone());
    }
    connectSelectionMaskFromTable(false, cGameUnitPtr(), -1);

    const boost::weak_ptr<cClientUnit> weak = self;
    cMoveToUnitActionPtr action;
    if (m_courier_client)
    {
        m_wifi_waiting_time_left = 0.0f;
        const cGameUnitPtr vehicle = game.getUnitById(u"Vehicle");
        if (!game.isLoadedGame())
            lockPoint(vehicle);
        action = cGameController::moveToUnit(
            false, self, vehicle, m_leaves_carrying ? US_CARRY : US_MOVE, m_index_ap, true);
        action->connectFinished(
            [weak](cActionItemPtr _action)
            {
                if (const boost::shared_ptr<cClientUnit> client = weak.lock())
                    client->onMoveToVehicleFinished(_action);
            });
    }
    else
    {
        const cGameUnitPtr grave = game.getUnitById(u"Grave");
        if (!grave)
        {
            // A level without an exit: the client is gone where it stands,
            // rather than walking for ever and keeping the day from its end.
            resetCallbacks();
            onToGraveMoveActionFinished(cActionItemPtr());
            return;
        }
        eUnitState state = US_MOVE;
        if (m_leaves_carrying)
        {
            state = US_CARRY_GLASS;
            if (cTutorialManager* tutorial = getTutorialManager())
                tutorial->checkAndShow(TIP10_CLIENT_QUITS, cTutorialManager::TT_Arrow, true,
                                       nullptr, getMapPosition() + getHotSpotOffset(), false);
        }
        action = cGameController::moveToUnit(false, self, grave, state, -1, true);
        action->connectFinished(
            [weak](cActionItemPtr _action)
            {
                if (const boost::shared_ptr<cClientUnit> client = weak.lock())
                    client->onToGraveMoveActionFinished(_action);
            });
    }
    m_action_item = action;
    m_current_step = &cClientUnit::taskClientQuit;
    // A loaded game starts the way out again from its beginning.
    m_resume_step = &cClientUnit::taskStartClientQuit;
    action->start();
    GUARD_END("void cClientUnit::taskStartClientQuit()")
}

void cClientUnit::taskClientQuit()
{
    GUARD_BEGIN
    const cGameUnitPtr keep = getSelfPtr();
    if (m_action_item)
        m_action_item->Update();
    if (m_bubble_aggregator)
        m_bubble_aggregator->updateMood(isGone());
    GUARD_END("void cClientUnit::taskClientQuit()")
}

void cClientUnit::onToGraveMoveActionFinished(cActionItemPtr /*_action*/)
{
    GUARD_BEGIN
    // Taken off the level's list below: the object lives to the end here.
    const boost::shared_ptr<cClientUnit> self = getSelfPtr<cClientUnit>();
    cGame& game = levelOf("report to");
    m_action_item.reset();
    resetCallbacks();

    if (const cGameUnitPtr grave = game.getUnitById(u"Grave"))
    {
        grave->changeAccessPointState(self, cAccessPoint::CLIENT_SIDE, cAccessPoint::AP_FREE);
        grave->removeInsideUnit(self);
    }

    // A group is reported once, through its boss, which then lets go of the
    // other members.
    cMemberUnit* member = dynamic_cast<cMemberUnit*>(this);
    if (!member || member->isBoss())
    {
        // The award first: the day's last client ends the day, whose award
        // panels then include this one before the no-click award's.
        if (isCelebrity() && m_mood.getMood() == 4)
            cAwardManager::setAward(AWARD08_STAR_VISITOR_HAPPY);
        game.clientGoAway(m_paid, m_mood.getValue());
    }
    if (member && member->isBoss())
        clearInsideUnits();

    setState(US_HIDDEN);
    setGone(true);
    game.removeUnitFromUnitsList(self, getName());
    resetSharedPtrs();
    GUARD_END("void cClientUnit::onToGraveMoveActionFinished(cActionItemPtr action)")
}

void cClientUnit::unparkClient()
{
    GUARD_BEGIN
    if (m_table)
    {
        unparkClient(m_table);
        m_table.reset();
    }
    const cGame* game = getGame();
    if (m_courier_client && !(game && game->isLoadedGame()))
        if (const cGameUnitPtr holder = getHolder())
            unparkClient(holder);
    GUARD_END("void cClientUnit::unparkClient()")
}

void cClientUnit::unparkClient(cGameUnitPtr _unit)
{
    GUARD_BEGIN
    if (!_unit)
        return;
    const cGameUnitPtr self = getSelfPtr();
    if (_unit->getName() == u"Bar" && m_index_ap >= 0 &&
        std::size_t(m_index_ap) < _unit->getAccessPoints().size())
    {
        if (const cGame* game = getGame())
            setPosition(game->cellCenterPoint(_unit->getAccessPoint(m_index_ap).client_cell));
    }
    _unit->changeAccessPointState(self, cAccessPoint::CLIENT_SIDE, cAccessPoint::AP_FREE);
    _unit->removeInsideUnit(self);
    m_index_ap = -1;
    GUARD_END("void cClientUnit::unparkClient(cGameUnitPtr unit)")
}
