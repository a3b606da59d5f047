#pragma once
// The running level, as far as the unit types already ask it: the units of the
// level by id and the café (shop) level. The level object itself is built
// elsewhere; until it exists getGame() answers none, and every caller must
// test for that.

#include "base/engine_string.h"
#include "units/game_unit.h"

class cGame
{
public:
    virtual ~cGame() = default;

    // The level's unit with that id; an empty pointer when there is none.
    virtual cGameUnitPtr getUnitById(const Engine::WString& _id) const = 0;
    // The café level the level is played at (0 to 4).
    virtual Engine::Int getShopLevel() const = 0;
};

// The running level, or none.
cGame* getGame();
