#pragma once
// The engine's one input object. It owns the keyboard, mouse and (when one is
// plugged in) joystick devices, reads them once per logic step in process()
// and calls the bound handlers; the window feeds its character and key queues
// and acquires and releases the devices as it gains and loses activation.

#include <array>
#include <cstdint>
#include <map>
#include <memory>
#include <set>
#include <vector>

#include "input/i_input.h"
#include "platform/input/input_device.h"
#include "platform/input/mouse_settings.h"
#include "platform/system/context.h"

namespace Engine
{

class cInput : public iInput
{
public:
    explicit cInput(const sContext& _context);
    ~cInput() override;

    void bind(eControl _control, fHandler _handler, cView* _view) override;
    void unbind(eControl _control, ControlHandler _handler) override;
    void unbindControl(eControl _control) override;
    void unbindAll() override;
    void bindKeyboard(fCharHandler _handler, cView* _view) override;
    void unbindKeyboard() override;
    void unbindKeyboard(fCharHandler _handler, cView* _view) override;
    void bindMouse(fMouseHandler _handler, cView* _view) override;
    void unbindMouse(fMouseHandler _handler, cView* _view) override;
    void bindKey(fKeyHandler _handler, cView* _view) override;
    void unbindKey(fKeyHandler _handler, cView* _view) override;
    void unbindKeys() override;
    void bindJoystick(fJoystickHandler _handler, cView* _view) override;
    void unbindJoystick(fJoystickHandler _handler, cView* _view) override;
    void insertChar(const char16_t _chr) override;
    void insertKey(const UInt _key) override;
    void clickCursor() override;
    void changeCursor() override;
    void process() override;
    void frameShown() override;
    void setKeyTaker(fKeyTaker _taker) override { m_key_taker = _taker; }
    void setPointerPlacer(fPointerPlacer _placer) override
    {
        m_pointer_placer = std::move(_placer);
    }
    Bool isKeyPresed(eControl _key) override;
    const String& getKeyName(eControl _key) override;
    Bool isMouseExclusive() override;
    void exclusiveMouse(Bool _val) override;
    Bool isJoystickPresent() override;
    void setCursor(Platform::CursorHandle _cursor) override;
    void restoreCursor() override;
    Platform::CursorHandle getCursor() override;

    Bool isJoystickExclusive();
    void exclusiveJoystick(Bool _val);

    // Called by the window as it gains and loses activation; true when every
    // device call succeeded.
    Bool acquireDevices();
    Bool unacquireDevices();

private:
    using cDevice = Platform::cInputDevice;
    using sEvent = Platform::sDeviceObjectData;
    static constexpr UInt BUFFER_SIZE = 1024;
    static constexpr UInt QUEUE_SIZE = 1024;

    Platform::HRESULT initKeyboard(Platform::WindowHandle _window);
    Platform::HRESULT initMouse(Platform::WindowHandle _window);
    Platform::HRESULT initJoystick(Platform::WindowHandle _window);
    void updateMouse();
    void updateJoystick();
    void makeKeyNames();
    void getKeyboardStates();

    // The steps of process().
    void deliverCharacters();
    void deliverKeys();
    // Reads a device's buffered events into its buffer; answers how many.
    UInt readEvents(cDevice* _device, sEvent* _buffer);
    // Reads a device's immediate state; false when it gave none this step.
    Bool readState(cDevice* _device, UInt _size, void* _state);
    void collectKeyboardEvents();
    void collectJoystickButtons();
    void collectMouseButtons();
    void deliverMouseMotion();
    void deliverJoystickState();
    // Appends the handlers of a control's table (and of the catch-all table)
    // that take a stroke begun in step _begun.
    // _event: the mouse button's event whose place the handlers are told.
    void collect(eControl _control, Bool _with_catch_all, std::uint64_t _begun = kAnyStep,
                 const sEvent* _event = nullptr);
    Bool isMouseButtonSwap();
    void callPending();
    // A wheel event of 0 to every mouse handler: each looks at the cursor
    // again.
    void notifyMouseHandlers();

    Platform::WindowHandle m_window = nullptr;
    Platform::cDirectInput* m_direct_input = nullptr;
    std::unique_ptr<cDevice> m_keyboard;
    std::unique_ptr<cDevice> m_mouse;
    std::unique_ptr<cDevice> m_joystick;
    std::array<sEvent, BUFFER_SIZE> m_keyboard_buffer;
    std::array<sEvent, BUFFER_SIZE> m_mouse_buffer;
    std::array<sEvent, BUFFER_SIZE> m_joystick_buffer;
    std::array<char16_t, QUEUE_SIZE> m_chars;
    UInt m_char_count = 0;
    std::array<UInt, QUEUE_SIZE> m_keys;
    UInt m_key_count = 0;
    // Each control's handlers, with the first step whose key strokes reach
    // each: kUnshown until a frame has been drawn after the binding, then
    // the second step after that frame, as the step right after it reads
    // what was pressed while the frame was made.
    static constexpr std::uint64_t kUnshown = ~std::uint64_t(0);
    static constexpr std::uint64_t kAnyStep = ~std::uint64_t(0);
    std::vector<std::map<ControlHandler, std::uint64_t>> m_control_handlers;
    std::vector<std::pair<eControl, ControlHandler>> m_unshown;
    std::uint64_t m_step = 0;
    fKeyTaker m_key_taker = nullptr;
    Bool m_frame_shown = false;
    // The step in which each key went down; 0: not down since a step read it.
    std::array<std::uint64_t, 256> m_key_down_step{};
    std::set<sHandlerRecord<fMouseHandler>> m_mouse_handlers;
    std::set<sHandlerRecord<fCharHandler>> m_char_handlers;
    std::set<sHandlerRecord<fKeyHandler>> m_key_handlers;
    std::set<sHandlerRecord<fJoystickHandler>> m_joystick_handlers;
    Byte m_key_states[256];
    Bool m_key_states_valid = false;
    Platform::MouseSettingsKey m_mouse_settings = nullptr;
    std::map<eControl, String> m_key_names;
    Bool m_mouse_exclusive = false;
    Bool m_joystick_exclusive = false;
    Platform::CursorHandle m_cursor = nullptr;
    Platform::CursorHandle m_default_cursor = nullptr;
    Bool m_click = false;
    Bool m_cursor_change = false;

    // Kept between steps: the control handlers a step calls, and whether the
    // Enter key went down with Alt (its release is then dropped too).
    struct sPending
    {
        ControlHandler handler;
        Bool placed = false;
        Int x = 0;
        Int y = 0;
    };
    std::vector<sPending> m_pending;
    fPointerPlacer m_pointer_placer;
    Bool m_alt_enter = false;
};

}  // namespace Engine
