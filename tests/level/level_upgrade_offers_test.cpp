// What the upgrade ribbons offer between days and the previews of an offer,
// on a level of a rug, two mats that are master for each other, a seat that
// is a slave of the first, the table flowers and two posies outside, the
// second lying under the first.

#include <gtest/gtest.h>

#include <algorithm>
#include <string>
#include <vector>

#include "awards/award_manager.h"
#include "devtools/cheats.h"
#include "devices/table_unit.h"
#include "hud/balance_panel.h"
#include "frontend/main_menu.h"
#include "level/game.h"
#include "level_world.h"
#include "profiles/profile.h"
#include "units/unit_upgrade.h"
#include "units/units_config.h"
#include "units/view_state.h"
#include "units/view_state_button.h"

using namespace Engine;
using namespace LevelTest;

namespace
{

// Each unit serves one rule. Rug may reach level 2. The mats name each other in master_for, and
// MatB also names NoSuchUnit, an id no unit here has, so following the masters must cope with a
// loop and a missing name. Seat is MatA's slave. PosyUnder names Posy as the unit that overlaps
// it.
const char* const kOffersLevel = R"(<?xml version="1.0" encoding="utf-8"?>
<LevelDocument cell_width="16">
  <Level>
    <Unit Id="Rug" Type="floor" Pos="100 100"><UpTable><S max_lvl="2" buy="1"/></UpTable></Unit>
    <Unit Id="MatA" Type="floor" Pos="300 200"><Conditions master_for="MatB"/><UpTable><S max_lvl="0" buy="1"/></UpTable></Unit>
    <Unit Id="MatB" Type="floor" Pos="400 200"><Conditions master_for="MatA;NoSuchUnit"/><UpTable><S max_lvl="0" buy="1"/></UpTable></Unit>
    <Unit Id="Seat" Type="floor" Pos="500 200"><Conditions slave_of="MatA"/><UpTable><S max_lvl="1" buy="1"/></UpTable></Unit>
    <Unit Id="FlowersTable" Type="FlowersTable" Pos="200 300"><UpTable><S max_lvl="2" buy="1"/></UpTable></Unit>
    <Unit Id="Posy" Type="flowers" Pos="600 300"><UpTable><S max_lvl="0" buy="1"/></UpTable></Unit>
    <Unit Id="PosyUnder" Type="flowers" Pos="620 300"><Conditions overlapping_unit="Posy"/><UpTable><S max_lvl="0" buy="1"/></UpTable></Unit>
  </Level>
  <Cells><Cell Pos="3 4"/></Cells>
  <Comics><c>-1</c><c>-1</c><c>-1</c><c>-1</c><c>-1</c><c>-1</c></Comics>
</LevelDocument>
)";

// Tests call build() first, since the helpers read the running level. They reduce offers to short
// strings, so that one comparison checks units, levels, stars and order together.
class LevelUpgradeOffers : public LevelWorld
{
protected:
    std::string levelXml() const override { return kOffersLevel; }
    // An unknown id records a failure that names it, but the null pointer is still returned and
    // the test goes on; pass only ids that the level document holds.
    cGameUnitPtr unit(const char16_t* _id)
    {
        const cGameUnitPtr found = m_game->getUnitById(_id);
        EXPECT_TRUE(found) << toUTF8(_id);
        return found;
    }
    // The offers of the class as "<unit> <level>@<star>", in list order.
    std::vector<std::string> offers(eUpgradeClass _class, const char16_t* _only = nullptr)
    {
        UPGRADES_FOR_RIBBON list;
        m_game->getUpgradesForRibbon(list, _class);
        std::vector<std::string> found;
        for (const cUpgradeForRibbon& offer : list)
            if (!_only || offer.unit->getName() == _only)
                found.push_back(toUTF8(offer.unit->getName()) + " " +
                                std::to_string(offer.up_level) + "@" + std::to_string(offer.star));
        return found;
    }
    // Levels count from 0, so a type with four of them ends at 3. The number comes from the unit's
    // type and takes no account of the max_lvl limits in the level document.
    static Int lastLevelOf(const cGameUnitPtr& _unit)
    {
        return static_cast<const cGameUnit&>(*_unit).getUnitType()->getUpgradesCount() - 1;
    }
    // Makes the unit bought at the given level and passes its present state back in, so a test
    // that has set a state need not set it again.
    static void own(const cGameUnitPtr& _unit, Int _level)
    {
        _unit->setBought(true);
        _unit->setUpgradeLevel(_level, _unit->getState(), true);
    }
};

