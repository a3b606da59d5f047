// The game's cursor, what the window shows on a mouse move, and the exclusive
// use of the mouse and the joystick.

#include <gtest/gtest.h>

#include "../core/fake_constants.h"
#include "input/window_cursor.h"
#include "input_fixture.h"

using namespace input_test;
using namespace Platform;
using Engine::cInput;

namespace
{

// Adds cursors to the input fixture and fixes what the system shows before the input object
// exists, because the input keeps that cursor as its default. The default is the wait cursor, so a
// test can tell it from the arrow that a mouse move falls back to.
class InputCursor : public InputFixture
{
protected:
    CursorHandle m_arrow = nullptr;
    CursorHandle m_hand = nullptr;
    CursorHandle m_wait = nullptr;
    CursorHandle m_system = nullptr;

    void beforeInput() override
    {
        m_arrow = Platform::loadSystemCursor(SYSTEM_CURSOR_ARROW);
        m_hand = Platform::loadSystemCursor(SYSTEM_CURSOR_HAND);
        m_wait = Platform::loadSystemCursor(SYSTEM_CURSOR_WAIT);
        // What the system shows while the input object is made.
        m_system = m_wait;
        m_script->setSystemCursor(m_system);
    }
};

}  // namespace

TEST_F(InputCursor, SettingTheCurrentCursorAgainMakesNoSystemCall)
{
    // Counts are compared with this baseline, not with zero, since calls made during setup may
    // already be included.
    const Engine::UInt before = m_script->getSetCursorCount();
    m_input->setCursor(m_hand);
    EXPECT_EQ(m_script->getSetCursorCount(), before + 1);
    EXPECT_EQ(m_script->getShownCursor(), m_hand);
    for (int i = 0; i < 5; ++i)
        m_input->setCursor(m_hand);
    // The five repeats asked for the cursor already current, so the count stays at one more than
    // the baseline.
    EXPECT_EQ(m_script->getSetCursorCount(), before + 1);
    EXPECT_EQ(m_input->getCursor(), m_hand);
    m_input->setCursor(m_arrow);
    EXPECT_EQ(m_script->getSetCursorCount(), before + 2);
}

// Unlike setCursor, restoreCursor calls the system even if the default is already current, so the
// second restore still raises the count by one.
TEST_F(InputCursor, RestoreShowsTheDefaultCursorEvenWhenItIsCurrent)
{
    m_input->setCursor(m_hand);
    m_input->restoreCursor();
    EXPECT_EQ(m_input->getCursor(), m_system);
    EXPECT_EQ(m_script->getShownCursor(), m_system);
    const Engine::UInt before = m_script->getSetCursorCount();
    m_input->restoreCursor();
    EXPECT_EQ(m_script->getSetCursorCount(), before + 1);
}

TEST_F(InputCursor, DestroyingTheInputShowsTheDefaultCursor)
{
    m_input->setCursor(m_hand);
    // Destroying the input must put back the cursor found when it was made, not leave the game's
    // hand on screen.
    m_input.reset();
    EXPECT_EQ(m_script->getShownCursor(), m_system);
}

