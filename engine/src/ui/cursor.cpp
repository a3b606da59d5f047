/*
 * Keeps a borrowed pointer to the cursor position and reads through it, so the owner's later
 * changes show without another call.
 */
#include "ui/cursor.h"

namespace Engine
{

namespace UI
{

namespace
{

const Vector2* s_source = nullptr;

}  // namespace

const Vector2& getCursor()
{
    static const Vector2 s_nowhere;
    return s_source ? *s_source : s_nowhere;
}

void setCursorSource(const Vector2* _cursor)
{
    s_source = _cursor;
}

const Vector2* getCursorSource()
{
    return s_source;
}

}  // namespace UI

}  // namespace Engine
