#include "clients/generator.h"

#include "base/error.h"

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
