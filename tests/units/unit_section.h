#pragma once
// The unit section of a saved game, written and read in the order the game's
// saved-game code uses: every unit neither destroyed nor staff first
// memorizes its activity (its job and, for a client, its pending steps),
// then the number of units and the unique-id counter, the tag, one header
// per registered unit (units of the category "order_unit"
// first, then the others, each group in registry order), the tag, one record
// per unit in the same order, the tag. Reading marks the level (when there
// is one) as continued from a saved game, takes the registry snapshot for
// the headers, reads the records, runs post_load on every unit not saved
// as destroyed, clears that flag everywhere and restores the counter. Tests
// and the benchmark drive saved units through it until the game's own file
// exists.

#include <vector>

#include "files/i_file.h"
#include "level/game.h"
#include "units/game_unit.h"
#include "units/unit_record_io.h"

namespace UnitSection
{

inline std::vector<cGameUnit*> unitsInSaveOrder()
{
    std::vector<cGameUnit*> orders;
    std::vector<cGameUnit*> others;
    for (cGameUnit* unit : cGameUnit::getAllUnits())
        (unit->isCategoryOf(Engine::WString(u"order_unit")) ? orders : others).push_back(unit);
    orders.insert(orders.end(), others.begin(), others.end());
    return orders;
}

// Staff keep their jobs their own way.
inline bool isStaff(const cGameUnit* _unit)
{
    const eUnitClass unit_class = _unit->getUnitClass();
    return unit_class >= kUnitClassPlayer && unit_class <= kUnitClassMusician;
}

inline void save(Engine::iFile& _file)
{
    using namespace Engine;
    const std::vector<cGameUnit*> units = unitsInSaveOrder();
    for (cGameUnit* unit : units)
        if (!unit->isDestroyed() && !isStaff(unit))
            unit->memorizeActivity();
    _file << Int(units.size()) << cGameUnit::getUniqueIdCounter() << kUnitRecordTag;
    for (cGameUnit* unit : units)
        unit->s_save(_file);
    _file << kUnitRecordTag;
    for (cGameUnit* unit : units)
        unit->save(_file);
    _file << kUnitRecordTag;
}

// The units read, in file order. A damaged section throws the loader's error;
// the units made until then are in _units, for the caller to end.
inline void load(Engine::iFile& _file, std::vector<cGameUnitPtr>& _units)
{
    using namespace Engine;
    Int count = -1;
    Int counter = 0;
    Int tag = 0;
    _file >> count >> counter >> tag;
    // A header takes 33 bytes at least.
    if (count < 0 || tag != kUnitRecordTag || ULong(count) > _file.getSize() / 33)
        throwSaveFileError(_file);
    // Units restored from here on know that the level goes on from a save.
    if (cGame* game = getGame())
        game->setLoadedGame(true);
    struct sSnapshot
    {
        sSnapshot() { cGameUnit::takeRegistrySnapshot(); }
        ~sSnapshot() { cGameUnit::clearRegistrySnapshot(); }
    };
    {
        sSnapshot snapshot;
        for (Int i = 0; i < count; ++i)
            _units.push_back(cGameUnit::s_load(_file));
    }
    tag = 0;
    _file >> tag;
    if (tag != kUnitRecordTag)
        throwSaveFileError(_file);
    for (const cGameUnitPtr& unit : _units)
        unit->load(_file);
    tag = 0;
    _file >> tag;
    if (tag != kUnitRecordTag)
        throwSaveFileError(_file);
    for (const cGameUnitPtr& unit : _units)
        if (!unit->getAlredyLoadedDestroyedFlag())
            unit->post_load();
    cGameUnit::resetAlredyLoadedDestroyedFlagInAllObjects();
    cGameUnit::setUniqueIdCounter(counter);
}

}  // namespace UnitSection
