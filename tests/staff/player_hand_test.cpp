// The player's hand over the game's own unit data and sound catalogue: what
// taking, throwing and letting go of a unit do to the hand, the unit and the
// sounds, and the garbage award counter; and which product levels a box
// holds at its upgrade level.

#include <string>

#include "awards/award_manager.h"
#include "devices/device_kinds.h"
#include "effects/game_sounds.h"
#include "profiles/profile.h"
#include "staff/staff_kinds.h"
#include "unit_base_world.h"
#include "units/view_state_button.h"

using namespace UnitBaseTest;

namespace
{

class PlayerHand : public UnitBaseWorld
{
protected:
    void beforeStart() override
    {
        UnitBaseWorld::beforeStart();
        world.writeData("GameSounds.xml", sourceData("GameSounds.xml"));
        for (const std::string& name : builtSounds())
            world.writeData(name, builtData(name));
    }
    void SetUp() override
    {
        UnitBaseWorld::SetUp();
        cProfile::clearProperties();
        m_game_sounds = std::make_unique<cGameSounds>();
        m_player_unit = make(u"Player", u"player");
        player = boost::dynamic_pointer_cast<cPlayerUnit>(m_player_unit);
        ASSERT_TRUE(player);
    }
    void TearDown() override
    {
        player.reset();
        release(m_player_unit);
        m_game_sounds.reset();
        cProfile::clearProperties();
        UnitBaseWorld::TearDown();
    }

    // Whether the sound played since the catalogue was made.
    Bool played(const char* _id) const { return m_game_sounds->getSilenceTime(_id) > 0.0f; }
    // A fresh catalogue: every sound may play again.
    void newSounds()
    {
        m_game_sounds.reset();
        m_game_sounds = std::make_unique<cGameSounds>();
    }

    // A cake in the hand, its selection button among the deep-processing
    // buttons until the hand takes it.
    cGameUnitPtr cakeInHand()
    {
        cGameUnitPtr cake = make(u"Cake1", u"Cake");
        cake->setState(US_IDLE);
        if (cViewStateButton* selection = cake->getSelectionButton())
            selection->setDeepProcessing(true);
        player->takeProduct(cake);
        return cake;
    }

