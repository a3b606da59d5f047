#include "base/error.h"
#include "hud/level_panels.h"
#include "level/game.h"
#include "ui/scavenger.h"

using namespace Engine;

// The end-of-game word, which holds the new-day dialog open until it is
// answered.

void cGame::s_onEndAchieveDlgYes(cView* _dialog)
{
    GUARD_BEGIN
    if (cGame* game = getGame())
    {
        game->unpause();
        // Opened over the balance panel, the answer leads into upgrade time;
        // the loading screen's word comes after the panel has gone.
        if (game->m_balance_panel)
            game->m_balance_panel->startUpgradeTimeMode();
        game->m_end_achieve_dlg_open = false;
        if (game->m_new_day_dlg)
            game->m_new_day_dlg->holdTermination(false);
    }
    if (_dialog && cView::isValid(_dialog))
        discard(_dialog, KORVANE_WHERE);
    GUARD_END("void cGame::s_onEndAchieveDlgYes( cView* dialog )")
}

void cGame::onEndAchieveDlgOpened()
{
    m_end_achieve_dlg_open = true;
    if (m_new_day_dlg)
        m_new_day_dlg->holdTermination(true);
}
