#pragma once
// The café's places a group may sit at: the tables and sofas that are bought,
// less the bar counter, the waiters' table, the bar table (shared seat by
// seat) and the street tables. A group takes one place as a whole, so the
// most seats of one such place is the largest group the café can seat.

#include "base/types.h"

class cGame;
class cTableUnit;

// Whether a group may ever sit at the table: bought and not one of the tables
// kept from groups. Whether it is free now is the group's own search.
Engine::Bool isGroupPlace(const cTableUnit& _table);

// The seats of the level's largest place a group may sit at; 0 without one.
Engine::Int mostSeatsForAGroup(const cGame& _game);
