// The icon text: the game's prototype of a client's state line, read from
// Units/common.xml and hidden, and a copy of it with a time-out that fades
// its icon over the last 0.4 s, hides at the time-out and calls its owner's
// handler once.

#include <gtest/gtest.h>

#include <memory>

#include "hud/icon_text.h"
#include "level/game_config.h"
#include "ui/picture.h"
#include "ui/scavenger.h"
#include "unit_base_world.h"

using namespace Engine;

namespace
{

Int s_timeouts = 0;
cView* s_owner_seen = nullptr;

void s_onTimeout(cView* _owner)
{
    ++s_timeouts;
    s_owner_seen = _owner;
}

class IconText : public UnitBaseTest::UnitBaseWorld
{
protected:
    void TearDown() override
    {
        destroyGameConfig();
        UnitBaseTest::UnitBaseWorld::TearDown();
    }
};

TEST_F(IconText, TheGamesPrototypeIsHiddenAndItsCopyTimesOutOnce)
{
    const cIconText* proto = getGameConfig().getIconTextPrototype();
    ASSERT_NE(proto, nullptr);
    EXPECT_FALSE(proto->isVisible());

    auto* line = new cIconText(*proto);
    ASSERT_NE(line->getIcon(), nullptr);
    EXPECT_NE(line->getIcon(), proto->getIcon()) << "the copy has an icon of its own";
    line->setIcon("Units/Pictures/babble_icon.png");
    line->setText(u"Hello");
    line->show();
    line->getIcon()->setAlpha(1.0f);
    s_timeouts = 0;
    s_owner_seen = nullptr;
    line->setOwner(line);
    line->setOnTimeout(1.0f, &s_onTimeout);

    // Steps of 0.01 s: until 0.4 s is left the icon keeps its alpha, then
    // it fades; at 1.0 s the line hides, calling back once.
    Int steps = 0;
    Float alpha_at_half = -1.0f;
    for (; steps < 3000 && line->isVisible(); ++steps)
    {
        step();
        if (steps == 49)
            alpha_at_half = line->getIcon()->getAlpha();
    }
    EXPECT_FLOAT_EQ(alpha_at_half, 1.0f);
    EXPECT_NEAR(steps, 100, 1) << "hidden within a frame of 1.0 s";
    EXPECT_FALSE(line->isVisible());
    EXPECT_FLOAT_EQ(line->getIcon()->getAlpha(), 0.0f);
    EXPECT_EQ(s_timeouts, 1);
    EXPECT_EQ(s_owner_seen, line);
    line->show();
    for (Int i = 0; i < 50; ++i)
        step();
    EXPECT_EQ(s_timeouts, 1) << "the handler is called once";
    discard(line, KORVANE_WHERE);
}

TEST_F(IconText, AnEmptyIconIdHidesTheIcon)
{
    auto* line = new cIconText(*getGameConfig().getIconTextPrototype());
    line->setIcon("Units/Pictures/babble_icon.png");
    EXPECT_TRUE(line->getIcon()->isVisible());
    line->setIcon("");
    EXPECT_FALSE(line->getIcon()->isVisible());
    discard(line, KORVANE_WHERE);
}

}  // namespace
