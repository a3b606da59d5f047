// Hot spots: the jobs units offer the staff. A hot spot is a group of the
// offering unit's fields; while it is offered the unit is listed in the
// base's three hot-spot sets (all, free, processed) by unique id, beside the
// sets of its own class that the staff's job search reads. Its priority,
// always in [0, 7.999999], starts at the type's value from "HotSpots.xml"
// and grows by the type's speed per second of game time while no staff
// member works on it.

#include <algorithm>
#include <cmath>
#include <iomanip>
#include <locale>
#include <sstream>
#include <vector>

#include "base/error.h"
#include "base/from_string.h"
#include "core/timer.h"
#include "files/xml.h"
#include "resources/held_resource.h"
#include "resources/resource_manager.h"
#include "units/game_unit.h"
#include "units/hot_spot_sets.h"
#include "units/hot_spot_worker.h"
#include "units/unit_level.h"
#include "units/unit_state.h"

using namespace Engine;

namespace
{

// The highest priority; its level (the integer part) stays 7.
constexpr Float kMaxPriority = 7.999999f;

// Every unit that offers a hot spot, whatever its class.
cHotSpotSets<cGameUnit>& baseHotSpots()
{
    static cHotSpotSets<cGameUnit> s_sets;
    return s_sets;
}

// The element of each type in "HotSpots.xml"; the same names stand in the
// diagnostic text.
const char* hotSpotNodeName(eHotSpotType _type)
{
    switch (_type)
    {
        case HST_MakeOrder:
            return "MakeOrderHotSpot";
        case HST_WaitOrder:
            return "WaitOrderHotSpot";
        case HST_WaitBill:
            return "WaitBillHotSpot";
        case HST_ProductBox:
            return "ProductBoxHotSpot";
        case HST_DirtyTable:
            return "DirtyTableHotSpot";
        case HST_LazyIdle:
            return "LazyIdleHotSpot";
        case HST_BabbleIdle:
            return "BabbleIdleHotSpot";
        case HST_ReadyProduct:
            return "ReadyProductHotSpot";
        case HST_DrinkDevice:
            return "DrinkDeviceHotSpot";
        default:
            return "";
    }
}

const char* conditionName(eHotSpotCondition _condition)
{
    static const char* const kNames[] = {
        "HSC_NoCondition",
        "HSC_CashDesk",
        "HSC_BarCounter",
        "HSC_Table",
        "HSC_WaiterTable",
        "HSC_Bar",
        "HSC_Hall",
        "HSC_Drink",
        "HSC_Food",
        "HSC_BringOrderToClientAtTable",
        "HSC_BringOrderToClientAtBar",
        "HSC_CleanCanceledOrder",
        "HSC_IcecreamBox",
        "HSC_CakeBox",
        "HSC_IceMachine",
        "HSC_Fridge",
    };
    const Int index = Int(_condition);
    if (index < 0 || index >= Int(std::size(kNames)))
        return "";
    return kNames[index];
}

// Not below the maximum (a value that is no number included) gives the
// maximum; then not above 0 gives 0.
Float clampPriority(Float _priority)
{
    if (!(_priority < kMaxPriority))
        _priority = kMaxPriority;
    if (!(_priority > 0.0f))
        _priority = 0.0f;
    return _priority;
}

}  // namespace

UNITS_SET cGameUnit::getHotSpotUnits()
{
    return baseHotSpots().all();
}

const UNITS_SET& cGameUnit::getAllHotSpots()
{
    return baseHotSpots().all();
}

const UNITS_SET& cGameUnit::getFreeHotSpots()
{
    return baseHotSpots().free();
}

const UNITS_SET& cGameUnit::getProcessedHotSpots()
{
    return baseHotSpots().processed();
}

const char* cGameUnit::getHotSpotNodeName(eHotSpotType _type)
{
    return hotSpotNodeName(_type);
}

void cGameUnit::createHotSpot(eHotSpotType _hopspot_type)
{
    GUARD_BEGIN
    m_hot_spot_type = _hopspot_type;
    m_has_hot_spot = true;
    m_hot_spot_condition = HSC_NoCondition;
    m_priority = 0.0f;
    m_priority_speed = 0.0f;
    hidePriority();
    m_processing = false;
    m_priority_growth = true;
    m_priority_timed_growth = true;
    baseHotSpots().sync(this);
    loadHotSpotXML(_hopspot_type);
    showPriority();
    GUARD_END("void cGameUnit::createHotSpot(eHotSpotType hopspot_type)")
}

