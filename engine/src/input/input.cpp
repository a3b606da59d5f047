/*
 * Opens the keyboard, mouse and joystick and turns what they report into handler calls, one step
 * per call of process(). A step first empties the character and key queues, then gathers key and
 * button events into m_pending through collect(), hands out mouse motion and joystick state
 * directly, and last runs the pending list. So control handlers run after the step's reading is
 * over. m_step, raised once a step, dates each key stroke against the bindings. A device pointer
 * may be null, and reading it then gives nothing.
 */
#include "input/input.h"

#include <cstring>

#include "base/error.h"
#include "core/error_report.h"

namespace Engine
{

using namespace Platform;

cInput::cInput(const sContext& _context)
{
    GUARD_BEGIN
    m_window = _context.hWnd;
    // bind() and collect() index this vector by control code and do not grow it, so it needs its
    // CONTROL_COUNT tables before the first binding.
    m_control_handlers.resize(CONTROL_COUNT);
    std::memset(m_key_states, 0, sizeof(m_key_states));

    // Taken before this object sets a cursor: restoreCursor() and the destructor go back to this
    // one.
    m_default_cursor = Platform::getCursor();
    m_mouse_settings = openMouseSettings();
    makeKeyNames();
    unbindAll();

    // The three init calls need m_direct_input and must run before the delete below. They test it
    // for null, so a later call would replace its device by none.
    createDirectInput(_context.hInstance, &m_direct_input);
    initKeyboard(m_window);
    initMouse(m_window);
    initJoystick(m_window);
    delete m_direct_input;
    m_direct_input = nullptr;
    GUARD_END("cInput::cInput(HINSTANCE h_inst, HWND h_wnd)")
}

cInput::~cInput()
{
    // An error cannot leave a destructor: it goes to the error report, and
    // the devices are freed all the same.
    try
    {
        GUARD_BEGIN
        m_keyboard.reset();
        m_mouse.reset();
        m_joystick.reset();
        if (m_mouse_settings)
        {
            closeMouseSettings(m_mouse_settings);
            m_mouse_settings = nullptr;
        }
        Platform::setCursor(m_default_cursor);
        GUARD_END("cInput::~cInput()")
    }
    catch (const String& _trail)
    {
        reportError(_trail);
    }
}

// Without m_direct_input the pointer stays null and the engine runs without a keyboard. DI_OK is
// returned either way, so the result does not tell whether there is a device.
HRESULT cInput::initKeyboard(WindowHandle _window)
{
    GUARD_BEGIN
    cDevice* device = nullptr;
    if (m_direct_input)
        m_direct_input->createDevice(DEVICE_KEYBOARD, &device);
    m_keyboard.reset(device);
    if (m_keyboard)
    {
        m_keyboard->setCooperativeLevel(_window, DISCL_NONEXCLUSIVE | DISCL_FOREGROUND);
        m_keyboard->setBufferSize(BUFFER_SIZE);
    }
    return DI_OK;
    GUARD_END("HRESULT cInput::initKeyboard(HWND h_wnd)")
}

HRESULT cInput::initMouse(WindowHandle _window)
{
    GUARD_BEGIN
    cDevice* device = nullptr;
    if (m_direct_input)
        m_direct_input->createDevice(DEVICE_MOUSE, &device);
    m_mouse.reset(device);
    if (m_mouse)
    {
        m_mouse->setCooperativeLevel(_window, DISCL_NONEXCLUSIVE | DISCL_FOREGROUND);
        m_mouse->setBufferSize(BUFFER_SIZE);
    }
    m_mouse_exclusive = false;
    return DI_OK;
    GUARD_END("HRESULT cInput::initMouse(HWND h_wnd)")
}

HRESULT cInput::initJoystick(WindowHandle _window)
{
    GUARD_BEGIN
    cDevice* device = nullptr;
    // A failed creation is an ordinary case here, with no joystick plugged in: the pointer stays
    // null, which is what isJoystickPresent() tests.
    if (!m_direct_input || failed(m_direct_input->createDevice(DEVICE_JOYSTICK, &device)))
    {
        m_joystick.reset();
        return DI_OK;
    }
    m_joystick.reset(device);
    m_joystick->setCooperativeLevel(_window, DISCL_NONEXCLUSIVE | DISCL_FOREGROUND);
    m_joystick->setBufferSize(BUFFER_SIZE);
    // Sets the scale of the axis values that deliverJoystickState() passes on. updateJoystick()
    // sets the same numbers, so change both together.
    m_joystick->setAxisRange(-32768, 32768);
    m_joystick_exclusive = false;
    return DI_OK;
    GUARD_END("HRESULT cInput::initJoystick(HWND h_wnd)")
}

// Each device is tried even after another has failed, so a mouse that cannot be acquired does not
// keep the keyboard from it.
Bool cInput::acquireDevices()
{
    GUARD_BEGIN
    // A device that is missing has nothing to fail.
    Bool ok = true;
    if (m_keyboard && failed(m_keyboard->acquire()))
        ok = false;
    if (m_mouse && failed(m_mouse->acquire()))
        ok = false;
    if (m_joystick && failed(m_joystick->acquire()))
        ok = false;
    return ok;
    GUARD_END("Bool cInput::acquireDevices()")
}

Bool cInput::unacquireDevices()
{
    GUARD_BEGIN
    Bool ok = true;
    if (m_keyboard && failed(m_keyboard->unacquire()))
        ok = false;
    if (m_mouse && failed(m_mouse->unacquire()))
        ok = false;
    if (m_joystick && failed(m_joystick->unacquire()))
        ok = false;
    return ok;
    GUARD_END("Bool cInput::unacquireDevices()")
}

// DirectInput refuses a new cooperative level or buffer size while a device is acquired, so the
// mouse is released first and taken back last.
void cInput::updateMouse()
{
    GUARD_BEGIN
    if (!m_mouse)
        return;
    m_mouse->unacquire();
    m_mouse->setCooperativeLevel(m_window, DISCL_NONEXCLUSIVE | DISCL_FOREGROUND);
    m_mouse->setBufferSize(BUFFER_SIZE);
    m_mouse->acquire();
    GUARD_END("void cInput::updateMouse()")
}

void cInput::updateJoystick()
{
    GUARD_BEGIN
    if (!isJoystickPresent())
        return;
    m_joystick->unacquire();
    m_joystick->setCooperativeLevel(m_window, DISCL_NONEXCLUSIVE | DISCL_FOREGROUND);
    m_joystick->setBufferSize(BUFFER_SIZE);
    m_joystick->setAxisRange(-32768, 32768);
    m_joystick->acquire();
    GUARD_END("void cInput::updateJoystick()")
}

Bool cInput::isJoystickPresent()
{
    return m_joystick != nullptr;
}

void cInput::process()
{
    GUARD_BEGIN
    deliverCharacters();
    deliverKeys();
    // Steps count from 1, which leaves 0 free in m_key_down_step to mean that no press was read.
    ++m_step;
    // callPending() leaves its entries in the list, so they must go before this step gathers its
    // own.
    m_pending.clear();
    collectKeyboardEvents();
    if (isJoystickPresent())
        collectJoystickButtons();
    if (m_click)
    {
        // A click asked for by clickCursor() is a press and a release in one step. It skips the
        // catch-all table and has no place, so callPending() does not move the pointer for it.
        m_click = false;
        collect(CONTROL_MOUSE_PRESSED, false);
        collect(CONTROL_MOUSE_RELEASED, false);
    }
    if (m_cursor_change)
    {
        // Cleared before the handlers run, so a changeCursor() made by one of them is kept for the
        // next step.
        m_cursor_change = false;
        notifyMouseHandlers();
    }
    deliverMouseMotion();
    if (isJoystickPresent())
        deliverJoystickState();
    collectMouseButtons();
    callPending();
    // Drops the keyboard snapshot, so the next isKeyPresed() reads the device again.
    m_key_states_valid = false;
    GUARD_END("void cInput::process()")
}

UInt cInput::readEvents(cDevice* _device, sEvent* _buffer)
{
    if (!_device)
        return 0;
    // Goes in as the room in _buffer and comes back as the number of events read, so _buffer must
    // hold BUFFER_SIZE entries.
    std::uint32_t event_count = BUFFER_SIZE;
    const HRESULT result = _device->getDeviceData(_buffer, &event_count);
    // A device lost for a moment (another program took it, a joystick was
    // pulled out) is taken back like one that was never acquired; it gives
    // nothing in this step.
    if (result == DIERR_INPUTLOST || result == DIERR_NOTACQUIRED)
    {
        _device->acquire();
        return 0;
    }
    // DI_BUFFEROVERFLOW means that some events were lost; those that were read are still used.
    if (result != DI_OK && result != DI_BUFFEROVERFLOW)
        return 0;
    return event_count;
}

Bool cInput::readState(cDevice* _device, UInt _size, void* _state)
{
    if (!_device)
        return false;
    const HRESULT result = _device->getDeviceState(_size, _state);
    if (result == DIERR_INPUTLOST || result == DIERR_NOTACQUIRED)
    {
        _device->acquire();
        return false;
    }
    return succeeded(result);
}

// Only queues the handlers; callPending() runs them. Those of the control itself come before those
// of CONTROL_ANY, and one bound to both is queued twice. _control must be below CONTROL_COUNT, as
// it indexes the tables directly.
void cInput::collect(eControl _control, Bool _with_catch_all, std::uint64_t _begun,
                     const sEvent* _event)
{
    const auto take = [this, _begun, _event](eControl _table)
    {
        for (const auto& [record, first_step] : m_control_handlers[_table])
        {
            // Mouse and joystick buttons pass kAnyStep and skip both tests. For a key, the stroke
            // must have begun no earlier than the handler's first step, and m_key_taker, if set,
            // must accept the instance: with a first step of 12, a stroke begun in step 11 is left
            // out.
            if (_begun != kAnyStep &&
                (first_step > _begun || (m_key_taker && !m_key_taker(record.m_instance))))
                continue;
            sPending pending{record};
            if (_event && _event->placed)
            {
                pending.placed = true;
                pending.x = _event->x;
                pending.y = _event->y;
            }
            m_pending.push_back(pending);
        }
    };
    take(_control);
    if (_with_catch_all)
        take(CONTROL_ANY);
}

void cInput::collectKeyboardEvents()
{
    const UInt count = readEvents(m_keyboard.get(), m_keyboard_buffer.data());
    // Whether each Alt key is down at the event being read. The snapshot
    // tells it after the step's last event only: a whole Alt+Enter stroke can
    // lie in one step, so a key's first event tells its state before it.
    const eControl alt_keys[2] = {56, 184};
    Bool alt_down[2] = {isKeyPresed(56), isKeyPresed(184)};
    // Say Alt is held from an earlier step and this one reads Enter down, Enter up, Alt up. The
    // snapshot says Alt is up, but its first event is a release, so it was down before and the
    // stroke counts as Alt+Enter.
    for (int k = 0; k < 2; ++k)
        for (UInt i = 0; i < count; ++i)
            if (m_keyboard_buffer[i].offset == alt_keys[k])
            {
                alt_down[k] = (m_keyboard_buffer[i].data & 0x80) == 0;
                break;
            }
    for (UInt i = 0; i < count; ++i)
    {
        const sEvent& event = m_keyboard_buffer[i];
        // Keeps the index inside the 256 entries of m_key_down_step.
        if (event.offset > 255)
            continue;
        const Bool down = (event.data & 0x80) != 0;
        const eControl code = event.offset + (down ? CONTROL_KEY_PRESSED : 0);
        // A release belongs to the stroke its press began; one whose press
        // was never read began before anything now bound.
        std::uint64_t& down_step = m_key_down_step[event.offset];
        if (down)
            down_step = m_step;
        // Copied before a release clears the entry, so both halves of a stroke are judged by the
        // step of the press. A release with no press read gets 0, which reaches only handlers
        // bound before the first frame.
        const std::uint64_t begun = down_step;
        if (!down)
            down_step = 0;
        for (int k = 0; k < 2; ++k)
            if (event.offset == alt_keys[k])
                alt_down[k] = (event.data & 0x80) != 0;
        // Alt+Enter switches the window mode; neither half of the stroke is a
        // key event.
        if (code == CONTROL_KEY_PRESSED + 28)
        {
            // Kept in a member because the release may come in a later step, or after Alt has been
            // let go. The numeric pad's Enter, code 156, is not tested and stays an ordinary key.
            m_alt_enter = alt_down[0] || alt_down[1];
            if (m_alt_enter)
                continue;
        }
        else if (m_alt_enter && code == 28)
        {
            m_alt_enter = false;
            continue;
        }
        collect(code, true, begun);
    }
}

void cInput::collectJoystickButtons()
{
    const UInt count = readEvents(m_joystick.get(), m_joystick_buffer.data());
    for (UInt i = 0; i < count; ++i)
    {
        const sEvent& event = m_joystick_buffer[i];
        if (event.offset < JOYSTICK_OFFSET_BUTTON0 ||
            event.offset >= JOYSTICK_OFFSET_BUTTON0 + JOYSTICK_BUTTON_COUNT)
            continue;
        // A press is coded 32 above the release of the same button: offset 48 gives 1024 for up
        // and 1056 for down.
        const eControl code = event.offset + 976 + ((event.data & 0x80) ? 32 : 0);
        collect(code, true);
    }
}

Bool cInput::isMouseButtonSwap()
{
    char value[2] = {0, 0};
    std::uint32_t size = sizeof(value);
    const long result = queryMouseSetting(m_mouse_settings, "SwapMouseButtons", value, &size);
    // The setting is text, so one character and its terminator make a size of 2. A failed query,
    // another length or a '0' leaves the buttons unswapped.
    return result == SETTINGS_OK && size == 2 && value[0] != '0';
}

void cInput::collectMouseButtons()
{
    const UInt event_count = readEvents(m_mouse.get(), m_mouse_buffer.data());
    // The user's setting is read anew whenever there are buttons to place.
    const Bool swap = event_count > 0 && m_mouse_settings && isMouseButtonSwap();
    for (UInt i = 0; i < event_count; ++i)
    {
        const sEvent& event = m_mouse_buffer[i];
        if (event.offset < MOUSE_OFFSET_BUTTON0 ||
            event.offset >= MOUSE_OFFSET_BUTTON0 + MOUSE_BUTTON_COUNT)
            continue;
        // A press is coded 8 above its release: offset 12 gives 512 for up and 520 for down. The
        // swap exchanges 512 with 513 and 520 with 521, and the other buttons keep their codes.
        eControl code = event.offset + 500 + ((event.data & 0x80) ? 8 : 0);
        if (swap)
        {
            if (code == 512 || code == 520)
                code += 1;
            else if (code == 513 || code == 521)
                code -= 1;
        }
        collect(code, true, kAnyStep, &event);
    }
}

void cInput::deliverMouseMotion()
{
    sMouseState state{};
    if (!readState(m_mouse.get(), sizeof(state), &state))
        return;
    // An axis that did not move makes no call, which leaves a wheel value of 0 free for
    // notifyMouseHandlers().
    if (state.x == 0 && state.y == 0 && state.z == 0)
        return;
    const auto handlers = m_mouse_handlers;
    for (const auto& handler : handlers)
    {
        if (state.x != 0)
            handler.m_handler(CONTROL_MOUSE_X, state.x, handler.m_instance);
        if (state.y != 0)
            handler.m_handler(CONTROL_MOUSE_Y, state.y, handler.m_instance);
        if (state.z != 0)
            handler.m_handler(CONTROL_MOUSE_WHEEL, state.z, handler.m_instance);
    }
}

void cInput::deliverJoystickState()
{
    sJoystickState state{};
    if (!readState(m_joystick.get(), sizeof(state), &state))
        return;
    const Long axes[8] = {state.x,  state.y,  state.z,          state.rx,
                          state.ry, state.rz, state.sliders[0], state.sliders[1]};
    const auto handlers = m_joystick_handlers;
    for (const auto& handler : handlers)
    {
        // The eight axes are reported in each step that reads a state, moved or not. A POV hat is
        // silent while centred, so its handler gets no call that tells of the return to the
        // centre.
        for (UInt i = 0; i < 8; ++i)
            handler.m_handler(CONTROL_JOYSTICK_AXIS + i, axes[i], handler.m_instance);
        for (UInt i = 0; i < JOYSTICK_POV_COUNT; ++i)
        {
            if (state.pov[i] != POV_CENTRED)
                handler.m_handler(CONTROL_JOYSTICK_POV + i, Long(state.pov[i]), handler.m_instance);
        }
    }
}

}  // namespace Engine
