/*
 * Binds two keys to one handler and button, and stores that pair so that unbind can name the same
 * binding.
 */
#include "dialogs/dialog_keys.h"

using namespace Engine;

void cDialogKeys::bind(fHandler _handler, cView* _button)
{
    iInput* input = getInput();
    // Without an input nothing is recorded, and a later call can still bind.
    if (!input || m_bound)
        return;
    m_handler = _handler;
    m_button = _button;
    input->bind(kEscapeKey, m_handler, m_button);
    input->bind(kEnterKey, m_handler, m_button);
    m_bound = true;
}

void cDialogKeys::unbind()
{
    iInput* input = getInput();
    if (input && m_bound)
    {
        input->unbind(kEscapeKey, ControlHandler{m_handler, m_button});
        input->unbind(kEnterKey, ControlHandler{m_handler, m_button});
    }
    m_bound = false;
}
