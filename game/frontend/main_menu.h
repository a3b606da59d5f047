#pragma once
// The main menu, laid out from "UI/MainMenu.xml": the two start buttons
// (StartButton for the Timed mode, StartEasyButton for the Relaxed one), the
// change of player, the options, the awards room, the credits, the exit
// question (also on Escape while the menu is enabled), the player's name and
// its caption. A start button records the mode, removes the menu at once and
// opens the loading screen of a new level; its bubble tells the mode and the
// player's progress in it.
//
// The fixed background ("Ui/FixedBack.xml") is a backdrop of its own at the
// top of the view tree: the first menu's layout creates it, it outlives the
// menu and stays on screen behind the loading screen until the level has
// been shown, and the level removes it then (hideFixedBack). A menu made
// after that creates a new one.
//
// Its creator fades it in and enables it; at most one exists (getMainMenu).

#include <span>

#include "base/singleton.h"
#include "ui/back.h"

namespace Engine
{
class cTextButton;
class cTextLine;
template <class tScreen>
struct sButtonRow;
}  // namespace Engine

class cMainMenu : public Engine::cBack, public Engine::cSingleton<cMainMenu>
{
public:
    cMainMenu();
    ~cMainMenu() noexcept override;
    cMainMenu(const cMainMenu&) = delete;
    cMainMenu& operator=(const cMainMenu&) = delete;

    // The menu's buttons (ui/button_table.h).
    static std::span<const Engine::sButtonRow<cMainMenu>> buttonRows();

    // Fills an empty player name with the current profile's.
    void process() override;
    void loadXML(Engine::iXML* _xml_doc) override;
    // Binds Escape to the exit question and shows the fixed background.
    void enabled() override;
    void disabled() override;

    // Creates the fixed background, shown, when none exists.
    static void loadFixedBack();
    // Hides the fixed background, hands it to deferred deletion and forgets
    // it; nothing when there is none.
    static void hideFixedBack();
    // The fixed background, or none.
    static Engine::cBack* getFixedBack() { return s_fixed_back; }

    // A player was chosen (there must be a current profile): the name shown
    // and the player's managers made anew.
    void userNameChanged();
    // Leaves the menu for the loading screen of a new level.
    void startGame();
    // The tutorial and award managers made anew for the current profile, and
    // the play time toward the one-hour award started again.
    static void resetManagersForNewProfile();

    static void onStartGame(Engine::cView* _sender);
    static void onStartGameBtnHover(Engine::cView* _sender);
    static void onStartGameBtnUnhover(Engine::cView* _sender);
    static void onExit(Engine::cView* _sender);
    static void onChangeUser(Engine::cView* _sender);
    static void onOkChangeUser();
    static void onCancelChangeUser();
    static void onOptions(Engine::cView* _sender);
    static void onCloseOptions(Engine::cBack* _options);
    static void onAwards(Engine::cView* _sender);
    static void onAwardsOk(Engine::cView* _caller);
    static void onCredits(Engine::cView* _sender);
    static void onCloseCredits(Engine::cView* _credits);

    Engine::cTextButton* getStartButton() const { return m_start; }
    Engine::cTextButton* getStartEasyButton() const { return m_start_easy; }
    Engine::cTextButton* getExitButton() const { return m_exit; }
    Engine::cTextButton* getChangeUserButton() const { return m_change_user; }
    Engine::cTextButton* getOptionsButton() const { return m_options; }
    Engine::cTextButton* getAwardsButton() const { return m_awards; }
    Engine::cTextButton* getCreditsButton() const { return m_credits; }
    Engine::cTextLine* getUserName() const { return m_user_name; }
    Engine::cTextLine* getUserText() const { return m_user_text; }

private:
    void bindEscape(Engine::Bool _bind);
    // The menu again after a screen it opened: faded in and enabled.
    static void comeBack();

    Engine::cTextButton* m_start = nullptr;
    Engine::cTextButton* m_start_easy = nullptr;
    Engine::cTextButton* m_exit = nullptr;
    Engine::cTextButton* m_change_user = nullptr;
    Engine::cTextLine* m_user_name = nullptr;
    Engine::cTextLine* m_user_text = nullptr;
    Engine::cTextButton* m_options = nullptr;
    Engine::cTextButton* m_awards = nullptr;
    Engine::cTextButton* m_credits = nullptr;
    Engine::Bool m_escape_bound = false;
    static inline Engine::cBack* s_fixed_back = nullptr;
};

// The main menu, or none.
inline cMainMenu* getMainMenu()
{
    return cMainMenu::instance();
}
