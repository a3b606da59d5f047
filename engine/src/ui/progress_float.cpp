/*
 * Draws a bar as a picture cut on one side in proportion to value over maximum. The quad and its
 * texture coordinates are cut together, so the image is cropped and not squeezed. Loading, copying
 * and the value setters end in progressChanged, which has makeTransform rebuild the sprite and
 * then places the optional lid from the new corners, so that order matters.
 */
#include "ui/progress_float.h"

#include <algorithm>
#include <cmath>

#include "base/error.h"
#include "base/from_string.h"
#include "files/xml.h"
#include "graphics/texture.h"

namespace Engine
{

cProgressFloat::cProgressFloat(cView* _parent) : cPicture(_parent) {}

cProgressFloat::cProgressFloat(const cProgressFloat& _other)
    : cPicture(_other),
      m_max_value(_other.m_max_value),
      m_value(_other.m_value),
      m_side(_other.m_side)
{
    GUARD_BEGIN
    if (_other.m_lid)
    {
        m_lid = new cPicture(*_other.m_lid);
        m_lid->setParent(this);
    }
    // The copied lid still needs its place on this bar's own cut edge.
    progressChanged();
    GUARD_END("cProgressFloat::cProgressFloat(const cProgressFloat& _other)")
}

cProgressFloat::~cProgressFloat() noexcept(false) {}

void cProgressFloat::loadXML(iXML* _xml_doc)
{
    GUARD_BEGIN
    cPicture::loadXML(_xml_doc);
    if (!_xml_doc)
        return;
    const iXML& xml = *_xml_doc;
    fromString(m_max_value, xml[u"ProgressMaxValue"]);
    fromString(m_value, xml[u"ProgressCurrentValue"]);
    UInt side = 0;
    fromString(side, xml[u"Side"]);
    setSide(side);
    iXML* lid = nullptr;
    if (xml.get("Lid", lid) && lid)
    {
        m_lid = new cPicture(this);
        m_lid->loadXML(lid);
    }
    progressChanged();
    GUARD_END("void cProgressFloat::loadXML(iXML* xml_doc)")
}

void cProgressFloat::setMaxValue(Float _max)
{
    m_max_value = _max;
    progressChanged();
}

void cProgressFloat::setValue(Float _value)
{
    m_value = _value;
    progressChanged();
}

void cProgressFloat::progressChanged()
{
    GUARD_BEGIN
    setChanged(false);
    // makeTransform returns at once unless m_changed is set, hence the call before it; the corners
    // read below must be the new ones.
    makeTransform();
    if (!m_lid)
        return;
    // The lid sits on the middle of the cut edge, turned with the bar.
    const iGraphics::sSprite::sCorner* c = m_sprite.corners;
    // Corners run top left, top right, bottom left, bottom right, so 0 and 2 span the left edge
    // and 2 and 3 the bottom one.
    auto middle = [c](Int _a, Int _b) { return (c[_a].position + c[_b].position) * 0.5f; };
    switch (m_side)
    {
        case 0:
            m_lid->setPosition(middle(0, 2));
            break;
        case 1:
            m_lid->setPosition(middle(1, 3));
            break;
        case 2:
            m_lid->setPosition(middle(0, 1));
            break;
        case 3:
            m_lid->setPosition(middle(2, 3));
            break;
        default:
            break;
    }
    GUARD_END("void cProgressFloat::progressChanged()")
}

void cProgressFloat::makeTransform()
{
    GUARD_BEGIN
    if (!m_changed)
        return;
    m_anim_position = wrapAnimPosition(m_anim_position);

    const UInt frame = getAnimFrame();
    // At least one column and row, since both are divisors. Frames count along the rows: with 4
    // columns, frame 5 is row 1, column 1.
    const UInt columns = std::max<UInt>(m_anim_columns, 1);
    const UInt rows = std::max<UInt>(m_anim_rows, 1);
    const UInt row = frame / columns;
    const UInt column = frame % columns;
    Vector2 origin;
    Vector2 extent;
    atlasArea(origin, extent);
    const Vector2 cell(extent.x / Float(columns), extent.y / Float(rows));
    const Float u = origin.x + cell.x * Float(column);
    const Float v = origin.y + cell.y * Float(row);
    Float u_left = m_inverce_x ? u + cell.x : u;
    Float u_right = m_inverce_x ? u : u + cell.x;
    Float v_top = m_inverce_y ? v + cell.y : v;
    Float v_bottom = m_inverce_y ? v : v + cell.y;

    const Float w = m_size.x / 2.0f;
    const Float h = m_size.y / 2.0f;
    Vector2 offsets[4] = {Vector2(-w, -h), Vector2(w, -h), Vector2(-w, h), Vector2(w, h)};
    m_changed = false;

    // The clamped value is stored, so an excess is forgotten: 120 of 100 becomes 100 and stays so
    // if the maximum grows later. The lower bound comes last, so a negative maximum still gives 0.
    m_value = std::min(m_value, m_max_value);
    m_value = std::max(m_value, 0.0f);
    // A maximum that is not above 0 has no fraction: the bar is empty.
    const Float r = m_max_value > 0.0f ? m_value / m_max_value : 0.0f;
    // c is the part cut away. For side 0, width 200 and value 30 of 100, c is 0.7: the left
    // corners move from -100 to 40 while the right ones stay at 100, leaving 60 visible. A side
    // above 3 cuts nothing.
    const Float c = 1.0f - r;
    switch (m_side)
    {
        case 0:
            u_left += c * cell.x;
            offsets[0].x += c * m_size.x;
            offsets[2].x += c * m_size.x;
            break;
        case 1:
            u_right -= c * cell.x;
            offsets[1].x -= c * m_size.x;
            offsets[3].x -= c * m_size.x;
            break;
        case 2:
            v_top += c * cell.y;
            offsets[0].y += c * m_size.y;
            offsets[1].y += c * m_size.y;
            break;
        case 3:
            v_bottom -= c * cell.y;
            offsets[2].y -= c * m_size.y;
            offsets[3].y -= c * m_size.y;
            break;
        default:
            break;
    }
    m_sprite.uv0 = Vector2(u_left, v_top);
    m_sprite.uv1 = Vector2(u_right, v_bottom);

    // The cut is made on unrotated offsets and the turn comes after, about m_position, so the bar
    // shrinks along its own axis at any angle. At 90 degrees the offset (10, 0) becomes (0, -10).
    const Float a = m_angle * kDegToRad;
    const Float cosine = std::cos(a);
    const Float sine = std::sin(a);
    const DWORD color =
        DXColor(m_color.r, m_color.g, m_color.b, getTranparency() * m_color.a).toARGB();
    for (Int i = 0; i < 4; ++i)
    {
        const Vector2& d = offsets[i];
        m_sprite.corners[i].position =
            m_position + Vector2(d.x * cosine + d.y * sine, -d.x * sine + d.y * cosine);
        m_sprite.corners[i].color = color;
    }
    GUARD_END("void cProgressFloat::makeTransform()")
}

}  // namespace Engine
