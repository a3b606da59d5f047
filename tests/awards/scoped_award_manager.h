#pragma once
// The award manager a chosen player has, for the length of a scope, in a
// world that otherwise runs without one (where a grant only stores its flag).
// The world's data must hold the awards file, the new-award panel's layout
// and its burst.

#include "awards/award_manager.h"

namespace AwardsTest
{

class cScopedAwardManager
{
public:
    cScopedAwardManager() : m_manager(new cAwardManager()) {}
    ~cScopedAwardManager() { delete getAwardManager(); }
    cScopedAwardManager(const cScopedAwardManager&) = delete;
    cScopedAwardManager& operator=(const cScopedAwardManager&) = delete;

    cAwardManager& operator*() const { return *m_manager; }
    cAwardManager* operator->() const { return m_manager; }

private:
    cAwardManager* m_manager;
};

}  // namespace AwardsTest
