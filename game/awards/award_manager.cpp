/*
 * Decides when awards are earned and announces them one at a time. Counters and obtained flags
 * live in the profile under each award's id, while the manager holds the needed amounts and a
 * queue of award views. addAwardCounter leads to checkAward, which tests the goal and calls
 * setAward; that saves the profile and queues a view through addNewAward. tryShowAwardPanel shows
 * the oldest view, and onAwardPanelClosed moves on to the next until the queue is empty and the
 * stored handler is called.
 */
#include "awards/award_manager.h"

#include <algorithm>
#include <limits>

#include "awards/award.h"
#include "awards/award_info_panel.h"
#include "awards/awards_room.h"
#include "base/error.h"
#include "base/from_string.h"
#include "base/log.h"
#include "effects/game_sounds.h"
#include "files/xml.h"
#include "level/game.h"
#include "level/game_config.h"
#include "profiles/profile.h"
#include "resources/held_resource.h"
#include "resources/resource_manager.h"
#include "ui/scavenger.h"

using namespace Engine;

namespace
{

// The position in this table is the award's enum value, not the number in its name: there is no
// 07, so index 5 is AWARD06 and index 6 is AWARD08. The ids are also the profile's keys, so
// renaming one would cut the award off from what is stored under the old name.
const char* const kAwardIds[kAwardsCount] = {
    "AWARD01_X_CLIENTS_SERVICED",
    "AWARD02_X_DRINKS_DONE",
    "AWARD03_ALL_RECIPES_BOUGHT",
    "AWARD04_X_MONEY_RECEIVED",
    "AWARD05_X_GARBAGE_BAGS_CLEANED",
    "AWARD06_GOT_ALL_UPGRADES",
    "AWARD08_STAR_VISITOR_HAPPY",
    "AWARD09_ONE_HOUR_GAME",
    "AWARD10_X_LEVELS_ALL_VISITORS_SERVED",
    "AWARD11_X_ORDERS_DELIVERED",
    "AWARD12_NO_CLICK_ALL_DAY",
    "AWARD13_FRIDAY_13",
    "AWARD14_X_DRINKS_DAMAGED",
    "AWARD15_FOR_RESTORATION",
    "AWARD16_STAR1",
    "AWARD17_STAR2",
    "AWARD18_STAR3",
    "AWARD19_STAR4",
    "AWARD20_STAR5",
};

// Made once, from the 8-bit ids, and constant afterwards.
const std::vector<WString>& awardIds()
{
    static const std::vector<WString> s_ids = []
    {
        std::vector<WString> ids;
        for (const char* id : kAwardIds)
            ids.push_back(toWString(id));
        return ids;
    }();
    return s_ids;
}

}  // namespace

// The reference stays good while the program runs, as the list does not change once made. An index
// outside 0 to 18 makes at() throw; a negative one becomes a huge std::size_t and fails the same
// way.
const WString& getAwardId(Int _index)
{
    return awardIds().at(std::size_t(_index));
}

// The counter uses the same id as the obtained flag, which isAwardObtained reads as a Bool
// property.
UInt getAwardCounter(Int _index)
{
    GUARD_BEGIN
    return cProfile::getULongProperty(getAwardId(_index));
    GUARD_END("UInt getAwardCounter( Int award_index )")
}

void setAwardCounter(Int _index, UInt _value)
{
    GUARD_BEGIN
    cProfile::setULongProperty(getAwardId(_index), _value);
    GUARD_END("void setAwardCounter( Int award_index, UInt value )")
}

// The sum is unsigned, so a negative amount subtracts as long as the counter is large enough: 5
// and -2 give 3.
void addAwardCounter(Int _index, Int _amount)
{
    GUARD_BEGIN
    setAwardCounter(_index, getAwardCounter(_index) + UInt(_amount));
    // Has to follow the store, because checkAward reads the counter back from the profile.
    cAwardManager::checkAward(eAward(_index));
    GUARD_END("void addAwardCounter( Int award_index, Int value )")
}

namespace
{
// The largest Int stands for a Need the file did not give: never reached.
constexpr Int kNeverReached = std::numeric_limits<Int>::max();
}  // namespace