TEST_F(LevelUpgradeOffers, AClassWithoutUnitsOffersNothingAndHasEverything)
{
    cGame& game = build();
    // No unit of the level belongs to class 7. The offers are then empty, and hasAllUpgrades is
    // true because no unit is left wanting.
    EXPECT_TRUE(offers(eUpgradeClass(7)).empty());
    EXPECT_TRUE(game.hasAllUpgrades(eUpgradeClass(7)));
}

TEST_F(LevelUpgradeOffers, AnUnboughtUnitIsOfferedFromItsOwnLevel)
{
    build();
    ASSERT_FALSE(unit(u"Rug")->isBought());
    ASSERT_EQ(unit(u"Rug")->getUpgradeLevel(), 0);
    // Level 0 is itself on offer while the rug is unbought. Its limit of 2 at star 0 gives three
    // offers, 0 to 2; once it is bought, the list begins one level higher.
    EXPECT_EQ(offers(UC_Interior, u"Rug"), (std::vector<std::string>{"Rug 0@0", "Rug 1@0", "Rug 2@0"}));
}

TEST_F(LevelUpgradeOffers, ABoughtUnitIsOfferedItsNextLevelsAtTheLowestCafeLevel)
{
    for (const Int cafe_level : {0, 1})
    {
        SCOPED_TRACE(cafe_level);
        cProfile::setIntProperty(u"T_CoffeeShopLevel", cafe_level);
        build();
        const cGameUnitPtr rug = unit(u"Rug");
        own(rug, 0);
        // The limits are set by hand after build(): star 0 stops at level 0, and each later star
        // at level 2. At café level 0 the owned level 0 is already the limit, so nothing is
        // offered. At café level 1 levels 1 and 2 open, and both carry star 1, the first that
        // allows them.
        rug->getStarUpgrade(0).max_lvl = 0;
        for (Int star = 1; star < cGameUnit::kStarsCount; ++star)
            rug->getStarUpgrade(star).max_lvl = 2;
        const std::vector<std::string> expected =
            cafe_level == 0 ? std::vector<std::string>{}
                            : std::vector<std::string>{"Rug 1@1", "Rug 2@1"};
        EXPECT_EQ(offers(UC_Interior, u"Rug"), expected);
        endLevel();
        // Properties outlast endLevel(), so they are cleared here to let the next pass start from
        // its own café level alone.
        cProfile::clearProperties();
    }
}

TEST_F(LevelUpgradeOffers, TheCheapestComeFirstAndEqualPricesKeepTheirOrder)
{
    build();
    const std::vector<std::string> all = offers(UC_Interior);
    // The three free offers come as MatA, MatB, Rug although the document lists Rug first: equal
    // prices keep the order of the game's collection, not that of the document. Levels of
    // different units mix by price, so FlowersTable 1 at 140 stands before Rug 1 at 200.
    EXPECT_EQ(all, (std::vector<std::string>{"MatA 0@0", "MatB 0@0", "Rug 0@0", "FlowersTable 0@0",
                                             "FlowersTable 1@0", "Rug 1@0", "FlowersTable 2@0",
                                             "Rug 2@0"}))
        << "prices 0, 0, 0, 60, 140, 200, 260, 400; the seat is a slave";
    EXPECT_EQ(offers(UC_Exterior), (std::vector<std::string>{"Posy 0@0", "PosyUnder 0@0"}));
    // Posy has no level above 0 to offer once bought, and buying it also withdraws PosyUnder,
    // which it overlaps. That leaves the class empty although PosyUnder was never bought.
    own(unit(u"Posy"), 0);
    EXPECT_EQ(offers(UC_Exterior), std::vector<std::string>{}) << "a bought unit lies under it";
}

