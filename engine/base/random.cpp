#include "base/random.h"

namespace Engine
{

namespace
{
UInt s_state = 1;
}

void srand(UInt _seed)
{
    s_state = _seed;
}

Int rand()
{
    s_state = s_state * 214013u + 2531011u;
    return Int((s_state >> 16) & 0x7FFF);
}

Int randomInt(Int _min, Int _max, Int _seed)
{
    if (_seed > 0)
        srand(UInt(_seed));
    Float f = Float(rand()) / 32768.0f;
    return Int(Float(_min) + Float(_max - _min) * f);
}

Float randomFloat(Float _min, Float _max, Float _seed)
{
    if (_seed > 0.0f)
        srand(UInt(_seed));
    const Float f = Float(rand()) / Float(kRandMax);
    return _min + (_max - _min) * f;
}

}  // namespace Engine
