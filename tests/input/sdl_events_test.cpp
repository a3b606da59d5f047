// SDL events on their way to the devices and to the window's key messages.
// The events are made by hand, as SDL's pump would deliver them; no display
// is needed.

#include <gtest/gtest.h>

#include <SDL.h>

#include "input/window_input.h"
#include "input_fixture.h"
#include "platform/input/key_maps.h"
#include "platform/input/sdl_events.h"
#include "platform/input/virtual_keys.h"

using namespace input_test;
using namespace Platform;

namespace
{

// The event starts zeroed, and the pressed state is derived from the type so that the two cannot
// disagree. A repeat of 1 marks the auto-repeat of a held key.
SDL_Event keyEvent(Uint32 _type, SDL_Scancode _scancode, SDL_Keycode _sym, Uint16 _mod = 0,
                   Uint8 _repeat = 0)
{
    SDL_Event event{};
    event.type = _type;
    event.key.state = _type == SDL_KEYDOWN ? SDL_PRESSED : SDL_RELEASED;
    event.key.repeat = _repeat;
    event.key.keysym.scancode = _scancode;
    event.key.keysym.sym = _sym;
    event.key.keysym.mod = _mod;
    return event;
}

// Events go through translateInputEvent() and are observed at the far end: as handler calls in the
// fixture's step(), and as a count of mode switches requested by the window.
class InputSdlEvents : public InputFixture
{
protected:
    int m_mode_switches = 0;
    std::unique_ptr<Engine::cWindowInput> m_window;

    // The base SetUp comes first because it makes the scripted system and the input object that
    // the translated events end up in.
    void SetUp() override
    {
        InputFixture::SetUp();
        m_window = std::make_unique<Engine::cWindowInput>([this] { ++m_mode_switches; });
    }

    void send(const SDL_Event& _event) { translateInputEvent(_event, m_window.get()); }
    void down(SDL_Scancode _scancode, SDL_Keycode _sym, Uint16 _mod = 0, Uint8 _repeat = 0)
    {
        send(keyEvent(SDL_KEYDOWN, _scancode, _sym, _mod, _repeat));
    }
    void up(SDL_Scancode _scancode, SDL_Keycode _sym, Uint16 _mod = 0)
    {
        send(keyEvent(SDL_KEYUP, _scancode, _sym, _mod));
    }
    // The text is copied into the event's fixed array. SDL_strlcpy ends it with a zero and cuts
    // longer text short without an error, so test strings have to stay small.
    void text(const char* _utf8)
    {
        SDL_Event event{};
        event.type = SDL_TEXTINPUT;
        SDL_strlcpy(event.text.text, _utf8, sizeof(event.text.text));
        send(event);
    }
    void wheel(Sint32 _y, Uint32 _direction = SDL_MOUSEWHEEL_NORMAL)
    {
        SDL_Event event{};
        event.type = SDL_MOUSEWHEEL;
        event.wheel.y = _y;
        event.wheel.direction = _direction;
        send(event);
    }
    void button(Uint32 _type, Uint8 _button)
    {
        SDL_Event event{};
        event.type = _type;
        event.button.button = _button;
        send(event);
    }
    void focus(Uint8 _what)
    {
        SDL_Event event{};
        event.type = SDL_WINDOWEVENT;
        event.window.event = _what;
        send(event);
    }
};

}  // namespace

