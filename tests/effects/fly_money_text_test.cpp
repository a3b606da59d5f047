// The money text that circles a point: where start places it, one turn over
// its lifespan at frames of 1/60 s while it fades, and its removal.

#include <cmath>

#include "effects/fly_money_text.h"
#include "effects_world.h"

namespace EffectsTest
{
namespace
{

constexpr Float kPi = 3.14159265f;

using FlyMoneyText = EffectsWorld;

TEST_F(FlyMoneyText, StartPlacesItOnTheCircleAtOnce)
{
    struct sCase
    {
        Float angle;
        Vector2 where;
    };
    for (const sCase& c : {sCase{90.0f, Vector2(150.0f, 100.0f)},
                           sCase{0.0f, Vector2(100.0f, 150.0f)},
                           sCase{180.0f, Vector2(100.0f, 50.0f)},
                           sCase{270.0f, Vector2(50.0f, 100.0f)}})
    {
        SCOPED_TRACE(c.angle);
        auto* text = new cFlyMoneyText(static_cast<cView*>(nullptr));
        text->start(Vector2(100.0f, 100.0f), 50.0f, c.angle, 180.0f, 2.0f);
        EXPECT_NEAR(text->getPosition().x, c.where.x, 1e-3f);
        EXPECT_NEAR(text->getPosition().y, c.where.y, 1e-3f);
        EXPECT_FALSE(text->isVisible()) << "start neither shows nor enables it";
        delete text;
    }
}

TEST_F(FlyMoneyText, ItTurnsOnceWhileFadingAndGoesAtTheEndOfItsLife)
{
    auto* text = new cFlyMoneyText(static_cast<cView*>(nullptr));
    text->start(Vector2(100.0f, 100.0f), 50.0f, 90.0f, 180.0f, 2.0f);
    text->show();
    text->enable();
    const ViewId id = text->getId();
    Float turned = 0.0f;
    Float last_alpha = 1.0f;
    int frame_count = 0;
    Vector2 previous = text->getPosition();
    while (frame_count < 600 && alive(id))
    {
        frame();
        ++frame_count;
        if (!alive(id))
            break;
        const Vector2 now = text->getPosition();
        EXPECT_NEAR(std::hypot(now.x - 100.0f, now.y - 100.0f), 50.0f, 1e-3f);
        Float step = std::atan2(now.x - 100.0f, now.y - 100.0f) -
                     std::atan2(previous.x - 100.0f, previous.y - 100.0f);
        if (step > kPi)
            step -= 2.0f * kPi;
        if (step < -kPi)
            step += 2.0f * kPi;
        turned += step;
        previous = now;
        EXPECT_GT(text->getAlpha(), 0.0f);
        EXPECT_LT(text->getAlpha(), last_alpha);
        last_alpha = text->getAlpha();
        if (frame_count == 60)
        {
            EXPECT_NEAR(now.x, 50.0f, 1e-2f) << "half a turn after one second";
            EXPECT_NEAR(text->getAlpha(), 0.5f, 1e-3f);
        }
    }
    EXPECT_FALSE(alive(id));
    EXPECT_NEAR(frame_count, 120, 1) << "discarded on the frame that reaches 2 s";
    // 3 degrees a frame for every frame that did not discard it: one turn.
    EXPECT_NEAR(turned * 180.0f / kPi, 3.0f * Float(frame_count - 1), 0.5f);
}

TEST_F(FlyMoneyText, TheFrameThatReachesItsLifespanExactlyDiscardsIt)
{
    // Quarter seconds add up to 2 s without rounding, so the eighth frame
    // lands on the end of the life: nothing is left to show there, not even
    // a transparent text.
    frameTime(0.25f);
    auto* text = new cFlyMoneyText(static_cast<cView*>(nullptr));
    text->start(Vector2(100.0f, 100.0f), 50.0f, 0.0f, 180.0f, 2.0f);
    text->show();
    text->enable();
    const ViewId id = text->getId();
    frames(7);
    ASSERT_TRUE(alive(id));
    EXPECT_FLOAT_EQ(text->getAlpha(), 0.125f);
    frame();
    EXPECT_FALSE(alive(id));
}

TEST_F(FlyMoneyText, NoLifespanGoesOnTheFirstFrame)
{
    auto* text = new cFlyMoneyText(static_cast<cView*>(nullptr));
    text->start(Vector2(100.0f, 100.0f), 50.0f, 0.0f, 180.0f, 0.0f);
    text->setAlpha(0.7f);
    text->show();
    text->enable();
    const ViewId id = text->getId();
    frame();
    EXPECT_FALSE(alive(id));
}

}  // namespace
}  // namespace EffectsTest
