// The larder's door, its count of staff inside, its record and its life on
// the level.

#include "units/larder_unit.h"

#include "base/error.h"
#include "core/timer.h"
#include "units/unit_record_io.h"
#include "units/view_state.h"
#include "units/view_state_button.h"

using namespace Engine;

namespace
{

const char* const kDoorId = "door";

}  // namespace

cGameUnitWeakPtr cLarderUnit::tutorialBox;

cLarderUnit::cLarderUnit(UnitTypeId _type, cView* _parent, eUnitClass _unit_class)
    : cStaticUnit(_type, _parent, _unit_class)
{
}

cLarderUnit::~cLarderUnit() noexcept(false)
{
    GUARD_BEGIN
    m_state_function = nullptr;
    m_next_state_function = nullptr;
    GUARD_END("\"cLarderUnit::~cLarderUnit()\"")
}

cViewStateButton* cLarderUnit::getDoor() const
{
    const cViewState* state = getCurrentViewState();
    return state ? state->getStateItemButton(String(kDoorId)) : nullptr;
}

void cLarderUnit::showDoor(cViewStateButton* _door, Bool _open)
{
    if (_open)
    {
        // The last frame is the count less one: 12 frames give 11. A count of 0 stays at 0, since
        // the unsigned subtraction would wrap round.
        const UInt frames = _door->getFramesCount();
        _door->setAnimFrame(frames > 0 ? frames - 1 : 0);
        _door->setAnimFlow(kDoorOpening);
    }
    else
    {
        _door->setAnimFrame(0);
        _door->setAnimFlow(kDoorClosing);
    }
}

Float cLarderUnit::playEntrance()
{
    GUARD_BEGIN
    ++m_staff_inside;
    // The count is already raised, so 1 means this arrival found the larder empty. Later arrivals
    // leave the door's direction alone.
    if (m_staff_inside == 1)
    {
        // A closing that was still to come is off: someone is inside again.
        m_state_function = nullptr;
        m_next_state_function = nullptr;
        // From where it stands: a closing door turns back on the spot.
        if (cViewStateButton* door = getDoor())
            door->setAnimFlow(kDoorOpening);
    }
    // Later arrivals ask too, as the door may still be opening when they reach it.
    return getWaitTimeForOpenDoor();
    GUARD_END("\"Float cLarderUnit::playEntrance()\"")
}

void cLarderUnit::playExit(Bool _need_delay)
{
    GUARD_BEGIN
    if (m_staff_inside == 0)
        return;
    // Tested before the count drops, so 1 means the last one is leaving.
    if (m_staff_inside == 1)
    {
        if (_need_delay)
        {
            // Only the wait is set up here; process() runs it down. The count still falls to 0 at
            // once, so an arrival during the wait counts as the first again and calls the closing
            // off.
            m_wait_timer = m_exit_delay;
            m_state_function = &cLarderUnit::waitPlayingAnimation;
            m_next_state_function = &cLarderUnit::closeDoor;
        }
        else
            closeDoor();
    }
    --m_staff_inside;
    GUARD_END("void cLarderUnit::playExit(Bool need_delay)")
}

Float cLarderUnit::getWaitTimeForOpenDoor()
{
    GUARD_BEGIN
    cViewStateButton* door = getDoor();
    if (!door || door->getAnimFlow() != kDoorOpening)
        return 0.0f;
    // With a clip of 1.0 at position 0.2 the wait is 0.3; at 0.7 the difference is -0.2 and the
    // answer is 0.
    const Float wait = door->getAnimLength() / 2.0f - door->getAnimPosition();
    return wait > 0.0f ? wait : 0.0f;
    GUARD_END("\"Float cLarderUnit::getWaitTimeForOpenDoor()\"")
}

void cLarderUnit::closeDoor()
{
    GUARD_BEGIN
    // The door runs back from where it is and rests closed.
    if (cViewStateButton* door = getDoor())
        door->setAnimFlow(kDoorClosing);
    GUARD_END("void cLarderUnit::closeDoor()")
}

void cLarderUnit::waitPlayingAnimation()
{
    GUARD_BEGIN
    m_wait_timer -= getFrameDt();
    // A timer at exactly 0 waits one more frame. From 0.8 with frames of 0.25 the door closes on
    // the fourth call, at about -0.2.
    if (!(m_wait_timer < 0.0f))
        return;
    if (!m_next_state_function)
        return;
    // Copied and both pointers cleared before the call, so the step runs once and could set up a
    // new wait without having it wiped afterwards.
    const fStateFunc next = m_next_state_function;
    m_next_state_function = nullptr;
    m_state_function = nullptr;
    (this->*next)();
    GUARD_END("\"void cLarderUnit::waitPlayingAnimation()\"")
}

void cLarderUnit::process()
{
    GUARD_BEGIN
    cGameUnit::process();
    // While a tutorial target is published the countdown stands still, and it goes on later from
    // the same value.
    if (getPublishedTutorTarget())
        return;
    if (m_state_function)
        (this->*m_state_function)();
    GUARD_END("\"void cLarderUnit::process()\"")
}

void cLarderUnit::save(iFile& _saver)
{
    GUARD_BEGIN
    cStaticUnit::save(_saver);
    // Only the count is added to the record; a pending closing and its timer are not.
    _saver << m_staff_inside;
    GUARD_END("\"void cLarderUnit::save(iFile& saver)\"")
}

void cLarderUnit::load(iFile& _loader)
{
    GUARD_BEGIN
    cStaticUnit::load(_loader);
    // Must read in the order save() writes: the base record, then the count.
    _loader >> m_staff_inside;
    GUARD_END("\"void cLarderUnit::load(iFile& loader)\"")
}

void cLarderUnit::post_load()
{
    GUARD_BEGIN
    cGameUnit::post_load();
    // The staff restored inside leave through the open door.
    if (m_staff_inside > 0)
        if (cViewStateButton* door = getDoor())
            showDoor(door, true);
    GUARD_END("\"void cLarderUnit::post_load()\"")
}

void cLarderUnit::onStateChanged()
{
    GUARD_BEGIN
    cGameUnit::onStateChanged();
    if (getState() == US_HIDDEN)
        return;
    // A freshly bound view state shows its door closed, whoever is inside.
    if (cViewStateButton* door = getDoor())
    {
        door->setAnimPosition(0.0f);
        door->setAnimFlow(kDoorClosing);
    }
    GUARD_END("\"void cLarderUnit::onStateChanged()\"")
}

void cLarderUnit::onStartLevel()
{
    GUARD_BEGIN
    setState(US_IDLE);
    GUARD_END("void cLarderUnit::onStartLevel()")
}

void cLarderUnit::cancel()
{
    GUARD_BEGIN
    cGameUnit::cancel();
    // Dropped before the view state is checked, so that a pending closing goes even when no view
    // state is bound.
    m_state_function = nullptr;
    m_next_state_function = nullptr;
    if (!getCurrentViewState())
        return;
    // The count is kept, so the staff still inside can each be counted out by playExit().
    if (cViewStateButton* door = getDoor())
        showDoor(door, m_staff_inside > 0);
    GUARD_END("\"void cLarderUnit::cancel()\"")
}
