// What a client orders: forced tutorial orders on the café's first level,
// otherwise a template of the client type drawn by weight plus the day's
// dessert choice; every wanted product becomes a hidden product unit and the
// order gets its order unit.

#include <string>

#include "base/error.h"
#include "base/random.h"
#include "clients/client_unit.h"
#include "clients/client_unit_type.h"
#include "clients/generator.h"
#include "level/game.h"
#include "orders/order.h"
#include "tutorial/tutorial_manager.h"
#include "units/static_kinds.h"
#include "units/units_config.h"

using namespace Engine;

namespace
{

// Clients are named "client_" followed by their number.
constexpr std::size_t kClientPrefixLength = 7;

const WString kNothing = u"Nothing";

WString decimal(Int _value)
{
    const std::string text = std::to_string(_value);
    return WString(text.begin(), text.end());
}

// Whether a draw can give a template whose drink is not _drink: a template of
// positive weight, or the first one when no weight is positive.
Bool canDrawAnotherDrink(const cClientUnitType::ORDER_TEMPLATES& _templates, Int _total_weight,
                         const WString& _drink)
{
    for (std::size_t i = 0; i < _templates.size(); ++i)
    {
        const Bool drawable = _total_weight > 0 ? _templates[i].weight > 0 : i == 0;
        if (drawable && _templates[i].drinkType != _drink)
            return true;
    }
    return false;
}

// The caramel espresso is the tutorial's order once the player bought the
// syrup machine; before, the machine only stands there for the ribbon.
Bool ownsSyrupMachine(const cGame& _game)
{
    const cGameUnitPtr machine = _game.getUnitById(u"SyrupMachine");
    return machine && machine->isBought();
}

}  // namespace

cOrderPtr cOrder::makeClientOrder(cGameUnitPtr _client)
{
    GUARD_BEGIN
    if (!_client)
        throw "cOrder::makeClientOrder(). No client";
    cGame* game = getGame();
    if (!game)
        throw "cOrder::makeClientOrder(). There is no level";
    const String name = _client->getName().toString();
    if (name.size() < kClientPrefixLength)
        throw String("cOrder::makeClientOrder(). The client name '") + name + "' has no number";
    String client_number = name.substr(kClientPrefixLength);

    cOrderPtr order(new cOrder(_client));
    const boost::shared_ptr<cClientUnit> client = boost::dynamic_pointer_cast<cClientUnit>(_client);
    if (client)
        client->setClientOrder(order);
    const Int tutorial_type = client ? client->getTutorialOrderType() : -1;
    const Int shop_level = game->getShopLevel();
    const Bool first_day = shop_level == 0 && game->getTotalDayIndex() == 0;

    if (first_day && tutorial_type == 0)
    {
        order->addOrderItem(createOrderComponent(u"tut_espresso", u"CoffeeEspresso", 0));
        order->addOrderItem(createOrderComponent(u"tut_cake", u"Cake", 3));
        s_lastDrinkType = u"CoffeeEspresso";
        g_tutorialOrderClient = _client;
    }
    else if (first_day && tutorial_type == 1)
    {
        order->addOrderItem(createOrderComponent(u"tut_icecream", u"Icecream", 0));
        s_lastDrinkType = kNothing;
    }
    else if (shop_level == 0 && tutorial_type == 0 && ownsSyrupMachine(*game) &&
             !(getTutorialManager() && getTutorialManager()->isDone(TIP23_CARAMEL_ESPRESSO_READY)))
    {
        order->addOrderItem(createOrderComponent(u"tut_caramel_espresso", u"CoffeeEspresso", 1));
        s_lastDrinkType = u"CoffeeEspresso";
        g_tutorialOrderClient = _client;
    }
    else
    {
        const boost::shared_ptr<cClientUnitType> type =
            boost::dynamic_pointer_cast<cClientUnitType>(_client->getUnitType());
        const WString type_name = _client->getUnitType() ? _client->getUnitType()->getName() : u"";
        if (!type || type->getOrderTemplates().empty())
            throw String("cOrder::makeClientOrder(). No order template for '") +
                type_name.toString() + "' at shop level " + String(shop_level);
        const cClientUnitType::ORDER_TEMPLATES& templates = type->getOrderTemplates();
        // Redrawn only while a template with another drink can come up: a
        // list whose drawable templates all repeat the last drink takes one.
        const Bool avoidable =
            canDrawAnotherDrink(templates, type->getTotalWeight(), s_lastDrinkType);
        Int index = 0;
        do
        {
            index = type->getRandomOrderIndex();
        } while (avoidable && templates[std::size_t(index)].drinkType == s_lastDrinkType);
        order->createOrder(s_cupCounter, client_number, templates[std::size_t(index)]);
    }

    ++s_cupCounter;
    order->createOrderUnit(u"OrderUnit_" + WString(client_number.begin(), client_number.end()) +
                           u"_" + decimal(s_cupCounter));
    return order;
    GUARD_END("static cOrderPtr cOrder::makeClientOrder( cGameUnitPtr client )")
}

