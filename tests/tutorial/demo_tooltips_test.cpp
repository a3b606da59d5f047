// The tooltips of the demo café where the player points, over the shipped
// level and Game.xml with the game's own tooltip layouts: the pointer on the
// empty floor in the middle of the café brings none, and on the larder's
// door it brings the larder's description, where the larder is what the
// player sees, drawn over the café's backdrop.

#include <gtest/gtest.h>

#include "level/game.h"
#include "tooltip_world.h"
#include "ui/picture.h"
#include "ui/view_registry.h"
#include "units/larder_unit.h"
#include "units/view_state_button.h"

using namespace Engine;
using namespace TipsTest;

namespace
{

class DemoTooltips : public TooltipWorld
{
protected:
    bool demoLevel() const override { return true; }

    // Whether the view is the tooltip bubble or one of its children.
    static bool inBubble(cView* _view)
    {
        cTooltipManager& manager = *getTooltipManager();
        for (cView* view = _view; view; view = view->getParent())
            if (view == manager.getTextTip() || view == manager.getUnitTip() ||
                view == manager.getOrderItemTip())
                return true;
        return false;
    }
    // What the player sees at a point: of the shown pictures with a texture
    // that hold it, the one of the highest depth; the bubbles left out.
    static cPicture* seenAt(const Vector2& _point)
    {
        cPicture* top = nullptr;
        for (cView* view : UI::allViews())
        {
            auto* picture = dynamic_cast<cPicture*>(view);
            if (!picture || !picture->isAbsoluteVisible() || !picture->getPicture() ||
                picture->getTranparency() <= 0.0f || inBubble(picture) ||
                !picture->isPointInside(_point))
                continue;
            if (!top || picture->getDeep() > top->getDeep())
                top = picture;
        }
        return top;
    }
    static bool partOf(const cView* _view, const cGameUnit* _unit)
    {
        for (const cView* view = _view; view; view = view->getParent())
            if (view == _unit)
                return true;
        return false;
    }
};

}  // namespace

TEST_F(DemoTooltips, TheLarderIsDescribedOnlyWhereItIsSeen)
{
    cGame& game = build();
    game.alphaShow();
    startDay(game);
    const auto larder = boost::dynamic_pointer_cast<cLarderUnit>(game.getUnitById(u"Walls"));
    ASSERT_TRUE(larder);
    cTooltipManager& manager = *getTooltipManager();

    // The floor in the middle of the café, where no unit stands.
    const Vector2 floor(420.0f, 270.0f);
    moveTo(floor);
    frameOf(1.0f);
    EXPECT_EQ(manager.getOwnerView(), nullptr);
    EXPECT_FALSE(manager.getTextTip()->isVisible());
    const cPicture* seen = seenAt(floor);
    ASSERT_TRUE(seen);
    EXPECT_FALSE(partOf(seen, larder.get())) << "nothing of the larder is seen there";

    cViewStateButton* door = larder->getDoor();
    ASSERT_TRUE(door);
    const Vector2 on_door = door->getPosition();
    moveTo(on_door);
    EXPECT_TRUE(partOf(manager.getOwnerView(), larder.get()));
    EXPECT_EQ(manager.getDescriptionId(), cTooltipManager::DI_LarderUnit);
    EXPECT_TRUE(manager.getTextTip()->isVisible());
    EXPECT_TRUE(partOf(seenAt(on_door), larder.get())) << "the larder is what is seen there";

    moveTo(floor);
    EXPECT_EQ(manager.getOwnerView(), nullptr) << "gone with the pointer";
}
