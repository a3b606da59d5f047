// The member's part of its unit record, behind the client's part: 24 bytes,
// little-endian, the pending steps as indices into the member's step table
// (-1 for none). The steps written are the ones memorized before the level
// cancelled its units; a loaded member starts with its memorized resume
// step in its first frame.
//
// An index that names no step, a flag other than 0 or 1, or a part cut short
// ends in "Error reading save file. pos=" with the offset just after the
// value; the member keeps what it had.

#include "base/error.h"
#include "clients/client_step_table.h"
#include "clients/client_unit.h"
#include "units/unit_record_io.h"

using namespace Engine;

namespace
{

constexpr UInt kNoStep = static_cast<UInt>(-1);

Bool readFlag(iFile& _loader)
{
    Byte flag = 0;
    _loader >> flag;
    if (flag > 1)
        throwSaveFileError(_loader);
    return flag != 0;
}

cMemberUnit::fStateFunc readStep(iFile& _loader)
{
    UInt index = kNoStep;
    _loader >> index;
    if (index != kNoStep && index >= UInt(cMemberUnit::kStateFunctionsCount))
        throwSaveFileError(_loader);
    return getStateFunction<cMemberUnit>(index);
}

}  // namespace

void cMemberUnit::memorizeActivity()
{
    GUARD_BEGIN
    cClientUnit::memorizeActivity();
    m_memorized_state_func = m_state_func;
    m_memorized_after_wait_func = m_after_wait_func;
    m_memorized_resume_func = m_resume_func;
    GUARD_END("void cMemberUnit::memorizeActivity()")
}

void cMemberUnit::save(iFile& _saver)
{
    GUARD_BEGIN
    cClientUnit::save(_saver);
    // The second flag is kept for the record's shape and always 0.
    _saver << m_boss << false << m_game_time_left << Int(m_group_type_id)
           << m_parked_at_idle_point << m_leaving;
    _saver << getStateFunctionIdx<cMemberUnit>(m_memorized_state_func)
           << getStateFunctionIdx<cMemberUnit>(m_memorized_after_wait_func)
           << getStateFunctionIdx<cMemberUnit>(m_memorized_resume_func);
    GUARD_END("void cMemberUnit::save(iFile& saver)")
}

void cMemberUnit::load(iFile& _loader)
{
    GUARD_BEGIN
    cClientUnit::load(_loader);
    const ULong at = _loader.seek(0, SF_CURRENT);
    const ULong size = _loader.getSize();
    if (at > size || size - at < ULong(kRecordSize))
    {
        _loader.seek(0, SF_END);
        throwSaveFileError(_loader);
    }
    const Bool boss = readFlag(_loader);
    readFlag(_loader);
    Float game_time_left = 0.0f;
    Int group_type_id = -1;
    _loader >> game_time_left >> group_type_id;
    const Bool parked = readFlag(_loader);
    const Bool leaving = readFlag(_loader);
    const fStateFunc state_func = readStep(_loader);
    const fStateFunc after_wait_func = readStep(_loader);
    const fStateFunc resume_func = readStep(_loader);

    m_boss = boss;
    m_game_time_left = game_time_left;
    m_group_type_id = UnitTypeId(group_type_id);
    m_parked_at_idle_point = parked;
    m_leaving = leaving;
    m_memorized_state_func = state_func;
    m_memorized_after_wait_func = after_wait_func;
    m_memorized_resume_func = resume_func;
    GUARD_END("void cMemberUnit::load(iFile& loader)")
}

void cMemberUnit::post_load()
{
    GUARD_BEGIN
    cClientUnit::post_load();
    m_after_wait_func = nullptr;
    m_state_func = m_memorized_resume_func;
    m_resume_func = m_memorized_resume_func;
    GUARD_END("void cMemberUnit::post_load()")
}
