// SDL's window and mouse events as the window procedure's messages. The
// events are made by hand, as SDL's pump would queue them.

#include <gtest/gtest.h>

#include <SDL.h>

#include <vector>

#include "platform/system/window_events.h"

using namespace Platform;

namespace
{

// One row of the table: the SDL event to build, the minimised state passed beside it, and the
// exact messages that must come back.
struct sEventCase
{
    // Ends the test's name through the generator below, so it must be unique among the rows and
    // hold only letters and digits.
    const char* name;
    Uint32 type;
    // Tells window events apart when the type is SDL_WINDOWEVENT; rows of other types put 0 here.
    Uint8 window_event;
    bool minimised;
    // Message and parameter pairs in the order they must arrive; an empty list means the event
    // gives no message.
    std::vector<std::pair<std::uint32_t, std::uint32_t>> messages;
};

class WindowEvents : public ::testing::TestWithParam<sEventCase>
{
};

TEST_P(WindowEvents, BecomeTheWindowsMessagesInOrder)
{
    const sEventCase& c = GetParam();
    SDL_Event event{};
    event.type = c.type;
    // SDL_Event is a union, so this writes into whatever event the type names; the rows that are
    // no window events write 0.
    event.window.event = c.window_event;
    sWindowMessage messages[kMaxWindowMessages];
    const int count = translateWindowEvent(event, c.minimised, messages);
    // Pairs compare with the row as a whole, so one check covers the number of messages, their
    // order and their parameters.
    std::vector<std::pair<std::uint32_t, std::uint32_t>> got;
    // Only the first count entries are read; for Hidden a count of 0 leaves the list empty, as its
    // row wants.
    for (int i = 0; i < count; ++i)
        got.emplace_back(messages[i].message, messages[i].param);
    EXPECT_EQ(got, c.messages);
}

// The order matters in the focus rows: gaining sends WM_ACTIVATEAPP before WM_ACTIVATE, losing
// sends them the other way round. Being minimised adds WA_MINIMISED to WM_ACTIVATE's parameter
// alone.
INSTANTIATE_TEST_SUITE_P(
    Sdl, WindowEvents,
    ::testing::Values(
        sEventCase{"Close", SDL_WINDOWEVENT, SDL_WINDOWEVENT_CLOSE, false, {{WM_CLOSE, 0}}},
        sEventCase{"Quit", SDL_QUIT, 0, false, {{WM_CLOSE, 0}}},
        sEventCase{"FocusGained",
                   SDL_WINDOWEVENT,
                   SDL_WINDOWEVENT_FOCUS_GAINED,
                   false,
                   {{WM_ACTIVATEAPP, 1}, {WM_ACTIVATE, WA_ACTIVE}}},
        sEventCase{"FocusGainedMinimised",
                   SDL_WINDOWEVENT,
                   SDL_WINDOWEVENT_FOCUS_GAINED,
                   true,
                   {{WM_ACTIVATEAPP, 1}, {WM_ACTIVATE, WA_ACTIVE | WA_MINIMISED}}},
        sEventCase{"FocusLost",
                   SDL_WINDOWEVENT,
                   SDL_WINDOWEVENT_FOCUS_LOST,
                   false,
                   {{WM_ACTIVATE, WA_INACTIVE}, {WM_ACTIVATEAPP, 0}}},
        sEventCase{"FocusLostMinimised",
                   SDL_WINDOWEVENT,
                   SDL_WINDOWEVENT_FOCUS_LOST,
                   true,
                   {{WM_ACTIVATE, WA_INACTIVE | WA_MINIMISED}, {WM_ACTIVATEAPP, 0}}},
        sEventCase{"Minimized",
                   SDL_WINDOWEVENT,
                   SDL_WINDOWEVENT_MINIMIZED,
                   false,
                   {{WM_SYSCOMMAND, SC_MINIMIZE}}},
        sEventCase{"Restored",
                   SDL_WINDOWEVENT,
                   SDL_WINDOWEVENT_RESTORED,
                   true,
                   {{WM_SYSCOMMAND, SC_RESTORE}}},
        sEventCase{"Maximized",
                   SDL_WINDOWEVENT,
                   SDL_WINDOWEVENT_MAXIMIZED,
                   false,
                   {{WM_SYSCOMMAND, SC_MAXIMIZE}, {WM_SIZE, SIZE_MAXIMIZED}}},
        sEventCase{"MouseMotion", SDL_MOUSEMOTION, 0, false, {{WM_MOUSEMOVE, 0}}},
        sEventCase{"Exposed", SDL_WINDOWEVENT, SDL_WINDOWEVENT_EXPOSED, false, {{WM_PAINT, 0}}},
        sEventCase{"Shown", SDL_WINDOWEVENT, SDL_WINDOWEVENT_SHOWN, false, {{WM_PAINT, 0}}},
        sEventCase{
            "SizeChanged", SDL_WINDOWEVENT, SDL_WINDOWEVENT_SIZE_CHANGED, false, {{WM_PAINT, 0}}},
        sEventCase{"Hidden", SDL_WINDOWEVENT, SDL_WINDOWEVENT_HIDDEN, false, {}},
        sEventCase{"KeyDown", SDL_KEYDOWN, 0, false, {}}),
    [](const ::testing::TestParamInfo<sEventCase>& _info) { return _info.param.name; });

}  // namespace