    boost::shared_ptr<cPlayerUnit> player;

private:
    cGameUnitPtr m_player_unit;
    std::unique_ptr<cGameSounds> m_game_sounds;
};

TEST_F(PlayerHand, TakingAProductPutsItInTheHandOutOfTheWay)
{
    cGameUnitPtr cake = cakeInHand();
    EXPECT_EQ(player->getHoldType(), cPlayerUnit::HOLD_PRODUCT);
    EXPECT_EQ(player->getHoldingProduct(), cake);
    EXPECT_EQ(cake->getState(), US_IDLE);
    EXPECT_FALSE(cake->isEnabled());
    ASSERT_NE(cake->getSelectionButton(), nullptr);
    EXPECT_FALSE(cake->getSelectionButton()->isDeepProcessing())
        << "the units under the carried one stay clickable";
    EXPECT_EQ(player->getState(), US_IDLE);
    EXPECT_TRUE(played("take_unit"));
    EXPECT_FALSE(played("put_unit"));
    release(cake);
}

TEST_F(PlayerHand, ThrowingEmptiesTheHandWithTheSoundOfWhatItHeld)
{
    struct sRow
    {
        const char* what;
        Bool garbage;
        Bool hide;
        const char* sound;
        const char* silent;
        eUnitState state_after;
    };
    const sRow rows[] = {
        {"garbage, hidden", true, true, "throw_in_trash", "put_unit", US_HIDDEN},
        {"garbage, left", true, false, "throw_in_trash", "put_unit", US_IDLE},
        {"product, hidden", false, true, "put_unit", "throw_in_trash", US_HIDDEN},
        {"product, left", false, false, "put_unit", "throw_in_trash", US_IDLE},
    };
    for (const sRow& row : rows)
    {
        SCOPED_TRACE(row.what);
        cGameUnitPtr held;
        if (row.garbage)
        {
            player->takeGarbage();
            held = player->getHoldingProduct();
        }
        else
            held = cakeInHand();
        ASSERT_TRUE(held);
        newSounds();
        player->throwProduct(row.hide);
        EXPECT_TRUE(played(row.sound));
        EXPECT_FALSE(played(row.silent));
        EXPECT_EQ(held->getState(), row.state_after);
        EXPECT_FALSE(held->isEnabled()) << "the unit is let go as it was";
        EXPECT_EQ(player->getHoldType(), cPlayerUnit::HOLD_NOTHING);
        EXPECT_FALSE(player->getHoldingProduct());
        EXPECT_EQ(player->getState(), US_IDLE);
        release(held);
    }
}

TEST_F(PlayerHand, GarbageComesIntoAnEmptyHandAndEveryPickCounts)
{
    player->takeGarbage();
    cGameUnitPtr bag = player->getHoldingProduct();
    ASSERT_TRUE(bag);
    EXPECT_EQ(bag->getName(), u"trash");
    EXPECT_TRUE(bag->isCategoryOf(u"garbage"));
    EXPECT_EQ(bag->getUnitTypeId(), typeId(u"Garbage"));
    EXPECT_EQ(player->getHoldType(), cPlayerUnit::HOLD_GARBAGE);
    EXPECT_TRUE(played("take_unit"));
    EXPECT_EQ(getAwardCounter(AWARD05_X_GARBAGE_BAGS_CLEANED), 1u);
    player->throwProduct(true);
    release(bag);

    // A product in the hand stays there: no new unit, no sound, yet the pick
    // counts.
    cGameUnitPtr cake = cakeInHand();
    newSounds();
    player->takeGarbage();
    EXPECT_EQ(player->getHoldingProduct(), cake);
    EXPECT_EQ(player->getHoldType(), cPlayerUnit::HOLD_GARBAGE);
    EXPECT_FALSE(played("take_unit"));
    EXPECT_EQ(getAwardCounter(AWARD05_X_GARBAGE_BAGS_CLEANED), 2u);
    player->throwProduct(true);
    release(cake);
}

TEST_F(PlayerHand, LettingGoSoundsAsPuttingDownAndHidesNothing)
{
    player->takeGarbage();
    cGameUnitPtr bag = player->getHoldingProduct();
    bag->setState(US_IDLE);
    newSounds();
    player->deleteHoldingProduct();
    EXPECT_TRUE(played("put_unit")) << "garbage too";
    EXPECT_FALSE(played("throw_in_trash"));
    EXPECT_EQ(bag->getState(), US_IDLE);
    EXPECT_EQ(player->getHoldType(), cPlayerUnit::HOLD_NOTHING);
    EXPECT_FALSE(player->getHoldingProduct());

    // An empty hand lets go of nothing, and says so all the same.
    newSounds();
    player->deleteHoldingProduct();
    EXPECT_TRUE(played("put_unit"));
    release(bag);
}

// A product box made on a type whose levels hold products of some levels
// and not of others (the espresso machine's: {1, 0} and {2, 2}).
class cTestBox : public cProductBoxUnit
{
public:
    using cProductBoxUnit::cProductBoxUnit;
    void load(Int _level) { createUnit(u"Box1", _level, Vector2(), 1); }
};

using BoxProducts = UnitBaseWorld;

TEST_F(BoxProducts, ABoxHoldsTheProductLevelsItsUpgradeLevelStocks)
{
    struct sRow
    {
        Int box_level;
        Int product_level;
        Bool holds;
    };
    const sRow rows[] = {
        {0, 0, true}, {0, 1, false}, {0, 2, false}, {0, -1, false},
        {1, 0, true}, {1, 1, true},  {1, 2, false},
    };
    for (const sRow& row : rows)
    {
        SCOPED_TRACE(testing::Message()
                     << "box level " << row.box_level << ", product level " << row.product_level);
        cGameUnitPtr unit(new cTestBox(typeId(u"EspressoMachine"), nullptr),
                          &cGameUnit::unitDiscarder);
        auto* box = static_cast<cTestBox*>(unit.get());
        box->load(row.box_level);
        EXPECT_EQ(box->hasProductType(row.product_level), row.holds);
        release(unit);
    }
    // The game's cake box stocks one product level.
    cGameUnitPtr cakes = make(u"CakeBox", u"CakeBox");
    auto* box = dynamic_cast<cProductBoxUnit*>(cakes.get());
    ASSERT_NE(box, nullptr);
    EXPECT_TRUE(box->hasProductType(0));
    EXPECT_FALSE(box->hasProductType(1));
    release(cakes);
}

}  // namespace
