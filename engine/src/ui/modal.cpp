#include "ui/modal.h"

#include <algorithm>
#include <vector>

#include "input/i_input.h"
#include "ui/view.h"
#include "ui/view_registry.h"

namespace Engine
{

namespace UI
{

namespace
{

// By id, not by address: a holder deleted without letting go must not leave
// a pointer that a new view could come to share.
std::vector<ViewId>& locks()
{
    static std::vector<ViewId> s_locks;
    return s_locks;
}

}  // namespace

void lockPointer(const cView* _view)
{
    if (!_view)
        return;
    unlockPointer(_view);
    locks().push_back(_view->getId());
    if (iInput* input = getInput())
        input->setKeyTaker(&takesKeys);
}

void unlockPointer(const cView* _view)
{
    if (!_view)
        return;
    auto& held = locks();
    held.erase(std::remove(held.begin(), held.end(), _view->getId()), held.end());
}

Bool takesPointer(const cView* _view)
{
    if (locks().empty())
        return true;
    const ViewId holder = locks().back();
    for (const cView* view = _view; view; view = view->getParent())
    {
        if (view->getId() == holder)
            return true;
    }
    return false;
}

Bool takesKeys(const cView* _instance)
{
    if (locks().empty())
        return true;
    const ViewId holder_id = locks().back();
    const VIEW_SET& views = allViews();
    const auto found = views.upperBound(holder_id - 1);
    // A holder deleted without letting go holds nothing.
    if (found == views.end() || found.id() != holder_id)
        return true;
    Bool inside = false;
    (*found)->forEachDescendant([&](cView* _view) { inside = inside || _view == _instance; });
    return inside;
}

}  // namespace UI

}  // namespace Engine
