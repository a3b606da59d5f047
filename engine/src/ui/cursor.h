#pragma once
// The cursor position of the current frame, in the coordinates of view
// positions, as the toolkit's hit tests read it. The logic step keeps it (it
// takes the system cursor at the start of every step) and lends it here, so
// that the toolkit does not reach up to the logic; tests lend their own.

#include "base/math_types.h"

namespace Engine
{

namespace UI
{

// The lent position, or (0, 0) while none is lent.
const Vector2& getCursor();
// The position is read, not copied: it must live until it is taken back
// (none). Lending replaces the earlier source.
void setCursorSource(const Vector2* _cursor);
const Vector2* getCursorSource();

}  // namespace UI

}  // namespace Engine
