// The devices read once per step: key, mouse-button and joystick-button
// events, mouse motion and joystick positions, the Alt+Enter filter, the
// system's button swap, and devices that are not acquired or lost.

#include <gtest/gtest.h>

#include "base/error.h"
#include "input_fixture.h"

using namespace input_test;
using namespace Platform;
using Engine::cInput;

namespace
{

using InputDevices = InputFixture;

}  // namespace

// A press arrives under 256 plus the scan code and a release under the scan code alone, so with
// DIK_A as 30 the stroke calls 286, 1100, 30, 1100. recordCode logs its template argument, not the
// code it was called for, so the argument has to repeat the bound code.
TEST_F(InputDevices, KeyStrokeWithinOneStepGivesPressThenReleaseEachWithCatchAll)
{
    m_input->bind(256 + DIK_A, &recordCode<256 + DIK_A>, view(0));
    m_input->bind(DIK_A, &recordCode<DIK_A>, view(0));
    m_input->bind(1100, &recordCode<1100>, view(0));
    m_script->strokeKey(DIK_A);
    EXPECT_EQ(step(), (std::vector<sCall>{control(256 + DIK_A), control(1100), control(DIK_A),
                                          control(1100)}));
    // The first step has used up the two queued events, so nothing is delivered twice.
    EXPECT_TRUE(step().empty());
}

// Code 284 is 256 + 28, the press of the main Enter, and 28 is its release. The catch-all sits on
// view 1, so its calls stand apart from those of the Enter handlers.
TEST_F(InputDevices, AltEnterReachesNoHandlerAndALaterEnterDoes)
{
    for (UInt alt : {UInt(DIK_LMENU), UInt(DIK_RMENU)})
    {
        SCOPED_TRACE(alt);
        // One input object serves both rounds, so the bindings of the left Alt round have to go
        // before the same codes are bound again.
        m_input->unbindAll();
        m_input->bind(284, &recordCode<284>, view(0));
        m_input->bind(28, &recordCode<28>, view(0));
        m_input->bind(1100, &recordCode<1100>, view(1));

        m_script->pressKey(std::uint8_t(alt));
        m_script->pressKey(DIK_RETURN);
        // Only the Alt press itself is a key event.
        EXPECT_EQ(step(), (std::vector<sCall>{control(1100, 1)}));
        // The release of Enter is held back too while Alt is still down; otherwise 28 would be
        // called without a press before it.
        m_script->releaseKey(DIK_RETURN);
        EXPECT_TRUE(step().empty());
        m_script->releaseKey(std::uint8_t(alt));
        EXPECT_EQ(step(), (std::vector<sCall>{control(1100, 1)}));

        // Both keys are up by now, so the filter keeps no memory of the switch and this stroke is
        // delivered in full.
        m_script->pressKey(DIK_RETURN);
        EXPECT_EQ(step(), (std::vector<sCall>{control(284), control(1100, 1)}));
        m_script->releaseKey(DIK_RETURN);
        EXPECT_EQ(step(), (std::vector<sCall>{control(28), control(1100, 1)}));
    }
}

// Keys typed faster than a step (a program typing for the player) bring a
// whole stroke in one step: Alt's state at the Enter press decides, not its
// state at the end of the step.
TEST_F(InputDevices, AltEnterWithinOneStepReachesNoHandlerAndAnEnterAfterItDoes)
{
    // Only the release of Enter is bound, so each stroke that gets through leaves exactly one call
    // and a filtered one leaves none.
    m_input->bind(28, &recordCode<28>, view(0));
    m_script->pressKey(DIK_LMENU);
    m_script->strokeKey(DIK_RETURN);
    m_script->releaseKey(DIK_LMENU);
    m_script->strokeKey(DIK_RETURN);
    // Two strokes were made and one call is expected: the first fell between Alt's press and
    // release, the second came after the release.
    EXPECT_EQ(step(), (std::vector<sCall>{control(28)}));

    // Alt goes down only after Enter: an ordinary Enter.
    m_script->strokeKey(DIK_RETURN);
    // This Alt is not released again, which is what makes the stroke of the next step a switch.
    m_script->pressKey(DIK_RMENU);
    EXPECT_EQ(step(), (std::vector<sCall>{control(28)}));
    // Held from the step before, Alt makes the next stroke a switch.
    m_script->strokeKey(DIK_RETURN);
    EXPECT_TRUE(step().empty());
}

