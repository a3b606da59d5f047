// Which view state a unit shows in each state at each upgrade level (the
// type file's "UpStatesMatrix"), building the view states its level range
// can need, and the selection masks of walking staff shared by every unit
// ("PersSelectionMasks" of "Units/common.xml").

#include <map>
#include <set>

#include "base/error.h"
#include "base/from_string.h"
#include "files/xml.h"
#include "resources/resource_manager.h"
#include "units/game_unit.h"
#include "units/kind_hooks.h"
#include "units/parse_string.h"
#include "units/unit_categories.h"
#include "units/view_state.h"

using namespace Engine;

namespace
{

const char* const kMasksFile = "Units/common.xml";
const char* const kInvalidMasks =
    "cGameUnit::loadSelectionMaskSectorMatrixes(). Invalid selection masks";

// The staff ids whose slaves show every level from 0, as staff do.
const char16_t* const kStaffMasters[] = {u"BaristaMan",  u"BaristaWoman", u"WaiterMan",
                                         u"WaiterWoman", u"Courier",      u"Musician"};

struct sMaskTables
{
    std::vector<SELECTION_MASK_SECTOR_MATRIX> matrices;
    std::map<eUnitState, std::size_t> state_to_matrix;
    std::map<String, Int> mask_ids;
};

sMaskTables& maskTables()
{
    static sMaskTables s_tables;
    return s_tables;
}

Int registerMask(std::map<String, Int>& _ids, const String& _mask)
{
    const auto found = _ids.find(_mask);
    if (found != _ids.end())
        return found->second;
    const Int id = Int(_ids.size());
    _ids.emplace(_mask, id);
    return id;
}

// The state of an exact name; false for a word that names none.
Bool findStateByName(const WString& _name, eUnitState& _state)
{
    for (Int i = 0; i < US_STATES_COUNT; ++i)
        if (getUnitStateName(eUnitState(i)) == _name)
        {
            _state = eUnitState(i);
            return true;
        }
    return false;
}

// The sectors of one "m" element, registering their masks in _ids.
void readMatrix(iXML* _matrix_xml, SELECTION_MASK_SECTOR_MATRIX& _matrix,
                std::map<String, Int>& _ids)
{
    const UInt count = _matrix_xml->getNodeCount();
    iXML* sector_xml = nullptr;
    for (UInt i = 0; i < count; ++i)
    {
        if (!_matrix_xml->get(i, sector_xml))
            continue;
        const iXML& xml = *sector_xml;
        sSelectionMaskSector sector;
        fromString(sector.yaw, xml[u"yaw"]);
        fromString(sector.InverceX, xml[u"InverceX"]);
        fromString(sector.mask, xml[u"mask"]);
        registerMask(_ids, sector.mask);
        fromString(sector.size, xml[u"size"]);
        fromString(sector.position, xml[u"position"]);
        _matrix.push_back(sector);
    }
    sSelectionMaskSector closing;
    closing.yaw = 360;
    _matrix.push_back(closing);
}

}  // namespace

void cGameUnit::loadUpgradesTable(iXML* _xml_doc)
{
    GUARD_BEGIN
    m_state_names.clear();
    iXML* matrix = nullptr;
    if (!_xml_doc->get("UpStatesMatrix", matrix))
        return;
    const UInt count = matrix->getNodeCount();
    m_state_names.resize(count);
    iXML* level_xml = nullptr;
    for (UInt i = 0; i < count; ++i)
    {
        if (!matrix->get(i, level_xml))
            continue;
        STATE_NAMES_ROW row(US_STATES_COUNT);
        for (Int j = 0; j < US_STATES_COUNT; ++j)
        {
            const WString& name = (*level_xml)[getUnitStateName(eUnitState(j)).c_str()];
            if (!name.empty())
                row[std::size_t(j)] = name;
        }
        m_state_names[i] = std::move(row);
    }
    GUARD_END("void cGameUnit::loadUpgradesTable(iXML* xml_doc)")
}

