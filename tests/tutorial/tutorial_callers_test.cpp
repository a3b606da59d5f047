// The game code that asks the tutorial for tips, on the demo level: before a
// player is chosen there is no manager, and each caller then does its own
// work with no tip and nothing read through a missing manager (ASan). The
// same calls with a manager show that each reaches its tutorial code.

#include <functional>

#include "devices/ingredient_device_unit.h"
#include "devices/product_box_unit.h"
#include "level/game.h"
#include "level_world_for_tips.h"
#include "orders/order.h"
#include "staff/staff_kinds.h"
#include "ui/view_registry.h"
#include "units/larder_unit.h"
#include "units/view_state.h"
#include "units/view_state_button.h"

using namespace Engine;
using namespace TipsTest;

namespace
{

class TutorialCallers : public TipsWorld
{
protected:
    bool demoLevel() const override { return true; }

    void TearDown() override
    {
        cLarderUnit::tutorialBox.reset();
        cGameUnit::setTutorTarget(cGameUnitPtr());
        TipsWorld::TearDown();
    }

    template <class T>
    boost::shared_ptr<T> unit(const char16_t* _id)
    {
        auto found = boost::dynamic_pointer_cast<T>(m_game->getUnitById(_id));
        EXPECT_TRUE(found) << WString(_id).toString();
        return found;
    }
    static cViewStateButton* section(const cGameUnitPtr& _unit, const char* _id)
    {
        cViewState* view = _unit->getCurrentViewState();
        cViewStateButton* found = view ? view->getStateItemButton(_id) : nullptr;
        EXPECT_TRUE(found) << _id;
        return found;
    }
    // Whether a tip view is shown anywhere in the view tree; a closed one
    // waits hidden for deferred deletion.
    static Bool anyTipView()
    {
        for (cView* view : UI::allViews())
            if (dynamic_cast<cCommonHelpTip*>(view) && view->isVisible())
                return true;
        return false;
    }
    void emptyHand()
    {
        const cPlayerUnitPtr player = m_game->getPlayerUnit();
        if (player->getHoldType() == cPlayerUnit::HOLD_CART)
            player->freeCart();
        else if (player->getHoldType() != cPlayerUnit::HOLD_NOTHING)
            player->deleteHoldingProduct();
    }
};

TEST_F(TutorialCallers, EachCallerDoesItsWorkWithoutAManagerAndShowsNoTip)
{
    cGame& game = running();
    const cPlayerUnitPtr player = game.getPlayerUnit();
    ASSERT_TRUE(player);
    const auto cakes = unit<cProductBoxUnit>(u"CakeBox");
    const auto larder = unit<cLarderUnit>(u"Walls");
    const auto syrups = unit<cIngredientDeviceUnit>(u"SyrupMachine");
    ASSERT_TRUE(cakes && larder && syrups);
    cViewStateButton* first_cakes = section(cakes, "section0");
    ASSERT_TRUE(first_cakes);
    while (cakes->getProductAmount(UInt(first_cakes->getContextId())) > 0)
        cakes->postTakeProduct(UInt(first_cakes->getContextId()));

    const auto icecreams = unit<cProductBoxUnit>(u"IcecreamBox");
    ASSERT_TRUE(icecreams);
    Bool with_manager = false;

    struct sRow
    {
        const char* what;
        std::function<void()> act;
        // With a manager: the tip on screen afterwards (-1 none), the tip
        // done by the call (-1 none) and the tutorial's target. Without one
        // no tip is on screen and nothing is the target.
        Int tip;
        Int done;
        cGameUnitPtr target;
    };
    const sRow rows[] = {
        {"the day's start", [&] { game.startGame_step3(); }, TIP00_LEVEL_START, -1, nullptr},
        {"an empty shelf of a product box", [&] { cakes->item_unclicked(first_cakes); },
         TIP11_PRODUCT_BOX, -1, nullptr},
        {"the larder clicked while a box is the tutorial's",
         [&]
         {
             cLarderUnit::tutorialBox = cakes;
             larder->onClicked(player);
         },
         TIP13_LARDER, -1, cakes},
        {"a box's section released while the box is the target",
         [&]
         {
             cGameUnit::setTutorTarget(cakes);
             first_cakes->unclicked();
         },
         TIP11_PRODUCT_BOX, -1, nullptr},
        {"a syrup released on a coffee in the hand",
         [&]
         {
             player->takeProduct(u"CoffeeEspresso", 0);
             syrups->item_unclicked(section(syrups, "section0"));
         },
         -1, -1, nullptr},
        // Last: the box it loads is full afterwards, each pass its own box.
        {"the cart brought to a product box",
         [&]
         {
             player->takeCart();
             (with_manager ? cakes : icecreams)->onClicked(player);
         },
         -1, TIP11_PRODUCT_BOX, nullptr},
    };
    for (const Bool manager : {false, true})
    {
        with_manager = manager;
        for (const sRow& row : rows)
        {
            SCOPED_TRACE(std::string(row.what) + (with_manager ? ", a manager" : ", no manager"));
            if (with_manager)
                freshManager();
            else
                delete getTutorialManager();
            cLarderUnit::tutorialBox.reset();
            cGameUnit::setTutorTarget(cGameUnitPtr());
            game.pause();
            game.unpause();
            // The level's start leaves its units' sections unclickable.
            for (const cGameUnitPtr& each :
                 {cGameUnitPtr(cakes), cGameUnitPtr(icecreams), cGameUnitPtr(syrups)})
                each->setInactive(false);

            EXPECT_NO_THROW(row.act());

            if (with_manager)
            {
                cTutorialManager& tutorial = *getTutorialManager();
                EXPECT_EQ(tutorial.getActiveTipIndex(), row.tip);
                if (row.done >= 0)
                {
                    EXPECT_TRUE(tutorial.isDone(eTips(row.done)));
                }
                EXPECT_EQ(cGameUnit::getTutorTarget(), row.target);
                tutorial.cancelActiveTip();
            }
            else
            {
                EXPECT_FALSE(anyTipView());
                EXPECT_FALSE(cGameUnit::getTutorTarget());
                EXPECT_FALSE(game.isPaused()) << "no tip paused the level";
            }
            emptyHand();
        }
    }
    delete getTutorialManager();

    // Only a tip's pause publishes a target, and without a manager there is
    // none.
    cGameUnit::setTutorTarget(cakes);
    EXPECT_EQ(cGameUnit::getTutorTarget(), cakes);
    EXPECT_EQ(cGameUnit::getPublishedTutorTarget(), nullptr);
    cGameUnit::setTutorTarget(cGameUnitPtr());

    // The day's end closes no tip it has not got.
    EXPECT_NO_THROW(game.finishLevel());
    EXPECT_FALSE(anyTipView());
}

}  // namespace
