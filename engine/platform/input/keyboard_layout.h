#pragma once
// The language of the keyboard layout the player types with, as a language
// identifier: 0x040D for Hebrew, 0 where the layout is another one or cannot
// be known. The text box asks it only while right-to-left text is on, to
// decide which side its caret grows to.
//
// The system's answer comes from the X keyboard extension: the active group
// of the core keyboard and the layout list of the server's rules
// ("us,il": group 1 is "il"). Without an X server (tests, a headless run)
// the answer is 0. A test puts its own source in place of the system's.

#include <cstdint>

namespace Platform
{

constexpr std::uint16_t LANGUAGE_HEBREW = 0x040D;

using fKeyboardLanguageSource = std::uint16_t (*)();

// The language of the active layout, from the source in place.
std::uint16_t getKeyboardLanguage();
// Puts a source in place of the system's; none restores the system's.
void setKeyboardLanguageSource(fKeyboardLanguageSource _source);
// The language a layout name of the X rules stands for ("il": Hebrew).
std::uint16_t languageOfLayout(const char* _layout);

}  // namespace Platform
