#pragma once
// A walk's path over the cell grid: cells from the start (first) to the goal
// (last), each next cell one of the eight neighbours of the one before. The
// caller makes the path object and hands its pointer to the search, which
// fills it.

#include <vector>

#include <boost/shared_ptr.hpp>

#include "base/math_types.h"

using MapPath = std::vector<Engine::Point2>;
using MapPathPtr = boost::shared_ptr<MapPath>;

// The no-cell value: what a search reports as its nearest cell when it
// examined no cell at all.
inline const Engine::Point2 kNoCell(-1, -1);
