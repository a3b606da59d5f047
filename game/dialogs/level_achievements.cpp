/*
 * Shows the figures of a finished day and then sends the player on. The constructor picks and
 * loads a layout by game mode; start reads the day's numbers from the level, writes them into the
 * texts, connects the buttons and fades in. A press goes through close, which lets only the first
 * choice pass, and Replay leaves a flag before the fade. When the fade is over, onAlphaHide either
 * hands over to the star dialog or ends the level, using that flag to tell whether the day
 * advances.
 */
#include "dialogs/level_achievements.h"

#include <cmath>

#include "base/error.h"
#include "base/log.h"
#include "effects/game_sounds.h"
#include "files/xml.h"
#include "input/i_input.h"
#include "level/game.h"
#include "level/game_config.h"
#include "resources/held_resource.h"
#include "resources/resource_manager.h"
#include "ui/button_table.h"
#include "ui/load_child.h"
#include "ui/picture.h"
#include "ui/text_button.h"
#include "ui/text_line.h"

using namespace Engine;

namespace
{

// Null for an element that is missing and for one that is found but empty-handed, so callers need
// a single test.
iXML* child(iXML* _xml_doc, const char* _name)
{
    iXML* node = nullptr;
    return _xml_doc->get(String(_name), node) ? node : nullptr;
}

// The first whitespace-delimited word, as a picture name.
String firstWord(const WString& _text)
{
    const String text = _text.toString();
    const std::size_t begin = text.find_first_not_of(" \t\r\n");
    // A blank attribute gives an empty picture name and ends here, before npos could be used as a
    // start position.
    if (begin == String::npos)
        return String();
    const std::size_t end = text.find_first_of(" \t\r\n", begin);
    return text.substr(begin, end == String::npos ? String::npos : end - begin);
}

}  // namespace

std::span<const sButtonRow<cLevelAchievements>> cLevelAchievements::buttonRows()
{
    // The span returned refers to this array, so it has to be static.
    static const sButtonRow<cLevelAchievements> rows[] = {
        {"OkButton", &cLevelAchievements::m_ok_btn, &cLevelAchievements::s_onOkButton},
        {"ReplayButton", &cLevelAchievements::m_replay_btn, &cLevelAchievements::s_onReplayButton},
    };
    return rows;
}

// The level is kept in m_game and the base gets no parent, so the level cannot be reached through
// getParent.
cLevelAchievements::cLevelAchievements(cGame* _parent)
    : cAlphaBack(nullptr),
      m_game(_parent),
      m_date_text(new cTextLine(this)),
      m_satisfied_text(new cTextLine(this)),
      m_drinks_text(new cTextLine(this)),
      m_mood_picture(new cPicture(this)),
      m_money_text(new cTextLine(this)),
      m_salary_text(new cTextLine(this)),
      m_other_expenses_text(new cTextLine(this)),
      m_profit_text(new cTextLine(this)),
      m_balance_text(new cTextLine(this)),
      m_task_text(new cTextLine(this)),
      m_task_picture(new cPicture(this))
{
    GUARD_BEGIN
    makeButtons(*this);
    // The layout is chosen once, here, while start asks for the mode again. The two agree only as
    // long as the mode does not change in between.
    m_layout =
        getGameConfig().isTimedMode() ? "UI/Achievements_Timed.xml" : "UI/Achievements_Relaxed.xml";
    cResourceManager* resources = getResourceManager();
    if (!resources)
        throw "Resource manager is not created.";
    cHeldResource<iXML> layout(resources->getXML(m_layout));
    loadXML(layout.get());
    GUARD_END("cLevelAchievements::cLevelAchievements( cGame* parent )")
}

void cLevelAchievements::loadXML(iXML* _xml_doc)
{
    GUARD_BEGIN
    cAlphaBack::loadXML(_xml_doc);
    if (!_xml_doc)
        return;
    loadChild(_xml_doc, "DateText", m_date_text);
    loadChild(_xml_doc, "SatisfiedClientsText", m_satisfied_text);
    loadChild(_xml_doc, "PreparedDrinks", m_drinks_text);
    // The mood element and its icon list are required and throw when absent; the two task elements
    // further down are optional.
    iXML* mood = child(_xml_doc, "AverageMood");
    if (!mood)
        throw "Can't find AverageMood";
    m_mood_picture->loadXML(mood);
    iXML* icons = child(mood, "MoodIcons");
    if (!icons)
        throw "Can't find AverageMood/MoodIcons";
    TAG_LIST items;
    icons->get(String("i"), items);
    // Cleared so that loading again does not append. The order of the items is the scale:
    // moodIconIndex gives the first to the lowest rate and the last to the highest.
    m_mood_icons.clear();
    m_mood_icons.reserve(items.size());
    for (iXML* item : items)
        m_mood_icons.push_back(firstWord(item->getValueWString()));
    loadChild(_xml_doc, "MoneyText", m_money_text);
    loadChild(_xml_doc, "SalaryExpensesText", m_salary_text);
    loadChild(_xml_doc, "OtherExpensesText", m_other_expenses_text);
    loadChild(_xml_doc, "ProfitText", m_profit_text);
    loadChild(_xml_doc, "BalanceText", m_balance_text);
    loadButtons(*this, _xml_doc);
    // Without this element both texts stay empty, and in the Timed mode start would then set an
    // empty task text.
    if (iXML* task = child(_xml_doc, "TastCompletedText"))
    {
        m_task_text->loadXML(task);
        m_task_reached_text = (*task)[u"PositiveString"];
        m_task_missed_text = (*task)[u"NegativeString"];
    }
    if (iXML* task = child(_xml_doc, "TastCompletedPic"))
    {
        m_task_picture->loadXML(task);
        m_task_reached_picture = firstWord((*task)[u"PositivePic"]);
        m_task_missed_picture = firstWord((*task)[u"NegativePic"]);
    }
    GUARD_END("void cLevelAchievements::loadXML( iXML *xml_doc )")
}

