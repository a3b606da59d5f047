// The glyph layout of the bitmap text line: letter mode places the letters
// of the pool, sprite-list mode fills the line's own sprite list. Both walk
// the text to draw with the same arithmetic:
//   a line feed or carriage return draws nothing and advances nothing;
//   a space (and in sprite-list mode a tab) moves the pen by the space width
//   and adds space width x multiplier x inter-symbol factor to the width;
//   any other character with a glyph advances A = inter-symbol factor x
//   image width x its advance, is centred at the middle of that advance
//   (times the multiplier) and adds multiplier x A to the width.
// After the walk the glyphs are shifted by the alignment: centred (0), from
// the position (1) or ending at it (2).

#include <algorithm>
#include <cmath>

#include "base/error.h"
#include "core/text_table.h"
#include "graphics/font.h"
#include "graphics/texture.h"
#include "ui/letter.h"
#include "ui/text_line.h"

namespace Engine
{

struct sLayoutParams
{
    const cFont* font = nullptr;
    // The font image in pixels.
    Vector2 image;
    Vector2 position;
    Float space_width = 0.0f;
    Float multiplier = 1.0f;
    Float intersymbol = 1.0f;
    Bool tab_is_space = false;
};

namespace
{

ULong s_layouts = 0;

struct sGlyph
{
    // Index of the character in the text to draw.
    std::size_t index = 0;
    // On the font image, top-left and bottom-right, 0 to 1 from the top.
    Rect texture;
    Vector2 size;
    Vector2 centre;
};

// The three kinds of character of the walk, and what a space and a glyph add
// to the width. The layout and measureAdvances both take them from here, so a
// wrapped text measures its candidates with the layout's own numbers.
Bool drawsNothing(char16_t _c)
{
    return _c == u'\n' || _c == u'\r';
}

Bool isSpace(char16_t _c, const sLayoutParams& _params)
{
    return _c == u' ' || _c == u'\u00A0' || (_c == u'\t' && _params.tab_is_space);
}

Float spaceWidth(const sLayoutParams& _params)
{
    return _params.space_width * _params.multiplier * _params.intersymbol;
}

// The pen's advance over a glyph, before the multiplier.
Float glyphAdvance(const cFont::COORD& _coord, const sLayoutParams& _params)
{
    return _params.intersymbol * _params.image.x * _coord.advance;
}

Float glyphWidth(Float _advance, const sLayoutParams& _params)
{
    return _params.multiplier * _advance;
}

// Walks the text, calls _on_glyph for each glyph in order and returns the
// width; _height grows to the tallest glyph.
template <class tOnGlyph>
Float layOut(const WString& _text, const sLayoutParams& _params, Float& _height, tOnGlyph _on_glyph)
{
    Float x = 0.0f;
    Float width = 0.0f;
    for (std::size_t i = 0; i < _text.size(); ++i)
    {
        const char16_t c = _text[i];
        if (drawsNothing(c))
            continue;
        if (isSpace(c, _params))
        {
            x += _params.space_width;
            width += spaceWidth(_params);
            continue;
        }
        cFont::COORD coord;
        if (!_params.font->getCharCoord(c, coord))
            continue;
        sGlyph glyph;
        glyph.index = i;
        glyph.texture = Rect(coord.left, 1.0f - coord.top, coord.right, 1.0f - coord.bottom);
        const Float advance = glyphAdvance(coord, _params);
        glyph.size = Vector2((coord.right - coord.left) * _params.image.x * _params.multiplier,
                             (coord.top - coord.bottom) * _params.image.y * _params.multiplier);
        x += advance / 2.0f;
        glyph.centre = _params.position + Vector2(x * _params.multiplier, 0.0f);
        x += advance / 2.0f;
        width += glyphWidth(advance, _params);
        _height = std::max(_height, std::fabs(glyph.size.y));
        _on_glyph(glyph);
    }
    return width;
}

Vector2 alignShift(UInt _align, Float _width)
{
    if (_align == 0)
        return Vector2(-_width / 2.0f, 0.0f);
    if (_align == 2)
        return Vector2(-_width, 0.0f);
    return Vector2(0.0f, 0.0f);
}

}  // namespace

ULong cTextLine::getLayoutCount()
{
    return s_layouts;
}

void cTextLine::countLayout()
{
    ++s_layouts;
}

sLayoutParams cTextLine::layoutParams() const
{
    sLayoutParams params;
    params.font = static_cast<const cFont*>(m_font);
    const cTexture* texture = static_cast<const cTexture*>(m_texture);
    params.image = Vector2(Float(texture->getSize().x) * texture->getUVScale().x,
                           Float(texture->getSize().y) * texture->getUVScale().y);
    params.position = m_position;
    params.space_width = m_space_width;
    params.multiplier = m_multiplier;
    params.intersymbol = m_intersymbol;
    return params;
}

Bool cTextLine::measureAdvances(const WString& _text, std::vector<Float>& _advances) const
{
    GUARD_BEGIN
    _advances.clear();
    // Drawn in display order, or as a translation of the text: the width is
    // no sum over the text as given.
    if (!hasBitmapFont() || m_right_to_left || (m_localized && getStringManager()))
        return false;
    sLayoutParams params = layoutParams();
    params.tab_is_space = m_multi_sprites;
    _advances.reserve(_text.size());
    for (char16_t c : _text)
    {
        Float advance = 0.0f;
        cFont::COORD coord;
        if (isSpace(c, params))
            advance = spaceWidth(params);
        else if (!drawsNothing(c) && params.font->getCharCoord(c, coord))
            advance = glyphWidth(glyphAdvance(coord, params), params);
        _advances.push_back(advance);
    }
    return true;
    GUARD_END("cTextLine::measureAdvances")
}

void cTextLine::makeLetters()
{
    GUARD_BEGIN
    if (!m_changed)
        return;
    if (m_multi_sprites)
    {
        makeSprites(m_sprites, getAnimFrame(), m_color.a);
        m_changed = false;
        return;
    }
    if (!hasBitmapFont())
        return;
    countLayout();

    const sLayoutParams params = layoutParams();
    const WString text = textToDraw();
    const DWORD color = getColorDWORD();
    auto next = m_letters.begin();
    m_width = layOut(text, params, m_height,
                     [&](const sGlyph& _glyph)
                     {
                         // The pool holds one letter for each character the
                         // stored text may draw; a text that grew since
                         // (translated again, another font) shows only as
                         // many glyphs as there are letters.
                         if (next == m_letters.end())
                             return;
                         cLetter* letter = *next++;
                         letter->setTextureRect(_glyph.texture);
                         letter->setPicture(m_texture_name);
                         letter->setSize(_glyph.size);
                         letter->setPosition(_glyph.centre);
                         letter->setDeep(m_deep + 0.01f * Float(_glyph.index));
                         letter->setAlpha(m_color.a);
                         letter->setLetterColor(color);
                         letter->setRenderType(m_render_type);
                         letter->show();
                         letter->enable();
                     });
    const Vector2 shift = alignShift(m_align, m_width);
    for (cLetter* letter : m_letters)
        letter->setPosition(letter->getPosition() + shift);
    m_changed = false;
    GUARD_END("cTextLine::makeLetters")
}

void cTextLine::makeSprites(std::vector<iGraphics::sSprite>& _sprites, UInt /*_frame*/,
                            Float _alpha_factor)
{
    GUARD_BEGIN
    _sprites.clear();
    _sprites.reserve(m_text.size());
    if (!hasBitmapFont())
        return;
    countLayout();

    sLayoutParams params = layoutParams();
    params.tab_is_space = true;

    DXColor color(getColorDWORD());
    color.a = getTranparency() * m_color.a * _alpha_factor;
    const DWORD packed = color.toARGB();

    m_width = layOut(textToDraw(), params, m_height,
                     [&](const sGlyph& _glyph)
                     {
                         iGraphics::sSprite sprite;
                         sprite.uv0 = Vector2(_glyph.texture.left, _glyph.texture.top);
                         sprite.uv1 = Vector2(_glyph.texture.right, _glyph.texture.bottom);
                         const Float w = _glyph.size.x / 2.0f;
                         const Float h = _glyph.size.y / 2.0f;
                         const Vector2 offsets[4] = {Vector2(-w, -h), Vector2(w, -h),
                                                     Vector2(-w, h), Vector2(w, h)};
                         for (Int i = 0; i < 4; ++i)
                         {
                             sprite.corners[i].position = _glyph.centre + offsets[i];
                             sprite.corners[i].color = packed;
                         }
                         _sprites.push_back(std::move(sprite));
                     });
    const Vector2 shift = alignShift(m_align, m_width);
    for (iGraphics::sSprite& sprite : _sprites)
    {
        for (auto& corner : sprite.corners)
            corner.position = corner.position + shift;
    }
    GUARD_END("cTextLine::makeSprites")
}

const WString& cTextLine::rotateString(const WString& _source)
{
    GUARD_BEGIN
    static WString s_result;
    WString run;
    s_result.clear();
    auto flush = [&]
    {
        std::reverse(run.begin(), run.end());
        s_result += run;
        run.clear();
    };
    for (std::size_t i = _source.size(); i-- > 0;)
    {
        const char16_t c = _source[i];
        const Bool latin =
            (c >= u'0' && c <= u'9') || (c >= u'A' && c <= u'Z') || (c >= u'a' && c <= u'z');
        if (latin)
        {
            run.push_back(c);
            continue;
        }
        flush();
        s_result.push_back(c);
    }
    flush();
    return s_result;
    GUARD_END("cTextLine::rotateString")
}

}  // namespace Engine
