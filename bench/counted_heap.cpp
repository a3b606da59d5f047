// The program's operator new and delete, taking from malloc, giving back to
// free and counting each allocation. They live in a file of their own: once
// inlined into a caller, GCC sees memory from operator new given back to free
// and warns of a mismatched pair.

#include "counted_heap.h"

#include <atomic>
#include <cstdlib>
#include <new>

namespace
{

std::atomic<std::uint64_t> g_allocations{0};

}  // namespace

void* operator new(std::size_t _size)
{
    ++g_allocations;
    if (void* memory = std::malloc(_size ? _size : 1))
        return memory;
    throw std::bad_alloc();
}

void operator delete(void* _memory) noexcept
{
    std::free(_memory);
}

void operator delete(void* _memory, std::size_t) noexcept
{
    std::free(_memory);
}

namespace Bench
{

std::uint64_t heapAllocations()
{
    return g_allocations.load();
}

}  // namespace Bench
