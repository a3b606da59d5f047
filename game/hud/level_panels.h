#pragma once
// The in-level panels as far as the level object needs them so far: each is
// a fading backdrop at the top of the view tree (the level object keeps a
// plain pointer to it and hands it to deferred deletion when the level ends),
// reads its layout file when it is made and otherwise does nothing yet. The
// day's dialogs, built in dialogs/, come with this header. The parent a panel is given is kept, not used as its place in
// the tree.

#include "base/engine_string.h"
#include "dialogs/calendar_panel.h"
#include "dialogs/got_new_star_dlg.h"
#include "dialogs/level_achievements.h"
#include "dialogs/new_day_dlg.h"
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

// The task diary.
class cTaskDiaryPanel : public cLevelPanel
{
public:
    explicit cTaskDiaryPanel(Engine::cView* _parent);
    // The resume button: cGame::closeTaskDiaryPanel.
    static void s_onResumeBtn(Engine::cView* _view);
};

// The banner that shows a task the moment it is completed; the level makes
// it on the first completion and keeps it. Its row and animation come later:
// start records the task and shows the banner, finish hides it and hands
// the level its turn (cGame::onTaskCompletedDlgClosed).
class cTaskDiary_ItemCompleted : public Engine::cAlphaBack
{
public:
    cTaskDiary_ItemCompleted();
    ~cTaskDiary_ItemCompleted() noexcept(false) override;

    void start(const cTaskDiary::cTask& _task);
    void finish();
    Engine::Int getStartCount() const { return m_start_count; }
    const Engine::WString& getLastCaption() const { return m_last_caption; }

private:
    Engine::Int m_start_count = 0;
    Engine::WString m_last_caption;
};

// The balance between days (hud/balance_panel.h) is a panel of this kind.
class cBalancePanel;

#include "hud/balance_panel.h"
#include "hud/game_menu.h"
#include "hud/recipes_panel.h"
