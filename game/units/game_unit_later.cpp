// The unit operations whose behaviour comes with the units' behaviour: saved
// records, the mouse, the upgrade buttons and the wink. Until then each does
// the least that keeps its callers safe: nothing is saved or read, no wink
// ever runs.

#include "units/game_unit.h"

using namespace Engine;

// ---- saved records ----

void cGameUnit::save(iFile& /*_saver*/) {}
void cGameUnit::load(iFile& /*_loader*/) {}
void cGameUnit::post_load() {}
void cGameUnit::memorizeActivity() {}
void cGameUnit::s_save(iFile& /*_saver*/) {}

cGameUnitPtr cGameUnit::s_load(iFile& /*_loader*/)
{
    return cGameUnitPtr();
}

cGameUnit* cGameUnit::getUnitByName(const WString _name, const UNITS_SET& _units)
{
    for (cGameUnit* unit : _units)
        if (unit->getName() == _name)
            return unit;
    return nullptr;
}

void cGameUnit::restorePriorytyOfLoadedHotSpot() {}

// ---- clicks and upgrade buttons ----

void cGameUnit::clicked(cViewStateButton* /*_item*/) {}
void cGameUnit::unclicked(cViewStateButton* /*_item*/) {}
void cGameUnit::item_clicked(cViewStateButton* /*_item*/) {}
void cGameUnit::item_unclicked(cViewStateButton* /*_item*/) {}
void cGameUnit::item_hovered(cViewStateButton* /*_item*/) {}
void cGameUnit::item_unhovered(cViewStateButton* /*_item*/) {}

Bool cGameUnit::isOverlayableAndClickable() const
{
    return true;
}

Bool cGameUnit::isItemOverlayableAndClickable(const cViewStateButton* /*_item*/) const
{
    return true;
}

void cGameUnit::setGlow(cViewStateButton* /*_item*/, Bool /*_glow*/) {}

void cGameUnit::setClickability(Bool _flag)
{
    m_clickability = _flag;
}

void cGameUnit::setInactive(const Bool& /*_v*/) {}

Int cGameUnit::getAvailableFromStar(Int /*_current_star*/, Int /*_target_level_upgrade*/) const
{
    return -1;
}

void cGameUnit::createUpgradeButtons() {}
void cGameUnit::discardUpgradeButtons() {}
void cGameUnit::showhideUpgradeButtons() {}
void cGameUnit::endisUpgradeButton() {}
void cGameUnit::s_onHoverUpgradeButton(cView* /*_btn*/) {}
void cGameUnit::s_onUnhoverUpgradeButton(cView* /*_btn*/) {}
void cGameUnit::s_onClickUpgradeButton(cView* /*_btn*/) {}

// ---- the wink ----

void cGameUnit::resetWinksEffect() {}

Float cGameUnit::getWinksPeriod()
{
    return 0.5f;
}

void cGameUnit::updateAlphaForWinksEffect(Float /*_alpha*/, Bool /*_reverse_appearance_direction*/,
                                          Bool /*_last_update*/)
{
}

void cGameUnit::wink() {}
void cGameUnit::processWinksEffect() {}

void cGameUnit::setWinksFinishedCallback(void* _data, fWinksFinished _callback)
{
    m_winks_finished_data = _data;
    m_winks_finished = _callback;
}
