#pragma once
// Escape and Enter answer one button of a dialog while the dialog is enabled:
// bound once when it is enabled and unbound when it is disabled or goes (the
// view base runs no hook when it is deleted), so that a key never reaches a
// dialog that is covered or gone.

#include "input/i_input.h"

class cDialogKeys
{
public:
    cDialogKeys() = default;
    ~cDialogKeys() { unbind(); }
    cDialogKeys(const cDialogKeys&) = delete;
    cDialogKeys& operator=(const cDialogKeys&) = delete;

    static constexpr Engine::eControl kEscapeKey = 1;
    static constexpr Engine::eControl kEnterKey = 28;

    // Both keys call _handler with _button; nothing when they are bound.
    void bind(Engine::fHandler _handler, Engine::cView* _button);
    // Nothing when they are not bound.
    void unbind();
    Engine::Bool isBound() const { return m_bound; }

private:
    Engine::fHandler m_handler = nullptr;
    Engine::cView* m_button = nullptr;
    Engine::Bool m_bound = false;
};