cAwardManager::cAwardManager() : cView(nullptr)
{
    GUARD_BEGIN
    for (Int i = 0; i < kAwardsCount; ++i)
    {
        m_awards[i].obtained = isAwardObtained(eAward(i));
        // Has to come before loadXML, which touches only the rows the file has an entry for; the
        // others keep this value.
        m_awards[i].need = kNeverReached;
    }
    cResourceManager* resources = getResourceManager();
    if (!resources)
        throw "Resource manager is not created.";
    m_info_panel = new cAwardInfoPanel(this);
    try
    {
        cHeldResource<iXML> document(resources->getXML("Awards/Awards.xml"));
        loadXML(document.get());
    }
    catch (...)
    {
        // No destructor runs for a manager that was never made.
        discard(m_info_panel, KORVANE_WHERE);
        throw;
    }
    GUARD_END("cAwardManager::cAwardManager()")
}

cAwardManager::~cAwardManager() noexcept
{
    // The destructor is noexcept, so an exception leaving it would end the program through
    // std::terminate. The two kinds caught below are logged instead.
    try
    {
        // The queued views are children of the panel, so they are discarded before it.
        for (cAward* award : m_new_awards)
            discard(award, KORVANE_WHERE);
        m_new_awards.clear();
        // The panel calls its manager back when it fades out: it cannot
        // outlive it.
        if (m_info_panel)
            discard(m_info_panel, KORVANE_WHERE);
        m_info_panel = nullptr;
    }
    catch (const String& _trail)
    {
        writeLogLine(u"error", _trail + "\ncAwardManager::~cAwardManager()");
    }
    catch (const char* _text)
    {
        writeLogLine(u"error", String(_text) + "\ncAwardManager::~cAwardManager()");
    }
}

void cAwardManager::setAward(eAward _award)
{
    GUARD_BEGIN
    if (isAwardObtained(_award))
        return;
    // The flag is written and the profile saved before the award is queued, so it does not depend
    // on the panel ever being shown. The test above keeps an award from being queued a second time
    // by this path.
    setAwardObtained(_award, true);
    if (cProfile* profile = getProfile())
        profile->save();
    // The stars are recorded, never announced.
    if (cAwardManager* manager = getAwardManager(); manager && _award < AWARD16_STAR1)
        manager->addNewAward(_award);
    GUARD_END("void cAwardManager::setAward( eAwardType award )")
}

void cAwardManager::checkAward(eAward _award)
{
    GUARD_BEGIN
    const cAwardManager* manager = getAwardManager();
    // The needed amounts live in the manager, so without one nothing can be judged and nothing is
    // granted.
    if (!manager || isAwardObtained(_award))
        return;
    switch (_award)
    {
    case AWARD01_X_CLIENTS_SERVICED:
    case AWARD02_X_DRINKS_DONE:
    case AWARD05_X_GARBAGE_BAGS_CLEANED:
    case AWARD10_X_LEVELS_ALL_VISITORS_SERVED:
    case AWARD11_X_ORDERS_DELIVERED:
    case AWARD14_X_DRINKS_DAMAGED:
        // The mark is tested separately because an unsigned counter can pass it: with 32-bit types
        // a counter of 3000000000 is above the largest Int, 2147483647, and would grant an award
        // that has no Need.
        if (manager->getNeed(_award) != kNeverReached &&
            getAwardCounter(_award) >= UInt(manager->getNeed(_award)))
            setAward(_award);
        break;
    case AWARD03_ALL_RECIPES_BOUGHT:
    {
        Int purchased = 0;
        Int fresh = 0;
        Int total = 0;
        cGame::getRecipesStatistic(purchased, fresh, total, WString());
        // Without the test for 0, an empty recipe list would count as complete, since 0 purchased
        // equals 0 in total.
        if (total != 0 && purchased == total)
            setAward(_award);
        break;
    }
    case AWARD04_X_MONEY_RECEIVED:
        // The level in progress counts too: a Need of 1000 is met by a global score of 900 and a
        // level score of 100. Without a game nothing is checked.
        if (const cGame* game = getGame())
            if (manager->getNeed(_award) <= game->getGlobalScore() + game->getLevelScore())
                setAward(_award);
        break;
    // For example, AWARD18_STAR3 lies 2 after AWARD16_STAR1, so it needs a shop level of 2 or
    // more.
    case AWARD16_STAR1:
    case AWARD17_STAR2:
    case AWARD18_STAR3:
    case AWARD19_STAR4:
    case AWARD20_STAR5:
        // The new-star dialog grants star n at café level n - 1.
        if (const cGame* game = getGame())
            if (game->getShopLevel() >= _award - AWARD16_STAR1)
                setAward(_award);
        break;
    // The other awards have no goal to test here, so addAwardCounter on one of them only counts.
    default:
        break;
    }
    GUARD_END("void cAwardManager::checkAward( eAwardType award )")
}

