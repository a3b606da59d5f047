/*
 * Passes keyboard messages to the input object found when each arrives; without one, keys and
 * characters are dropped, and an empty mode switch function is skipped.
 */
#include "input/window_input.h"

#include "input/i_input.h"

namespace Engine
{

cWindowInput::cWindowInput(std::function<void()> _mode_switch)
    : m_mode_switch(std::move(_mode_switch))
{
}

void cWindowInput::onKeyDown(std::uint32_t _virtual_key)
{
    if (iInput* input = getInput())
        input->insertKey(_virtual_key);
}

void cWindowInput::onChar(char16_t _unit)
{
    if (iInput* input = getInput())
        input->insertChar(_unit);
}

void cWindowInput::onModeSwitch()
{
    if (m_mode_switch)
        m_mode_switch();
}

}  // namespace Engine
