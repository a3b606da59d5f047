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

class TipsWorld : public LevelTest::LevelWorld
{
protected:
    std::string levelXml() const override { return LevelTest::kRugLevel; }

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
