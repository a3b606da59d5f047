#pragma once
// Helpers of the asset-format tests: the fixtures, a builder of little-endian
// files written field by field, and the error a parse ends in.

#include <gtest/gtest.h>

#include <algorithm>
#include <cstdint>
#include <cstring>
#include <fstream>
#include <iterator>
#include <string>
#include <vector>

#include "base/math_types.h"
#include "base/types.h"
#include "support/test_paths.h"

namespace AssetsTest
{

using Engine::Byte;

inline std::vector<Byte> readBinary(const std::string& _path)
{
    std::ifstream in(_path, std::ios::binary);
    EXPECT_TRUE(in.good()) << _path;
    return std::vector<Byte>((std::istreambuf_iterator<char>(in)),
                             std::istreambuf_iterator<char>());
}

// The fixtures of tests/fixtures/assets, made by its make_fixtures.sh.
inline std::vector<Byte> readFixture(const std::string& _name)
{
    return readBinary(TestSupport::fixtures() + "/assets/" + _name);
}

// How a parse ended: the engine throws its format errors as C strings and the
// errors that name the file as standard strings.
struct sOutcome
{
    enum eKind
    {
        OK,
        C_STRING,
        STD_STRING,
        OTHER,
    };
    eKind kind = OK;
    std::string text;
};

template <class F>
sOutcome outcomeOf(F&& _parse)
{
    sOutcome outcome;
    try
    {
        _parse();
    }
    catch (const char* _text)
    {
        outcome.kind = sOutcome::C_STRING;
        outcome.text = _text;
    }
    catch (const std::string& _text)
    {
        outcome.kind = sOutcome::STD_STRING;
        outcome.text = _text;
    }
    catch (...)
    {
        outcome.kind = sOutcome::OTHER;
    }
    return outcome;
}

inline const char* const kEndOfSource = "Unexpected end of source";
inline const char* const kInvalidFormat = "Invalid resource format";

class cBytes
{
public:
    cBytes& u32(std::uint32_t _v)
    {
        for (int s = 0; s < 32; s += 8)
            m_bytes.push_back(Byte(_v >> s));
        return *this;
    }
    cBytes& i32(std::int32_t _v) { return u32(std::uint32_t(_v)); }
    cBytes& u16(std::uint16_t _v)
    {
        m_bytes.push_back(Byte(_v));
        m_bytes.push_back(Byte(_v >> 8));
        return *this;
    }
    cBytes& u8(Byte _v)
    {
        m_bytes.push_back(_v);
        return *this;
    }
    cBytes& f32(float _v)
    {
        std::uint32_t bits;
        std::memcpy(&bits, &_v, 4);
        return u32(bits);
    }
    cBytes& tag() { return u32(0x71756962u); }
    cBytes& matrix(const Engine::Matrix4& _m)
    {
        for (float e : _m.m)
            f32(e);
        return *this;
    }
    const std::vector<Byte>& bytes() const { return m_bytes; }

private:
    std::vector<Byte> m_bytes;
};

// Every bit of _file's first _bytes bytes (all by default) flipped in turn:
// _parse must end in success or in one of the format's errors, and never
// reads outside the data (the sanitizer watches). _parse gets a buffer of
// exactly the file's size.
template <class F>
void forEachBitFlip(const std::vector<Byte>& _file, F&& _parse, std::size_t _bytes = SIZE_MAX)
{
    const std::size_t bits = std::min(_bytes, _file.size()) * 8;
    for (std::size_t bit = 0; bit < bits; ++bit)
    {
        std::vector<Byte> copy = _file;
        copy[bit / 8] ^= Byte(1u << (bit % 8));
        _parse(copy, bit);
    }
}

}  // namespace AssetsTest