// Multiplies the rate by just under the number of icons and rounds down. With 5 icons the factor
// is 4.9999: a rate of 0.5 gives 2.49995 and so icon 2, and a rate of 1 gives 4.9999 and so icon
// 4, the last, where a factor of 5 would step past it.
Int cLevelAchievements::moodIconIndex(Float _rate, std::size_t _icons)
{
    // Needed before the clamp too: with no icons its upper bound would be -1, below the lower one,
    // which std::clamp does not allow.
    if (_icons == 0)
        return -1;
    // The rate's range spread evenly over the icons; a rate outside 0 to 1
    // stays on the first or the last.
    const Int index = Int(std::floor(_rate * (Float(_icons - 1) + 0.9999f)));
    return std::clamp(index, Int(0), Int(_icons) - 1);
}

void cLevelAchievements::start(Int _day_score)
{
    GUARD_BEGIN
    ++m_start_count;
    // The score and the start count are recorded even without a level; in that case nothing is
    // filled in and the dialog does not appear.
    m_day_score = _day_score;
    cGame* game = m_game;
    if (!game)
        return;
    const cGameConfig& config = getGameConfig();

    // Stays empty when the index is outside the configured names; the date then shows the day of
    // the month alone, after a space.
    WString week_day;
    const Int week_day_index = game->getWeekDay();
    if (week_day_index >= 0 && std::size_t(week_day_index) < config.week_days_c.size())
        week_day = config.week_days_c[std::size_t(week_day_index)];
    m_date_text->setText(week_day + u" " + toWString(game->getDayOfMonth()));
    m_satisfied_text->setText(toWString(game->getServedToday()) + u"/" +
                              toWString(game->getClientsNumber()));
    // The call fills three counts, of which only the player's drinks are shown.
    Int staff_drinks = 0, player_drinks = 0, total_player_drinks = 0;
    game->getGatheredDrinks(staff_drinks, player_drinks, total_player_drinks);
    m_drinks_text->setText(toWString(player_drinks));
    writeLogLine(u"game", "Results shown: " + toUTF8(m_date_text->getText()) + ", served " +
                              toUTF8(m_satisfied_text->getText()));

    // An index of -1 leaves the picture as the layout loaded it.
    const Int icon = moodIconIndex(game->getClientsPleasureRate(), m_mood_icons.size());
    if (icon >= 0)
        m_mood_picture->cState::setPicture(m_mood_icons[std::size_t(icon)]);

    // Stays true outside the Timed mode, so that there the closing sound depends on the profit
    // alone.
    Bool task_reached = true;
    if (config.isTimedMode())
    {
        // Whatever its name suggests, this value is used as the money goal. A score of 120 against
        // 100 shows "120/100" and counts as reached, and so does a score exactly equal to the
        // goal.
        const Int goal = game->getDayClientsCount();
        m_money_text->setText(toWString(_day_score) + u"/" + toWString(goal));
        task_reached = _day_score >= goal;
        m_task_text->setText(task_reached ? m_task_reached_text : m_task_missed_text);
        m_task_picture->cState::setPicture(task_reached ? m_task_reached_picture
                                                        : m_task_missed_picture);
    }
    else
        m_money_text->setText(toWString(_day_score));

    // Expenses is the day's total and already includes the salaries. Electricity and foodstuff are
    // fetched because the call returns them, but they are not used below.
    Int expenses = 0, salaries = 0, electricity = 0, foodstuff = 0;
    game->getDayResults(expenses, salaries, electricity, foodstuff);
    m_salary_text->setText(toWString(salaries));
    // What the total holds besides the salaries: a continued day keeps the
    // total and the salaries but not the electricity and foodstuff figures,
    // so their sum would not add up there.
    m_other_expenses_text->setText(toWString(expenses - salaries));
    const Int profit = _day_score - expenses;
    m_profit_text->setText(toWString(profit));
    // The shown balance stops at zero while the profit line keeps the full loss. With a score of
    // 100, expenses of 180 and a global score of 50, the profit shows -80 and the balance 0, not
    // -30.
    const Int balance = std::max(game->getGlobalScore() + profit, Int(0));
    m_balance_text->setText(toWString(balance));
    writeLogLine(u"game", "Results' money: " + toUTF8(m_money_text->getText()) + ", salaries " +
                              toUTF8(m_salary_text->getText()) + ", other expenses " +
                              toUTF8(m_other_expenses_text->getText()) + ", profit " +
                              toUTF8(m_profit_text->getText()) + ", balance " +
                              toUTF8(m_balance_text->getText()));

    // Done at each start and not on loading, because close takes the click handler away from the
    // button that was pressed.
    connectButtons(*this);
    // The layout's file name without its folder and kind names the screen.
    const std::size_t name = m_layout.rfind('/') + 1;
    // For "UI/Achievements_Timed.xml" the name starts at 3 and the last dot is at 21, so 18
    // characters remain: "Achievements_Timed".
    const String screen = m_layout.substr(name, m_layout.rfind('.') - name);
    writeLogLine(u"game", "Buttons shown: " + screen + ": " + describeButtons(*this));
    alphaShow();

    if (cGameSounds* sounds = getGameSounds())
    {
        // Breaking even is not enough: a profit of 0 plays the bad ending, as does a missed goal
        // with a profit.
        if (profit > 0 && task_reached)
            sounds->playImmediately("end_of_level_good", true, config.music_fade_time);
        else
            sounds->playImmediately("end_of_level_bad", true, 3.5f);
    }
    GUARD_END("void cLevelAchievements::start( Int day_score )")
}

