#pragma once
// A level built in the loading screen's order; its second step plans the day
// from the generator file, as the game plans it.

#include "level/game.h"

namespace DayTest
{

inline void buildPlannedDay(cGame& _game)
{
    _game.start_step1();
    for (Engine::UInt n = 0; !_game.loadUnits(n, n + 1); ++n)
    {
    }
    _game.postLoadUnits();
    _game.start_step2();
    for (Engine::UInt n = 0; !_game.preloadClient(n); ++n)
    {
    }
    _game.start_step3();
}

}  // namespace DayTest
