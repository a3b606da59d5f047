#pragma once
// The in-level HUD: a top-level view over the café while a day is played
// and between days. It shows money, or in goal mode the day's score against
// the day's calculated score with a goal bar and a tick; the stars bar; the
// date beside the day clock; and four buttons that ask the level to pause
// and open the pause menu, the calendar, the task diary or the recipe book.
// Between days it shows a title plate and the particle effects of the
// upgrade and restoration scenes. Laid out from Game.xml "LevelUI"; it reads
// no file of its own.
//
// The level creates it, loads it, calls init once, and shows, hides,
// enables and disables it; enable with a scene sets up the plate and the
// effects. Others call the update operations when their inputs change. While
// it is enabled Escape opens the pause menu and the winks run.

#include "base/engine_string.h"
#include "effects/wink_effect.h"
#include "files/resource.h"
#include "base/math_types.h"

#include <initializer_list>
#include <span>
#include "ui/back.h"

namespace Engine
{
class cPicture;
class cPyroEffect;
class cTextLine;
class cAnimButton;
class cOverlayButton;
class cTextButton;
class cButton;
template <class tScreen>
struct sButtonRow;
}  // namespace Engine
class cGame;
class cWatch;
class cUnitProgress;

class cLevelUI : public Engine::cBack
{
public:
    enum eLevelUIScene : Engine::Int
    {
        SCENE_LEVEL = 0,
        SCENE_UPGRADE = 1,
        SCENE_RESTORATION = 2,
    };
    // The recipe-book button's texture slots: without the new-recipes label
    // (normal, hover, pressed, disabled), then with it.
    static constexpr Engine::Int kRecipesBtnTextures = 8;

    explicit cLevelUI(cGame* _parent);
    ~cLevelUI() noexcept(false) override;

    void process() override;
    // The back, then the children in layout order; "full_score_back_pic"
    // gives the two back textures, and without it both stay empty.
    void loadXML(Engine::iXML* _xml_doc) override;
    void enabled() override;
    void disabled() override;
    // Between days an open upgrade ribbon holds Escape (it closes the
    // ribbon): the HUD's Escape (the menu) stays unbound meanwhile, as
    // every handler bound to a key runs on its press.
    void holdEscape(Engine::Bool _hold);
    // The clock, the stars bar, the score and the button callbacks.
    virtual void init();

    using Engine::cBack::enable;
    // The title plate and the scene's effects; neither the HUD's enabled
    // flag nor its visibility changes.
    void enable(eLevelUIScene _scene);

    void updateScoreText();
    void updateStarsProgress();
    Engine::Float getStarsBarProgress() const;
    // The effect over the star being earned, while the new-star dialog is
    // up. A second true replaces the first effect.
    void showNewStarPyroInStarsProgress(Engine::Bool _show);
    void updateLevelText();
    void updateRecipesBookButton();
    void winkRecipesBookButton();
    void updateRecipesBtnTextures(Engine::Bool _with_new_recipes_label);
    void showRecipesBookBtnSmartTip();
    void hideTaskDiaryButton();
    void initWatch();

    void onMenuBtn();
    void onDateBtnClick();
    void onDateBtnHover();
    void onDateBtnUnhover();
    void onTaskDiaryBtnClick();
    void onTaskDiaryBtnHover();
    void onTaskDiaryBtnUnhover();
    void onRecipesButton();
    static void s_onMenuBtn(Engine::cView* _btn);
    // MenuButton (ui/button_table.h).
    static std::span<const Engine::sButtonRow<cLevelUI>> buttonRows();
    static void s_onDateBtnClick(Engine::cView* _btn);
    static void s_onDateBtnHover(Engine::cView* _btn);
    static void s_onDateBtnUnhover(Engine::cView* _btn);
    static void s_onTaskDiaryBtnClick(Engine::cView* _btn);
    static void s_onTaskDiaryBtnHover(Engine::cView* _btn);
    static void s_onTaskDiaryBtnUnhover(Engine::cView* _btn);
    static void s_onRecipesButton(Engine::cView* _btn);
    static void s_onRecipesBtnHover(Engine::cView* _btn);
    static void s_onRecipesBtnUnhover(Engine::cView* _btn);

