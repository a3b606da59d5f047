/*
 * Turns a button's state into a frame number and keeps a check box's tick in step with its flag.
 * The base button decides the state and calls setStatePicture, which picks the frame. Loading runs
 * the base first, then reads the frames and shows one. A check box flips its flag on release, and
 * its tick catches up in process.
 */
#include "ui/anim_button.h"

#include "base/error.h"
#include "base/from_string.h"
#include "files/xml.h"

namespace Engine
{

cAnimButton::cAnimButton(cView* _parent) : cButtonPrototype(_parent) {}

cAnimButton::cAnimButton(const cAnimButton& _other) : cButtonPrototype(_other)
{
    for (int i = 0; i < 4; ++i)
        m_frames[i] = _other.m_frames[i];
}

cAnimButton::~cAnimButton() noexcept(false)
{
    GUARD_BEGIN
    GUARD_END("cAnimButton::~cAnimButton()")
}

void cAnimButton::loadXML(iXML* _xml_doc)
{
    GUARD_BEGIN
    cButtonPrototype::loadXML(_xml_doc);
    if (!_xml_doc)
        return;
    const iXML& xml = *_xml_doc;
    fromString(m_frames[BS_NORMAL], xml[u"frame_normal"]);
    fromString(m_frames[BS_PRESSED], xml[u"frame_pressed"]);
    fromString(m_frames[BS_HOVER], xml[u"frame_hover"]);
    fromString(m_frames[BS_DISABLED], xml[u"frame_disabled"]);
    // The frames change with the state only.
    m_play_animation = false;
    // Hover is not considered: a hovered button goes back to normal here until the mouse next
    // moves over it.
    const eButtonState state = isAbsoluteEnabled() ? BS_NORMAL : BS_DISABLED;
    // The element's Visible and Enable were applied before the frames were
    // read, and may already have set this state with the frames of before:
    // its frame is shown again.
    if (state == m_state)
        setStatePicture(m_inactive ? BS_DISABLED : state);
    else
        setState(state);
    GUARD_END("void cAnimButton::loadXML(iXML* xml_doc)")
}

void cAnimButton::setStatePicture(eButtonState _state)
{
    // The range test keeps BS_NONE (-1) from indexing the array. With frame_pressed at 7,
    // BS_PRESSED (3) shows frame 7.
    GUARD_BEGIN
    if (_state >= BS_DISABLED && _state <= BS_PRESSED)
        setAnimFrame(m_frames[_state]);
    GUARD_END("void cAnimButton::setStatePicture(eButtonState _state)")
}

cCheckButton::cCheckButton(cView* _parent) : cAnimButton(_parent)
{
    m_tick = new cPicture(this);
}

cCheckButton::cCheckButton(const cCheckButton& _other)
    : cAnimButton(_other), m_checked(_other.m_checked)
{
    // The copy needs a tick of its own under itself; a shared one would be driven by two boxes.
    m_tick = new cPicture(*_other.m_tick);
    m_tick->setParent(this);
}

cCheckButton::~cCheckButton() noexcept(false) {}

void cCheckButton::syncTick()
{
    if (m_tick->isAbsoluteVisible() != m_checked)
        m_tick->setVisible(m_checked);
}

void cCheckButton::loadXML(iXML* _xml_doc)
{
    GUARD_BEGIN
    cAnimButton::loadXML(_xml_doc);
    if (!_xml_doc)
        return;
    iXML* tick = nullptr;
    if (_xml_doc->get("Tick", tick) && tick)
        m_tick->loadXML(tick);
    fromString(m_checked, (*_xml_doc)[u"Checked"]);
    // Must follow the tick's own loading, which may change its visibility; the checked flag has
    // the last word.
    syncTick();
    GUARD_END("void cCheckButton::loadXML(iXML* xml_doc)")
}

void cCheckButton::process()
{
    GUARD_BEGIN
    cButtonPrototype::process();
    syncTick();
    GUARD_END("void cCheckButton::process()")
}

void cCheckButton::unclicked()
{
    // The base runs the click callback first, so that one still sees the old flag; the check
    // callback gets the new value.
    GUARD_BEGIN
    cButtonPrototype::unclicked();
    // Toggled whatever the release did: outside the box it clicks nothing.
    m_checked = !m_checked;
    if (m_check_callback)
        m_check_callback(this, m_checked);
    GUARD_END("void cCheckButton::unclicked()")
}

}  // namespace Engine
