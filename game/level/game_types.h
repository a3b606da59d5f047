#pragma once
// The level's own records and containers: its load order, staff job
// suitability, units by name, upgrade previews and opened recipes.

#include <list>
#include <map>
#include <set>
#include <vector>

#include "base/engine_string.h"
#include "units/hot_spot_types.h"
#include "units/unit_ids.h"
#include "units/unit_ptrs.h"

namespace Engine
{
class iXML;
}  // namespace Engine

// One entry of the level's load order: a "Unit" element of level.xml and the
// ids its "Conditions" name. The element belongs to the level document, which
// the resource manager keeps loaded.
struct sUnitLoadConditions
{
    Engine::WString id;
    Engine::iXML* xml = nullptr;
    Engine::WString overlapping_unit;
    Engine::WString slave_of;
    Engine::WString level_slave_of;
};
using UNIT_LOAD_ORDER = std::list<sUnitLoadConditions>;

// How well a staff member suits a (job, condition); a table holds one record
// per pair (the factor takes no part in the order).
struct sJobSuitabilityKey
{
    eHotSpotType job = HST_None;
    eHotSpotCondition condition = HSC_NoCondition;
    Engine::Float suitability = 1.0f;

    bool operator<(const sJobSuitabilityKey& _o) const
    {
        if (job != _o.job)
            return Engine::Int(job) < Engine::Int(_o.job);
        return Engine::Int(condition) < Engine::Int(_o.condition);
    }
};
using JOB_SUITABILITY_TABLE = std::set<sJobSuitabilityKey>;

// Staff by unit id, so that walks over these maps do not depend on addresses.
struct sStaffByUniqueId
{
    bool operator()(const cStaffUnitPtr& _a, const cStaffUnitPtr& _b) const;
};
using JOB_SUITABILITY_MAP = std::map<cStaffUnitPtr, JOB_SUITABILITY_TABLE, sStaffByUniqueId>;
using JOBS_QUEUES_MAP = std::map<cStaffUnitPtr, Engine::WString, sStaffByUniqueId>;

// The level's units by name (wide-string order).
using UNITS_MAP = std::map<Engine::WString, cGameUnitPtr>;

// A preview unit of an offered upgrade and the unit it stands for.
struct sFakeUnitUpgradeInfo
{
    cGameUnitPtr original;
    Engine::Int upgrade_level = 0;
};
struct sUnitByUniqueId
{
    bool operator()(const cGameUnitPtr& _a, const cGameUnitPtr& _b) const;
};
using FAKE_UPGRADE_UNITS = std::map<cGameUnitPtr, sFakeUnitUpgradeInfo, sUnitByUniqueId>;

// A recipe of a drink type at an upgrade level, or a device a recipe lacks:
// its type, the level it must reach and, for an ingredient device, the
// ingredient's position in the recipe (-1 otherwise).
struct sUpgradeTypeAndLevel
{
    UnitTypeId type = kNoUnitId;
    Engine::Int level = 0;
    Engine::Int ingredient_index = -1;
};
using UPGRADE_TYPES_AND_LEVELS = std::list<sUpgradeTypeAndLevel>;

// A list of upgrade levels.
using INT_VECTOR = std::vector<Engine::Int>;
