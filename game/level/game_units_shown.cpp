#include <string>

#include "base/error.h"
#include "base/random.h"
#include "clients/client_unit.h"
#include "files/xml.h"
#include "level/game.h"
#include "level/game_config.h"
#include "resources/held_resource.h"
#include "resources/resource_manager.h"
#include "units/static_kinds.h"
#include "units/units_config.h"
#include "units/view_state.h"
#include "units/view_state_button.h"

using namespace Engine;

// All units hidden for a while, garbage made on a floor cell, and a client's
// new order.

namespace
{

// Numbers the garbage units of the whole run; never reset, so that no two
// garbage units of one run share a name.
Int s_garbage_counter = 0;

// The first "Unit" of level.xml's "Level" whose "Id" is "Garbage"; none
// without one.
iXML* findGarbageTemplate(iXML* _level_doc)
{
    iXML* level = nullptr;
    if (!_level_doc || !_level_doc->get(String("Level"), level))
        return nullptr;
    TAG_LIST units;
    level->get(String("Unit"), units);
    for (iXML* unit : units)
    {
        const WString& id = (*unit)[u"Id"];
        if (!id.empty() && id == u"Garbage")
            return unit;
    }
    return nullptr;
}

}  // namespace

void cGame::tmpHideAllUnits(Bool _hide)
{
    GUARD_BEGIN
    for (const auto& entry : m_units)
        if (entry.second)
            entry.second->setVisible(!_hide);
    GUARD_END("void cGame::tmpHideAllUnits( Bool hide )")
}

cGarbageUnitPtr cGame::createGarbageUnitOnLevel(Point2 _cell)
{
    GUARD_BEGIN
    const std::string number = std::to_string(s_garbage_counter++);
    const WString id = WString(u"Garbage_") + WString(number.begin(), number.end());

    cResourceManager* resources = getResourceManager();
    if (!resources)
        throw "Resource manager is not created.";
    // The new unit reads its element while the document is held.
    const cHeldResource<iXML> level(resources->getXML("level.xml"));
    iXML* unit_xml = findGarbageTemplate(level.get());
    if (!unit_xml)
        throw "cGame::createGarbageUnitOnLevel(): no 'Garbage' unit in level.xml";
    cUnitsConfig* registry = getUnitsConfig();
    if (!registry)
        throw "cGame::createGarbageUnitOnLevel(). There is no unit type registry";
    const UnitTypeId type = registry->getUnitTypeId(u"Garbage");

    const cGameUnitPtr unit = createUnit(id, type, 0, 0, cellCenterPoint(_cell), unit_xml);
    unit->setState(US_IDLE);
    const std::vector<String>& textures = getGameConfig().GarbageTextures;
    if (!textures.empty())
        if (cViewState* state = unit->getCurrentViewState())
            if (!state->getButtons().empty())
            {
                const Int index = randomInt(0, Int(textures.size()), 0);
                state->getButtons().front()->setPicture(textures[std::size_t(index)]);
            }
    unit->setState(US_HIDDEN);
    return boost::dynamic_pointer_cast<cGarbageUnit>(unit);
    GUARD_END("cGarbageUnitPtr cGame::createGarbageUnitOnLevel( Point2 cell )")
}

cOrderPtr cGame::createOrder(cClientUnitPtr _client)
{
    GUARD_BEGIN
    if (!_client)
        return cOrderPtr();
    _client->addOrderMade();
    return cOrder::makeClientOrder(_client);
    GUARD_END("cOrderPtr cGame::createOrder( cClientUnitPtr client )")
}
