#include "tutorial/tutorial_manager.h"

#include "base/error.h"

using namespace Engine;

Bool cTutorialManager::stopCurrentTip()
{
    GUARD_BEGIN
    if (m_active_tip < 0)
        return false;
    m_active_tip = -1;
    m_paused_by_tip = false;
    return true;
    GUARD_END("bool cTutorialManager::stopCurrentTip()")
}

cTutorialManager* getTutorialManager()
{
    static cTutorialManager s_manager;
    return &s_manager;
}
