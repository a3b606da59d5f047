// The client's per-frame driver, its unit XML, and the small operations the
// phases of a visit share: the step slots, the waiting test, the mood
// indicator and the walking speed.

#include "base/error.h"
#include "clients/bubble_aggregator.h"
#include "clients/client_unit.h"
#include "clients/client_unit_type.h"
#include "core/timer.h"
#include "files/xml.h"
#include "level/game.h"
#include "level/game_config.h"
#include "tutorial/tutorial_manager.h"
#include "units/unit_xml_values.h"

using namespace Engine;

// Runs a client's frame: while it waits for service its patience wears down, then the mood check
// may send it away, then the step held in m_current_step runs, and last the order bubble, drinking
// and courier timers count down. The phases of a visit hand over to each other through three
// shared slots: the current step, the step that follows an animation and the step to resume with.
// playStateAnimation fills all three, waitPlayingAnimation empties them before it calls the
// follower, and resetCallbacks clears them. The remaining functions read the unit's XML and answer
// small questions about its state.
void cClientUnit::process()
{
    GUARD_BEGIN
    cCharacterUnit::process();
    // The tutorial points at a unit and waits for the player: the whole
    // café holds still.
    if (getPublishedTutorTarget())
        return;
    Float dt = getFrameDt();
    const cGame* game = getGame();

    if (isWaitingToBeServiced())
    {
        // On the very first day of the first café level only the tutorial's
        // own clients lose patience.
        const Bool first_day =
            !game || (game->getShopLevel() == 0 && game->getTotalDayIndex() == 0);
        // With no level, first_day is true too, so only a client whose m_tutorial_order_type is 2
        // or more loses patience then.
        if (!m_courier_client && (!first_day || m_tutorial_order_type >= 2))
            m_mood.process(dt);
        if (m_bubble_aggregator)
        {
            // The mood indicator is made on the first waiting frame that lacks one, and the else
            // branch below releases it once the wait is over.
            if (!m_bubble_aggregator->hasMood())
                m_bubble_aggregator->createMood(getSelfPtr<cClientUnit>());
            m_bubble_aggregator->setSpeaker(getSelfPtr<cClientUnit>());
            m_bubble_aggregator->updateMood(isGone());
        }
    }
    else if (m_bubble_aggregator && m_bubble_aggregator->hasMood())
        m_bubble_aggregator->releaseMood();

    if (m_click_timer > 0.0f)
        m_click_timer -= dt;

    // Must come before the step: a client that gives up here gets its slots replaced, so the step
    // run below is already the new one and not the one it abandoned.
    checkMood();

    if (m_current_step)
        (this->*m_current_step)();

    // Zero means no countdown is running. pause() can set it to zero, and then neither the hiding
    // nor the tip checks below happen.
    if (m_order_bubble_timer > 0.0f)
    {
        m_order_bubble_timer -= dt;
        if (m_order_bubble_timer <= 0.0f)
        {
            if (m_bubble_aggregator)
                m_bubble_aggregator->hide(false, false, true);
            m_order_bubble_timer = 0.0f;
            const cTutorialManager* tutorial = getTutorialManager();
            if (tutorial && tutorial->isEnabled() && !m_going_away)
            {
                checkTutorialAboutCoffee();
                checkTutorialAboutCake();
                checkTutorialAboutIcecream();
                checkTutorialAboutCaramelEspresso();
            }
        }
    }

    // A drinking time that has run out reads as negative: 0 means that no
    // drinking time has been drawn yet.
    if (m_drinking_time_left > 0.0f)
    {
        m_drinking_time_left -= dt;
        // With 0.5 left and a frame of 0.5 the result is exactly 0, which would read as not drawn
        // yet, so it is pushed just below zero.
        if (m_drinking_time_left == 0.0f)
            m_drinking_time_left = -0.001f;
    }

    if (m_wifi_waiting_time_left > 0.0f)
    {
        // Scales only this countdown: the timers above have already used the plain dt, and nothing
        // after this block reads it.
        if (getGameConfig().isTimedMode() && game && game->isLevelTimeExpired())
            dt *= getGameConfig().end_of_day_mood_speed_factor;
        m_wifi_waiting_time_left -= dt;
        if (m_bubble_aggregator)
            m_bubble_aggregator->updateWaitOrderIcon(getSelfPtr<cCharacterUnit>(),
                                                     m_wifi_waiting_time_left);
        if (m_wifi_waiting_time_left <= 0.0f)
        {
            // Cleared before the call so that the courier is sent off once and not again on the
            // next frame.
            m_wifi_waiting_time_left = 0.0f;
            courierLeaveShop();
        }
    }
    GUARD_END("void cClientUnit::process()")
}

