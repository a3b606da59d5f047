// The demo level's tables as a player sees them during a day, drawn on the
// OpenGL backend in a window of a virtual X server of its own (Xvfb with
// Mesa's software rasteriser) and compared with a golden image in
// tests/fixtures/level/golden: the flowers bought for the tables on every
// table top, a coffee put down on a cup point of "Table1" with its
// thermometer and steam, and a cake spoilt to trash, with its flies, on a
// dessert place of the sofa's first seat; and the trash an order leaves, one
// for each drink it can begin with and one for a cake. The level document, Game.xml, the
// café look, the unit pictures and the effects are the ones the build makes
// from data/; the random generator is seeded, so the steam and the flies
// look the same on every run.
//
// When the demo level, the tables' art or a product's look changes, the
// image changes with them: delete the golden image, run the test once (it
// writes the frame and fails), look at the new image and commit it.

#include <vector>

#include "../ui/golden_image.h"
#include "base/random.h"
#include "devices/table_unit.h"
#include "hud/balance_panel.h"
#include "level/game.h"
#include "level_demo_gl_world.h"
#include "orders/order.h"
#include "orders/order_unit.h"
#include "staff/staff_kinds.h"
#include "units/product_unit.h"
#include "units/view_state.h"
#include "units/view_state_button.h"

using namespace Engine;
using namespace LevelTest;

namespace
{

class TableSceneGl : public LevelDemoGlWorld
{
protected:
    // The thermometer of a put-down cup, its steam and the flies over
    // trash, as the build makes them.
    void beforeStart() override
    {
        LevelDemoGlWorld::beforeStart();
        for (const char* name : {"UI/thermo.xml", "Effects/hot-coffe.xml", "Effects/cold-coffe.xml",
                                 "Effects/trash-fly.xml"})
            world.writeData(name, UnitBaseTest::sourceData(name));
        for (const char* name :
             {"UI/thermo.png", "Effects/steam.pyro", "Effects/smoke.pyro", "Effects/flies.pyro",
              "Textures/Particles/puff.png", "Textures/Particles/spark.png"})
            world.writeData(name, UnitBaseTest::builtData(name));
    }
    // The world's graphics object moves from the Null device into a hidden
    // window before anything is loaded on it.
    void SetUp() override
    {
        LevelDemoGlWorld::SetUp();
        cProfile::setIntProperty(u"T_DayNumber", 1);
    }
    void TearDown() override
    {
        for (const cGameUnitPtr& unit : m_units)
        {
            if (const cGameUnitPtr holder = unit->getHolder())
                holder->removeInsideUnit(unit);
            unit->terminate();
        }
        m_units.clear();
        LevelDemoGlWorld::TearDown();
    }

    cTableUnitPtr table(const char16_t* _id)
    {
        cTableUnitPtr found = boost::dynamic_pointer_cast<cTableUnit>(level().getUnitById(_id));
        EXPECT_TRUE(found) << WString(_id).toString();
        return found;
    }
    // A product of a game type, hidden, kept until the level goes.
    cProductUnitPtr product(const char16_t* _type)
    {
        cProductUnitPtr made = cOrder::createOrderComponent(u"cup_from_device", _type, 0);
        EXPECT_TRUE(made);
        m_units.push_back(made);
        return made;
    }
    static cViewStateButton* flowersOf(cGameUnit& _unit)
    {
        cViewState* view = _unit.getCurrentViewState();
        return view ? view->getStateItemButton(String("flowers")) : nullptr;
    }

    std::vector<cGameUnitPtr> m_units;
};

}  // namespace

TEST_F(TableSceneGl, FlowersACupOnATableAndTrashOnASeatMatchTheirGoldenImage)
{
    cGame& game = build();
    game.setFadeInOnStart(true);
    game.alphaShow();

    // The flowers bought: every table shows the posy of their level.
    const cGameUnitPtr flowers_table = game.getUnitById(u"FlowersTable");
    ASSERT_TRUE(flowers_table);
    flowers_table->setBought(true);
    game.updateFlowersOnTables(-1);
    for (const char16_t* id : {u"Table1", u"Table2", u"Mebel_sofa"})
    {
        SCOPED_TRACE(WString(id).toString());
        cViewStateButton* flowers = flowersOf(*table(id));
        ASSERT_TRUE(flowers);
        EXPECT_TRUE(flowers->isVisible());
        EXPECT_TRUE(flowers->getPicture());
    }

    // The steam and the flies start from the same seed on every run.
    Engine::srand(1);
    // A coffee put down by the player on the middle cup point of "Table1".
    const cTableUnitPtr cup_table = table(u"Table1");
    const cProductUnitPtr cup = product(u"CoffeeEspresso");
    game.getPlayerUnit()->takeProduct(cup);
    cup->setState(US_IDLE);
    cursor = cup_table->getPosition() + cup_table->getCupPoints().at(1).pos_offset;
    ASSERT_EQ(cup_table->putCupOnTable(game.getPlayerUnit()), cup);
    cursor = Vector2(790.0f, 590.0f);

    // A cake left too long where the sofa's first seat has its dessert: on
    // the low table, as a client there puts its products, spoilt with its
    // flies.
    const cTableUnitPtr sofa = table(u"Mebel_sofa");
    sCupPlace& place = sofa->getAccessPoint(0).cups.at(1);
    const cProductUnitPtr trash = product(u"Cake");
    trash->setPosition(sofa->getPosition() + place.offset);
    trash->setDeep(sofa->getDeep() + place.deep_offset);
    trash->disable();
    trash->makeTrash();
    ASSERT_EQ(trash->getState(), US_TRASH);
    place.cup = trash;
    ASSERT_FALSE(sofa->isTableClean());

    // Day 1 opens with the balance panel, whose bottom strip would cover the
    // sofa: the scene is the tables'.
    if (cBalancePanel* balance = game.getBalancePanel())
        balance->hide();
    step();
    GraphicsTest::compareWithGolden(drawFrame(), kWidth, "demo_tables", {0, 0, 800, 600});
    place.cup.reset();
}

TEST_F(TableSceneGl, TheTrashOfEachOrderShowsThePictureOfItsFirstDrink)
{
    cGame& game = build();
    game.setFadeInOnStart(true);
    game.alphaShow();
    if (cBalancePanel* balance = game.getBalancePanel())
        balance->hide();

    const cTableUnitPtr near_table = table(u"Table1");
    const char16_t* firsts[] = {u"Tea",         u"CoffeeEspresso",  u"CoffeeCapuccino",
                                u"CoffeeLatte", u"CoffeeAmericano", u"Chocolate",
                                u"Cake"};
    Int index = 0;
    for (const char16_t* first : firsts)
    {
        SCOPED_TRACE(WString(first).toString());
        const cOrderPtr order(new cOrder(cGameUnitPtr()));
        order->addOrderItem(product(first));
        order->createOrderUnit(WString(u"OrderUnit_") + first);
        const boost::shared_ptr<cOrderUnit> unit = order->getOrderUnit();
        ASSERT_TRUE(unit);
        m_units.push_back(unit);
        unit->setPosition(Vector2(360.0f + 60.0f * Float(index), 470.0f));
        unit->setDeep(near_table->getDeep() + 10.0f);
        unit->enable();
        unit->setOrderTrash(cTableUnitPtr(), -1);
        ASSERT_EQ(unit->getState(), US_TRASH);
        ++index;
    }
    step();
    GraphicsTest::compareWithGolden(drawFrame(), kWidth, "demo_order_trash", {0, 0, 800, 600});
}
