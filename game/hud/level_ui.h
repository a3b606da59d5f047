#pragma once
// The in-level HUD as far as the level object needs it so far: a fading
// backdrop at the top of the view tree that keeps the level object's pointer
// and is laid out from Game.xml "LevelUI". Its refresh and wink calls only
// count themselves: the texts and buttons they refresh come later.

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
    // Rewrites the score texts from the level's scores.
    void updateScoreText() { ++m_score_text_updates; }
    // Rewrites the week-day and day texts.
    void updateLevelText() { ++m_level_text_updates; }
    // Winks the recipe-book button unless it is winking.
    void winkRecipesBookButton() { ++m_recipe_book_winks; }
    // The tooltip over the recipe-book button.
    void showRecipesBookBtnSmartTip() { ++m_recipe_book_tips; }
    Engine::Int getScoreTextUpdates() const { return m_score_text_updates; }
    Engine::Int getLevelTextUpdates() const { return m_level_text_updates; }
    Engine::Int getRecipesBookWinks() const { return m_recipe_book_winks; }
    Engine::Int getRecipesBookTips() const { return m_recipe_book_tips; }
    // The stars bar follows the diary's progress (counted).
    void updateStarsProgress() { ++m_stars_progress_updates; }
    Engine::Int getStarsProgressUpdates() const { return m_stars_progress_updates; }
    void showNewStarPyroInStarsProgress(Engine::Bool /*_show*/) {}
    // The day clock (counted).
    void initWatch() { ++m_watch_inits; }
    Engine::Int getWatchInits() const { return m_watch_inits; }
    void init() {}
    // The diary button is switched off once every star is opened.
    void hideTaskDiaryButton() { m_task_diary_button_hidden = true; }
    Engine::Bool isTaskDiaryButtonHidden() const { return m_task_diary_button_hidden; }
    // The recipe-book button follows whether recipes can be bought
    // (counted).
    void updateRecipesBookButton() { ++m_recipes_book_updates; }
    Engine::Int getRecipesBookUpdates() const { return m_recipes_book_updates; }

private:
    cGame* m_game;
    Engine::Int m_stage = -1;
    Engine::Int m_recipes_book_updates = 0;
    Engine::Bool m_task_diary_button_hidden = false;
    Engine::Int m_score_text_updates = 0;
    Engine::Int m_level_text_updates = 0;
    Engine::Int m_recipe_book_winks = 0;
    Engine::Int m_recipe_book_tips = 0;
    Engine::Int m_stars_progress_updates = 0;
    Engine::Int m_watch_inits = 0;
};
