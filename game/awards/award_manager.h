#pragma once
// The player's awards as far as they go so far: the 19 award ids, the counters and
// obtained flags the current profile keeps under them, and an award manager
// that records a grant in the profile. There is no award panel yet: the
// queue of newly earned awards is filled only by its callers (queueNewAward),
// showing one only sets the panel state, and no counter is compared with a
// Need, so a counter never grants its award.
//
// The counter of an award is the profile's ULong under the award's id, its
// obtained flag the profile's Bool under the same id; reading either adds it
// to the profile (false, 0) when absent. Nothing here writes the profile file.

#include <vector>

#include "base/engine_string.h"
#include "base/types.h"

namespace Engine
{
class cView;
}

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

class cAwardManager
{
public:
    using eAwardType = eAward;
    // The handler a closed award panel calls, with the argument given.
    using fOnPanelClosed = void (*)(void* _arg);

    // Grants the award unless the profile has it already: stores its flag.
    void setAward(eAward _award);
    Engine::Bool isObtained(eAward _award) const { return isAwardObtained(_award); }
    // Every award this manager granted, in the order granted.
    const std::vector<eAward>& getObtained() const { return m_obtained; }

    static Engine::Bool isAwardObtained(eAward _award);
    static void setAwardObtained(eAward _award, Engine::Bool _obtained);

    // The award's Need check; there are no Needs yet, so it grants nothing
    // and only keeps the award asked about.
    void checkAward(eAward _award) { m_checked.push_back(_award); }
    // The awards checkAward was asked about, oldest first.
    const std::vector<eAward>& getCheckedAwards() const { return m_checked; }

    // The newly earned awards waiting for their panel, oldest first.
    void queueNewAward(eAward _award) { m_new_awards.push_back(_award); }
    Engine::Bool hasNewAwards() const { return !m_new_awards.empty(); }
    // 0 nothing shown, 1 the new-award panel, 2 the awards room.
    Engine::Int getPanelState() const { return m_panel_state; }
    // Shows the panel of the next queued award (it leaves the queue);
    // whether one was shown.
    Engine::Bool tryShowAwardPanel();
    // The award shown, -1 when none.
    Engine::Int getShownAward() const { return m_shown_award; }
    // The shown panel closed: the next queued award is shown; when none is
    // left the state goes back to nothing and the closing handler, when one
    // is stored, is cleared and called once.
    void onAwardPanelClosed();
    // The award info panel, which the manager holds at most one of; none
    // unless a caller (a test) sets it.
    Engine::cView* getAwardInfoPanel() const { return m_award_info_panel; }
    void setAwardInfoPanel(Engine::cView* _panel) { m_award_info_panel = _panel; }
    // Forgets the queue, the panel and the handler (between tests).
    void resetPanels();
    Engine::Bool isImmediateShow() const { return m_immediate_show; }
    void setImmediateShow(Engine::Bool _flag) { m_immediate_show = _flag; }
    void setOnPanelClosed(fOnPanelClosed _handler, void* _arg)
    {
        m_on_panel_closed = _handler;
        m_on_panel_closed_arg = _arg;
    }
    fOnPanelClosed getOnPanelClosed() const { return m_on_panel_closed; }
    // The awards room: the panel state is 2 until the next frame, which
    // restores the state before and calls _on_close with _caller. The room
    // itself comes later.
    void showAwardsRoom(fOnPanelClosed _on_close, void* _caller);
    void restorePanelState(Engine::Int _state) { m_panel_state = _state; }

private:
    std::vector<eAward> m_obtained;
    Engine::Bool m_immediate_show = false;
    fOnPanelClosed m_on_panel_closed = nullptr;
    void* m_on_panel_closed_arg = nullptr;
    std::vector<eAward> m_new_awards;
    std::vector<eAward> m_checked;
    Engine::Int m_panel_state = 0;
    Engine::Int m_shown_award = -1;
    Engine::cView* m_award_info_panel = nullptr;
};

// The developer cheats: its all-upgrades mode is off at construction.
// Nothing in the game creates one; a caller (a test) may set it.
class cCheats
{
public:
    Engine::Bool isAllUpgradesMode() const { return m_all_upgrades; }
    void setAllUpgradesMode(Engine::Bool _on) { m_all_upgrades = _on; }

private:
    Engine::Bool m_all_upgrades = false;
};
// The developer cheats object, or none.
cCheats* getCheats();
void setCheats(cCheats* _cheats);

// The process's award manager.
cAwardManager& getAwardManager();
