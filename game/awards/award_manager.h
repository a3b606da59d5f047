#pragma once
// The player's awards, as far as the level asks for them: an award asked for
// is recorded once, in the order asked; asking again for one already obtained
// changes nothing. Nothing is announced or written to the profile yet.

#include <vector>

#include "base/types.h"

// Award ids, by their index in the award list.
enum eAward : Engine::Int
{
    // An hour of play in the game (over every level and day).
    AWARD09_ONE_HOUR_GAME = 7,
};

class cAwardManager
{
public:
    // Records the award unless it was obtained before.
    void setAward(eAward _award);
    Engine::Bool isObtained(eAward _award) const;
    // Every award obtained, in the order they were first asked for.
    const std::vector<eAward>& getObtained() const { return m_obtained; }

private:
    std::vector<eAward> m_obtained;
};

// The process's award manager.
cAwardManager& getAwardManager();