void cAwardManager::loadXML(iXML* _xml_doc)
{
    GUARD_BEGIN
    cView::loadXML(_xml_doc);
    iXML* awards = nullptr;
    if (!_xml_doc->get("Awards", awards))
        throw "cAwardManager::loadXML(): Awards is not found.";
    // The table has a row per award type: entries past the last type are
    // not ours to read.
    const UInt count = std::min(awards->getNodeCount(), UInt(kAwardsCount));
    for (UInt i = 0; i < count; ++i)
    {
        iXML* entry = nullptr;
        if (awards->get(i, entry))
            fromString(m_awards[i].need, (*entry)[u"Need"]);
    }
    GUARD_END("void cAwardManager::loadXML( iXML* xml_doc )")
}

void cAwardManager::getAwardProgressData(eAward _award, UInt& _done, UInt& _of) const
{
    GUARD_BEGIN
    switch (_award)
    {
    case AWARD04_X_MONEY_RECEIVED:
        _of = UInt(m_awards[_award].need);
        // With a game running, the sum is the one checkAward compares. Otherwise the larger of two
        // stored scores is used: 300 and 450 give 450.
        if (const cGame* game = getGame())
            _done = UInt(game->getGlobalScore() + game->getLevelScore());
        else
            _done = UInt(std::max(cProfile::getIntProperty(u"T_GlobaleScore"),
                                  cProfile::getIntProperty(u"R_GlobaleScore")));
        break;
    case AWARD09_ONE_HOUR_GAME:
        // Here _done is the time left, not the time played. With 3600 configured, a timer of 4000
        // is cut to 3600, so of - done gives 0 instead of wrapping around; a negative timer counts
        // as 0.
        _of = UInt(getGameConfig().one_hour_time);
        // A level's "OneHour" may start the timer above the configuration's
        // hour; the tip derives the time played as of - done.
        _done = std::min(UInt(std::max(getOneHourTimer(), 0.0f)), _of);
        break;
    // An award without a Need in the file reports the largest Int as _of, so a caller that shows
    // the numbers has to expect it.
    default:
        _of = UInt(m_awards[_award].need);
        _done = getAwardCounter(_award);
        break;
    }
    GUARD_END("void cAwardManager::getAwardProgressData( eAwardType award, UInt& done, UInt& of )")
}

Float getOneHourTimer()
{
    return cGame::s_oneHourTimer;
}

// Asks the profile and not the obtained field of m_awards, so the answer does not depend on a
// manager being there.
Bool cAwardManager::isAwardObtained(eAward _award)
{
    GUARD_BEGIN
    return cProfile::getBoolProperty(getAwardId(_award));
    GUARD_END("Bool cAwardManager::isAwardObtained( eAwardType award )")
}

void cAwardManager::setAwardObtained(eAward _award, Bool _obtained)
{
    GUARD_BEGIN
    cProfile::setBoolProperty(getAwardId(_award), _obtained);
    GUARD_END("void cAwardManager::setAwardObtained( eAwardType award, Bool obtained )")
}

void cAwardManager::addNewAward(eAward _award)
{
    GUARD_BEGIN
    m_awards[_award].obtained = true;
    // Repeats what setAward has done, for the sake of cheatAddAward, which comes here directly.
    setAwardObtained(_award, true);
    auto* award = new cAward(m_info_panel, _award);
    // The view is made when the award is earned but waits hidden and disabled until the panel
    // reaches it in the queue.
    award->hide();
    award->disable();
    m_new_awards.push_back(award);
    enable();
    GUARD_END("void cAwardManager::addNewAward( eAwardType award_type )")
}

