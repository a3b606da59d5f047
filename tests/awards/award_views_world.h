#pragma once
// The award views' test world: the engine's services on the Null device
// (an 800 x 600 screen) stepped by a manual clock, a tooltip and a panel
// layout of the tests' own, and the award button made from an entry.

#include <gtest/gtest.h>

#include <algorithm>
#include <memory>
#include <string>

#include "awards/award.h"
#include "awards/award_button.h"
#include "awards/award_info_panel.h"
#include "awards/award_tip.h"
#include "awards/awards_room.h"
#include "control_test_support.h"
#include "effects/game_sounds.h"
#include "files/xml.h"
#include "graphics/rect.h"
#include "level/game_config.h"
#include "profiles/profile.h"
#include "support/test_paths.h"
#include "ui/multiline_text.h"
#include "ui/pyro_effect.h"
#include "ui/text_button.h"
#include "ui/text_line.h"
#include "units/unit_progress.h"

namespace AwardViewsTest
{

using namespace Engine;
using namespace ui_test;

// A tooltip 200 x 100 with a 10 10 gap, waiting 0.5 s and fading in 0.25 s.
const char* const kTip = R"(<?xml version="1.0" encoding="utf-8"?>
<AwardTip delay_hover_before_showing_time="0.5" time_per_alpha="0.25">
  <Text Visible="1" Enable="1" position="0 -10" size="180 60"/>
  <ProgressText Visible="1" Enable="1" position="0 30" size="180 20"/>
  <Panel Visible="1" Enable="1" size="200 100" Offset="10 10"/>
</AwardTip>
)";

// A panel fading in and out in 0.2 s whose icon stands at (300, 200).
const char* const kPanel = R"(<AwardInfoPanel ShowTime="0.2" HideTime="0.2" Enable="1">
  <AwardIcon Visible="1" position="300 200" size="40 40"/>
  <OkBtn Visible="1" Enable="1" position="300 300" size="100 40"/>
  <RoomBtn Visible="1" Enable="1" position="420 300" size="100 40"/>
</AwardInfoPanel>
)";

class AwardViews : public ControlWorld
{
protected:
    void beforeStart() override
    {
        const std::string page = GraphicsTest::fixture("ui", "page_512x256.png");
        world.writeData("Awards/medal.png", page);
        world.writeData("Awards/medal_grey.png", page);
        world.writeData("Awards/AwardTip.xml", kTip);
        world.writeData("Awards/Awards.xml", roomLayout());
        world.writeData("Awards/AwardInfoPanel.xml", kPanel);
        writeFixture("sound", "chime_stereo.ogg", "Sounds/click.ogg");
        writeFixture("sound", "loop_mono.ogg", "Sounds/hover.ogg");
        // The configuration the fanfare reads its silence of the music from.
        world.writeData("Game.xml", "<Game music_fade_time=\"3.5\"/>");
        world.writeData("Units/common.xml", "<Common/>");
        world.writeData("Effects/get-award.xml",
                        "<GetAward><Effect pyro_file=\"Effects/sparkle.pyro\" Visible=\"1\" "
                        "Enable=\"1\"/></GetAward>");
        world.writeData("Effects/sparkle.pyro", GraphicsTest::readBytes(TestSupport::dataSource() +
                                                                        "/Effects/sparkle.pyro"));
        world.writeData(
            "Textures/Particles/spark.png",
            GraphicsTest::readBytes(TestSupport::dataOut() + "/Textures/Particles/spark.png"));
    }
    // A room fading in and out in 0.2 s, with a button per award in a row.
    static std::string roomLayout()
    {
        std::string text =
            "<AwardsRoom ShowTime=\"0.2\" HideTime=\"0.2\" Visible=\"0\" "
            "Enable=\"1\"><AwardPyro pyro_file=\"Effects/sparkle.pyro\" Visible=\"1\" "
            "Enable=\"1\"/><Awards>";
        for (Int i = 0; i < kAwardsCount; ++i)
            text += std::string(i == 0 ? "<Award><NameText>Good Host</NameText>"
                                         "<DescText>Serve 20 happy clients.</DescText>"
                                         "<Icon Visible=\"1\" Picture=\"Awards/medal.png\" "
                                         "size=\"96 96\"/>"
                                       : "<Award>") +
                    "<Button Visible=\"1\" Enable=\"1\" Picture=\"Awards/medal.png\" "
                    "position=\"" +
                    std::to_string(30 + 40 * i) +
                    " 100\" size=\"32 32\"/>"
                    "</Award>";
        return text + "</Awards></AwardsRoom>";
    }
    void SetUp() override
    {
        ControlWorld::SetUp();
        new cAwardManager();
    }
    void TearDown() override
    {
        for (cView* view : m_views)
            delete view;
        delete getAwards();
        delete getAwardManager();
        cProfile::clearProperties();
        ControlWorld::TearDown();
    }

    // A button loaded from an entry written here.
    cAwardButton* button(eAward _award, const std::string& _entry)
    {
        auto* btn = new cAwardButton(nullptr, _award);
        m_views.push_back(btn);
        cXML entry(_entry.data(), int(_entry.size()));
        btn->loadXML(&entry);
        return btn;
    }
    cAwardTip* tip()
    {
        auto* result = new cAwardTip(nullptr);
        m_views.insert(m_views.begin(), result);
        iXML* doc = world.resources->getXML("Awards/AwardTip.xml");
        result->loadXML(doc);
        doc->release();
        return result;
    }
    // Steps of 0.01 s of real time until _seconds have passed.
    void run(Float _seconds)
    {
        for (Int i = 0; i < Int(_seconds * 100.0f + 0.5f); ++i)
            step();
    }

    std::vector<cView*> m_views;
};

// The awards room's opener callback: how often it ran and with what.
inline Int s_room_calls = 0;
inline cView* s_room_caller = nullptr;
inline void onRoomLeft(cView* _caller)
{
    ++s_room_calls;
    s_room_caller = _caller;
}

}  // namespace AwardViewsTest
