#pragma once
// The player's awards: the 19 award ids, the counters and obtained flags the
// current profile keeps under them, and the award manager that compares the
// counters with the Needs of "Awards/Awards.xml", records a grant in the
// profile, saves it and announces the award in a new-award panel
// (award_info_panel.h) with a fanfare.
//
// The counter of an award is the profile's ULong under the award's id, its
// obtained flag the profile's Bool under the same id; reading either adds it
// to the profile (false, 0) when absent. Only a grant writes the profile file.

#include <list>

#include "base/engine_string.h"
#include "base/singleton.h"
#include "base/types.h"
#include "ui/view.h"


// Award types: the index into the id table. The numbers in the ids skip 07.
enum eAward : Engine::Int
{
    AWARD01_X_CLIENTS_SERVICED = 0,
    AWARD02_X_DRINKS_DONE = 1,
    AWARD03_ALL_RECIPES_BOUGHT = 2,
    AWARD04_X_MONEY_RECEIVED = 3,
    AWARD05_X_GARBAGE_BAGS_CLEANED = 4,
    AWARD06_GOT_ALL_UPGRADES = 5,
    AWARD08_STAR_VISITOR_HAPPY = 6,
    AWARD09_ONE_HOUR_GAME = 7,
    AWARD10_X_LEVELS_ALL_VISITORS_SERVED = 8,
    AWARD11_X_ORDERS_DELIVERED = 9,
    AWARD12_NO_CLICK_ALL_DAY = 10,
    AWARD13_FRIDAY_13 = 11,
    AWARD14_X_DRINKS_DAMAGED = 12,
    AWARD15_FOR_RESTORATION = 13,
    AWARD16_STAR1 = 14,
    AWARD17_STAR2 = 15,
    AWARD18_STAR3 = 16,
    AWARD19_STAR4 = 17,
    AWARD20_STAR5 = 18,
};
constexpr Engine::Int kAwardsCount = 19;

// The id of the award type (0 to 18), which is also its profile key.
const Engine::WString& getAwardId(Engine::Int _index);
// The award's counter in the current profile.
Engine::UInt getAwardCounter(Engine::Int _index);
// Stores the counter; no check follows.
void setAwardCounter(Engine::Int _index, Engine::UInt _value);
// Adds to the counter (modulo 2^32), then runs the award's check.
void addAwardCounter(Engine::Int _index, Engine::Int _amount);

class cAward;
class cAwardInfoPanel;

// One per chosen profile: the main menu makes a new one whenever a profile
// becomes current. Without parent and without anything to draw; the panels
// it announces awards in and the awards room are top-level views of their own.
class cAwardManager : public Engine::cView, public Engine::cSingleton<cAwardManager>
{
public:
    using eAwardType = eAward;
    // The handler run once when the announcements end, with its argument.
    using fOnPanelClosed = void (*)(Engine::cView* _arg);
    // How the awards room's opener is called back, with its own view.
    using fOnAwardsRoomPanelClosed = void (*)(Engine::cView* _caller);

    // Copies the profile's flags, makes the first (hidden) new-award panel
    // and reads "Awards/Awards.xml". Throws "Object already exist." while
    // another manager exists.
    cAwardManager();
    // Discards the awards never announced and the current panel, which
    // would otherwise outlive the manager it calls back.
    ~cAwardManager() noexcept override;

    // The view keys of the root, then the Needs from the children of
    // "Awards", by position; at most 19 are read, and an award the file
    // leaves without one is never reached. Throws when the root has no
    // "Awards".
    void loadXML(Engine::iXML* _xml_doc) override;
    Engine::Int getNeed(eAward _award) const { return m_awards[_award].need; }

    static Engine::Bool isAwardObtained(eAward _award);
    static void setAwardObtained(eAward _award, Engine::Bool _obtained);
    // Grants the award when its condition is met: a counter (or, for the
    // money award, the player's money) at its Need, every recipe bought, or
    // for a star the café level at the star's. The others are granted only
    // by their reporters. Without a manager nothing is granted.
    static void checkAward(eAward _award);
    // Grants the award unless the profile has it already: stores its flag,
    // saves the profile and queues the award's view (never a star's).
    // Without a manager only the flag is stored and saved.
    static void setAward(eAward _award);

    // Queues a hidden, disabled view of the award under the current panel.
    void addNewAward(eAward _award);
    Engine::Bool hasNewAwards() const { return !m_new_awards.empty(); }
    // The views waiting for their panel, first earned first.
    const std::list<cAward*>& getNewAwards() const { return m_new_awards; }
    // Announces the first queued award in a new panel with the fanfare;
    // false when nothing is queued.
    Engine::Bool tryShowAwardPanel();
    // The panel was dismissed: the next award is announced, or the state
    // goes back to nothing and the closing handler runs once.
    void onAwardPanelClosed();
    void setOnPanelClosed(fOnPanelClosed _handler, Engine::cView* _arg)
    {
        m_on_panel_closed = _handler;
        m_panel_closed_arg = _arg;
    }
    Engine::Bool isImmediateShow() const { return m_immediate_show; }
    void setImmediateShow(Engine::Bool _flag) { m_immediate_show = _flag; }
    // What the manager shows; the values are the ones callers compare.
    enum ePanelState : Engine::Int
    {
        PANEL_NONE = 0,
        PANEL_NEW_AWARD = 1,
        PANEL_AWARDS_ROOM = 2,
    };
    ePanelState getPanelState() const { return m_panel_state; }
    cAwardInfoPanel* getAwardInfoPanel() const { return m_info_panel; }

    // Opens the awards room (made on the first opening) and fades it in;
    // when it is left the state goes back and the caller's function is
    // called with the caller.
    void showAwardsRoom(fOnAwardsRoomPanelClosed _on_awards_room_panel_closed,
                        Engine::cView* _awards_room_caller);
    void onRoomClosed();
    static void s_onRoomClosed();

    // The figures of the award's tip: the counter (the money, for the money
    // award) of its Need; for the hour's award the seconds left of the
    // configuration's hour, never more than the hour.
    void getAwardProgressData(eAward _award, Engine::UInt& _done, Engine::UInt& _of) const;

    // Every award obtained, without a save or an announcement.
    void cheatGiveAllAwards();
    // Queues the award of that index; nothing for an index past the types.
    void cheatAddAward(Engine::UInt _award_index);

private:
    struct sAward
    {
        // The profile's flag as this manager last knew it; no decision reads it.
        Engine::Bool obtained = false;
        Engine::Int need = 0;
    };

    sAward m_awards[kAwardsCount];
    std::list<cAward*> m_new_awards;
    cAwardInfoPanel* m_info_panel = nullptr;
    fOnPanelClosed m_on_panel_closed = nullptr;
    Engine::cView* m_panel_closed_arg = nullptr;
    fOnAwardsRoomPanelClosed m_on_awards_room_panel_closed = nullptr;
    Engine::cView* m_awards_room_caller = nullptr;
    ePanelState m_panel_state = PANEL_NONE;
    ePanelState m_saved_panel_state = PANEL_NONE;
    Engine::Bool m_immediate_show = false;
};

// The current profile's award manager; none before a profile is chosen.
inline cAwardManager* getAwardManager()
{
    return cAwardManager::instance();
}

// Seconds of play left until the hour's award.
Engine::Float getOneHourTimer();
