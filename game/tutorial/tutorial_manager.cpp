#include "tutorial/tutorial_manager.h"

#include "base/error.h"
#include "level/game.h"
#include "units/game_unit.h"

using namespace Engine;

Bool cTutorialManager::checkAndShow(Int _tip, Int _type, Bool _pause, cControl* /*_pointed*/,
                                    const Vector2& /*_position*/, Bool /*_follow*/)
{
    GUARD_BEGIN
    if (!m_enabled || isDone(_tip) || isTipActive())
        return false;
    if (_pause)
    {
        m_pausing_tip = _tip;
        if (cGame* game = getGame())
            game->pause();
        m_paused_by_tip = true;
    }
    if (_type != TT_Common && _type != TT_Arrow && _type != TT_Action)
        throw String("cTutorialManager::checkAndShow(): unknown type of tip: ") + String(_type);
    m_active_tip = _tip;
    m_tip_view_shown = true;
    return true;
    GUARD_END("cTutorialManager::checkAndShow")
}

void cTutorialManager::setDone(Int _tip)
{
    GUARD_BEGIN
    if (!m_enabled)
        return;
    m_done.insert(_tip);
    liftTipPause();
    GUARD_END("cTutorialManager::setDone")
}

Bool cTutorialManager::isDone(Int _tip) const
{
    return m_done.count(_tip) != 0;
}

Bool cTutorialManager::stopCurrentTip()
{
    GUARD_BEGIN
    if (m_active_tip < 0)
        return false;
    setDone(m_active_tip);
    // A manager switched off meanwhile records nothing, but the tip still
    // goes and takes its pause with it.
    liftTipPause();
    m_active_tip = -1;
    return true;
    GUARD_END("void cTutorialManager::stopCurrentTip()")
}

void cTutorialManager::cancelActiveTip()
{
    GUARD_BEGIN
    if (m_active_tip < 0)
        return;
    m_done.erase(m_active_tip);
    if (m_paused_by_tip)
    {
        if (cGame* game = getGame())
            game->unpause();
        m_paused_by_tip = false;
    }
    m_active_tip = -1;
    cGameUnit::setTutorTarget(cGameUnitPtr());
    GUARD_END("void cTutorialManager::cancelActiveTip()")
}

void cTutorialManager::completeReturnBackTip()
{
    GUARD_BEGIN
    constexpr Int kReturnBackTip = 39;
    const cGame* game = getGame();
    if (!game || !game->isRestorationShown())
        return;
    if (m_active_tip == kReturnBackTip)
        stopCurrentTip();
    else
        setDone(kReturnBackTip);
    GUARD_END("void cTutorialManager::completeReturnBackTip()")
}

void cTutorialManager::liftTipPause()
{
    if (!m_paused_by_tip)
        return;
    if (cGame* game = getGame())
        game->unpause();
    m_pausing_tip = -1;
    m_paused_by_tip = false;
}

cTutorialManager* getTutorialManager()
{
    static cTutorialManager s_manager;
    return &s_manager;
}
