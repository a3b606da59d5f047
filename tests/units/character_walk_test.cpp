// Walking and turning characters: straight walking at the configured speed
// that ends exactly on the destination, setPosition with and without an
// action item, turning the short way across pi, the snap at the minimum
// angle, the freeze under a published tutorial target, cancel, the bubbles
// and the character's part of its saved record.

#include <gtest/gtest.h>

#include <algorithm>
#include <cstring>
#include <functional>
#include <string>
#include <vector>

#include <boost/make_shared.hpp>

#include "actions/action_item.h"
#include "clients/bubble_aggregator.h"
#include "clients/order_bubble.h"
#include "files/i_file.h"
#include "support/memory_file.h"
#include "tutorial/tutorial_manager.h"
#include "unit_behaviour_world.h"
#include "units/unit_utils.h"

using namespace Engine;
using namespace UnitsTest;

namespace
{

// A record in memory.
using cBytes = TestSupport::cMemoryFile;

std::string errorOf(const std::function<void()>& _work)
{
    try
    {
        _work();
    }
    catch (const String& _error)
    {
        return _error;
    }
    catch (...)
    {
        return "another exception";
    }
    return "";
}

Int intAt(const std::string& _bytes, std::size_t _at)
{
    Int value = 0;
    std::memcpy(&value, _bytes.data() + _at, sizeof(value));
    return value;
}

std::string withInt(std::string _bytes, std::size_t _at, Int _value)
{
    std::memcpy(_bytes.data() + _at, &_value, sizeof(_value));
    return _bytes;
}

class CharacterWalk : public BehaviourWorld
{
protected:
    void SetUp() override { startWith("<?xml version=\"1.0\"?>\n<HotSpots/>\n"); }
    void TearDown() override
    {
        cGameUnit::setTutorTarget(cGameUnitPtr());
        getTutorialManager()->isGamePausedByTip() = false;
        BehaviourWorld::TearDown();
    }
};

TEST_F(CharacterWalk, WalksAtTheUnitSpeedAndStopsExactlyOnTheDestination)
{
    // 10 a second at 1/60 s: 1/6 a frame.
    struct sRow
    {
        Vector2 to;
        Int frames;   // frames until it stands on the destination
        Int changes;  // position changes reported on the way
    };
    const sRow rows[] = {
        // The second step overshoots 0.25: placed past it, then on it.
        {{0.25f, 0.0f}, 2, 3},
        // 5 along (3, 4): the thirtieth step reaches or passes it.
        {{3.0f, 4.0f}, 30, -1},
        // Straight up, a step lands short, then past.
        {{0.0f, -0.3f}, 2, 3},
    };
    for (const sRow& row : rows)
    {
        SCOPED_TRACE(std::to_string(row.to.x) + ", " + std::to_string(row.to.y));
        auto walker = makeClient(u"guest");
        walker->setDstPosition(Vector2(0.0f, 0.0f));
        walker->position_changes = 0;

        walker->setPosition(row.to);
        EXPECT_EQ(walker->getPosition(), Vector2(0.0f, 0.0f)) << "only the destination is set";
        EXPECT_EQ(walker->getDstPosition(), row.to);
        EXPECT_EQ(walker->position_changes, 0);

        frames(*walker, row.frames - 1);
        EXPECT_NE(walker->getPosition(), row.to);
        frames(*walker, 1);
        EXPECT_EQ(walker->getPosition(), row.to);
        if (row.changes >= 0)
        {
            EXPECT_EQ(walker->position_changes, row.changes);
        }

        // Standing on it to the last bit: nothing moves, nothing is reported.
        const Int changes = walker->position_changes;
        frames(*walker, 5);
        EXPECT_EQ(walker->getPosition(), row.to);
        EXPECT_EQ(walker->position_changes, changes);
    }
}

TEST_F(CharacterWalk, TheWayAlongADiagonalStaysOnTheLine)
{
    auto walker = makeClient(u"guest");
    walker->setDstPosition(Vector2(0.0f, 0.0f));
    walker->setPosition(Vector2(30.0f, 40.0f));
    frames(*walker, 60);  // one second: 10 along the line
    EXPECT_NEAR(walker->getPosition().x, 6.0f, 1e-4f);
    EXPECT_NEAR(walker->getPosition().y, 8.0f, 1e-4f);
}

TEST_F(CharacterWalk, AnActionItemMovesTheCharacterItselfAndSetPositionJumps)
{
    auto walker = makeClient(u"guest");
    walker->setDstPosition(Vector2(1.0f, 1.0f));
    auto action = boost::make_shared<cActionItem>(AT_Move);
    walker->setActionItem(action);
    EXPECT_TRUE(walker->isActionRunning());

    walker->setPosition(Vector2(5.0f, 7.0f));
    EXPECT_EQ(walker->getPosition(), Vector2(5.0f, 7.0f));
    EXPECT_EQ(walker->getDstPosition(), Vector2(5.0f, 7.0f));

    // While the action runs the character does not walk on its own.
    walker->setDirectionAngle(0.5f);
    const Int changes = walker->position_changes;
    frames(*walker, 3);
    EXPECT_EQ(walker->position_changes, changes);
    EXPECT_NE(walker->getDirectionAngle(), 0.0f) << "it turns all the same";

    // cancel ends the action and lets it go.
    walker->cancel();
    EXPECT_FALSE(walker->isActionRunning());
    EXPECT_TRUE(action->isCancelled());
    EXPECT_FALSE(action->isActive());

    // Without one, cancel only runs the base's.
    EXPECT_NO_THROW(walker->cancel());
}

TEST_F(CharacterWalk, TurnsTheShortWayAndEndsExactlyOnTheDestinationAngle)
{
    struct sRow
    {
        const char* what;
        Float from, to;
        std::vector<Float> after;  // direction after each frame (exact)
    };
    const Float turn = kFrame * 8.0f;
    const sRow rows[] = {
        // Across pi: 3.0 + 0.1333, then past pi (not wrapped), then the rest
        // (0.0165) is under the minimum and it snaps.
        {"across pi", 3.0f, -3.0f, {3.0f + turn, (3.0f + turn) + turn, -3.0f}},
        {"the other way", -3.0f, 3.0f, {-3.0f - turn, (-3.0f - turn) - turn, 3.0f}},
        // A rest of exactly the minimum snaps at once.
        {"exactly the minimum", 0.0f, 0.05f, {0.05f}},
        {"a step down", 1.0f, 0.8f, {1.0f - turn}},
        {"nothing to do", 2.0f, 2.0f, {2.0f}},
    };
    for (const sRow& row : rows)
    {
        SCOPED_TRACE(row.what);
        auto walker = makeStaff(u"barista");
        walker->cGameUnit::setDirectionAngle(row.from);
        walker->setDirectionAngle(row.to);
        EXPECT_EQ(walker->getDirectionAngle(), row.from) << "only the destination angle is set";
        EXPECT_EQ(walker->getDstAngle(), row.to);
        for (std::size_t i = 0; i < row.after.size(); ++i)
        {
            frames(*walker, 1);
            EXPECT_EQ(walker->getDirectionAngle(), row.after[i]) << "frame " << i + 1;
        }
        frames(*walker, 3);
        EXPECT_EQ(walker->getDirectionAngle(), row.to);
        const Int turns = walker->direction_changes;
        frames(*walker, 3);
        EXPECT_EQ(walker->direction_changes, turns) << "no further turning";
    }
}

TEST_F(CharacterWalk, AForcedDirectionSnapsAndAFloatAngleIsReachedOverFrames)
{
    auto walker = makeStaff(u"barista");
    walker->setDirectionAngle(Vector2(0.0f, 1.0f), true);
    EXPECT_EQ(walker->getDirectionAngle(), walker->getDstAngle());
    EXPECT_FLOAT_EQ(walker->getDirectionAngle(), kUnitPi / 2.0f);

    walker->setDirectionAngle(Vector2(1.0f, 0.0f), false);
    EXPECT_FLOAT_EQ(walker->getDirectionAngle(), kUnitPi / 2.0f);
    EXPECT_EQ(walker->getDstAngle(), 0.0f);
    frames(*walker, 14);  // 1.5708 at 0.1333 a frame, then the snap
    EXPECT_EQ(walker->getDirectionAngle(), 0.0f);
}

TEST_F(CharacterWalk, UnderAPublishedTutorialTargetNobodyWalksOrTurns)
{
    auto walker = makeClient(u"guest");
    auto target = makeStaff(u"barista");
    walker->setDstPosition(Vector2(0.0f, 0.0f));
    walker->setPosition(Vector2(10.0f, 0.0f));
    walker->setDirectionAngle(1.0f);

    getTutorialManager()->isGamePausedByTip() = true;
    cGameUnit::setTutorTarget(target);
    ASSERT_NE(cGameUnit::getPublishedTutorTarget(), nullptr);
    frames(*walker, 30);
    EXPECT_EQ(walker->getPosition(), Vector2(0.0f, 0.0f));
    EXPECT_EQ(walker->getDirectionAngle(), 0.0f);

    // Withdrawn, both resume.
    cGameUnit::setTutorTarget(cGameUnitPtr());
    frames(*walker, 1);
    EXPECT_GT(walker->getPosition().x, 0.0f);
    EXPECT_GT(walker->getDirectionAngle(), 0.0f);
}

TEST_F(CharacterWalk, TheBubbleSetFollowsTheUnitClass)
{
    struct sRow
    {
        eUnitClass unit_class;
        Bool has_bubbles;
        Bool staff;
    };
    const sRow rows[] = {
        {kUnitClassClient, true, false},  {kUnitClassGroupMember, true, false},
        {kUnitClassPlayer, true, true},   {kUnitClassMusician, true, true},
        {kUnitClassStatic, false, false},
    };
    for (const sRow& row : rows)
    {
        SCOPED_TRACE(row.unit_class);
        auto someone = makeClient(u"guest", row.unit_class);
        cBubbleAggregator* bubbles = someone->getBubbleAggregator();
        ASSERT_EQ(bubbles != nullptr, row.has_bubbles);
        if (bubbles)
        {
            EXPECT_EQ(bubbles->isStaff(), row.staff);
            EXPECT_EQ(bubbles->hasMoodIndicator(), !row.staff);
        }
        // Without bubbles showBubble does nothing.
        EXPECT_NO_THROW(someone->showBubble(false, true));
    }
}

TEST_F(CharacterWalk, SpeechShowsTheIconBubbleAndEndingTheConversationHidesAll)
{
    auto guest = makeClient(u"guest");
    cBubbleAggregator& bubbles = *guest->getBubbleAggregator();
    struct sRow
    {
        Float (cCharacterUnit::*say)();
        Int icon;
    };
    const sRow rows[] = {{&cCharacterUnit::sayHello, 0},
                         {&cCharacterUnit::sayBabbleHello, 2},
                         {&cCharacterUnit::sayWTF, 5},
                         {&cCharacterUnit::sayWTF2, 4}};
    for (const sRow& row : rows)
    {
        SCOPED_TRACE(row.icon);
        guest->hide();
        EXPECT_EQ(((*guest).*row.say)(), 1.0f);
        EXPECT_EQ(bubbles.getIconType(), row.icon);
        // A hidden character's bubble is not on screen.
        EXPECT_FALSE(guest->getConversation());
        guest->show();
        EXPECT_TRUE(guest->getConversation());
        guest->endSayHello();
        EXPECT_FALSE(guest->getConversation());
    }

    // Without the game's state icon template (Units/common.xml gives none
    // here) a client has no state icon to show.
    ASSERT_FALSE(bubbles.getStateIcon());
    guest->updateBabble("icon_cup", u"Waiting");
    EXPECT_FALSE(bubbles.isStateIconShown());
    guest->endConversation();
    EXPECT_EQ(bubbles.getDisplay(), 4);
    EXPECT_EQ(bubbles.getDisplayKind(), cBubble::BT_None);
    EXPECT_FALSE(bubbles.isMoodShown());
    EXPECT_FALSE(bubbles.areOrdersShown());
    // Shown again after a hide: the order bubble shown last.
    guest->showBubble(true, false);
    EXPECT_EQ(bubbles.getDisplay(), 2);
    EXPECT_TRUE(bubbles.getOrderBubbles()[bubbles.getCurrentOrderBubble()]->isVisible());

    // endAnimation drops the kind's callbacks and idles.
    guest->endAnimation();
    EXPECT_EQ(guest->callbacks_reset, 1);
    EXPECT_EQ(guest->getState(), US_IDLE);
}

TEST_F(CharacterWalk, TheChattingSoundFollowsTheGender)
{
    const std::pair<Int, const char*> rows[] = {
        {1, "clients_chatting_woman1"}, {2, "clients_chatting_woman2"},
        {3, "clients_chatting_man1"},   {0, "clients_chatting_man2"},
        {4, "clients_chatting_man2"},   {-1, "clients_chatting_man2"},
    };
    for (const auto& [gender, sound] : rows)
        EXPECT_STREQ(cCharacterUnit::getChattingSound(gender), sound) << gender;
}

TEST_F(CharacterWalk, TheRecordEndsWithTheBoundUnitAndTheAccessPoint)
{
    auto guest = makeClient(u"guest");
    auto table_keeper = makeStaff(u"barista");

    // Nothing bound: -1 and -1 close the record.
    cBytes lone;
    guest->save(lone);
    ASSERT_GE(lone.bytes().size(), 8u);
    const std::size_t tail = lone.bytes().size() - 8;
    EXPECT_EQ(intAt(lone.bytes(), tail), -1);
    EXPECT_EQ(intAt(lone.bytes(), tail + 4), -1);

    guest->setBoundUnit(table_keeper);
    guest->setIndexAp(2);
    cBytes bound;
    guest->save(bound);
    EXPECT_EQ(intAt(bound.bytes(), tail), table_keeper->getUniqueId());
    EXPECT_EQ(intAt(bound.bytes(), tail + 4), 2);

    // Read back into another character.
    auto other = makeClient(u"guest");
    cBytes in(bound.bytes());
    other->load(in);
    EXPECT_EQ(other->getBoundUnit(), table_keeper);
    EXPECT_EQ(other->getIndexAp(), 2);

    // -1 leaves the bound unit as it is.
    cBytes none(lone.bytes());
    other->load(none);
    EXPECT_EQ(other->getBoundUnit(), table_keeper);
    EXPECT_EQ(other->getIndexAp(), -1);

    // Damaged records name the offset after the failing value.
    struct sBad
    {
        const char* what;
        std::string bytes;
        std::size_t pos;
    };
    const sBad bad[] = {
        {"an id of no unit", withInt(bound.bytes(), tail, 9999), tail + 4},
        {"a negative id", withInt(bound.bytes(), tail, -7), tail + 4},
    };
    for (const sBad& row : bad)
    {
        SCOPED_TRACE(row.what);
        cBytes damaged(row.bytes);
        const std::string error = errorOf([&] { other->load(damaged); });
        EXPECT_EQ(error.rfind("Error reading save file. pos=" + std::to_string(row.pos) + "\n", 0),
                  0u)
            << error;
    }
    guest->setBoundUnit(cGameUnitPtr());
    other->setBoundUnit(cGameUnitPtr());
}

}  // namespace
