// Fading of top-level views. A fading view sits in the registry's
// transparency set, and while that set is not empty the frame processes no
// view, so a fade must always end. Only a view without a parent moves through
// the set: a fade asked of any other view reaches its end state at once (that
// view never changes in the set and would stop the frame's processing for
// good), and a view that gets a parent while fading ends its fade at its next
// step.

#include "base/error.h"
#include "core/timer.h"
#include "ui/scavenger.h"
#include "ui/view.h"
#include "ui/view_registry.h"

namespace Engine
{

namespace
{

// A fade to discard goes on this far below transparent before the view goes.
constexpr Float kDiscardThreshold = -0.2f;

}  // namespace

Float cView::getTranparency() const
{
    GUARD_BEGIN
    return m_parent ? m_parent->getTranparency() : m_transparency;
    GUARD_END("Float cView::getTranparency() const")
}

void cView::showTransparently()
{
    GUARD_BEGIN
    if (m_parent)
    {
        show();
        return;
    }
    m_own_visible = true;
    if (isAbsoluteVisible())
        showed();
    UI::getTransparenty().insert(this);
    m_transparency_mode = FADE_IN;
    GUARD_END("void cView::showTransparently()")
}

void cView::hideTransparently()
{
    GUARD_BEGIN
    if (m_parent)
    {
        hide();
        return;
    }
    UI::getTransparenty().insert(this);
    m_transparency_mode = FADE_HIDE;
    // Processing stops at once; the view stays shown until the fade ends and
    // keeps its own enabled flag.
    if (m_own_enabled)
    {
        disabled();
        forEachChild([](cView* _child) { _child->onParentDisabled(); });
    }
    GUARD_END("void cView::hideTransparently()")
}

void cView::discardTransparently()
{
    GUARD_BEGIN
    if (!m_parent)
    {
        UI::getTransparenty().insert(this);
        m_transparency_mode = FADE_DISCARD;
    }
    if (m_own_enabled)
        disable();
    if (m_own_absolute_enabled)
        absoluteDisable();
    if (m_parent)
    {
        hide();
        discard(this, KORVANE_WHERE);
    }
    GUARD_END("void cView::discardTransparently()")
}

void cView::changeTransparency()
{
    GUARD_BEGIN
    if (m_parent)
    {
        endFade();
        return;
    }
    const Float step = m_tranparency_speed * getFrameDt();
    switch (m_transparency_mode)
    {
        case FADE_IN:
            m_transparency += step;
            if (m_transparency >= 1.0f)
                m_transparency_mode = FADE_NONE;
            break;
        case FADE_HIDE:
            m_transparency -= step;
            if (m_transparency <= 0.0f)
            {
                hide();
                m_transparency_mode = FADE_NONE;
            }
            break;
        case FADE_DISCARD:
            m_transparency -= step;
            if (m_transparency <= kDiscardThreshold)
            {
                m_transparency_mode = FADE_NONE;
                hide();
                discard(this, KORVANE_WHERE);
            }
            break;
        default:
            break;
    }
    parentTransparenty();
    GUARD_END("void cView::changeTransparency()")
}

void cView::endFade()
{
    const Int mode = m_transparency_mode;
    m_transparency_mode = FADE_NONE;
    if (mode == FADE_IN)
        show();
    else if (mode == FADE_HIDE)
        hide();
    else if (mode == FADE_DISCARD)
    {
        hide();
        discard(this, KORVANE_WHERE);
    }
}

}  // namespace Engine
