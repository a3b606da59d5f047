#include "base/error.h"
#include "level/game.h"
#include "level/game_config.h"
#include "staff/staff_unit.h"
#include "units/unit_categories.h"
#include "units/unit_upgrade.h"

using namespace Engine;

// What the level gives the staff: their walking speed, the staff resting in
// lazy idle, and the common queue of hot spots ranked by priority, with the
// move of one hot spot to its head.

namespace
{

constexpr UInt kMaxHotSpotPriorityLevel = UInt(getMaxHotSpotPriority());

}  // namespace

Bool compareHotSpots(cHotSpotPtr _first, cHotSpotPtr _second)
{
    return _first->getPriority() > _second->getPriority();
}

Float cGame::getStaffSpeed(cStaffUnitPtr _staff) const
{
    GUARD_BEGIN
    if (!_staff)
        return 0.0f;
    const cStaffUnitUpgrade* level = _staff->getCurrentStaffUpgrade();
    if (!level)
        return 0.0f;
    Float speed = getSysSpeedFactor() *
                  (_staff->getMoveSpeedSalarySatisfactionFactor() * level->getMoveSpeed());
    const Vector2& bounds = level->getMoveSpeedRange();
    if (speed <= bounds.x)
        speed = bounds.x;
    if (speed >= bounds.y)
        speed = bounds.y;
    return speed;
    GUARD_END("Float cGame::getStaffSpeed( cStaffUnitPtr staff ) const")
}

void cGame::getAllHotSpotsSortedByPriotity(HOT_SPOTS_LIST& _hotspots) const
{
    GUARD_BEGIN
    // The registry of offered hot spots, not the unit map: products offer
    // theirs without being level units.
    for (cGameUnit* unit : cGameUnit::getHotSpotUnits())
        if (const cHotSpotPtr hot_spot = unit->getSelfPtr())
            _hotspots.push_back(hot_spot);
    // std::list::sort is stable.
    _hotspots.sort(compareHotSpots);
    GUARD_END("void cGame::getAllHotSpotsSortedByPriotity( HOT_SPOTS_LIST& hotspots ) const")
}

void cGame::findStaffInLazyIdle(UNITS_LIST& _staffs_in_lazy_idle) const
{
    GUARD_BEGIN
    UNITS_LIST staffs;
    getUnitsByCategory(kCategoryStaff, staffs);
    for (const cGameUnitPtr& unit : staffs)
    {
        const auto staff = boost::dynamic_pointer_cast<cStaffUnit>(unit);
        if (!staff)
            continue;
        const cHotSpotPtr& job = staff->getStaffCurrentJob();
        if (job && job->getHotSpotType() == HST_LazyIdle)
            _staffs_in_lazy_idle.push_back(unit);
    }
    GUARD_END("void cGame::findStaffInLazyIdle( UNITS_LIST& staffs_in_lazy_idle ) const")
}

void cGame::moveToCommonQueueHead(cHotSpotPtr _hs)
{
    GUARD_BEGIN
    if (!_hs)
        return;
    const UInt increment = getGameConfig().IncrementHSPriotityForMoveToHead;
    // A gap above the top level cannot be kept at all.
    if (increment > kMaxHotSpotPriorityLevel)
        return;
    HOT_SPOTS_LIST hot_spots;
    getAllHotSpotsSortedByPriotity(hot_spots);
    auto top = hot_spots.begin();
    if (top != hot_spots.end() && *top == _hs)
        ++top;
    if (top == hot_spots.end())
        return;
    const cHotSpotPtr top_hs = *top;
    if (_hs->getPriorityLevel() > top_hs->getPriorityLevel())
        return;
    const UInt new_level = UInt(top_hs->getPriorityLevel()) + increment;
    if (new_level <= kMaxHotSpotPriorityLevel)
    {
        _hs->setPriority(Float(new_level));
        return;
    }
    // No room above the top: every hot spot moves down so that the top ends
    // at 7 - increment, and hs goes to 7.
    const Float lower = top_hs->getPriority() - Float(kMaxHotSpotPriorityLevel - increment);
    for (const cHotSpotPtr& hot_spot : hot_spots)
        hot_spot->adjustPriority(-lower);
    _hs->setPriority(Float(kMaxHotSpotPriorityLevel));
    GUARD_END("void cGame::moveToCommonQueueHead( cHotSpotPtr hs )")
}