// Returns false and changes nothing when no award is waiting. Otherwise it replaces the panel,
// shows the oldest queued award in the new one and returns true; the rest wait for
// onAwardPanelClosed.
Bool cAwardManager::tryShowAwardPanel()
{
    GUARD_BEGIN
    if (m_new_awards.empty())
        return false;
    m_panel_state = PANEL_NEW_AWARD;
    if (m_info_panel)
    {
        m_info_panel->setParent(nullptr);
        discard(m_info_panel, KORVANE_WHERE);
    }
    m_info_panel = new cAwardInfoPanel(this);
    // None of the queued views may go with the discarded panel.
    for (cAward* award : m_new_awards)
        award->setParent(m_info_panel);
    // Taken out of the queue before it is shown: the panel owns it from then on, and the manager's
    // destructor must not discard it as well.
    cAward* award = m_new_awards.front();
    m_new_awards.pop_front();
    m_info_panel->showAward(award);
    if (cGameSounds* sounds = getGameSounds())
        sounds->playImmediately("fanfare_bonus", true, getGameConfig().music_fade_time);
    return true;
    GUARD_END("Bool cAwardManager::tryShowAwardPanel()")
}

// With three awards waiting, closing the first and the second panel each brings up the next, and
// only closing the third resets the state and reaches the stored handler.
void cAwardManager::onAwardPanelClosed()
{
    GUARD_BEGIN
    if (tryShowAwardPanel())
        return;
    if (m_panel_state == PANEL_NEW_AWARD)
        m_panel_state = PANEL_NONE;
    if (m_on_panel_closed)
    {
        // A handler that stores a new one keeps it.
        const fOnPanelClosed handler = m_on_panel_closed;
        m_on_panel_closed = nullptr;
        handler(m_panel_closed_arg);
    }
    GUARD_END("void cAwardManager::onAwardPanelClosed()")
}

void cAwardManager::showAwardsRoom(fOnAwardsRoomPanelClosed _on_awards_room_panel_closed,
                                   cView* _awards_room_caller)
{
    GUARD_BEGIN
    m_on_awards_room_panel_closed = _on_awards_room_panel_closed;
    m_awards_room_caller = _awards_room_caller;
    // Kept so that onRoomClosed can go back to it: a room opened from the award panel returns to
    // PANEL_NEW_AWARD, and the remaining announcements go on from there.
    m_saved_panel_state = m_panel_state;
    m_panel_state = PANEL_AWARDS_ROOM;
    cAwards* room = getAwards();
    // A room that already exists is shown again as it is; the return handler is set only on one
    // made here.
    if (!room)
        room = (new cAwards(nullptr))->setOnReturn(&cAwardManager::s_onRoomClosed);
    room->alphaShow();
    GUARD_END("void cAwardManager::showAwardsRoom( fOnAwardsRoomPanelClosed on_closed, cView* caller )")
}

void cAwardManager::onRoomClosed()
{
    GUARD_BEGIN
    m_panel_state = m_saved_panel_state;
    m_saved_panel_state = PANEL_NONE;
    // Called after the state is restored, because the caller's handler may open a panel or the
    // room again and would otherwise have its new state overwritten.
    if (m_on_awards_room_panel_closed)
        m_on_awards_room_panel_closed(m_awards_room_caller);
    GUARD_END("void cAwardManager::onRoomClosed()")
}

// The room calls a static function, and the manager is looked up only then, so a room that closes
// when there is no manager does nothing.
void cAwardManager::s_onRoomClosed()
{
    GUARD_BEGIN
    if (cAwardManager* manager = getAwardManager())
        manager->onRoomClosed();
    GUARD_END("void cAwardManager::s_onRoomClosed()")
}

// Marks every award, the stars included, in the table and the profile, but queues no view, so no
// panel follows.
void cAwardManager::cheatGiveAllAwards()
{
    GUARD_BEGIN
    for (Int i = 0; i < kAwardsCount; ++i)
    {
        m_awards[i].obtained = true;
        setAwardObtained(eAward(i), true);
    }
    GUARD_END("void cAwardManager::cheatGiveAllAwards()")
}

// Skips the test in setAward, so an award the player already has, or a star, can be announced too.
// An index of 19 or more is ignored.
void cAwardManager::cheatAddAward(UInt _award_index)
{
    GUARD_BEGIN
    if (_award_index < UInt(kAwardsCount))
        addNewAward(eAward(_award_index));
    GUARD_END("void cAwardManager::cheatAddAward( UInt award_index )")
}

