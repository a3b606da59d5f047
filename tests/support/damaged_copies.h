#pragma once
// Damaged copies of a saved file for the tests that make sure a damaged save
// loads or ends in a clear error: the file cut short at every byte of a
// range or at chosen offsets, and the file with one bit flipped; what is
// drawn is drawn from a fixed seed, so that every run reads the same copies.

#include <algorithm>
#include <cstddef>
#include <string>
#include <vector>

#include "base/random.h"
#include "base/types.h"

namespace TestSupport
{

struct sDamagedCopy
{
    std::string what;
    std::string bytes;
    // The byte whose bit was flipped; none for a cut.
    std::size_t flipped = std::string::npos;
};

// The file cut at every byte from _from to _to (exclusive).
inline std::vector<sDamagedCopy> cutCopies(const std::string& _bytes, std::size_t _from,
                                           std::size_t _to)
{
    std::vector<sDamagedCopy> out;
    for (std::size_t cut = _from; cut < _to && cut < _bytes.size(); ++cut)
        out.push_back({"cut at " + std::to_string(cut), _bytes.substr(0, cut)});
    return out;
}

// The file cut at each of the offsets; those outside the file are skipped,
// and each offset is cut once.
inline std::vector<sDamagedCopy> cutCopiesAt(const std::string& _bytes,
                                             std::vector<std::size_t> _cuts)
{
    std::sort(_cuts.begin(), _cuts.end());
    _cuts.erase(std::unique(_cuts.begin(), _cuts.end()), _cuts.end());
    std::vector<sDamagedCopy> out;
    for (const std::size_t cut : _cuts)
        if (cut < _bytes.size())
            out.push_back({"cut at " + std::to_string(cut), _bytes.substr(0, cut)});
    return out;
}

// _count offsets into a file of _size bytes, drawn from _seed.
inline std::vector<std::size_t> sampledOffsets(std::size_t _size, Engine::UInt _seed, int _count)
{
    std::vector<std::size_t> out;
    Engine::srand(_seed);
    for (int i = 0; i < _count && _size > 0; ++i)
        out.push_back((std::size_t(Engine::rand()) * 32768u + std::size_t(Engine::rand())) % _size);
    return out;
}

// Rounds _from to _to (exclusive) of _rounds drawn from _seed, each flipping
// one bit of the whole file.
inline std::vector<sDamagedCopy> flippedCopies(const std::string& _bytes, Engine::UInt _seed,
                                               int _from, int _to, int _rounds = 1000)
{
    std::vector<sDamagedCopy> out;
    Engine::srand(_seed);
    for (int round = 0; round < _rounds; ++round)
    {
        // Every round draws, so that a range meets the same flips as the
        // whole loop; only the rounds in range are copied.
        const std::size_t bit = std::size_t(Engine::rand()) * 32768u + std::size_t(Engine::rand());
        if (round < _from || round >= _to)
            continue;
        std::string damaged = _bytes;
        const std::size_t at = (bit / 8) % damaged.size();
        damaged[at] = char(Engine::Byte(damaged[at]) ^ Engine::Byte(1u << (bit % 8)));
        out.push_back({"flip at byte " + std::to_string(at), damaged, at});
    }
    return out;
}

}  // namespace TestSupport