void cGameUnit::loadStates(iXML* _xml_doc, Bool _first_load, Bool _load_only_current_level)
{
    GUARD_BEGIN
    Int from = m_upgrade_level;
    Bool from_zero = isCategoryOf(kCategoryStaff);
    for (const char16_t* master : kStaffMasters)
        from_zero = from_zero || slave_of == master;
    if (from_zero)
        from = 0;
    Int to = std::max(m_upgrade_level, m_max_upgrade_level);
    // The developer's all-upgrades mode can raise any unit to its last level.
    const auto cheat = kindHooks().all_upgrades_cheat;
    if (cheat && cheat() && !m_state_names.empty())
        to = Int(m_state_names.size()) - 1;
    if (!_first_load && _load_only_current_level)
        from = to = m_upgrade_level;

    std::set<WString> wanted;
    if (!m_state_names.empty())
    {
        // A first load wants the pictures of the shop: the prototype to the
        // unavailable one.
        const Int first_state = _first_load ? US_PROTOTYPE : US_HIDDEN;
        const Int last_state = _first_load ? US_UNAVAILABLE : US_STATES_COUNT - 1;
        for (Int level = std::max(from, 0); level <= to && level < Int(m_state_names.size());
             ++level)
        {
            const STATE_NAMES_ROW& row = m_state_names[std::size_t(level)];
            for (Int j = first_state; j <= last_state && j < Int(row.size()); ++j)
                wanted.insert(row[std::size_t(j)]);
        }
        wanted.erase(WString());
    }

    iXML* states = nullptr;
    if (wanted.empty() || !_xml_doc->get("ViewStates", states))
        return;
    const UInt count = states->getNodeCount();
    iXML* state_xml = nullptr;
    for (UInt i = 0; i < count; ++i)
    {
        if (!states->get(i, state_xml))
            continue;
        const WString& name = (*state_xml)[u"Name"];
        if (wanted.count(name) == 0 || m_view_states.count(name) != 0)
            continue;
        m_view_states.emplace(name, new cViewState(state_xml));
    }
    GUARD_END(
        "void cGameUnit::loadStates(iXML* xml_doc, Bool first_load, Bool load_only_current_level)")
}

void cGameUnit::loadSelectionMaskSectorMatrixes()
{
    GUARD_BEGIN
    cResourceManager* resources = getResourceManager();
    if (!resources)
        throw "Resource manager is not created.";
    iXML* document = resources->getXML(kMasksFile);
    // Read into copies and take them only when the whole file is sound, so
    // that a bad file leaves the tables of the last good one.
    sMaskTables& tables = maskTables();
    sMaskTables fresh;
    fresh.mask_ids = tables.mask_ids;
    try
    {
        iXML* node = nullptr;
        if (!document->get("PersSelectionMasks", node))
            throw kInvalidMasks;
        TAG_LIST list;
        node->get("m", list);
        if (list.empty())
            throw kInvalidMasks;
        fresh.matrices.resize(list.size());
        for (std::size_t i = 0; i < list.size(); ++i)
        {
            NAMES_LIST names;
            parseString((*list[i])[u"states"], u';', names);
            for (const WString& name : names)
            {
                eUnitState state = US_HIDDEN;
                if (!findStateByName(name, state))
                    throw "cGameUnit::loadSelectionMaskSectorMatrixes(). '" + name.toString() +
                        "' - incorrect state";
                fresh.state_to_matrix[state] = i;
            }
            readMatrix(list[i], fresh.matrices[i], fresh.mask_ids);
            // Every direction from 0 on must fall into a sector.
            if (fresh.matrices[i].front().yaw != 0)
                throw kInvalidMasks;
        }
    }
    catch (...)
    {
        document->release();
        throw;
    }
    document->release();
    tables = std::move(fresh);
    GUARD_END("void cGameUnit::loadSelectionMaskSectorMatrixes()")
}

void cGameUnit::loadSelectionMaskSectorMatrixes(iXML* _matrix_xml,
                                                SELECTION_MASK_SECTOR_MATRIX& _matrix)
{
    GUARD_BEGIN
    readMatrix(_matrix_xml, _matrix, maskTables().mask_ids);
    GUARD_END(
        "void cGameUnit::loadSelectionMaskSectorMatrixes(iXML* matrix_xml, "
        "SELECTION_MASK_SECTOR_MATRIX& matrix)")
}

const SELECTION_MASK_SECTOR_MATRIX& cGameUnit::getSelectionMaskSectorMatrix(eUnitState _state)
{
    const sMaskTables& tables = maskTables();
    if (tables.matrices.empty())
    {
        // No mask file was read: a matrix of the closing entry alone, which
        // chooses no sector.
        static const SELECTION_MASK_SECTOR_MATRIX s_none{
            sSelectionMaskSector{360, {}, {}, false, {}}};
        return s_none;
    }
    const auto found = tables.state_to_matrix.find(_state);
    return tables.matrices[found == tables.state_to_matrix.end() ? 0 : found->second];
}

Int cGameUnit::getSelectionMaskId(const String& _mask)
{
    return registerMask(maskTables().mask_ids, _mask);
}

Int cGameUnit::getSelectionMatrixCount()
{
    return Int(maskTables().matrices.size());
}
