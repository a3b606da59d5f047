// The unit operations whose behaviour comes with the units' behaviour: hot
// spots, saved records, the mouse, the upgrade buttons and the wink. Until
// then each does the least that keeps its callers safe: no hot spot is ever
// offered, nothing is saved or read, no wink ever runs.

#include "units/game_unit.h"

using namespace Engine;

// ---- hot spots ----

void cGameUnit::createHotSpot(eHotSpotType /*_hopspot_type*/) {}
void cGameUnit::deleteHotSpot(Bool /*_is_outer_reason*/) {}
void cGameUnit::updateHotSpot() {}
void cGameUnit::onProcessing() {}

Float cGameUnit::adjustPriority(Float /*_delta*/)
{
    return m_priority;
}

Vector2 cGameUnit::getHotSpotPosition()
{
    return getPosition();
}

WString cGameUnit::toString(cStaffUnitPtr /*_staff*/, Bool /*_with_suitability*/)
{
    return WString();
}

void cGameUnit::loadHotSpotXML(iXML* /*_xml_doc*/) {}

Bool cGameUnit::isHotSpotProcessed()
{
    return m_has_hot_spot && m_processing;
}

void cGameUnit::loadHotSpotXML(eHotSpotType /*_hotspot_tupe*/) {}
void cGameUnit::setPriority(Float /*_priority*/) {}
void cGameUnit::acceptProcessing(cStaffUnitPtr /*_staff*/) {}
void cGameUnit::returnProcessing(Bool /*_is_outer_reason*/) {}

Float cGameUnit::getDistanceToHotSpot(Vector2 /*_point*/)
{
    return 0.0f;
}

eHotSpotCondition cGameUnit::defineHSConditionByTable(cTableUnitCPtr /*_table*/)
{
    return HSC_NoCondition;
}

eHotSpotCondition cGameUnit::defineReplenishShowcaseHSConditionByBox(cProductBoxUnitCPtr /*_box*/)
{
    return HSC_NoCondition;
}

void cGameUnit::showCursorDiagnostics() {}
void cGameUnit::hideCursorDiagnostics() {}

cGameUnit* cGameUnit::setHotSpotCondition(eHotSpotCondition _condition)
{
    m_hot_spot_condition = _condition;
    return this;
}

void cGameUnit::setProcessingStaff(cStaffUnitPtr _staff)
{
    m_processing_staff = _staff;
}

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
