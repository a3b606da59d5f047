/*
 * Turns a countdown into the alpha of the child controls. alphaShow, alphaHide and alphaDiscard
 * choose the state and load the timer, process takes the frame time off it and writes the matching
 * alpha, and endAlphaFade finishes the fade when the timer runs out or the length is 0 or less.
 * The timer holds the time left, so a fade-in reads its alpha as 1 minus the share left and a
 * fade-out as the share itself.
 */
#include "ui/alpha_back.h"

#include "base/error.h"
#include "base/from_string.h"
#include "core/timer.h"
#include "files/xml.h"
#include "ui/control.h"
#include "ui/scavenger.h"

namespace Engine
{

namespace
{

// The share of a fade's length that a timer holds; a fade of no length has
// none left, so no division by zero reaches an alpha.
Float share(Float _timer, Float _length)
{
    return _length > 0.0f ? _timer / _length : 0.0f;
}

}  // namespace

cAlphaBack::cAlphaBack(cView* _parent) : cBack(_parent) {}

cAlphaBack::~cAlphaBack() noexcept(false) {}

void cAlphaBack::loadXML(iXML* _xml_doc)
{
    GUARD_BEGIN
    cBack::loadXML(_xml_doc);
    if (!_xml_doc)
        return;
    fromString(m_show_time, (*_xml_doc)[u"ShowTime"]);
    fromString(m_hide_time, (*_xml_doc)[u"HideTime"]);
    GUARD_END("cAlphaBack::loadXML")
}

void cAlphaBack::alphaShow()
{
    GUARD_BEGIN
    show();
    // With 0.5 of a 2 second fade-out left the alpha is 0.25; a show time of 1 gives a timer of
    // 0.75, which reads as 0.25 again. A fade-in already running matches neither branch and keeps
    // its timer.
    if (m_alpha_state == AS_HIDE || m_alpha_state == AS_DISCARD)
    {
        // On from the alpha the fade-out reached.
        m_alpha_timer = m_show_time * (1.0f - share(m_alpha_timer, m_hide_time));
    }
    else if (m_alpha_state == AS_NONE)
    {
        m_alpha_timer = m_show_time;
        // Written at once, since process sets the first alpha of the fade only on its next call.
        setupAlpha(0.0f);
    }
    m_alpha_state = AS_SHOW;
    if (m_show_time <= 0.0f)
        endAlphaFade();
    GUARD_END("cAlphaBack::alphaShow")
}

// From rest the timer is scaled by the current alpha: at 0.5 with a hide time of 2 the fade takes
// 1 second. A fade-out already running keeps its timer, and a pending discard becomes a hide.
void cAlphaBack::alphaHide()
{
    GUARD_BEGIN
    if (m_alpha_state == AS_SHOW)
        m_alpha_timer = m_hide_time * (1.0f - share(m_alpha_timer, m_show_time));
    else if (m_alpha_state == AS_NONE)
        m_alpha_timer = m_hide_time * m_alpha;
    m_alpha_state = AS_HIDE;
    if (m_hide_time <= 0.0f)
        endAlphaFade();
    GUARD_END("cAlphaBack::alphaHide")
}

// From rest this loads the full hide time whatever m_alpha is, unlike alphaHide. A running hide
// keeps its timer and ends in the discard instead.
void cAlphaBack::alphaDiscard()
{
    GUARD_BEGIN
    if (m_alpha_state == AS_SHOW)
        m_alpha_timer = m_hide_time * (1.0f - share(m_alpha_timer, m_show_time));
    else if (m_alpha_state == AS_NONE)
        m_alpha_timer = m_hide_time;
    m_alpha_state = AS_DISCARD;
    if (m_hide_time <= 0.0f)
        endAlphaFade();
    GUARD_END("cAlphaBack::alphaDiscard")
}

// m_alpha keeps the last value written, so a later alphaHide goes on from there.
void cAlphaBack::alphaNone()
{
    GUARD_BEGIN
    m_alpha_state = AS_NONE;
    GUARD_END("cAlphaBack::alphaNone")
}

void cAlphaBack::onAlphaHide()
{
    hide();
}

void cAlphaBack::hid()
{
    GUARD_BEGIN
    cBack::hid();
    // Otherwise process would take up the old fade when the view is shown again.
    m_alpha_state = AS_NONE;
    GUARD_END("cAlphaBack::hid")
}

void cAlphaBack::setupAlpha(Float _alpha)
{
    GUARD_BEGIN
    forEachChild(
        [&](cView* _child)
        {
            if (auto* control = dynamic_cast<cControl*>(_child))
                control->setAlpha(_alpha);
        });
    m_alpha = _alpha;
    GUARD_END("cAlphaBack::setupAlpha")
}

void cAlphaBack::process()
{
    GUARD_BEGIN
    cBack::process();
    if (m_alpha_state == AS_NONE)
        return;
    m_alpha_timer -= getFrameDt();
    if (m_alpha_timer > 0.0f)
    {
        const Float alpha = m_alpha_state == AS_SHOW ? 1.0f - share(m_alpha_timer, m_show_time)
                                                     : share(m_alpha_timer, m_hide_time);
        setupAlpha(alpha);
        return;
    }
    endAlphaFade();
    GUARD_END("cAlphaBack::process")
}

// The hook is called while the state still names the finished fade, so isClosing is true on entry
// to onAlphaHide. With no fade running nothing happens.
void cAlphaBack::endAlphaFade()
{
    GUARD_BEGIN
    switch (m_alpha_state)
    {
        case AS_SHOW:
            setupAlpha(1.0f);
            onAlphaShow();
            break;
        case AS_HIDE:
            setupAlpha(0.0f);
            onAlphaHide();
            break;
        case AS_DISCARD:
            disable();
            discard(this, KORVANE_WHERE);
            break;
        default:
            break;
    }
    // A fade the hook started is cancelled.
    m_alpha_state = AS_NONE;
    GUARD_END("cAlphaBack::endAlphaFade")
}

}  // namespace Engine