// Turns a pressed button into its dialog, or null when the press must not count. It does not start
// the fade itself; the handlers do, which lets Replay set its flag first.
cLevelAchievements* cLevelAchievements::close(cView* _btn)
{
    if (!_btn)
        return nullptr;
    auto* results = dynamic_cast<cLevelAchievements*>(_btn->getParent());
    // The first choice counts: while fading out nothing changes it.
    if (!results || results->isClosing())
        return nullptr;
    // Removes only this button's click handler. The other button and the keys, which are bound to
    // s_onOkButton directly, are held off by the isClosing test once the fade has begun.
    if (auto* button = dynamic_cast<cButtonPrototype*>(_btn))
        button->setClickCallback(nullptr);
    return results;
}

void cLevelAchievements::s_onOkButton(cView* _btn)
{
    GUARD_BEGIN
    if (cLevelAchievements* results = close(_btn))
        results->alphaHide();
    GUARD_END("void cLevelAchievements::s_onOkButton( cView* btn )")
}

void cLevelAchievements::s_onReplayButton(cView* _btn)
{
    GUARD_BEGIN
    if (cLevelAchievements* results = close(_btn))
    {
        // Set before the fade starts, since onAlphaHide reads it to decide whether the day
        // advances.
        results->m_replay = true;
        results->alphaHide();
    }
    GUARD_END("void cLevelAchievements::s_onReplayButton( cView* btn )")
}

void cLevelAchievements::onAlphaHide()
{
    GUARD_BEGIN
    cAlphaBack::onAlphaHide();
    cGame* game = m_game;
    if (!game)
        return;
    // The progress must be exactly 1, so a value even slightly below it ends the level in the
    // normal way.
    if (game->getTasksProgress() == 1.0f && !game->isNewStarShown())
    {
        // The star dialog takes over from here and has the level rebuilt itself when it closes
        // after a finished day, so the level must not be destroyed on this path.
        game->showGotNewStarPanel();
        return;
    }
    game->disable();
    // The level and this dialog with it go; nothing of it is read after.
    game->destroyMe(!m_replay, true);
    GUARD_END("void cLevelAchievements::onAlphaHide()")
}

void cLevelAchievements::enabled()
{
    GUARD_BEGIN
    cAlphaBack::enabled();
    // The OK button is passed because close finds the dialog through the button's parent.
    m_keys.bind(&cLevelAchievements::s_onOkButton, m_ok_btn);
    GUARD_END("void cLevelAchievements::enabled()")
}

void cLevelAchievements::disabled()
{
    GUARD_BEGIN
    cAlphaBack::disabled();
    m_keys.unbind();
    GUARD_END("void cLevelAchievements::disabled()")
}

void cLevelAchievements::disableUnderExitPanel()
{
    GUARD_BEGIN
    disable();
    // The buttons are switched separately from the dialog, and enableUnderExitPanel must undo
    // both.
    enableButtons(*this, false);
    GUARD_END("void cLevelAchievements::disableUnderExitPanel()")
}

void cLevelAchievements::enableUnderExitPanel()
{
    GUARD_BEGIN
    enable();
    enableButtons(*this, true);
    // The test leaves a day that is still running unpaused by this call.
    if (m_game && m_game->isLevelFinished())
        m_game->pause();
    GUARD_END("void cLevelAchievements::enableUnderExitPanel()")
}