void cGameUnit::deleteHotSpot(Bool _is_outer_reason)
{
    GUARD_BEGIN
    hidePriority();
    if (m_processing)
        returnProcessing(_is_outer_reason);
    m_has_hot_spot = false;
    m_priority_growth = false;
    m_priority_timed_growth = false;
    baseHotSpots().sync(this);
    GUARD_END("void cGameUnit::deleteHotSpot(Bool is_outer_reason)")
}

void cGameUnit::updateHotSpot()
{
    GUARD_BEGIN
    if (!m_has_hot_spot || !m_priority_growth || !m_priority_timed_growth || m_processing)
        return;
    const cTimer* timer = getTimer();
    if (!timer)
        return;
    adjustPriority(timer->getDt() * m_priority_speed);
    GUARD_END("void cGameUnit::updateHotSpot()")
}

void cGameUnit::loadHotSpotXML(eHotSpotType _hotspot_tupe)
{
    GUARD_BEGIN
    cResourceManager* resources = getResourceManager();
    if (!resources)
        throw "Resource manager is not created.";
    cHeldResource<iXML> document(resources->getXML("HotSpots.xml"));
    if (!document.get())
        return;
    const String name = hotSpotNodeName(_hotspot_tupe);
    if (name.empty())
        return;
    iXML* type_node = nullptr;
    if (!document.get()->get(name, type_node) || !type_node)
        return;
    iXML* hot_spot = nullptr;
    if (!type_node->get(String("HotSpot"), hot_spot) || !hot_spot)
        return;
    loadHotSpotXML(hot_spot);
    GUARD_END("void cGameUnit::loadHotSpotXML(eHotSpotType hotspot_tupe)")
}

void cGameUnit::loadHotSpotXML(iXML* _xml_doc)
{
    GUARD_BEGIN
    fromString(m_priority, (*_xml_doc)[u"init_priority"]);
    m_priority = clampPriority(m_priority);
    fromString(m_priority_speed, (*_xml_doc)[u"priority_speed"]);
    GUARD_END("void cGameUnit::loadHotSpotXML(iXML* xml_doc)")
}

void cGameUnit::setPriority(Float _priority)
{
    GUARD_BEGIN
    m_priority = clampPriority(_priority);
    updatePrioritysText();
    GUARD_END("void cGameUnit::setPriority(Float priority)")
}

Float cGameUnit::adjustPriority(Float _delta)
{
    GUARD_BEGIN
    m_priority = clampPriority(m_priority + _delta);
    updatePrioritysText();
    return m_priority;
    GUARD_END("Float cGameUnit::adjustPriority(Float delta)")
}

void cGameUnit::acceptProcessing(cStaffUnitPtr _staff)
{
    GUARD_BEGIN
    m_processing = true;
    m_processing_staff = _staff;
    if (iHotSpotWorker* worker = hotSpotWorkerOf(_staff))
    {
        worker->setStaffCurrentJob(getSelfPtr());
        const iUnitLevel* level = unitLevel();
        if (level && level->isDiagnostics())
            worker->getWorkerUnit().setDiagnostics(toString(_staff, true));
    }
    onProcessing();
    GUARD_END("void cGameUnit::acceptProcessing(cStaffUnitPtr staff)")
}

void cGameUnit::returnProcessing(Bool _is_outer_reason)
{
    GUARD_BEGIN
    m_processing = false;
    // Without a staff member holding the job only the flag changes.
    if (iHotSpotWorker* worker = hotSpotWorkerOf(m_processing_staff))
    {
        worker->setStaffCurrentJob(cHotSpotPtr());
        // A staff member without a diagnostics text shows none: clearing it
        // needs no new view.
        cGameUnit& unit = worker->getWorkerUnit();
        if (unit.getDiagnosticsText())
            unit.setDiagnostics(WString());
        // Kept alive while it is told, once the job has let go of it.
        const cStaffUnitPtr staff = m_processing_staff;
        m_processing_staff.reset();
        worker->onHotSpotProcessingReturned(_is_outer_reason);
    }
    onProcessing();
    GUARD_END("void cGameUnit::returnProcessing(Bool is_outer_reason)")
}

