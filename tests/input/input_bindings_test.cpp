// Handler bindings, the character and key queues, the dispatch rule while
// handlers change the bindings, and the key-state snapshot.

#include <gtest/gtest.h>

#include "input_fixture.h"

using namespace input_test;
using namespace Platform;
using Engine::ControlHandler;
using Engine::iInput;

namespace
{

using InputBindings = InputFixture;

}  // namespace

// Characters and keys wait in separate queues of 1024 values each. A value inserted into a full
// queue is dropped, so the 1025th of each kind (i = 1024) never reaches a handler.
TEST_F(InputBindings, QueuesKeepThe1024FirstValuesBetweenSteps)
{
    m_input->bindKeyboard(&onChar, view(0));
    m_input->bindKey(&onKey, view(0));
    for (int i = 0; i < 1025; ++i)
    {
        m_input->insertChar(char16_t(0x4E00 + i));
        m_input->insertKey(UInt(i));
    }
    // One step empties both queues, all characters first: calls 0 to 1023 are characters and calls
    // 1024 to 2047 are keys, 2048 in all.
    const std::vector<sCall> made = step();
    ASSERT_EQ(made.size(), 2048u);
    for (int i = 0; i < 1024; ++i)
    {
        EXPECT_EQ(made[i], (sCall{"char", 0x4E00 + i, 0, 0}));
        EXPECT_EQ(made[1024 + i], (sCall{"key", i, 0, 0}));
    }
    // The dropped values were not held back for a later step either.
    EXPECT_TRUE(step().empty());
}

// A step takes the queued values whether or not a handler is bound, so a handler bound afterwards
// does not receive what was typed before it.
TEST_F(InputBindings, CharactersTypedWhileNobodyListensAreLost)
{
    m_input->insertChar(u'a');
    m_input->insertKey(65);
    EXPECT_TRUE(step().empty());
    m_input->bindKeyboard(&onChar, view(0));
    m_input->bindKey(&onKey, view(0));
    EXPECT_TRUE(step().empty());
}

// A record is the pair of handler and instance. Binding the same pair twice leaves one record, and
// a null handler leaves none, so one stroke gives one call.
TEST_F(InputBindings, RecordIsBoundOnceAndUnboundByTheSameRecord)
{
    m_input->bind(1, &controlA, view(0));
    m_input->bind(1, &controlA, view(0));
    m_input->bind(1, nullptr, view(0));
    m_script->strokeKey(DIK_ESCAPE);
    EXPECT_EQ(step(), (std::vector<sCall>{{"control A", 0, 0, 0}}));

    m_input->unbind(1, ControlHandler{&controlA, view(0)});
    m_input->unbind(1, ControlHandler{nullptr, view(0)});
    // Removing a record that the table does not hold must leave the input working.
    m_input->unbind(1, ControlHandler{&controlA, view(1)});  // never bound
    m_script->strokeKey(DIK_ESCAPE);
    EXPECT_TRUE(step().empty());

    // The device tables behave alike.
    m_input->bindMouse(&onMouse, view(0));
    // The repeat is ignored here too, so the single unbind below empties the mouse table. With a
    // record left, changeCursor would produce a mouse call with code 530.
    m_input->bindMouse(&onMouse, view(0));
    m_input->unbindMouse(&onMouse, view(0));
    m_input->changeCursor();
    EXPECT_TRUE(step().empty());
}

// Binding order does not decide the call order: instances bound as 2, 1 and 3, 0 are called as 1,
// 2 and 0, 3. Characters go out before the key's handlers.
TEST_F(InputBindings, OneHandlerWithTwoInstancesIsCalledForEachInAddressOrder)
{
    m_input->bind(57, &controlA, view(2));
    m_input->bind(57, &controlA, view(1));
    m_input->bindKeyboard(&onChar, view(3));
    m_input->bindKeyboard(&onChar, view(0));
    m_input->insertChar(u'x');
    m_script->strokeKey(DIK_SPACE);
    EXPECT_EQ(step(), (std::vector<sCall>{{"char", 'x', 0, 0},
                                          {"char", 'x', 0, 3},
                                          {"control A", 0, 0, 1},
                                          {"control A", 0, 0, 2}}));
}

