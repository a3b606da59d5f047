// Particle effect files (the kit's own text format).

#include "fuzz_support.h"
#include "particles/effect_format.h"
#include "particles/particle_exception.h"

extern "C" int LLVMFuzzerTestOneInput(const std::uint8_t* _data, std::size_t _size)
{
    try
    {
        Engine::Particles::parseEffect(reinterpret_cast<const char*>(_data), _size);
    }
    catch (const Engine::Particles::cParticleException&)
    {
    }
    return 0;
}
