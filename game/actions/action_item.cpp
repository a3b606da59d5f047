/*
 * Keeps the state shared by actions: the flags, the saved record, an optional progress bar and the
 * notification signals. start(), finish() and cancel() change the flags first and then go through
 * notify(), so a callback sees the new state. notify() takes the owning pointer from selfPtr(),
 * which means none of the three works on an action outside a shared pointer. The bar is reached
 * through m_progress alone, and progressOff() is where it is given up, also on a failed load and
 * at destruction.
 */
#include "actions/action_item.h"

#include <boost/signals2/signal.hpp>
#include <cstdint>

#include "actions/walk_floor.h"
#include "base/error.h"
#include "files/i_file.h"
#include "files/xml.h"
#include "resources/resource_manager.h"
#include "ui/scavenger.h"
#include "units/game_unit.h"
#include "units/unit_progress.h"

using namespace Engine;

namespace
{

// Indexed by the value of eActionType, so the order must match the enum. A kind added without a
// name here would leave a null entry at the end, and getActionTypeName() would return it, since
// its range check looks at AT_Count alone.
const char* const kActionTypeNames[AT_Count] = {
    "AT_Unknown",
    "AT_BaseActions",
    "AT_Animation",
    "AT_Wait",
    "AT_State",
    "AT_Unpark",
    "AT_Move",
    "AT_MoveAlongTrajectory",
    "AT_MoveThroughQueue",
    "AT_MoveToUnit",
    "AT_BabbleWithClient",
    "AT_ClientWaitStaff",
    "AT_DropOnFloor",
};

const char* const kProgressLayout = "ui/unitprogress.xml";

}  // namespace

const char* getActionTypeName(Int _type)
{
    return _type >= 0 && _type < AT_Count ? kActionTypeNames[_type] : "";
}

struct cActionItem::sSignals
{
    boost::signals2::signal<void(cActionItemPtr)> started;
    boost::signals2::signal<void(cActionItemPtr)> finished;
    boost::signals2::signal<void(cActionItemPtr)> cancelled;
};

cActionItem::cActionItem(Int _type) : m_type(_type), m_signals(std::make_unique<sSignals>()) {}

// The call to progressOff() resolves to this class's version here, even if a derived class
// overrides it, because the derived part is already gone.
cActionItem::~cActionItem() noexcept(false)
{
    GUARD_BEGIN
    if (m_progress)
        progressOff();
    GUARD_END("cActionItem::~cActionItem()")
}

cActionItemPtr cActionItem::selfPtr()
{
    // The lock yields nothing on an action built on the stack, and also during construction and
    // destruction, so no notification can be sent from a constructor or destructor.
    cActionItemPtr self = weak_from_this().lock();
    if (!self)
        throw "cActionItem: the action is not owned by a shared pointer";
    return self;
}

void cActionItem::notify(eSignal _signal)
{
    // The own pointer lives until every callback has returned, whatever the
    // callbacks do with the owner's pointer.
    const cActionItemPtr self = selfPtr();
    switch (_signal)
    {
        case S_Started:
            m_signals->started(self);
            break;
        case S_Finished:
            m_signals->finished(self);
            break;
        case S_Cancelled:
            m_signals->cancelled(self);
            break;
    }
}

void cActionItem::save(iFile& _file, const std::map<cGameUnitPtr, Int>& /*_ids*/)
{
    GUARD_BEGIN
    const std::uint32_t type = std::uint32_t(m_type);
    // The kind is split by shifts, so the bytes don't depend on the machine's byte order: a
    // running AT_Move (6) is written as 6, 0, 0, 0, 1, 0. The cancelled flag, the callbacks and
    // the bar are not part of the record.
    const std::uint8_t record[6] = {
        std::uint8_t(type & 0xFFu),         std::uint8_t((type >> 8) & 0xFFu),
        std::uint8_t((type >> 16) & 0xFFu), std::uint8_t((type >> 24) & 0xFFu),
        std::uint8_t(m_active ? 1 : 0),     std::uint8_t(m_paused ? 1 : 0),
    };
    if (_file.write(record, sizeof(record)) != sizeof(record))
        throw "the action record could not be written";
    GUARD_END("void cActionItem::save(iFile& saver, std::map<cGameUnitPtr, Int>& units)")
}

