#pragma once
// The control world of the toolkit's suites (Null graphics device, real
// services) with a frame timer whose step the test sets exactly, and frames
// run as the logic runs them: the process pass, then the deferred deletion.
// The shatter nodes of tests/fixtures/effects/shatter.xml are in its data
// folder as "Effects/shatter.xml".

#include <gtest/gtest.h>

#include <memory>

#include "control_test_support.h"
#include "support/fixed_step_timer.h"
#include "ui/scavenger.h"
#include "ui/view_registry.h"

namespace EffectsTest
{

using namespace Engine;

class EffectsWorld : public ui_test::ControlWorld
{
protected:
    void beforeStart() override { writeFixture("effects", "shatter.xml", "Effects/shatter.xml"); }

    void SetUp() override
    {
        ui_test::ControlWorld::SetUp();
        frameTime(1.0f / 60.0f);
    }

    void frameTime(Float _dt)
    {
        m_timer.reset();
        auto timer = std::make_unique<TestSupport::cFixedStepTimer>(_dt);
        m_fixed = timer.get();
        m_timer = std::move(timer);
    }
    // One frame of the views, then the views discarded in it are deleted.
    void frame()
    {
        UI::runProcessPass();
        cScavenger::freeAll();
    }
    void frames(int _count)
    {
        for (int i = 0; i < _count; ++i)
            frame();
    }
    static bool alive(ViewId _id) { return UI::allViews().containsId(_id); }

    iXML* shatterNode(const char* _name) { return layoutElement("Effects/shatter.xml", _name); }

    TestSupport::cFixedStepTimer* m_fixed = nullptr;
};

}  // namespace EffectsTest
