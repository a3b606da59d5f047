// Leaving a running day: the units made ready and the level written to the
// saved state of the profile and game mode. The file is written to a
// temporary file and put in place only once complete, so that a write cut
// short leaves no saved state to offer.

#include <memory>
#include <vector>

#include "base/error.h"
#include "clients/generator.h"
#include "files/atomic_file.h"
#include "files/file_manager.h"
#include "level/game.h"
#include "level/game_config.h"
#include "profiles/profile.h"
#include "staff/staff_kinds.h"
#include "staff/staff_unit.h"
#include "tutorial/tutorial_manager.h"
#include "units/unit_record_io.h"
#include "units/units_config.h"

using namespace Engine;

namespace
{

// The registered units that are not destroyed, held while the caller works
// on them: cancelling one may end another.
std::vector<cGameUnitPtr> liveUnits()
{
    std::vector<cGameUnitPtr> units;
    for (cGameUnit* unit : cGameUnit::getAllUnits())
        if (!unit->isDestroyed())
            if (cGameUnitPtr self = unit->getSelfPtr())
                units.push_back(self);
    return units;
}

Bool isStaff(const cGameUnitPtr& _unit)
{
    return dynamic_cast<const cStaffUnit*>(_unit.get()) != nullptr;
}

// Both unit sections list the orders first, then every other unit, each in
// the registry's order. A unit destroyed in this frame, still waiting for its
// deletion, is no part of the day: rebuilt from its header it would lack the
// places the level file gave it, and its record, written with them, would
// make the whole file unreadable.
std::vector<cGameUnit*> unitsInSaveOrder()
{
    std::vector<cGameUnit*> orders;
    std::vector<cGameUnit*> others;
    for (cGameUnit* unit : cGameUnit::getAllUnits())
        if (!unit->isDestroyed())
            (unit->isCategoryOf(WString(u"order_unit")) ? orders : others).push_back(unit);
    orders.insert(orders.end(), others.begin(), others.end());
    return orders;
}

}  // namespace

void cGame::saveGame()
{
    GUARD_BEGIN
    // Before a player is chosen there is no saved state to write to.
    if (!cProfile::instance())
        return;
    m_saved = true;
    struct sSavingFlag
    {
        cGame& game;
        ~sSavingFlag() { game.m_saved = false; }
    } saving{*this};

    if (cTutorialManager* tutorial = getTutorialManager())
        tutorial->cancelActiveTip();
    // A drag needs an empty hand, so it is ended before the hand is emptied.
    if (m_staff_drag_mode == 1 || m_staff_drag_mode == 2)
        onUnClick();
    if (m_player_unit)
        m_player_unit->deleteHoldingProduct();

    std::vector<cGameUnitPtr> units = liveUnits();
    for (const cGameUnitPtr& unit : units)
    {
        auto* staff = dynamic_cast<cStaffUnit*>(unit.get());
        if (!staff || unit->isDestroyed() || !staff->isStaffWork())
            continue;
        staff->unparkStaff();
        if (const cGameUnitPtr job = staff->getStaffCurrentJob())
            job->returnProcessing(false);
    }
    for (const cGameUnitPtr& unit : units)
        if (!unit->isDestroyed() && !isStaff(unit))
            unit->memorizeActivity();
    for (const cGameUnitPtr& unit : units)
        if (!unit->isDestroyed() && isStaff(unit))
            unit->cancel();
    for (const cGameUnitPtr& unit : units)
        if (!unit->isDestroyed() && !isStaff(unit))
            unit->cancel();
    units.clear();

    getGameConfig().deleteSavedState();
    saveBin();
    GUARD_END("void cGame::saveGame()")
}

void cGame::saveBin()
{
    GUARD_BEGIN
    cFileManager* files = getFileManager();
    if (!files)
        throw "File manager is not created.";
    std::unique_ptr<cAtomicFile> file(
        files->createAtomic(getGameConfig().makeStoredLevelFullFileName()));
    iFile& saver = *file;
    const cUnitsConfig* units_config = getUnitsConfig();
    saver << UInt(0) << getGameConfig().isTimedMode()
          << Int(units_config ? units_config->getUnitTypesCount() : 0);
    saveTaskDiaryToBin(saver);
    if (!m_generator)
        throw "cGame::saveBin(). No generator";
    m_generator->save(saver);
    saver << m_courier_pending << m_global_score << m_day_clients_count << m_level_score
          << m_earned_money << m_total_expenses << m_staff_salaries << m_level_time_expired
          << m_clients_left << m_served_clients << m_satisfied_today << m_unsatisfied_today
          << m_pleasure_sum << m_delivered_orders << m_staff_drinks << m_player_drinks
          << m_total_player_drinks << m_player_clicked
          << (m_mood_speed_factor ? m_mood_speed_factor->getValue() : 1.0f);

    const std::vector<cGameUnit*> units = unitsInSaveOrder();
    Int level_units = 0;
    for (const auto& entry : m_units)
        if (entry.second && !entry.second->isDestroyed())
            ++level_units;
    saver << Int(units.size()) << level_units << cGameUnit::getUniqueIdCounter()
          << kUnitRecordTag;
    for (cGameUnit* unit : units)
        unit->s_save(saver);
    saver << kUnitRecordTag;
    for (cGameUnit* unit : units)
        unit->save(saver);
    saver << kUnitRecordTag;

    saver.seek(0, SF_BEGIN);
    saver << UInt(1);
    file->commit();
    GUARD_END("void cGame::saveBin()")
}
