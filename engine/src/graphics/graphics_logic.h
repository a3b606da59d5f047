#pragma once
// What the graphics object reads of the logic: whether a loading screen is
// working, the logic's rate and the cursor position for the diagnostic
// overlay. The logic is made after the graphics object and registers itself
// here for as long as it exists.

#include "base/math_types.h"

namespace Engine
{

class iGraphicsLogic
{
public:
    virtual ~iGraphicsLogic() {}
    // Set while a loading screen loads.
    virtual Bool isProcessWhilePaused() const = 0;
    // Logic steps per second.
    virtual Float getProcessesPerSecond() const = 0;
    // The cursor in logical coordinates.
    virtual Vector2 getCursorPosition() const = 0;
};

// _logic null unregisters.
void setGraphicsLogic(iGraphicsLogic* _logic);
iGraphicsLogic* getGraphicsLogic();

}  // namespace Engine
