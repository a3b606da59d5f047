#pragma once
// A level of one floor unit (over level_world.h) for the tutorial's and
// tooltips' suites: a level object is built so that a pausing tip has a level
// to pause; it is unpaused by hand, as the day's start would.

#include <string>

#include "level_world.h"
#include "tutorial/tooltip_manager.h"
#include "tutorial/tutorial_manager.h"

namespace TipsTest
{

const char* const kTipsLevel = R"(<?xml version="1.0" encoding="utf-8"?>
<LevelDocument cell_width="16">
  <Level>
    <Unit Id="Rug" Type="floor" Pos="100 100"><UpTable><S max_lvl="0" buy="0"/></UpTable></Unit>
  </Level>
  <Cells><Cell Pos="3 4"/></Cells>
</LevelDocument>
)";

class TipsWorld : public LevelTest::LevelWorld
{
protected:
    std::string levelXml() const override { return kTipsLevel; }

    void TearDown() override
    {
        cTutorialManager& tutorial = *getTutorialManager();
        tutorial.setEnabled(false);
        tutorial.cancelActiveTip();
        tutorial.isGamePausedByTip() = false;
        getTooltipManager()->resetAll();
        getTooltipManager()->disable();
        LevelTest::LevelWorld::TearDown();
    }

    // A built level, running.
    cGame& running()
    {
        cGame& game = build();
        // Whatever the start steps left, a paused level then resumed runs.
        game.pause();
        game.unpause();
        return game;
    }
};

}  // namespace TipsTest
