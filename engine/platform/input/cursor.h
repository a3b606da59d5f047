#pragma once
// The mouse cursor over the game's window. A cursor handle is shared and never
// destroyed by those who show it; none (null) hides the cursor.

struct SDL_Cursor;

namespace Platform
{

using CursorHandle = SDL_Cursor*;

enum eSystemCursor
{
    SYSTEM_CURSOR_ARROW,
    SYSTEM_CURSOR_HAND,
    SYSTEM_CURSOR_WAIT,
};

// The cursor shown now, or none while it is hidden.
CursorHandle getCursor();
// Shows the cursor at once; none hides it.
void setCursor(CursorHandle _cursor);
// One of the system's cursors, loaded on first use and kept for the run: every
// call for the same kind answers the same handle.
CursorHandle loadSystemCursor(eSystemCursor _kind);

}  // namespace Platform
