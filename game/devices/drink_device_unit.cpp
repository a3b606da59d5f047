// The drink device's life outside its cycle: construction, the progress
// picture read from the unit progress layout, level start, the saved record,
// the job it offers staff and who may take that job.

#include "devices/drink_device_unit.h"

#include "base/error.h"
#include "base/from_string.h"
#include "files/xml.h"
#include "level/game.h"
#include "resources/held_resource.h"
#include "resources/resource_manager.h"
#include "staff/staff_unit.h"
#include "ui/picture.h"
#include "units/hot_spot_sets.h"
#include "units/unit_record_io.h"
#include "units/unit_type.h"
#include "units/unit_upgrade.h"

using namespace Engine;

namespace
{

const char* const kProgressLayout = "ui/unitprogress.xml";
const WString kBaristaMan = u"BaristaMan";
const WString kBaristaWoman = u"BaristaWoman";
// Only the best baristas make drinks on their own.
constexpr Int kBaristaDrinkLevel = 2;

}  // namespace

namespace
{

// One registry shared by all drink devices. It works with plain device pointers, so every change
// of a hot spot has to be followed by a sync, and a dying device has to be forgotten.
cHotSpotSets<cDrinkDeviceUnit> s_hot_spots;

}  // namespace

const cDrinkDeviceUnit::FREE_HOT_SPOTS& cDrinkDeviceUnit::getAllHotSpots()
{
    return s_hot_spots.all();
}

const cDrinkDeviceUnit::FREE_HOT_SPOTS& cDrinkDeviceUnit::getFreeHotSpots()
{
    return s_hot_spots.free();
}

const cDrinkDeviceUnit::FREE_HOT_SPOTS& cDrinkDeviceUnit::getProcessedHotSpots()
{
    return s_hot_spots.processed();
}

// The try block around the whole constructor also catches what the base constructor throws, which
// a guard inside the body could not.
cDrinkDeviceUnit::cDrinkDeviceUnit(UnitTypeId _type, cView* _parent)
try : cDeviceUnit(_type, _parent, kUnitClassDrinkDevice)
{
    // Takes the device as its parent. State, size and position come only with loadUnitXML.
    m_progress_picture = new cPicture(this);
}
catch (...)
{
    rethrowGuarded("\"cDrinkDeviceUnit::cDrinkDeviceUnit(cView* parent)\"");
}

cDrinkDeviceUnit::~cDrinkDeviceUnit() noexcept(false)
{
    // Without this the sets could go on handing out a pointer to a destroyed device.
    GUARD_BEGIN
    s_hot_spots.forget(this);
    GUARD_END("\"cDrinkDeviceUnit::~cDrinkDeviceUnit()\"")
}

const cDeviceUnitUpgrade* cDrinkDeviceUnit::getDeviceUpgrade() const
{
    // Null when there is no current upgrade or it is of another class, so callers check it; the
    // cycle then counts the level's time as 0.
    return dynamic_cast<const cDeviceUnitUpgrade*>(getCurrentUpgrade());
}

const WString& cDrinkDeviceUnit::getProduce() const
{
    // Static because the function returns a reference, which must outlive the call even when the
    // type is not a device type.
    static const WString s_none;
    const cUnitTypeCPtr type = getUnitType();
    const auto* device_type = dynamic_cast<const cDeviceUnitType*>(type.get());
    return device_type ? device_type->getProduce() : s_none;
}

void cDrinkDeviceUnit::loadUnitXML(iXML* _unit_xml)
{
    GUARD_BEGIN
    cDeviceUnit::loadUnitXML(_unit_xml);
    cResourceManager* resources = getResourceManager();
    if (!resources)
        throw "Resource manager is not created.";
    cHeldResource<iXML> layout(resources->getXML(kProgressLayout));
    iXML* progress = nullptr;
    iXML* state_xml = nullptr;
    if (!layout.get() || !layout.get()->get(String("MakeDrinkProgress"), progress) || !progress ||
        !progress->get(String("State"), state_xml) || !state_xml)
        throw String("cDrinkDeviceUnit::loadUnitXML(): no MakeDrinkProgress/State in ") +
            kProgressLayout;
    cState state;
    state.loadXML(state_xml);
    Vector2 size(0.0f, 0.0f);
    Float deep_offset = 0.0f;
    fromString(size, (*state_xml)[u"size"]);
    fromString(deep_offset, (*state_xml)[u"deep_offset"]);

    cPicture& picture = *m_progress_picture;
    // Overwrites just the cState part of the picture; what its other classes hold stays. It comes
    // before the setters below, so that it cannot undo their values.
    static_cast<cState&>(picture) = state;
    picture.addDeep(deep_offset);
    const cDeviceUnitUpgrade* upgrade = getDeviceUpgrade();
    // A device at (100, 50) with a handle offset of (10, -20) gets its picture at (110, 30). The
    // sum is taken once here, not each frame.
    picture.setPosition(getPosition() + (upgrade ? upgrade->getHandleOffset() : Vector2()));
    picture.setAnimPosition(0.0f);
    picture.setSize(size);
    picture.setAnimFrame(0);
    picture.setAnimFlow(cControl::FLOW_FORWARD);
    // The picture is visible but stands at frame 0 until startWorkDevice turns its animation on.
    picture.setPlayAnimation(false);
    picture.enable();
    picture.show();
    GUARD_END("\"void cDrinkDeviceUnit::loadUnitXML(iXML* unitXML)\"")
}

