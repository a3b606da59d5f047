#include "core/game.h"

cGame* getGame()
{
    // No level object exists yet.
    return nullptr;
}
