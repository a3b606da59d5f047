#pragma once
// What a walk asks of the level it walks on: the cell grid with its path
// search, the reserved-cells grid, the cell geometry, the garbage offset of
// the game configuration and the frame's time step.
//
// The running level is the floor of every walk. A tool or a test without a
// level puts its own floor in place with setWalkFloor (cCellsFloor is a floor
// over a grid and a cell width made by hand); none gives the level back.

#include "base/math_types.h"
#include "floor/cell_grid.h"
#include "floor/reserved_cells.h"
#include "units/access_point.h"

namespace Engine
{
class cView;
}

class iWalkFloor
{
public:
    virtual ~iWalkFloor() = default;

    virtual cCellsMap& getCellsMap() = 0;
    virtual RESERVED_CELLS& getReservedCells() = 0;
    // The floor position of a cell's centre.
    virtual Engine::Vector2 cellCenterPoint(const Engine::Point2& _cell) const = 0;
    // The cell that holds a floor position.
    virtual Engine::Point2 posOnMapToCell(const Engine::Vector2& _pos) const = 0;
    // The cell grid's search from _from to _to into _path.
    virtual cCellsMap::eFindResult findPathToUnit(Engine::Point2& _from, Engine::Point2& _to,
                                                  MapPathPtr _path,
                                                  Engine::Point2& _nearest_cell) = 0;
    // Of the candidates' client cells (side 1) or staff cells (any other
    // side), the one with the fewest cells on its path from the cell of _pos;
    // the first wins a tie. *_index becomes its index, or -1 with an empty
    // path when no candidate is reachable.
    virtual MapPathPtr findMostShortPathToUnit(const Engine::Vector2& _pos,
                                               POINTS_VECTOR& _candidates, Engine::Int _side,
                                               Engine::Int* _index);
    // How many cells short of a garbage unit the cleaner stops.
    virtual Engine::UInt getCleanerToGarbageOffset() const = 0;
    // The frame's time step in seconds.
    virtual Engine::Float getFrameTime() const = 0;
    // The level's view, the parent of the progress bars of actions.
    virtual Engine::cView* getLevelView() = 0;
};

// The floor the walks use: the one put in place, else the running level;
// throws when there is neither.
iWalkFloor& getWalkFloor();
void setWalkFloor(iWalkFloor* _floor);

// A floor over a cell grid and a reserved grid sized by hand: cell (c, r)
// covers c * w <= x < (c + 1) * w, r * w <= y < (r + 1) * w.
class cCellsFloor : public iWalkFloor
{
public:
    explicit cCellsFloor(Engine::Int _cell_width) : m_cellWidth(_cell_width) {}

    // Sizes both grids; every cell is blocked and unreserved.
    void setSize(Engine::Int _width, Engine::Int _height);
    void setCleanerToGarbageOffset(Engine::UInt _offset) { m_garbageOffset = _offset; }
    void setFrameTime(Engine::Float _dt) { m_dt = _dt; }
    void setLevelView(Engine::cView* _view) { m_levelView = _view; }
    Engine::Int getCellWidth() const { return m_cellWidth; }

    cCellsMap& getCellsMap() override { return m_cells; }
    RESERVED_CELLS& getReservedCells() override { return m_reserved; }
    Engine::Vector2 cellCenterPoint(const Engine::Point2& _cell) const override;
    Engine::Point2 posOnMapToCell(const Engine::Vector2& _pos) const override;
    cCellsMap::eFindResult findPathToUnit(Engine::Point2& _from, Engine::Point2& _to,
                                          MapPathPtr _path, Engine::Point2& _nearest_cell) override;
    Engine::UInt getCleanerToGarbageOffset() const override { return m_garbageOffset; }
    Engine::Float getFrameTime() const override { return m_dt; }
    Engine::cView* getLevelView() override { return m_levelView; }

private:
    Engine::Int m_cellWidth;
    cCellsMap m_cells;
    RESERVED_CELLS m_reserved;
    Engine::UInt m_garbageOffset = 2;
    Engine::Float m_dt = 1.0f / 60.0f;
    Engine::cView* m_levelView = nullptr;
};
