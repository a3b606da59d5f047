#include "units/process_finished.h"

#include <algorithm>
#include <vector>

#include "base/error.h"

using namespace Engine;

namespace
{

// In binding order, each function once.
std::vector<iLogic::fGameEvent>& boundEvents()
{
    static std::vector<iLogic::fGameEvent> s_events;
    return s_events;
}

void setLogicSlot(iLogic::fGameEvent _event)
{
    if (cLogic* logic = getLogic())
        logic->setOnProcessFinished(_event);
}

}  // namespace

void s_bindOnLogicProcessFinished(iLogic::fGameEvent _event, Bool _bind)
{
    GUARD_BEGIN
    if (!_event)
        return;
    std::vector<iLogic::fGameEvent>& events = boundEvents();
    const auto found = std::find(events.begin(), events.end(), _event);
    if (_bind)
    {
        // Installed on every bind, not only the first: a logic made after an
        // earlier bind gets the slot too.
        setLogicSlot(&s_onLogicProcessFinished);
        if (found == events.end())
            events.push_back(_event);
        return;
    }
    if (found != events.end())
        events.erase(found);
    if (events.empty())
        setLogicSlot(nullptr);
    GUARD_END("void s_bindOnLogicProcessFinished(iLogic::fGameEvent _event, Bool bind)")
}

void s_onLogicProcessFinished()
{
    GUARD_BEGIN
    const std::vector<iLogic::fGameEvent> pass = boundEvents();
    for (iLogic::fGameEvent event : pass)
        event();
    GUARD_END("void s_onLogicProcessFinished()")
}
