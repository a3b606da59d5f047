/*
 * Three helpers that keep no state of their own: one formats a duration, one fills two markers in
 * a text, and one maps a random number onto a list of weights.
 */
#include "base/text_utils.h"

#include <ctime>

#include "base/error.h"
#include "base/random.h"

namespace Engine
{

// The result wraps at the largest unit shown: 3725 seconds give 01:02:05 with hours and 02:05
// without. A negative duration gives the zero text.
WString convertTimeToStr(Int _seconds, Bool _with_hours)
{
    GUARD_BEGIN
    WString fallback = _with_hours ? u"00:00:00" : u"00:00";
    // A duration, not a moment: broken down as UTC so no time zone applies.
    std::time_t t = std::time_t(LongLong(_seconds));
    std::tm parts{};
    if (_seconds < 0 || !gmtime_r(&t, &parts))
        return fallback;
    char buffer[512];
    std::size_t n = std::strftime(buffer, sizeof buffer, _with_hours ? "%H:%M:%S" : "%M:%S", &parts);
    if (n == 0)
        return fallback;
    return toWString(String(buffer, n));
    GUARD_END("WString convertTimeToStr( Int seconds, Bool with_hours )")
}

WString substituteParams(const WString& _parametred_text, const WString* _param0,
                         const WString* _param1)
{
    GUARD_BEGIN
    WString text = _parametred_text;
    const WString* params[2] = {_param0, _param1};
    const char16_t* names[2] = {u"%param0%", u"%param1%"};
    for (int i = 0; i < 2; ++i)
    {
        // The second pass searches the text left by the first, so a %param1% brought in by the
        // first parameter can be replaced too. Both markers are 8 characters long.
        std::size_t at = text.find(names[i]);
        if (at != WString::npos)
            text.replace(at, 8, params[i] ? *params[i] : WString());
    }
    return text;
    GUARD_END(
        "\"WString substituteParams(const WString& parametred_text, const WString* param0, "
        "const WString* param1)\"")
}

Int weightsRandom(const std::vector<Int>& _weights_vector, Int _weights_sum)
{
    GUARD_BEGIN
    if (_weights_sum <= 0)
    {
        LongLong sum = 0;
        for (Int w : _weights_vector)
        {
            if (w > 0)
                sum += w;
        }
        if (sum == 0)
            return -1;
        // Kept one below the Int maximum so that adding 1 for the draw cannot overflow.
        _weights_sum = sum >= 0x7FFFFFFF ? 0x7FFFFFFE : Int(sum);
    }
    // r from 1 to the sum, in steps of sum / 32768.
    Int r = randomInt(1, _weights_sum >= 0x7FFFFFFF ? 0x7FFFFFFF : _weights_sum + 1);
    LongLong total = 0;
    for (std::size_t i = 0; i < _weights_vector.size(); ++i)
    {
        // With weights 2, 0, 3, an r of 1 or 2 stops at index 0 and 3 to 5 at index 2. The zero
        // weight leaves the total unchanged, so index 1 is not chosen.
        if (_weights_vector[i] > 0)
            total += _weights_vector[i];
        if (total >= r)
            return Int(i);
    }
    // A sum given larger than the weights can leave r unreached: no index.
    return -1;
    GUARD_END(
        "\"Int weightsRandom(const std::vector<Int>& weights_vector, Int weights_sum /*= -1*/)\"")
}

}  // namespace Engine
