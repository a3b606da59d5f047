#include "ui/view_registry.h"

#include <algorithm>
#include <vector>

#include "base/error.h"

namespace Engine
{

namespace
{

// One per-frame list with what a running pass keeps aside.
struct sProcessList
{
    UI::VIEW_SET views;
    UI::VIEW_SET added;
    UI::VIEW_SET removed;
    Bool in_pass = false;

    void add(cView* _view)
    {
        if (!in_pass)
        {
            views.insert(_view);
            return;
        }
        added.insert(_view);
        removed.erase(_view);
    }
    void remove(cView* _view)
    {
        if (!in_pass)
        {
            views.erase(_view);
            return;
        }
        removed.insert(_view);
        added.erase(_view);
    }
    void begin() { in_pass = true; }
    void end()
    {
        for (cView* view : added)
            views.insert(view);
        for (cView* view : removed)
            views.erase(view);
        added.clear();
        removed.clear();
        in_pass = false;
    }
    void forget(cView* _view)
    {
        views.erase(_view);
        added.erase(_view);
        removed.erase(_view);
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

std::vector<cView*>& discarded()
{
    static std::vector<cView*> s_views;
    return s_views;
}

}  // namespace

namespace UI
{

VIEW_SET& getTransparenty()
{
    static VIEW_SET s_views;
    return s_views;
}

const VIEW_SET& processList()
{
    return processSet().views;
}
const VIEW_SET& absoluteProcessList()
{
    return absoluteSet().views;
}
const VIEW_SET& processListRemoved()
{
    return processSet().removed;
}
const VIEW_SET& absoluteProcessListRemoved()
{
    return absoluteSet().removed;
}

void addToProcessList(cView* _view)
{
    processSet().add(_view);
}
void removeFromProcessList(cView* _view)
{
    processSet().remove(_view);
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
void beginProcessPass()
{
    processSet().begin();
}
void endProcessPass()
{
    processSet().end();
}

CONTROL_SET& getShownControls()
{
    static CONTROL_SET s_controls;
    return s_controls;
}

void drawVisibleControls(fDrawControl _draw)
{
    CONTROL_SET& controls = getShownControls();
    std::vector<cControl*> gone;
    for (cControl* control : controls)
    {
        if (control->isValid() && control->isAbsoluteVisible())
            _draw(control);
        else
            gone.push_back(control);
    }
    for (cControl* control : gone)
        controls.erase(control);
}

}  // namespace UI

void discard(cView* _view, const char* /*_place*/)
{
    std::vector<cView*>& views = discarded();
    // A view discarded twice is still deleted once.
    if (_view && std::find(views.begin(), views.end(), _view) == views.end())
        views.push_back(_view);
}

void cScavenger::freeAll()
{
    GUARD_BEGIN
    std::vector<cView*>& views = discarded();
    while (!views.empty())
    {
        std::vector<cView*> batch;
        batch.swap(views);
        for (cView* view : batch)
        {
            // A deleted view must not be met again by any pass.
            processSet().forget(view);
            absoluteSet().forget(view);
            UI::getTransparenty().erase(view);
            if (cControl* control = dynamic_cast<cControl*>(view))
                UI::getShownControls().erase(control);
            delete view;
        }
    }
    GUARD_END("void cScavenger::freeAll()")
}

}  // namespace Engine
