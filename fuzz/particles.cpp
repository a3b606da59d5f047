// Particle effect files (the kit's own text format).

#include "fuzz_support.h"
#include "platform/particles/pyro_effect_format.h"
#include "platform/particles/pyro_exception.h"

extern "C" int LLVMFuzzerTestOneInput(const std::uint8_t* _data, std::size_t _size)
{
    try
    {
        PyroParticles::parseEffect(reinterpret_cast<const char*>(_data), _size);
    }
    catch (const PyroParticles::CPyroException&)
    {
    }
    return 0;
}