// The keypad's Enter has its own scan code, 156, with 256 + 156 = 412 for the press. The filter
// must compare with 28 alone and not with whatever counts as Enter.
TEST_F(InputDevices, KeypadEnterWithAltIsAnOrdinaryKey)
{
    m_input->bind(412, &recordCode<412>, view(0));
    m_input->bind(156, &recordCode<156>, view(0));
    m_script->pressKey(DIK_LMENU);
    // Alt's press is taken in a step of its own, so Alt is already held when the keypad stroke is
    // read.
    step();
    m_script->strokeKey(DIK_NUMPADENTER);
    EXPECT_EQ(step(), (std::vector<sCall>{control(412), control(156)}));
}

// Mouse presses are codes from 520 and releases codes from 512, each plus the button number. With
// the swap on, buttons 0 and 1 trade numbers and button 2 stays.
TEST_F(InputDevices, MouseButtonsFollowTheSystemSwapSetting)
{
    struct sCase
    {
        bool available;
        const char* value;
        bool swapped;
    };
    // A registry text "1" is two bytes with its terminating zero; anything
    // else, or no setting, leaves the buttons in place.
    const sCase cases[] = {
        {true, "1", true}, {true, "0", false},     {true, "10", false},
        {true, "", false}, {true, nullptr, false}, {false, "1", false},
    };
    for (const sCase& c : cases)
    {
        SCOPED_TRACE(testing::Message() << c.available << " " << (c.value ? c.value : "none"));
        // The old object must be gone first: a second one is refused while one exists, and plain
        // assignment from make_unique would construct the new one before destroying the old.
        m_input.reset();
        // The setting is in place before the input object is made, so the object finds it whenever
        // it reads it.
        m_script->setMouseSettings(c.available, c.value);
        m_input = std::make_unique<cInput>(Engine::sContext{});
        // The fixture's SetUp acquired the devices for the previous object only, and the bindings
        // went with that object, so both are made again here.
        m_input->acquireDevices();
        m_input->bind(520, &recordCode<520>, view(0));
        m_input->bind(521, &recordCode<521>, view(0));
        m_input->bind(522, &recordCode<522>, view(0));
        m_input->bind(512, &recordCode<512>, view(0));
        m_input->bind(513, &recordCode<513>, view(0));

        m_script->pressButton(0);
        m_script->pressButton(1);
        m_script->pressButton(2);
        m_script->releaseButton(0);
        const std::vector<sCall> made = step();
        // Swapped, physical button 0 is pressed as 521 and released as 513, while physical button
        // 1 is pressed as 520. Events keep the order in which they were made.
        const std::vector<sCall> expected =
            c.swapped ? std::vector<sCall>{control(521), control(520), control(522), control(513)}
                      : std::vector<sCall>{control(520), control(521), control(522), control(512)};
        EXPECT_EQ(made, expected);
        // The script outlives the input object, so buttons left down here would still be held when
        // the next case presses them.
        m_script->releaseButton(1);
        m_script->releaseButton(2);
    }
}

// Codes 528 and 529 carry the horizontal and vertical motion and 530 the wheel. A direction that
// did not move gives no call, so a resting mouse is silent.
TEST_F(InputDevices, MouseHandlersGetMotionOnlyWhenTheMouseMoved)
{
    m_input->bindMouse(&onMouse, view(0));
    m_input->bindMouse(&onMouse, view(1));
    EXPECT_TRUE(step().empty());

    m_script->moveMouse(7, 0);
    m_script->moveMouse(5, 0);
    // The two movements are summed, 7 + 5 = 12, into one call for each handler, and the vertical
    // sum of 0 is left out.
    EXPECT_EQ(step(), (std::vector<sCall>{{"mouse", 528, 12, 0}, {"mouse", 528, 12, 1}}));

    // Each handler gets all of its calls before the next one gets any.
    m_script->moveMouse(-3, 4);
    m_script->turnWheel(1);
    EXPECT_EQ(step(), (std::vector<sCall>{{"mouse", 528, -3, 0},
                                          {"mouse", 529, 4, 0},
                                          {"mouse", 530, 120, 0},
                                          {"mouse", 528, -3, 1},
                                          {"mouse", 529, 4, 1},
                                          {"mouse", 530, 120, 1}}));
    m_script->turnWheel(-1);
    // One notch back is -120. The -3 and 4 of the step before do not return, since the sums start
    // afresh.
    EXPECT_EQ(step(), (std::vector<sCall>{{"mouse", 530, -120, 0}, {"mouse", 530, -120, 1}}));
}