void cGameUnit::onProcessing()
{
    GUARD_BEGIN
    baseHotSpots().sync(this);
    GUARD_END("void cGameUnit::onProcessing()")
}

Bool cGameUnit::isHotSpotProcessed()
{
    return m_has_hot_spot && m_processing;
}

Vector2 cGameUnit::getHotSpotPosition()
{
    return getPosition();
}

Float cGameUnit::getDistanceToHotSpot(Vector2 _point)
{
    GUARD_BEGIN
    const Vector2 spot = getHotSpotPosition();
    const Float dx = spot.x - _point.x;
    const Float dy = spot.y - _point.y;
    return std::sqrt(dx * dx + dy * dy);
    GUARD_END("Float cGameUnit::getDistanceToHotSpot(Vector2 point)")
}

WString cGameUnit::toString(cStaffUnitPtr _staff, Bool _with_suitability)
{
    GUARD_BEGIN
    iHotSpotWorker* const worker = hotSpotWorkerOf(_staff);
    if (worker && worker->getWorkerUnit().isTypeOf(WString(u"player")))
        return WString();
    std::ostringstream out;
    out.imbue(std::locale::classic());
    out << "HS=" << hotSpotNodeName(m_hot_spot_type) << '\n';
    out << "C=" << conditionName(m_hot_spot_condition) << '\n';
    if (_with_suitability)
        out << std::fixed << std::setprecision(2) << "S=" << getSuitability(_staff) << '\n';
    out << "P=" << UInt(getPriorityLevel()) << '\n';
    // The laziness and the state belong to a staff member; the cursor's
    // diagnostics have none and leave them out.
    if (worker)
    {
        out << "L=" << worker->getStaffLaziness() << '\n';
        out << getUnitStateName(worker->getWorkerUnit().getState()).toString() << '\n';
    }
    return toWString(String(out.str()));
    GUARD_END("WString cGameUnit::toString(cStaffUnitPtr staff, Bool with_suitability)")
}

eHotSpotCondition cGameUnit::defineHSConditionByTable(cGameUnitCPtr _table)
{
    GUARD_BEGIN
    const WString name = _table ? _table->getName() : WString();
    if (name == u"Bar")
        return HSC_CashDesk;
    if (name == u"Mebel_bar_table_for_2")
        return HSC_BarCounter;
    if (name == u"WaiterTable")
        return HSC_WaiterTable;
    return HSC_Table;
    GUARD_END("eHotSpotCondition cGameUnit::defineHSConditionByTable(cGameUnitCPtr table)")
}

eHotSpotCondition cGameUnit::defineReplenishShowcaseHSConditionByBox(cGameUnitCPtr _box)
{
    GUARD_BEGIN
    const WString name = _box ? _box->getName() : WString();
    if (name == u"CakeBox")
        return HSC_CakeBox;
    if (name == u"IcecreamBox")
        return HSC_IcecreamBox;
    return HSC_NoCondition;
    GUARD_END(
        "eHotSpotCondition cGameUnit::defineReplenishShowcaseHSConditionByBox("
        "cGameUnitCPtr box)")
}

void cGameUnit::showCursorDiagnostics()
{
    GUARD_BEGIN
    if (iUnitLevel* level = unitLevel())
        level->setCursorDiagnostics(toString(cStaffUnitPtr(), false));
    GUARD_END("void cGameUnit::showCursorDiagnostics()")
}

void cGameUnit::hideCursorDiagnostics()
{
    GUARD_BEGIN
    if (iUnitLevel* level = unitLevel())
        level->setCursorDiagnostics(WString());
    GUARD_END("void cGameUnit::hideCursorDiagnostics()")
}

cGameUnit* cGameUnit::setHotSpotCondition(eHotSpotCondition _condition)
{
    m_hot_spot_condition = _condition;
    return this;
}

void cGameUnit::setProcessingStaff(cStaffUnitPtr _staff)
{
    m_processing_staff = _staff;
}
