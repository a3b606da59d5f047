/*
 * Keeps one unowned pointer to the logic, null until setGraphicsLogic() stores one.
 */
#include "graphics/graphics_logic.h"

namespace Engine
{

namespace
{

iGraphicsLogic* s_logic = nullptr;

}  // namespace

void setGraphicsLogic(iGraphicsLogic* _logic)
{
    s_logic = _logic;
}

iGraphicsLogic* getGraphicsLogic()
{
    return s_logic;
}

}  // namespace Engine