// A cursor change is reported as a wheel call with value 0, which the wheel itself does not send,
// as a resting wheel gives no call. Two requests before one step merge into one.
TEST_F(InputDevices, CursorChangeCallsEveryMouseHandlerOnceWithZero)
{
    m_input->bindMouse(&onMouse, view(0));
    m_input->bindMouse(&onMouse, view(1));
    m_input->changeCursor();
    m_input->changeCursor();
    EXPECT_EQ(step(), (std::vector<sCall>{{"mouse", 530, 0, 0}, {"mouse", 530, 0, 1}}));
    // The request is cleared by the step that served it.
    EXPECT_TRUE(step().empty());
}

TEST_F(InputDevices, HandlersOfOneStepComeInTheirFixedOrder)
{
    m_input->bindKeyboard(&onChar, view(0));
    m_input->bindKey(&onKey, view(0));
    m_input->bindMouse(&onMouse, view(0));
    m_input->bind(256 + DIK_Q, &recordCode<256 + DIK_Q>, view(0));
    m_input->bind(520, &recordCode<520>, view(0));
    m_input->bind(512, &recordCode<512>, view(0));
    // The click request uses the codes of button 0, so the real click is made with button 1 and
    // recognised by its release, 513. Its press, 521, has no handler and leaves no trace.
    m_input->bind(513, &recordCode<513>, view(0));

    // Fed in the opposite order of their delivery.
    m_script->clickButton(1);
    m_script->moveMouse(1, 0);
    m_script->pressKey(DIK_Q);
    m_input->clickCursor();
    m_input->changeCursor();
    m_input->insertKey('Q');
    m_input->insertChar(u'q');

    // Characters come first, then virtual keys, the cursor change, mouse motion, device keys, the
    // requested click and last the device's own buttons. A handler may rely on this order,
    // whatever order the input arrived in.
    EXPECT_EQ(step(), (std::vector<sCall>{{"char", 'q', 0, 0},
                                          {"key", 'Q', 0, 0},
                                          {"mouse", 530, 0, 0},
                                          {"mouse", 528, 1, 0},
                                          control(256 + DIK_Q),
                                          control(520),
                                          control(512),
                                          control(513)}));
}

// The request calls the handlers of 520 and 512 directly as a pair. Unlike a click of the device
// it passes by the catch-all, and two requests before one step still give one pair.
TEST_F(InputDevices, ClickRequestCallsPressThenReleaseOnceWithoutCatchAll)
{
    m_input->bind(520, &recordCode<520>, view(0));
    m_input->bind(512, &recordCode<512>, view(0));
    m_input->bind(1100, &recordCode<1100>, view(0));
    m_input->clickCursor();
    m_input->clickCursor();
    EXPECT_EQ(step(), (std::vector<sCall>{control(520), control(512)}));
    EXPECT_TRUE(step().empty());
}

TEST_F(InputDevices, WithoutJoystickNothingReadsOne)
{
    EXPECT_FALSE(m_input->isJoystickPresent());
    EXPECT_EQ(m_script->getJoystickOpenCount(), 0);
    m_input->bindJoystick(&onJoystick, view(0));
    EXPECT_TRUE(step().empty());
    // The missing joystick must not count as a failure: both calls answer true with just the
    // keyboard and mouse at hand.
    EXPECT_TRUE(m_input->unacquireDevices());
    EXPECT_TRUE(m_input->acquireDevices());
}

TEST_F(InputDevices, DeviceNotAcquiredIsTakenBackAndDeliversFromTheNextStep)
{
    m_input->bind(256 + DIK_W, &recordCode<256 + DIK_W>, view(0));
    m_input->bind(520, &recordCode<520>, view(0));
    m_input->bindMouse(&onMouse, view(0));
    EXPECT_TRUE(m_input->unacquireDevices());

    // Nobody listens while the devices are released.
    m_script->pressKey(DIK_W);
    m_script->pressButton(0);
    m_script->moveMouse(3, 3);
    // This step delivers nothing, yet it is the one that takes the devices back, so what follows
    // is heard.
    EXPECT_TRUE(step().empty());

    // The script still holds W and button 0 down, so they are let go first to make the next
    // presses real changes.
    m_script->releaseKey(DIK_W);
    m_script->releaseButton(0);
    m_script->pressKey(DIK_W);
    m_script->pressButton(0);
    m_script->moveMouse(2, 0);
    // The motion is 2 and not 3 + 2 = 5: movement made while the mouse was released is lost, not
    // saved up.
    EXPECT_EQ(step(),
              (std::vector<sCall>{{"mouse", 528, 2, 0}, control(256 + DIK_W), control(520)}));
}