TEST_F(LevelUpgradeOffers, ASlaveCountsForHavingEverything)
{
    cGame& game = build();
    for (const char16_t* id : {u"Rug", u"MatA", u"MatB", u"FlowersTable"})
        own(unit(id), lastLevelOf(unit(id)));
    EXPECT_FALSE(game.hasAllUpgrades(UC_Interior)) << "the seat is not bought";
    // The seat is now at level 1, its max_lvl in the document, yet the answer stays false: having
    // everything is measured by the last level of the type, not by the limit set for the unit.
    own(unit(u"Seat"), lastLevelOf(unit(u"Seat")) - 1);
    EXPECT_FALSE(game.hasAllUpgrades(UC_Interior)) << "below its last level";
    own(unit(u"Seat"), lastLevelOf(unit(u"Seat")));
    EXPECT_TRUE(game.hasAllUpgrades(UC_Interior));
    EXPECT_FALSE(game.hasAllUpgrades(UC_Exterior));
}

TEST_F(LevelUpgradeOffers, TheCheatOpensEveryLevelOnceWithCheats)
{
    cGame& game = build();
    game.openAllUpgradesCheat();
    EXPECT_FALSE(game.isAllUpgradesOpened()) << "no cheats object";
    // The game is not handed this object, yet its presence alone changes which condition stops the
    // call. It has to outlive the menu and the second level below, where its mode is read.
    cCheats cheats;
    game.openAllUpgradesCheat();
    EXPECT_FALSE(game.isAllUpgradesOpened()) << "its mode is off";
    // Only the menu's word sets the mode, with no level running.
    endLevel();
    {
        // The profile must exist while the menu does, so removeMainMenu() comes before the end of
        // this block. The word goes in one letter per call, in order.
        cProfile profile(u"Tester");
        new cMainMenu();
        for (const char16_t c : std::u16string(u"vvm"))
            cCheats::onCheat(c, nullptr);
        removeMainMenu();
    }
    ASSERT_TRUE(cheats.getAllUpgradesCheat());
    // The first level ended above, so its reference must not be used any more; the opened state is
    // checked on the new game.
    cGame& again = build();
    again.openAllUpgradesCheat();
    ASSERT_TRUE(again.isAllUpgradesOpened());
    // The document limits MatA to level 0. The cheat lifts that to 2 even at star 4, and the
    // offers below carry star 0, so the first star is lifted as well.
    EXPECT_EQ(unit(u"MatA")->getStarUpgrade(4).max_lvl, 2);
    EXPECT_EQ(offers(UC_Interior, u"MatA"),
              (std::vector<std::string>{"MatA 0@0", "MatA 1@0", "MatA 2@0"}));
    // FlowersTable 0 costs 60 and would follow three free offers if sorted by price. Its first
    // place shows that the sort is skipped once all upgrades are opened.
    EXPECT_EQ(offers(UC_Interior).front(), "FlowersTable 0@0") << "in collection order, unsorted";
}

