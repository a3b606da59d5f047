/*
 * Turns the glyph rectangle, size and position into one sprite, and does so again only after the
 * changed flag was raised. The setters raise it through setChanged; makeTransform clears it once
 * the sprite is complete.
 */
#include "ui/letter.h"

#include "base/error.h"

namespace Engine
{

cLetter::cLetter(cView* _parent) : cPicture(_parent) {}

cLetter::~cLetter() noexcept(false) {}

void cLetter::setLetterColor(const DWORD& _color)
{
    if (m_letter_color == _color)
        return;
    m_letter_color = _color;
    setChanged(false);
}

void cLetter::setTextureRect(const Rect& _rect)
{
    if (m_texture_rect.left == _rect.left && m_texture_rect.top == _rect.top &&
        m_texture_rect.right == _rect.right && m_texture_rect.bottom == _rect.bottom)
        return;
    m_texture_rect = _rect;
    setChanged(false);
}

void cLetter::makeTransform()
{
    GUARD_BEGIN
    if (!m_changed)
        return;
    // The edges are already texture coordinates, so no atlas, tile or frame arithmetic is applied.
    m_sprite.uv0 = Vector2(m_texture_rect.left, m_texture_rect.top);
    m_sprite.uv1 = Vector2(m_texture_rect.right, m_texture_rect.bottom);

    const Float w = m_size.x / 2.0f;
    const Float h = m_size.y / 2.0f;
    const Vector2 offsets[4] = {Vector2(-w, -h), Vector2(w, -h), Vector2(-w, h), Vector2(w, h)};
    DXColor color(m_letter_color);
    // A transparency of 0.5 and an m_color.a of 0.5 give 0.25, whatever alpha was packed.
    color.a = getTranparency() * m_color.a;
    const DWORD packed = color.toARGB();
    for (Int i = 0; i < 4; ++i)
    {
        m_sprite.corners[i].position = m_position + offsets[i];
        m_sprite.corners[i].color = packed;
    }
    m_changed = false;
    GUARD_END("void cLetter::makeTransform()")
}

}  // namespace Engine
