#pragma once
// The profile screens' world on the OpenGL backend: the build's layouts,
// pictures, fonts, sounds and captions of the two screens in the data folder,
// the graphics in a hidden window of a virtual X server (gl_world.h), a
// manual clock, the timer, the text table and a mouse cursor far from every
// button. A test that steps the logic or reads input starts those as well;
// everything is taken down in the order it depends on.

#include <memory>
#include <string>
#include <vector>

#include "../graphics/gl_world.h"
#include "app/logic.h"
#include "base/log.h"
#include "core/text_table.h"
#include "core/timer.h"
#include "input/input.h"
#include "profile_screen_files.h"
#include "profiles/new_profile.h"
#include "profiles/profile.h"
#include "profiles/select_profile.h"
#include "support/manual_clock.h"
#include "support/scripted_input.h"
#include "support/test_paths.h"
#include "test_folder.h"
#include "ui/cursor.h"
#include "ui/scavenger.h"

namespace GraphicsTest
{

class cProfileScreensGlTest : public cGlTest
{
protected:
    // _title: the hidden window's title.
    explicit cProfileScreensGlTest(const char* _title) : m_title(_title) {}

    void SetUp() override
    {
        std::vector<std::string> files = profileScreenFiles();
        files.push_back("sys/strings.xml");
        for (const std::string& name : files)
            world.writeData(name, readFile(TestSupport::dataOut() + "/" + name));
        world.constants_game = "profiles=\"Profiles\"";
        static const cTestFolder s_logs;
        cLog::setFolder(s_logs.path().string());
        startGraphics(m_title);
        m_clock.setSleepAdvances(false);
        m_timer = std::make_unique<cTimer>();
        m_strings = std::make_unique<cStringManager>();
        UI::setCursorSource(&m_cursor);
    }
    void TearDown() override
    {
        delete cNewProfile::instance();
        delete cSelectProfile::instance();
        delete getProfile();
        cScavenger::freeAll();
        UI::setCursorSource(nullptr);
        m_input.reset();
        m_script.reset();
        m_logic.reset();
        m_strings.reset();
        m_timer.reset();
        cGlTest::TearDown();
    }

    const char* m_title;
    Platform::cManualClock m_clock{1000};
    std::unique_ptr<cTimer> m_timer;
    std::unique_ptr<cStringManager> m_strings;
    // Started by the tests that step the logic or read input.
    std::unique_ptr<cLogic> m_logic;
    std::unique_ptr<Platform::cScriptedInput> m_script;
    std::unique_ptr<cInput> m_input;
    // Far from every button.
    Vector2 m_cursor{790.0f, 590.0f};
};

}  // namespace GraphicsTest
