/*
 * Moves and turns a character a little each frame and lets it speak through bubbles. Outside an
 * action, setting a position or an angle only stores a target, and process() steps toward it.
 * While m_action_item is set, process() leaves the position alone but still turns the character;
 * cancel() ends that action. The bubbles are made in the constructor through a kind hook, which
 * must be registered before the first speaking character is created.
 */
#include "units/character_unit.h"

#include <cmath>

#include "base/error.h"
#include "core/timer.h"
#include "effects/game_sounds.h"
#include "units/character_bubbles.h"
#include "units/kind_hooks.h"
#include "units/unit_level.h"
#include "units/unit_settings.h"
#include "units/unit_utils.h"

using namespace Engine;

cCharacterUnit::cCharacterUnit(UnitTypeId _type, cView* _parent, eUnitClass _unit_class)
    : cGameUnit(_type, _parent, _unit_class)
{
    GUARD_BEGIN
    // Clients and group members think of their orders and show a mood; the
    // staff answer orders. Other classes speak through no bubbles.
    const Bool speaks = _unit_class >= 1 && _unit_class <= 9;
    if (speaks)
    {
        const auto make = kindHooks().make_bubbles;
        if (!make)
            throw String("cCharacterUnit: a character of class ") + String(Int(_unit_class)) +
                " speaks through bubbles, but no kind has registered how to make them";
        // Classes 1 to 3 pass false here and classes 4 to 9 pass true.
        const sCharacterBubbles made = make(this, _unit_class >= 4);
        m_bubbles = made.bubbles;
        m_bubble_aggregator = made.aggregator;
    }
    GUARD_END(
        "cCharacterUnit::cCharacterUnit(UnitTypeId type, cView* parent, eUnitClass "
        "unit_class)")
}

cCharacterUnit::~cCharacterUnit() noexcept(false)
{
    // The action is only let go here, not called off; calling it off is the work of cancel().
    m_bound_unit.reset();
    m_action_item.reset();
    // The character owns its bubbles. The aggregator that came with them is not deleted
    // separately, only forgotten.
    delete m_bubbles;
    m_bubbles = nullptr;
    m_bubble_aggregator = nullptr;
}

void cCharacterUnit::process()
{
    GUARD_BEGIN
    cGameUnit::process();
    // The base class has already done its part of the frame; only walking and turning are skipped.
    if (getPublishedTutorTarget())
        return;
    if (!m_action_item)
        processPosition();
    turnSmoothly();
    GUARD_END("void cCharacterUnit::process()")
}

// During an action the position goes straight to the base class. Otherwise it becomes the
// destination that processPosition() approaches over the next frames.
void cCharacterUnit::setPosition(const Vector2& _pos)
{
    GUARD_BEGIN
    if (m_action_item)
        cGameUnit::setDstPosition(_pos);
    else
        m_dst_position = _pos;
    GUARD_END("void cCharacterUnit::setPosition(const Vector2& pos)")
}

void cCharacterUnit::resetSharedPtrs()
{
    GUARD_BEGIN
    cGameUnit::resetSharedPtrs();
    // The action is not dropped here; cancel() and the destructor do that.
    m_bound_unit.reset();
    m_target_unit.reset();
    GUARD_END("void cCharacterUnit::resetSharedPtrs()")
}

void cCharacterUnit::setDirectionAngle(Float _dir_angle)
{
    // Hides the base class's direct setter: turnSmoothly() has to name cGameUnit's version to
    // change the angle itself.
    GUARD_BEGIN
    m_dst_angle = _dir_angle;
    GUARD_END("void cCharacterUnit::setDirectionAngle(Float dir_angle)")
}

void cCharacterUnit::cancel()
{
    GUARD_BEGIN
    cGameUnit::cancel();
    if (m_action_item)
    {
        // While the level tears itself down nobody listens to the action
        // any more: it is only let go.
        const iUnitLevel* level = unitLevel();
        // A missing level counts as one that is not being destroyed, so the action is still called
        // off.
        if (!(level && level->isDestroying()))
        {
            const auto cancel_action = kindHooks().cancel_action;
            if (!cancel_action)
                throw String(
                    "cCharacterUnit::cancel(): a walk runs, but the level has not "
                    "registered how to call one off");
            // Must come before the reset below, since the hook needs the action it is to call off.
            cancel_action(*m_action_item);
        }
        // From here on process() moves the character toward m_dst_position again.
        m_action_item.reset();
    }
    GUARD_END("void cCharacterUnit::cancel()")
}

void cCharacterUnit::endAnimation()
{
    // The callbacks go first, so none of them is still set when the state changes to idle.
    GUARD_BEGIN
    resetCallbacks();
    setState(US_IDLE);
    GUARD_END("void cCharacterUnit::endAnimation()")
}

void cCharacterUnit::endConversation()
{
    // Not forced; the order bubbles are not kept and the mood goes too.
    GUARD_BEGIN
    m_bubbles->hide(false, false, true);
    GUARD_END("void cCharacterUnit::endConversation()")
}