TEST_F(InputDevices, LosingTheFocusDropsQueuedEvents)
{
    m_input->bind(256 + DIK_E, &recordCode<256 + DIK_E>, view(0));
    m_input->bind(DIK_E, &recordCode<DIK_E>, view(0));
    m_input->bindMouse(&onMouse, view(0));
    m_script->pressKey(DIK_E);
    m_script->moveMouse(4, 4);
    m_script->loseFocus();
    // Without the focus the devices cannot be taken back.
    EXPECT_FALSE(m_input->acquireDevices());
    // Neither the key press nor the motion queued before the loss appears, and a step that cannot
    // get its devices back ends quietly.
    EXPECT_TRUE(step().empty());

    m_script->gainFocus();
    EXPECT_TRUE(step().empty());  // the devices are acquired here
    m_script->strokeKey(DIK_E);
    // Just the new stroke is delivered. The press of E made before the loss does not turn up late.
    EXPECT_EQ(step(), (std::vector<sCall>{control(256 + DIK_E), control(DIK_E)}));
}

// Here the two devices are lost while the focus stays, so the step that notices the loss can also
// take them back.
TEST_F(InputDevices, PassingLossOfADeviceSkipsTheStepInsteadOfEndingTheProgram)
{
    m_input->bind(256 + DIK_R, &recordCode<256 + DIK_R>, view(0));
    m_input->bind(520, &recordCode<520>, view(0));
    m_input->bindMouse(&onMouse, view(0));
    m_script->pressKey(DIK_R);
    m_script->pressButton(0);
    m_script->moveMouse(1, 1);
    m_script->loseInput(DEVICE_KEYBOARD);
    m_script->loseInput(DEVICE_MOUSE);
    std::vector<sCall> made;
    // The result is assigned inside the macro and declared outside it, so that it can be checked
    // after the step is known not to throw.
    EXPECT_NO_THROW(made = step());
    EXPECT_TRUE(made.empty());

    m_script->releaseKey(DIK_R);
    m_script->pressKey(DIK_R);
    m_script->releaseButton(0);
    m_script->pressButton(0);
    // One press of each is seen, from the new events. The press, the button and the motion queued
    // before the loss are gone.
    EXPECT_EQ(step(), (std::vector<sCall>{control(256 + DIK_R), control(520)}));
}

// The catch-all gets one call for each key event, so the number of calls shows how many events
// survived: 1024 of 1400, with 376 dropped and no error raised.
TEST_F(InputDevices, MoreThan1024EventsBetweenStepsLoseTheRestSilently)
{
    m_input->bind(1100, &recordCode<1100>, view(0));
    for (int i = 0; i < 700; ++i)
        m_script->strokeKey(DIK_T);  // 1400 events
    std::vector<sCall> made;
    EXPECT_NO_THROW(made = step());
    EXPECT_EQ(made.size(), 1024u);
    m_script->strokeKey(DIK_T);
    // The overflow leaves nothing behind: once the queue is emptied, a stroke brings its two
    // events again.
    EXPECT_EQ(step().size(), 2u);
}

TEST_F(InputDevices, HandlerErrorEndsTheStepWithItsTrail)
{
    // A handler is a plain function pointer, so the lambda cannot capture and counts in a static.
    // It is set to 0 separately because a static keeps its value if the test runs again in the
    // same process.
    static int s_after = 0;
    s_after = 0;
    m_input->bind(
        DIK_Y, [](cView*) { throw "handler failed"; }, view(0));
    m_input->bind(
        1100, [](cView*) { ++s_after; }, view(0));
    m_script->strokeKey(DIK_Y);
    try
    {
        m_input->process();
        FAIL() << "no error";
    }
    catch (const Engine::String& _trail)
    {
        // The press went first through the catch-all; the release's handler
        // failed and the catch-all record after it was not called.
        EXPECT_EQ(s_after, 1);
        // The handler threw a plain text, but process() throws an Engine::String: the text comes
        // first, then the failed call with its place, then the method the error passed through.
        EXPECT_EQ(_trail,
                  "handler failed\n"
                  "handler.m_handler(handler.m_instance) \".\\\\input\\\\InputWin\" 718\n"
                  "void cInput::process()");
    }
}