// A key's release has its scan code and its press has the scan code plus 256. Enter gives 284 and
// then 28; the catch-all 1100 answers both and 28 answers the release, so the same record is
// called 2 + 1 = 3 times.
TEST_F(InputBindings, RecordBoundToEnterAndCatchAllIsCalledThreeTimesByOneStroke)
{
    m_input->bind(28, &controlA, view(0));
    m_input->bind(1100, &controlA, view(0));
    m_script->strokeKey(DIK_RETURN);
    EXPECT_EQ(step().size(), 3u);
}

// Code 520 is the button's press. Three clicks inside one step are not merged, and their releases
// add no call for this code.
TEST_F(InputBindings, NEventsOfOneCodeCallItsHandlersNTimes)
{
    m_input->bind(520, &controlA, view(0));
    m_script->clickButton(0);
    m_script->clickButton(0);
    m_script->clickButton(0);
    EXPECT_EQ(step().size(), 3u);
}

namespace
{

// Handlers are plain functions and cannot see the fixture, so they reach the input through this
// pointer. It does not own the object, and a test must set it before its first step because each
// test has its own input.
iInput* s_input = nullptr;

// Runs for the press and changes the table of the release while the step is still making its
// calls.
void unbindOther(cView* _view)
{
    calls().push_back({"unbinder", 0, 0, viewIndex(_view)});
    s_input->unbind(28, ControlHandler{&controlB, view(1)});
    s_input->bind(28, &controlA, view(2));
}

}  // namespace

TEST_F(InputBindings, CallsOfAStepAreFixedWhenItsEventsAreRead)
{
    s_input = m_input.get();
    // The press's handler unbinds the release's handler, which was collected
    // already, and binds another, which was not.
    m_input->bind(284, &unbindOther, view(0));
    // Code 284 above is Enter's press (28 + 256) and 28 its release, so one stroke puts both
    // events into the same step.
    m_input->bind(28, &controlB, view(1));
    m_script->strokeKey(DIK_RETURN);
    EXPECT_EQ(step(), (std::vector<sCall>{{"unbinder", 0, 0, 0}, {"control B", 0, 0, 1}}));

    // The handler runs again here, but its unbind finds nothing and its bind repeats an existing
    // record, so control A is still called once.
    m_script->strokeKey(DIK_RETURN);
    // Only now does the record bound during the walk answer; controlB is gone.
    EXPECT_EQ(step(), (std::vector<sCall>{{"unbinder", 0, 0, 0}, {"control A", 0, 0, 2}}));
}

namespace
{

// Takes itself out of the character table and puts another handler in its place, so it can answer
// only one character. The control and mouse bindings it makes are for events of the same step.
void bindOnChar(char16_t _chr, cView* _view)
{
    calls().push_back({"binder", Long(_chr), 0, viewIndex(_view)});
    s_input->bind(57, &controlA, view(0));
    s_input->bindMouse(&onMouse, view(0));
    // A character handler may change its own table during the walk.
    s_input->unbindKeyboard(&bindOnChar, _view);
    s_input->bindKeyboard(&onChar, view(5));
}

}  // namespace

// Characters are handed out before the calls for device events are collected, which is why
// bindings made by a character handler count at once, unlike those made by a control handler. The
// first character goes to the binder and the second already to its replacement, then the mouse
// motion and the key's release follow.
TEST_F(InputBindings, BindingsMadeByCharacterHandlersApplyToTheSameStep)
{
    s_input = m_input.get();
    m_input->bindKeyboard(&bindOnChar, view(1));
    m_input->insertChar(u'1');
    m_input->insertChar(u'2');
    m_script->strokeKey(DIK_SPACE);
    m_script->moveMouse(0, 9);
    EXPECT_EQ(step(), (std::vector<sCall>{{"binder", '1', 0, 1},
                                          {"char", '2', 0, 5},
                                          {"mouse", 529, 9, 0},
                                          {"control A", 0, 0, 0}}));
}