TEST_F(LevelUpgradeOffers, APreviewStandsInForTheUnitUntilItIsTakenAway)
{
    cGame& game = build();
    const cGameUnitPtr rug = unit(u"Rug");
    // A known state is set first, because the preview takes it over and it is saved for the unit's
    // return.
    rug->setState(US_IDLE);
    game.showFakeUpgradeUnit(rug, 2, true, true);
    // Stops the test if the entry is missing, since at() on the next line would throw.
    ASSERT_EQ(game.getFakeUpgradeUnits().count(rug), 1u);
    const sFakeUnitUpgradeInfo& info = game.getFakeUpgradeUnits().at(rug);
    EXPECT_EQ(rug->getState(), US_HIDDEN);
    EXPECT_EQ(info.fake_unit->getUpgradeLevel(), 2);
    EXPECT_EQ(info.fake_unit->getState(), US_IDLE);
    EXPECT_EQ(info.saved_state, US_IDLE);
    // Keeps its own pointer, so the preview can be examined after it is hidden and compared with
    // the one shown next, without relying on the map entry.
    const cGameUnitPtr preview = info.fake_unit;

    game.hideFakeUpgradeUnit(rug, false);
    EXPECT_EQ(rug->getState(), US_IDLE);
    EXPECT_EQ(preview->getState(), US_HIDDEN);
    game.showFakeUpgradeUnit(rug, 1, true, false);
    EXPECT_EQ(game.getFakeUpgradeUnits().at(rug).fake_unit, preview) << "one preview per unit";

    // A bought unit at the offered level stands there already.
    const cGameUnitPtr table = unit(u"MatA");
    // MatA is bought at level 0 and the offer is for level 0, so preview and unit would look the
    // same; no entry is made and the unit is not hidden.
    own(table, 0);
    game.showFakeUpgradeUnit(table, 0, true, false);
    EXPECT_EQ(game.getFakeUpgradeUnits().count(table), 0u);
    // Taking away what was never shown changes nothing.
    game.hideFakeUpgradeUnit(unit(u"Posy"), true);
    // Hiding must not create an entry for a unit that was never previewed.
    EXPECT_EQ(game.getFakeUpgradeUnits().count(unit(u"Posy")), 0u);
}

TEST_F(LevelUpgradeOffers, UnitsThatAreMastersOfEachOtherArePreviewedOnce)
{
    cGame& game = build();
    const cGameUnitPtr a = unit(u"MatA");
    const cGameUnitPtr b = unit(u"MatB");
    a->setState(US_IDLE);
    b->setState(US_IDLE);
    // Previewing MatA brings in MatB at the same level, and MatB names MatA again; the walk has to
    // stop there. Level 1 is above the mats' max_lvl of 0, so that limit does not hold a preview
    // back.
    game.showFakeUpgradeUnit(a, 1, true, false);
    ASSERT_EQ(game.getFakeUpgradeUnits().count(b), 1u);
    EXPECT_EQ(game.getFakeUpgradeUnits().at(b).fake_unit->getUpgradeLevel(), 1);
    EXPECT_EQ(b->getState(), US_HIDDEN);
    // Hiding starts from the other mat than showing did, and still both come back: either master
    // can undo the pair.
    game.hideFakeUpgradeUnit(b, false);
    EXPECT_EQ(a->getState(), US_IDLE);
    EXPECT_EQ(b->getState(), US_IDLE);
}

TEST_F(LevelUpgradeOffers, TheDaysStartTakesEveryPreviewAway)
{
    cGame& game = build();
    const cGameUnitPtr rug = unit(u"Rug");
    const cGameUnitPtr posy = unit(u"Posy");
    const cGameUnitPtr under = unit(u"PosyUnder");
    rug->setState(US_IDLE);
    posy->setState(US_IDLE);
    under->setState(US_IDLE);
    game.showFakeUpgradeUnit(rug, 1, true, false);
    game.showFakeUpgradeUnit(posy, 0, true, false);
    EXPECT_EQ(under->getState(), US_HIDDEN) << "the unit under it is hidden";
    ASSERT_EQ(game.getFakeUpgradeUnits().count(under), 1u);
    EXPECT_TRUE(game.getFakeUpgradeUnits().at(under).hidden_only);
    EXPECT_EQ(game.getFakeUpgradeUnits().at(under).fake_unit->getState(), US_HIDDEN);
    // Units inside and outside differ here. The rug returns to its saved state, while the posies
    // stay hidden though both were idle before. The map is emptied either way.
    game.hideAllFakeUpgradeUnits();
    EXPECT_EQ(rug->getState(), US_IDLE) << "inside: restored";
    EXPECT_EQ(posy->getState(), US_HIDDEN) << "outside: kept";
    EXPECT_EQ(under->getState(), US_HIDDEN);
    EXPECT_TRUE(game.getFakeUpgradeUnits().empty());
}

