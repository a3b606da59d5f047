#include "awards/award_manager.h"

#include <algorithm>

#include "base/error.h"

using namespace Engine;

void cAwardManager::setAward(eAward _award)
{
    GUARD_BEGIN
    if (!isObtained(_award))
        m_obtained.push_back(_award);
    GUARD_END("void cAwardManager::setAward( eAward award )")
}

Bool cAwardManager::isObtained(eAward _award) const
{
    return std::find(m_obtained.begin(), m_obtained.end(), _award) != m_obtained.end();
}

cAwardManager& getAwardManager()
{
    static cAwardManager s_manager;
    return s_manager;
}
