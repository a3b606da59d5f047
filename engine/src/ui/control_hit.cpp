// Whether a point lies on a control, its bounding rectangle, and the overlap
// of two controls on the set cells of their pixel masks.

#include <algorithm>
#include <cmath>

#include "base/error.h"
#include "graphics/mask.h"
#include "ui/control.h"

namespace Engine
{

namespace
{

// The cell of a mask stretched over a control of the given size under a
// point relative to the control's top-left corner. Absent mask: every cell
// is set.
Bool maskCellSet(const cMask* _mask, const Vector2& _local, const Vector2& _size)
{
    if (!_mask)
        return true;
    const UInt width = _mask->getWidth();
    const UInt height = _mask->getHeight();
    if (width == 0 || height == 0)
        return false;
    const Float column = std::max(0.0f, _local.x * Float(width - 1) / _size.x);
    const Float row = std::max(0.0f, _local.y * Float(height - 1) / _size.y);
    // A point beyond the last cell is outside the picture.
    if (!(column < Float(width)) || !(row < Float(height)))
        return false;
    return _mask->get(UInt(column), UInt(row));
}

}  // namespace

Bool cControl::isPointInside(const Vector2& _point)
{
    GUARD_BEGIN
    if (m_unit.pickable && hasMesh())
    {
        if (m_unit.pickColor == 0)
            return false;
        iGraphics* graphics = getGraphics();
        if (!graphics || _point.x < 0.0f || _point.y < 0.0f)
            return false;
        return graphics->readPickPixel(UInt(_point.x), UInt(_point.y)) == m_unit.pickColor;
    }
    Vector2 d = _point - m_position;
    const Float a = m_angle * kDegToRad;
    if (a != 0.0f)
    {
        const Float c = std::cos(a);
        const Float s = std::sin(a);
        d = Vector2(d.x * c - d.y * s, d.x * s + d.y * c);
    }
    const Float w = m_size.x / 2.0f;
    const Float h = m_size.y / 2.0f;
    return -w <= d.x && d.x <= w && -h <= d.y && d.y <= h;
    GUARD_END("Bool cControl::isPointInside(const Vector2& _point)")
}

Rect cControl::getBoundingRect() const
{
    const Vector2 half = m_size * 0.5f;
    return Rect(m_position.x - half.x, m_position.y - half.y, m_position.x + half.x,
                m_position.y + half.y);
}

Bool cControl::collide(const cControl* _control1, const cControl* _control2, const cMask* _mask1,
                       const cMask* _mask2)
{
    GUARD_BEGIN
    if (!_mask1 && !_mask2)
        return true;
    const Vector2& p1 = _control1->getPosition();
    const Vector2& p2 = _control2->getPosition();
    const Vector2& s1 = _control1->getSize();
    const Vector2& s2 = _control2->getSize();
    const Float dx = std::fabs(p1.x - p2.x);
    const Float dy = std::fabs(p1.y - p2.y);
    Float ow = (s1.x + s2.x) / 2.0f - dx;
    Float oh = (s1.y + s2.y) / 2.0f - dy;
    if (ow < 0.0f || oh < 0.0f)
        return false;
    ow = std::min(ow, std::min(s1.x, s2.x));
    oh = std::min(oh, std::min(s1.y, s2.y));
    const Vector2 corner1 = p1 - s1 * 0.5f;
    const Vector2 corner2 = p2 - s2 * 0.5f;
    const Float left = std::max(corner1.x, corner2.x);
    const Float top = std::max(corner1.y, corner2.y);
    for (Float x = std::trunc(left); x < left + ow; x += 1.0f)
    {
        for (Float y = std::trunc(top); y < top + oh; y += 1.0f)
        {
            const Vector2 point(x, y);
            if (maskCellSet(_mask1, point - corner1, s1) && maskCellSet(_mask2, point - corner2, s2))
                return true;
        }
    }
    return false;
    GUARD_END("Bool cControl::collide(const cControl* _control1, const cControl* _control2, "
              "const cMask* _mask1, const cMask* _mask2)")
}

}  // namespace Engine
