/*
 * Answers a walk's questions about the floor by passing each one to the game that is running at
 * that moment. No level is stored here, so one floor object can outlive a level and serve the
 * next. The garbage offset and the frame step come from the configuration and the timer, and so
 * work without a level.
 */
#include "level/level_floor.h"

#include "core/timer.h"
#include "level/game.h"
#include "level/game_config.h"

using namespace Engine;

namespace
{

// Throws when no game is running, so the methods built on it can use the reference unchecked.
cGame& level()
{
    cGame* game = getGame();
    if (!game)
        throw "getWalkFloor(): there is no level to walk on";
    return *game;
}

}  // namespace

cCellsMap& cLevelFloor::getCellsMap()
{
    return level().getCellsMap();
}

RESERVED_CELLS& cLevelFloor::getReservedCells()
{
    return level().getReservedCells();
}

Vector2 cLevelFloor::cellCenterPoint(const Point2& _cell) const
{
    return level().cellCenterPoint(_cell);
}

Point2 cLevelFloor::posOnMapToCell(const Vector2& _pos) const
{
    return level().posOnMapToCell(_pos);
}

cCellsMap::eFindResult cLevelFloor::findPathToUnit(Point2& _from, Point2& _to, MapPathPtr _path,
                                                   Point2& _nearest_cell)
{
    return level().findPathToUnit(_from, _to, std::move(_path), _nearest_cell);
}

MapPathPtr cLevelFloor::findMostShortPathToUnit(const Vector2& _pos, POINTS_VECTOR& _candidates,
                                                Int _side, Int* _index)
{
    return level().findMostShortPathToUnit(_pos, _candidates, _side, _index);
}

UInt cLevelFloor::getCleanerToGarbageOffset() const
{
    return getGameConfig().cleaner_to_garbage_offset_in_cell;
}

Float cLevelFloor::getFrameTime() const
{
    return getFrameDt();
}

// Not null, since level() throws first; the caller does not own the view.
cView* cLevelFloor::getLevelView()
{
    return &level();
}
