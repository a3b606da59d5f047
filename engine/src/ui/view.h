#pragma once
// The node of the user-interface tree and the base of everything the engine
// processes once a frame or draws: screens, dialogs, panels, controls, the
// game's units and the running level.
//
// A view owns its children. It keeps three pairs of flags, its own and the one
// inherited from its ancestors: visible, enabled and absolute-enabled. While a
// view and all its ancestors are visible and enabled it is in the registry's
// process list and gets process() every frame; while they are all
// absolute-enabled, visible or not, it is in the absolute process list and gets
// absoluteProcess(). The operations that change a flag walk the subtree and
// call the hooks (showed, hid, enabled, disabled, absoluteEnabled,
// absoluteDisabled); overrides call the base version, which keeps the registry
// memberships, and must bear being called more than once in one cascade.
//
// Only a top-level view (no parent) fades; every other view reports the
// transparency of its top-level ancestor, so a screen fades as one. A fade
// asked of a view with a parent ends at once. While any view fades, the frame
// processes no view.
//
// Views are created with new and are deleted by their parent or by deferred
// deletion (ui/scavenger.h) at the end of the frame, never in the middle of it.

#include "base/types.h"
#include "ui/view_set.h"

namespace Engine
{

class iXML;

class cView
{
public:
    // A view under _parent (none for a top-level view), hidden and disabled,
    // with the parent's state copied; no hook runs.
    explicit cView(cView* _parent);
    // A top-level view without children that copies the own flags, the fade
    // speed and the blocking of _other; it joins the process list when the
    // copied view is enabled, and the absolute list when it is absolute-enabled.
    cView(const cView& _other);
    cView& operator=(const cView&) = delete;
    // Destroys the subtree and leaves every collection. Runs no hook. A derived
    // destructor may throw: deferred deletion reports where the view was
    // discarded.
    virtual ~cView() noexcept(false);

    // 0 for a plain view; controls and the views built on them answer their kind.
    virtual Int getViewType() const { return 0; }
    // Per-frame work, nothing in the base.
    virtual void process() {}
    virtual void absoluteProcess() {}
    // Sets or clears blocking on every descendant, then on the view.
    virtual void block();
    virtual void unblock();
    virtual Bool isBlocked() const { return m_blocked; }
    virtual void addChild(cView* _child);
    virtual void removeChild(cView* _child);
    // Reads "Visible", "Enable", "TranparencySpeed" and "AbsoluteEnable": an
    // element without "Visible" hides the view and one without "Enable"
    // disables it; "AbsoluteEnable" only ever switches absolute processing on.
    virtual void loadXML(iXML* _xml);

    // The hooks. The base versions keep the registry memberships.
    virtual void showed();
    virtual void hid();
    // The transparency that applies to the view has changed; passed to every child.
    virtual void parentTransparenty();
    virtual void enabled();
    virtual void disabled();
    virtual void absoluteEnabled();
    virtual void absoluteDisabled();

    // Moves the view in the tree and brings its inherited visible and enabled
    // flags in line with the new parent; absolute-enabling is not re-derived.
    void setParent(cView* _parent);
    cView* getParent() const { return m_parent; }
    const UI::VIEW_SET& getChildren() const { return m_children; }
    ViewId getId() const { return m_id; }

    // Children in the order of the set; a child that the function removes or
    // destroys does not break the walk.
    template <class tFunction>
    void forEachChild(tFunction _function)
    {
        for (auto it = m_children.begin(); it != m_children.end();)
        {
            const ViewId id = it.id();
            const auto changes = m_children.changes();
            _function(*it);
            it = m_children.next(it, id, changes);
        }
    }
    // Calls the member operation of every child that is a tView.
    template <class tView, class tParam, class tArgument>
    void forEachChildWithParam(void (tView::*_operation)(tParam), tArgument&& _param)
    {
        forEachChild(
            [&](cView* _child)
            {
                if (tView* child = dynamic_cast<tView*>(_child))
                    (child->*_operation)(_param);
            });
    }
    // The view, then every descendant depth first.
    template <class tFunction>
    void forEachDescendant(tFunction _function)
    {
        _function(this);
        forEachChild([&](cView* _child) { _child->forEachDescendant(_function); });
    }

    // True for any pointer that is not null, even one to a destroyed view.
    static Bool isValid(const cView* _view);
    // The alpha of every control in the subtree of _view, _view included,
    // through each control's own setAlpha; plain views in it are passed
    // through. A null view is ignored.
    static void setAlphaRecursive(cView* _view, const Float& _alpha);

    // Shows the view (opaque) and, when its ancestors are shown, runs showed,
    // even on a view that is shown already.
    void show();
    void hide();
    void setVisible(Bool _visible)
    {
        if (_visible)
            show();
        else
            hide();
    }
    Bool isVisible() const { return m_own_visible; }
    Bool isAbsoluteVisible() const { return m_own_visible && m_parent_visible; }

    void enable();
    void disable();
    Bool isEnabled() const { return m_own_enabled; }
    Bool isAbsoluteEnabled() const { return m_own_enabled && m_parent_enabled; }

    void absoluteEnable();
    void absoluteDisable();
    Bool isAbsoluteEnableActive() const
    {
        return m_own_absolute_enabled && m_parent_absolute_enabled;
    }

    // The own transparency of a top-level view, else that of the top-level
    // ancestor: 0 transparent, 1 opaque; a fade may pass 1 and fall below 0.
    Float getTranparency() const;
    // Fades of a top-level view, one step a frame: in; out, then hide; out,
    // then hide and discard. On a view with a parent each ends at once.
    void showTransparently();
    void hideTransparently();
    void discardTransparently();
    // One frame's step of the fade; run by the frame's transparency pass.
    void changeTransparency();
    Bool isChangingTransparency() const { return m_transparency_mode != FADE_NONE; }
    Bool isDiscarding() const { return m_transparency_mode == FADE_DISCARD; }
    Float getTranparencySpeed() const { return m_tranparency_speed; }
    void setTranparencySpeed(Float _speed) { m_tranparency_speed = _speed; }

protected:
    enum eFadeMode : Int
    {
        FADE_NONE = 0,
        FADE_IN = 1,
        FADE_HIDE = 2,
        FADE_DISCARD = 3
    };

    Float m_transparency = 0.0f;
    // Units of transparency a second.
    Float m_tranparency_speed = 3.3f;
    Int m_transparency_mode = FADE_NONE;

private:
    // The steps of the cascades, each run on one view below the one that
    // started the cascade.
    void onParentShowed();
    void onParentHid();
    void onParentEnabled();
    void onParentDisabled();
    void onParentAbsoluteEnabled();
    void onParentAbsoluteDisabled();
    void setBlockedTree(Bool _blocked);
    // The state a fade leaves, reached at once.
    void endFade();

    UI::VIEW_SET m_children;
    cView* m_parent = nullptr;
    Bool m_own_visible = false;
    Bool m_parent_visible = true;
    Bool m_own_enabled = false;
    Bool m_parent_enabled = true;
    Bool m_own_absolute_enabled = false;
    Bool m_parent_absolute_enabled = true;
    Bool m_blocked = false;
    const ViewId m_id;
};

}  // namespace Engine
