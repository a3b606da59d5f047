#pragma once
// One image decoder per target: the decode either succeeds with exactly the
// pixels its size promises, or fails with a reason.

#include <cstdlib>
#include <string>

#include "fuzz_support.h"
#include "platform/image/image.h"

namespace Fuzz
{

template <class F>
int decodeOne(F&& _decode, const std::uint8_t* _data, std::size_t _size)
{
    Platform::sImage image;
    std::string error;
    if (_decode(_data, _size, image, error))
    {
        if (image.pixels.size() != std::size_t(image.info.width) * image.info.height)
            std::abort();
    }
    else if (error.empty() || !image.pixels.empty())
    {
        std::abort();
    }
    return 0;
}

}  // namespace Fuzz
