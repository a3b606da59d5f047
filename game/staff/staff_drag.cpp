#include "base/error.h"
#include "clients/client_unit.h"
#include "devices/device_unit.h"
#include "effects/game_sounds.h"
#include "level/game.h"
#include "level/game_config.h"
#include "staff/staff_unit.h"

using namespace Engine;

// What a staff member does when the player picks it up, drags it and puts it
// down; the level moves it.

namespace
{

// The same drag sound waits this long before it plays again.
constexpr Float kDragSoundSilence = 1.1f;

// The ingredient devices a staff member starts by hand.
Bool isHandStartedDevice(const cDeviceUnitPtr& _device)
{
    if (!_device)
        return false;
    const WString& name = _device->getName();
    return name == u"MilkFridge" || name == u"IceMachine" || name == u"DrinkIcecreamFridge";
}

}  // namespace

void cStaffUnit::onDragStarted()
{
    GUARD_BEGIN
    if (isHandStartedDevice(m_work_device) && m_work_device->getState() != US_WORK)
        m_work_device->setState(US_IDLE);
    if (m_current_job && m_current_job->isCategoryOf(WString(u"client")) &&
        m_current_job->getHotSpotType() == HST_MakeOrder)
        if (const cClientUnitPtr client = boost::dynamic_pointer_cast<cClientUnit>(m_current_job))
            client->onStaffDragged(getSelfPtr<cStaffUnit>());
    if (m_current_job && m_current_job->getHotSpotType() == HST_ProductBox && m_is_inside_larder)
        FPB_exitFromLarder(false);
    // Giving the job back must not start a search: the drop does.
    m_dragged = true;
    cancel();
    m_captured = false;
    setDirectionAngle(getGameConfig().direction_for_player);
    setState(US_CAPTURED);
    GUARD_END("void cStaffUnit::onDragStarted()")
}

void cStaffUnit::onDropped()
{
    GUARD_BEGIN
    setState(US_IDLE);
    unparkStaff();
    m_is_lazy_move = false;
    if (cGameSounds* sounds = getGameSounds())
    {
        const Int voice = getGender();
        sounds->playSingle(voice == 1 || voice == 2 ? "personell_drag_woman" : "personell_drag_man",
                           kDragSoundSilence, 0.0f);
    }
    if (const cGame* game = getGame())
        if (const cClientUnitPtr client = game->getClosestClient(getMapPosition()))
            client->setOrderTaker(cStaffUnitPtr());
    // Couriers and musicians have no jobs of their own on the floor: the
    // level's default suitability would hand them the baristas' work.
    if (m_role != RST_Barista && m_role != RST_Waiter)
        return;
    acceptJob(false);
    startJob();
    GUARD_END("void cStaffUnit::onDropped()")
}
