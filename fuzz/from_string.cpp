// The text-to-value conversions of XML attributes and property files, on the
// input as narrow text and as UTF-16 units.

#include "base/from_string.h"
#include "fuzz_support.h"

namespace
{

// The first conversion to throw ends the call, so the later ones run only on text that all the
// earlier ones let through.
template <class S>
void convertAll(const S& _text)
{
    using namespace Engine;
    Int i;
    UInt u;
    LongLong ll;
    UInt16 u16;
    Float f;
    Double d;
    Bool b;
    Vector2 v2;
    Point2 p2;
    Vector3 v3;
    sFloat4 f4;
    fromString(i, _text);
    fromString(u, _text);
    fromString(ll, _text);
    fromString(u16, _text);
    fromString(f, _text);
    fromString(d, _text);
    fromString(b, _text);
    fromString(v2, _text);
    fromString(p2, _text);
    fromString(v3, _text);
    fromString(f4, _text);
}

}  // namespace

extern "C" int LLVMFuzzerTestOneInput(const std::uint8_t* _data, std::size_t _size)
{
    const Engine::String narrow(reinterpret_cast<const char*>(_data), _size);
    // Two bytes make one unit and an odd last byte is dropped: five bytes give two units.
    Engine::WString wide(_size / 2, u'\0');
    // Low byte first: the bytes 0x41 0x30 become the unit 0x3041.
    for (std::size_t i = 0; i < wide.size(); ++i)
        wide[i] = char16_t(_data[2 * i] | (_data[2 * i + 1] << 8));
    // Narrow and wide text run under separate guards, so an error on the first does not skip the
    // second.
    Fuzz::expectOnlyLoadErrors([&] { convertAll(narrow); });
    Fuzz::expectOnlyLoadErrors(
        [&]
        {
            convertAll(wide);
            Engine::DXColor colour;
            Engine::String text;
            Engine::fromString(colour, wide);
            Engine::fromString(text, wide);
        });
    return 0;
}
