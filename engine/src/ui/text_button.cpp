/*
 * Couples a button with a child text line and moves that line's glyph quads as the button state
 * changes. A state change only sets flags on the label; the label's process then carries the quads
 * towards their targets frame by frame and drops the animating flag once a pass moves nothing. The
 * label's loadXML fills tables indexed by button state, and cTextButton reads them on each valid
 * state change to restyle and place the caption. The template bodies live here and are
 * instantiated at the end for the two button bases.
 */
#include "ui/text_button.h"

#include <cmath>

#include "base/error.h"
#include "base/from_string.h"
#include "core/timer.h"
#include "files/xml.h"

namespace Engine
{

namespace
{

// In the units of glyph positions. Without this tolerance a rounding remainder could keep the
// animation running after the glyphs have arrived.
const Float kArrived = 1e-3f;

}  // namespace

// Until a layout is loaded, every state looks like the line itself, so a state change does not
// alter colour or scale.
template <class _BaseClass>
cTextButtonT<_BaseClass>::cBtnText::cBtnText(cView* _parent) : cTextLine(_parent)
{
    for (int i = 0; i < 4; ++i)
    {
        m_state_colors[i] = getColor();
        m_state_scales[i] = getMultiplier();
    }
}

template <class _BaseClass>
cTextButtonT<_BaseClass>::cBtnText::cBtnText(const cBtnText& _other)
    : cTextLine(_other),
      m_wave(_other.m_wave),
      m_offset(_other.m_offset),
      m_speed(_other.m_speed),
      m_animating(false)
{
    for (int i = 0; i < 4; ++i)
    {
        m_state_colors[i] = _other.m_state_colors[i];
        m_state_offsets[i] = _other.m_state_offsets[i];
        m_state_scales[i] = _other.m_state_scales[i];
    }
}

template <class _BaseClass>
cTextButtonT<_BaseClass>::cBtnText::~cBtnText() noexcept(false)
{
}

// Sets flags only. Since process measures from where each glyph is now, a wave restarted while the
// glyphs are still returning turns them round without a jump.
template <class _BaseClass>
void cTextButtonT<_BaseClass>::cBtnText::startWave()
{
    m_wave = true;
    m_animating = true;
}

// Also called when no wave was up; the next process then finds every glyph at its target and
// clears the flag again.
template <class _BaseClass>
void cTextButtonT<_BaseClass>::cBtnText::stopWave()
{
    m_wave = false;
    m_animating = true;
}

template <class _BaseClass>
void cTextButtonT<_BaseClass>::cBtnText::loadXML(iXML* _xml_doc)
{
    GUARD_BEGIN
    cTextLine::loadXML(_xml_doc);
    if (!_xml_doc)
        return;
    const iXML& xml = *_xml_doc;
    // This is the travel of the wave. The lower-case "offset" read further down is the caption's
    // displacement from the button.
    fromString(m_offset, xml[u"Offset"]);
    fromString(m_speed, xml[u"Speed"]);

    // The normal state has no attributes of its own: it is the line's.
    for (DXColor& color : m_state_colors)
        color = getColor();
    fromString(m_state_colors[BS_DISABLED], xml[u"color_disabled"]);
    fromString(m_state_colors[BS_HOVER], xml[u"color_hover"]);
    fromString(m_state_colors[BS_PRESSED], xml[u"color_pressed"]);

    fromString(m_state_offsets[BS_NORMAL], xml[u"offset"]);
    // The normal value is spread over the whole table before the other states are read, so this
    // loop must stay ahead of the three reads below.
    for (Vector2& offset : m_state_offsets)
        offset = m_state_offsets[BS_NORMAL];
    fromString(m_state_offsets[BS_DISABLED], xml[u"offset_disabled"]);
    fromString(m_state_offsets[BS_HOVER], xml[u"offset_hover"]);
    fromString(m_state_offsets[BS_PRESSED], xml[u"offset_pressed"]);

    // getMultiplier returns the value just loaded by the text line, which is why the base load has
    // to come first.
    for (Float& scale : m_state_scales)
        scale = getMultiplier();
    fromString(m_state_scales[BS_DISABLED], xml[u"Multiplier_disabled"]);
    fromString(m_state_scales[BS_HOVER], xml[u"Multiplier_hover"]);
    fromString(m_state_scales[BS_PRESSED], xml[u"Multiplier_pressed"]);
    GUARD_END("void cTextButtonT<_BaseClass>::cBtnText::loadXML(::Engine::iXML* xml_doc)")
}

// The base goes first because it may rebuild the sprite list; the travel must act on the quads of
// the current layout.
template <class _BaseClass>
void cTextButtonT<_BaseClass>::cBtnText::process()
{
    GUARD_BEGIN
    cTextLine::process();
    if (!m_animating)
        return;
    const Float dt = getFrameDt();
    const Float line_y = getPosition().y;
    Bool moved = false;
    Float sign = 1.0f;
    for (iGraphics::sSprite& quad : m_sprites)
    {
        // Opposite corners give the vertical middle: 90 and 110 give 100.
        const Float centre = 0.5f * (quad.corners[iGraphics::sSprite::TOP_RIGHT].position.y +
                                     quad.corners[iGraphics::sSprite::BOTTOM_LEFT].position.y);
        // With the line at 300 and an offset of 100 the targets alternate 400, 200, 400. The list
        // holds drawn glyphs only, so a space does not take a turn.
        const Float target = m_wave ? line_y + m_offset * sign : line_y;
        // Within rounding of the target it has arrived: the centre of a quad
        // moved onto the target need not add up to it to the last bit.
        if (std::fabs(target - centre) > kArrived)
        {
            moved = true;
            const Float d = target > centre ? 1.0f : -1.0f;
            // At speed 200 and a frame of 0.016 s the step is 3.2. With only 2 left it would
            // overshoot by 1.2, the product below turns negative and the step is cut to 2.
            Float step = d * m_speed * dt;
            // The step that would pass the target ends on it.
            if ((target - (centre + step)) * d < 0.0f)
                step = target - centre;
            for (auto& corner : quad.corners)
                corner.position.y += step;
        }
        if (m_wave)
            sign = -sign;
    }
    // The frame in which the last glyph arrives still counts as moving; the frame after it ends
    // the animation.
    m_animating = moved;
    GUARD_END("void cTextButtonT<_BaseClass>::cBtnText::process()")
}

template <class _BaseClass>
cTextButtonT<_BaseClass>::cTextButtonT(cView* _parent) : _BaseClass(_parent)
{
    m_label = new cBtnText(this);
}

template <class _BaseClass>
cTextButtonT<_BaseClass>::cTextButtonT(const cTextButtonT& _other)
    : _BaseClass(_other), m_use_text_position(_other.m_use_text_position)
{
    GUARD_BEGIN
    m_label = new cBtnText(*_other.m_label);
    m_label->setParent(this);
    GUARD_END("cTextButtonT<_BaseClass>::cTextButtonT(const cTextButton& _button)")
}

template <class _BaseClass>
cTextButtonT<_BaseClass>::~cTextButtonT() noexcept(false)
{
}

template <class _BaseClass>
void cTextButtonT<_BaseClass>::loadXML(iXML* _xml_doc)
{
    GUARD_BEGIN
    _BaseClass::loadXML(_xml_doc);
    if (!_xml_doc)
        return;
    iXML* text = nullptr;
    if (_xml_doc->get("Text", text) && text)
        m_label->loadXML(text);
    fromString(m_use_text_position, (*_xml_doc)[u"UseTextPosition"]);
    // Placed after the label's own load, which would otherwise overwrite the button's position.
    if (!m_use_text_position)
        m_label->setPosition(this->getPosition());
    m_label->setDeep(this->getDeep() + 1.0f);
    this->setChanged(false);
    GUARD_END("void cTextButtonT<_BaseClass>::loadXML(iXML* xml_doc)")
}

template <class _BaseClass>
void cTextButtonT<_BaseClass>::setAlpha(const Float& _v)
{
    GUARD_BEGIN
    cControl::setAlpha(_v);
    m_label->setAlpha(_v);
    GUARD_END("void cTextButtonT<_BaseClass>::setAlpha(const Float& v)")
}

template <class _BaseClass>
void cTextButtonT<_BaseClass>::setState(eButtonState _state)
{
    GUARD_BEGIN
    cButtonPrototype::setState(_state);
    // During construction and destruction the label is not there.
    if (!m_label)
        return;
    if (_state == BS_HOVER)
        m_label->startWave();
    else if (_state == BS_DISABLED || _state == BS_NORMAL || _state == BS_PRESSED)
        m_label->stopWave();
    GUARD_END("void cTextButtonT<_BaseClass>::setState(eButtonState _state)")
}

template <class _BaseClass>
void cTextButtonT<_BaseClass>::setText(const WString& _text)
{
    GUARD_BEGIN
    if (m_label->getText() != _text)
        m_label->setText(_text);
    GUARD_END("void cTextButtonT<_BaseClass>::setText(const WString& _str)")
}

template <class _BaseClass>
const WString& cTextButtonT<_BaseClass>::getText() const
{
    return m_label->getText();
}

// The header declares these two instantiations extern, so using another base class needs a line
// both there and here.
template class cTextButtonT<cButton>;
template class cTextButtonT<cAnimButton>;

cTextButton::cTextButton(cView* _parent) : cTextButtonT<cAnimButton>(_parent) {}

cTextButton::cTextButton(const cTextButton& _other) : cTextButtonT<cAnimButton>(_other) {}

cTextButton::~cTextButton() noexcept(false) {}

void cTextButton::setState(eButtonState _state)
{
    GUARD_BEGIN
    cTextButtonT<cAnimButton>::setState(_state);
    // The state indexes tables of four entries, so a value outside the range must not get past
    // this point.
    if (!m_label || _state < BS_DISABLED || _state > BS_PRESSED)
        return;
    m_label->setColor(m_label->getStateColor(_state));
    m_label->setMultiplier(m_label->getStateScale(_state));
    // Always computed from the button's position, so offsets do not add up: a button at (100, 50)
    // with a hover offset of (0, 2) puts the caption at (100, 52), and a zero offset brings it
    // back to (100, 50).
    const Vector2 place = getPosition() + m_label->getStateOffset(_state);
    if (!m_use_text_position && !(m_label->getPosition() == place))
        m_label->setPosition(place);
    GUARD_END("void cTextButton::setState(eButtonState _state)")
}

}  // namespace Engine
