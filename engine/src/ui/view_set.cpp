/*
 * Keeps the change count in step with insertions and removals made by pointer.
 */
#include "ui/view_set.h"

#include "ui/view.h"

namespace Engine
{
namespace UI
{

Bool VIEW_SET::insert(cView* _view)
{
    return counted(m_views.emplace(_view->getId(), _view).second);
}

Bool VIEW_SET::erase(cView* _view)
{
    return counted(m_views.erase(_view->getId()) != 0);
}

std::size_t VIEW_SET::count(const cView* _view) const
{
    auto it = m_views.find(_view->getId());
    // A matching id is not enough: the stored pointer must match too.
    return it != m_views.end() && it->second == _view ? 1 : 0;
}

}  // namespace UI
}  // namespace Engine
