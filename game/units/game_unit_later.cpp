// The unit operations whose behaviour comes with the units' behaviour: hot
// spots. Until then each does the least that keeps its callers safe: no hot
// spot is ever offered.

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
