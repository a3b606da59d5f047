// Building a control's render records: the sprite of the current frame, the
// next frame's sprite of two-frame drawing, the sprite list, or the mesh unit.

#include <algorithm>
#include <cmath>

#include "base/error.h"
#include "graphics/animation.h"
#include "graphics/mesh.h"
#include "graphics/texture.h"
#include "ui/control.h"

namespace Engine
{

namespace
{

// One counter for all controls: cControl::makeTransform raises it when it really rebuilds, while
// cLetter's override leaves it alone.
ULong s_rebuilds = 0;

}  // namespace

ULong cControl::getRebuildCount()
{
    return s_rebuilds;
}

const iGraphics::sSprite& cControl::getSprite()
{
    // The getters rebuild lazily: makeTransform returns at once unless the changed flag is set, so
    // repeated calls in a frame cost little.
    makeTransform();
    if (m_multi_sprites && !m_sprites.empty())
        return m_sprites.front();
    return m_sprite;
}

const iGraphics::sSprite& cControl::getSecondSprite()
{
    makeTransform();
    // Only two-frame drawing writes this sprite; in the other modes it keeps what it held before.
    return m_second_sprite;
}

const std::vector<iGraphics::sSprite>& cControl::getSprites()
{
    makeTransform();
    return m_sprites;
}

const iGraphics::sUnit& cControl::getUnit()
{
    makeTransform();
    return m_unit;
}

void cControl::makeTransform()
{
    GUARD_BEGIN
    if (!m_changed)
        return;
    ++s_rebuilds;
    // The end is tested on the raw position, before wrapping replaces it, since the wrapped value
    // need not show that the length was passed.
    if (m_anim_position > m_anim_length && !m_anim_loop)
        onAnimationEnd();
    m_anim_position = wrapAnimPosition(m_anim_position);

    if (hasMesh())
    {
        makeUnit(m_unit);
    }
    else
    {
        const UInt frame = getAnimFrame();
        if (m_double_anim_render)
        {
            const Float frame_time = m_anim_length / Float(std::max<UInt>(m_frames_count, 1));
            // The share of the current frame already played, 0 where frames take no time. With
            // length 1, 4 frames, frame 1 and position 0.3125, it is (0.3125 − 0.25) / 0.25 =
            // 0.25.
            const Float t =
                frame_time > 0.0f ? (m_anim_position - frame_time * Float(frame)) / frame_time : 0.0f;
            // The frames overlap instead of fading straight across: at t = 0.25 the factors are 1
            // and 0.5, at 0.5 both are 1, at 0.75 they are 0.5 and 1. One of the two is thus at
            // full strength throughout.
            makeSprite(m_sprite, frame, std::min(1.0f, 2.0f * (1.0f - t)));
            makeSprite(m_second_sprite, wrapAnimFrame(frame + 1), std::min(1.0f, 2.0f * t));
        }
        else if (m_multi_sprites)
        {
            makeSprites(m_sprites, frame, 1.0f);
        }
        else
        {
            makeSprite(m_sprite, frame, 1.0f);
        }
    }
    // Cleared last, so an exception on the way leaves the flag set and the next getter tries
    // again.
    m_changed = false;
    GUARD_END("void cControl::makeTransform()")
}

void cControl::makeSprites(std::vector<iGraphics::sSprite>& _sprites, UInt _frame,
                           Float _alpha_factor)
{
    GUARD_BEGIN
    _sprites.resize(1);
    makeSprite(_sprites[0], _frame, _alpha_factor);
    GUARD_END("void cControl::makeSprites(SPRITES_LIST& _sprites, UInt _frame, Float _alpha)")
}

// Gives the part of the texture the picture covers, in texture coordinates. Without an atlas
// region it returns false, with the whole texture, (0, 0) and (1, 1), already written to the
// outputs.
Bool cControl::atlasArea(Vector2& _origin, Vector2& _extent) const
{
    _origin = Vector2();
    _extent = Vector2(1.0f, 1.0f);
    if (isInAtlas(m_atlas_item) && m_picture && m_picture->getType() == RT_TEXTURE)
    {
        const Point2& texels = static_cast<cTexture*>(m_picture)->getSize();
        // At least 1, so that a texture without a size does not divide by zero. A 32 by 32 region
        // at (64, 32) on a 256 by 128 page gives origin (0.25, 0.25) and extent (0.125, 0.25).
        const Float width = Float(std::max(texels.x, 1));
        const Float height = Float(std::max(texels.y, 1));
        _origin = Vector2(m_atlas_item.pos.x / width, m_atlas_item.pos.y / height);
        _extent = Vector2(m_atlas_item.size.x / width, m_atlas_item.size.y / height);
        return true;
    }
    return false;
}

void cControl::makeSprite(iGraphics::sSprite& _sprite, UInt _frame, Float _alpha_factor)
{
    GUARD_BEGIN
    const UInt columns = std::max<UInt>(m_anim_columns, 1);
    const UInt rows = std::max<UInt>(m_anim_rows, 1);
    // Frames run along a row first: with 4 columns, frame 6 is row 1, column 2.
    const UInt row = _frame / columns;
    const UInt column = _frame % columns;

    Vector2 origin;
    Vector2 extent;
    // Tiling applies only outside an atlas, because coordinates past the region would reach its
    // neighbours on the page. A size of 100 with a tile of 25 gives an extent of 4.
    if (!atlasArea(origin, extent) && m_tile.x > 0.0f && m_tile.y > 0.0f)
    {
        // The picture repeats size / tile times.
        extent = Vector2(m_size.x / m_tile.x, m_size.y / m_tile.y);
    }
    const Vector2 cell(extent.x / Float(columns), extent.y / Float(rows));
    const Float u = origin.x + cell.x * Float(column);
    const Float v = origin.y + cell.y * Float(row);
    // Mirroring swaps the two edges of the same cell, so the frame shown stays the same and the
    // corners need no change.
    _sprite.uv0.x = m_inverce_x ? u + cell.x : u;
    _sprite.uv1.x = m_inverce_x ? u : u + cell.x;
    _sprite.uv0.y = m_inverce_y ? v + cell.y : v;
    _sprite.uv1.y = m_inverce_y ? v : v + cell.y;

    // m_angle is kept in degrees and converted here, unlike the yaw, pitch and roll of makeUnit,
    // which loadXML has already turned into radians.
    const Float a = m_angle * kDegToRad;
    const Float c = std::cos(a);
    const Float s = std::sin(a);
    const Float w = m_size.x / 2.0f;
    const Float h = m_size.y / 2.0f;
    const Vector2 offsets[4] = {Vector2(-w, -h), Vector2(w, -h), Vector2(-w, h), Vector2(w, h)};

    const Float alpha = _alpha_factor * getTranparency() * m_color.a;
    const DWORD color = DXColor(m_color.r, m_color.g, m_color.b, alpha).toARGB();
    for (Int i = 0; i < 4; ++i)
    {
        const Vector2& d = offsets[i];
        // The offset is turned about the centre before the position is added. At 90 degrees, (w,
        // 0) becomes (0, −w).
        _sprite.corners[i].position =
            m_position + Vector2(d.x * c + d.y * s, -d.x * s + d.y * c);
        _sprite.corners[i].color = color;
    }
    GUARD_END("void cControl::makeSprite(iGraphics::sSprite& _sprite, UInt _frame, Float _alpha)")
}

void cControl::makeUnit(iGraphics::sUnit& _unit)
{
    GUARD_BEGIN
    _unit.mesh = static_cast<iMesh*>(m_mesh);
    _unit.animation = static_cast<cAnimation*>(m_animation);
    _unit.texture = m_picture && m_picture->getType() == RT_TEXTURE
                        ? static_cast<cTexture*>(m_picture)
                        : nullptr;
    if (_unit.animation && m_anim_length != 0.0f)
        _unit.animationTime = _unit.animation->getLength() * m_anim_position / m_anim_length;

    // Negating both Y and Z amounts to a half turn about X, not a mirror image, so positive scales
    // keep the winding of the triangles.
    const Matrix4 scale(m_scale.x, 0, 0, 0,  //
                        0, -m_scale.y, 0, 0,  //
                        0, 0, -m_scale.z, 0,  //
                        0, 0, 0, 1);
    const Float cy = std::cos(m_yaw), sy = std::sin(m_yaw);
    const Matrix4 yaw(cy, 0, sy, 0,  //
                      0, 1, 0, 0,    //
                      -sy, 0, cy, 0,  //
                      0, 0, 0, 1);
    const Float cp = std::cos(m_pitch), sp = std::sin(m_pitch);
    const Matrix4 pitch(1, 0, 0, 0,    //
                        0, cp, -sp, 0,  //
                        0, sp, cp, 0,   //
                        0, 0, 0, 1);
    const Float cr = std::cos(m_roll), sr = std::sin(m_roll);
    const Matrix4 roll(cr, -sr, 0, 0,  //
                       sr, cr, 0, 0,   //
                       0, 0, 1, 0,     //
                       0, 0, 0, 1);
    Matrix4 translation;
    translation.makeTranslation(Vector3(m_position.x, m_position.y, m_deep));
    // With row vectors the factors act from left to right: the translation comes last, so the
    // position is neither scaled nor turned.
    _unit.world = scale * yaw * pitch * roll * translation;

    _unit.lighting = m_lighting;
    _unit.lightTable = UInt(m_light_table);

    const Float t = getTranparency();
    // Takes the colour by value, so the fade reaches the unit's material but never builds up in
    // the control's own colours.
    auto faded = [t](DXColor _color)
    {
        _color.a *= t;
        return _color;
    };
    _unit.material.Diffuse = faded(m_color);
    _unit.material.Ambient = faded(m_ambient);
    _unit.material.Specular = faded(m_specular);
    _unit.material.Emissive = faded(m_emissive);
    _unit.material.Power = m_power;
    // Points into the control's own cache, so the unit must not be used after that storage is
    // reallocated.
    _unit.keyHints = m_key_cache.empty() ? nullptr : m_key_cache.data();
    GUARD_END("void cControl::makeUnit(iGraphics::sUnit& _unit)")
}

}  // namespace Engine
