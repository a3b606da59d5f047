// The group member: its frame, its animation step, the group's structure and
// queries, the start of a new group and the group's going away.

#include "base/error.h"
#include "clients/bubble_aggregator.h"
#include "clients/client_unit.h"
#include "core/timer.h"
#include "files/xml.h"
#include "level/game.h"
#include "units/unit_xml_values.h"

using namespace Engine;

cMemberUnit::cMemberUnit(UnitTypeId _type, cView* _parent)
    : cClientUnit(_type, _parent, kUnitClassGroupMember)
{
}

// The offset read here is added to the boss's map position when WO_payment places the payment
// effect.
void cMemberUnit::loadUnitXML(iXML* _unit_xml)
{
    GUARD_BEGIN
    cClientUnit::loadUnitXML(_unit_xml);
    readUnitAttribute(*_unit_xml, u"gratuity_offset", m_gratuity_offset);
    GUARD_END("void cMemberUnit::loadUnitXML(iXML* unit_xml)")
}

void cMemberUnit::process()
{
    GUARD_BEGIN
    // A step may take the member off the level: it lives to the end here.
    const cGameUnitPtr keep = getSelfPtr();
    cClientUnit::process();
    // While a tutorial target is published, the game time, the pending step and the group's mood
    // all stand still.
    if (getPublishedTutorTarget())
        return;
    const Float dt = getFrameDt();
    if (m_game_time_left > 0.0f)
        m_game_time_left -= dt;
    if (m_state_func)
        (this->*m_state_func)();
    // Tested after the step because the step itself may be goAway. A leaving member still runs its
    // steps each frame but no longer updates mood or bubble here.
    if (m_leaving)
        return;
    // The members' own moods stand still: the boss moves all of them.
    if (m_boss && !isGone())
        m_mood.processGroup(dt);
    if (m_parked_at_idle_point && m_bubble_aggregator)
    {
        const cClientUnitPtr self = getSelfPtr<cClientUnit>();
        if (!m_bubble_aggregator->hasMood())
            m_bubble_aggregator->createMood(self);
        m_bubble_aggregator->setSpeaker(self);
        m_bubble_aggregator->updateMood(isGone());
    }
    GUARD_END("void cMemberUnit::process()")
}

// Counts the animation down and then runs its follow-up. With 0.5 s to play and frames of 0.2 s,
// the time goes 0.3, 0.1, -0.1, and the follow-up runs in the third frame. Without a follow-up the
// member stays in this step.
void cMemberUnit::waitPlayingAnimation()
{
    GUARD_BEGIN
    m_wait_time -= getFrameDt();
    if (m_wait_time < 0.0f && m_after_wait_func)
    {
        // The fields are cleared before the call because the follow-up often starts another
        // animation, which fills them again; clearing afterwards would erase that new step and
        // leave the member idle.
        m_state_func = nullptr;
        m_resume_func = nullptr;
        const fStateFunc then = m_after_wait_func;
        m_after_wait_func = nullptr;
        (this->*then)();
    }
    GUARD_END("void cMemberUnit::waitPlayingAnimation()")
}

// Replaces whatever step was pending. The resume step is the follow-up, not the wait, so a member
// saved in mid-animation continues after loading with what comes next.
void cMemberUnit::playMemberAnimation(eUnitState _state, fStateFunc _then)
{
    GUARD_BEGIN
    setState(_state);
    // Read after setState, since the length is that of the current state.
    m_wait_time = getCurrentStateAminationLength();
    m_state_func = &cMemberUnit::waitPlayingAnimation;
    m_after_wait_func = _then;
    m_resume_func = _then;
    GUARD_END("void cMemberUnit::playMemberAnimation(eUnitState state, fStateFunc then)")
}

void cMemberUnit::cancel()
{
    GUARD_BEGIN
    cClientUnit::cancel();
    resetCallbacks();
    GUARD_END("void cMemberUnit::cancel()")
}

void cMemberUnit::terminate()
{
    GUARD_BEGIN
    if (m_boss)
        clearInsideUnits();
    cClientUnit::terminate();
    GUARD_END("void cMemberUnit::terminate()")
}

void cMemberUnit::resetCallbacks()
{
    cClientUnit::resetCallbacks();
    m_state_func = nullptr;
    m_after_wait_func = nullptr;
    m_resume_func = nullptr;
}

// The boss alone lowers the count of groups, so a group of four leaving lowers it once.
void cMemberUnit::taskStartClientQuit()
{
    GUARD_BEGIN
    m_parked_at_idle_point = false;
    if (m_boss)
        if (cGame* game = getGame())
            game->decGroupsNumberOnLevel();
    cClientUnit::taskStartClientQuit();
    GUARD_END("void cMemberUnit::taskStartClientQuit()")
}