// The table pairs a key's place on the keyboard with its device code. A key without one gives 0,
// which the last case checks.
TEST_F(InputSdlEvents, ScanCodesAreThoseOfTheKeyboardDevice)
{
    const std::pair<SDL_Scancode, int> cases[] = {
        {SDL_SCANCODE_ESCAPE, 1},
        {SDL_SCANCODE_1, 2},
        {SDL_SCANCODE_0, 11},
        {SDL_SCANCODE_BACKSPACE, 14},
        {SDL_SCANCODE_Q, 16},
        {SDL_SCANCODE_RETURN, 28},
        {SDL_SCANCODE_LCTRL, 29},
        {SDL_SCANCODE_A, 30},
        {SDL_SCANCODE_GRAVE, 41},
        {SDL_SCANCODE_LSHIFT, 42},
        {SDL_SCANCODE_Z, 44},
        {SDL_SCANCODE_LALT, 56},
        {SDL_SCANCODE_SPACE, 57},
        {SDL_SCANCODE_F1, 59},
        {SDL_SCANCODE_KP_7, 71},
        {SDL_SCANCODE_KP_PERIOD, 83},
        {SDL_SCANCODE_F12, 88},
        {SDL_SCANCODE_KP_ENTER, 156},
        {SDL_SCANCODE_RCTRL, 157},
        {SDL_SCANCODE_KP_DIVIDE, 181},
        {SDL_SCANCODE_RALT, 184},
        {SDL_SCANCODE_HOME, 199},
        {SDL_SCANCODE_UP, 200},
        {SDL_SCANCODE_LEFT, 203},
        {SDL_SCANCODE_RIGHT, 205},
        {SDL_SCANCODE_DOWN, 208},
        {SDL_SCANCODE_DELETE, 211},
        {SDL_SCANCODE_LGUI, 219},
        {SDL_SCANCODE_MEDIASELECT, 237},
        {SDL_SCANCODE_UNKNOWN, 0},
    };
    for (const auto& c : cases)
        EXPECT_EQ(scanCodeFromSdl(c.first), c.second) << SDL_GetScancodeName(c.first);
}

// Auto-repeat belongs to the key messages: the device sees one change when the key goes down and
// one when it comes up, however many repeats lie between.
TEST_F(InputSdlEvents, KeyHeldDownIsOneDeviceEventAndRepeatsOnlyReachTheKeyQueue)
{
    m_input->bind(256 + 30, &recordCode<256 + 30>, view(0));
    m_input->bind(30, &recordCode<30>, view(0));
    m_input->bindKey(&onKey, view(0));
    down(SDL_SCANCODE_A, SDLK_a);
    down(SDL_SCANCODE_A, SDLK_a, 0, 1);
    down(SDL_SCANCODE_A, SDLK_a, 0, 1);
    // One press and two repeats give three key messages but a single 286. The messages stand first
    // because a step delivers them before device events.
    EXPECT_EQ(step(),
              (std::vector<sCall>{
                  {"key", 'A', 0, 0}, {"key", 'A', 0, 0}, {"key", 'A', 0, 0}, control(256 + 30)}));
    down(SDL_SCANCODE_A, SDLK_a, 0, 1);
    up(SDL_SCANCODE_A, SDLK_a);
    // The release reaches the device handler as 30 but adds no key message, so the one 'A' here is
    // from the repeat.
    EXPECT_EQ(step(), (std::vector<sCall>{{"key", 'A', 0, 0}, control(30)}));
}

// A letter is taken from the key symbol, so the key at Q's place gives 'A' on a French layout.
// Both Shift keys give the same VK_SHIFT, and a function key is counted from VK_F1, F5 being VK_F1
// + 4.
TEST_F(InputSdlEvents, VirtualKeysFollowTheLayoutForLettersAndThePlaceForTheRest)
{
    m_input->bindKey(&onKey, view(0));
    down(SDL_SCANCODE_Q, SDLK_a);  // a French layout
    down(SDL_SCANCODE_LSHIFT, SDLK_LSHIFT);
    down(SDL_SCANCODE_RSHIFT, SDLK_RSHIFT);
    down(SDL_SCANCODE_F5, SDLK_F5);
    down(SDL_SCANCODE_KP_3, SDLK_KP_3);
    down(SDL_SCANCODE_LEFT, SDLK_LEFT);
    down(SDL_SCANCODE_SEMICOLON, SDLK_SEMICOLON);
    const std::vector<sCall> made = step();
    std::vector<Long> keys;
    for (const sCall& call : made)
        keys.push_back(call.code);
    EXPECT_EQ(keys, (std::vector<Long>{'A', VK_SHIFT, VK_SHIFT, VK_F1 + 4, VK_NUMPAD0 + 3, VK_LEFT,
                                       VK_OEM_1}));
}

