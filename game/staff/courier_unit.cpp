// The courier's side of a delivery: the day's client, the wifi unit and the
// vehicle kept from the start of the day, the order taken at the wifi, the
// client put down at the vehicle, and the vehicle leaving once the client is
// back. The rings and the drives are in courier_trips.cpp.

#include "base/error.h"
#include "base/random.h"
#include "clients/client_unit.h"
#include "clients/generator.h"
#include "effects/game_sounds.h"
#include "level/game.h"
#include "level/game_config.h"
#include "orders/order.h"
#include "staff/staff_kinds.h"
#include "units/static_unit.h"
#include "units/view_state.h"
#include "units/view_state_button.h"

using namespace Engine;

namespace
{

// The first layer of the unit's current look, whose animation the vehicle's
// leaving stretches; none without a look.
cViewStateButton* firstLayerOf(const cGameUnit& _unit)
{
    const cViewState* look = _unit.getCurrentViewState();
    if (!look || look->getButtons().empty())
        return nullptr;
    return look->getButtons().front();
}

}  // namespace

void cCourierUnit::resetSharedPtrs()
{
    GUARD_BEGIN
    cStaffUnit::resetSharedPtrs();
    // The wifi's hold on the client would keep both alive after the level.
    if (auto* wifi = dynamic_cast<cStaticUnit*>(m_wifi.get()))
        wifi->setClient(cClientUnitPtr());
    m_courier_client.reset();
    m_wifi.reset();
    // Let go here too, not only when the courier object is freed: a vehicle
    // released from the courier's destructor would reach the deferred
    // deletion only after the level's units are gone.
    m_vehicle.reset();
    GUARD_END("void cCourierUnit::resetSharedPtrs()")
}

void cCourierUnit::onStartLevel()
{
    GUARD_BEGIN
    cGame* game = getGame();
    if (!game)
        throw "cCourierUnit::onStartLevel(). There is no level";
    setState(US_HIDDEN);
    m_courier_client = game->generateCourierClient(getUpgradeLevel());
    m_wifi = game->getUnitById(u"Wifi");
    // A click on the wifi shows the waiting client's order again.
    if (auto* wifi = dynamic_cast<cStaticUnit*>(m_wifi.get()))
        wifi->setClient(m_courier_client);
    const cGenerator* generator = game->getGenerator();
    const Vector2 first = generator ? generator->getFirstWifiDelay() : Vector2(0.0f, 0.0f);
    m_next_order_time = randomFloat(first.x, first.y, 0.0f);
    m_vehicle = game->getUnitById(u"Vehicle");
    if (m_vehicle)
    {
        m_parking_point = m_vehicle->getPosition();
        m_vehicle->setState(US_HIDDEN);
    }
    absoluteEnable();
    GUARD_END("void cCourierUnit::onStartLevel()")
}

void cCourierUnit::createWifiOrder()
{
    GUARD_BEGIN
    if (!m_wifi)
        return;
    m_wifi->setState(US_IDLE);
    m_ring_time = 0.0f;
    if (!m_courier_client)
        return;
    cGame* game = getGame();
    if (!game)
        throw "cCourierUnit::createWifiOrder(). There is no level";
    if (const cOrderPtr order = game->createOrder(m_courier_client))
        order->replaceBadProducts();
    showVehicle();
    GUARD_END("void cCourierUnit::createWifiOrder()")
}

void cCourierUnit::onVehicleArrived()
{
    GUARD_BEGIN
    m_vehicle_arriving = false;
    if (!m_vehicle || !m_courier_client)
        return;
    const cGame* game = getGame();
    if (!game)
        throw "cCourierUnit::onVehicleArrived(). There is no level";
    m_vehicle->setPosition(m_parking_point);
    m_vehicle->setState(US_IDLE);

    Vector2 start = m_parking_point;
    const POINTS_VECTOR candidates = m_vehicle->GetRandomAccessPoints();
    if (!candidates.empty())
        start = game->cellCenterPoint(candidates.front().client_cell);
    m_courier_client->setState(US_IDLE);
    m_courier_client->setDstPosition(start);
    m_courier_client->startMoveToWifi();
    GUARD_END("void cCourierUnit::onVehicleArrived()")
}

void cCourierUnit::startDeliveryTimer()
{
    GUARD_BEGIN
    if (!m_vehicle)
        return;
    m_vehicle->setState(US_MOVE);
    if (m_courier_client)
        m_courier_client->unparkClient(m_vehicle);
    // Once per drive away: the length is given back when the vehicle has
    // gone.
    if (m_vehicle_leaving)
        return;
    m_vehicle_leaving = true;
    m_vehicle_speed = 0.0f;
    m_anim_length_before_leave = -1.0f;
    if (cViewStateButton* layer = firstLayerOf(*m_vehicle))
    {
        m_anim_length_before_leave = layer->getAnimLength();
        // Dividing by the factor afterwards would not give the length back
        // for a factor of 0 (nor exactly for others): the length itself is
        // kept, and a factor that would stop or reverse the animation is
        // not applied.
        const Float coef = getGameConfig().courier_leave_anim_time_coef;
        if (coef > 0.0f)
            layer->setLength(m_anim_length_before_leave * coef);
    }
    if (cGameSounds* sounds = getGameSounds())
        sounds->playSingle(getUpgradeLevel() == 0 ? "courier_basicle_arrived"
                                                  : "courier_vehicle_arrived",
                           1.0f, 0.0f);
    GUARD_END("void cCourierUnit::startDeliveryTimer()")
}

void cCourierUnit::onVehicleLeft()
{
    GUARD_BEGIN
    if (!m_vehicle_leaving)
        return;
    m_vehicle_leaving = false;
    defineNextOrderTime(true);
    if (!m_vehicle)
        return;
    cViewStateButton* layer = firstLayerOf(*m_vehicle);
    if (layer && m_anim_length_before_leave >= 0.0f)
        layer->setLength(m_anim_length_before_leave);
    m_anim_length_before_leave = -1.0f;
    m_vehicle->setState(US_HIDDEN);
    GUARD_END("void cCourierUnit::onVehicleLeft()")
}
