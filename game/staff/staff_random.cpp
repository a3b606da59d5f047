/*
 * Divides the generator's next integer by kRandMax as floats, keeping the fraction.
 */
#include "staff/staff_random.h"

#include "base/random.h"

using namespace Engine;

Float randomUnitFloat(Float _seed)
{
    if (_seed > 0.0f)
        Engine::srand(UInt(_seed));
    return Float(Engine::rand()) / Float(kRandMax);
}