// These keys bring no text event, so their characters are made from the key press. Both Enter keys
// give 0x0D.
TEST_F(InputSdlEvents, KeysWithoutTextGiveTheirControlCharacters)
{
    m_input->bindKeyboard(&onChar, view(0));
    const std::pair<SDL_Scancode, SDL_Keycode> keys[] = {
        {SDL_SCANCODE_BACKSPACE, SDLK_BACKSPACE}, {SDL_SCANCODE_TAB, SDLK_TAB},
        {SDL_SCANCODE_RETURN, SDLK_RETURN},       {SDL_SCANCODE_KP_ENTER, SDLK_KP_ENTER},
        {SDL_SCANCODE_ESCAPE, SDLK_ESCAPE},       {SDL_SCANCODE_DELETE, SDLK_DELETE},
        {SDL_SCANCODE_LEFT, SDLK_LEFT},
    };
    for (const auto& key : keys)
    {
        down(key.first, key.second);
        up(key.first, key.second);
    }
    // An auto-repeat of Backspace deletes again.
    down(SDL_SCANCODE_BACKSPACE, SDLK_BACKSPACE);
    down(SDL_SCANCODE_BACKSPACE, SDLK_BACKSPACE, 0, 1);
    std::vector<Long> chars;
    for (const sCall& call : step())
        chars.push_back(call.code);
    // Seven keys give five characters, as Delete and Left have none and releases add nothing. The
    // last two 0x08 are the Backspace press and its repeat.
    EXPECT_EQ(chars, (std::vector<Long>{0x08, 0x09, 0x0D, 0x0D, 0x1B, 0x08, 0x08}));
}

TEST_F(InputSdlEvents, TextGoesInAsUtf16Units)
{
    m_input->bindKeyboard(&onChar, view(0));
    // Characters beyond 16 bits become two units and so two handler calls. The face is U+1F600:
    // less 0x10000 that leaves 0xF600, whose upper ten bits, 0x3D, give 0xD83D and whose lower
    // ten, 0x200, give 0xDE00.
    text("a\xC3\xA9\xE2\x82\xAC\xF0\x9F\x98\x80");  // a, e acute, euro sign, a face
    // Each broken byte becomes one 0xFFFD and reading goes on at the next byte. The '(' after 0xC3
    // is no continuation byte and must not be swallowed with it.
    text("\xC3(\xFFz");                             // broken sequences
    std::vector<Long> units;
    for (const sCall& call : step())
        units.push_back(call.code);
    EXPECT_EQ(units,
              (std::vector<Long>{'a', 0xE9, 0x20AC, 0xD83D, 0xDE00, 0xFFFD, '(', 0xFFFD, 'z'}));
}

TEST_F(InputSdlEvents, AltEnterSwitchesTheModeOnceAndReachesNoHandler)
{
    m_input->bind(1100, &recordCode<1100>, view(0));
    m_input->bind(28, &recordCode<28>, view(0));
    m_input->bind(284, &recordCode<284>, view(0));
    m_input->bindKey(&onKey, view(0));
    m_input->bindKeyboard(&onChar, view(0));
    down(SDL_SCANCODE_LALT, SDLK_LALT, KMOD_LALT);
    // Alt's own press would reach the catch-all and the key handler, so it is used up here and the
    // next step shows the Enter events alone.
    step();
    down(SDL_SCANCODE_RETURN, SDLK_RETURN, KMOD_LALT);
    // A held Enter repeats. Without a check for that, the mode would flip again with each repeat.
    down(SDL_SCANCODE_RETURN, SDLK_RETURN, KMOD_LALT, 1);
    up(SDL_SCANCODE_RETURN, SDLK_RETURN, KMOD_LALT);
    // Nothing may leak on any path: no device code, no virtual key and no 0x0D character.
    EXPECT_TRUE(step().empty());
    EXPECT_EQ(m_mode_switches, 1);
}

// The keypad's Enter must be told apart in two places: the device filter lets 412 and 156 through,
// and the window does not ask for a mode switch.
TEST_F(InputSdlEvents, KeypadEnterWithAltIsAKey)
{
    m_input->bind(412, &recordCode<412>, view(0));
    m_input->bind(156, &recordCode<156>, view(0));
    down(SDL_SCANCODE_RALT, SDLK_RALT, KMOD_RALT);
    step();
    down(SDL_SCANCODE_KP_ENTER, SDLK_KP_ENTER, KMOD_RALT);
    up(SDL_SCANCODE_KP_ENTER, SDLK_KP_ENTER, KMOD_RALT);
    EXPECT_EQ(step(), (std::vector<sCall>{control(412), control(156)}));
    EXPECT_EQ(m_mode_switches, 0);
}

