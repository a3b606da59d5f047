// A staff member's part of its saved record. The job, the carried product and
// the step chain are not saved: a continued day has its staff look for work.

#include "base/error.h"
#include "staff/staff_unit.h"
#include "units/garbage_unit.h"
#include "units/unit_record_io.h"

using namespace Engine;

void cStaffUnit::save(iFile& _saver)
{
    GUARD_BEGIN
    cCharacterUnit::save(_saver);
    _saver << m_salary << m_salary_factor << m_reserved_flag
           << Int(m_garbage ? m_garbage->getUniqueId() : -1) << m_is_carrying_garbage
           << m_is_inside_larder << m_is_lazy_move;
    GUARD_END("void cStaffUnit::save( iFile& saver )")
}

void cStaffUnit::load(iFile& _loader)
{
    GUARD_BEGIN
    cCharacterUnit::load(_loader);
    // A loaded unit has taken its saved unique id.
    repositionInStaffRegistry();
    _loader >> m_salary >> m_salary_factor >> m_reserved_flag;
    Int garbage_id = -1;
    _loader >> garbage_id;
    if (garbage_id != -1)
    {
        // Only a garbage unit of the same file can be carried; any other id
        // is a damaged file.
        cGameUnit* unit = garbage_id >= 0 ? getUnitByUniqueId(ULong(garbage_id)) : nullptr;
        const cGarbageUnitPtr garbage = unit && unit->getUnitClass() == kUnitClassGarbage
                                            ? unit->getSelfPtr<cGarbageUnit>()
                                            : cGarbageUnitPtr();
        if (!garbage)
            throwSaveFileError(_loader);
        m_garbage = garbage;
    }
    _loader >> m_is_carrying_garbage >> m_is_inside_larder >> m_is_lazy_move;
    setState(getState());
    GUARD_END("void cStaffUnit::load( iFile& loader )")
}
