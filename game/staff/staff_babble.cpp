// A chat with a client that waits for its products: the staff member greets
// it while its patience is held still, listens to its answer, then lets the
// client's wait-order job go and looks for work. The order stays as it was;
// a later pass prepares it.

#include <algorithm>

#include "actions/game_controller.h"
#include "actions/move_to_unit_action.h"
#include "base/error.h"
#include "clients/bubble_aggregator.h"
#include "clients/client_unit.h"
#include "staff/staff_unit.h"

using namespace Engine;

void cStaffUnit::BWC_startBabbleWithClient()
{
    GUARD_BEGIN
    if (const cClientUnitPtr client = MOHS_getClient())
        client->getMood().stop();
    sayBabbleHello();
    setState(US_HELLO_BYE);
    m_wait_timer = getCurrentStateAminationLength();
    m_state_function = &cStaffUnit::waitPlayingAnimation;
    m_next_state_function = &cStaffUnit::BWC_endSayHello;
    GUARD_END("void cStaffUnit::BWC_startBabbleWithClient()")
}

void cStaffUnit::BWC_endSayHello()
{
    GUARD_BEGIN
    if (cBubbleAggregator* bubbles = getBubbleAggregator())
        bubbles->hide(false, false, true);
    resetCallbacks();
    setState(US_TALK_LISTEN);
    Float answer = 0.0f;
    if (const cClientUnitPtr client = MOHS_getClient())
        answer = client->BWC_onStaffSayHello2(getSelfPtr<cStaffUnit>());
    m_wait_timer = std::max(answer, getCurrentStateAminationLength());
    m_state_function = &cStaffUnit::waitPlayingAnimation;
    m_next_state_function = &cStaffUnit::BWC_onEndClientAnswerHello;
    GUARD_END("void cStaffUnit::BWC_endSayHello()")
}

void cStaffUnit::BWC_onEndClientAnswerHello()
{
    GUARD_BEGIN
    resetCallbacks();
    unparkStaff();
    // While the client keeps this staff member as its order taker, nobody
    // else takes its job meanwhile.
    if (const cHotSpotPtr job = getStaffCurrentJob())
        job->returnProcessing(false);
    lookForJob();
    GUARD_END("void cStaffUnit::BWC_onEndClientAnswerHello()")
}

void cStaffUnit::BWC_endSayHelloNoWait()
{
    GUARD_BEGIN
    if (cBubbleAggregator* bubbles = getBubbleAggregator())
        bubbles->hide(false, false, true);
    resetCallbacks();
    setState(US_TALK_LISTEN);
    if (const cClientUnitPtr client = MOHS_getClient())
        client->BWC_onStaffSayHello(getSelfPtr<cStaffUnit>());
    GUARD_END("void cStaffUnit::BWC_endSayHelloNoWait()")
}

void cStaffUnit::taskStartBabbleWithClientHS()
{
    GUARD_BEGIN
    BWCHS_taskStartMoveToIngredientDevice();
    GUARD_END("void cStaffUnit::taskStartBabbleWithClientHS()")
}

void cStaffUnit::BWCHS_taskStartMoveToIngredientDevice()
{
    GUARD_BEGIN
    // Despite its name the walk goes to the client.
    const cMoveToUnitActionPtr action =
        cGameController::moveToUnit(false, getSelfPtr(), getStaffCurrentJob(), US_MOVE, -1, true);
    m_action_item = action;
    const boost::weak_ptr<cStaffUnit> self = getSelfPtr<cStaffUnit>();
    action->connectFinished(
        [self](cActionItemPtr _action)
        {
            if (const cStaffUnitPtr staff = self.lock())
                staff->BWCHS_onStaffCame(_action);
        });
    m_state_function = &cStaffUnit::BWCHS_taskMoveToClient;
    action->start();
    GUARD_END("void cStaffUnit::BWCHS_taskStartMoveToIngredientDevice()")
}

void cStaffUnit::BWCHS_taskMoveToClient()
{
    GUARD_BEGIN
    if (const cActionItemPtr action = m_action_item)
        action->Update();
    GUARD_END("void cStaffUnit::BWCHS_taskMoveToClient()")
}

void cStaffUnit::BWCHS_onStaffCame(cActionItemPtr /*_action*/)
{
    GUARD_BEGIN
    m_action_item.reset();
    resetCallbacks();
    BWC_startBabbleWithClient();
    GUARD_END("void cStaffUnit::BWCHS_onStaffCame(cActionItemPtr action)")
}
