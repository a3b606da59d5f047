#pragma once
// The engine's input: keyboard, mouse and joystick events named by control
// codes, and the handlers that views bind to them. Input reaches objects only
// through bound handlers, called once per logic step by process().

#include <cstdint>
#include <functional>

#include "base/engine_string.h"
#include "base/singleton.h"
#include "base/types.h"
#include "platform/input/cursor.h"

namespace Engine
{

class cView;

// One kind of input event:
//   0..255      a key released (its scan code), 256..511 pressed (256 + code)
//   512..519    mouse button 0..7 released, 520..527 pressed
//   528, 529    mouse motion along X and Y; 530 the wheel (120 a notch)
//   1024..1055  joystick button 0..31 released, 1056..1087 pressed
//   1088..1095  joystick axes X, Y, Z, the three rotations, two sliders
//   1096..1099  joystick point-of-view hats
//   1100        every key, mouse-button and joystick-button event
using eControl = UInt;

constexpr eControl CONTROL_KEY_PRESSED = 256;
constexpr eControl CONTROL_MOUSE_RELEASED = 512;
constexpr eControl CONTROL_MOUSE_PRESSED = 520;
constexpr eControl CONTROL_MOUSE_X = 528;
constexpr eControl CONTROL_MOUSE_Y = 529;
constexpr eControl CONTROL_MOUSE_WHEEL = 530;
constexpr eControl CONTROL_JOYSTICK_RELEASED = 1024;
constexpr eControl CONTROL_JOYSTICK_PRESSED = 1056;
constexpr eControl CONTROL_JOYSTICK_AXIS = 1088;
constexpr eControl CONTROL_JOYSTICK_POV = 1096;
constexpr eControl CONTROL_ANY = 1100;
constexpr UInt CONTROL_COUNT = 1101;

// Handlers are plain functions; the instance given when binding comes back
// unchanged as the last argument and is never looked at by the input.
using fHandler = void (*)(cView* _instance);
using fCharHandler = void (*)(char16_t _chr, cView* _instance);
using fKeyHandler = void (*)(UInt _key, cView* _instance);
using fMouseHandler = void (*)(eControl _control, Long _value, cView* _instance);
using fJoystickHandler = void (*)(eControl _control, Long _value, cView* _instance);

// A binding: the handler and its instance. Records are ordered by the
// handler's address and then by the instance's, and a table holds a record
// once.
template <class F>
struct sHandlerRecord
{
    F m_handler = nullptr;
    cView* m_instance = nullptr;

    friend bool operator<(const sHandlerRecord& _a, const sHandlerRecord& _b)
    {
        const auto a = reinterpret_cast<std::uintptr_t>(_a.m_handler);
        const auto b = reinterpret_cast<std::uintptr_t>(_b.m_handler);
        if (a != b)
            return a < b;
        return reinterpret_cast<std::uintptr_t>(_a.m_instance) <
               reinterpret_cast<std::uintptr_t>(_b.m_instance);
    }
    friend bool operator==(const sHandlerRecord& _a, const sHandlerRecord& _b)
    {
        return _a.m_handler == _b.m_handler && _a.m_instance == _b.m_instance;
    }
};

using ControlHandler = sHandlerRecord<fHandler>;

class iInput : public cSingleton<iInput>
{
public:
    ~iInput() override {}

    virtual void bind(eControl _control, fHandler _handler, cView* _view) = 0;
    virtual void unbind(eControl _control, ControlHandler _handler) = 0;
    virtual void unbindControl(eControl _control) = 0;
    virtual void unbindAll() = 0;
    virtual void bindKeyboard(fCharHandler _handler, cView* _view) = 0;
    virtual void unbindKeyboard() = 0;
    virtual void unbindKeyboard(fCharHandler _handler, cView* _view) = 0;
    virtual void bindMouse(fMouseHandler _handler, cView* _view) = 0;
    virtual void unbindMouse(fMouseHandler _handler, cView* _view) = 0;
    virtual void bindKey(fKeyHandler _handler, cView* _view) = 0;
    virtual void unbindKey(fKeyHandler _handler, cView* _view) = 0;
    virtual void unbindKeys() = 0;
    virtual void bindJoystick(fJoystickHandler _handler, cView* _view) = 0;
    virtual void unbindJoystick(fJoystickHandler _handler, cView* _view) = 0;
    // Queued by the window between steps; at most 1024 of each, the rest is
    // dropped.
    virtual void insertChar(const char16_t _chr) = 0;
    virtual void insertKey(const UInt _key) = 0;
    // Requests for the next step: a left click (the handlers of 520, then of
    // 512) and a wheel event of 0 to every mouse handler.
    virtual void clickCursor() = 0;
    virtual void changeCursor() = 0;
    virtual void process() = 0;
    // Told once a frame has been drawn. A key stroke reaches a control
    // handler only when it began after the first frame drawn since the
    // binding (the key went down in a later step): a dialog never takes a
    // key the player pressed before seeing it. Until the first frame of all,
    // bindings take every stroke.
    virtual void frameShown() = 0;
    // Asked for each control handler a key stroke would reach: false keeps
    // the stroke from it (a notice in front holds the keys). None: all take.
    using fKeyTaker = Bool (*)(const cView* _instance);
    virtual void setKeyTaker(fKeyTaker _taker) = 0;
    // Told a screen point before the handlers of a mouse button whose event
    // said where the pointer was, with that place, and after them with the
    // pointer's place now: a press and its release in one step each reach
    // their handlers where they happened. None: the handlers see the cursor
    // as it is.
    using fPointerPlacer = std::function<void(Int _x, Int _y)>;
    virtual void setPointerPlacer(fPointerPlacer _placer) = 0;
    virtual Bool isKeyPresed(eControl _key) = 0;
    virtual const String& getKeyName(eControl _key) = 0;
    virtual Bool isMouseExclusive() = 0;
    virtual void exclusiveMouse(Bool _val) = 0;
    virtual Bool isJoystickPresent() = 0;
    virtual void setCursor(Platform::CursorHandle _cursor) = 0;
    virtual void restoreCursor() = 0;
    virtual Platform::CursorHandle getCursor() = 0;
};

// The input object, or none before it is made and after it is gone.
inline iInput* getInput()
{
    return iInput::instance();
}

}  // namespace Engine