void cDrinkDeviceUnit::onStartLevel()
{
    GUARD_BEGIN
    m_cups_amount = 0;
    updateCupsView();
    updateDiagnostics();
    // An empty machine offers its job, and the count was set to 0 above.
    createHotSpot(HST_DrinkDevice);
    GUARD_END("\"void cDrinkDeviceUnit::onStartLevel()\"")
}

void cDrinkDeviceUnit::save(iFile& _saver)
{
    GUARD_BEGIN
    cDeviceUnit::save(_saver);
    _saver << m_cups_amount;
    // No flag tells whether a cycle follows. loadCycle finds out by reading the next Int: 1 or 2
    // is a phase, while the tag of the next unit's record makes it seek back.
    if (isCycling())
        saveCycle(_saver);
    GUARD_END("\"void cDrinkDeviceUnit::save(iFile& saver)\"")
}

void cDrinkDeviceUnit::load(iFile& _loader)
{
    GUARD_BEGIN
    cDeviceUnit::load(_loader);
    _loader >> m_cups_amount;
    // Must come straight after the cups amount, the order in which save writes. It also clears the
    // steps when the record holds no cycle.
    loadCycle(_loader);
    GUARD_END("\"void cDrinkDeviceUnit::load(iFile& loader)\"")
}

void cDrinkDeviceUnit::post_load()
{
    GUARD_BEGIN
    cDeviceUnit::post_load();
    // Work goes with a cycle: a record of work without one (a file of a game
    // that did not save the cycle) would leave the machine at work with
    // nothing to end it, and nobody could start another.
    if (isCycling() != isWork())
        setState(isCycling() ? US_WORK : US_IDLE);
    updateDiagnostics();
    updateCupsView();
    // A cycle withdraws the job, and only a cup taken during it brings the
    // job back: what the save memorized says whether it had.
    const Bool offers = isCycling() ? m_memorized_type != HST_None : m_cups_amount == 0;
    // An idle machine with 2 cups leaves here, and so does a cycling one with 0 cups if no job was
    // memorized.
    if (!offers)
        return;
    createHotSpot(HST_DrinkDevice);
    // Needs the hot spot just created, since it is that job's priority which is restored.
    if (m_memorized_type != HST_None)
        restorePriorytyOfLoadedHotSpot();
    GUARD_END("\"void cDrinkDeviceUnit::post_load()\"")
}

void cDrinkDeviceUnit::createHotSpot(eHotSpotType _hopspot_type)
{
    GUARD_BEGIN
    cDeviceUnit::createHotSpot(_hopspot_type);
    // Runs after the base call, so that the sets are matched to the hot spot as it now is. The
    // same order holds in deleteHotSpot and onProcessing.
    s_hot_spots.sync(this);
    GUARD_END("void cDrinkDeviceUnit::createHotSpot( eHotSpotType hopspot_type )")
}

void cDrinkDeviceUnit::deleteHotSpot(Bool _is_outer_reason)
{
    GUARD_BEGIN
    cDeviceUnit::deleteHotSpot(_is_outer_reason);
    s_hot_spots.sync(this);
    GUARD_END("void cDrinkDeviceUnit::deleteHotSpot( Bool is_outer_reason )")
}

void cDrinkDeviceUnit::onProcessing()
{
    GUARD_BEGIN
    cDeviceUnit::onProcessing();
    s_hot_spots.sync(this);
    GUARD_END("void cDrinkDeviceUnit::onProcessing()")
}

Float cDrinkDeviceUnit::getSuitability(cStaffUnitPtr _staff)
{
    // The level must be exactly 2: a barista at level 1 gets 0, and so would one at level 3. Staff
    // of any other name get 0 whatever their level.
    GUARD_BEGIN
    if (!_staff || _staff->getUpgradeLevel() != kBaristaDrinkLevel)
        return 0.0f;
    if (_staff->getName() != kBaristaMan && _staff->getName() != kBaristaWoman)
        return 0.0f;
    const cGame* game = getGame();
    if (!game)
        return 0.0f;
    // The checks above only rule staff out; for those who pass, the game works out the value from
    // this device's hot spot type and condition.
    return game->getJobSuitability(_staff, getHotSpotType(), getHotSpotCondition());
    GUARD_END("\"Float cDrinkDeviceUnit::getSuitability(cStaffUnitPtr staff)\"")
}