// A cursor set by the game wins whatever the constant says. Without one, the arrow is shown if
// ShowSysCursor is 1 or missing, and nothing if it is 0.
TEST_F(InputCursor, MouseMoveShowsTheGameCursorElseTheArrowOrNothing)
{
    struct sCase
    {
        const char16_t* show_sys_cursor;  // none: the constant is missing
        bool game_sets_hand;
        bool game_sets_none;
        int shown;  // 0 nothing, 1 the arrow, 2 the hand
    };
    const sCase cases[] = {
        {nullptr, false, false, 1}, {u"1", false, false, 1}, {u"0", false, false, 0},
        {u"0", true, false, 2},     {u"1", false, true, 1},  {u"0", false, true, 0},
    };
    for (const sCase& c : cases)
    {
        SCOPED_TRACE(&c - cases);
        cFakeConstants constants;
        if (c.show_sys_cursor)
            constants.set(u"graphics", u"ShowSysCursor", c.show_sys_cursor);
        // The old input goes first because its destructor shows its own default cursor. Only then
        // is the system cursor cleared, so the new input starts with none and the game cursor is
        // empty unless the case sets it.
        m_input.reset();
        m_script->setSystemCursor(nullptr);
        m_input = std::make_unique<cInput>(Engine::sContext{});
        if (c.game_sets_hand)
            m_input->setCursor(m_hand);
        if (c.game_sets_none)
        {
            // Setting the hand first makes the null below a real change; the new input already has
            // no cursor, and setting the current one again does nothing.
            m_input->setCursor(m_hand);
            m_input->setCursor(nullptr);
            EXPECT_EQ(m_input->getCursor(), nullptr);
        }
        Engine::showWindowCursor();
        const CursorHandle expected = c.shown == 0 ? nullptr : c.shown == 1 ? m_arrow : m_hand;
        EXPECT_EQ(m_script->getShownCursor(), expected);
    }
}

TEST_F(InputCursor, MouseMoveWithoutInputObjectShowsTheArrow)
{
    // Destruction leaves the wait cursor on screen, so the arrow seen afterwards can only come
    // from showWindowCursor.
    m_input.reset();
    Engine::showWindowCursor();
    EXPECT_EQ(m_script->getShownCursor(), m_arrow);
}

TEST_F(InputCursor, ExclusiveMouseSwitchesOnlyOnAChange)
{
    EXPECT_FALSE(m_input->isMouseExclusive());
    m_input->exclusiveMouse(true);
    EXPECT_TRUE(m_input->isMouseExclusive());
    EXPECT_TRUE(m_script->isMouseCaptured());
    EXPECT_EQ(m_script->getCaptureChangeCount(), 1u);

    // A second request makes no device call: a button event waiting in the
    // device's buffer survives it.
    m_input->bind(520, &recordCode<520>, view(0));
    // The press is left unread on purpose, so that the repeated request comes while it waits and
    // the step after it must still deliver it.
    m_script->pressButton(0);
    m_input->exclusiveMouse(true);
    EXPECT_EQ(m_script->getCaptureChangeCount(), 1u);
    EXPECT_EQ(step(), (std::vector<sCall>{control(520)}));

    m_input->exclusiveMouse(false);
    EXPECT_FALSE(m_input->isMouseExclusive());
    EXPECT_FALSE(m_script->isMouseCaptured());
}

// Giving up the devices ends the capture but not the request, which the input remembers and
// applies again when the devices are acquired.
TEST_F(InputCursor, ExclusiveModeStaysThroughDeactivation)
{
    m_input->exclusiveMouse(true);
    m_input->unacquireDevices();
    EXPECT_FALSE(m_script->isMouseCaptured());
    m_input->acquireDevices();
    EXPECT_TRUE(m_script->isMouseCaptured());
    EXPECT_TRUE(m_input->isMouseExclusive());
}

// With no joystick attached the request is dropped and the flag stays false.
TEST_F(InputCursor, ExclusiveJoystickNeedsAJoystick)
{
    m_input->exclusiveJoystick(true);
    EXPECT_FALSE(m_input->isJoystickExclusive());

    // Attaching a joystick does not reach an existing input here; a new one is made after it is
    // attached, and its devices are acquired before the request.
    m_input.reset();
    m_script->attachJoystick();
    m_input = std::make_unique<cInput>(Engine::sContext{});
    m_input->acquireDevices();
    m_input->exclusiveJoystick(true);
    EXPECT_TRUE(m_input->isJoystickExclusive());
    m_input->bindJoystick(&onJoystick, view(0));
    // No joystick movement was scripted, yet one step calls the bound handler eight times.
    EXPECT_EQ(step().size(), 8u);
}
