// Animation files: the parse, then two samplings over identity bones.

#include "fuzz_support.h"
#include "graphics/anim_file.h"

extern "C" int LLVMFuzzerTestOneInput(const std::uint8_t* _data, std::size_t _size)
{
    Fuzz::expectOnlyLoadErrors(
        [&]
        {
            Engine::cAnimData animation;
            animation.parse(_data, _size);
            const std::vector<Engine::Matrix4> bones(animation.getTrackCount());
            std::vector<Engine::UInt> hints(animation.getTrackCount(), 0);
            // Both samplings share one hints array, so the second starts from whatever the first
            // left there.
            animation.setTime(0.25f, &bones, hints.data());
            // Well past the end: a length of 2 asks for time 7.
            animation.setTime(animation.getLength() * 3.5f, &bones, hints.data());
        });
    return 0;
}