    cGame* getLevel() const { return m_game; }
    Engine::cPicture* getFullScoreBackPic() const { return m_full_score_back_pic; }
    const Engine::String& getWithProgressPic() const { return m_with_progress_pic; }
    const Engine::String& getWithoutProgressPic() const { return m_without_progress_pic; }
    cWatch* getWatch() const { return m_watch; }
    cUnitProgress* getStarsProgress() const { return m_stars_progress; }
    cUnitProgress* getScoreProgress() const { return m_score_progress; }
    Engine::cPyroEffect* getNewStarPyro() const { return m_new_star_pyro; }
    Engine::cPicture* getFullScoreProgressTickPic() const { return m_tick_pic; }
    Engine::cPyroEffect* getFullScoreProgressTickPyro() const { return m_tick_pyro; }
    Engine::cTextLine* getScoreText() const { return m_score_text; }
    Engine::cTextLine* getCalculatedScoreText() const { return m_calculated_score_text; }
    Engine::cPicture* getCalculatedScorePic() const { return m_calculated_score_pic; }
    Engine::cTextLine* getMonthDayText() const { return m_month_day_text; }
    Engine::cTextLine* getWeekDayText() const { return m_week_day_text; }
    Engine::cAnimButton* getDateButton() const { return m_date_button; }
    Engine::cAnimButton* getTaskDiaryButton() const { return m_task_diary_button; }
    Engine::cOverlayButton* getRecipesButton() const { return m_recipes_button; }
    Engine::iResourcePtr getRecipesBtnTexture(Engine::Int _slot) const
    {
        return m_recipes_btn_textures[_slot];
    }
    Engine::Int getRecipesBtnWinks() const { return m_recipes_btn_winks; }
    Engine::Float getRecipesBtnSleepTime() const { return m_recipes_btn_sleep_time; }
    cWinkEffect& getRecipesBtnWink() { return m_recipes_btn_wink; }
    cWinkEffect& getScoreProgressWink() { return m_score_progress_wink; }
    Engine::Bool isGoalReached() const { return m_goal_reached; }
    Engine::cTextButton* getMenuButton() const { return m_menu_button; }
    Engine::cPicture* getMenuButtonBackPicture() const { return m_menu_button_back_picture; }
    Engine::cButton* getSceneTitleButton() const { return m_scene_title_button; }
    Engine::cTextLine* getSceneTitleText() const { return m_scene_title_text; }
    const Engine::Vector2& getUpgradeSceneTitlePos() const { return m_upgrade_scene_title_pos; }
    Engine::cPyroEffect* getSceneEffect() const { return m_scene_effect; }
    Engine::cPyroEffect* getSceneEffect2() const { return m_scene_effect2; }

private:
    Engine::Bool m_escape_held = false;
    // A scene effect from the element _name of _file, started to discard
    // itself at its end, which clears *_field.
    Engine::cPyroEffect* startSceneEffect(const Engine::String& _file, const char* _name,
                                          Engine::cPyroEffect** _field);
    void dropSceneEffect(Engine::cPyroEffect*& _effect);
    static void onSceneEffectEnded(void* _field);
    // Tips during which the HUD's buttons refuse to act.
    static Engine::Bool isBlockedByTip(std::initializer_list<Engine::Int> _tips);

    cGame* m_game;
    Engine::cPicture* m_full_score_back_pic = nullptr;
    Engine::String m_with_progress_pic;
    Engine::String m_without_progress_pic;
    cWatch* m_watch = nullptr;
    cUnitProgress* m_stars_progress = nullptr;
    Engine::cPyroEffect* m_new_star_pyro = nullptr;
    cUnitProgress* m_score_progress = nullptr;
    Engine::cPicture* m_tick_pic = nullptr;
    Engine::cPyroEffect* m_tick_pyro = nullptr;
    Engine::cTextLine* m_score_text = nullptr;
    Engine::cTextLine* m_calculated_score_text = nullptr;
    Engine::cPicture* m_calculated_score_pic = nullptr;
    Engine::cTextLine* m_month_day_text = nullptr;
    Engine::cTextLine* m_week_day_text = nullptr;
    Engine::cAnimButton* m_date_button = nullptr;
    Engine::cAnimButton* m_task_diary_button = nullptr;
    Engine::cOverlayButton* m_recipes_button = nullptr;
    Engine::iResourcePtr m_recipes_btn_textures[kRecipesBtnTextures] = {};
    Engine::Int m_recipes_btn_winks = 3;
    Engine::Float m_recipes_btn_sleep_time = 0.0f;
    cWinkEffect m_recipes_btn_wink;
    cWinkEffect m_score_progress_wink;
    Engine::Bool m_goal_reached = false;
    Engine::cTextButton* m_menu_button = nullptr;
    Engine::cPicture* m_menu_button_back_picture = nullptr;
    Engine::cButton* m_scene_title_button = nullptr;
    Engine::cTextLine* m_scene_title_text = nullptr;
    Engine::Vector2 m_upgrade_scene_title_pos;
    Engine::WString m_upgrade_scene_title;
    Engine::WString m_restoration_scene_title;
    Engine::cPyroEffect* m_scene_effect = nullptr;
    Engine::cPyroEffect* m_scene_effect2 = nullptr;
};
