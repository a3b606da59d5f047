// The tooltip bubbles drawn on the OpenGL backend, in a window of a virtual
// X server of their own (Xvfb with Mesa's software rasteriser), compared with
// golden images in tests/fixtures/tutorial/golden: the text tip in each of
// its three sizes, the main menu's two-line tip and the order-item tip of a
// drink with a two-ingredient recipe. The layouts, pictures and fonts are
// the build's.
//
// When a layout or a picture changes, the images change with it: delete the
// golden image, run the test once (it writes the frame and fails), look at
// the new image and commit it.

#include "../ui/golden_image.h"
#include "bubble_data.h"
#include "level/game.h"
#include "level_demo_gl_world.h"
#include "orders/order.h"
#include "tutorial/order_item_tip.h"
#include "tutorial/tooltip_manager.h"
#include "ui/button.h"
#include "units/product_unit.h"

using namespace Engine;
using namespace LevelTest;

namespace
{

class TooltipGl : public LevelDemoGlWorld
{
protected:
    void beforeStart() override
    {
        LevelDemoGlWorld::beforeStart();
        UnitBaseTest::writeBubbles(world);
        for (const char* layout : {"UI/TipProduce.xml", "UI/UpgradesRibbon/UpgradeButtonBonus.xml"})
            world.writeData(layout, UnitBaseTest::sourceData(layout));
    }
    // The tip faded in to the end, drawn, and the frame around it compared.
    void drawnAs(cToolTip* _tip, const char* _golden)
    {
        for (Int i = 0; i < 200 && (_tip->getAlpha() < 1.0f || _tip->getDelayLeft() > 0.0f); ++i)
            step();
        ASSERT_EQ(_tip->getAlpha(), 1.0f);
        const Vector2 half = _tip->getSize() * 0.5f;
        const Vector2 at = _tip->getPosition();
        GraphicsTest::compareWithGolden(drawFrame(), kWidth, _golden,
                                        {Int(at.x - half.x) - 4, Int(at.y - half.y) - 4,
                                         Int(half.x * 2.0f) + 8, Int(half.y * 2.0f) + 8});
    }
};

TEST_F(TooltipGl, TheTextTipInItsThreeSizesAndTheTwoLineTip)
{
    build();
    cTooltipManager& manager = *getTooltipManager();
    cButtonPrototype button(nullptr);
    button.setPosition(Vector2(200.0f, 150.0f));
    cButtonPrototype start(nullptr);
    start.setPosition(Vector2(200.0f, 450.0f));
    const WString texts[] = {u"The recipe book",
                             u"Open the recipe book to see how new drinks are made",
                             u"Training makes them quicker and more careful at the machines, so "
                             u"the guests wait less and leave happier, and pay better tips."};
    const char* const goldens[] = {"text_tip_0", "text_tip_1", "text_tip_2"};
    for (std::size_t i = 0; i < 3; ++i)
    {
        SCOPED_TRACE(goldens[i]);
        manager.buttonHovered(&button, cTooltipManager::DI_CallerText, &texts[i]);
        drawnAs(manager.getTip(&button), goldens[i]);
    }
    // The timed game's start button, low on the left: the tip opens as from
    // the lower left corner.
    manager.buttonWithDoubleTextHovered(&start, cTooltipManager::DI_TimedGame);
    drawnAs(manager.getTip(&start), "main_menu_tip");
    manager.reset();
}

TEST_F(TooltipGl, TheOrderItemTipOfATwoIngredientRecipe)
{
    build();
    cTooltipManager& manager = *getTooltipManager();
    const cProductUnitPtr latte = cOrder::createOrderComponent(u"gl_latte", u"CoffeeLatte", 1);
    ASSERT_TRUE(latte);
    cToolTip* tip = manager.showDrinkIngredsTooltip(latte.get(), Vector2(300.0f, 300.0f), false);
    ASSERT_EQ(manager.getOrderItemTip()->getIngredientPictures().size(), 2u);
    drawnAs(tip, "order_item_tip_two_ingredients");
    manager.reset();
}

}  // namespace
