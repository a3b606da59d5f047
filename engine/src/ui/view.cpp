/*
 * Creates, links, moves and destroys the nodes of the view tree and keeps their places in the
 * registry. Both constructors enter the view in the set of live views, and the destructor takes it
 * out of every collection after deleting its children. The base hooks only add to or remove from
 * the process lists; the cascades decide when they run. Inherited flags are cached in each view,
 * so setParent has to compare them with the new parent and start the matching cascade.
 */
#include "ui/view.h"

#include "base/error.h"
#include "base/from_string.h"
#include "files/xml.h"
#include "ui/control.h"
#include "ui/scavenger.h"
#include "ui/view_registry.h"

namespace Engine
{

namespace
{

// Counts up before returning, so the first view gets 1; a copy draws a new id as well.
ViewId nextViewId()
{
    static ViewId s_last = 0;
    return ++s_last;
}

}  // namespace

cView::cView(cView* _parent) : m_parent(_parent), m_id(nextViewId())
{
    UI::allViews().insert(this);
    if (m_parent)
    {
        m_parent->addChild(this);
        // The parent's combined state already covers its own ancestors, so one level is enough. A
        // top-level view keeps the defaults, which are true.
        m_parent_enabled = m_parent->isAbsoluteEnabled();
        m_parent_visible = m_parent->isAbsoluteVisible();
        m_parent_absolute_enabled = m_parent->isAbsoluteEnableActive();
    }
}

cView::cView(const cView& _other)
    : m_tranparency_speed(_other.m_tranparency_speed),
      m_own_visible(_other.m_own_visible),
      m_own_enabled(_other.m_own_enabled),
      m_own_absolute_enabled(_other.m_own_absolute_enabled),
      m_blocked(_other.m_blocked),
      m_id(nextViewId())
{
    UI::allViews().insert(this);
    // The base hooks only: the copy's own class is not built yet.
    if (m_own_enabled)
        cView::enabled();
    if (m_own_absolute_enabled)
        cView::absoluteEnabled();
}

cView::~cView() noexcept(false)
{
    UI::getTransparenty().erase(this);
    while (!m_children.empty())
    {
        auto first = m_children.begin();
        // Read before the delete, because the pointer cannot be followed afterwards.
        const ViewId id = first.id();
        delete *first;
        // The child's destructor asked us to remove it; an override of
        // removeChild that did not must not make this loop endless.
        m_children.eraseId(id);
    }
    if (m_parent)
        m_parent->removeChild(this);
    UI::removeFromProcessList(this);
    UI::removeFromAbsoluteProcessList(this);
    UI::allViews().erase(this);
    cScavenger::forget(this);
}

void cView::addChild(cView* _child)
{
    m_children.insert(_child);
}

void cView::removeChild(cView* _child)
{
    m_children.erase(_child);
}

void cView::block()
{
    setBlockedTree(true);
}

void cView::unblock()
{
    setBlockedTree(false);
}

// Recurses through this non-virtual step, so an override of block or unblock in a descendant does
// not run.
void cView::setBlockedTree(Bool _blocked)
{
    forEachChild([_blocked](cView* _child) { _child->setBlockedTree(_blocked); });
    m_blocked = _blocked;
}

// Adds the view without testing any flag; the caller decides whether it belongs in the list.
void cView::enabled()
{
    UI::addToProcessList(this);
}

void cView::disabled()
{
    UI::removeFromProcessList(this);
}

void cView::absoluteEnabled()
{
    UI::addToAbsoluteProcessList(this);
}

void cView::absoluteDisabled()
{
    UI::removeFromAbsoluteProcessList(this);
}

void cView::parentTransparenty()
{
    forEachChild([](cView* _child) { _child->parentTransparenty(); });
}

void cView::setParent(cView* _parent)
{
    if (_parent == m_parent)
        return;
    if (m_parent)
        m_parent->removeChild(this);
    m_parent = _parent;
    if (!m_parent)
    {
        onParentShowed();
        return;
    }
    m_parent->addChild(this);

    // The cached flags still describe the old parent. Moving from a hidden, enabled parent to a
    // shown, disabled one can put the view in the process list here; the enabled check below then
    // takes it out again.
    if (m_parent_visible != m_parent->isAbsoluteVisible())
    {
        if (m_parent_visible)
            onParentHid();
        else
            onParentShowed();
    }
    if (m_parent_enabled != m_parent->isAbsoluteEnabled())
    {
        if (m_parent_enabled)
            onParentDisabled();
        else
            onParentEnabled();
    }
}

Bool cView::isValid(const cView* _view)
{
    GUARD_BEGIN
    return _view != nullptr;
    GUARD_END("Bool cView::isValid(const cView *_view)")
}

void cView::setAlphaRecursive(cView* _view, const Float& _alpha)
{
    GUARD_BEGIN
    if (!_view)
        return;
    _view->forEachDescendant(
        [&_alpha](cView* _descendant)
        {
            if (auto* control = dynamic_cast<cControl*>(_descendant))
                control->setAlpha(_alpha);
        });
    GUARD_END("void cView::setAlphaRecursive(cView *_view, const Float &_alpha)")
}

void cView::loadXML(iXML* _xml)
{
    GUARD_BEGIN
    if (!_xml)
        return;
    Bool visible = false;
    Bool enable_view = false;
    Bool absolute_enable = false;
    fromString(visible, (*_xml)[u"Visible"]);
    fromString(enable_view, (*_xml)[u"Enable"]);
    // Parsed straight into the member, so an element without it keeps the current speed, unlike
    // the flags, which start from false.
    fromString(m_tranparency_speed, (*_xml)[u"TranparencySpeed"]);
    fromString(absolute_enable, (*_xml)[u"AbsoluteEnable"]);

    // With both flags true on a hidden, disabled view under a shown, enabled parent, this runs
    // showed without joining the process list, and enable then joins it.
    setVisible(visible);
    if (enable_view)
        enable();
    else
        disable();
    if (absolute_enable)
        absoluteEnable();
    GUARD_END("void cView::loadXML(iXML* _xml)")
}

}  // namespace Engine