// The control tables are emptied, the catch-all 1100 included, so the Space stroke calls nothing.
// The character, key and mouse handlers stay bound and still answer.
TEST_F(InputBindings, UnbindAllLeavesTheDeviceTables)
{
    m_input->bind(57, &controlA, view(0));
    m_input->bind(1100, &controlA, view(1));
    m_input->bindKeyboard(&onChar, view(0));
    m_input->bindKey(&onKey, view(0));
    m_input->bindMouse(&onMouse, view(0));
    m_input->unbindAll();
    m_input->insertChar(u'z');
    m_input->insertKey(90);
    m_input->changeCursor();
    m_script->strokeKey(DIK_SPACE);
    EXPECT_EQ(step(),
              (std::vector<sCall>{{"char", 'z', 0, 0}, {"key", 90, 0, 0}, {"mouse", 530, 0, 0}}));

    // Without arguments these calls empty the whole table instead of removing one record.
    m_input->unbindKeyboard();
    m_input->unbindKeys();
    m_input->insertChar(u'z');
    m_input->insertKey(90);
    EXPECT_TRUE(step().empty());
}

// Both records of code 57 go, while the same handler and instance bound to code 1 stay.
TEST_F(InputBindings, UnbindControlEmptiesOneTable)
{
    m_input->bind(57, &controlA, view(0));
    m_input->bind(57, &controlB, view(0));
    m_input->bind(1, &controlA, view(0));
    m_input->unbindControl(57);
    m_script->strokeKey(DIK_SPACE);
    m_script->strokeKey(DIK_ESCAPE);
    EXPECT_EQ(step(), (std::vector<sCall>{{"control A", 0, 0, 0}}));
}

// The last control code is 1100, so 1101 is the first one refused. The stroke at the end would
// show a refused code that had landed in a table Space reaches.
TEST_F(InputBindings, CodesOutOfRangeAreIgnored)
{
    m_input->bind(1101, &controlA, view(0));
    m_input->bind(0xFFFFFFFFu, &controlA, view(0));
    m_input->unbind(5000, ControlHandler{&controlA, view(0)});
    m_input->unbindControl(1101);
    // Key states are indexed by a scan code of one byte, so 256 is the first index past the end
    // and must read as not pressed.
    EXPECT_FALSE(m_input->isKeyPresed(256));
    EXPECT_FALSE(m_input->isKeyPresed(0xFFFFFFFFu));
    m_script->strokeKey(DIK_SPACE);
    EXPECT_TRUE(step().empty());
}

// The first query reads the keyboard and later queries reuse that reading until a step ends. Code
// that asks several times within a step therefore gets one consistent answer.
TEST_F(InputBindings, KeyStateIsReadOnceBetweenTheEndsOfTwoSteps)
{
    // This query takes the snapshot while the key is still up; without it the next query would
    // read the pressed key.
    EXPECT_FALSE(m_input->isKeyPresed(DIK_LSHIFT));
    m_script->pressKey(DIK_LSHIFT);
    // The snapshot taken above still holds.
    EXPECT_FALSE(m_input->isKeyPresed(DIK_LSHIFT));
    step();
    EXPECT_TRUE(m_input->isKeyPresed(DIK_LSHIFT));
    m_script->releaseKey(DIK_LSHIFT);
    // The key is already up, but the reading made by the query before still answers until the next
    // step ends.
    EXPECT_TRUE(m_input->isKeyPresed(DIK_LSHIFT));
    step();
    EXPECT_FALSE(m_input->isKeyPresed(DIK_LSHIFT));
}

// No query comes before the devices are given up, so this one has no earlier snapshot to reuse. It
// must report the key as up although the script still holds it down.
TEST_F(InputBindings, KeyStateOfAReleasedKeyboardReadsAllKeysUp)
{
    m_script->pressKey(DIK_LSHIFT);
    m_input->unacquireDevices();
    EXPECT_FALSE(m_input->isKeyPresed(DIK_LSHIFT));
}

namespace
{

// A wheel handler as the views write them: the motion comes with 530, and the
// left Shift key scales it.
Long s_scrolled = 0;

// A mouse handler receives events of several codes, so it must pick out 530 before using the
// value. Key 42 is the left Shift, and asking for it inside a step reads the state current for
// that step.
void onWheel(eControl _control, Long _value, cView*)
{
    if (_control == 530)
        s_scrolled += s_input->isKeyPresed(42) ? _value * 10 : _value;
}

}  // namespace

TEST_F(InputBindings, WheelHandlerAsksForShift)
{
    s_input = m_input.get();
    // The sum is a static and would otherwise carry over from an earlier run of the test.
    s_scrolled = 0;
    m_input->bindMouse(&onWheel, view(0));
    m_script->turnWheel(1);
    step();
    m_script->pressKey(DIK_LSHIFT);
    m_script->turnWheel(-2);
    step();
    // One notch is 120. The first turn adds 120; the second is -2 * 120 = -240, scaled by 10 to
    // -2400 because Shift is down.
    EXPECT_EQ(s_scrolled, 120 - 2400);
}

