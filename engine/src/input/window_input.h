#pragma once
// The window's keyboard messages on their way to the input object: each key
// press (virtual-key code) into its key queue, each UTF-16 unit typed into its
// character queue. The window-mode switch goes to the function given, never
// to the queues. Hand it to Platform::translateInputEvent with each event.

#include <functional>

#include "platform/input/input_messages.h"

namespace Engine
{

class cWindowInput : public Platform::iInputMessageSink
{
public:
    explicit cWindowInput(std::function<void()> _mode_switch = nullptr);

    void onKeyDown(std::uint32_t _virtual_key) override;
    void onChar(char16_t _unit) override;
    void onModeSwitch() override;

private:
    std::function<void()> m_mode_switch;
};

}  // namespace Engine