TEST_F(InputSdlEvents, WheelNotchIs120AndFollowsTheDirection)
{
    m_input->bindMouse(&onMouse, view(0));
    wheel(1);
    EXPECT_EQ(step(), (std::vector<sCall>{{"mouse", 530, 120, 0}}));
    wheel(-1);
    EXPECT_EQ(step(), (std::vector<sCall>{{"mouse", 530, -120, 0}}));
    // SDL marks a reversed wheel by its direction field, so the sign is turned round and 1 arrives
    // as -120.
    wheel(1, SDL_MOUSEWHEEL_FLIPPED);
    EXPECT_EQ(step(), (std::vector<sCall>{{"mouse", 530, -120, 0}}));
    wheel(2);
    wheel(1);
    // Notches within one step are added up: (2 + 1) * 120 = 360 in a single call.
    EXPECT_EQ(step(), (std::vector<sCall>{{"mouse", 530, 360, 0}}));
}

TEST_F(InputSdlEvents, MotionIsSummedForEachStep)
{
    m_input->bindMouse(&onMouse, view(0));
    for (int i = 0; i < 3; ++i)
    {
        SDL_Event event{};
        event.type = SDL_MOUSEMOTION;
        event.motion.xrel = 4;
        event.motion.yrel = -1;
        send(event);
    }
    // Three events of 4 and -1 make 12 and -3, with one call for each direction rather than one
    // for each event.
    EXPECT_EQ(step(), (std::vector<sCall>{{"mouse", 528, 12, 0}, {"mouse", 529, -3, 0}}));
}

// SDL numbers the middle button 2 and the right one 3, while the device has right as 1 and middle
// as 2. A plain subtraction of one would exchange 521 and 522.
TEST_F(InputSdlEvents, ButtonsLeftRightMiddleX1X2AreButtons0To4)
{
    m_input->bind(520, &recordCode<520>, view(0));
    m_input->bind(521, &recordCode<521>, view(0));
    m_input->bind(522, &recordCode<522>, view(0));
    m_input->bind(523, &recordCode<523>, view(0));
    m_input->bind(524, &recordCode<524>, view(0));
    m_input->bind(512, &recordCode<512>, view(0));
    for (Uint8 b :
         {SDL_BUTTON_LEFT, SDL_BUTTON_RIGHT, SDL_BUTTON_MIDDLE, SDL_BUTTON_X1, SDL_BUTTON_X2})
        button(SDL_MOUSEBUTTONDOWN, b);
    button(SDL_MOUSEBUTTONUP, SDL_BUTTON_LEFT);
    EXPECT_EQ(step(), (std::vector<sCall>{control(520), control(521), control(522), control(523),
                                          control(524), control(512)}));
}

TEST_F(InputSdlEvents, LosingTheFocusDropsDeviceEventsAndReleasesKeys)
{
    m_input->bind(256 + 57, &recordCode<256 + 57>, view(0));
    m_input->bind(520, &recordCode<520>, view(0));
    down(SDL_SCANCODE_SPACE, SDLK_SPACE);
    button(SDL_MOUSEBUTTONDOWN, SDL_BUTTON_LEFT);
    focus(SDL_WINDOWEVENT_FOCUS_LOST);
    EXPECT_TRUE(step().empty());
    // No release event for Space was sent, so the key state has to be cleared by the loss itself;
    // otherwise the key would seem stuck.
    EXPECT_FALSE(m_input->isKeyPresed(57));

    focus(SDL_WINDOWEVENT_FOCUS_GAINED);
    step();  // the devices are taken back here
    // Space goes down again without a release in between. It counts as a new press only because
    // the loss of focus had released it.
    down(SDL_SCANCODE_SPACE, SDLK_SPACE);
    button(SDL_MOUSEBUTTONDOWN, SDL_BUTTON_LEFT);
    EXPECT_EQ(step(), (std::vector<sCall>{control(256 + 57), control(520)}));
}

namespace
{

// The SDL backend with a virtual joystick: SDL's joystick code runs without a
// display, and the joystick's axes, hat and buttons are set by the test.
class InputSdlJoystick : public ::testing::Test
{
protected:
    // -1 means that no virtual joystick is attached, which TearDown checks before detaching.
    int m_device = -1;
    // The test's own handle, through which it moves the axes, hat and buttons. The test opens and
    // closes it itself.
    SDL_Joystick* m_handle = nullptr;
    std::unique_ptr<Engine::cInput> m_input;

