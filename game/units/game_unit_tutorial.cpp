// The unit the tutorial singles out, and the selection pictures of a unit's
// places, which the unit itself keeps placed.

#include "base/error.h"
#include "units/game_unit.h"
#include "units/unit_tips.h"
#include "units/view_state_button.h"

using namespace Engine;

namespace
{

const WString kWifi = u"Wifi";
const WString kBandIdlePoints = u"BandIdlePoints";

cGameUnitPtr& tutorTarget()
{
    static cGameUnitPtr s_target;
    return s_target;
}

// The target while the tip that singled it out keeps the game paused; then
// every unit's own frame work stands still.
cGameUnit*& publishedTutorTarget()
{
    static cGameUnit* s_published = nullptr;
    return s_published;
}

}  // namespace

cGameUnitPtr cGameUnit::getTutorTarget()
{
    return tutorTarget();
}

cGameUnit* cGameUnit::getPublishedTutorTarget()
{
    return publishedTutorTarget();
}

void cGameUnit::setTutorTarget(cGameUnitPtr _tutor_target)
{
    GUARD_BEGIN
    publishedTutorTarget() = nullptr;
    tutorTarget() = _tutor_target;
    // Publication is decided here only: a later change of the pause flag
    // neither publishes nor withdraws.
    if (_tutor_target && unitTips().isGamePausedByTip())
    {
        publishedTutorTarget() = _tutor_target.get();
        _tutor_target->enable();
    }
    GUARD_END("static void cGameUnit::setTutorTarget(cGameUnitPtr tutor_target)")
}

cViewStateButton* cGameUnit::getSelectionOfAccessPoint(Int _ap_idx)
{
    GUARD_BEGIN
    return getAccessPoint(_ap_idx).client_selection;
    GUARD_END("cViewStateButton* cGameUnit::getSelectionOfAccessPoint(int ap_idx)")
}

void cGameUnit::setPositionAndDeepOfOutsideSelection()
{
    GUARD_BEGIN
    if (getUnitClass() != kUnitClassTable && getName() != kWifi && getName() != kBandIdlePoints)
        return;
    if (m_access_points.empty())
        return;
    // A level above the tables is a fault of the data; nothing to place then.
    const Int level = getUpgradeLevel();
    if (level < 0 || std::size_t(level) >= m_access_points.size())
        return;
    for (cAccessPoint& point : m_access_points[std::size_t(level)])
        if (point.client_selection)
            point.client_selection->setPositionAndDeepOfOutsideSelection(this);
    GUARD_END("void cGameUnit::setPositionAndDeepOfOutsideSelection()")
}
