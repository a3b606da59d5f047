#pragma once
// The three class-wide sets of a class whose units offer jobs to the staff:
// every unit of the class with a hot spot (all), those no staff member works
// on (free) and those a staff member works on (processed). The sets hold
// plain pointers, own nothing and list the units by unique id, the order the
// staff's job search walks them in.
//
// A unit is filed from its own flags (sync): in all while it has a hot spot,
// in free or processed by its processing flag. The owning class syncs after
// every create, delete and processing change. A unit that goes away leaves
// every set (the unit base does that for all sets at once), and a unit whose
// unique id changes (a loaded unit) is filed again under its new id.

#include <set>
#include <vector>

#include "units/game_unit.h"

class cHotSpotSetsBase
{
public:
    cHotSpotSetsBase();
    virtual ~cHotSpotSetsBase();
    cHotSpotSetsBase(const cHotSpotSetsBase&) = delete;
    cHotSpotSetsBase& operator=(const cHotSpotSetsBase&) = delete;

    // Which of the three sets list the unit: bits 1 all, 2 free, 4 processed.
    virtual Engine::UInt release(const cGameUnit* _unit) = 0;
    // Files the unit again in the sets named by the bits release gave.
    virtual void restore(cGameUnit* _unit, Engine::UInt _listed) = 0;

    // The unit leaves the sets of every class (the unit base's destructor).
    static void forgetEverywhere(const cGameUnit* _unit);
    // Takes the unit out of every set while its key changes, then files it
    // again where it was.
    template <class tChange>
    static void rekey(cGameUnit* _unit, tChange _change)
    {
        std::vector<std::pair<cHotSpotSetsBase*, Engine::UInt>> listed;
        for (cHotSpotSetsBase* sets : everySets())
            if (const Engine::UInt bits = sets->release(_unit))
                listed.emplace_back(sets, bits);
        _change();
        for (const auto& [sets, bits] : listed)
            sets->restore(_unit, bits);
    }

private:
    static std::vector<cHotSpotSetsBase*>& everySets();
};

template <class T>
class cHotSpotSets final : public cHotSpotSetsBase
{
public:
    using SET = std::set<T*, sUnitRegistryOrder>;

    const SET& all() const { return m_all; }
    const SET& free() const { return m_free; }
    const SET& processed() const { return m_processed; }

    // Files the unit by its hot-spot and processing flags.
    void sync(T* _unit)
    {
        const Engine::Bool offered = _unit->hasHotSpot();
        const Engine::Bool processing = _unit->isProcessing();
        place(m_all, _unit, offered);
        place(m_free, _unit, offered && !processing);
        place(m_processed, _unit, offered && processing);
    }
    void forget(const cGameUnit* _unit) { release(_unit); }

    Engine::UInt release(const cGameUnit* _unit) override
    {
        return (take(m_all, _unit) ? 1u : 0u) | (take(m_free, _unit) ? 2u : 0u) |
               (take(m_processed, _unit) ? 4u : 0u);
    }
    void restore(cGameUnit* _unit, Engine::UInt _listed) override
    {
        // Only units of the class were listed, so the cast holds.
        T* unit = static_cast<T*>(_unit);
        if (_listed & 1u)
            m_all.insert(unit);
        if (_listed & 2u)
            m_free.insert(unit);
        if (_listed & 4u)
            m_processed.insert(unit);
    }

private:
    static void place(SET& _set, T* _unit, Engine::Bool _listed)
    {
        if (_listed)
            _set.insert(_unit);
        else
            _set.erase(_unit);
    }
    // Found by the unit base's pointer (unique id and age), so that a unit
    // whose own class part has gone is still found.
    static Engine::Bool take(SET& _set, const cGameUnit* _unit)
    {
        const auto found = _set.find(_unit);
        if (found == _set.end() || static_cast<const cGameUnit*>(*found) != _unit)
            return false;
        _set.erase(found);
        return true;
    }

    SET m_all;
    SET m_free;
    SET m_processed;
};
