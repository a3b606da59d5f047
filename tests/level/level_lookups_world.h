#pragma once
// A level world whose Units.xml is the game's own (its street table
// "Mebel_street_table" among them) with more types appended (typed by hand
// below), for the questions units and staff put to the level: devices that
// make a product, ingredient devices, tables, staff speeds. Each new type borrows the look of a
// game type (its type file is a copy of that type's). The game's HotSpots.xml is in the data
// folder, so units can offer hot spots.
//
//   Lemonade            drink, two levels
//   LemonPress          drink device making Lemonade; holds 1 of level 0
//                       and 0 of level 1
//   Pie                 product, three levels
//   PieBox              box of Pie: level 0 holds (4, 0), level 1 (4, 2),
//                       level 2 only (5): its "Products" stop before level 1
//   IceMachine          device making "Ice" that lists the ingredient cream
//   MilkFridge          ingredient device: milk at level 0, milk and cream
//                       at level 1
//   SlowBarista         staff, move speed 2, factor 1, desired salary 40:
//                       bounds (0.5, 1.5) at level 0, (2.5, 3.0) at level 1
//   KeenBarista         staff, move speed 2, desired salary 40: factor 1.25
//                       with bounds (1, 3) at level 0; factor 1 with crossed
//                       bounds (2, 1) at level 1

#include <string>

#include "level_world.h"

namespace LevelTest
{

const char* const kLookupTypes = R"(
  <Unit Name="Lemonade" Category="drink" LocName="IDS_UNIT_COFFEE" GeneralizedLocName="IDS_UNIT_GENERAL_DRINK">
    <Upgrades><Level Price="4"/><Level Price="6"/></Upgrades>
  </Unit>
  <Unit Name="LemonPress" Category="drink_device" Produce="Lemonade" LocName="IDS_UNIT_COFFEE_MACHINE" GeneralizedLocName="IDS_UNIT_GENERAL_DEVICE">
    <Upgrades>
      <Level Price="100"><Products><Product MaxProdAmount="1"/><Product MaxProdAmount="0"/></Products></Level>
    </Upgrades>
  </Unit>
  <Unit Name="Pie" Category="product" LocName="IDS_UNIT_CAKE" GeneralizedLocName="IDS_UNIT_GENERAL_PRODUCT">
    <Upgrades><Level Price="5"/><Level Price="7"/><Level Price="9"/></Upgrades>
  </Unit>
  <Unit Name="PieBox" Category="box" Produce="Pie" LocName="IDS_UNIT_CAKE_BOX" GeneralizedLocName="IDS_UNIT_GENERAL_DEVICE">
    <Upgrades>
      <Level Price="100"><Products><Product MaxProdAmount="4"/><Product MaxProdAmount="0"/></Products></Level>
      <Level Price="200"><Products><Product MaxProdAmount="4"/><Product MaxProdAmount="2"/></Products></Level>
      <Level Price="300"><Products><Product MaxProdAmount="5"/></Products></Level>
    </Upgrades>
  </Unit>
  <Unit Name="IceMachine" Category="device" Produce="Ice" LocName="IDS_UNIT_COFFEE_MACHINE" GeneralizedLocName="IDS_UNIT_GENERAL_DEVICE">
    <Upgrades><Level Price="100" Ingredients="cream"/></Upgrades>
  </Unit>
  <Unit Name="MilkFridge" Category="device" Produce="ingredients" LocName="IDS_UNIT_COFFEE_MACHINE" GeneralizedLocName="IDS_UNIT_GENERAL_DEVICE">
    <Upgrades><Level Price="100" Ingredients="milk"/><Level Price="200" Ingredients="milk; cream"/></Upgrades>
  </Unit>
  <Unit Name="SlowBarista" Category="staff" LocName="IDS_UNIT_BARISTA" GeneralizedLocName="IDS_UNIT_GENERAL_STAFF">
    <Upgrades>
      <Level MoveSpeed="2.0" MinMaxMoveSpeed="0.5,1.5" MoveSpeedFactor="1" DesiredSalary="40"/>
      <Level MoveSpeed="2.0" MinMaxMoveSpeed="2.5,3.0" MoveSpeedFactor="1" DesiredSalary="40"/>
    </Upgrades>
  </Unit>
  <Unit Name="KeenBarista" Category="staff" LocName="IDS_UNIT_BARISTA" GeneralizedLocName="IDS_UNIT_GENERAL_STAFF">
    <Upgrades>
      <Level MoveSpeed="2.0" MinMaxMoveSpeed="1,3" MoveSpeedFactor="1.25" DesiredSalary="40"/>
      <Level MoveSpeed="2.0" MinMaxMoveSpeed="2,1" MoveSpeedFactor="1" DesiredSalary="40"/>
    </Upgrades>
  </Unit>
)";

class LevelLookupsWorld : public LevelWorld
{
protected:
    void beforeStart() override
    {
        LevelWorld::beforeStart();
        std::string units = UnitBaseTest::sourceData("Units/Units.xml");
        units.insert(units.rfind("</Units>"), kLookupTypes);
        world.writeData("Units/Units.xml", units);
        const std::string machine = UnitBaseTest::sourceData("Units/EspressoMachine.xml");
        for (const char* type : {"LemonPress", "PieBox"})
            world.writeData(std::string("Units/") + type + ".xml", machine);
        // An ingredient device of another name numbers a section per
        // ingredient: every look gets two.
        std::string device = machine;
        const std::string sections =
            "<State Id=\"section0\" Picture=\"Units/Pictures/cup.png\" size=\"8 8\"/>"
            "<State Id=\"section1\" Picture=\"Units/Pictures/cup.png\" size=\"8 8\"/>";
        for (std::size_t at = device.find("</S>"); at != std::string::npos;
             at = device.find("</S>", at + sections.size() + 4))
            device.insert(at, sections);
        for (const char* type : {"IceMachine", "MilkFridge"})
            world.writeData(std::string("Units/") + type + ".xml", device);
        const std::string barista = UnitBaseTest::sourceData("Units/BaristaMan.xml");
        for (const char* type : {"SlowBarista", "KeenBarista"})
            world.writeData(std::string("Units/") + type + ".xml", barista);
        world.writeData("HotSpots.xml", UnitBaseTest::sourceData("HotSpots.xml"));
    }

    cGameUnitPtr unit(const char16_t* _id) { return level().getUnitById(_id); }
    cUnitTypeCPtr type(const char16_t* _name) const
    {
        return m_config->getUnitType(m_config->getUnitTypeId(_name));
    }
};

}  // namespace LevelTest