TEST_F(InputDevices, SecondInputObjectIsRefused)
{
    try
    {
        cInput second{Engine::sContext{}};
        FAIL() << "made a second input object";
    }
    catch (const char* _text)
    {
        // The refusal is thrown from the constructor as a plain text, so it needs a catch of its
        // own type.
        EXPECT_STREQ(_text, "Object already exist.");
    }
    // The failed construction must leave the registered object alone; only the destruction of the
    // real one clears it.
    EXPECT_EQ(Engine::getInput(), m_input.get());
    m_input.reset();
    EXPECT_EQ(Engine::getInput(), nullptr);
}

// beforeInput() runs after the script exists and before the input object is constructed, so the
// joystick is already attached when the object looks for one.
class InputJoystick : public InputFixture
{
protected:
    void beforeInput() override { m_script->attachJoystick(); }
};

TEST_F(InputJoystick, EveryStepReportsAllAxesAndTheHatsThatAreNotCentred)
{
    ASSERT_TRUE(m_input->isJoystickPresent());
    m_input->bindJoystick(&onJoystick, view(0));
    // Axes are reported in each step even at rest, as codes 1088 to 1095 with value 0. The centred
    // hats add no calls.
    const std::vector<sCall> resting = step();
    ASSERT_EQ(resting.size(), 8u);
    for (int i = 0; i < 8; ++i)
        EXPECT_EQ(resting[i], (sCall{"joystick", 1088 + i, 0, 0}));

    // The device's range runs from -32768 to 32768.
    m_script->setJoystickAxis(0, 32767);
    m_script->setJoystickAxis(1, -32768);
    m_script->setJoystickAxis(7, 16384);
    m_script->setJoystickHat(2, 9000);
    const std::vector<sCall> moved = step();
    ASSERT_EQ(moved.size(), 9u);
    // The scripted 32767 is stretched to the upper end of the range, 32768, so a halfway value may
    // be off by one from rounding.
    EXPECT_EQ(moved[0].value, 32768);
    EXPECT_EQ(moved[1].value, -32768);
    EXPECT_NEAR(moved[7].value, 16384, 1);
    // Hat 2 is code 1096 + 2 = 1098 and comes after the eight axes. Its value is the angle in
    // hundredths of a degree, 9000 being 90 degrees.
    EXPECT_EQ(moved[8], (sCall{"joystick", 1098, 9000, 0}));
}

// Joystick presses count from 1056 and releases from 1024, so button 3 gives 1059 and 1027, each
// followed by the catch-all like a key.
TEST_F(InputJoystick, ButtonsAreControlEventsWithCatchAll)
{
    m_input->bind(1056 + 3, &recordCode<1059>, view(0));
    m_input->bind(1024 + 3, &recordCode<1027>, view(0));
    m_input->bind(1100, &recordCode<1100>, view(0));
    m_script->pressJoystickButton(3);
    m_script->releaseJoystickButton(3);
    EXPECT_EQ(step(),
              (std::vector<sCall>{control(1059), control(1100), control(1027), control(1100)}));
}

TEST_F(InputJoystick, PulledOutJoystickIsSkippedAndReturnsWhenPluggedIn)
{
    m_input->bindJoystick(&onJoystick, view(0));
    EXPECT_EQ(step().size(), 8u);
    m_script->detachJoystick();
    EXPECT_NO_THROW(EXPECT_TRUE(step().empty()));
    EXPECT_TRUE(step().empty());
    // A joystick that was there at the start and is now gone does make this fail, unlike a system
    // that never had one.
    EXPECT_FALSE(m_input->acquireDevices());
    // The button read of the step takes the device back, so its position read
    // that follows already succeeds.
    m_script->attachJoystick();
    EXPECT_EQ(step().size(), 8u);
}

TEST_F(InputJoystick, InputObjectClosesTheJoystickItOpened)
{
    EXPECT_EQ(m_script->getJoystickOpenCount(), 1);
    // The script has to outlive the input object, which closes the joystick through it; the
    // fixture's TearDown keeps the same order.
    m_input.reset();
    EXPECT_EQ(m_script->getJoystickOpenCount(), 0);
}
