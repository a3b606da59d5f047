#pragma once
// The set type of the view tree and its registry: children, the process lists
// with their pending changes, the fading views and the live views. Views are
// ordered by the id each takes at construction, rising, so every walk follows
// creation order and the same input gives the same order on every run.
//
// The id is kept beside the pointer: an entry can be looked up, skipped and
// erased by id after its view is gone (a view destroyed during a pass stays
// queued until the pass ends), without reading the dead view.

#include <cstddef>
#include <cstdint>
#include <list>
#include <map>

#include "base/types.h"

namespace Engine
{

class cView;

// Rising from 1 in construction order; never reused.
using ViewId = LongLong;

// Views collected during a walk, in the order met.
using VIEW_LIST = std::list<cView*>;

namespace UI
{

class VIEW_SET
{
    using Map = std::map<ViewId, cView*>;

public:
    class const_iterator
    {
    public:
        const_iterator() = default;
        explicit const_iterator(Map::const_iterator _it) : m_it(_it) {}
        cView* operator*() const { return m_it->second; }
        // The id the view had when it joined.
        ViewId id() const { return m_it->first; }
        const_iterator& operator++()
        {
            ++m_it;
            return *this;
        }
        bool operator==(const const_iterator& _other) const { return m_it == _other.m_it; }

    private:
        Map::const_iterator m_it;
    };
    using iterator = const_iterator;

    // The view must be alive: its id is read. True when it was not there.
    Bool insert(cView* _view);
    Bool erase(cView* _view);
    std::size_t count(const cView* _view) const;

    // By id: safe for a view that has been destroyed.
    Bool eraseId(ViewId _id) { return counted(m_views.erase(_id) != 0); }
    Bool containsId(ViewId _id) const { return m_views.count(_id) != 0; }
    // The first entry after that id; a walk that continues from here survives
    // any change of the set by the view it has just called.
    const_iterator upperBound(ViewId _id) const { return const_iterator(m_views.upper_bound(_id)); }
    // Rises with every insertion and removal: a walk whose call left it as it
    // was may step on from its iterator instead of searching for the next id.
    std::uint64_t changes() const { return m_changes; }
    // The entry after _it, whose id the walk read with changes() before its
    // call: _it itself is never read again once the set has changed.
    const_iterator next(const_iterator _it, ViewId _id, std::uint64_t _changes_before) const
    {
        return _changes_before == m_changes ? ++_it : upperBound(_id);
    }

    const_iterator begin() const { return const_iterator(m_views.begin()); }
    const_iterator end() const { return const_iterator(m_views.end()); }
    Bool empty() const { return m_views.empty(); }
    std::size_t size() const { return m_views.size(); }
    void clear()
    {
        m_views.clear();
        ++m_changes;
    }

private:
    Bool counted(Bool _changed)
    {
        if (_changed)
            ++m_changes;
        return _changed;
    }

    Map m_views;
    std::uint64_t m_changes = 0;
};

}  // namespace UI

}  // namespace Engine