// The balance screen previews one offer at a time: the previous one goes
// before the next shows.
TEST_F(LevelUpgradeOffers, TheBalanceShowsOneOfferAtATime)
{
    cGame& game = build();
    game.showBalanceLayer();
    cBalancePanel& balance = *game.getBalancePanel();
    const cGameUnitPtr rug = unit(u"Rug");
    const cGameUnitPtr posy = unit(u"Posy");
    rug->setState(US_IDLE);
    posy->setState(US_IDLE);
    // The fields are unit, level and star. Both offers live until the end of the test, longer than
    // the calls that take their addresses.
    cUpgradeForRibbon first{rug, 1, 0};
    cUpgradeForRibbon second{posy, 0, 0};
    balance.showUnitVariant(&first, true);
    EXPECT_EQ(rug->getState(), US_HIDDEN);
    balance.showUnitVariant(&second, true);
    EXPECT_EQ(rug->getState(), US_IDLE);
    EXPECT_EQ(posy->getState(), US_HIDDEN);
    // A null offer takes the last preview away and puts nothing in its place. Posy returns to idle
    // here, unlike after hideAllFakeUpgradeUnits(), which leaves outside units hidden.
    balance.showUnitVariant(nullptr, false);
    EXPECT_EQ(posy->getState(), US_IDLE);
}

// A floor of four levels, each with its price (a unit type of the test's
// own, drawn like the café floor), allowed up to level 1 at café level 0 and
// up to 3 from café level 1; the flowers for the tables, not bought, and one
// table of the café's, in the game's own Game.xml with its flowers pictures.
const char* const kOwnTypesLevel = R"(<?xml version="1.0" encoding="utf-8"?>
<LevelDocument cell_width="16">
  <Level>
    <Unit Id="Tiles" Type="tiles" Pos="100 100"><UpTable><S max_lvl="1" buy="1"/><S max_lvl="3" buy="1"/><S max_lvl="3" buy="1"/><S max_lvl="3" buy="1"/><S max_lvl="3" buy="1"/></UpTable></Unit>
    <Unit Id="FlowersTable" Type="FlowersTable" Pos="200 300"><UpTable><S max_lvl="2" buy="1"/></UpTable></Unit>
    <Unit Id="Table1" Type="Mebel_cafe_table_for_2" Pos="300 300"><UpTable><S max_lvl="0" buy="1"/></UpTable></Unit>
  </Level>
  <Cells><Cell Pos="3 4"/></Cells>
  <Comics><c>-1</c><c>-1</c><c>-1</c><c>-1</c><c>-1</c><c>-1</c></Comics>
</LevelDocument>
)";

// Four prices make four levels, 0 to 3, one more than the café floor has, which leaves room for
// two offers above an owned level 1.
const char* const kTilesType = R"(  <Unit Name="tiles" Category="interior" LocName="IDS_UNIT_FLOOR" GeneralizedLocName="IDS_UNIT_GENERAL_INTERIOR">
    <Upgrades>
      <Level Price="10"/><Level Price="20"/><Level Price="30"/><Level Price="40"/>
    </Upgrades>
  </Unit>
)";

