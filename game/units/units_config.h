#pragma once
// The unit-type registry: hands out the ids by which the game names unit
// types and categories, keeps one type record per type id, and builds the
// records from "Units/Units.xml" when it is constructed. Ids are dense from 0
// in the order the names are first asked for and are never withdrawn; any
// lookup of a name not yet known registers it, so a lookup never fails, and
// getUnitType() of an id without a record answers an empty pointer.
// Units.xml items are walked in the XML loader's child order (by tag name,
// then document order), whatever their tag names; an item with an empty
// "Name" is skipped and takes no id.
//
// It also creates client types at run time (courier clients, band members)
// and keeps in the player profile, behind the game-mode prefix, whether each
// upgradable unit is bought: its upgrade level plus one, 0 when not bought.
//
// Created once by the first level object and kept for the rest of the run.

#include <map>

#include "base/engine_string.h"
#include "base/singleton.h"
#include "units/game_unit.h"
#include "units/unit_ids.h"
#include "units/unit_type.h"

namespace Engine
{
class iXML;
}

// Types of one category, in ascending type id.
using UNIT_TYPES_LIST = std::map<UnitTypeId, cUnitTypePtr>;

class cUnitsConfig : public Engine::cSingleton<cUnitsConfig>
{
public:
    // Throws "Object already exist." while another registry exists; an error
    // of Units.xml or of an item passes on.
    cUnitsConfig();
    ~cUnitsConfig() override;

    void loadUnitTypes();
    // The record of the class that the item's lower-cased "Category" selects,
    // registered under the name (replacing a record the name had) and loaded
    // from the item. When loading fails the names stay registered and the old
    // record stays.
    cUnitTypePtr createUnitType(const Engine::WString& _name, const Engine::iXML* _item_xml);

    UnitTypeId getUnitTypeId(const Engine::WString& _type_name) const;
    cUnitTypePtr getUnitType(UnitTypeId _type) const;
    // The number of unit types registered.
    Engine::Int getUnitTypesCount() const { return Engine::Int(m_types.size()); }
    UnitCategoryId getUnitCategoryId(const Engine::WString& _category_name) const;
    UnitCategoryId createUnitIntCategory(const Engine::WString& _category_name);
    // Whether the id is that of the name (registering the name when new).
    Engine::Bool isUnitCategory(UnitCategoryId _id, const Engine::WString& _category_name) const;
    // Adds the records of that category; entries already in the list stay.
    void getUnitTypesByCategory(const Engine::WString& _category_name,
                                UNIT_TYPES_LIST& _unit_types) const;

    // Stores the unit's state, then that of every unit of its master list
    // found on the running level. A unit with a master list needs a running
    // level: without one it fails before storing anything.
    void saveUnitInProfile(cGameUnitPtr _unit);
    // Stores up_level plus one under the id; -1 stores the unit as not bought.
    void saveUnitInProfile(const Engine::WString& _unit_id, Engine::Int _up_level);
    // The bought unit's upgrade level; -1 when not bought or never stored.
    Engine::Int loadUnitFromProfile(const Engine::WString& _unit_id);

    // A new client type with defaults, not read from XML, under the name, with
    // as many default levels as the type "courier" has (one when "courier"
    // has no record). A new record each call, under the same id.
    cUnitTypePtr createClientCourierUnitType(const Engine::WString& _name);
    // The client type of the name; created and read from the item only when
    // the name has no record yet.
    cUnitTypePtr createClientMusicianUnitType(const Engine::WString& _name,
                                              const Engine::iXML* _item_xml);

private:
    using NAME_TO_ID = std::map<Engine::WString, Engine::Int>;

    // The id of the name, registering it with the next id when new.
    static Engine::Int lookupOrRegister(NAME_TO_ID& _map, const Engine::WString& _name);
    // The value stored for a unit: its level plus one when bought, else 0.
    static Engine::Int profileValue(const cGameUnit& _unit);

    mutable NAME_TO_ID m_type_ids;
    mutable NAME_TO_ID m_category_ids;
    std::map<UnitTypeId, cUnitTypePtr> m_types;
};

// The registry; none before the first level object was constructed.
inline cUnitsConfig* getUnitsConfig()
{
    return cUnitsConfig::instance();
}
