#pragma once
// The saved-units world with the product types the order suites need, added
// to the game's Units.xml when it does not list them: "OrderDrink" (a drink:
// level 0 costs 12 and needs "Milk" and "Ice", level 1 costs 12 and needs
// nothing), "OrderDessert" (a product of three levels costing 5) and
// "CoffeeLatte" (a drink), each with a type file of one "cup" view state per
// level. The game's own HotSpots.xml gives the jobs' values; its Game.xml gives the payment factor
// 0.5 and the order-trash pictures; a test may drop the factor before the world starts.

#include <string>

#include "orders/order.h"
#include "orders/order_unit.h"
#include "saved_units_world.h"
#include "units/static_kinds.h"

namespace UnitBaseTest
{

class OrdersWorld : public SavedUnitsWorld
{
protected:
    void beforeStart() override
    {
        SavedUnitsWorld::beforeStart();
        std::string units = sourceData("Units/Units.xml");
        addType(units, "OrderDrink", "drink",
                "<Level Price=\"12\" Ingredients=\"Milk;Ice\"/><Level Price=\"12\"/>", 2);
        addType(units, "OrderDessert", "product",
                "<Level Price=\"5\"/><Level Price=\"5\"/><Level Price=\"5\"/>", 3);
        addType(units, "CoffeeLatte", "drink", "<Level Price=\"9\" Ingredients=\"Milk\"/>", 1);
        world.writeData("Units/Units.xml", units);
        world.writeData("Fixtures/order_places.xml", unitFixture("order_places.xml"));
        // The dirty-table job of a table the trash is left on.
        world.writeData("HotSpots.xml", sourceData("HotSpots.xml"));
        std::string game = sourceData("Game.xml");
        if (!m_payment_factor)
        {
            const std::string factor = " inaccurate_order_payment_factor=\"0.5\"";
            const std::size_t at = game.find(factor);
            EXPECT_NE(at, std::string::npos);
            if (at != std::string::npos)
                game.erase(at, factor.size());
        }
        world.writeData("Game.xml", game);
        cOrder::resetSharedState();
    }

    void TearDown() override
    {
        for (const cOrderPtr& order : orders)
            order->resetSharedPtrs();
        orders.clear();
        g_tutorialOrderClient.reset();
        SavedUnitsWorld::TearDown();
    }

    // An order the test keeps; its links are broken when the test ends.
    cOrderPtr newOrder(cGameUnitPtr _client = cGameUnitPtr())
    {
        orders.push_back(cOrderPtr(new cOrder(_client)));
        return orders.back();
    }

    cProductUnitPtr product(const char16_t* _type, Int _level = 0)
    {
        return boost::dynamic_pointer_cast<cProductUnit>(keep(make(u"product", _type, _level)));
    }

    Bool m_payment_factor = true;
    std::vector<cOrderPtr> orders;

private:
    // The type and its type file, unless the game's data has the type.
    void addType(std::string& _units, const std::string& _name, const std::string& _category,
                 const std::string& _levels, int _level_count)
    {
        if (_units.find("Name=\"" + _name + "\"") != std::string::npos)
            return;
        _units.insert(_units.rfind("</Units>"), "  <Unit Name=\"" + _name + "\" Category=\"" +
                                                    _category + "\"><Upgrades>" + _levels +
                                                    "</Upgrades></Unit>\n");
        std::string rows;
        for (int i = 0; i < _level_count; ++i)
            rows += "<L idle=\"cup\" carry=\"cup\" trash=\"cup\"/>";
        world.writeData("Units/" + _name + ".xml",
                        "<?xml version=\"1.0\" encoding=\"UTF-8\"?>\n<Unit><UpStatesMatrix>" +
                            rows +
                            "</UpStatesMatrix><ViewStates><S Name=\"cup\"><State Id=\"SELECTION\""
                            " Picture=\"Units/Pictures/cup.png\" size=\"24 24\" Visible=\"1\""
                            " Enable=\"1\"/></S></ViewStates></Unit>\n");
    }
};

}  // namespace UnitBaseTest
