// The polynomial, trigonometric and circular equations. The in-out variants
// made of two halves switch at half the duration: with u = t / (d / 2) the
// in-half holds while u < 1.

#include <cmath>

#include "tween/easing.h"

namespace Engine::tween
{

namespace
{
// The sine variants use this to spread a quarter wave over the duration.
const Float kHalfPi = 1.5707964f;
const Float kPi = 3.1415927f;
}  // namespace

Float Linear::easeIn(Float _t, Float _b, Float _c, Float _d) const
{
    return _c * _t / _d + _b;
}
Float Linear::easeOut(Float _t, Float _b, Float _c, Float _d) const
{
    return _c * _t / _d + _b;
}
Float Linear::easeInOut(Float _t, Float _b, Float _c, Float _d) const
{
    return _c * _t / _d + _b;
}

Float Sine::easeIn(Float _t, Float _b, Float _c, Float _d) const
{
    // At t = 0 the cosine is 1, so -c and + c cancel and b is left; at t = d it is about 0 and b +
    // c remains.
    return -_c * std::cos(_t / _d * kHalfPi) + _c + _b;
}
Float Sine::easeOut(Float _t, Float _b, Float _c, Float _d) const
{
    return _c * std::sin(_t / _d * kHalfPi) + _b;
}
Float Sine::easeInOut(Float _t, Float _b, Float _c, Float _d) const
{
    // The cosine falls from 1 to -1, so the bracket runs from 0 to -2 and the factor -c / 2 turns
    // that into 0 to c.
    return -_c / 2.0f * (std::cos(kPi * _t / _d) - 1.0f) + _b;
}

Float Quint::easeIn(Float _t, Float _b, Float _c, Float _d) const
{
    const Float t = _t / _d;
    return _c * t * t * t * t * t + _b;
}
Float Quint::easeOut(Float _t, Float _b, Float _c, Float _d) const
{
    // Shifted to run from -1 to 0. The odd power keeps the sign, so halfway t is -0.5 and the
    // result is b + 0.96875 c.
    const Float t = _t / _d - 1.0f;
    return _c * (t * t * t * t * t + 1.0f) + _b;
}
Float Quint::easeInOut(Float _t, Float _b, Float _c, Float _d) const
{
    Float u = _t / (_d / 2.0f);
    if (u < 1.0f)
        return _c / 2.0f * u * u * u * u * u + _b;
    // From here u runs from -1 to 0. At the switch the bracket is -1 + 2 = 1, giving b + c / 2,
    // which is where the in-half ends.
    u -= 2.0f;
    return _c / 2.0f * (u * u * u * u * u + 2.0f) + _b;
}

Float Quart::easeIn(Float _t, Float _b, Float _c, Float _d) const
{
    const Float t = _t / _d;
    return _c * t * t * t * t + _b;
}
Float Quart::easeOut(Float _t, Float _b, Float _c, Float _d) const
{
    const Float t = _t / _d - 1.0f;
    // The even power loses the sign of t, so the bracket runs from 0 to -1 and c has to be
    // negated.
    return -_c * (t * t * t * t - 1.0f) + _b;
}
Float Quart::easeInOut(Float _t, Float _b, Float _c, Float _d) const
{
    Float u = _t / (_d / 2.0f);
    if (u < 1.0f)
        return _c / 2.0f * u * u * u * u + _b;
    u -= 2.0f;
    return -_c / 2.0f * (u * u * u * u - 2.0f) + _b;
}

Float Quad::easeIn(Float _t, Float _b, Float _c, Float _d) const
{
    const Float t = _t / _d;
    return _c * t * t + _b;
}
Float Quad::easeOut(Float _t, Float _b, Float _c, Float _d) const
{
    const Float t = _t / _d;
    return -_c * t * (t - 2.0f) + _b;
}
Float Quad::easeInOut(Float _t, Float _b, Float _c, Float _d) const
{
    Float u = _t / (_d / 2.0f);
    if (u < 1.0f)
        return _c / 2.0f * u * u + _b;
    // The shift is 1 here, not 2, because this form needs u from 0 to 1: at u = 0.5 the bracket is
    // 0.5 * -1.5 - 1 = -1.75, giving b + 0.875 c.
    u -= 1.0f;
    return -_c / 2.0f * (u * (u - 2.0f) - 1.0f) + _b;
}

Float Cubic::easeIn(Float _t, Float _b, Float _c, Float _d) const
{
    const Float t = _t / _d;
    return _c * t * t * t + _b;
}
Float Cubic::easeOut(Float _t, Float _b, Float _c, Float _d) const
{
    const Float t = _t / _d - 1.0f;
    return _c * (t * t * t + 1.0f) + _b;
}
Float Cubic::easeInOut(Float _t, Float _b, Float _c, Float _d) const
{
    Float u = _t / (_d / 2.0f);
    if (u < 1.0f)
        return _c / 2.0f * u * u * u + _b;
    u -= 2.0f;
    return _c / 2.0f * (u * u * u + 2.0f) + _b;
}

Float Circ::easeIn(Float _t, Float _b, Float _c, Float _d) const
{
    const Float t = _t / _d;
    // Past t = 1 the root would be of a negative number and give NaN; Tweener::advance clamps the
    // elapsed time to the duration first. At t = 0.6 the root is 0.8 and the result b + 0.2 c.
    return -_c * (std::sqrt(1.0f - t * t) - 1.0f) + _b;
}
Float Circ::easeOut(Float _t, Float _b, Float _c, Float _d) const
{
    const Float t = _t / _d - 1.0f;
    return _c * std::sqrt(1.0f - t * t) + _b;
}
Float Circ::easeInOut(Float _t, Float _b, Float _c, Float _d) const
{
    Float u = _t / (_d / 2.0f);
    if (u < 1.0f)
        return -_c / 2.0f * (std::sqrt(1.0f - u * u) - 1.0f) + _b;
    u -= 2.0f;
    return _c / 2.0f * (std::sqrt(1.0f - u * u) + 1.0f) + _b;
}

}  // namespace Engine::tween
