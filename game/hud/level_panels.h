#pragma once
// The in-level panels and dialogs as far as the level object needs them so
// far: each is a fading backdrop at the top of the view tree (the level
// object keeps a plain pointer to it and hands it to deferred deletion when
// the level ends), reads its layout file when it is made and otherwise does
// nothing yet. The parent a panel is given is kept, not used as its place in
// the tree.

#include "base/engine_string.h"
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

// The pause menu of a level.
class cGameMenu : public cLevelPanel
{
public:
    explicit cGameMenu(Engine::cView* _parent);
};

// The task diary.
class cTaskDiaryPanel : public cLevelPanel
{
public:
    explicit cTaskDiaryPanel(Engine::cView* _parent);
};

// The calendar of daily profit.
class cCalendarPanel : public cLevelPanel
{
public:
    explicit cCalendarPanel(Engine::cView* _parent);
};

// The end-of-day results.
class cLevelAchievements : public cLevelPanel
{
public:
    explicit cLevelAchievements(cGame* _game);
};

// The dialog that opens a new day.
class cNewDayDlg : public cLevelPanel
{
public:
    cNewDayDlg();
};

// The end-of-day balance; its four figures are 0 until the balance exists.
class cBalancePanel : public cLevelPanel
{
public:
    explicit cBalancePanel(cGame* _game);
    void getBalanceValues(Engine::Int (&_values)[4]) const;
    static void calculateExpenses(Engine::Int (&_values)[4]);
};

// The dialog shown when a new star is reached.
class cGotNewStarDlg : public cLevelPanel
{
public:
    explicit cGotNewStarDlg(cGame* _game);
};

// The recipe book.
class cRecipesPanel : public cLevelPanel
{
public:
    explicit cRecipesPanel(cGame* _game);
};
