// A walking character's part of its saved record: the unit it is bound to and
// the access point it holds there.

#include "base/error.h"
#include "units/character_unit.h"
#include "units/unit_record_io.h"

using namespace Engine;

void cCharacterUnit::save(iFile& _saver)
{
    GUARD_BEGIN
    cGameUnit::save(_saver);
    _saver << Int(m_bound_unit ? m_bound_unit->getUniqueId() : -1) << m_index_ap;
    GUARD_END("void cCharacterUnit::save(iFile& saver)")
}

void cCharacterUnit::load(iFile& _loader)
{
    GUARD_BEGIN
    cGameUnit::load(_loader);
    Int bound_id = -1;
    _loader >> bound_id;
    if (bound_id != -1)
    {
        // Every unit a record names is in the same file; another id is a
        // damaged file.
        cGameUnit* bound = bound_id >= 0 ? getUnitByUniqueId(ULong(bound_id)) : nullptr;
        cGameUnitPtr pointer = bound ? bound->getSelfPtr() : cGameUnitPtr();
        if (!pointer || bound == this)
            throwSaveFileError(_loader);
        m_bound_unit = pointer;
    }
    Int index_ap = m_index_ap;
    _loader >> index_ap;
    if (index_ap < -1)
        throwSaveFileError(_loader);
    m_index_ap = index_ap;
    GUARD_END("void cCharacterUnit::load(iFile& loader)")
}
