#pragma once
// The in-level HUD as far as the level object needs it so far: a fading
// backdrop at the top of the view tree that keeps the level object's pointer
// and is laid out from Game.xml "LevelUI". Its refresh calls do nothing yet.

#include "ui/alpha_back.h"

class cGame;

class cLevelUI : public Engine::cAlphaBack
{
public:
    explicit cLevelUI(cGame* _game);
    ~cLevelUI() noexcept(false) override;

    cGame* getLevel() const { return m_game; }
    using Engine::cAlphaBack::enable;
    // The stage the HUD was last prepared for: 0 the day starts at once, 1
    // the balance comes first; -1 before the first call.
    void enable(Engine::Int _stage) { m_stage = _stage; }
    Engine::Int getStage() const { return m_stage; }
    void updateLevelText() {}
    void init() {}
    void hideTaskDiaryButton() { m_task_diary_button_hidden = true; }
    Engine::Bool isTaskDiaryButtonHidden() const { return m_task_diary_button_hidden; }
    void updateRecipesBookButton() {}

private:
    cGame* m_game;
    Engine::Int m_stage = -1;
    Engine::Bool m_task_diary_button_hidden = false;
};
