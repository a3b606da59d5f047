// The level's clock, money and score: the day clock read from the client
// generator, the day's money and score, the global score across days, the
// payment effect, and the day's progress written into the player profile.

#include <string>

#include "base/error.h"
#include "base/log.h"
#include "clients/generator.h"
#include "effects/flying_icon_text.h"
#include "effects/game_sounds.h"
#include "hud/level_ui.h"
#include "level/game.h"
#include "level/game_config.h"
#include "level/mode_profile.h"

using namespace Engine;

Float cGame::getCurrentLevelTime() const
{
    return m_generator ? m_generator->getLevelTime() : 0.0f;
}

Float cGame::getMaxLevelTime() const
{
    return m_generator ? m_generator->getMaxLevelTime() : 0.0f;
}

void cGame::onLevelTimeExpired()
{
    GUARD_BEGIN
    m_level_time_expired = true;
    // Clients still in the café after closing time change mood at this speed.
    if (m_mood_speed_factor)
        m_mood_speed_factor->set(getGameConfig().end_of_day_mood_speed_factor);
    GUARD_END("void cGame::onLevelTimeExpired()")
}

Int cGame::addScore(Int _delta)
{
    GUARD_BEGIN
    m_level_score += _delta;
    if (m_level_ui)
        m_level_ui->updateScoreText();
    return m_level_score;
    GUARD_END("Int cGame::addScore( Int delta )")
}

void cGame::addCash(Int _cash)
{
    GUARD_BEGIN
    m_earned_money += _cash;
    checkTaskImplementation_EarnXMoney();
    GUARD_END("void cGame::addCash( Int cash )")
}

Int cGame::addExpenses(Int _money)
{
    GUARD_BEGIN
    m_total_expenses += _money;
    addScore(-_money);
    return m_total_expenses;
    GUARD_END("Int cGame::addExpenses( Int money )")
}

void cGame::startPaymentEffect(const Vector2& _pos, WString _txt, WString _tip)
{
    GUARD_BEGIN
    // The effect removes itself when its flight ends.
    const auto* effect =
        new cFlyingIconText(this, _pos, _txt, _tip, 0, false, "Effects/FlyingIconText.xml", true);
    // The log is only a record: one that cannot be written must not stop the
    // payment.
    try
    {
        if (cLogManager* logs = getLogManager())
            logs->getLog(u"game", false, true)
                ->printf("Payment shown: %s %s at %.0f %.0f\n", toUTF8(_txt).c_str(),
                         toUTF8(_tip).c_str(), Double(effect->getPosition().x),
                         Double(effect->getPosition().y));
    }
    catch (...)
    {
    }
    if (cGameSounds* sounds = getGameSounds())
        sounds->playSingle("cashier_money", 0.1f, 0.0f);
    GUARD_END("void cGame::startPaymentEffect( const Vector2& pos, WString txt, WString tip )")
}

void cGame::changeGlobalScore(Int _delta)
{
    GUARD_BEGIN
    m_global_score += _delta;
    if (m_global_score < 0)
        m_global_score = 0;
    if (m_level_ui)
        m_level_ui->updateScoreText();
    GUARD_END("void cGame::changeGlobalScore( Int delta )")
}

void cGame::saveScoreToProfile(Bool _save) const
{
    GUARD_BEGIN
    setModeProfileInt(u"GlobaleScore", m_global_score);
    if (_save)
        saveModeProfile();
    GUARD_END("void cGame::saveScoreToProfile( Bool save ) const")
}

void cGame::saveLevelToProfile()
{
    GUARD_BEGIN
    setModeProfileBool(u"IncrementDay", true);
    const Int profit = m_level_score - m_total_expenses;
    // The global score takes the profit alone, and never drops below 0.
    const Int level_score = m_level_score;
    m_level_score = 0;
    changeGlobalScore(profit);
    m_level_score = level_score;
    setModeProfileInt(u"GlobaleScore", m_global_score);
    const std::string day = std::to_string(getTotalDayIndex());
    setModeProfileInt(WString(u"Profit") + WString(day.begin(), day.end()), profit);
    setModeProfileInt(u"Task_SERVICE_X_CLIENTS", m_served_clients);
    setModeProfileInt(u"Task_DELIVERY_X_ORDERS", m_delivered_orders);
    setModeProfileInt(u"Task_EARN_X_MONEY", m_earned_money);
    setModeProfileInt(u"Task_GATHER_X_DRINKS", m_total_player_drinks);
    saveTaskDiaryToProfile();
    GUARD_END("void cGame::saveLevelToProfile()")
}
