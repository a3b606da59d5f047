// The order panel of the demo café drawn alone on the OpenGL backend, laid
// out by its fixture (tests/fixtures/hud/order_panel.xml), compared with a
// golden image in tests/fixtures/hud/golden: an espresso with milk and cream and a
// sponge cake, the milk ticked. The column reads drink, milk, cream (one
// ingredient step to the right and down), cake, and the bottom picture under
// the cake.
//
// When the panel's layout or pictures change, the image changes with them:
// delete the golden image, run the test once (it writes the frame and fails),
// look at the new image and commit it.

#include <string>

#include <boost/make_shared.hpp>

#include "../ui/golden_image.h"
#include "hud/order_panel.h"
#include "level_demo_gl_world.h"
#include "orders/order.h"
#include "support/test_paths.h"
#include "ui/scavenger.h"
#include "ui/view_registry.h"

using namespace Engine;
using namespace LevelTest;

namespace
{

// The player icon at (60, 60), the rows from (100, 100) and the bottom
// picture under the cake row.
const GraphicsTest::sRegion kPanel{40, 40, 140, 250};

class OrderPanelGl : public LevelDemoGlWorld
{
protected:
    void beforeStart() override
    {
        LevelDemoGlWorld::beforeStart();
        world.writeData("UI/OrderPanel.xml", UnitBaseTest::readFileBytes(TestSupport::fixtures() +
                                                                         "/hud/order_panel.xml"));
        world.writeData("UI/dialog.png", UnitBaseTest::builtData("UI/dialog.png"));
    }
    void TearDown() override
    {
        if (m_panel)
            discard(m_panel, KORVANE_WHERE);
        m_panel = nullptr;
        if (m_order)
            m_order->resetSharedPtrs();
        m_order.reset();
        LevelDemoGlWorld::TearDown();
    }

    // The panel alone over black: the café's units stand deeper than the
    // fixture's rows and would cover them.
    std::vector<DWORD> drawPanelAlone()
    {
        for (cView* view : UI::allViews())
        {
            const cView* root = view;
            while (root->getParent())
                root = root->getParent();
            if (root != m_panel)
                view->hide();
        }
        return drawFrame();
    }

    cOrderPanel* m_panel = nullptr;
    cOrderPtr m_order;
};

}  // namespace

TEST_F(OrderPanelGl, ADrinkWithTwoIngredientsAndACakeStandInAColumnOverTheBottomPicture)
{
    build();
    m_order = boost::make_shared<cOrder>(cGameUnitPtr());
    m_order->addOrderItem(cOrder::createOrderComponent(u"golden_drink", u"CoffeeEspresso", 2));
    m_order->addOrderItem(cOrder::createOrderComponent(u"golden_cake", u"Cake", 0));
    ASSERT_EQ(m_order->getItems()[0].ingredients.size(), 2u);
    m_order->getItems()[0].ingredients[0].second = true;

    m_panel = new cOrderPanel(nullptr);
    m_panel->setOrder(m_order);
    m_panel->alphaShow();
    for (Int i = 0; i < 600 && m_panel->getAlphaState() != cAlphaBack::AS_NONE; ++i)
        step();
    ASSERT_EQ(m_panel->getRows().size(), 4u);
    EXPECT_TRUE(m_panel->getRows()[1]->getTickPicture()->isVisible());
    GraphicsTest::compareWithGolden(drawPanelAlone(), kWidth, "order_panel", kPanel);
}
