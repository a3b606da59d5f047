#pragma once
// The pause menu of a running level: a fading top-level panel from
// "UI/GameMenu.xml" with Resume, Main menu, Replay, Awards and Options,
// stacked one gap apart under Resume, over the game-time background; over
// the balance panel Replay is hidden and the upgrade-time background shows.
//
// The level owns it and opens it through cGame::showGameMenu (pause,
// initLayout, fade-in) and closes it through cGame::closeGameMenu. Buttons
// and Escape act only once the fade-in has ended. Options, Awards and the
// two confirmations run with the level still paused; closing them without
// leaving the level opens the menu again. Yes on Main menu or Replay ends
// the level (cGame::destroyMe): saved when a day runs, or built again.

#include <span>

#include "base/engine_string.h"
#include "ui/alpha_back.h"

namespace Engine
{
class cPicture;
class cTextButton;
class cYesNo;
template <class tScreen>
struct sButtonRow;
}  // namespace Engine
class cGame;

class cGameMenu : public Engine::cAlphaBack
{
public:
    // _parent is the level, not a view parent.
    explicit cGameMenu(Engine::cView* _parent);
    ~cGameMenu() noexcept(false) override;

    void loadXML(Engine::iXML* _xml_doc) override;
    void enabled() override;
    void disabled() override;
    void alphaHide() override;
    void onAlphaShow() override;

    // The menu's buttons top to bottom (ui/button_table.h), each shown
    // during the day, between days or in both layouts.
    static std::span<const Engine::sButtonRow<cGameMenu>> buttonRows();

    void initLayout();
    void onOptionsBtn();
    void onMainMenuBtn();
    void onAwardsBtn();
    void onReplayBtn();

    static void s_onResumeBtn(Engine::cView* _btn);
    static void s_onOptionsBtn(Engine::cView* _btn);
    static void s_onMainMenuBtn(Engine::cView* _btn);
    static void s_onAwardsBtn(Engine::cView* _btn);
    static void s_onReplayBtn(Engine::cView* _btn);
    static void onCloseOptions(Engine::cBack* _options);
    static void onAwardsOk(Engine::cView* _caller);
    static void onMainMenuConfirm(Engine::cView* _message);
    static void onMainMenuDecline(Engine::cView* _message);
    static void onReplayConfirm(Engine::cView* _message);
    static void onReplayDecline(Engine::cView* _message);

    // The confirmation on screen, or none.
    static Engine::cYesNo* getMainMenuConfirmation() { return s_main_menu_confirmation; }
    static Engine::cYesNo* getReplayConfirmation() { return s_replay_confirmation; }
    // The exit question lies over the pending confirmation: it is switched
    // off while the question is open, like the level's other top panels.
    static void enableConfirmationUnderExitPanel(Engine::Bool _enable);

    cGame* getLevel() const { return m_level; }
    Engine::cPicture* getUpgradeTimeBackground() const { return m_upgrade_time_back; }
    Engine::cPicture* getGameTimeBackground() const { return m_game_time_back; }
    Engine::cTextButton* getOptionsButton() const { return m_options; }
    Engine::cTextButton* getMainMenuButton() const { return m_main_menu; }
    Engine::cTextButton* getAwardsButton() const { return m_awards; }
    Engine::cTextButton* getResumeButton() const { return m_resume; }
    Engine::cTextButton* getReplayButton() const { return m_replay; }
    Engine::Float getGap() const { return m_gap; }
    const Engine::WString& getExitText() const { return m_exit_text; }
    const Engine::WString& getReplayText() const { return m_replay_text; }
    Engine::Bool isReady() const { return m_ready; }

private:
    // A confirmation from "UI/YesNo.xml" with the text and the answers.
    static Engine::cYesNo* askConfirmation(const Engine::WString& _text,
                                           void (*_on_yes)(Engine::cView*),
                                           void (*_on_no)(Engine::cView*));
    static void dropConfirmation(Engine::cYesNo*& _confirmation);

    cGame* m_level;
    Engine::cPicture* m_upgrade_time_back = nullptr;
    Engine::cPicture* m_game_time_back = nullptr;
    Engine::cTextButton* m_options = nullptr;
    Engine::cTextButton* m_main_menu = nullptr;
    Engine::cTextButton* m_awards = nullptr;
    Engine::cTextButton* m_resume = nullptr;
    Engine::cTextButton* m_replay = nullptr;
    Engine::Float m_gap = 0.0f;
    Engine::WString m_exit_text;
    Engine::WString m_replay_text;
    Engine::Bool m_ready = false;

    static Engine::cYesNo* s_main_menu_confirmation;
    static Engine::cYesNo* s_replay_confirmation;
};
