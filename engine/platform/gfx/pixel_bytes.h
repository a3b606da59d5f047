#pragma once
// Memory for the pixel rows of surfaces, which start zeroed. It comes zeroed
// from the system instead of being written with zeros: a large block costs
// no page of memory until it is drawn into or read. The back buffer's memory
// copy and the picture kept for getFrontBuffer are several megabytes that a
// frame drawn straight into the window never touches; writing them with zeros
// at start-up cost a software-drawn first frame more than its drawing.

#include <cstddef>
#include <cstdlib>
#include <new>
#include <utility>
#include <vector>

#include "base/types.h"

namespace Platform
{

// Elements are made without a value, so a vector keeps the zeros its memory
// came with: give it its size when it is made (a vector shrunk and grown
// again keeps what the shrunk part held).
template <class tValue>
class cZeroedAllocator
{
public:
    using value_type = tValue;

    cZeroedAllocator() = default;
    template <class tOther>
    cZeroedAllocator(const cZeroedAllocator<tOther>&)
    {
    }

    tValue* allocate(std::size_t _count)
    {
        void* memory = std::calloc(_count, sizeof(tValue));
        if (!memory)
            throw std::bad_alloc();
        return static_cast<tValue*>(memory);
    }
    void deallocate(tValue* _memory, std::size_t) { std::free(_memory); }

    template <class tOther>
    void construct(tOther* _at)
    {
        ::new (static_cast<void*>(_at)) tOther;
    }
    template <class tOther, class... tArgs>
    void construct(tOther* _at, tArgs&&... _args)
    {
        ::new (static_cast<void*>(_at)) tOther(std::forward<tArgs>(_args)...);
    }

    template <class tOther>
    bool operator==(const cZeroedAllocator<tOther>&) const
    {
        return true;
    }
};

using PixelBytes = std::vector<Engine::Byte, cZeroedAllocator<Engine::Byte>>;

}  // namespace Platform
