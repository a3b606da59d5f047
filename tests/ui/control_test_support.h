#pragma once
// What the control suites share: the services a control stands on as the
// engine builds them (files, resources, constants and settings, the graphics
// object on the Null device), the frame timer on a manual clock, the logic
// step, the input object over the scripted backend, a sound service that
// writes down what it is asked to play, and a cursor the test places.

#include <memory>
#include <string>
#include <vector>

#include "../graphics/graphics_world.h"
#include "app/logic.h"
#include "core/timer.h"
#include "files/xml.h"
#include "input/input.h"
#include "support/scripted_input.h"
#include "platform/system/clock.h"
#include "support/manual_clock.h"
#include "sound/i_sound_manager.h"
#include "ui/button.h"
#include "ui/control.h"
#include "ui/cursor.h"
#include "ui/picture.h"
#include "ui/scavenger.h"
#include "ui/view_registry.h"

namespace ui_test
{

using namespace Engine;

// Writes down the name of every sound it is asked to play once. It stands in
// for the engine's sound service only while no sound resource is being made
// or freed (those reach the engine's own class).
class cRecordingSounds : public iSoundManager
{
public:
    cChannel* playSound(iResourcePtr, Bool, Bool) override { return nullptr; }
    void playSoundImmediately(iResourcePtr _sound) override
    {
        played.push_back(_sound ? std::string(_sound->getName()) : std::string("none"));
    }
    cChannel* playMusic(iResourcePtr, Bool, Bool) override { return nullptr; }
    Bool isSoundOff() override { return false; }
    UInt getSoundVolume() override { return 100; }
    void setSoundVolume(UInt) override {}
    UInt getMusicVolume() override { return 100; }
    void setMusicVolume(UInt) override {}
    Bool isPaused() override { return false; }
    void pause(Bool) override {}

    std::vector<std::string> played;
};

class ControlWorld : public ::testing::Test
{
protected:
    // Override to write data files or constants before the services start.
    virtual void beforeStart() {}

    void SetUp() override
    {
        m_live_before = UI::allViews().size();
        beforeStart();
        world.start();
        m_clock.setSleepAdvances(false);
        m_timer = std::make_unique<cTimer>();
        m_logic = std::make_unique<cLogic>();
        UI::setCursorSource(&cursor);
        m_script = std::make_unique<Platform::cScriptedInput>();
        m_input = std::make_unique<cInput>(world.context);
        ASSERT_TRUE(m_input->acquireDevices());
    }

    // The recording sound service. Sound resources must be loaded before it
    // exists: they take the sound service for the engine's own.
    void startSounds() { m_sounds = std::make_unique<cRecordingSounds>(); }

    void TearDown() override
    {
        if (m_layout_doc)
            m_layout_doc->release();
        m_layout_doc = nullptr;
        cScavenger::freeAll();
        EXPECT_EQ(UI::allViews().size(), m_live_before) << "views left alive";
        EXPECT_TRUE(UI::drawSet().empty());
        EXPECT_TRUE(cButtonPrototype::deepProcessingButtons().empty());
        UI::setCursorSource(nullptr);
        m_sounds.reset();
        m_input.reset();
        m_script.reset();
        m_logic.reset();
        m_timer.reset();
        world.stop();
    }

    // One logic step of exactly 0.01 s.
    void step()
    {
        m_clock.advance(10);
        m_logic->process();
    }

    // The steps in which what was just bound first meets the player: one
    // that draws a frame, and the next, which reads the keys pressed while
    // that frame was drawn. A key reaches a binding made after the first
    // frame only once both have run.
    void showFrame()
    {
        m_timer->setDrawFrame(true);
        step();
        step();
    }

    // An element of a layout in the data folder; the layout is loaded on the
    // first call and held until the test ends.
    iXML* layoutElement(const char* _file, const char* _name)
    {
        if (!m_layout_doc)
            m_layout_doc = world.resources->getXML(_file);
        iXML* node = nullptr;
        EXPECT_TRUE(m_layout_doc->get(_name, node)) << _name;
        return node;
    }

    // A fixture file into the data folder (before SetUp starts the services).
    void writeFixture(const std::string& _area, const std::string& _name,
                      const std::string& _as)
    {
        world.writeData(_as, GraphicsTest::fixture(_area, _name));
    }

    GraphicsTest::cGraphicsWorld world;
    Vector2 cursor;
    iXML* m_layout_doc = nullptr;
    Platform::cManualClock m_clock{1000};
    std::unique_ptr<cTimer> m_timer;
    std::unique_ptr<cLogic> m_logic;
    std::unique_ptr<Platform::cScriptedInput> m_script;
    std::unique_ptr<cInput> m_input;
    std::unique_ptr<cRecordingSounds> m_sounds;
    std::size_t m_live_before = 0;
};

}  // namespace ui_test
