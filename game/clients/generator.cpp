#include "clients/generator.h"

#include "base/error.h"
#include "base/random.h"

using namespace Engine;

void cGenerator::process(Float _dt)
{
    GUARD_BEGIN
    ++m_steps;
    m_level_time += _dt;
    if (!m_time_expired && m_max_level_time > 0.0f && m_level_time >= m_max_level_time)
    {
        m_time_expired = true;
        if (m_on_time_expired)
            m_on_time_expired();
    }
    GUARD_END("void cGenerator::process( Float dt )")
}

eOrderChoice cGenerator::getRandomOrderChoice() const
{
    GUARD_BEGIN
    const Int r = randomInt(0, m_order_choice_bounds[3], 0);
    for (std::size_t i = 0; i < m_order_choice_bounds.size(); ++i)
        if (r < m_order_choice_bounds[i])
            return eOrderChoice(i);
    return OC_Nothing;
    GUARD_END("eOrderChoice cGenerator::getRandomOrderChoice()")
}
