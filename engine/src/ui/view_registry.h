#pragma once
// The views as the logic step sees them: the registry's per-frame process
// lists, the set of fading views, the set of shown controls that the draw
// pass walks, and the deferred deletion of views. Only what the logic step
// calls is here; the view tree itself (parents, layouts, flags, fades and
// controls) is the user-interface toolkit's.
//
// A pass over a process list may change the list: while a pass runs, views
// added or removed are kept aside and take effect when the pass ends.

#include <list>
#include <set>

#include "base/types.h"

namespace Engine
{

class cView
{
public:
    virtual ~cView() {}

    // Per-frame work; nothing in the base.
    virtual void process() {}
    virtual void absoluteProcess() {}
    // One fade step, and whether a fade is still running.
    virtual void changeTransparency() {}
    virtual Bool isChangingTransparency() const { return false; }
    // Whether the view can be drawn: alive, and shown with all its parents.
    virtual Bool isValid() const { return true; }
    virtual Bool isAbsoluteVisible() const { return true; }
};

// A view that draws itself.
class cControl : public cView
{
};

using VIEW_LIST = std::list<cView*>;

namespace UI
{

using VIEW_SET = std::set<cView*>;
using CONTROL_SET = std::set<cControl*>;
using fDrawControl = void (*)(cControl* _control);

// The views whose transparency is changing.
VIEW_SET& getTransparenty();

// The views processed each frame (enabled and visible), and those processed
// absolutely (enabled with all their parents).
const VIEW_SET& processList();
const VIEW_SET& absoluteProcessList();
// The views taken out of a list while its pass runs.
const VIEW_SET& processListRemoved();
const VIEW_SET& absoluteProcessListRemoved();

void addToProcessList(cView* _view);
void removeFromProcessList(cView* _view);
void addToAbsoluteProcessList(cView* _view);
void removeFromAbsoluteProcessList(cView* _view);

void beginAbsoluteProcessPass();
void endAbsoluteProcessPass();
void beginProcessPass();
void endProcessPass();

// The shown controls, in drawing order.
CONTROL_SET& getShownControls();
// Calls _draw for every shown control that is valid and visible with all its
// parents; the others leave the set after the walk.
void drawVisibleControls(fDrawControl _draw);

}  // namespace UI

// Records a view for deletion at a safe point of a later frame; _place names
// the caller (source path and line).
void discard(cView* _view, const char* _place);

class cScavenger
{
public:
    // Deletes every view handed to discard since the last call; views that a
    // deleted view discards in its destructor go in the same call.
    static void freeAll();
};

}  // namespace Engine
