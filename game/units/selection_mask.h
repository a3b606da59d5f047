#pragma once
// The hit-test shapes of a walking unit's selection layer, one per range of
// directions. A matrix lists its sectors in file order, each starting at its
// yaw (degrees) and running up to the next one's; a closing entry at 360 ends
// every matrix. The shared tables are read from "Units/common.xml".

#include <vector>

#include "base/engine_string.h"
#include "base/math_types.h"

struct sSelectionMaskSector
{
    Engine::Int yaw = 0;
    Engine::String mask;
    Engine::Vector2 size;
    Engine::Bool InverceX = false;
    Engine::Vector2 position;
};

using SELECTION_MASK_SECTOR_MATRIX = std::vector<sSelectionMaskSector>;
