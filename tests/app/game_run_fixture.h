#pragma once
// The fixture of the tests that run the real game: a virtual X server of the
// test, the desktop that looks at it and a folder for the game.

#include <gtest/gtest.h>

#include <cstdlib>
#include <memory>
#include <string>

// Xlib's macros (Bool among them) must come after the engine's types.
#include "gl_test_support.h"
// clang-format off
#include "game_process.h"
// clang-format on

namespace app_run
{

class cGameRunTest : public ::testing::Test
{
protected:
    void SetUp() override
    {
        std::string error;
        ASSERT_TRUE(m_display.start(error)) << error;
        m_desktop = std::make_unique<cDesktop>();
        ASSERT_TRUE(m_desktop->open());
    }
    void TearDown() override
    {
        m_desktop.reset();
        m_display.stop();
    }

    // Whether two colours (0xRRGGBB) are within 3 steps in every channel.
    static bool near(unsigned long _a, unsigned long _b)
    {
        for (int shift = 0; shift < 24; shift += 8)
            if (std::abs(int((_a >> shift) & 0xFF) - int((_b >> shift) & 0xFF)) > 3)
                return false;
        return true;
    }

    GfxTest::cVirtualDisplay m_display;
    std::unique_ptr<cDesktop> m_desktop;
    cGameFolder m_folder;
};

}  // namespace app_run
