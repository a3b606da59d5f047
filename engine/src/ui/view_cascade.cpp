// The cascades that carry the visible, enabled and absolute-enabled flags
// down the tree. Each step finishes before the next begins; the hooks are
// virtual, so a derived class's override runs where its hook is named. One
// cascade may deliver a hook to the same view more than once: the base hooks
// are set insertions and erasures.

#include "base/error.h"
#include "ui/view.h"

namespace Engine
{

void cView::show()
{
    GUARD_BEGIN
    m_own_visible = true;
    // Children draw with the top-level view's transparency, so they are told only when the value
    // really changes, for instance when a fade is cut short.
    if (m_transparency != 1.0f)
    {
        m_transparency = 1.0f;
        parentTransparenty();
    }
    if (isAbsoluteVisible())
        showed();
    GUARD_END("void cView::show()")
}

void cView::showed()
{
    if (isAbsoluteEnabled())
    {
        enabled();
        // The children's inherited visible flag may still be false here; they then only note the
        // enabled flag, and onParentShowed below puts them in the process list.
        forEachChild([](cView* _child) { _child->onParentEnabled(); });
    }
    forEachChild([](cView* _child) { _child->onParentShowed(); });
    // Cancels a running fade, so showTransparently sets its mode only after this hook.
    m_transparency_mode = FADE_NONE;
}

// Stops at a view that is itself hidden, since nothing below it becomes visible. Otherwise
// children are reached here and again through showed: with all views visible, one show() reaches a
// child once, a grandchild twice and a great-grandchild four times.
void cView::onParentShowed()
{
    m_parent_visible = true;
    if (!isAbsoluteVisible())
        return;
    if (isAbsoluteEnabled())
        enabled();
    forEachChild([](cView* _child) { _child->onParentShowed(); });
    showed();
}

void cView::hide()
{
    const Bool was_transparent = m_transparency == 0.0f;
    m_own_visible = false;
    m_transparency = 0.0f;
    if (!was_transparent)
        parentTransparenty();
    hid();
    forEachChild([](cView* _child) { _child->onParentHid(); });
}

// Leaves m_own_enabled alone, so a later showed finds the view still enabled and restores it and
// its children to the process list.
void cView::hid()
{
    if (isAbsoluteEnabled())
    {
        disabled();
        forEachChild([](cView* _child) { _child->onParentDisabled(); });
    }
    forEachChild([](cView* _child) { _child->onParentHid(); });
    m_transparency_mode = FADE_NONE;
}

// Has no early return, unlike onParentShowed: the flag must be cleared throughout the subtree, and
// removing a view that is not listed does nothing.
void cView::onParentHid()
{
    m_parent_visible = false;
    forEachChild([](cView* _child) { _child->onParentHid(); });
    hid();
}

void cView::enable()
{
    GUARD_BEGIN
    if (m_own_enabled)
        return;
    m_own_enabled = true;
    // On a hidden view only the flag is set; showed does the rest once the view is visible.
    if (isAbsoluteEnabled() && isAbsoluteVisible())
    {
        forEachChild([](cView* _child) { _child->onParentEnabled(); });
        enabled();
    }
    GUARD_END("void cView::enable()")
}

void cView::onParentEnabled()
{
    // Stored before the test, so a view that is itself disabled can rely on it when enabled later.
    m_parent_enabled = true;
    if (!isAbsoluteEnabled() || !isAbsoluteVisible())
        return;
    forEachChild([](cView* _child) { _child->onParentEnabled(); });
    enabled();
}

void cView::disable()
{
    if (!m_own_enabled)
        return;
    m_own_enabled = false;
    forEachChild([](cView* _child) { _child->onParentDisabled(); });
    disabled();
}

void cView::onParentDisabled()
{
    m_parent_enabled = false;
    forEachChild([](cView* _child) { _child->onParentDisabled(); });
    disabled();
}

void cView::absoluteEnable()
{
    GUARD_BEGIN
    if (m_own_absolute_enabled)
        return;
    m_own_absolute_enabled = true;
    // Visibility is not tested, so a hidden view joins the absolute list too.
    if (isAbsoluteEnableActive())
    {
        forEachChild([](cView* _child) { _child->onParentAbsoluteEnabled(); });
        absoluteEnabled();
    }
    GUARD_END("void cView::absoluteEnable()")
}

void cView::onParentAbsoluteEnabled()
{
    m_parent_absolute_enabled = true;
    if (!isAbsoluteEnableActive())
        return;
    forEachChild([](cView* _child) { _child->onParentAbsoluteEnabled(); });
    absoluteEnabled();
}

void cView::absoluteDisable()
{
    if (!m_own_absolute_enabled)
        return;
    m_own_absolute_enabled = false;
    forEachChild([](cView* _child) { _child->onParentAbsoluteDisabled(); });
    absoluteDisabled();
}

// Each view's own flag stays set, so enabling the ancestor again brings back the descendants that
// had it.
void cView::onParentAbsoluteDisabled()
{
    m_parent_absolute_enabled = false;
    forEachChild([](cView* _child) { _child->onParentAbsoluteDisabled(); });
    absoluteDisabled();
}

}  // namespace Engine
