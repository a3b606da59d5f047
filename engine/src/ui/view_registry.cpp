#include "ui/view_registry.h"

#include <vector>

#include "ui/control.h"
#include "ui/view.h"

namespace Engine
{

namespace
{

// One per-frame list with what a running pass queues.
struct sProcessList
{
    UI::VIEW_SET views;
    UI::VIEW_SET pending_adds;
    UI::VIEW_SET pending_removes;
    Bool running = false;

    void add(cView* _view)
    {
        if (!running)
        {
            views.insert(_view);
            return;
        }
        pending_removes.erase(_view);
        pending_adds.insert(_view);
    }
    void remove(cView* _view)
    {
        if (!running)
        {
            views.erase(_view);
            return;
        }
        pending_adds.erase(_view);
        pending_removes.insert(_view);
    }
    void begin() { running = true; }
    void end()
    {
        for (cView* view : pending_adds)
            views.insert(view);
        // By id: a view destroyed during the pass is still queued here.
        for (auto it = pending_removes.begin(); it != pending_removes.end(); ++it)
            views.eraseId(it.id());
        pending_adds.clear();
        pending_removes.clear();
        running = false;
    }
    template <class tCall>
    void run(tCall _call)
    {
        begin();
        // Changes are queued while the pass runs; should the list change all
        // the same, the next view is looked up by id, so not even a view's call
        // can leave the walk on a stale entry.
        for (auto it = views.begin(); it != views.end();)
        {
            const ViewId id = it.id();
            const auto changes = views.changes();
            if (!pending_removes.containsId(id))
                _call(*it);
            it = views.next(it, id, changes);
        }
        end();
    }
};

sProcessList& processSet()
{
    static sProcessList s_list;
    return s_list;
}

sProcessList& absoluteSet()
{
    static sProcessList s_list;
    return s_list;
}

}  // namespace

namespace UI
{

VIEW_SET& allViews()
{
    static VIEW_SET s_views;
    return s_views;
}

const VIEW_SET& processList()
{
    return processSet().views;
}
const VIEW_SET& processPendingAdds()
{
    return processSet().pending_adds;
}
const VIEW_SET& processPendingRemoves()
{
    return processSet().pending_removes;
}
Bool processPassRunning()
{
    return processSet().running;
}
void addToProcessList(cView* _view)
{
    processSet().add(_view);
}
void removeFromProcessList(cView* _view)
{
    processSet().remove(_view);
}
void beginProcessPass()
{
    processSet().begin();
}
void endProcessPass()
{
    processSet().end();
}

const VIEW_SET& absoluteProcessList()
{
    return absoluteSet().views;
}
const VIEW_SET& absolutePendingAdds()
{
    return absoluteSet().pending_adds;
}
const VIEW_SET& absolutePendingRemoves()
{
    return absoluteSet().pending_removes;
}
Bool absolutePassRunning()
{
    return absoluteSet().running;
}
void addToAbsoluteProcessList(cView* _view)
{
    absoluteSet().add(_view);
}
void removeFromAbsoluteProcessList(cView* _view)
{
    absoluteSet().remove(_view);
}
void beginAbsoluteProcessPass()
{
    absoluteSet().begin();
}
void endAbsoluteProcessPass()
{
    absoluteSet().end();
}

void runAbsoluteProcessPass()
{
    absoluteSet().run([](cView* _view) { _view->absoluteProcess(); });
}

void runProcessPass()
{
    processSet().run([](cView* _view) { _view->process(); });
}

VIEW_SET& getTransparenty()
{
    static VIEW_SET s_views;
    return s_views;
}

Bool sDrawOrder::operator()(const cControl* _a, const cControl* _b) const
{
    const Float a = _a->getDeep();
    const Float b = _b->getDeep();
    if (a != b)
        return a < b;
    return _a->getId() < _b->getId();
}

DRAW_SET& drawSet()
{
    static DRAW_SET s_controls;
    return s_controls;
}

void drawVisibleControls(fDrawControl _draw)
{
    DRAW_SET& controls = drawSet();
    std::vector<cControl*> gone;
    // The next control is looked up anew after each call, so a draw that
    // changes the set elsewhere does not break the walk.
    for (auto it = controls.begin(); it != controls.end();)
    {
        cControl* control = *it;
        if (cView::isValid(control) && control->isAbsoluteVisible())
            _draw(control);
        else
            gone.push_back(control);
        it = controls.upper_bound(control);
    }
    for (cControl* control : gone)
        controls.erase(control);
}

}  // namespace UI

}  // namespace Engine
