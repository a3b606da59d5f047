/*
 * Turns typed characters into text edits and keeps a caret beside the result. A character arrives
 * through the static callback, passes the confirm step and the width limit, and ends in the
 * inherited setText; the layout that follows refreshes m_width, from which the caret is then
 * placed. That m_width is shared state: the limit check reads it before the new layout has run.
 * The caret exists only once loadXML has run, so the code that uses it checks for null.
 */
#include "ui/text_box.h"

#include "base/error.h"
#include "base/from_string.h"
#include "core/timer.h"
#include "files/xml.h"
#include "graphics/font.h"
#include "graphics/texture.h"
#include "input/i_input.h"
#include "platform/input/keyboard_layout.h"
#include "resources/resource_manager.h"
#include "ui/letter.h"

namespace Engine
{

cTextBox::cTextBox(cView* _parent) : cTextLine(_parent)
{
    // What the player types is never looked up in the text table.
    m_localized = false;
}

// The binding holds a pointer to this box, so it has to go while the object is still a cTextBox;
// otherwise a later character would reach a destroyed view.
cTextBox::~cTextBox() noexcept(false)
{
    GUARD_BEGIN
    cTextBox::disabled();
    GUARD_END("cTextBox::~cTextBox()")
}

void cTextBox::enabled()
{
    GUARD_BEGIN
    cView::enabled();
    if (iInput* input = getInput())
        input->bindKeyboard(&cTextBox::onChar, this);
    GUARD_END("void cTextBox::enabled()")
}

// The base call comes first and may still lay out a changed text, which also moves the caret
// through the makeSprites override.
void cTextBox::disabled()
{
    GUARD_BEGIN
    cTextLine::disabled();
    if (iInput* input = getInput())
        input->unbindKeyboard(&cTextBox::onChar, this);
    GUARD_END("void cTextBox::disabled()")
}

// The binding takes a plain function and a view pointer, so the box is recovered by a cast. A null
// pointer or a view of another class is ignored.
void cTextBox::onChar(char16_t _chr, cView* _view)
{
    GUARD_BEGIN
    if (auto* box = dynamic_cast<cTextBox*>(_view))
        box->handleChar(_chr);
    GUARD_END("void cTextBox::onChar(wchar_t _chr, cView* _view)")
}

Bool cTextBox::charWidth(char16_t _chr, Float& _width) const
{
    if (_chr == u' ' || _chr == u'\u00A0')
    {
        _width = m_space_width * m_multiplier;
        return true;
    }
    // Without its font and texture the line cannot draw, nor measure.
    if (!m_font || !m_texture)
        return false;
    cFont::COORD coord;
    if (!static_cast<const cFont*>(m_font)->getCharCoord(_chr, coord))
        return false;
    // Example: an advance of 0.05 on an image 256 pixels wide with a UV scale of 1 gives 12.8.
    const cTexture* texture = static_cast<const cTexture*>(m_texture);
    _width = coord.advance * Float(texture->getSize().x) * texture->getUVScale().x;
    return true;
}

void cTextBox::handleChar(char16_t _chr)
{
    // A refused character leaves at once: it changes neither the text nor the typing direction,
    // and the changed callback is not called.
    if (m_confirm && !m_confirm(_chr))
        return;

    const Bool was_right_to_left = m_right_to_left_typing;
    m_right_to_left_typing = false;
    // Asked only while right-to-left text is on.
    if (m_right_to_left && Platform::getKeyboardLanguage() == Platform::LANGUAGE_HEBREW)
    {
        // Backspace belongs to no language, so it keeps the previous direction. A letter such as
        // U+05D0 turns right-to-left typing on, while a digit or Latin letter, being below 0x00FF,
        // leaves it off.
        if (_chr == u'\b')
            m_right_to_left_typing = was_right_to_left;
        else if (_chr >= 0x00FF)
            m_right_to_left_typing = true;
    }

    if (_chr == u'\b')
    {
        if (!m_text.empty())
            setText(m_text.substr(0, m_text.size() - 1));
    }
    else if (_chr == u'\n' || _chr == u'\r')
    {
    }
    else if (m_ttf_usage)
    {
        setText(m_text + _chr);
    }
    else
    {
        // Measured against the width of the last layout: characters of one
        // frame do not see each other.
        Float width = 0.0f;
        // The comparison is strict. With a limit of 10, a line width of 6 and a caret width of
        // 1.5, a character of width 2.4 fits (9.9) and one of 2.5 does not (10).
        if (charWidth(_chr, width) && m_width + m_caret_width + width < m_max_length)
            setText(m_text + _chr);
    }

    // Called last, so that the callback reads the text as it stands after the edit.
    if (m_changed_callback)
        m_changed_callback(this);
}

void cTextBox::loadXML(iXML* _xml_doc)
{
    GUARD_BEGIN
    cTextLine::loadXML(_xml_doc);
    if (!_xml_doc)
        return;
    fromString(m_max_length, (*_xml_doc)[u"MaxLength"]);
    fromString(m_blinking_period, (*_xml_doc)[u"BlinkingPeriod"]);

    iResourcePtr texture = nullptr;
    iResourcePtr font = nullptr;
    // Both go back at the end, also when the caret cannot be made.
    struct sRelease
    {
        // References, because the handles are still null here and are filled in further down; the
        // destructor must see the later values.
        iResourcePtr& texture;
        iResourcePtr& font;
        ~sRelease()
        {
            if (texture)
                texture->release();
            if (font)
                font->release();
        }
    } release{texture, font};
    if (!m_texture_name.empty())
        texture = getResourceManager()->getTexture(m_texture_name);
    if (!m_font_name.empty())
        font = getResourceManager()->getFont(m_font_name);

    // A second load reuses the caret instead of adding another child.
    if (!m_caret)
        m_caret = new cLetter(this);

    cFont::COORD coord;
    // The type check has to precede the cast to cTexture below.
    if (texture && font && texture->getType() == RT_TEXTURE &&
        static_cast<const cFont*>(font)->getCharCoord(u'_', coord))
    {
        const cTexture* image = static_cast<const cTexture*>(texture);
        const Vector2 size(Float(image->getSize().x) * image->getUVScale().x,
                           Float(image->getSize().y) * image->getUVScale().y);
        // Font coordinates run upwards and texture rows downwards: a top of 0.9 and a bottom of
        // 0.8 become rows 0.1 to 0.2.
        m_caret->setTextureRect(
            Rect(coord.left, 1.0f - coord.top, coord.right, 1.0f - coord.bottom));
        m_caret->setPicture(m_texture_name);
        m_caret->setSize(Vector2((coord.right - coord.left) * size.x * m_multiplier,
                                 (coord.top - coord.bottom) * size.y * m_multiplier));
        m_caret->setDeep(m_deep + 20.0f);
        m_caret->setAlpha(m_color.a);
        m_caret->setLetterColor(getColorDWORD());
        m_caret->setRenderType(m_render_type);
        m_caret->show();
        m_caret->enable();
        m_caret_width = coord.advance * size.x;
        m_caret_ready = true;
    }
    GUARD_END("void cTextBox::loadXML(iXML* xml_doc)")
}

void cTextBox::process()
{
    GUARD_BEGIN
    m_blink_timer += getFrameDt();
    if (m_blink_timer > m_blinking_period)
    {
        // The timer restarts from zero and carries no remainder, so a long frame flips the caret
        // once. With a period of 0.7 and frames of 0.25 the flip comes on the third frame, at
        // 0.75.
        m_blink_timer = 0.0f;
        m_caret_phase = !m_caret_phase;
        // A text box that never loaded its layout has no caret to blink.
        if (m_caret && m_caret_ready)
            m_caret->setVisible(m_caret_phase);
    }
    cTextLine::process();
    GUARD_END("void cTextBox::process()")
}

// The base returns early when nothing has changed, but the caret is placed regardless. Doing it
// twice is harmless, since the position is computed afresh and not accumulated.
void cTextBox::makeLetters()
{
    GUARD_BEGIN
    cTextLine::makeLetters();
    placeCaret();
    GUARD_END("void cTextBox::makeLetters()")
}

void cTextBox::makeSprites(std::vector<iGraphics::sSprite>& _sprites, UInt _frame,
                           Float _alpha_factor)
{
    GUARD_BEGIN
    cTextLine::makeSprites(_sprites, _frame, _alpha_factor);
    placeCaret();
    GUARD_END("void cTextBox::makeSprites(SPRITES_LIST& _sprites, UInt _frame, Float _alpha)")
}

void cTextBox::placeCaret()
{
    if (!m_caret)
        return;
    const Float w = m_width;
    const Float c = m_caret_width;
    Float dx = 0.0f;
    switch (m_align)
    {
        case 0:
            // Centred text of width 40 spans -20 to 20 around the position. A caret of width 10 is
            // centred at 25 and so covers 20 to 30, or at -25 on the other side.
            dx = m_right_to_left_typing ? -w / 2.0f - c / 2.0f : w / 2.0f + c / 2.0f;
            break;
        case 1:
            dx = m_right_to_left_typing ? -w - c / 2.0f : w + c / 2.0f;
            break;
        case 2:
            dx = m_right_to_left_typing ? -c / 2.0f : c / 2.0f;
            break;
        default:
            // Any other alignment leaves the caret where it was.
            return;
    }
    m_caret->setPosition(m_position + Vector2(dx, 0.0f));
}

void cTextBox::parentTransparenty()
{
    GUARD_BEGIN
    cControl::parentTransparenty();
    if (m_caret)
        m_caret->setChanged(false);
    GUARD_END("void cTextBox::parentTransparenty()")
}

}  // namespace Engine
