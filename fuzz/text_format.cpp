// The printf-style formatter over formats it has never seen. Every argument
// is one pointer to a text that reads as narrow "a" and as UTF-16 "ab", so any
// conversion finds an argument it can read; formats with more conversions
// than the arguments cover are skipped.

#include <algorithm>

#include "base/text_format.h"
#include "fuzz_support.h"

namespace
{

const char16_t kText[] = u"ab";

}  // namespace

extern "C" int LLVMFuzzerTestOneInput(const std::uint8_t* _data, std::size_t _size)
{
    if (_size > 4096 || std::count(_data, _data + _size, std::uint8_t('%')) > 6)
        return 0;
    const char16_t* a = kText;
    // Narrow: the input up to its first zero byte.
    const std::string narrow(reinterpret_cast<const char*>(_data), _size);
    Engine::formatNarrow(narrow.c_str(), a, a, a, a, a, a, a, a, a, a, a, a, a, a, a, a, a, a, a,
                         a, a, a, a, a, a, a, a, a, a, a, a, a, a, a, a, a, a, a, a, a);
    // Wide: the input as UTF-16 units up to the first zero unit.
    std::u16string wide(_size / 2, u'\0');
    for (std::size_t i = 0; i < wide.size(); ++i)
        wide[i] = char16_t(_data[2 * i] | (_data[2 * i + 1] << 8));
    Engine::formatWide(wide.c_str(), a, a, a, a, a, a, a, a, a, a, a, a, a, a, a, a, a, a, a, a,
                       a, a, a, a, a, a, a, a, a, a, a, a, a, a, a, a, a, a, a, a);
    return 0;
}
