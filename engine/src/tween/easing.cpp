// The exponential, elastic, bouncing and overshooting equations, and the
// table that picks an equation by its transition number.

#include "tween/easing.h"

#include <cmath>

namespace Engine::tween
{

namespace
{
const Float kTwoPi = 6.2831855f;
const Float kBackOvershoot = 1.70158f;
// 1.70158 * 1.525, in single precision.
const Float kBackInOutOvershoot = 2.5949094f;

Float powerOfTwo(Float _exponent)
{
    return std::pow(2.0f, _exponent);
}
}  // namespace

// At time 0 the formula would give 2^-10, about a thousandth of _c, instead of nothing, hence the
// exact answer. Half way it gives 2^-5, about 0.031 of _c.
Float Expo::easeIn(Float _t, Float _b, Float _c, Float _d) const
{
    if (_t == 0.0f)
        return _b;
    return _c * powerOfTwo(10.0f * (_t / _d - 1.0f)) + _b;
}
Float Expo::easeOut(Float _t, Float _b, Float _c, Float _d) const
{
    // The curve only reaches 1 - 2^-10 of the change at the end, so the last value is given
    // exactly.
    if (_t == _d)
        return _b + _c;
    return _c * (-powerOfTwo(-10.0f * _t / _d) + 1.0f) + _b;
}
Float Expo::easeInOut(Float _t, Float _b, Float _c, Float _d) const
{
    if (_t == 0.0f)
        return _b;
    if (_t == _d)
        return _b + _c;
    // u runs from 0 to 2, one unit for each half. Both branches give _b + _c / 2 at u = 1, so the
    // halves meet without a jump.
    Float u = _t / (_d / 2.0f);
    if (u < 1.0f)
        return _c / 2.0f * powerOfTwo(10.0f * (u - 1.0f)) + _b;
    u -= 1.0f;
    return _c / 2.0f * (-powerOfTwo(-10.0f * u) + 2.0f) + _b;
}

Float Elastic::easeIn(Float _t, Float _b, Float _c, Float _d) const
{
    if (_t == 0.0f)
        return _b;
    Float t = _t / _d;
    if (t == 1.0f)
        return _b + _c;
    const Float p = _d * 0.3f;
    // A quarter of the period p. It puts the sine at -1 where the power of two is 1, so the swing
    // meets _b + _c exactly at the end.
    const Float s = p / 4.0f;
    t -= 1.0f;
    return -(_c * powerOfTwo(10.0f * t) * std::sin((t * _d - s) * kTwoPi / p)) + _b;
}
Float Elastic::easeOut(Float _t, Float _b, Float _c, Float _d) const
{
    // The two exact answers remove the small remainder the damped sine leaves at the end, and the
    // first also avoids a division when _t and _d are both 0.
    if (_t == 0.0f)
        return _b;
    const Float t = _t / _d;
    if (t == 1.0f)
        return _b + _c;
    const Float p = _d * 0.3f;
    const Float s = p / 4.0f;
    return _c * powerOfTwo(-10.0f * t) * std::sin((t * _d - s) * kTwoPi / p) + _c + _b;
}
Float Elastic::easeInOut(Float _t, Float _b, Float _c, Float _d) const
{
    if (_t == 0.0f)
        return _b;
    Float u = _t / (_d / 2.0f);
    if (u == 2.0f)
        return _b + _c;
    const Float p = _d * (0.3f * 1.5f);
    const Float s = p / 4.0f;
    // u now runs from -1 to 1: the swing grows up to the middle and dies away after it. At 0 the
    // wave is -1, and both branches give _b + _c / 2.
    u -= 1.0f;
    const Float wave = std::sin((u * _d - s) * kTwoPi / p);
    if (u < 0.0f)
        return -0.5f * (_c * powerOfTwo(10.0f * u) * wave) + _b;
    return _c * powerOfTwo(-10.0f * u) * wave * 0.5f + _c + _b;
}

Float Bounce::easeIn(Float _t, Float _b, Float _c, Float _d) const
{
    // The bounce played backwards in time. The inner call starts from 0 so that _b is added only
    // once.
    return _c - easeOut(_d - _t, 0.0f, _c, _d) + _b;
}
Float Bounce::easeOut(Float _t, Float _b, Float _c, Float _d) const
{
    // Four parabolas that meet at the full change. 7.5625 is 2.75 squared, so the first reaches 1
    // at 1 / 2.75; each later one is shifted to its own lowest point. At 2 / 2.75 the second gives
    // 0.25 + 0.75 = 1.
    Float t = _t / _d;
    if (t < 1.0f / 2.75f)
        return _c * (7.5625f * t * t) + _b;
    if (t < 2.0f / 2.75f)
    {
        t -= 1.5f / 2.75f;
        return _c * (7.5625f * t * t + 0.75f) + _b;
    }
    if (t < 2.5f / 2.75f)
    {
        t -= 2.25f / 2.75f;
        return _c * (7.5625f * t * t + 0.9375f) + _b;
    }
    t -= 2.625f / 2.75f;
    return _c * (7.5625f * t * t + 0.984375f) + _b;
}
Float Bounce::easeInOut(Float _t, Float _b, Float _c, Float _d) const
{
    // Each half plays a whole curve at double speed over half the change; the second adds the half
    // already covered.
    if (_t < _d / 2.0f)
        return easeIn(_t * 2.0f, 0.0f, _c, _d) * 0.5f + _b;
    return easeOut(_t * 2.0f - _d, 0.0f, _c, _d) * 0.5f + _c * 0.5f + _b;
}

// The value first moves away from the target: half way it is about 0.088 of _c behind _b. At the
// end the factor is (s + 1) - s = 1.
Float Back::easeIn(Float _t, Float _b, Float _c, Float _d) const
{
    const Float s = kBackOvershoot;
    const Float t = _t / _d;
    return _c * t * t * ((s + 1.0f) * t - s) + _b;
}
Float Back::easeOut(Float _t, Float _b, Float _c, Float _d) const
{
    const Float s = kBackOvershoot;
    // Shifted to run from -1 to 0, which mirrors easeIn: half way the value is already about 0.088
    // of _c past the target.
    const Float t = _t / _d - 1.0f;
    return _c * (t * t * ((s + 1.0f) * t + s) + 1.0f) + _b;
}
Float Back::easeInOut(Float _t, Float _b, Float _c, Float _d) const
{
    // Each half covers only _c / 2, so the larger constant is needed to keep the overshoot at
    // about a tenth of _c, as in the other two.
    const Float s = kBackInOutOvershoot;
    Float u = _t / (_d / 2.0f);
    if (u < 1.0f)
        return _c / 2.0f * (u * u * ((s + 1.0f) * u - s)) + _b;
    u -= 2.0f;
    return _c / 2.0f * (u * u * ((s + 1.0f) * u + s) + 2.0f) + _b;
}

namespace
{
const Linear s_linear;
const Sine s_sine;
const Quint s_quint;
const Quart s_quart;
const Quad s_quad;
const Expo s_expo;
const Elastic s_elastic;
const Cubic s_cubic;
const Circ s_circ;
const Bounce s_bounce;
const Back s_back;

// By transition number; the order is the stored numbering, not a sorting.
const Easing* const s_equations[kTransitionCount] = {
    &s_linear,  &s_sine,  &s_quint, &s_quart,  &s_quad, &s_expo,
    &s_elastic, &s_cubic, &s_circ,  &s_bounce, &s_back,
};
}  // namespace

// Transition 9 with EaseOut, for example, runs the bounce's easeOut. An unknown transition or ease
// falls back to linear motion, and the range check must stay ahead of the table access.
Float evaluateEasing(Int _transition, Int _ease, Float _t, Float _b, Float _c, Float _d)
{
    if (_transition < 0 || _transition >= kTransitionCount)
        return s_linear.easeIn(_t, _b, _c, _d);
    const Easing& equation = *s_equations[_transition];
    switch (_ease)
    {
        case EaseIn:
            return equation.easeIn(_t, _b, _c, _d);
        case EaseOut:
            return equation.easeOut(_t, _b, _c, _d);
        case EaseInOut:
            return equation.easeInOut(_t, _b, _c, _d);
        default:
            return s_linear.easeIn(_t, _b, _c, _d);
    }
}

}  // namespace Engine::tween
