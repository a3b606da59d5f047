// The decorations of the tables on a level object (one floor unit, the
// game's own unit data and Game.xml, whose flowers list has one picture per
// level of "FlowersTable"): the flowers that follow the bought or previewed
// level, the straight or turned shadow and table card of the four named
// tables, and the wink that fades the flowers alone.

#include "devices/table_unit.h"
#include "level/game_config.h"
#include "level/level_world.h"
#include "resources/held_resource.h"
#include "resources/resource_manager.h"
#include "ui/textured_button.h"
#include "units/view_state.h"
#include "units/view_state_button.h"

using namespace Engine;

namespace
{

// The index is the level of the flowers, in the same order as the list read from Game.xml.
const String kFlowersOf[] = {"units/pictures/table_flowers_0.png",
                             "units/pictures/table_flowers_1.png",
                             "units/pictures/table_flowers_2.png"};

// The fixture builds one level and makes each table by name, since the name and not only the type
// decides the decorations. The helpers turn what a layer shows into a text or a yes or no that the
// tests can compare.
class TableFlowers : public LevelTest::LevelWorld
{
protected:
    std::string levelXml() const override { return LevelTest::kRugLevel; }
    void beforeStart() override
    {
        // The base writes its data first and the demo game's files are added after it, both before
        // SetUp builds the level.
        LevelTest::LevelWorld::beforeStart();
        writeDemoGame();
    }
    void SetUp() override
    {
        LevelTest::LevelWorld::SetUp();
        level();
    }
    void TearDown() override
    {
        // The units live on the level, so they are ended and let go before the base takes the
        // level down.
        for (cGameUnitPtr& unit : m_units)
            unit->terminate();
        m_units.clear();
        LevelTest::LevelWorld::TearDown();
    }

    // A table of the café's two-seat type under the name given, idle.
    boost::shared_ptr<cTableUnit> table(const char16_t* _name,
                                        const char16_t* _type = u"Mebel_cafe_table_for_2")
    {
        auto unit = boost::dynamic_pointer_cast<cTableUnit>(make(_name, _type));
        EXPECT_TRUE(unit);
        m_units.push_back(unit);
        // Bringing a table to idle and showing it is enough for it to find its flowers. Tests that
        // buy the flowers first rely on this and do not call updateFlowers.
        unit->setState(US_IDLE);
        unit->show();
        unit->enable();
        return unit;
    }
    // "FlowersTable" in the level's unit list, at the level given.
    cGameUnitPtr flowersTable(Int _level, Bool _bought)
    {
        cGameUnitPtr unit = make(u"FlowersTable", u"FlowersTable", _level);
        unit->setBought(_bought);
        unit->setParent(nullptr);
        // Tables find the flowers unit through the level's unit list. Without this entry they show
        // no flowers, even when asked for a level that has a picture.
        m_game->addUnitInUnitsList(unit);
        m_units.push_back(unit);
        return unit;
    }
    static cViewStateButton* layer(cGameUnit& _unit, const char* _id)
    {
        cViewState* view = _unit.getCurrentViewState();
        // The result is null both when the unit has no view yet and when the view has no layer of
        // that id.
        return view ? view->getStateItemButton(String(_id)) : nullptr;
    }
    static cViewStateButton& flowers(cGameUnit& _unit)
    {
        cViewStateButton* button = layer(_unit, "flowers");
        EXPECT_TRUE(button);
        return *button;
    }
    // "hidden" or the picture of a visible layer of alpha 1; anything else
    // spelled out.
    static std::string shownFlowers(cGameUnit& _unit)
    {
        cViewStateButton& button = flowers(_unit);
        // The alphas are compared exactly, because at rest they are set to 0 or 1 and not
        // calculated. A half-way state, such as visible with alpha 0, gives a text that matches
        // neither answer, so the test fails and prints it.
        if (!button.isVisible() && button.getAlpha() == 0.0f)
            return "hidden";
        // The qualified call takes the name held by the cState base, whatever the button class
        // itself would answer.
        if (button.isVisible() && button.getAlpha() == 1.0f)
            return button.cState::getPictureName();
        return "visible " + std::to_string(button.isVisible()) + " alpha " +
               std::to_string(button.getAlpha());
    }
    // Whether the unit draws the layer: shown and under the unit.
    static Bool draws(cGameUnit& _unit, const char* _id)
    {
        cViewStateButton* button = layer(_unit, _id);
        // A layer can be visible and still not be drawn, when it has been taken off the unit. Both
        // conditions are therefore needed.
        return button && button->isVisible() && button->getParent() == &_unit;
    }

