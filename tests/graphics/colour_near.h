// Colours compared channel by channel, within a tolerance: what a test of
// drawn or decoded pixels needs where filtering or compression moves a value
// by a step or two.
#pragma once

#include <cstdlib>

namespace TestColour
{

// Every channel within _tolerance of the wanted colour (0xRRGGBB).
inline bool near(unsigned _got, unsigned _want, int _tolerance = 3)
{
    for (int shift = 0; shift < 24; shift += 8)
    {
        if (std::abs(int((_got >> shift) & 0xFF) - int((_want >> shift) & 0xFF)) > _tolerance)
            return false;
    }
    return true;
}

}  // namespace TestColour