void cOrder::createOrder(Int& _cup_number, String& _client_number,
                         const sOrderTemplate& _order_template)
{
    GUARD_BEGIN
    cGame* game = getGame();
    const cGenerator* generator = game ? game->getGenerator() : nullptr;
    if (!generator)
        throw "cOrder::createOrder(). There is no client generator";
    ++_cup_number;
    // Appended piece by piece: a literal + a temporary string makes GCC 12
    // warn of a copy of unbounded size under optimisation.
    WString suffix(u"_");
    suffix.append(_client_number.begin(), _client_number.end());
    suffix += u"_";
    suffix += decimal(_cup_number);

    eOrderChoice choice = OC_Nothing;
    if (_order_template.drinkType == kNothing)
    {
        // A dessert-only order always has a dessert, so the day must weigh one.
        const std::array<Int, 4>& bounds = generator->getOrderChoiceBounds();
        if (bounds[3] <= bounds[0])
            throw "cOrder::createOrder(). No dessert weight for a 'Nothing' template";
        do
        {
            choice = generator->getRandomOrderChoice();
        } while (choice == OC_Nothing);
        s_lastDrinkType = kNothing;
    }
    else
    {
        addOrderItem(createOrderComponent(_order_template.drinkType + suffix,
                                          _order_template.drinkType,
                                          _order_template.drinkLevel - 1));
        choice = generator->getRandomOrderChoice();
    }
    if (choice == OC_Cake || choice == OC_Both)
        addOrderItem(createOrderComponent(u"Cake" + suffix, u"Cake", -1));
    if (choice == OC_Icecream || choice == OC_Both)
        addOrderItem(createOrderComponent(u"Icecream" + suffix, u"Icecream", -1));
    m_next_item_index = 0;
    GUARD_END(
        "void cOrder::createOrder( Int& cup_number, String& client_number, const "
        "sOrderTemplate& order_template )")
}

cProductUnitPtr cOrder::createOrderComponent(WString _id, const WString& _type_name, Int _level)
{
    GUARD_BEGIN
    cUnitsConfig* config = getUnitsConfig();
    if (!config)
        throw "cOrder::createOrderComponent(). There is no unit-type registry";
    const UnitTypeId type_id = config->getUnitTypeId(_type_name);
    const cUnitTypePtr type = config->getUnitType(type_id);
    if (!type)
        throw String("cOrder::createOrderComponent(). No product type '") + _type_name.toString() +
            "'";
    if (_level == -1)
        _level = randomInt(0, type->getUpgradesCount(), 0);
    cGameUnitPtr unit = cGameUnit::createUnit(_id, type_id, _level, Vector2(0.0f, 0.0f), -1);
    const cProductUnitPtr product = boost::dynamic_pointer_cast<cProductUnit>(unit);
    if (!product)
        throw String("cOrder::createOrderComponent(). '") + _type_name.toString() +
            "' is no product";
    // Order products wait outside the floor's units until they are made.
    product->setParent(nullptr);
    product->setState(US_HIDDEN);
    return product;
    GUARD_END(
        "static cProductUnitPtr cOrder::createOrderComponent( WString id, const WString& "
        "type_name, Int upgrade_level )")
}
