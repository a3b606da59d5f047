#pragma once
// The in-level panels and dialogs as far as the level object needs them so
// far: each is a fading backdrop at the top of the view tree (the level
// object keeps a plain pointer to it and hands it to deferred deletion when
// the level ends), reads its layout file when it is made and otherwise does
// nothing yet. The parent a panel is given is kept, not used as its place in
// the tree.

#include "base/engine_string.h"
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

// The calendar of daily profit.
class cCalendarPanel : public cLevelPanel
{
public:
    explicit cCalendarPanel(Engine::cView* _parent);
    // The resume button: cGame::closeCalendarPanel.
    static void s_onResumeBtn(Engine::cView* _view);
};

// The end-of-day results. start records the day's score (the figures it
// will show come later); when the results have faded out, the player goes
// on: to the new-star dialog when every task is done and it was not shown
// this day, otherwise to the next day, or to the same day again after the
// replay button.
class cLevelAchievements : public cLevelPanel
{
public:
    explicit cLevelAchievements(cGame* _game);

    virtual void start(Engine::Int _day_score);
    // Hides the results, then goes on as above through the level
    // (cGame::showGotNewStarPanel, or cGame::destroyMe with increment_day =
    // not replay and restart_game = true after disabling the level view).
    void onAlphaHide() override;
    // The replay button: the day is played again; the results fade out.
    static void s_onReplayButton(Engine::cView* _view);

    Engine::Bool isReplay() const { return m_replay; }
    Engine::Int getStartCount() const { return m_start_count; }
    Engine::Int getDayScore() const { return m_day_score; }

private:
    Engine::Bool m_replay = false;
    Engine::Int m_start_count = 0;
    Engine::Int m_day_score = 0;
};

// The balance between days (hud/balance_panel.h) is a panel of this kind.
class cBalancePanel;

// The dialog shown when a new star is reached. start grants the star's
// award, marks the star shown for the level and shows the dialog (its effect
// and sound come later); when it has faded out it unpauses the level only
// when the caller had paused it and the award manager shows no panel.
class cGotNewStarDlg : public cLevelPanel
{
public:
    explicit cGotNewStarDlg(cGame* _game);

    void start(Engine::Bool _paused_by_caller);
    void onAlphaHide() override;
    Engine::Bool isStarted() const { return m_started; }
    Engine::Bool isPausedByCaller() const { return m_paused_by_caller; }

private:
    Engine::Bool m_started = false;
    Engine::Bool m_paused_by_caller = false;
};

// The recipe book. At the end of its fade-out it hides and disables itself
// and tells the level (cGame::onRecipesPanelClosed).
class cRecipesPanel : public cLevelPanel
{
public:
    explicit cRecipesPanel(cGame* _game);
    void onAlphaHide() override;
    // The close button: the book fades out.
    static void s_onCloseBtn(Engine::cView* _view);
};

#include "hud/balance_panel.h"
#include "hud/game_menu.h"
