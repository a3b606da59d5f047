#include "awards/award_manager.h"

#include "base/error.h"
#include "profiles/profile.h"
#include "ui/scavenger.h"
#include "ui/view.h"

using namespace Engine;

namespace
{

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

const WString& getAwardId(Int _index)
{
    return awardIds().at(std::size_t(_index));
}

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

void addAwardCounter(Int _index, Int _amount)
{
    GUARD_BEGIN
    setAwardCounter(_index, getAwardCounter(_index) + UInt(_amount));
    getAwardManager().checkAward(eAward(_index));
    GUARD_END("void addAwardCounter( Int award_index, Int value )")
}

void cAwardManager::setAward(eAward _award)
{
    GUARD_BEGIN
    if (isAwardObtained(_award))
        return;
    setAwardObtained(_award, true);
    m_obtained.push_back(_award);
    GUARD_END("void cAwardManager::setAward( eAwardType award )")
}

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

cAwardManager& getAwardManager()
{
    static cAwardManager s_manager;
    return s_manager;
}

Bool cAwardManager::tryShowAwardPanel()
{
    if (m_new_awards.empty())
        return false;
    m_shown_award = m_new_awards.front();
    m_new_awards.erase(m_new_awards.begin());
    m_panel_state = 1;
    return true;
}

void cAwardManager::onAwardPanelClosed()
{
    GUARD_BEGIN
    if (tryShowAwardPanel())
        return;
    m_panel_state = 0;
    m_shown_award = -1;
    if (m_on_panel_closed)
    {
        const fOnPanelClosed handler = m_on_panel_closed;
        void* arg = m_on_panel_closed_arg;
        m_on_panel_closed = nullptr;
        m_on_panel_closed_arg = nullptr;
        handler(arg);
    }
    GUARD_END("void cAwardManager::onAwardPanelClosed()")
}

namespace
{

// Stands in for the room for one frame, then closes it.
class cAwardsRoomStandIn : public cView
{
public:
    cAwardsRoomStandIn(cAwardManager::fOnPanelClosed _on_close, void* _caller, Int _state_before)
        : cView(nullptr), m_on_close(_on_close), m_caller(_caller), m_state_before(_state_before)
    {
        show();
        enable();
    }
    void process() override
    {
        GUARD_BEGIN
        if (m_closed)
            return;
        m_closed = true;
        disable();
        discard(this, "cAwardsRoomStandIn::process()");
        getAwardManager().restorePanelState(m_state_before);
        if (m_on_close)
            m_on_close(m_caller);
        GUARD_END("cAwardsRoomStandIn::process()")
    }

private:
    cAwardManager::fOnPanelClosed m_on_close;
    void* m_caller;
    Int m_state_before;
    Bool m_closed = false;
};

}  // namespace

void cAwardManager::showAwardsRoom(fOnPanelClosed _on_close, void* _caller)
{
    GUARD_BEGIN
    const Int before = m_panel_state;
    m_panel_state = 2;
    new cAwardsRoomStandIn(_on_close, _caller, before);
    GUARD_END("void cAwardManager::showAwardsRoom(fOnPanelClosed on_close, void* caller)")
}

void cAwardManager::resetPanels()
{
    m_new_awards.clear();
    m_checked.clear();
    m_panel_state = 0;
    m_shown_award = -1;
    m_award_info_panel = nullptr;
    m_on_panel_closed = nullptr;
    m_on_panel_closed_arg = nullptr;
    m_immediate_show = false;
}

namespace
{
cCheats* s_cheats = nullptr;
}

cCheats* getCheats()
{
    return s_cheats;
}

void setCheats(cCheats* _cheats)
{
    s_cheats = _cheats;
}
