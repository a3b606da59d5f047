// Continuing a saved day: the file read into the level being built, then
// deleted, so that a saved day is continued once. Every count, id and tag is
// checked as it is read; a file that fails is set aside as ".damaged" before
// its error leaves, so that it is never offered again but is not lost.

#include <algorithm>
#include <cmath>
#include <limits>
#include <memory>
#include <vector>

#include "base/error.h"
#include "base/log.h"
#include "clients/generator.h"
#include "clients/member_unit.h"
#include "files/file_manager.h"
#include "files/i_file.h"
#include "hud/level_ui.h"
#include "level/game.h"
#include "level/game_config.h"
#include "staff/staff_unit.h"
#include "units/unit_record_io.h"

using namespace Engine;

namespace
{

// The smallest unit header: tag, destroyed flag, two empty names, two
// levels, the position, the unique id, tag.
constexpr ULong kSmallestHeader = 33;

ULong positionOf(iFile& _file)
{
    return _file.seek(0, SF_CURRENT);
}

void expectTag(iFile& _file)
{
    Int tag = 0;
    _file >> tag;
    if (tag != kUnitRecordTag)
        throwSaveFileError(_file);
}

void readFiniteTime(iFile& _file, Float& _value)
{
    _file >> _value;
    if (!std::isfinite(_value))
        throwSaveFileError(_file);
}

std::vector<cGameUnitPtr> allUnits()
{
    std::vector<cGameUnitPtr> units;
    for (cGameUnit* unit : cGameUnit::getAllUnits())
        if (cGameUnitPtr self = unit->getSelfPtr())
            units.push_back(self);
    return units;
}

Bool isStaff(const cGameUnitPtr& _unit)
{
    return dynamic_cast<const cStaffUnit*>(_unit.get()) != nullptr;
}

// The reader's pool of units to reuse by name, for as long as the headers
// are read.
struct sRegistrySnapshot
{
    sRegistrySnapshot() { cGameUnit::takeRegistrySnapshot(); }
    ~sRegistrySnapshot() { cGameUnit::clearRegistrySnapshot(); }
    sRegistrySnapshot(const sRegistrySnapshot&) = delete;
    sRegistrySnapshot& operator=(const sRegistrySnapshot&) = delete;
};

}  // namespace

void cGame::loadGame()
{
    GUARD_BEGIN
    setLoadedGame(true);
    // Cleared once the units run again, and on the way out of a failure.
    struct sLoadingFlag
    {
        cGame& game;
        ~sLoadingFlag() { game.setLoadedGame(false); }
    };
    {
        sLoadingFlag loading{*this};
        for (const cGameUnitPtr& unit : allUnits())
            if (isStaff(unit))
                unit->cancel();
        for (const cGameUnitPtr& unit : allUnits())
            if (!isStaff(unit))
                unit->cancel();
        try
        {
            loadBin();
            for (const cGameUnitPtr& unit : allUnits())
                if (!unit->isDestroyed())
                    unit->setState(unit->getState());
        }
        catch (...)
        {
            keepUnreadSavedDay();
            throw;
        }
        // A saved day is continued once.
        if (getGameConfig().isSavedStateExist())
            getGameConfig().deleteSavedState();
    }
    for (const cGameUnitPtr& unit : allUnits())
    {
        auto* staff = dynamic_cast<cStaffUnit*>(unit.get());
        if (!staff || unit->getUnitClass() == kUnitClassCourier ||
            unit->getUnitClass() == kUnitClassMusician)
            continue;
        if (unit->isBought())
            staff->lookForJob();
        else
            unit->setState(US_HIDDEN);
    }
    if (m_level_ui)
        m_level_ui->initWatch();
    GUARD_END("void cGame::loadGame()")
}

void cGame::loadBin()
{
    GUARD_BEGIN
    cGameConfig& config = getGameConfig();
    if (!config.isSavedStateExist())
        return;
    cFileManager* files = getFileManager();
    if (!files)
        throw "File manager is not created.";
    std::unique_ptr<iFile> file(files->open(config.makeStoredLevelFullFileName()));
    readSavedGame(*file);
    file->close();
    GUARD_END("void cGame::loadBin()")
}

void cGame::keepUnreadSavedDay()
{
    // Left under its name, the file would be offered and fail again on every
    // later continue. Setting it aside must not hide the error that brought
    // it here.
    m_unread_saved_day.clear();
    try
    {
        cGameConfig& config = getGameConfig();
        if (config.isSavedStateExist())
            m_unread_saved_day = config.setSavedStateAside();
    }
    catch (const String& _error)
    {
        writeLogLine(u"error", "The saved day can't be set aside: " + _error);
    }
    catch (...)
    {
        writeLogLine(u"error", "The saved day can't be set aside.");
    }
}

void cGame::readSavedDiary(iFile& _file)
{
    const ULong start = positionOf(_file);
    for (std::size_t i = 0; i < m_tasks.size(); ++i)
    {
        Int progress = 0;
        Bool completed = false;
        _file >> progress;
        if (progress < 0)
            throwSaveFileError(_file);
        _file >> completed;
    }
    _file.seek(Long(start), SF_BEGIN);
    loadTaskDiaryFromBin(_file);
}

