// The text line's data, loading, text handling, properties and TrueType
// mode. The glyph layout of the bitmap modes is in text_layout.cpp.

#include "ui/text_line.h"

#include <cmath>

#include "base/error.h"
#include "base/from_string.h"
#include "core/constants.h"
#include "core/text_table.h"
#include "files/xml.h"
#include "graphics/font.h"
#include "graphics/font_render_target.h"
#include "resources/resource_manager.h"
#include "ui/letter.h"
#include "ui/scavenger.h"

namespace Engine
{

namespace
{

// The text itself is the lookup key; without a string table it is returned as it came.
WString translated(const WString& _text)
{
    if (cStringManager* strings = getStringManager())
        return strings->getString(_text);
    return _text;
}

// Every "/n" becomes one line feed.
void replaceSlashN(WString& _text)
{
    // Two characters shrink to one and the search resumes at the same index, so the loop ends.
    // "a/nb" becomes a, line feed, b. The sequence is a forward slash and n, not an escape.
    for (std::size_t at = _text.find(u"/n"); at != WString::npos; at = _text.find(u"/n", at))
        _text.replace(at, 2, 1, u'\n');
}

}  // namespace

// The constants are read first because the TrueType flag decides the render type.
cTextLine::cTextLine(cView* _parent) : cControl(_parent)
{
    GUARD_BEGIN
    readConstants();
    if (m_ttf_usage)
        m_render_type |= RF_ANISOTROPIC;
    GUARD_END("cTextLine::cTextLine(cView* _parent)")
}

// Letters and sprites are not taken over; they are rebuilt from the text. The two mode flags come
// from the constants again and not from the source line.
cTextLine::cTextLine(const cTextLine& _other)
    : cControl(_other),
      m_font_name(_other.m_font_name),
      m_texture_name(_other.m_texture_name),
      m_space_width(_other.m_space_width),
      m_multiplier(_other.m_multiplier),
      m_width(_other.m_width),
      m_height(_other.m_height),
      m_intersymbol(_other.m_intersymbol),
      m_align(_other.m_align),
      m_localized(_other.m_localized),
      m_ignore_right_to_left(_other.m_ignore_right_to_left)
{
    GUARD_BEGIN
    readConstants();
    if (m_ignore_right_to_left)
        m_right_to_left = false;
    if (!m_ttf_usage)
    {
        // The copy takes references of its own, which releaseResources gives back. A TrueType line
        // shares nothing here: setText makes it a render target of its own.
        m_texture = _other.m_texture ? _other.m_texture->addRef() : nullptr;
        m_font = _other.m_font ? _other.m_font->addRef() : nullptr;
    }
    // Last, because it needs the font, the localisation flag and the mode to be in place.
    setText(_other.getText());
    GUARD_END("cTextLine::cTextLine(const cTextLine& _other)")
}

cTextLine::~cTextLine() noexcept(false)
{
    GUARD_BEGIN
    releaseResources();
    GUARD_END("cTextLine::~cTextLine()")
}

void cTextLine::readConstants()
{
    // Both are cleared first, so that without a constants object the line is a left-to-right
    // bitmap line.
    m_right_to_left = false;
    m_ttf_usage = false;
    if (iConstants* constants = getConstants())
    {
        constants->getPropertyT(u"game", u"RightToLeftEnable", m_right_to_left);
        constants->getPropertyT(u"game", u"TTFUsage", m_ttf_usage);
    }
}

// The pointers are nulled after release, so a second call does nothing. The texture's type can
// still be read after its last release because release does not delete the object; the delete
// below does.
void cTextLine::releaseResources()
{
    if (m_font)
        m_font->release();
    m_font = nullptr;
    // A render target belongs to the line alone: it goes with its last
    // reference. A texture of the resource manager stays for the manager.
    if (m_texture && m_texture->release() && m_texture->getType() == RT_FONT_RENDER_TARGET)
        delete m_texture;
    m_texture = nullptr;
}

// The condition for laying out glyphs: layoutParams reads the texture without a check of its own,
// so callers test this first.
Bool cTextLine::hasBitmapFont() const
{
    return !m_ttf_usage && m_font && m_texture && !m_font_name.empty() && !m_texture_name.empty();
}

void cTextLine::loadXML(iXML* _xml_doc)
{
    GUARD_BEGIN
    cControl::loadXML(_xml_doc);
    if (!_xml_doc)
        return;
    const iXML& xml = *_xml_doc;

    WString text = xml[u"String"];
    m_texture_name = xml[u"Texture"].toString();
    m_font_name = xml[u"Font"].toString();
    fromString(m_space_width, xml[u"SpaceWidth"]);
    fromString(m_multiplier, xml[u"Multiplier"]);
    fromString(m_localized, xml[u"Localized"]);
    fromString(m_intersymbol, xml[u"Intersymbol"]);

    // Reset before reading, so an earlier load does not decide for this one.
    m_ignore_right_to_left = false;
    fromString(m_ignore_right_to_left, xml[u"IgnoreRightToLeft"]);
    if (m_ignore_right_to_left)
        m_right_to_left = false;

    // Done before setText, so a localised text is looked up with its line feeds already in place.
    replaceSlashN(text);

    if (m_ttf_usage)
    {
        m_render_type |= RF_ANISOTROPIC;
    }
    else
    {
        // An empty name holds nothing: the line draws nothing until it is
        // given a font and a texture.
        if (m_texture)
            m_texture->release();
        m_texture = nullptr;
        if (!m_texture_name.empty())
            m_texture = getResourceManager()->getTexture(m_texture_name);
        if (m_font)
            m_font->release();
        m_font = nullptr;
        if (!m_font_name.empty())
            m_font = getResourceManager()->getFont(m_font_name);
    }

    // Read through a local that starts at 0, so a reload begins from centred and not from the
    // previous alignment.
    UInt align = 0;
    fromString(align, xml[u"Align"]);
    m_align = align;
    fromString(m_color, xml[u"Color"]);
    setChanged(false);

    if (m_ttf_usage)
    {
        setText(text);
        updateText();
    }
    else
    {
        // Set before setText, so the text is stored for the sprite list. makeLetters is called
        // explicitly because setText returns early on an equal text, while the font, scale or
        // colour may have changed.
        m_multi_sprites = true;
        setText(text);
        makeLetters();
    }

    if (isVisible())
        show();
    GUARD_END("void cTextLine::loadXML(iXML* xml_doc)")
}

void cTextLine::setText(const WString& _text)
{
    // m_text holds the translated form; textToDraw looks it up once more when the glyphs are laid
    // out.
    const WString text = m_localized ? translated(_text) : _text;
    if (!m_ttf_usage)
    {
        // One letter for each character the layout may draw a glyph for.
        std::size_t count = 0;
        // Without a font the count stays 0, and in letter mode the pool is emptied.
        const cFont* font = static_cast<const cFont*>(m_font);
        for (char16_t c : text)
        {
            if (c != u' ' && font && font->isCharAvail(c))
                ++count;
        }
        // An equal text leaves the pool and the changed flag alone, so setting the same text
        // repeatedly causes no new layout.
        if (text == m_text)
            return;

        if (isLetterMode())
        {
            // Going from five letters to the text "AB C", which has three glyphs, discards two.
            // Each is taken off the list before it is handed to discard, so a later layout cannot
            // reach it.
            while (m_letters.size() > count)
            {
                cLetter* surplus = m_letters.front();
                m_letters.pop_front();
                discard(surplus, KORVANE_WHERE);
            }
            m_text = text;
            while (m_letters.size() < count)
                m_letters.push_back(new cLetter(this));
        }
        else
        {
            m_text = text;
        }
    }
    else
    {
        m_text = text;
    }
    // Has to come before updateText, which returns at once when the line is not marked as changed.
    setChanged(false);
    if (m_ttf_usage)
        updateText();
    // A shown line that is not processed would go on showing its old glyphs.
    if (isAbsoluteVisible() && !isAbsoluteEnabled() && !m_ttf_usage)
        makeLetters();
}

void cTextLine::updateText()
{
    if (!m_changed)
        return;
    const WString text = m_localized ? translated(m_text) : m_text;
    if (m_texture)
    {
        // An existing render target is redrawn in place; one is created only for the first text.
        static_cast<cFontRenderTarget*>(m_texture)->setText(text, m_multiplier);
    }
    else
    {
        m_texture = new cFontRenderTarget(text, String(), m_multiplier);
    }
    const Point2& size = static_cast<cTexture*>(m_texture)->getSize();
    // In this mode the line is as large as the rendered image, and getWidth and getHeight report
    // that size.
    setSize(Vector2(Float(size.x), Float(size.y)));
    m_width = m_size.x;
    m_height = m_size.y;
}

// Layout is put off until here, so several property changes within a frame cost one layout.
void cTextLine::process()
{
    GUARD_BEGIN
    cControl::process();
    if (m_changed && !m_ttf_usage)
        makeLetters();
    GUARD_END("void cTextLine::process()")
}

void cTextLine::showed()
{
    // A sprite-list line is laid out even when disabled, so it has glyphs to show from the start.
    // A letter-mode line waits until it is enabled. The layout itself does nothing if the line is
    // unchanged.
    GUARD_BEGIN
    if (!m_ttf_usage && m_multi_sprites)
    {
        makeLetters();
    }
    else if (isAbsoluteEnabled())
    {
        enabled();
        if (!m_ttf_usage)
            makeLetters();
    }
    cControl::showed();
    GUARD_END("void cTextLine::showed()")
}

void cTextLine::disabled()
{
    GUARD_BEGIN
    // Leaving the process pass: the list must show the current text.
    if (m_changed && !m_ttf_usage)
        makeSprites(m_sprites, getAnimFrame(), 1.0f);
    cControl::disabled();
    GUARD_END("void cTextLine::disabled()")
}

void cTextLine::setAlpha(const Float& _v)
{
    GUARD_BEGIN
    cControl::setAlpha(_v);
    if (isLetterMode())
    {
        // Each letter carries its own alpha, given to it by the last layout, so the new value has
        // to be passed on.
        for (cLetter* letter : m_letters)
            letter->setAlpha(_v);
    }
    GUARD_END("void cTextLine::setAlpha(const Float& v)")
}

void cTextLine::setColor(const DXColor& _v)
{
    // Compared as packed colours of eight bits a channel, so a difference too small to show, such
    // as 0.500 against 0.501, causes no new layout.
    if (m_color.toARGB() == _v.toARGB())
        return;
    m_color = _v;
    setChanged(false);
}

void cTextLine::setTextColor(const DXColor& _color)
{
    setColor(_color);
}

void cTextLine::setDeep(const Float& _v)
{
    GUARD_BEGIN
    cControl::setDeep(_v);
    GUARD_END("void cControl::setDeep(const Float& v)")
}

// TrueType and sprite-list lines draw with their own texture, which may be null. In letter mode
// the letters have their pictures themselves.
iResourcePtr cTextLine::getPicture() const
{
    if (m_ttf_usage || m_multi_sprites)
        return m_texture;
    return cControl::getPicture();
}

void cTextLine::setTexture(const String& _name)
{
    // With TrueType, m_texture is the line's own render target and must not be released or
    // replaced by name.
    if (m_ttf_usage || _name == m_texture_name)
        return;
    m_texture_name = _name;
    if (m_texture)
        m_texture->release();
    m_texture = nullptr;
    // An empty name leaves the texture null, and hasBitmapFont then stops the layout.
    if (!_name.empty())
        m_texture = getResourceManager()->getTexture(_name);
    setChanged(false);
}

// The letter pool is not resized here; that happens when setText next receives a different text.
void cTextLine::setFont(const String& _name)
{
    if (m_ttf_usage || _name == m_font_name)
        return;
    m_font_name = _name;
    if (m_font)
        m_font->release();
    m_font = nullptr;
    if (!_name.empty())
        m_font = getResourceManager()->getFont(_name);
    setChanged(false);
}

void cTextLine::setMultiplier(const Float& _v)
{
    if (m_multiplier == _v)
        return;
    m_multiplier = _v;
    setChanged(false);
}

void cTextLine::setAlign(const UInt& _v)
{
    if (m_align == _v)
        return;
    m_align = _v;
    setChanged(false);
}

void cTextLine::setTTFUsage(const Bool& _v)
{
    if (m_ttf_usage == _v)
        return;
    m_ttf_usage = _v;
    setChanged(false);
}

// Lays out a pending change first, so a call straight after setText already measures the new text.
// Without a usable bitmap font the last width is returned.
Float cTextLine::getWidth()
{
    GUARD_BEGIN
    if (m_changed && !m_ttf_usage)
        makeLetters();
    return m_width;
    GUARD_END("Float cTextLine::getWidth()")
}

Float cTextLine::getHeight()
{
    GUARD_BEGIN
    if (m_changed && !m_ttf_usage)
        makeLetters();
    return m_height;
    GUARD_END("Float cTextLine::getHeight()")
}

Float cTextLine::getSpaceWidth()
{
    GUARD_BEGIN
    return m_space_width;
    GUARD_END("cTextLine::getSpaceWidth")
}

Bool cTextLine::isCharAvail(const char16_t _chr)
{
    GUARD_BEGIN
    if (m_ttf_usage)
        return true;
    // Without its font a bitmap line can draw nothing.
    return m_font && static_cast<const cFont*>(m_font)->isCharAvail(_chr);
    GUARD_END("cTextLine::isCharAvail")
}

WString cTextLine::textToDraw() const
{
    // Translation comes before the reversal because the table is keyed by text in reading order.
    // For right-to-left drawing "AB 12" becomes "12 AB": the order turns round, but runs of digits
    // and Latin letters stay readable.
    WString text = m_localized ? translated(m_text) : m_text;
    if (m_right_to_left)
        text = rotateString(text);
    return text;
}

void cTextLine::makeSprite(iGraphics::sSprite& _sprite, UInt _frame, Float _alpha_factor)
{
    GUARD_BEGIN
    if (!m_ttf_usage)
    {
        cControl::makeSprite(_sprite, _frame, _alpha_factor);
        return;
    }
    // The whole text is one image, so a single quad shows all of it.
    _sprite.uv0 = Vector2(0.0f, 0.0f);
    _sprite.uv1 = Vector2(1.0f, 1.0f);
    // The anchor is the quad's centre. At x = 100 with a width of 50 it stays at 100 when centred,
    // moves to 125 when the text starts at the position and to 75 when it ends there.
    Vector2 anchor = m_position;
    if (m_align == 1)
        anchor.x += m_size.x / 2.0f;
    else if (m_align == 2)
        anchor.x -= m_size.x / 2.0f;
    // The quad starts on whole pixels, so the text is not smeared.
    const Vector2 corner(std::trunc(anchor.x - m_size.x / 2.0f),
                         std::trunc(anchor.y - m_size.y / 2.0f));
    // The three alphas multiply: 0.5, 0.8 and 1 give 0.4. Red, green and blue pass through
    // unchanged.
    const DWORD color =
        DXColor(m_color.r, m_color.g, m_color.b, getTranparency() * m_color.a * _alpha_factor)
            .toARGB();
    const Vector2 offsets[4] = {Vector2(0.0f, 0.0f), Vector2(m_size.x, 0.0f),
                                Vector2(0.0f, m_size.y), Vector2(m_size.x, m_size.y)};
    for (Int i = 0; i < 4; ++i)
    {
        _sprite.corners[i].position = corner + offsets[i];
        _sprite.corners[i].color = color;
    }
    GUARD_END("void cControl::makeSprite(iGraphics::sSprite& _sprite, UInt _frame, Float _alpha)")
}

}  // namespace Engine
