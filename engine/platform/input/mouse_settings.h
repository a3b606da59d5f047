#pragma once
// The user's mouse settings, read only. The one value read is
// "SwapMouseButtons": text "1" when the primary button is the right one. A
// value is copied with its terminating zero, like a registry text, so "1"
// fills two bytes.

#include <cstdint>

namespace Platform
{

// Results of a query.
constexpr long SETTINGS_OK = 0;
constexpr long SETTINGS_NOT_FOUND = 2;
constexpr long SETTINGS_MORE_DATA = 234;

// An open key; the backend that opened it knows what it reads.
struct sMouseSettings
{
};
using MouseSettingsKey = sMouseSettings*;

// None when the settings cannot be read.
MouseSettingsKey openMouseSettings();
// Copies the value into _data and its size in bytes into *_size; a value
// larger than *_size is not copied (SETTINGS_MORE_DATA, with the size needed).
long queryMouseSetting(MouseSettingsKey _key, const char* _name, char* _data, std::uint32_t* _size);
void closeMouseSettings(MouseSettingsKey _key);

}  // namespace Platform