// Once frames are being shown, a new binding takes a key only if a frame has been shown since it
// was made and a step has ended after that frame, before the key is pressed.
TEST_F(InputBindings, AKeyPressedBeforeTheFirstFrameShowingABindingDoesNotReachIt)
{
    // Before any frame, a binding takes keys at once (nothing was shown).
    m_input->bind(1, &controlA, view(0));
    m_script->strokeKey(DIK_ESCAPE);
    EXPECT_EQ(step().size(), 1u);
    m_input->unbind(1, ControlHandler{&controlA, view(0)});
    // From this first frame on, new bindings have to wait; the stroke above was accepted without
    // one.
    m_input->frameShown();

    struct sCase
    {
        const char* what;
        // Steps run and frames drawn between the binding and the stroke.
        bool frame_before_press;
        int steps_after_frame;
        bool reached;
    };
    const sCase cases[] = {
        {"pressed while no frame showed it yet", false, 0, false},
        {"read in the step right after its frame (made while it was drawn)", true, 0, false},
        {"pressed once its frame was on screen", true, 1, true},
    };
    for (const sCase& c : cases)
    {
        SCOPED_TRACE(c.what);
        m_input->bind(1, &controlA, view(0));
        if (c.frame_before_press)
            m_input->frameShown();
        for (int i = 0; i < c.steps_after_frame; ++i)
            step();
        m_script->strokeKey(DIK_ESCAPE);
        EXPECT_EQ(step().size(), c.reached ? 1u : 0u);
        if (!c.frame_before_press)
            m_input->frameShown();
        // The record must go before the next case binds it again, since a repeated bind keeps the
        // old record together with the standing it has already reached.
        m_input->unbind(1, ControlHandler{&controlA, view(0)});
    }

    // A key held down before the binding: its release is not for it, and
    // the next stroke is.
    m_script->pressKey(DIK_SPACE);
    // This step takes the press while code 57 has no handler, leaving only the release to come
    // after the binding.
    step();
    m_input->bind(57, &controlB, view(1));
    m_input->frameShown();
    step();
    step();
    // The frame and the steps above have already made the binding ready, so the release is refused
    // only because its press came before the binding.
    m_script->releaseKey(DIK_SPACE);
    EXPECT_TRUE(step().empty());
    m_script->strokeKey(DIK_SPACE);
    EXPECT_EQ(step(), (std::vector<sCall>{{"control B", 0, 0, 1}}));
    // Bound again while bound, it keeps taking strokes.
    m_input->bind(57, &controlB, view(1));
    // No frame was shown since the repeated bind. A new record would have been refused this
    // stroke.
    m_script->strokeKey(DIK_SPACE);
    EXPECT_EQ(step().size(), 1u);
}

// The taker is asked with a handler's instance and lets the key call through only when it returns
// true. It filters at call time and leaves the bindings in place.
TEST_F(InputBindings, TheKeyTakerKeepsStrokesFromTheHandlersItRefuses)
{
    // Being static, this can be read by the lambda without a capture, and changing it changes the
    // answer without setting the taker again.
    static const cView* s_taking = nullptr;
    m_input->bind(1, &controlA, view(0));
    m_input->bind(1, &controlB, view(1));
    m_input->bind(Engine::CONTROL_MOUSE_PRESSED, &controlA, view(0));
    m_input->setKeyTaker([](const cView* _instance) -> Engine::Bool
                         { return _instance == s_taking; });
    s_taking = view(1);
    m_script->strokeKey(DIK_ESCAPE);
    EXPECT_EQ(step(), (std::vector<sCall>{{"control B", 0, 0, 1}}));
    // The mouse is not the keys'.
    m_script->pressButton(0);
    EXPECT_EQ(step(), (std::vector<sCall>{{"control A", 0, 0, 0}}));
    // With no taker the filter is gone, and both records, which were never unbound, answer again.
    m_input->setKeyTaker(nullptr);
    m_script->strokeKey(DIK_ESCAPE);
    EXPECT_EQ(step().size(), 2u);
}