    std::vector<cGameUnitPtr> m_units;
};

TEST_F(TableFlowers, TheGamesListHasAPictureForEveryLevelOfTheFlowers)
{
    const std::vector<String>& list = getGameConfig().getFlowersOnTable();
    ASSERT_EQ(list.size(), 3u);
    const cGameUnitPtr flowers_table = flowersTable(0, false);
    ASSERT_TRUE(flowers_table->getUnitType());
    auto one = table(u"Mebel_table_for_2_1");
    for (Int level = 0; level < 3; ++level)
    {
        // A level of 0 or more asks for that picture directly, bought or not; here the flowers are
        // not bought and the picture still has to appear.
        one->updateFlowers(level);
        EXPECT_EQ(shownFlowers(*one), kFlowersOf[level]);
    }
}

TEST_F(TableFlowers, NotBoughtTheyAreHiddenAndAPreviewShowsItsLevelOnEveryTable)
{
    flowersTable(0, false);
    auto one = table(u"Mebel_table_for_2_1");
    auto sofa = table(u"Mebel_sofa", u"Mebel_table_for_2");
    EXPECT_EQ(shownFlowers(*one), "hidden");
    EXPECT_EQ(shownFlowers(*sofa), "hidden");

    // One call on the game reaches the tables already on the level, including the sofa, which is
    // of another type.
    m_game->updateFlowersOnTables(2);
    EXPECT_EQ(shownFlowers(*one), kFlowersOf[2]);
    EXPECT_EQ(shownFlowers(*sofa), kFlowersOf[2]);

    // The same picture again is not set again, yet the layer is shown.
    cViewStateButton& button = flowers(*one);
    cHeldResource<iResource> marker(getResourceManager()->getTexture(kFlowersOf[0]));
    // Another picture is put in while the recorded name stays that of level 2. Since
    // updateFlowers(2) finds the right name, it must leave the picture alone, and the marker found
    // at the end proves that it did.
    button.setPictureOfState0(marker.get());
    // The layer is hidden and made transparent, so the call has to restore both the visibility and
    // the alpha although the picture needs no change.
    button.hide();
    button.setAlpha(0.0f);
    one->updateFlowers(2);
    EXPECT_EQ(shownFlowers(*one), kFlowersOf[2]);
    EXPECT_EQ(button.getPictureOfState(BS_DISABLED), marker.get());

    // The preview ends: nothing is bought.
    m_game->updateFlowersOnTables(-1);
    // -1 ends the preview and goes back to what is bought. Here that is nothing, so the flowers
    // disappear; in a later test it is level 2.
    EXPECT_EQ(shownFlowers(*one), "hidden");
    EXPECT_EQ(shownFlowers(*sofa), "hidden");
}

TEST_F(TableFlowers, BoughtTheyFollowTheLevelOfTheFlowersTable)
{
    // The purchase comes before the tables are made, so they have to pick up the level when they
    // are shown.
    flowersTable(1, true);
    auto one = table(u"Mebel_table_for_2_1");
    auto street = table(u"StreetTable", u"Mebel_street_table");
    EXPECT_EQ(shownFlowers(*one), kFlowersOf[1]) << "a table shown after the purchase";
    EXPECT_EQ(shownFlowers(*street), kFlowersOf[1]);
    // A new state of a table drawn through its prototype keeps them.
    street->setState(US_UNAVAILABLE);
    EXPECT_EQ(shownFlowers(*street), kFlowersOf[1]);
}

TEST_F(TableFlowers, ALevelPastTheListOrNoFlowersTableShowsNone)
{
    auto one = table(u"Mebel_table_for_2_1");
    // The list does have a picture for level 1. What is lacking is the flowers unit, and that
    // alone keeps the layer hidden.
    one->updateFlowers(1);
    EXPECT_EQ(shownFlowers(*one), "hidden") << "a level without a \"FlowersTable\"";

    const cGameUnitPtr flowers_table = flowersTable(2, true);
    // Cut to two entries, the list is valid for levels 0 and 1 only, so the bought level 2 is just
    // past its end.
    getGameConfig().flowers_on_table.resize(2);
    struct sRow
    {
        const char* what;
        Int level;
    };
    // The first row passes -1 and so falls back to the bought level 2; the second asks for level 3
    // directly. Both must be checked against the length of the list before a picture is read.
    for (const sRow& row : {sRow{"bought level 2", -1}, sRow{"previewed level 3", 3}})
    {
        SCOPED_TRACE(row.what);
        // The flowers are made visible first, so that "hidden" below is the result of the second
        // call and not a leftover.
        one->updateFlowers(0);
        ASSERT_EQ(shownFlowers(*one), kFlowersOf[0]);
        one->updateFlowers(row.level);
        EXPECT_EQ(shownFlowers(*one), "hidden");
    }
}

TEST_F(TableFlowers, TheNamedTablesDrawOnlyTheShadowAndCardOfTheirWay)
{
    struct sRow
    {
        const char16_t* name;
        Bool straight;
        Bool turned;
    };
    // The first three names keep the straight shadow and card, and the fourth keeps the turned
    // ones. A table of any other name used here, such as the sofa, draws both pairs.
    const sRow rows[] = {
        {u"Mebel_table_for_2_1", true, false}, {u"Mebel_table_for_2_2", true, false},
        {u"Mebel_table_for_2_3", true, false}, {u"Mebel_table_for_2_4", false, true},
        {u"Mebel_sofa", true, true},           {u"WaiterTable", true, true},
    };
    for (const sRow& row : rows)
    {
        SCOPED_TRACE(WString(row.name).toString());
        // The type is the same in each row; only the name differs, so the name alone accounts for
        // the result.
        auto unit = table(row.name);
        // Once idle, and again after a change of state re-shows every layer.
        for (eUnitState state : {US_IDLE, US_UNAVAILABLE})
        {
            unit->setState(state);
            EXPECT_EQ(draws(*unit, "shadow"), row.straight);
            EXPECT_EQ(draws(*unit, "reserved"), row.straight);
            EXPECT_EQ(draws(*unit, "shadow_turn"), row.turned);
            EXPECT_EQ(draws(*unit, "reserved_turn"), row.turned);
            // The selection layer belongs to neither pair and must survive the choice in each row.
            EXPECT_TRUE(draws(*unit, "SELECTION"));
        }
    }
}

TEST_F(TableFlowers, AFlowersOnlyWinkFadesTheVisibleFlowersUntilItsLastUpdate)
{
    flowersTable(0, false);
    auto with_flowers = table(u"Mebel_table_for_2_1");
    auto without = table(u"Mebel_table_for_2_2");
    // Only the first table gets a preview, so the pair compares visible flowers with hidden ones
    // under the same wink.
    with_flowers->updateFlowers(1);
    for (auto& unit : {with_flowers, without})
        unit->setWinkFlowersOnly();

    // The first argument is the alpha of this step and the third tells whether it is the last one.
    // In this mode the alpha goes to the flowers only, and the selection and shadow stay at 1.
    for (auto& unit : {with_flowers, without})
        unit->updateAlphaForWinksEffect(0.3f, false, false);
    EXPECT_FLOAT_EQ(flowers(*with_flowers).getAlpha(), 0.3f);
    EXPECT_FLOAT_EQ(layer(*with_flowers, "SELECTION")->getAlpha(), 1.0f);
    EXPECT_FLOAT_EQ(layer(*with_flowers, "shadow")->getAlpha(), 1.0f);
    EXPECT_EQ(shownFlowers(*without), "hidden") << "hidden flowers stay hidden";
    EXPECT_FLOAT_EQ(layer(*without, "SELECTION")->getAlpha(), 1.0f);

    // The last step first applies its alpha to the flowers and then ends the flowers-only mode. In
    // the other order this 0.6 would land on the whole table.
    with_flowers->updateAlphaForWinksEffect(0.6f, false, true);
    EXPECT_FLOAT_EQ(flowers(*with_flowers).getAlpha(), 0.6f) << "the last update is the flowers'";
    EXPECT_FLOAT_EQ(layer(*with_flowers, "SELECTION")->getAlpha(), 1.0f);
    EXPECT_FALSE(with_flowers->isWinkFlowersOnly());

    // The next wink is the whole table's.
    with_flowers->updateAlphaForWinksEffect(0.4f, false, false);
    EXPECT_FLOAT_EQ(layer(*with_flowers, "SELECTION")->getAlpha(), 0.4f);
}

TEST_F(TableFlowers, AResetDuringAFlowersOnlyWinkRestoresTheTable)
{
    flowersTable(0, true);
    auto unit = table(u"Mebel_table_for_2_1");
    unit->updateFlowers(0);
    unit->setWinkFlowersOnly();
    unit->wink();
    // The fade may fall and rise again within the 20 frames, so the lowest alpha is kept instead
    // of the last one.
    Float lowest = 1.0f;
    for (int frame = 0; frame < 20; ++frame)
    {
        step();
        lowest = std::min(lowest, flowers(*unit).getAlpha());
        EXPECT_FLOAT_EQ(layer(*unit, "SELECTION")->getAlpha(), 1.0f);
    }
    EXPECT_LT(lowest, 1.0f) << "the flowers fade";
    // The wink has to be still running here; otherwise the reset below would have nothing to undo.
    ASSERT_TRUE(unit->isWinkFlowersOnly());
    unit->resetWinksEffect();
    EXPECT_FALSE(unit->isWinkFlowersOnly());
    // This text is returned only for a visible layer of alpha 1, so it also checks that the fade
    // was undone.
    EXPECT_EQ(shownFlowers(*unit), kFlowersOf[0]);
}

}  // namespace
