#pragma once
// What the view-tree suites share: a view that writes every hook and pass call
// into one event list, a fixture that checks that each test gives back every
// view it made, and a frame world (manual clock, frame timer, logic step) that
// runs logic steps of exactly 0.01 s each.

#include <gtest/gtest.h>

#include <algorithm>
#include <functional>
#include <memory>
#include <string>
#include <vector>

#include "app/logic.h"
#include "core/timer.h"
#include "platform/system/clock.h"
#include "support/manual_clock.h"
#include "ui/control.h"
#include "ui/scavenger.h"
#include "ui/view.h"
#include "ui/view_registry.h"

namespace ui_test
{

using namespace Engine;

inline std::vector<std::string>& events()
{
    static std::vector<std::string> s_events;
    return s_events;
}

inline std::vector<std::string> takeEvents()
{
    std::vector<std::string> taken;
    taken.swap(events());
    return taken;
}

inline bool contains(const std::vector<std::string>& _list, const std::string& _item)
{
    return std::find(_list.begin(), _list.end(), _item) != _list.end();
}

// A view that writes "<name> <call>" for each pass call and its deletion, and
// for each hook when asked to; process and absoluteProcess run an optional
// action after writing.
class cRecordingView : public cView
{
public:
    cRecordingView(std::string _name, cView* _parent) : cView(_parent), m_name(std::move(_name)) {}
    ~cRecordingView() noexcept(false) override
    {
        events().push_back(m_name + " deleted");
        if (m_on_delete)
            m_on_delete();
    }

    void process() override
    {
        events().push_back(m_name + " process");
        if (m_on_process)
            m_on_process();
    }
    void absoluteProcess() override
    {
        events().push_back(m_name + " absolute");
        if (m_on_absolute)
            m_on_absolute();
    }
    void showed() override
    {
        hook("showed");
        cView::showed();
    }
    void hid() override
    {
        hook("hid");
        cView::hid();
    }
    void enabled() override
    {
        hook("enabled");
        cView::enabled();
    }
    void disabled() override
    {
        hook("disabled");
        cView::disabled();
    }
    void absoluteEnabled() override
    {
        hook("absoluteEnabled");
        cView::absoluteEnabled();
    }
    void absoluteDisabled() override
    {
        hook("absoluteDisabled");
        cView::absoluteDisabled();
    }

    void hook(const char* _hook)
    {
        if (m_record_hooks)
            events().push_back(m_name + " " + _hook);
    }

    std::string m_name;
    bool m_record_hooks = false;
    std::function<void()> m_on_process;
    std::function<void()> m_on_absolute;
    std::function<void()> m_on_delete;
};

inline bool inProcessList(const cView* _view)
{
    return UI::processList().count(_view) != 0;
}

inline bool inAbsoluteList(const cView* _view)
{
    return UI::absoluteProcessList().count(_view) != 0;
}

// Every test gives back every view it made: the count of live views returns
// to what it was before the test.
class ViewTest : public ::testing::Test
{
protected:
    void SetUp() override
    {
        events().clear();
        m_live_before = UI::allViews().size();
    }
    void TearDown() override
    {
        cScavenger::freeAll();
        EXPECT_EQ(UI::allViews().size(), m_live_before) << "views left alive";
        EXPECT_TRUE(UI::processList().empty());
        EXPECT_TRUE(UI::absoluteProcessList().empty());
        EXPECT_TRUE(UI::getTransparenty().empty());
    }

    std::size_t m_live_before = 0;
};

// Logic steps on a manual clock that moves 10 ms before each step, so every
// step's time is 0.01 s. No graphics and no input object exist.
class FrameTest : public ViewTest
{
protected:
    void SetUp() override
    {
        ViewTest::SetUp();
        m_clock.setSleepAdvances(false);
        m_timer = std::make_unique<cTimer>();
        m_logic = std::make_unique<cLogic>();
    }
    void TearDown() override
    {
        m_logic.reset();
        m_timer.reset();
        ViewTest::TearDown();
    }

    void step()
    {
        m_clock.advance(10);
        m_logic->process();
        ASSERT_FLOAT_EQ(m_timer->getDt(), 0.01f);
    }

    Platform::cManualClock m_clock{1000};
    std::unique_ptr<cTimer> m_timer;
    std::unique_ptr<cLogic> m_logic;
};

}  // namespace ui_test
