/*
 * Connects the client classes to the unit factory and to a shared table of function pointers.
 * registerClientUnitKinds fills in both; the helpers before it are local to this file, so nothing
 * outside can reach them until it has run. Those that receive a general unit or type cast it down
 * to the client class first.
 */
#include "clients/client_registration.h"

#include "clients/bubble_aggregator.h"
#include "clients/client_unit.h"
#include "clients/client_unit_type.h"
#include "clients/member_unit.h"
#include "units/kind_hooks.h"
#include "units/unit_categories.h"
#include "units/unit_kinds.h"
#include "units/unit_xml_values.h"

using namespace Engine;

namespace
{

cGameUnit* makeClient(const WString& _id, UnitTypeId _type)
{
    if (_id.find(u"member_") != WString::npos)
        return new cMemberUnit(_type, nullptr);
    return new cClientUnit(_type, nullptr, kUnitClassClient);
}

void stopAwaitingService(cGameUnit& _client)
{
    // The cast gives null for a unit of another class, which is then left untouched.
    if (auto* client = dynamic_cast<cClientUnit*>(&_client))
        client->setAwaitingService(false);
}

void showWaitingOrder(const cClientUnitPtr& _client)
{
    // An empty pointer is accepted and does nothing.
    if (_client && _client->isWaitingOrder())
        _client->showOrderPos();
}

cUnitTypePtr makeClientType()
{
    return cUnitTypePtr(new cClientUnitType());
}

// Only a band member's type has a speed of its own.
void readBandMemberType(cUnitType& _type, const iXML& _item)
{
    auto* type = dynamic_cast<cClientUnitType*>(&_type);
    if (!type)
        return;
    // Starts from the type's present speed, so setMoveSpeed writes that back if the read leaves
    // the local unchanged.
    Float speed = type->getMoveSpeed();
    readUnitAttribute(_item, u"MoveSpeed", speed);
    type->setMoveSpeed(speed);
}

// The clients and the staff speak through the same bubbles.
sCharacterBubbles makeCharacterBubbles(cView* _character, Bool _staff)
{
    cBubbleAggregator* made = new cBubbleAggregator(_character, _staff);
    // One object fills both fields, so it must not be deleted once through each.
    return {made, made};
}

}  // namespace

void registerClientUnitKinds()
{
    sKindHooks& hooks = kindHooks();
    hooks.make_bubbles = &makeCharacterBubbles;
    hooks.make_client_type = &makeClientType;
    hooks.read_band_member_type = &readBandMemberType;
    hooks.stop_awaiting_service = &stopAwaitingService;
    hooks.show_waiting_order = &showWaitingOrder;
    registerUnitKind(kCategoryClient, &makeClient);
}
