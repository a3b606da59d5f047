#include "units/game_unit.h"

#include "base/error.h"
#include "units/view_state.h"

using namespace Engine;

namespace
{

cGameUnitPtr& tutorTarget()
{
    static cGameUnitPtr s_target;
    return s_target;
}

}  // namespace

cGameUnit::cGameUnit(UnitTypeId _type, cView* _parent, eUnitClass _unit_class)
    : cPicture(_parent), m_type(_type), m_unit_class(_unit_class)
{
}

cGameUnit::~cGameUnit() noexcept(false) {}

void cGameUnit::unbindStates()
{
    GUARD_BEGIN
    if (!m_bound_state)
        return;
    m_bound_state->hide();
    m_bound_state = nullptr;
    GUARD_END("void cGameUnit::unbindStates()")
}

String cGameUnit::getSkin() const
{
    if (m_skin_idx < 0 || std::size_t(m_skin_idx) >= m_skins.size())
        return String();
    return m_skins[std::size_t(m_skin_idx)];
}

cGameUnitPtr cGameUnit::getTutorTarget()
{
    return tutorTarget();
}

void cGameUnit::setTutorTarget(cGameUnitPtr _target)
{
    tutorTarget() = _target;
}