cGameUnitPtr cMemberUnit::getTable()
{
    GUARD_BEGIN
    if (m_boss)
        return cClientUnit::getTable();
    return getBoundUnit();
    GUARD_END("cGameUnitPtr cMemberUnit::getTable()")
}

// Null when a member that is not the boss has no holder, or its holder is not a group member;
// groupHead covers that case.
cMemberUnitPtr cMemberUnit::getGroupBoss()
{
    GUARD_BEGIN
    if (m_boss)
        return getSelfPtr<cMemberUnit>();
    return boost::dynamic_pointer_cast<cMemberUnit>(getHolder());
    GUARD_END("cMemberUnitPtr cMemberUnit::getGroupBoss()")
}

// A member left behind by its boss (released at the exit, or the boss
// destroyed) is a group of its own.
cMemberUnitPtr cMemberUnit::groupHead()
{
    const cMemberUnitPtr boss = getGroupBoss();
    return boss ? boss : getSelfPtr<cMemberUnit>();
}

// Appends the head first and then the members inside it, so the list is never empty and WO_payment
// can take the boss from its front. The list is not cleared here: callers pass an empty one. Being
// a copy, it also stays valid if a loop over it changes the boss's inside units.
void cMemberUnit::getMembersOfGroup(MEMBERS_LIST& _members)
{
    GUARD_BEGIN
    const cMemberUnitPtr head = groupHead();
    _members.push_back(head);
    if (!head->m_boss)
        return;
    for (const cGameUnitPtr& unit : head->getInsideUnits())
        if (unit && unit->getUnitClass() == kUnitClassGroupMember)
            if (cMemberUnitPtr member = boost::dynamic_pointer_cast<cMemberUnit>(unit))
                _members.push_back(std::move(member));
    GUARD_END("void cMemberUnit::getMembersOfGroup(std::vector<cMemberUnitPtr>& members)")
}

Int cMemberUnit::getGroupSize()
{
    GUARD_BEGIN
    MEMBERS_LIST members;
    getMembersOfGroup(members);
    return Int(members.size());
    GUARD_END("Int cMemberUnit::getGroupSize()")
}

// One member still in action is enough. Those already seated keep idling on this answer, and the
// group asks for a waiter once it turns false.
Bool cMemberUnit::isGroupMoving()
{
    GUARD_BEGIN
    MEMBERS_LIST members;
    getMembersOfGroup(members);
    for (const cMemberUnitPtr& member : members)
        if (member->isActionRunning())
            return true;
    return false;
    GUARD_END("Bool cMemberUnit::isGroupMoving()")
}

// Served means that no member has a hot spot left. WO_checkOrder deletes the member's own before
// asking, so in a group of three the first two served go on drinking and the third sets off the
// payment for all.
Bool cMemberUnit::isGroupServiced()
{
    GUARD_BEGIN
    MEMBERS_LIST members;
    getMembersOfGroup(members);
    for (const cMemberUnitPtr& member : members)
        if (member->hasHotSpot())
            return false;
    return true;
    GUARD_END("Bool cMemberUnit::isGroupServiced()")
}

// The mood stays stopped until MOHS_doCreateMakeOrderHS starts it at the table.
void cMemberUnit::initMember()
{
    GUARD_BEGIN
    m_mood.stop();
    m_mood.setGroupMember();
    if (m_boss)
        m_mood.setAsBoss();
    GUARD_END("void cMemberUnit::initMember()")
}

// All members are prepared before any of them moves. If no table is found for the group, they all
// head for the idle points.
void cMemberUnit::startNewClient()
{
    GUARD_BEGIN
    MEMBERS_LIST members;
    getMembersOfGroup(members);
    for (const cMemberUnitPtr& member : members)
        member->initMember();
    if (checkFreeTableForGroup())
        return;
    for (const cMemberUnitPtr& member : members)
        member->startMoveToIdlePoints();
    GUARD_END("void cMemberUnit::startNewClient()")
}

void cMemberUnit::goAway()
{
    // The loop below marks the whole group as leaving, so a later call from any of its members
    // ends here and nobody is sent off twice.
    GUARD_BEGIN
    if (m_leaving)
        return;
    const cGameUnitPtr keep = getSelfPtr();
    // Read once from the member that called, before the loop changes anything, so the whole group
    // leaves the same way.
    const eHotSpotCondition condition = getHotSpotCondition();
    MEMBERS_LIST members;
    getMembersOfGroup(members);
    for (const cMemberUnitPtr& member : members)
    {
        member->m_leaving = true;
        member->setGoingAway(true);
        // Must come before the way out is chosen, or it would wipe the steps that standing up or
        // quitting sets.
        member->resetCallbacks();
        if (condition == HSC_Table)
            member->DA_standUp();
        else
        {
            member->unparkFromGroupIdlePoints();
            member->taskStartClientQuit();
        }
    }
    GUARD_END("void cMemberUnit::goAway()")
}