    // The joystick has to be attached before the input object is made, or the object would find
    // none. It has 6 axes, 12 buttons and one hat.
    void SetUp() override
    {
        calls().clear();
        ASSERT_EQ(SDL_InitSubSystem(SDL_INIT_JOYSTICK), 0) << SDL_GetError();
        m_device = SDL_JoystickAttachVirtual(SDL_JOYSTICK_TYPE_GAMECONTROLLER, 6, 12, 1);
        ASSERT_GE(m_device, 0) << SDL_GetError();
        m_handle = SDL_JoystickOpen(m_device);
        ASSERT_NE(m_handle, nullptr);
        m_input = std::make_unique<Engine::cInput>(Engine::sContext{});
        pump();
        m_input->acquireDevices();
    }

    // This also runs when an assertion in SetUp failed, so each part is undone only if it was
    // reached. The order is the reverse of the set-up, with the input object gone before its
    // joystick and SDL's subsystem.
    void TearDown() override
    {
        m_input.reset();
        if (m_handle)
            SDL_JoystickClose(m_handle);
        if (m_device >= 0)
            SDL_JoystickDetachVirtual(m_device);
        SDL_QuitSubSystem(SDL_INIT_JOYSTICK);
    }

    // The values set on a virtual joystick take effect only in SDL_JoystickUpdate(), so it comes
    // before the queue is emptied. No window takes part, hence the null pointer.
    void pump()
    {
        SDL_JoystickUpdate();
        SDL_Event event;
        while (SDL_PollEvent(&event))
            translateInputEvent(event, nullptr);
    }

    std::vector<sCall> step()
    {
        pump();
        calls().clear();
        m_input->process();
        return calls();
    }
};

}  // namespace

TEST_F(InputSdlJoystick, AxesHatAndButtonsOfTheFirstJoystickReachTheHandlers)
{
    ASSERT_TRUE(m_input->isJoystickPresent());
    m_input->bindJoystick(&onJoystick, view(0));
    m_input->bind(1056 + 2, &recordCode<1058>, view(0));
    m_input->bind(1024 + 2, &recordCode<1026>, view(0));
    // A first step clears out whatever attaching the joystick has queued, so the counts below
    // belong to the changes made here.
    step();

    SDL_JoystickSetVirtualAxis(m_handle, 0, 32767);
    SDL_JoystickSetVirtualAxis(m_handle, 4, -32768);
    SDL_JoystickSetVirtualHat(m_handle, 0, SDL_HAT_LEFTUP);
    SDL_JoystickSetVirtualButton(m_handle, 2, 1);
    std::vector<sCall> made = step();
    // Eight axis calls come although the joystick has six axes; with one hat call and one button
    // press that makes ten.
    ASSERT_EQ(made.size(), 10u);
    EXPECT_EQ(made[0], (sCall{"joystick", 1088, 32768, 0}));
    EXPECT_EQ(made[4], (sCall{"joystick", 1092, -32768, 0}));
    // Left and up together is 315 degrees clockwise from up, reported as 31500. The first hat has
    // code 1096.
    EXPECT_EQ(made[8], (sCall{"joystick", 1096, 31500, 0}));
    EXPECT_EQ(made[9], control(1058));

    SDL_JoystickSetVirtualButton(m_handle, 2, 0);
    SDL_JoystickSetVirtualHat(m_handle, 0, SDL_HAT_CENTERED);
    made = step();
    // The centred hat is silent again, so eight axis calls and the release of button 2, 1024 + 2 =
    // 1026, remain.
    ASSERT_EQ(made.size(), 9u);
    EXPECT_EQ(made[8], control(1026));
}

TEST_F(InputSdlJoystick, PulledOutJoystickEndsNothing)
{
    m_input->bindJoystick(&onJoystick, view(0));
    EXPECT_EQ(step().size(), 8u);
    SDL_JoystickClose(m_handle);
    // The handle and the index are reset once used up, so TearDown does not close or detach them a
    // second time.
    m_handle = nullptr;
    SDL_JoystickDetachVirtual(m_device);
    m_device = -1;
    // Even the axis calls that come at rest stop once the joystick is gone, and its absence is not
    // an error in this step or the next.
    EXPECT_NO_THROW(EXPECT_TRUE(step().empty()));
    EXPECT_TRUE(step().empty());
}
