#include "ui/scavenger.h"

#include <map>
#include <utility>
#include <vector>

#include "ui/view.h"

namespace Engine
{

namespace
{

struct sRecorded
{
    cView* view;
    String where;
};

// Ordered by view id: deletion follows creation order.
std::map<ViewId, sRecorded>& discarded()
{
    static std::map<ViewId, sRecorded> s_discarded;
    return s_discarded;
}

}  // namespace

void cScavenger::record(cView* _view, const String& _where)
{
    sRecorded& entry = discarded()[_view->getId()];
    entry.view = _view;
    entry.where = _where;
}

void cScavenger::forget(cView* _view)
{
    discarded().erase(_view->getId());
}

void cScavenger::freeAll()
{
    GUARD_BEGIN
    std::map<ViewId, sRecorded>& record = discarded();
    if (record.empty())
        return;

    std::vector<std::pair<ViewId, cView*>> list;
    list.reserve(record.size());
    for (const auto& [id, entry] : record)
        list.emplace_back(id, entry.view);

    // Every view leaves its parent before the first one goes, so deleting one
    // never deletes another as its descendant.
    for (const auto& [id, view] : list)
        if (record.count(id))
            view->setParent(nullptr);

    String error;
    Bool failed = false;
    for (const auto& [id, view] : list)
    {
        // A destructor that ran before may have taken this one with it.
        auto it = record.find(id);
        if (it == record.end())
            continue;
        const String where = it->second.where;
        try
        {
            delete view;
        }
        catch (...)
        {
            // The first failure is reported once the others are deleted too,
            // so nothing detached is left without an owner.
            try
            {
                rethrowGuarded(where.c_str());
            }
            catch (const String& _trail)
            {
                if (!failed)
                    error = _trail;
                failed = true;
            }
        }
    }
    if (failed)
        throw error;
    GUARD_END("cScavenger::freeAll()")
}

}  // namespace Engine
