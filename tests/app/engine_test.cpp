// The engine object: its construction and destruction of the services, the
// window it makes, its window procedure and its main loop, on SDL's dummy
// video driver with the Null graphics device, the scripted input and a manual
// clock.

#include <gtest/gtest.h>

#include <signal.h>
#include <sys/stat.h>
#include <unistd.h>

#include <atomic>
#include <cstdlib>
#include <filesystem>

#include "app/engine.h"
#include "app/logic.h"
#include "base/error.h"
#include "base/log.h"
#include "core/constants.h"
#include "core/error_report.h"
#include "core/settings.h"
#include "core/text_table.h"
#include "core/timer.h"
#include "engine_world.h"
#include "files/file_manager.h"
#include "graphics/i_graphics.h"
#include "input/input.h"
#include "platform/input/scan_codes.h"
#include "platform/system/quit.h"
#include "platform/system/window.h"
#include "platform/system/window_events.h"
#include "resources/resource_manager.h"
#include "sound/sound_manager.h"

using namespace Engine;
using namespace app_test;
using namespace Platform;

namespace
{

// ---- construction and destruction

TEST(EngineConstruction, CreatesEveryServiceAndItsWindow)
{
    // start() builds the engine from world.context. The getters below are globals that the
    // constructor fills in and the destructor empties, so the test reads each of them both before
    // and after world.engine is reset.
    cEngineWorld world;
    cEngine& engine = world.start();
    EXPECT_EQ(getEngine(), &engine);
    EXPECT_NE(getFileManager(), nullptr);
    EXPECT_NE(getResourceManager(), nullptr);
    EXPECT_NE(getConstants(), nullptr);
    EXPECT_NE(getSettings(), nullptr);
    EXPECT_NE(getGraphics(), nullptr);
    EXPECT_NE(getInput(), nullptr);
    EXPECT_NE(getTimer(), nullptr);
    EXPECT_EQ(getSoundManager(), nullptr);  // noSound
    EXPECT_NE(getLogic(), nullptr);
    EXPECT_NE(getStringManager(), nullptr);
    ASSERT_NE(world.context.hWnd, nullptr);
    EXPECT_EQ(engine.getHWND(), world.context.hWnd);
    EXPECT_EQ(getWindowTitle(world.context.hWnd), "Test Café");

    // Every getter must be null again here. A pointer left behind would carry over into the next
    // test of the process, where an engine still registered makes the next constructor throw.
    world.engine.reset();
    EXPECT_EQ(getEngine(), nullptr);
    EXPECT_EQ(getLogic(), nullptr);
    EXPECT_EQ(getStringManager(), nullptr);
    EXPECT_EQ(getTimer(), nullptr);
    EXPECT_EQ(getInput(), nullptr);
    EXPECT_EQ(getGraphics(), nullptr);
    EXPECT_EQ(getSettings(), nullptr);
    EXPECT_EQ(getConstants(), nullptr);
    EXPECT_EQ(getResourceManager(), nullptr);
    EXPECT_EQ(getFileManager(), nullptr);
}

// The counterpart of the null sound manager above: with noSound cleared the service is made.
// ALSOFT_DRIVERS=null picks OpenAL Soft's silent backend, so no sound card is needed. Both the
// variable and the flag have to be set before start(), since the sound manager is made during
// construction.
TEST(EngineConstruction, SoundManagerExistsUnlessSoundIsOff)
{
    ::setenv("ALSOFT_DRIVERS", "null", 1);
    cEngineWorld world;
    world.context.noSound = false;
    world.start();
    EXPECT_NE(getSoundManager(), nullptr);
}

// Settings XML cut off inside a tag makes the settings service throw partway through the
// constructor. The services made before it stay, while the settings, the window, the graphics and
// the logic never come into being. C++ runs no destructor for an object whose constructor threw,
// so those earlier services outlive the attempt.
TEST(EngineConstruction, FailedServiceEndsConstructionAndLeavesTheEarlierOnes)
{
    cEngineWorld world;
    world.writeData("sys/settings.xml", "<main><graphics");
    try
    {
        world.start();
        FAIL() << "the engine was made";
    }
    catch (const String& _trail)
    {
        // The constructor's guard adds its own signature as the last line of the trail. Only this
        // ending is compared, so the wording of the parse error before it may change freely.
        const String last = "\ncEngine::cEngine(sContext &context)";
        // Checked before the subtraction below: the sizes are unsigned, so a trail shorter than
        // the expected ending would wrap round to a huge offset.
        ASSERT_GE(_trail.size(), last.size());
        EXPECT_EQ(_trail.substr(_trail.size() - last.size()), last);
    }
    EXPECT_EQ(getEngine(), nullptr);
    EXPECT_NE(getFileManager(), nullptr);
    EXPECT_NE(getResourceManager(), nullptr);
    EXPECT_NE(getConstants(), nullptr);
    EXPECT_EQ(getSettings(), nullptr);
    EXPECT_EQ(world.context.hWnd, nullptr);
    EXPECT_EQ(getGraphics(), nullptr);
    EXPECT_EQ(getLogic(), nullptr);

    // There is no engine whose destruction could clear these, so they are deleted by hand.
    // Otherwise the file manager, resource manager and constants would still be set when the next
    // test starts.
    deleteEngineServices();
    EXPECT_EQ(getFileManager(), nullptr);
    EXPECT_EQ(getConstants(), nullptr);
}

// The refusal arrives as a bare const char*, not as a String trail, which shows it is thrown
// before the constructor's guard could catch it and append its line. The engine already running
// keeps its registration and its logic.
TEST(EngineConstruction, SecondEngineIsRefusedBeforeItsGuard)
{
    cEngineWorld world;
    cEngine& engine = world.start();
    try
    {
        cEngine second(world.context);
        FAIL() << "a second engine was made";
    }
    catch (const char* _message)
    {
        EXPECT_STREQ(_message, "Object already exist.");
    }
    EXPECT_EQ(getEngine(), &engine);
    EXPECT_NE(getLogic(), nullptr);
}

// Changing a property touches only the settings in memory; the file appears in the common folder,
// not in the data folder it was read from, when the engine is destroyed. The check before the
// reset proves that the write belongs to the destruction.
TEST(EngineConstruction, DestructionWritesTheSettingsBack)
{
    cEngineWorld world;
    world.start();
    getSettings()->setPropertyT(u"graphics", u"width", ULong(1024));
    EXPECT_FALSE(std::filesystem::exists(world.commonPath("sys/settings.xml")));
    world.engine.reset();
    EXPECT_TRUE(std::filesystem::exists(world.commonPath("sys/settings.xml")));
}

// The name is "korvane_" followed by the window name, all in lower case, accented letters
// included. A null window name falls back on the executable's name, extension and all, so
// "Cafe.BIN" gives "korvane_cafe.bin". An empty one is not null: it does not fall back and leaves
// just the prefix.
TEST(EngineWindowClass, NameIsFormedAndLowered)
{
    struct sCase
    {
        const char16_t* window_name;
        const char* executable;
        const char* expected;
    };
    const sCase cases[] = {
        {nullptr, "cafe", "korvane_cafe"},
        {nullptr, "Cafe.BIN", "korvane_cafe.bin"},
        {u"My Game", "cafe", "korvane_my game"},
        {u"ÉTÉ", "cafe", "korvane_été"},
        {u"", "cafe", "korvane_"},
    };
    for (const sCase& c : cases)
    {
        const WString name =
            cEngine::formWindowClassName(c.window_name, fromUTF8(String(c.executable)));
        EXPECT_EQ(toUTF8(name), c.expected) << c.executable;
    }
}

// ---- the window procedure

struct sFlags
{
    bool paused;
    bool inactive;
    bool minimised;
};

// One message sent to the window procedure, with the flags set up before it and expected after it.
// The flags are given by position as paused, inactive, minimised, and quit tells whether the
// message must leave a quit message behind.
struct sProcCase
{
    const char* name;
    sFlags before;
    UInt message;
    UInt param;
    sFlags after;
    bool quit;
};

class EngineWindowProc : public ::testing::TestWithParam<sProcCase>
{
};

// Runs each case on a fresh engine, so no flag or quit message expected by one row comes from the
// engine of another.
TEST_P(EngineWindowProc, DrivesPauseInactiveAndQuit)
{
    const sProcCase& c = GetParam();
    cEngineWorld world;
    cEngine& engine = world.start();
    cLogic* logic = getLogic();
    // Minimising goes through the procedure itself and marks the logic inactive as a side effect.
    // It must therefore come before the two setters, which then put the wanted values in place.
    // The row AppActivatedWhileMinimisedPauses starts minimised yet not inactive, which only this
    // order can give.
    if (c.before.minimised)
        cEngine::windowProc(engine.getHWND(), WM_SYSCOMMAND, SC_MINIMIZE);
    logic->setPause(c.before.paused);
    logic->setInactive(c.before.inactive);

    cEngine::windowProc(engine.getHWND(), c.message, c.param);

    EXPECT_EQ(logic->isPaused(), c.after.paused);
    EXPECT_EQ(logic->isInactive(), c.after.inactive);
    EXPECT_EQ(engine.isMinimised(), c.after.minimised);
    EXPECT_EQ(takeQuitMessage(nullptr), c.quit);
}

// Rows that look alike differ on purpose. Activating a window that is not minimised clears both
// the pause and the inactive flag, while restoring a minimised one clears only the inactive flag.
// While minimised, WM_ACTIVATE changes nothing, but WM_ACTIVATEAPP sets both flags. The row names
// become part of the test names, so they must be unique and free of spaces and punctuation.
INSTANTIATE_TEST_SUITE_P(
    Messages, EngineWindowProc,
    ::testing::Values(
        sProcCase{"DeactivatedWindowed",
                  {false, false, false},
                  WM_ACTIVATE,
                  WA_INACTIVE,
                  {false, true, false},
                  false},
        sProcCase{
            "Activated", {true, true, false}, WM_ACTIVATE, WA_ACTIVE, {false, false, false}, false},
        sProcCase{"ClickActivated",
                  {true, true, false},
                  WM_ACTIVATE,
                  WA_CLICKACTIVE,
                  {false, false, false},
                  false},
        sProcCase{"ActivatedWhileMinimisedChangesNothing",
                  {false, true, true},
                  WM_ACTIVATE,
                  WA_ACTIVE | WA_MINIMISED,
                  {false, true, true},
                  false},
        sProcCase{"AppActivatedWhileMinimisedPauses",
                  {false, false, true},
                  WM_ACTIVATEAPP,
                  1,
                  {true, true, true},
                  false},
        sProcCase{
            "AppActivated", {true, true, false}, WM_ACTIVATEAPP, 1, {false, false, false}, false},
        sProcCase{"AppDeactivated",
                  {false, false, false},
                  WM_ACTIVATEAPP,
                  0,
                  {false, true, false},
                  false},
        sProcCase{"Minimised",
                  {false, false, false},
                  WM_SYSCOMMAND,
                  SC_MINIMIZE,
                  {false, true, true},
                  false},
        sProcCase{"RestoredKeepsThePause",
                  {true, true, true},
                  WM_SYSCOMMAND,
                  SC_RESTORE,
                  {true, false, false},
                  false},
        sProcCase{"MaximisedWhileMinimisedRestoresFirst",
                  {false, true, true},
                  WM_SYSCOMMAND,
                  SC_MAXIMIZE,
                  {false, false, false},
                  false},
        sProcCase{"CloseWithoutQueryEnds",
                  {false, false, false},
                  WM_CLOSE,
                  0,
                  {false, false, false},
                  true},
        sProcCase{
            "DestroyPostsQuit", {false, false, false}, WM_DESTROY, 0, {false, false, false}, true},
        sProcCase{"RestoredSizeDoesNothing",
                  {true, true, false},
                  WM_SIZE,
                  SIZE_RESTORED,
                  {true, true, false},
                  false}),
    [](const ::testing::TestParamInfo<sProcCase>& _info) { return _info.param.name; });

TEST(EngineWindowProcedure, CloseQueryThatAsksKeepsTheProgram)
{
    cEngineWorld world;
    cEngine& engine = world.start();
    getLogic()->setCloseQuery([] { return true; });
    cEngine::windowProc(engine.getHWND(), WM_CLOSE, 0);
    EXPECT_FALSE(takeQuitMessage(nullptr));
    getLogic()->setCloseQuery([] { return false; });
    cEngine::windowProc(engine.getHWND(), WM_CLOSE, 0);
    EXPECT_TRUE(takeQuitMessage(nullptr));
}

// Two pairs of messages, losing and regaining the focus, then minimising and restoring. Each pair
// ends with the sound running, so the next pause can only come from the message just sent.
TEST(EngineWindowProcedure, FocusPausesAndResumesTheSound)
{
    ::setenv("ALSOFT_DRIVERS", "null", 1);
    cEngineWorld world;
    world.context.noSound = false;
    cEngine& engine = world.start();
    cSoundManager* sound = getSoundManager();
    ASSERT_NE(sound, nullptr);
    cEngine::windowProc(engine.getHWND(), WM_ACTIVATE, WA_INACTIVE);
    EXPECT_TRUE(sound->isPaused());
    cEngine::windowProc(engine.getHWND(), WM_ACTIVATE, WA_ACTIVE);
    EXPECT_FALSE(sound->isPaused());
    cEngine::windowProc(engine.getHWND(), WM_SYSCOMMAND, SC_MINIMIZE);
    EXPECT_TRUE(sound->isPaused());
    cEngine::windowProc(engine.getHWND(), WM_SYSCOMMAND, SC_RESTORE);
    EXPECT_FALSE(sound->isPaused());
}

// A windowed program stays visible without the focus, so its last picture has to be drawn once
// after the deactivation and then left alone. The calls are cleared after the message, and of the
// forty turns that follow just one may clear the screen.
TEST(EngineWindowProcedure, DeactivatedWindowedWindowDrawsOneMoreFrame)
{
    cEngineWorld world;
    cEngine& engine = world.start();
    cLogic* logic = getLogic();
    for (int i = 0; i < 20; ++i)
        logic->process();
    cEngine::windowProc(engine.getHWND(), WM_ACTIVATE, WA_INACTIVE);
    world.gfx.clearCalls();
    for (int i = 0; i < 40; ++i)
        logic->process();
    EXPECT_EQ(world.gfx.countCalls("clear("), 1u);
}

// The window of a program without the focus covered and uncovered, or shown
// again: the picture it lost is drawn once more.
TEST(EngineWindowProcedure, InactiveWindowThatLostItsPictureDrawsOneMoreFrame)
{
    cEngineWorld world;
    cEngine& engine = world.start();
    cLogic* logic = getLogic();
    cEngine::windowProc(engine.getHWND(), WM_ACTIVATE, WA_INACTIVE);
    // These turns use up the extra frame that the deactivation itself asks for. Without them the
    // count below would mix that frame with the one WM_PAINT asks for.
    for (int i = 0; i < 40; ++i)
        logic->process();
    world.gfx.clearCalls();
    cEngine::windowProc(engine.getHWND(), WM_PAINT, 0);
    for (int i = 0; i < 40; ++i)
        logic->process();
    EXPECT_EQ(world.gfx.countCalls("clear("), 1u);
    EXPECT_TRUE(logic->isInactive());
}

// Unlike a windowed program, a full-screen one is minimised when it loses the focus. The settings
// file must be written before start(), which reads it while making the graphics.
TEST(EngineWindowProcedure, FullScreenWindowLosingTheFocusIsMinimised)
{
    cEngineWorld world;
    world.writeData("sys/settings.xml",
                    "<main><graphics fullscreen=\"1\" width=\"800\" height=\"600\"/></main>");
    cEngine& engine = world.start();
    // Guards the setup: were the device windowed after all, the checks below would be testing the
    // other path.
    ASSERT_TRUE(getGraphics()->isFullscreen());
    cEngine::windowProc(engine.getHWND(), WM_ACTIVATE, WA_INACTIVE);
    EXPECT_TRUE(engine.isMinimised());
    EXPECT_TRUE(getLogic()->isInactive());
    // No extra frame: nothing of a minimised window is seen.
    world.gfx.clearCalls();
    for (int i = 0; i < 10; ++i)
        getLogic()->process();
    EXPECT_EQ(world.gfx.countCalls("clear("), 0u);
}

// Static because the input's binding takes a plain function, which cannot carry a counter of its
// own. It outlives a test, so the test sets it to zero first.
static int s_key_calls = 0;
void countKey(cView*)
{
    ++s_key_calls;
}

// The binding is made once and survives the loss of the focus; what changes is whether the devices
// deliver. The key stroked while they are released is neither reported then nor kept for later:
// after the activation the count is 1, not 2.
TEST(EngineWindowProcedure, ActivationAcquiresAndDeactivationReleasesTheDevices)
{
    cEngineWorld world;
    cEngine& engine = world.start();
    s_key_calls = 0;
    getInput()->bind(CONTROL_KEY_PRESSED + DIK_SPACE, &countKey, nullptr);

    cEngine::windowProc(engine.getHWND(), WM_ACTIVATE, WA_INACTIVE);
    world.input.strokeKey(DIK_SPACE);
    getInput()->process();
    EXPECT_EQ(s_key_calls, 0);

    cEngine::windowProc(engine.getHWND(), WM_ACTIVATE, WA_ACTIVE);
    world.input.strokeKey(DIK_SPACE);
    getInput()->process();
    EXPECT_EQ(s_key_calls, 1);
}

// ---- the window mode switch

struct sModeCase
{
    // The setting before the switch, the two limits from the constants, the setting expected after
    // it, and whether the graphics device must be asked for a reset.
    const char* name;
    bool fullscreen;
    bool only_windowed;
    bool only_fullscreen;
    bool fullscreen_after;
    bool reset_requested;
};

class EngineWindowMode : public ::testing::TestWithParam<sModeCase>
{
};

// The switch flips the full-screen setting unless a limit forbids the result, and asks for a reset
// only when the value really changes.
TEST_P(EngineWindowMode, WritesTheSettingAndAsksForAReset)
{
    const sModeCase& c = GetParam();
    cEngineWorld world(
        constantsXml("", std::string("only_windowed=\"") + (c.only_windowed ? "1" : "0") +
                             "\" only_fullscreen=\"" + (c.only_fullscreen ? "1" : "0") + "\""));
    cEngine& engine = world.start();
    getSettings()->setPropertyT(u"graphics", u"fullscreen", Bool(c.fullscreen));
    // Drops any request pending from the start, so that the one checked below can only come from
    // applyWindowMode().
    getGraphics()->requestReset(false);

    engine.applyWindowMode();

    // Starts as the opposite of the expected value, so a read that leaves the variable untouched
    // fails the check instead of passing by luck.
    Bool fullscreen = !c.fullscreen_after;
    getSettings()->getPropertyT(u"graphics", u"fullscreen", fullscreen);
    EXPECT_EQ(fullscreen, c.fullscreen_after);
    EXPECT_EQ(getGraphics()->isResetRequested(), c.reset_requested);
}

// A limit beats the flip. With only_windowed a windowed program stays windowed and needs no reset,
// while a full-screen one still goes windowed and does. only_fullscreen mirrors this.
INSTANTIATE_TEST_SUITE_P(
    Limits, EngineWindowMode,
    ::testing::Values(sModeCase{"WindowedGoesFullScreen", false, false, false, true, true},
                      sModeCase{"FullScreenGoesWindowedWhenItFits", true, false, false, false,
                                true},
                      sModeCase{"OnlyWindowedStaysWindowed", false, true, false, false, false},
                      sModeCase{"OnlyWindowedLeavesFullScreen", true, true, false, false, true},
                      sModeCase{"OnlyFullScreenGoesFullScreen", false, false, true, true, true},
                      sModeCase{"OnlyFullScreenStaysFullScreen", true, false, true, true, false}),
    [](const ::testing::TestParamInfo<sModeCase>& _info) { return _info.param.name; });

// ---- the main loop

SDL_Event altEnter()
{
    // The Alt travels in the event's own modifier mask. Pushing an event does not change SDL's
    // keyboard state, so a handler has to find the modifier here.
    SDL_Event event{};
    event.type = SDL_KEYDOWN;
    event.key.state = SDL_PRESSED;
    event.key.keysym.scancode = SDL_SCANCODE_RETURN;
    event.key.keysym.sym = SDLK_RETURN;
    event.key.keysym.mod = KMOD_LALT;
    return event;
}

// The close event is queued before the loop starts, because process() returns only when the loop
// ends. No quit message may remain afterwards, or it would end the next loop of the process at
// once.
TEST(EngineLoop, RunsTheStartCallbackThenEventsAndEndsWithTheEndCallback)
{
    cEngineWorld world;
    cEngine& engine = world.start();
    world.pushWindowEvent(SDL_WINDOWEVENT_CLOSE);
    engine.process();
    EXPECT_EQ(callbackLog(), (std::vector<std::string>{"init", "exit"}));
    EXPECT_FALSE(isQuitPosted());
}

TEST(EngineLoop, AltEnterSwitchesTheWindowModeSetting)
{
    for (const bool only_windowed : {false, true})
    {
        cEngineWorld world(
            constantsXml("", std::string("only_windowed=\"") + (only_windowed ? "1" : "0") + "\""));
        cEngine& engine = world.start();
        SDL_Event key = altEnter();
        // SDL_PushEvent returns 1 only when the event was queued; 0 means a filter dropped it. It
        // goes in ahead of the close event, so the switch is handled before the loop ends.
        ASSERT_EQ(SDL_PushEvent(&key), 1);
        world.pushWindowEvent(SDL_WINDOWEVENT_CLOSE);
        engine.process();
        Bool fullscreen = false;
        getSettings()->getPropertyT(u"graphics", u"fullscreen", fullscreen);
        EXPECT_EQ(fullscreen, !only_windowed) << only_windowed;
    }
}

// Shared by the hooks below, which are plain functions without captures. The values last from test
// to test, so each test using the hooks sets what it relies on before process().
static int s_frames = 0;
static int s_frames_to_run = 0;
static int s_queries = 0;

void countFramesThenExit()
{
    // Equality ends the loop at exactly the wanted frame. The count climbs from zero, so a target
    // of -1 is not met and the hook then only counts.
    if (++s_frames == s_frames_to_run)
        getLogic()->exit();
}

Bool askingQuery()
{
    ++s_queries;
    return true;
}

// The close event waits in the queue while the start callback installs the query, so the query
// already decides about it. It answers that it is asking, and the loop goes on until the hook
// calls exit() at the third frame. A count of one query shows that exit() does not ask again.
TEST(EngineLoop, CloseQueryInstalledAtStartDecides)
{
    cEngineWorld world;
    s_frames = 0;
    s_frames_to_run = 3;
    s_queries = 0;
    world.context.onInit = [](void*) -> Bool
    {
        getLogic()->setCloseQuery(&askingQuery);
        getLogic()->setOnProcessFinished(&countFramesThenExit);
        return true;
    };
    cEngine& engine = world.start();
    world.pushWindowEvent(SDL_WINDOWEVENT_CLOSE);
    engine.process();
    EXPECT_EQ(s_queries, 1);
    EXPECT_EQ(s_frames, 3);
}

// raise() returns only after the handler has run, so the request to end is there before the first
// turn. Neither the query nor a frame may run, but the end callback still does, and destroying the
// engine still writes the settings.
TEST(EngineLoop, TerminationSignalEndsAtOnceWithoutAsking)
{
    cEngineWorld world;
    s_queries = 0;
    s_frames = 0;
    // The hook must not end the loop itself, or a signal that was ignored could look like one that
    // was obeyed.
    s_frames_to_run = -1;
    world.context.onInit = [](void*) -> Bool
    {
        getLogic()->setCloseQuery(&askingQuery);
        getLogic()->setOnProcessFinished(&countFramesThenExit);
        ::raise(SIGTERM);
        return true;
    };
    world.context.onExit = &recordExit;
    cEngine& engine = world.start();
    engine.process();
    EXPECT_EQ(callbackLog(), (std::vector<std::string>{"exit"}));
    EXPECT_EQ(s_queries, 0);
    EXPECT_EQ(s_frames, 0);
    world.engine.reset();
    EXPECT_TRUE(std::filesystem::exists(world.commonPath("sys/settings.xml")));
}

// A minimised window must not keep the processor busy or draw, yet the loop has to go on turning
// to notice the window being restored.
TEST(EngineLoop, MinimisedWindowSleepsAMillisecondATurnAndDrawsNothing)
{
    cEngineWorld world;
    cEngine& engine = world.start();
    world.gfx.clearCalls();
    world.pushWindowEvent(SDL_WINDOWEVENT_MINIMIZED);
    // The loop ends from outside after some turns, as the system would end it.
    world.endLoopAfterSleeps(20);
    engine.process();
    EXPECT_GT(world.clock.getSleepCount(), 0u);
    // As many milliseconds as sleeps means one millisecond each: 20 sleeps have to add up to 20
    // ms.
    EXPECT_EQ(world.clock.getTotalSlept(), world.clock.getSleepCount());
    EXPECT_EQ(world.gfx.countCalls("clear("), 0u);
    EXPECT_EQ(world.gfx.countCalls("present("), 0u);
}

// A window restored while its logic is paused (the focus came while it was
// minimised) shows the picture that its next frame draws.
TEST(EngineLoop, PausedWindowThatLostItsPictureDrawsOneFrame)
{
    // A paused logic draws nothing of its own accord, so the single clear counted after the
    // exposed event is the frame that brings the picture back. The pause itself must outlast it.
    cEngineWorld world;
    cEngine& engine = world.start();
    getLogic()->setPause(true);
    world.gfx.clearCalls();
    world.pushWindowEvent(SDL_WINDOWEVENT_EXPOSED);
    world.endLoopAfterSleeps(20);
    engine.process();
    EXPECT_EQ(world.gfx.countCalls("clear("), 1u);
    EXPECT_TRUE(getLogic()->isPaused());
}

// Loading overrides the pause, so that a level being loaded still gets its frames. The hook's
// exit() at the fifth frame is what ends this loop; if the pause held the frames back, the loop
// would not end.
TEST(EngineLoop, PausedLogicRunsFramesWhileLoading)
{
    cEngineWorld world;
    s_frames = 0;
    s_frames_to_run = 5;
    world.context.onInit = [](void*) -> Bool
    {
        getLogic()->setPause(true);
        getLogic()->setLoading(true);
        getLogic()->setOnProcessFinished(&countFramesThenExit);
        return true;
    };
    cEngine& engine = world.start();
    engine.process();
    EXPECT_EQ(s_frames, 5);
    // Only the frame timer slept, a shortest frame at a time.
    EXPECT_EQ(world.clock.getLastSleep(), 5u);
}

// The manual clock moves on as the loop sleeps, so the pace is measured without depending on the
// speed of the machine.
TEST(EngineLoop, FrameTimerHoldsMaxFps)
{
    cEngineWorld world;
    s_frames = 0;
    s_frames_to_run = 200;
    world.context.onInit = [](void*) -> Bool
    {
        getLogic()->setOnProcessFinished(&countFramesThenExit);
        return true;
    };
    cEngine& engine = world.start();
    const std::uint32_t start = world.clock.now();
    engine.process();
    EXPECT_EQ(s_frames, 200);
    // 200 frames at MaxFps 200 take a second of the clock.
    EXPECT_GE(world.clock.now() - start, 995u);
    // A lower bound well under 200, since not every logic frame has to be presented.
    EXPECT_GT(world.gfx.countCalls("present("), 40u);
}

void failingHook()
{
    throw "frame failed";
}

// The bare text thrown by the hook becomes a String, and each guard it passes on the way out adds
// its signature on a new line, the innermost first. The whole trail is compared here, so renaming
// either function or changing its signature means changing this text.
TEST(EngineLoop, ErrorInAFrameLeavesTheLoopWithItsTrail)
{
    cEngineWorld world;
    world.context.onInit = [](void*) -> Bool
    {
        getLogic()->setOnProcessFinished(&failingHook);
        return true;
    };
    cEngine& engine = world.start();
    try
    {
        engine.process();
        FAIL() << "the loop ended without the error";
    }
    catch (const String& _trail)
    {
        EXPECT_EQ(_trail, "frame failed\nvoid cLogic::process()\nvoid cEngine::process()");
    }
}

// The constants ask for no system cursor, so a mouse motion must set a null one.
TEST(EngineLoop, MouseMotionShowsTheCursorTheConstantsAskFor)
{
    cEngineWorld world(constantsXml("", "ShowSysCursor=\"0\""));
    cEngine& engine = world.start();
    // A made-up handle that is not null, so that the null read at the end can be told from the
    // system cursor.
    world.input.setSystemCursor(reinterpret_cast<CursorHandle>(0x10));
    const std::uint32_t before = world.input.getSetCursorCount();
    world.pushEvent(SDL_MOUSEMOTION);
    world.pushWindowEvent(SDL_WINDOWEVENT_CLOSE);
    engine.process();
    // Without a fresh call the null cursor below might merely be the value it started with.
    EXPECT_GT(world.input.getSetCursorCount(), before);
    EXPECT_EQ(world.input.getShownCursor(), nullptr);
}

// The logs go into the writable folder, which is the user's alone, whatever
// folder the program was started from.
TEST(EngineLogs, OpenInTheWritableFolder)
{
    cEngineWorld world;
    cTestFolder records;
    // Points the logs at another folder first; starting the engine has to move them to the
    // writable folder, and the check on records below shows that nothing was left behind.
    cLog::setFolder(records.path().string());
    world.start();
    cLog* log = getLogManager()->getLog(u"game", false, true);
    log->printf("%s", "started");
    EXPECT_EQ(toUTF8(log->getPath()), world.commonPath("game.log"));
    EXPECT_NE(cTestFolder::readAll(world.commonPath("game.log")).find("started"),
              std::string::npos);
    EXPECT_FALSE(std::filesystem::exists(records.file("game.log")));
    // The word struct is needed, because the function stat() hides the type of the same name.
    struct stat folder
    {
    };
    ASSERT_EQ(::stat(world.commonPath("").c_str(), &folder), 0);
    // The mask drops the bits for the file type. What remains must give everything to the owner
    // and nothing to the group or others.
    EXPECT_EQ(folder.st_mode & 0777, 0700u);
}

// With an engine running, reporting an error must leave no quit message behind, so that the report
// alone does not end the main loop. KORVANE_MESSAGE_BOX_LOG sends the box's title and text to a
// file, which lets the test read them. The variable belongs to the whole process and is therefore
// unset at the end.
TEST(EngineErrorReport, TakesTheQuitMessageOffWhileAnEngineExists)
{
    cEngineWorld world;
    cTestFolder records;
    ::setenv("KORVANE_MESSAGE_BOX_LOG", records.file("boxes").c_str(), 1);
    cLog::setFolder(records.path().string());
    world.start();
    reportError("something failed");
    EXPECT_FALSE(isQuitPosted());
    EXPECT_EQ(cTestFolder::readAll(records.file("boxes")), "[Error]\nsomething failed\n");
    ::unsetenv("KORVANE_MESSAGE_BOX_LOG");
}

}  // namespace
