#pragma once
// The registry turns the view tree into per-frame work: the views that get
// process() and absoluteProcess() each frame, the top-level views that are
// fading, the shown controls in drawing order and the set of live views. Views
// enter and leave the collections through their hooks; the logic step walks
// them once a frame: the absolute pass, then the process pass (neither while
// a view fades), the transparency pass, the draw walk.
//
// A pass may change the list it walks: while it runs, additions and removals
// are queued and take effect when it ends (the last request for a view wins).
// A view added during a pass gets its first call in the next frame; a view
// removed or destroyed before its turn is skipped and its memory not touched.
// Changes to the list that is not being walked take effect at once.

#include <set>

#include "base/types.h"
#include "ui/view_set.h"

namespace Engine
{

class cView;
class cControl;

namespace UI
{

// Every constructed view, from its constructor to its destructor.
VIEW_SET& allViews();

// The views that get process() each frame: visible and enabled with all
// their ancestors. The pending sets hold what a running pass has queued.
const VIEW_SET& processList();
const VIEW_SET& processPendingAdds();
const VIEW_SET& processPendingRemoves();
Bool processPassRunning();
void addToProcessList(cView* _view);
void removeFromProcessList(cView* _view);
void beginProcessPass();
void endProcessPass();

// The views that get absoluteProcess() each frame: absolute-enabled with all
// their ancestors, visible or not.
const VIEW_SET& absoluteProcessList();
const VIEW_SET& absolutePendingAdds();
const VIEW_SET& absolutePendingRemoves();
Bool absolutePassRunning();
void addToAbsoluteProcessList(cView* _view);
void removeFromAbsoluteProcessList(cView* _view);
void beginAbsoluteProcessPass();
void endAbsoluteProcessPass();

// One pass over a list: begin, each view not queued for removal, end. An
// error leaves the pass running; it ends the program.
void runAbsoluteProcessPass();
void runProcessPass();

// The top-level views with a fade in progress.
VIEW_SET& getTransparenty();

// Shown controls by depth, lowest first, and by creation among equal depths.
// A control's depth must not change while it is in the set.
struct sDrawOrder
{
    Bool operator()(const cControl* _a, const cControl* _b) const;
};
using DRAW_SET = std::set<cControl*, sDrawOrder>;
DRAW_SET& drawSet();

using fDrawControl = void (*)(cControl* _control);
// Calls _draw for every control of the draw set that is valid and visible
// with all its ancestors, from the lowest depth up; the others leave the set
// after the walk.
void drawVisibleControls(fDrawControl _draw);

}  // namespace UI

}  // namespace Engine
