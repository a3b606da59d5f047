// The player's hand over the game's own unit data and sound catalogue: what
// taking, throwing and letting go of a unit do to the hand, the unit and the
// sounds, and the garbage award counter; matching and filling a drink; the
// hand's frame under the cursor, its pause and its record; and which product
// levels a box holds at its upgrade level.

#include <string>

#include "awards/award_manager.h"
#include "devices/device_kinds.h"
#include "effects/game_sounds.h"
#include "level/game_config.h"
#include "profiles/profile.h"
#include "staff/staff_kinds.h"
#include "support/memory_file.h"
#include "tutorial/tutorial_manager.h"
#include "unit_base_world.h"
#include "units/product_unit.h"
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
        // Out of the logic step's work: the tests run its frames themselves.
        player->disable();
    }
    void TearDown() override
    {
        player.reset();
        release(m_player_unit);
        m_game_sounds.reset();
        cProfile::clearProperties();
        UnitBaseWorld::TearDown();
    }

    // The silence left for the sound.
    Float silence(const char* _id) const { return m_game_sounds->getSilenceTime(_id); }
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

    // A drink of the type and level in the hand.
    cGameUnitPtr drinkInHand(const char16_t* _type, Int _level)
    {
        cGameUnitPtr drink = make(u"drink", _type, _level);
        player->takeProduct(drink);
        return drink;
    }
    // One logic step (0.01 s), then the hand's frame.
    void frame()
    {
        step();
        player->process();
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

TEST_F(PlayerHand, OnlyAPlainDrinkOfTheLevelMatchesAndADrinkTakesThreeIngredients)
{
    cGameUnitPtr drink = drinkInHand(u"CoffeeLatte", 1);
    struct sMatch
    {
        const char16_t* type;
        Int level;
        Bool matches;
    };
    const sMatch plain[] = {
        {u"CoffeeLatte", 1, true},
        {u"CoffeeLatte", 0, false},
        {u"CoffeeLatte", 2, false},
        {u"CoffeeEspresso", 1, false},
    };
    for (const sMatch& row : plain)
        EXPECT_EQ(player->isHoldingProductMatched(row.type, row.level), row.matches)
            << toUTF8(WString(row.type)) << " " << row.level;

    struct sAdd
    {
        const char16_t* ingredient;
        Bool added;
    };
    const sAdd adds[] = {
        {u"Milk", true},
        {u"Milk", false},  // it holds it already
        {u"Cream", true},
        {u"Ice", true},
        {u"Cinnamon", false},  // a fourth
    };
    for (const sAdd& row : adds)
    {
        SCOPED_TRACE(toUTF8(WString(row.ingredient)));
        const cGameUnitPtr shown_before = player->getIngredientUnit();
        EXPECT_EQ(player->addIngredient(row.ingredient), row.added);
        ASSERT_TRUE(player->getIngredientUnit());
        if (row.added)
        {
            EXPECT_EQ(player->getIngredientUnit()->getUnitTypeId(), typeId(row.ingredient));
            if (shown_before)
            {
                EXPECT_FALSE(shown_before->isVisible()) << "the one shown before goes at once";
            }
        }
        else
            EXPECT_EQ(player->getIngredientUnit(), shown_before) << "nothing changes";
        // With anything in it, the drink is another than the plain one.
        EXPECT_FALSE(player->isHoldingProductMatched(u"CoffeeLatte", 1));
    }
    player->throwProduct(true);
    release(drink);

    // A cake takes no ingredient.
    cGameUnitPtr cake = cakeInHand();
    EXPECT_FALSE(player->addIngredient(u"Milk"));
    EXPECT_FALSE(player->getIngredientUnit());
    player->throwProduct(true);
    release(cake);
}

TEST_F(PlayerHand, TwoTakesWithinASecondSoundOnce)
{
    cGameUnitPtr first = cakeInHand();
    ASSERT_TRUE(played("take_unit"));
    player->throwProduct(true);
    for (Int i = 0; i < 50; ++i)
        step();
    const Float left = silence("take_unit");
    ASSERT_GT(left, 0.0f);
    ASSERT_LT(left, 0.6f);
    cGameUnitPtr second = cakeInHand();
    EXPECT_EQ(silence("take_unit"), left) << "half a second later";
    player->throwProduct(true);
    for (Int i = 0; i < 60; ++i)
        step();
    EXPECT_EQ(silence("take_unit"), 0.0f);
    player->takeGarbage();
    EXPECT_TRUE(played("take_unit")) << "more than a second later";
    cGameUnitPtr bag = player->getHoldingProduct();
    player->throwProduct(true);
    release(first);
    release(second);
    release(bag);
}

TEST_F(PlayerHand, TheHeldUnitAndTheIngredientFollowTheCursorUntilTheIngredientsTimeRunsOut)
{
    cGameUnitPtr drink = drinkInHand(u"CoffeeLatte", 0);
    ASSERT_TRUE(player->addIngredient(u"Milk"));
    const cGameUnitPtr milk = player->getIngredientUnit();
    ASSERT_TRUE(milk);
    const Float shown = player->getIngredientTime();
    EXPECT_GE(shown, getGameConfig().add_ingred_time);
    const Float deep = getGameConfig().drag_product_deep;

    cursor = Vector2(200.0f, 150.0f);
    Float before = shown;
    Int frames = 0;
    // At 0.01 s a frame the time runs out within shown / 0.01 frames.
    const Int limit = Int(shown / 0.01f) + 10;
    while (player->getIngredientUnit() && frames < limit)
    {
        before = player->getIngredientTime();
        frame();
        ++frames;
        EXPECT_EQ(drink->getPosition(), cursor + drink->getCaptureOffset());
        EXPECT_EQ(drink->getDeep(), deep);
        EXPECT_EQ(player->getMapPosition(), cursor) << "the hand itself";
        if (player->getIngredientUnit())
        {
            EXPECT_NEAR(player->getIngredientTime(), before - 0.01f, 1e-5f);
            EXPECT_EQ(milk->getPosition(), cursor + milk->getCaptureOffset());
            EXPECT_EQ(milk->getDeep(), deep + 1.0f);
        }
        cursor += Vector2(1.0f, 0.0f);
    }
    ASSERT_FALSE(player->getIngredientUnit()) << "after " << frames << " frames";
    EXPECT_LT(before - 0.01f, 0.0f) << "it went in the first frame below 0";
    EXPECT_EQ(player->getIngredientTime(), 0.0f);
    EXPECT_FALSE(milk->isVisible());
    player->throwProduct(true);
    release(drink);
}

// Frames of exactly 1/128 s (the timer's longest step once its lowest rate is
// 128 a second) run a display time of 2 s down to exactly 0 in 256 frames:
// at 0 the ingredient is still shown at the cursor; it goes only in a frame
// that takes the time below 0.
TEST_F(PlayerHand, AnIngredientWhoseTimeLandsOnZeroIsStillShown)
{
    const Float configured = getGameConfig().add_ingred_time;
    getGameConfig().add_ingred_time = 2.0f;
    m_timer->setMinFps(128.0f);
    cGameUnitPtr drink = drinkInHand(u"CoffeeLatte", 0);
    ASSERT_TRUE(player->addIngredient(u"Milk"));
    const cGameUnitPtr milk = player->getIngredientUnit();
    ASSERT_TRUE(milk);
    ASSERT_EQ(player->getIngredientTime(), 2.0f) << "longer than the milk's animation";
    for (Int k = 0; k < 256; ++k)
    {
        frame();
        ASSERT_EQ(getTimer()->getDt(), 1.0f / 128.0f);
        ASSERT_EQ(player->getIngredientUnit(), milk) << "frame " << k;
    }
    EXPECT_EQ(player->getIngredientTime(), 0.0f);
    EXPECT_TRUE(milk->isVisible());
    EXPECT_EQ(milk->getPosition(), cursor + milk->getCaptureOffset());
    player->throwProduct(true);
    EXPECT_FALSE(player->getIngredientUnit()) << "an emptied hand shows no ingredient";
    release(drink);
    getGameConfig().add_ingred_time = configured;
}

TEST_F(PlayerHand, UnderAPublishedTutorialTargetTheHandStaysWhereItWas)
{
    cGameUnitPtr cake = cakeInHand();
    cursor = Vector2(200.0f, 150.0f);
    frame();
    const Vector2 held_at = cake->getPosition();
    const Vector2 hand_at = player->getMapPosition();

    cGameUnitPtr target = make(u"Cake2", u"Cake");
    getTutorialManager()->isGamePausedByTip() = true;
    cGameUnit::setTutorTarget(target);
    ASSERT_TRUE(cGameUnit::getPublishedTutorTarget());
    cursor = Vector2(300.0f, 250.0f);
    frame();
    EXPECT_EQ(cake->getPosition(), held_at);
    EXPECT_EQ(player->getMapPosition(), hand_at);

    cGameUnit::setTutorTarget(cGameUnitPtr());
    getTutorialManager()->isGamePausedByTip() = false;
    frame();
    EXPECT_EQ(cake->getPosition(), cursor + cake->getCaptureOffset());
    player->throwProduct(true);
    release(target);
    release(cake);
}

TEST_F(PlayerHand, APausedHandHidesWhatItHoldsAndIsNotProcessed)
{
    // Enabled, the hand is processed by the logic step like any view.
    player->enable();
    cGameUnitPtr cake = cakeInHand();
    cake->show();
    cursor = Vector2(220.0f, 120.0f);
    step();
    ASSERT_EQ(cake->getPosition(), cursor + cake->getCaptureOffset());

    player->pause();
    EXPECT_FALSE(cake->isVisible());
    EXPECT_FALSE(cake->isEnabled());
    EXPECT_FALSE(player->isEnabled());
    const Vector2 paused_at = cake->getPosition();
    cursor = Vector2(300.0f, 200.0f);
    step();
    EXPECT_EQ(cake->getPosition(), paused_at) << "the hand was not processed";

    player->unpause();
    EXPECT_TRUE(cake->isVisible());
    EXPECT_TRUE(cake->isEnabled());
    EXPECT_TRUE(player->isEnabled());
    step();
    EXPECT_EQ(cake->getPosition(), cursor + cake->getCaptureOffset());

    // An empty hand pauses and unpauses the player alone.
    player->throwProduct(true);
    player->pause();
    EXPECT_FALSE(player->isEnabled());
    player->unpause();
    EXPECT_TRUE(player->isEnabled());
    player->disable();
    release(cake);
}

TEST_F(PlayerHand, CancellingEmptiesTheHand)
{
    player->takeCart();
    ASSERT_EQ(player->getState(), US_WALK_BOX);
    player->cancel();
    EXPECT_EQ(player->getHoldType(), cPlayerUnit::HOLD_NOTHING);
    EXPECT_EQ(player->getState(), US_IDLE);

    cGameUnitPtr cake = cakeInHand();
    newSounds();
    player->cancel();
    EXPECT_FALSE(player->getHoldingProduct());
    EXPECT_EQ(player->getHoldType(), cPlayerUnit::HOLD_NOTHING);
    EXPECT_TRUE(played("put_unit"));
    release(cake);
}

TEST_F(PlayerHand, AFreshHandIsHiddenAtRestAndItsRecordKeepsNothingOfWhatItHolds)
{
    EXPECT_FALSE(player->isVisible());
    EXPECT_FALSE(player->isStaffWork());
    EXPECT_FALSE(player->hasHotSpot());
    EXPECT_EQ(player->getUnitClass(), kUnitClassPlayer);
    EXPECT_TRUE(player->toString(cStaffUnitPtr(), true).empty());

    // Idle, as taking something leaves it: the state is part of the record.
    player->setState(US_IDLE);
    TestSupport::cMemoryFile empty_hand;
    player->save(empty_hand);
    cGameUnitPtr drink = drinkInHand(u"CoffeeLatte", 1);
    ASSERT_TRUE(player->addIngredient(u"Milk"));
    player->setInaccurateDrinksCount(3);
    TestSupport::cMemoryFile full_hand;
    player->save(full_hand);
    EXPECT_EQ(full_hand.bytes(), empty_hand.bytes());

    // Read back into a fresh hand: nothing in it.
    cGameUnitPtr other_unit = make(u"Player", u"player");
    auto other = boost::dynamic_pointer_cast<cPlayerUnit>(other_unit);
    TestSupport::cMemoryFile reading(full_hand.bytes());
    other->load(reading);
    EXPECT_EQ(std::size_t(reading.seek(0, SF_CURRENT)), full_hand.bytes().size()) << "the whole record read";
    EXPECT_EQ(other->getHoldType(), cPlayerUnit::HOLD_NOTHING);
    EXPECT_FALSE(other->getHoldingProduct());
    EXPECT_EQ(other->getInaccurateDrinksCount(), 0);
    other.reset();
    release(other_unit);
    player->throwProduct(true);
    release(drink);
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
