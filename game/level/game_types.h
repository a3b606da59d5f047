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
#include "units/unit_state.h"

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

// The previews of offered upgrades: the real unit a preview stands in for,
// the preview copy, whether the record only hid the real unit (a unit under
// the one previewed; never cleared), and the real unit's state before the
// last preview, which taking the preview away restores.
struct sFakeUnitUpgradeInfo
{
    cGameUnitPtr unit;
    cGameUnitPtr fake_unit;
    Engine::Bool hidden_only = false;
    eUnitState saved_state = US_HIDDEN;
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

// The two upgrade ribbons between days: the interior of the café ("drink_device",
// "box", "device", "table", "interior") and its exterior ("exterior").
enum eUpgradeClass : Engine::Int
{
    UC_Interior = 0,
    UC_Exterior = 1,
};

// One offer of a ribbon: the unit, the upgrade level offered and the lowest
// café level at which it is offered.
class cUpgradeForRibbon
{
public:
    cGameUnitPtr unit;
    Engine::Int up_level = -1;
    Engine::Int star = -1;

    // Cheaper first: the "Price" of each offer's upgrade entry; true only
    // when the first is strictly lower.
    static bool lessByPrice(const cUpgradeForRibbon& _first, const cUpgradeForRibbon& _second);
};
using UPGRADES_FOR_RIBBON = std::vector<cUpgradeForRibbon>;

// A list of upgrade levels.
using INT_VECTOR = std::vector<Engine::Int>;