void cActionItem::load(iFile& _file, const std::vector<cGameUnitPtr>& /*_units*/)
{
    GUARD_BEGIN
    std::uint8_t flags[2] = {0, 0};
    // Two bytes, not the six that save() writes: the file must already stand behind the four bytes
    // of the kind.
    if (_file.read(flags, sizeof(flags)) != sizeof(flags))
        throw "the action record is cut short";
    // Both flags are checked before either is stored, so a bad record leaves the action's flags as
    // they were.
    if (flags[0] > 1 || flags[1] > 1)
        throw "the action record holds a flag that is neither 0 nor 1";
    m_active = flags[0] != 0;
    m_paused = flags[1] != 0;
    GUARD_END("void cActionItem::load(iFile& loader, std::vector<cGameUnitPtr>& units)")
}

void cActionItem::progressOn(cGameUnitPtr _for_unit, Bool _inverse)
{
    GUARD_BEGIN
    // One bar at a time: a bar already shown would stay on the level.
    if (m_progress)
        progressOff();
    if (!_for_unit)
        throw "cActionItem::progressOn(): no unit to show the bar over";
    cView* level = getWalkFloor().getLevelView();
    if (!level)
        throw "cActionItem::progressOn(): there is no level to show the bar on";
    cResourceManager* resources = getResourceManager();
    if (!resources)
        throw "Resource manager is not created.";
    // Taken once, when the bar is made; nothing in this class moves the bar if the unit moves
    // later.
    const Vector2 position = _for_unit->getPosition() + _for_unit->getProgressOffset();
    cUnitProgress* bar = new cUnitProgress(level, _inverse);
    // Stored before the layout is loaded, so that progressOff() in the handler below can find the
    // half-made bar and discard it.
    m_progress = bar;
    iXML* layout = resources->getXML(kProgressLayout);
    try
    {
        bar->loadXML(layout);
    }
    catch (...)
    {
        layout->release();
        progressOff();
        throw;
    }
    layout->release();
    bar->setPosition(position);
    bar->show();
    GUARD_END("void cActionItem::progressOn(cGameUnitPtr forUnit, Bool inverse)")
}

void cActionItem::setProgressValue(Float _value)
{
    GUARD_BEGIN
    if (m_progress)
        m_progress->setValue(_value);
    GUARD_END("void cActionItem::setProgressValue(Float value)")
}

void cActionItem::progressOff()
{
    GUARD_BEGIN
    if (!m_progress)
        return;
    // The member is cleared before the bar is discarded, so a nested call finds no bar and returns
    // instead of discarding it twice.
    cUnitProgress* bar = m_progress;
    m_progress = nullptr;
    discard(bar, KORVANE_WHERE);
    GUARD_END("void cActionItem::progressOff()")
}

void cActionItem::start()
{
    GUARD_BEGIN
    m_active = true;
    notify(S_Started);
    GUARD_END("void cActionItem::start()")
}

void cActionItem::finish()
{
    GUARD_BEGIN
    m_active = false;
    notify(S_Finished);
    GUARD_END("void cActionItem::finish()")
}

void cActionItem::cancel()
{
    // The cancelled flag stays set for good: start() does not clear it, so an action started again
    // after a cancel still reports isCancelled().
    GUARD_BEGIN
    m_active = false;
    m_cancelled = true;
    notify(S_Cancelled);
    GUARD_END("void cActionItem::cancel()")
}

void cActionItem::connectFinished(const fNotification& _callback)
{
    m_signals->finished.connect(_callback);
}

void cActionItem::connectCancelled(const fNotification& _callback)
{
    m_signals->cancelled.connect(_callback);
}