Float cCharacterUnit::showIconBubble(iCharacterBubbles::eCharacterIcon _icon)
{
    m_bubbles->showCharacterIcon(getSelfPtr<cCharacterUnit>(), _icon);
    // The say methods pass this fixed value on to their callers as the length.
    return 1.0f;
}

Float cCharacterUnit::sayHello()
{
    GUARD_BEGIN
    return showIconBubble(iCharacterBubbles::CI_HELLO);
    GUARD_END("Float cCharacterUnit::sayHello()")
}

void cCharacterUnit::endSayHello()
{
    GUARD_BEGIN
    endConversation();
    GUARD_END("void cCharacterUnit::endSayHello()")
}

const char* cCharacterUnit::getChattingSound(Int _gender)
{
    switch (_gender)
    {
        case 1:
            return "clients_chatting_woman1";
        case 2:
            return "clients_chatting_woman2";
        case 3:
            return "clients_chatting_man1";
        // Covers any other number too, so an unexpected gender still has a sound.
        default:
            return "clients_chatting_man2";
    }
}

Float cCharacterUnit::sayBabbleHello()
{
    GUARD_BEGIN
    const Float length = showIconBubble(iCharacterBubbles::CI_BABBLE);
    // The sound is optional and does not change the length returned, which is the bubble's.
    if (cGameSounds* sounds = getGameSounds())
        sounds->playImmediately(getChattingSound(m_gender), false, 0.0f);
    return length;
    GUARD_END("Float cCharacterUnit::sayBabbleHello()")
}

Float cCharacterUnit::sayWTF()
{
    GUARD_BEGIN
    return showIconBubble(iCharacterBubbles::CI_WTF);
    GUARD_END("Float cCharacterUnit::sayWTF()")
}

Float cCharacterUnit::sayWTF2()
{
    GUARD_BEGIN
    return showIconBubble(iCharacterBubbles::CI_WTF2);
    GUARD_END("Float cCharacterUnit::sayWTF2()")
}

void cCharacterUnit::showBubble(Bool _show, Bool /*_user_clicked*/)
{
    GUARD_BEGIN
    if (!m_bubbles)
        return;
    if (_show)
        m_bubbles->show();
    else
        m_bubbles->hide(false, false, true);
    GUARD_END("void cCharacterUnit::showBubble(Bool show, Bool user_clicked)")
}

Bool cCharacterUnit::getConversation()
{
    return m_bubbles && m_bubbles->isIconShown();
}

void cCharacterUnit::processPosition()
{
    GUARD_BEGIN
    const Vector2 from = getPosition();
    const Vector2 to = m_dst_position;
    // Also keeps the length below from being 0, which could not be divided by.
    if (to.x == from.x && to.y == from.y)
        return;
    Vector2 dir = to - from;
    // Scales the direction to length 1, so the speed is the same whichever way the character
    // walks: (3, 4) has length 5 and becomes (0.6, 0.8).
    const Float scale = 1.0f / std::sqrt(dir.x * dir.x + dir.y * dir.y);
    dir = Vector2(dir.x * scale, dir.y * scale);
    const Float step = getFrameDt() * unitSettings().unit_speed;
    const Vector2 next(from.x + dir.x * step, from.y + dir.y * step);
    cGameUnit::setPosition(next);
    // Reached or passed: the rest toward the destination no longer points
    // the way the character came.
    const Vector2 before = to - from;
    const Vector2 after = to - next;
    // The dot product turns negative once the step overshoots. From (0, 0) to (3, 0), a step of 5
    // gives 3 * -2 = -6, so the point is reached; a step of 2 gives 3 * 1 = 3, and the walk goes
    // on. An exact hit gives 0 and counts as reached.
    if (before.x * after.x + before.y * after.y <= 0.0f)
        cGameUnit::setDstPosition(to);
    GUARD_END("void cCharacterUnit::processPosition()")
}

void cCharacterUnit::turnSmoothly()
{
    GUARD_BEGIN
    const Float angle = m_direction_angle;
    const Float target = m_dst_angle;
    if (angle == target)
        return;
    const Float delta = cUtils::getAnglesDelta(angle, target);
    const Float rest = std::fabs(delta);
    const cUnitSettings& config = unitSettings();
    // A rest this small is closed in one go with the exact target, so no tiny steps follow.
    if (rest <= config.min_angle_delta)
    {
        cGameUnit::setDirectionAngle(target);
        return;
    }
    // Capped at the remaining angle, so a long frame cannot turn the character past its target.
    const Float turn = std::fmin(getFrameDt() * config.unit_turn_speed, rest);
    const Float sign = delta > 0.0f ? 1.0f : (delta < 0.0f ? -1.0f : 0.0f);
    // Not wrapped: crossing pi the short way leaves [-pi, pi] until the snap.
    cGameUnit::setDirectionAngle(angle + sign * turn);
    GUARD_END("void cCharacterUnit::turnSmoothly()")
}
