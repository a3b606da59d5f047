#pragma once
// The world of the screens drawn on the OpenGL backend against golden images:
// the build's data files the screens read, copied into the data folder, a
// grey-brown back, the graphics in a hidden window of a virtual X server
// (gl_world.h), a manual clock that only the test moves, the timer, the text
// table and a mouse cursor far from every button.

#include <memory>
#include <string>
#include <utility>
#include <vector>

#include "../graphics/gl_world.h"
#include "core/text_table.h"
#include "core/timer.h"
#include "golden_image.h"
#include "support/manual_clock.h"
#include "support/test_paths.h"
#include "ui/cursor.h"
#include "ui/scavenger.h"

namespace GraphicsTest
{

class cScreensGlTest : public cGlTest
{
protected:
    // _title: the hidden window's title; _files: the build's data files.
    cScreensGlTest(const char* _title, std::vector<std::string> _files)
        : m_title(_title), m_files(std::move(_files))
    {
    }

    void SetUp() override
    {
        for (const std::string& name : m_files)
            world.writeData(name, readFile(TestSupport::dataOut() + "/" + name));
        world.constants_graphics = "back_color=\"FF806040\"";
        startGraphics(m_title);
        m_clock.setSleepAdvances(false);
        m_timer = std::make_unique<cTimer>();
        m_strings = std::make_unique<cStringManager>();
        UI::setCursorSource(&m_cursor);
    }
    void TearDown() override
    {
        UI::setCursorSource(nullptr);
        cScavenger::freeAll();
        m_strings.reset();
        m_timer.reset();
        cGlTest::TearDown();
    }
    // Processing passes of 0.01 s each.
    void steps(int _count)
    {
        for (int i = 0; i < _count; ++i)
        {
            m_clock.advance(10);
            m_timer->update();
            UI::runProcessPass();
        }
    }

    const char* m_title;
    std::vector<std::string> m_files;
    Platform::cManualClock m_clock{1000};
    std::unique_ptr<cTimer> m_timer;
    std::unique_ptr<cStringManager> m_strings;
    Vector2 m_cursor{790.0f, 590.0f};
};

}  // namespace GraphicsTest
