#pragma once
// What the window is told of the keyboard, beside the devices: every key
// press with its virtual-key code (auto-repeats included), the UTF-16 units
// of the text typed, and the window-mode switch (Alt with the main Enter key),
// which is a window command and no key press.

#include <cstdint>

namespace Platform
{

class iInputMessageSink
{
public:
    virtual ~iInputMessageSink() = default;
    virtual void onKeyDown(std::uint32_t _virtual_key) = 0;
    virtual void onChar(char16_t _unit) = 0;
    virtual void onModeSwitch() = 0;
};

}  // namespace Platform
