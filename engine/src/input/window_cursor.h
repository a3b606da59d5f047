#pragma once
// The cursor the window shows as the mouse moves over it: the one the game
// chose through the input object, else the system arrow, or none when the
// constant ShowSysCursor of section "graphics" is false. The window calls this
// on every mouse move.

namespace Engine
{

void showWindowCursor();

}  // namespace Engine
