#pragma once
// The results of a finished day: the date, the satisfied clients over the
// planned ones, the drinks the player made, the clients' average mood as an
// icon, the money the day brought in (in the Timed mode against the day's
// goal, with a text and a picture that tell whether it was reached), the
// salaries, the day's other expenses (electricity and foodstuff), the profit
// and the balance the global score takes when the day is booked: the money
// less both expenses is the profit shown, which the calendar books.
// OK (also Escape and Enter) books the day and goes on to the next one;
// Replay plays the same day again. Each works once: a second press, or
// either while the dialog fades out, changes nothing, so the first choice is
// the one that counts.
//
// When it has faded out the player goes on: to the new-star dialog when every
// task is done and the star was not shown this game, otherwise the level ends
// (cGame::destroyMe with increment_day = not replay).
//
// A top-level view made hidden with the level; its layout is
// "UI/Achievements_Timed.xml" or "UI/Achievements_Relaxed.xml" by the game
// mode when it is made, and must enable it. No text colour is set: a loss
// keeps the colour of its layout element.

#include <span>
#include <vector>
#include "dialogs/dialog_keys.h"

#include "base/engine_string.h"
#include "ui/alpha_back.h"

namespace Engine
{
class cTextLine;
class cPicture;
class cTextButton;
template <class tScreen>
struct sButtonRow;
}  // namespace Engine

class cGame;

class cLevelAchievements : public Engine::cAlphaBack
{
public:
    explicit cLevelAchievements(cGame* _parent);

    void loadXML(Engine::iXML* _xml_doc) override;
    // Bind and unbind Escape and Enter to OK.
    void enabled() override;
    void disabled() override;
    // Hides the results, then goes on as above.
    void onAlphaHide() override;

    // Fills the figures of the day that ended with that score, fades in and
    // sounds good (the goal reached and a profit) or bad.
    virtual void start(Engine::Int _day_score);
    // The exit question over it: the dialog and both buttons off and on; on
    // again pauses a finished day again.
    virtual void disableUnderExitPanel();
    virtual void enableUnderExitPanel();

    // The dialog's buttons (ui/button_table.h).
    static std::span<const Engine::sButtonRow<cLevelAchievements>> buttonRows();

    // The OK and Replay buttons' handlers; the view is the button.
    static void s_onOkButton(Engine::cView* _btn);
    static void s_onReplayButton(Engine::cView* _btn);

    Engine::Bool isReplay() const { return m_replay; }
    Engine::Int getStartCount() const { return m_start_count; }
    Engine::Int getDayScore() const { return m_day_score; }
    const Engine::String& getLayout() const { return m_layout; }
    // The icon start picks for the rate among the mood icons; -1 when there
    // is none.
    static Engine::Int moodIconIndex(Engine::Float _rate, std::size_t _icons);

    Engine::cTextLine* getDateText() const { return m_date_text; }
    Engine::cTextLine* getSatisfiedClientsText() const { return m_satisfied_text; }
    Engine::cTextLine* getDrinksText() const { return m_drinks_text; }
    Engine::cPicture* getMoodPicture() const { return m_mood_picture; }
    const std::vector<Engine::String>& getMoodIcons() const { return m_mood_icons; }
    Engine::cTextLine* getMoneyText() const { return m_money_text; }
    Engine::cTextLine* getSalaryText() const { return m_salary_text; }
    Engine::cTextLine* getOtherExpensesText() const { return m_other_expenses_text; }
    Engine::cTextLine* getProfitText() const { return m_profit_text; }
    Engine::cTextLine* getBalanceText() const { return m_balance_text; }
    Engine::cTextLine* getTaskText() const { return m_task_text; }
    Engine::cPicture* getTaskPicture() const { return m_task_picture; }
    const Engine::WString& getTaskReachedText() const { return m_task_reached_text; }
    const Engine::WString& getTaskMissedText() const { return m_task_missed_text; }
    const Engine::String& getTaskReachedPicture() const { return m_task_reached_picture; }
    const Engine::String& getTaskMissedPicture() const { return m_task_missed_picture; }
    Engine::cTextButton* getOkButton() const { return m_ok_btn; }
    Engine::cTextButton* getReplayButton() const { return m_replay_btn; }

private:
    // Clears the pressed button's handler and fades out; nothing while the
    // dialog is closing. Whether it acted.
    static cLevelAchievements* close(Engine::cView* _btn);

    cGame* m_game;
    Engine::cTextLine* m_date_text;
    Engine::cTextLine* m_satisfied_text;
    Engine::cTextLine* m_drinks_text;
    Engine::cPicture* m_mood_picture;
    std::vector<Engine::String> m_mood_icons;
    Engine::cTextLine* m_money_text;
    Engine::cTextLine* m_salary_text;
    Engine::cTextLine* m_other_expenses_text;
    Engine::cTextLine* m_profit_text;
    Engine::cTextLine* m_balance_text;
    Engine::cTextLine* m_task_text;
    Engine::WString m_task_reached_text;
    Engine::WString m_task_missed_text;
    Engine::cPicture* m_task_picture;
    Engine::String m_task_reached_picture;
    Engine::String m_task_missed_picture;
    Engine::cTextButton* m_ok_btn = nullptr;
    Engine::cTextButton* m_replay_btn = nullptr;
    Engine::Bool m_replay = false;
    Engine::String m_layout;
    Engine::Int m_start_count = 0;
    Engine::Int m_day_score = 0;
    cDialogKeys m_keys;
};
