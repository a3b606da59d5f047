#pragma once
// The running level as the floor of the walks: its cell grid and path
// search, its reserved-cells grid, its cell geometry, the garbage offset of
// Game.xml and the frame timer's step.

#include "actions/walk_floor.h"

class cLevelFloor : public iWalkFloor
{
public:
    cCellsMap& getCellsMap() override;
    RESERVED_CELLS& getReservedCells() override;
    Engine::Vector2 cellCenterPoint(const Engine::Point2& _cell) const override;
    Engine::Point2 posOnMapToCell(const Engine::Vector2& _pos) const override;
    cCellsMap::eFindResult findPathToUnit(Engine::Point2& _from, Engine::Point2& _to,
                                          MapPathPtr _path, Engine::Point2& _nearest_cell) override;
    MapPathPtr findMostShortPathToUnit(const Engine::Vector2& _pos, POINTS_VECTOR& _candidates,
                                       Engine::Int _side, Engine::Int* _index) override;
    Engine::UInt getCleanerToGarbageOffset() const override;
    Engine::Float getFrameTime() const override;
    Engine::cView* getLevelView() override;
};
