#pragma once
// Every allocation through operator new in a benchmark program that links
// counted_heap.cpp is counted, so that a benchmark can report the heap
// allocations of the code it runs.

#include <cstdint>

namespace Bench
{

// The allocations made through operator new since the program started.
std::uint64_t heapAllocations();

}  // namespace Bench
