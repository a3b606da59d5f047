/*
 * Turns a decimal text into a speed from 1 to kMaxGameSpeed and keeps the environment's answer.
 */
#include "platform/system/game_speed.h"

#include <cstdlib>

namespace Platform
{

unsigned parseGameSpeed(const char* _text)
{
    if (!_text || !*_text)
        return 1;
    unsigned long long speed = 0;
    // The value stops at 649 (64 * 10 + 9) or less, so long numbers cannot overflow, but later
    // characters are still checked.
    for (const char* c = _text; *c; ++c)
    {
        if (*c < '0' || *c > '9')
            return 1;
        // Digits past the largest speed only make it larger.
        if (speed <= kMaxGameSpeed)
            speed = speed * 10 + unsigned(*c - '0');
    }
    if (speed == 0)
        return 1;
    return speed > kMaxGameSpeed ? kMaxGameSpeed : unsigned(speed);
}

unsigned gameSpeedFromEnvironment()
{
    static const unsigned s_speed = parseGameSpeed(std::getenv("KORVANE_GAME_SPEED"));
    return s_speed;
}

}  // namespace Platform