void cGame::readSavedGenerator(iFile& _file)
{
    if (!m_generator)
        throw "cGame::loadBin(). No generator";
    const ULong start = positionOf(_file);
    Float time = 0.0f;
    readFiniteTime(_file, time);
    readFiniteTime(_file, time);
    readFiniteTime(_file, time);
    Bool expired = false;
    _file >> expired;
    Int day_part = 0;
    _file >> day_part;
    if (day_part < 0 || day_part > 4)
        throwSaveFileError(_file);
    readFiniteTime(_file, time);
    Int generated = 0;
    _file >> generated;
    if (generated < 0 || generated > m_generator->getClientsNumber())
        throwSaveFileError(_file);
    _file.seek(Long(start), SF_BEGIN);
    m_generator->load(_file);
}

void cGame::readSavedGame(iFile& _file)
{
    // The head was checked before the level was built.
    UInt complete = 0;
    Bool timed = false;
    Int unit_types = 0;
    _file >> complete >> timed >> unit_types;
    readSavedDiary(_file);
    readSavedGenerator(_file);

    _file >> m_courier_pending >> m_global_score >> m_day_clients_count >> m_level_score >>
        m_earned_money >> m_total_expenses >> m_staff_salaries >> m_level_time_expired >>
        m_clients_left >> m_served_clients >> m_satisfied_today >> m_unsatisfied_today;
    _file >> m_pleasure_sum;
    if (!std::isfinite(m_pleasure_sum))
        throwSaveFileError(_file);
    _file >> m_delivered_orders >> m_staff_drinks >> m_player_drinks >> m_total_player_drinks >>
        m_player_clicked;
    Float mood_speed = 1.0f;
    _file >> mood_speed;
    if (!std::isfinite(mood_speed))
        throwSaveFileError(_file);
    if (m_mood_speed_factor)
        m_mood_speed_factor->set(mood_speed);

    Int unit_count = -1;
    _file >> unit_count;
    const ULong at = positionOf(_file);
    const ULong left = _file.getSize() > at ? _file.getSize() - at : 0;
    if (unit_count < 0 || ULong(unit_count) > left / kSmallestHeader)
        throwSaveFileError(_file);
    Int level_unit_count = -1;
    _file >> level_unit_count;
    if (level_unit_count < 0 || level_unit_count > unit_count)
        throwSaveFileError(_file);
    Int next_unique_id = -1;
    _file >> next_unique_id;
    // The counter is raised past every id in use, so the largest id cannot
    // be one.
    if (next_unique_id < 0 || next_unique_id == std::numeric_limits<Int>::max())
        throwSaveFileError(_file);
    expectTag(_file);

    // Units ended before the file was read wait for deferred deletion; the
    // reader never reuses them, so they are no units of the saved day. They
    // give up their ids, which the saved units take again: a link read by id
    // must never find one of them.
    Int waiting_for_deletion = 0;
    std::vector<cGameUnit*> ended;
    for (cGameUnit* unit : cGameUnit::getAllUnits())
        if (unit->isDestroyed())
            ended.push_back(unit);
    for (cGameUnit* unit : ended)
    {
        unit->setUniqueId(-1);
        ++waiting_for_deletion;
    }

    std::vector<cGameUnitPtr> loaded;
    {
        sRegistrySnapshot pool;
        for (Int i = 0; i < unit_count; ++i)
            loaded.push_back(cGameUnit::s_load(_file));
    }
    expectTag(_file);
    for (const cGameUnitPtr& unit : loaded)
        unit->load(_file);
    expectTag(_file);

    const UNITS_MAP level_units = m_units;
    for (const cGameUnitPtr& unit : loaded)
        if (!unit->getAlredyLoadedDestroyedFlag())
            unit->post_load();
    cGameUnit::resetAlredyLoadedDestroyedFlagInAllObjects();
    loaded.clear();

    // Two units of one id would break every registry keyed by it.
    Int next_free_id = 0;
    for (cGameUnit* unit : cGameUnit::getAllUnits())
        if (unit->getUniqueId() >= next_free_id)
            next_free_id = unit->getUniqueId() + 1;
    cGameUnit::setUniqueIdCounter(std::max(next_unique_id, next_free_id));

    // Groups that left during the continued day count down from the groups
    // seated when it was saved.
    Int groups = 0;
    for (cGameUnit* unit : cGameUnit::getAllUnits())
        if (unit->getUnitClass() == kUnitClassGroupMember && !unit->isDestroyed())
            if (const auto* member = dynamic_cast<const cMemberUnit*>(unit))
                if (member->isBoss())
                    ++groups;
    if (m_generator)
        m_generator->setGroupsNumber(groups);

    if (cGameUnit::getLiveUnitsCount() - waiting_for_deletion != unit_count ||
        Int(level_units.size()) != level_unit_count)
        throw "cGame::loadBin(). Save file is damaged";
}