class LevelUpgradeOffersOwnTypes : public LevelUpgradeOffers
{
protected:
    std::string levelXml() const override { return kOwnTypesLevel; }
    // The edited files are written last, so they stand whatever the earlier calls put in place.
    // Both searched texts must be present in the source data: insert() throws when given the
    // position of a failed search.
    void beforeStart() override
    {
        LevelUpgradeOffers::beforeStart();
        writeDemoGame();
        std::string units = UnitBaseTest::sourceData("Units/Units.xml");
        units.insert(units.rfind("</Units>"), kTilesType);
        world.writeData("Units/Units.xml", units);
        std::string tiles = UnitBaseTest::sourceData("Units/floor.xml");
        const std::string row = "<L idle=\"floor\"/>";
        // Doubles the first matching row, giving the tiles one row more than the floor to go with
        // their fourth level.
        tiles.insert(tiles.find(row), row);
        world.writeData("Units/tiles.xml", tiles);
    }
    // "hidden", or the picture of the table's flowers shown whole.
    std::string tableFlowers()
    {
        cViewState* view = unit(u"Table1")->getCurrentViewState();
        cViewStateButton* flowers = view ? view->getStateItemButton(String("flowers")) : nullptr;
        if (!flowers)
            return "no flowers layer";
        if (!flowers->isVisible())
            return "hidden";
        return flowers->cState::getPictureName() + " alpha " + std::to_string(flowers->getAlpha());
    }
};

TEST_F(LevelUpgradeOffersOwnTypes, ABoughtUnitIsOfferedTheLevelsItsCafeLevelAllows)
{
    struct sCase
    {
        Int cafe_level;
        std::vector<std::string> offers;
    };
    const sCase cases[] = {
        {0, {}},
        {1, {"Tiles 2@1", "Tiles 3@1"}},
    };
    for (const sCase& c : cases)
    {
        SCOPED_TRACE(c.cafe_level);
        cProfile::setIntProperty(u"T_CoffeeShopLevel", c.cafe_level);
        build();
        // Confirms that the added type was read with all its levels before the offers are judged.
        ASSERT_EQ(lastLevelOf(unit(u"Tiles")), 3);
        // Level 1 is the limit at café level 0, so nothing is left to offer. At café level 1 the
        // limit of 3 opens levels 2 and 3, both at star 1. Here the limits come from the document
        // rather than being set by the test.
        own(unit(u"Tiles"), 1);
        EXPECT_EQ(offers(UC_Interior, u"Tiles"), c.offers);
        endLevel();
        cProfile::clearProperties();
    }
}

// The tables show the previewed level of their flowers, and what is bought
// once the preview goes.
TEST_F(LevelUpgradeOffersOwnTypes, ThePreviewOfTheFlowersIsShownOnTheTables)
{
    struct sCase
    {
        Bool bought;
        Int level;
        // Expected both before the preview and after it has gone.
        std::string after;
    };
    const sCase cases[] = {
        {false, 0, "hidden"},
        {true, 1, "units/pictures/table_flowers_1.png alpha 1.000000"},
    };
    for (const sCase& c : cases)
    {
        SCOPED_TRACE(c.after);
        cGame& game = build();
        const cGameUnitPtr flowers = unit(u"FlowersTable");
        // Set directly instead of through own(), which would buy the flowers in the first case
        // too.
        flowers->setBought(c.bought);
        flowers->setUpgradeLevel(c.level, US_IDLE, true);
        unit(u"Table1")->setState(US_IDLE);
        ASSERT_EQ(tableFlowers(), c.after);
        game.showFakeUpgradeUnit(flowers, 2, true, false);
        // The preview shows level 2 in both cases, even where the flowers are not bought and the
        // tables had none to show.
        EXPECT_EQ(tableFlowers(), "units/pictures/table_flowers_2.png alpha 1.000000");
        game.hideFakeUpgradeUnit(flowers, false);
        EXPECT_EQ(tableFlowers(), c.after);
        endLevel();
        cProfile::clearProperties();
    }
}

}  // namespace
