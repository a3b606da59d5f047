/*
 * Caps a unit's work value at the bar's maximum and mirrors it for an inverse bar.
 */
#include "hud/unit_progress.h"

#include <algorithm>

#include "base/error.h"

using namespace Engine;

cUnitProgress::cUnitProgress(cView* _parent, Bool _inverse)
    : cProgressFloat(_parent), m_inverse(_inverse)
{
}

cUnitProgress::~cUnitProgress() noexcept(false) {}

void cUnitProgress::setValue(Float _v)
{
    GUARD_BEGIN
    const Float value = std::min(_v, getMaxValue());
    // With a maximum of 10, an inverse bar shows 7 for 3 and 0 for 12.
    cProgressFloat::setValue(m_inverse ? getMaxValue() - value : value);
    GUARD_END("void cUnitProgress::setValue(Float v)")
}
