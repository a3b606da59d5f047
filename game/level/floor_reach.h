#pragma once
// Whether the places a day sends its characters to can be reached over the
// floor, checked once when a level loads: a level whose floor does not join
// its units would otherwise fail in the middle of a day, when the first walk
// between them finds no path.
//
// The check follows the path search of the cell grid: steps to the eight
// neighbours of a cell, free cells only, the start cell itself never tested
// (a character standing on a blocked cell steps off it), and a blocked goal
// reached once a reachable cell touches it. One flood fill from the first
// place marks everything reachable from it; every other place must touch a
// marked cell. Linear in the cells of the grid.

#include <vector>

#include "base/engine_string.h"
#include "base/math_types.h"
#include "floor/cell_grid.h"

// A place on the floor and what it is, for the error.
struct sFloorPlace
{
    // The unit the place belongs to.
    Engine::WString unit;
    Engine::Point2 cell;
    // What the cell is of the unit, e.g. "the cell it stands on".
    Engine::String what;
};

// Throws, naming the file, both units and both cells, when a place cannot be
// reached from the first one. Nothing with fewer than two places, or on a
// grid without a single free cell.
void checkFloorReach(const cCellsMap& _map, const std::vector<sFloorPlace>& _places,
                     const Engine::String& _file);
