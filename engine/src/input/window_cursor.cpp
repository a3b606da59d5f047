/*
 * Chooses a cursor afresh on each call; the constant matters only when the input object is missing
 * or holds no cursor.
 */
#include "input/window_cursor.h"

#include "base/error.h"
#include "core/constants.h"
#include "input/i_input.h"
#include "platform/input/cursor.h"

namespace Engine
{

void showWindowCursor()
{
    GUARD_BEGIN
    Bool show_system_cursor = true;
    // Without a constants object the initial true stands, so the arrow is shown.
    if (iConstants* constants = getConstants())
        constants->getPropertyT(u"graphics", u"ShowSysCursor", show_system_cursor);
    iInput* input = getInput();
    if (input && input->getCursor())
        Platform::setCursor(input->getCursor());
    else if (show_system_cursor)
        Platform::setCursor(Platform::loadSystemCursor(Platform::SYSTEM_CURSOR_ARROW));
    else
        Platform::setCursor(nullptr);
    GUARD_END("void showWindowCursor()")
}

}  // namespace Engine