// The last step of onToGraveMoveActionFinished, after the client has been taken off the level's
// list.
void cClientUnit::resetSharedPtrs()
{
    GUARD_BEGIN
    cCharacterUnit::resetSharedPtrs();
    m_table.reset();
    m_queue_context.reset();
    GUARD_END("void cClientUnit::resetSharedPtrs()")
}

Bool cClientUnit::isHotSpotProcessed()
{
    return m_processing;
}

void cClientUnit::loadUnitXML(iXML* _unit_xml)
{
    GUARD_BEGIN
    cGameUnit::loadUnitXML(_unit_xml);
    readUnitAttribute(*_unit_xml, u"mood_offset", m_mood_offset);
    readUnitAttribute(*_unit_xml, u"money_offset", m_money_offset);
    iXML* skins = nullptr;
    if (_unit_xml->get("Skins", skins))
    {
        TAG_LIST names;
        skins->get("s", names);
        // Names are added to those already held, so loading a second XML extends the list: 2 skins
        // plus 3 new ones make 5.
        m_skins.reserve(m_skins.size() + names.size());
        for (iXML* name : names)
            m_skins.push_back(name->getValueString());
    }
    GUARD_END("void cClientUnit::loadUnitXML(iXML* unit_xml)")
}

Float cClientUnit::getSpeed() const
{
    GUARD_BEGIN
    const boost::shared_ptr<const cClientUnitType> type =
        boost::dynamic_pointer_cast<const cClientUnitType>(getUnitType());
    // A unit without a client type moves at the speed of a default-built one.
    return type ? type->getMoveSpeed() : cClientUnitType().getMoveSpeed();
    GUARD_END("Float cClientUnit::getSpeed() const")
}

void cClientUnit::resetCallbacks()
{
    m_current_step = nullptr;
    m_after_animation_step = nullptr;
    m_resume_step = nullptr;
}

void cClientUnit::emptyStateStep() {}

void cClientUnit::waitPlayingAnimation()
{
    GUARD_BEGIN
    m_animation_timer -= getFrameDt();
    // The test is strict: a timer of 0.04 with frames of 0.02 hits zero on the second frame and
    // hands over on the third, rounding aside.
    if (m_animation_timer < 0.0f && m_after_animation_step)
    {
        // The slots are emptied before the follower runs, because it may fill them itself, and
        // clearing them afterwards would wipe out its choice.
        m_current_step = nullptr;
        m_resume_step = nullptr;
        const fStateFunc then = m_after_animation_step;
        m_after_animation_step = nullptr;
        (this->*then)();
    }
    GUARD_END("void cClientUnit::waitPlayingAnimation()")
}

void cClientUnit::playStateAnimation(eUnitState _state, fStateFunc _then, fStateFunc _resume)
{
    GUARD_BEGIN
    setState(_state);
    // Read after setState, since the length belongs to the state now current.
    m_animation_timer = getCurrentStateAminationLength();
    m_current_step = &cClientUnit::waitPlayingAnimation;
    m_after_animation_step = _then;
    m_resume_step = _resume;
    GUARD_END(
        "void cClientUnit::playStateAnimation(eUnitState state, fStateFunc then, "
        "fStateFunc resume)")
}

Bool cClientUnit::isWaitingToBeServiced()
{
    GUARD_BEGIN
    if (!hasHotSpot())
        return false;
    switch (getHotSpotType())
    {
        case HST_WaitOrder:
        {
            const cOrderPtr order = getOrder();
            // A hot spot without an order, or with every item delivered, does not count as
            // waiting, so patience stops wearing down.
            return order && !order->isAllOrderItemsCompleted();
        }
        case HST_MakeOrder:
            return true;
        default:
            return false;
    }
    GUARD_END("Bool cClientUnit::isWaitingToBeServiced()")
}

Bool cClientUnit::isMakeOrderAvailabe() const
{
    // An order that was never made and one that no longer exists both count as expired. checkMood
    // withdraws the permission when the client gives up.
    return m_order_allowed && m_order.expired();
}

void cClientUnit::createMoodAction()
{
    GUARD_BEGIN
    if (m_bubble_aggregator)
        m_bubble_aggregator->createMood(getSelfPtr<cClientUnit>());
    GUARD_END("void cClientUnit::createMoodAction()")
}
