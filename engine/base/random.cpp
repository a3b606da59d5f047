#include "base/random.h"

#include <cmath>
#include <deque>

namespace Engine
{

namespace
{
UInt s_state = 1;
std::deque<Double> s_given;

// The next given value, if a test left one.
bool takeGiven(Double& _value)
{
    if (s_given.empty())
        return false;
    _value = s_given.front();
    s_given.pop_front();
    return true;
}

// A seed above 0 restarts the sequence; its whole part, modulo 2^32, is the
// generator's seed. An infinite seed names no integer and is ignored.
void reseedFromFloat(Float _seed)
{
    if (!(_seed > 0.0f) || !std::isfinite(_seed))
        return;
    const Double whole = std::fmod(std::trunc(Double(_seed)), 4294967296.0);
    srand(UInt(whole));
}
}  // namespace

void srand(UInt _seed)
{
    s_state = _seed;
}

Int rand()
{
    s_state = s_state * 214013u + 2531011u;
    return Int((s_state >> 16) & 0x7FFF);
}

void setNextDraws(std::initializer_list<Double> _values)
{
    s_given.assign(_values.begin(), _values.end());
}

Int getNextDrawsCount()
{
    return Int(s_given.size());
}

Int randomInt(Int _min, Int _max, Int _seed)
{
    Double given = 0.0;
    if (takeGiven(given))
        return Int(given);
    if (_seed > 0)
        srand(UInt(_seed));
    const Float f = Float(rand()) / 32768.0f;
    // Rounded down, not towards 0: a range below 0 must not reach its upper
    // bound either.
    return Int(std::floor(Double(_min) + (Double(_max) - Double(_min)) * Double(f)));
}

Float randomFloat(Float _min, Float _max, Float _seed)
{
    Double given = 0.0;
    if (takeGiven(given))
        return Float(given);
    reseedFromFloat(_seed);
    const Double r = Double(rand());
    return Float(Double(_min) + r * (Double(_max) - Double(_min)) / Double(kRandMax));
}

Float randomSignedFloat(Float _seed)
{
    Double given = 0.0;
    if (takeGiven(given))
        return Float(given);
    reseedFromFloat(_seed);
    return Float(Double(rand()) * 2.0 / Double(kRandMax) - 1.0);
}

}  // namespace Engine
