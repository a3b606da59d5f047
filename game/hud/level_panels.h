#pragma once
// The in-level panels as far as the level object needs them so far: each is
// a fading backdrop at the top of the view tree (the level object keeps a
// plain pointer to it and hands it to deferred deletion when the level ends)
// that reads its layout file when it is made. The task diary and its banner
// (task_diary_panel.h, task_completed_banner.h) and the day's dialogs, built
// in dialogs/, come with this header. The parent a panel is given is kept,
// not used as its place in the tree.

#include "base/engine_string.h"
#include "dialogs/calendar_panel.h"
#include "dialogs/got_new_star_dlg.h"
#include "dialogs/level_achievements.h"
#include "dialogs/new_day_dlg.h"
#include "hud/task_completed_banner.h"
#include "hud/task_diary_panel.h"
#include "level/task_diary.h"
#include "ui/alpha_back.h"

class cGame;

class cLevelPanel : public Engine::cAlphaBack
{
public:
    // Reads the layout file _layout through the resource manager; hidden and
    // disabled.
    cLevelPanel(Engine::cView* _owner, const Engine::String& _layout);
    ~cLevelPanel() noexcept(false) override;

    Engine::cView* getOwner() const { return m_owner; }
    const Engine::String& getLayout() const { return m_layout; }

private:
    Engine::cView* m_owner;
    Engine::String m_layout;
};

// The balance between days (hud/balance_panel.h) is a panel of this kind.
class cBalancePanel;

#include "hud/balance_panel.h"
#include "hud/game_menu.h"
#include "hud/recipes_panel.h"
