#pragma once
// The reserved-cells grid of walking units: one entry per floor cell (row =
// the cell's y, column = the cell's x) naming the unit that reserved it.
//
// An entry is a weak handle: a unit deleted while it holds entries leaves
// them expired, never dangling, and an expired entry counts as empty.

#include <vector>

#include <boost/shared_ptr.hpp>
#include <boost/weak_ptr.hpp>

#include "base/math_types.h"

// The floor knows a unit only by its handle: what a unit is lies above the
// floor (units/unit_ptrs.h declares the same names).
class cGameUnit;
using cGameUnitPtr = boost::shared_ptr<cGameUnit>;
using cGameUnitWeakPtr = boost::weak_ptr<cGameUnit>;

using RESERVED_CELLS_ROW = std::vector<cGameUnitWeakPtr>;
using RESERVED_CELLS = std::vector<RESERVED_CELLS_ROW>;

// The unit holding a cell; empty for a free cell, an expired entry and a
// cell outside the grid.
cGameUnitPtr getReservingUnit(const RESERVED_CELLS& _cells, const Engine::Point2& _cell);
// Whether the cell lies inside the grid (rows by row 0's width).
Engine::Bool isInsideReservedCells(const RESERVED_CELLS& _cells, const Engine::Point2& _cell);
// Every row _width empty entries, _height rows.
void sizeReservedCells(RESERVED_CELLS& _cells, Engine::Int _width, Engine::Int _height);
