/*
 * Keeps the tables of bound handlers, stores what arrives between steps, and calls the handlers
 * when process() asks for it. A control binding made after the first frame gets no key strokes
 * until frameShown() has given it a first step; the other kinds of handler have no such wait.
 * insertChar(), insertKey(), clickCursor() and changeCursor() only store, and the next process()
 * delivers. Handlers may change the tables and the pending list while they run, so the loops here
 * walk copies or go by index.
 */
#include <cstring>

#include "base/error.h"
#include "input/input.h"
#include "platform/system/window.h"

namespace Engine
{

void cInput::bind(eControl _control, fHandler _handler, cView* _view)
{
    GUARD_BEGIN
    if (!_handler || _control >= CONTROL_COUNT)
        return;
    const ControlHandler record{_handler, _view};
    // A binding made again keeps the strokes it takes already.
    if (m_control_handlers[_control].count(record))
        return;
    // Before the first frame the first step is 0, which holds back no stroke. Later it starts as
    // kUnshown, which no key stroke reaches, and the record is listed for frameShown(). Mouse and
    // joystick buttons reach the handler at once, since collect() tests the first step for keys
    // only.
    m_control_handlers[_control].emplace(record, m_frame_shown ? kUnshown : 0);
    if (m_frame_shown)
        m_unshown.emplace_back(_control, record);
    GUARD_END("void cInput::bind(eControl _control, fHandler _handler, cView* _view)")
}

void cInput::frameShown()
{
    m_frame_shown = true;
    // An entry may be out of date: its record was unbound since, or was unbound and bound again
    // and so is listed twice. The lookup and the kUnshown test cope with both.
    for (const auto& [control, record] : m_unshown)
    {
        auto bound = m_control_handlers[control].find(record);
        if (bound != m_control_handlers[control].end() && bound->second == kUnshown)
            bound->second = m_step + 2;
    }
    m_unshown.clear();
}

void cInput::unbind(eControl _control, ControlHandler _handler)
{
    GUARD_BEGIN
    if (!_handler.m_handler || _control >= CONTROL_COUNT)
        return;
    m_control_handlers[_control].erase(_handler);
    GUARD_END("void cInput::unbind(eControl control, ControlHandler handler)")
}

void cInput::unbindControl(eControl _control)
{
    GUARD_BEGIN
    if (_control >= CONTROL_COUNT)
        return;
    m_control_handlers[_control].clear();
    GUARD_END("void cInput::unbindControl(eControl _control)")
}

// Empties the control tables but keeps their number, so control codes remain valid indices.
// Character, key, mouse and joystick handlers stay bound.
void cInput::unbindAll()
{
    GUARD_BEGIN
    for (auto& table : m_control_handlers)
        table.clear();
    GUARD_END("void cInput::unbindAll()")
}

// The set holds a pair of handler and view once, so binding it again changes nothing and one
// unbinding removes it. Null handlers are kept out because callEach() calls without a test.
void cInput::bindKeyboard(fCharHandler _handler, cView* _view)
{
    GUARD_BEGIN
    if (_handler)
        m_char_handlers.insert({_handler, _view});
    GUARD_END("void cInput::bindKeyboard(fCharHandler _handler, cView* _view)")
}

void cInput::unbindKeyboard()
{
    GUARD_BEGIN
    m_char_handlers.clear();
    GUARD_END("void cInput::unbindKeyboard()")
}

void cInput::unbindKeyboard(fCharHandler _handler, cView* _view)
{
    GUARD_BEGIN
    m_char_handlers.erase({_handler, _view});
    GUARD_END("void cInput::unbindKeyboard(fCharHandler _handler, cView* _view)")
}

void cInput::bindMouse(fMouseHandler _handler, cView* _view)
{
    GUARD_BEGIN
    if (_handler)
        m_mouse_handlers.insert({_handler, _view});
    GUARD_END("void cInput::bindMouse(fMouseHandler _handler, cView* _view)")
}

void cInput::unbindMouse(fMouseHandler _handler, cView* _view)
{
    GUARD_BEGIN
    m_mouse_handlers.erase({_handler, _view});
    GUARD_END("void cInput::unbindMouse(fMouseHandler _handler, cView* _view)")
}

void cInput::bindKey(fKeyHandler _handler, cView* _view)
{
    GUARD_BEGIN
    if (_handler)
        m_key_handlers.insert({_handler, _view});
    GUARD_END("void cInput::bindKey(fKeyHandler _handler, cView* _view)")
}

void cInput::unbindKey(fKeyHandler _handler, cView* _view)
{
    GUARD_BEGIN
    m_key_handlers.erase({_handler, _view});
    GUARD_END("void cInput::unbindKey(fKeyHandler _handler, cView* _view)")
}

void cInput::unbindKeys()
{
    GUARD_BEGIN
    m_key_handlers.clear();
    GUARD_END("void cInput::unbindKeys()")
}

void cInput::bindJoystick(fJoystickHandler _handler, cView* _view)
{
    GUARD_BEGIN
    if (_handler)
        m_joystick_handlers.insert({_handler, _view});
    GUARD_END("void cInput::bindJoystick(fJoystickHandler _handler, cView* _view)")
}

void cInput::unbindJoystick(fJoystickHandler _handler, cView* _view)
{
    GUARD_BEGIN
    m_joystick_handlers.erase({_handler, _view});
    GUARD_END("void cInput::unbindJoystick(fJoystickHandler _handler, cView* _view)")
}

// A full queue drops the newcomer: the 1025th character before a delivery is lost, and the 1024
// before it keep their order.
void cInput::insertChar(const char16_t _chr)
{
    if (m_char_count < QUEUE_SIZE)
        m_chars[m_char_count++] = _chr;
}

void cInput::insertKey(const UInt _key)
{
    if (m_key_count < QUEUE_SIZE)
        m_keys[m_key_count++] = _key;
}

// Only a flag is kept, so several calls before a step make one click.
void cInput::clickCursor()
{
    m_click = true;
}

void cInput::changeCursor()
{
    m_cursor_change = true;
}

namespace
{

// Calls every record of a table for one value. A handler may bind and unbind
// in the very table: the walk goes over a copy, and skips a record that was
// unbound meanwhile, since its instance may be on its way out.
template <class tRecord, class tValue>
void callEach(const std::set<tRecord>& _table, tValue _value)
{
    const std::set<tRecord> records = _table;
    for (const tRecord& record : records)
    {
        if (_table.count(record))
            record.m_handler(_value, record.m_instance);
    }
}

}  // namespace

// A character goes to all handlers before the next one is taken. With no handler bound the queue
// is emptied all the same, so a handler bound later does not get old input.
void cInput::deliverCharacters()
{
    if (!m_char_handlers.empty())
    {
        for (UInt i = 0; i < m_char_count; ++i)
            callEach(m_char_handlers, m_chars[i]);
    }
    m_char_count = 0;
}

void cInput::deliverKeys()
{
    if (!m_key_handlers.empty())
    {
        for (UInt i = 0; i < m_key_count; ++i)
            callEach(m_key_handlers, m_keys[i]);
    }
    m_key_count = 0;
}

void cInput::callPending()
{
    // The list may grow or be emptied by a handler that runs a step of its
    // own; an index stays valid either way.
    Bool placed = false;
    Int placed_x = 0;
    Int placed_y = 0;
    for (std::size_t i = 0; i < m_pending.size(); ++i)
    {
        // Copied out, because a handler that makes the list grow may move its storage.
        const sPending pending = m_pending[i];
        const ControlHandler handler = pending.handler;
        if (pending.placed && m_pointer_placer)
        {
            m_pointer_placer(pending.x, pending.y);
            placed = true;
            placed_x = pending.x;
            placed_y = pending.y;
        }
        GUARD_BEGIN
        handler.m_handler(handler.m_instance);
        GUARD_END("handler.m_handler(handler.m_instance) \".\\\\input\\\\InputWin\" 718")
    }
    if (!placed || !m_pointer_placer)
        return;
    int x = 0;
    int y = 0;
    // A button event at 100, 50 with the cursor now at 140, 50 gives the placer 100, 50 before the
    // handler and 140, 50 here; the places differ, so the mouse handlers are notified.
    Platform::getCursorPosition(&x, &y);
    m_pointer_placer(x, y);
    // The pointer left the last button's place before this step: no motion
    // is left to tell the views under either place, so they are told now,
    // as after a change of the cursor.
    if (x != placed_x || y != placed_y)
        notifyMouseHandlers();
}

void cInput::notifyMouseHandlers()
{
    const auto handlers = m_mouse_handlers;
    for (const auto& handler : handlers)
        handler.m_handler(CONTROL_MOUSE_WHEEL, 0, handler.m_instance);
}

void cInput::getKeyboardStates()
{
    std::memset(m_key_states, 0, sizeof(m_key_states));
    // A keyboard that cannot be read reads as all keys up.
    if (m_keyboard)
        m_keyboard->getDeviceState(sizeof(m_key_states), m_key_states);
    // Set even after a failed read, so the keyboard is not asked again until process() has cleared
    // the flag.
    m_key_states_valid = true;
}

Bool cInput::isKeyPresed(eControl _key)
{
    GUARD_BEGIN
    if (_key > 255)
        return false;
    if (!m_key_states_valid)
        getKeyboardStates();
    return (m_key_states[_key] & 0x80) != 0;
    GUARD_END("Bool cInput::isKeyPresed(eControl key)")
}

// Asking for a code without a name adds a default String to the map and returns that. std::map
// does not move its entries, so the reference stays good when others are added.
const String& cInput::getKeyName(eControl _key)
{
    return m_key_names[_key];
}

}  // namespace Engine
