// The order data the game ships and what reads it: the drinks and desserts
// of Units.xml with their recipes and names, the order templates and dessert
// weights of both generator files (one also read as a UTF-16 copy made by
// iconv), the day's dessert draw, and the stock a product box sets up for its
// upgrade level; and that every drink names a trash picture the build renders
// and a page of the recipe book.

#include <gtest/gtest.h>

#include <filesystem>
#include <map>
#include <set>

#include "base/random.h"
#include "clients/client_unit_type.h"
#include "devices/device_kinds.h"
#include "order_world.h"
#include "support/test_paths.h"
#include "units/parse_string.h"

using namespace OrderTest;

namespace
{

// Shipped XML is parsed into trees and cross-checked: Units.xml against the string table, the
// recipe book and the trash pictures, and the generator files against the drinks of Units.xml. The
// readers walk a node with get(i, child) until it returns false. The later tests leave the files
// and check code that uses such data: template loading, the seeded dessert draw and the stock of a
// product box. A parse failure is recorded here but the tree is still returned, so callers assert
// the nodes they need before using them.
std::unique_ptr<cXML> parsed(const std::string& _bytes)
{
    String error;
    auto xml = std::make_unique<cXML>();
    // EXPECT and not ASSERT, because an ASSERT returns without a value and so can't be used in a
    // function that returns one.
    EXPECT_TRUE(xml->readFromMemory(_bytes.data(), int(_bytes.size()), error)) << error;
    return xml;
}

// The client types of the band's members (the musician's "Band" lists):
// they play for the café and order nothing.
std::set<WString> bandMembers()
{
    // One "name" attribute can hold several types separated by ";", and the set merges repeats.
    // Without a "Band" node the result is empty, which the generator test rejects before it relies
    // on the set.
    std::set<WString> members;
    auto musician = parsed(UnitBaseTest::sourceData("Units/musician.xml"));
    iXML* bands = nullptr;
    iXML* band = nullptr;
    if (musician->get("Band", bands))
        for (UInt i = 0; bands->get(i, band); ++i)
        {
            NAMES_LIST names;
            parseString((*band)[u"name"], u';', names);
            members.insert(names.begin(), names.end());
        }
    return members;
}

// Turns templates into text such as "Tea w3 dl1", so that lists can be compared and a failure is
// readable. A template without "dl" reads "dl0". The cake and ice cream levels aren't part of the
// text, so a difference there goes unnoticed.
std::vector<std::string> templatesOf(const cClientUnitType& _type)
{
    std::vector<std::string> texts;
    for (const cOrder::sOrderTemplate& order : _type.getOrderTemplates())
        texts.push_back(toUTF8(order.drinkType) + " w" + std::to_string(order.weight) + " dl" +
                        std::to_string(order.drinkLevel));
    return texts;
}

// An empty recipe list in the table means the recipes aren't compared, though price and name still
// are. It differs from a list with one empty string, which stands for a single level without
// ingredients.
TEST(OrderContent, TheDrinksAndDessertsHaveTheirRecipesPricesAndNames)
{
    auto units = parsed(UnitBaseTest::sourceData("Units/Units.xml"));
    auto strings = parsed(UnitBaseTest::sourceData("sys/strings.xml"));
    std::set<WString> keys;
    iXML* entry = nullptr;
    for (UInt i = 0; strings->get(i, entry); ++i)
    {
        iXML* text = nullptr;
        if (entry->get("text", text))
            keys.insert(text->getValueWString());
    }
    // Per level: the ingredients, separated by ";".
    const std::map<std::string, std::pair<std::string, std::vector<std::string>>> wanted = {
        {"CoffeeEspresso", {"drink", {"", "CaramelSyrup", "Milk;Cream"}}},
        {"CoffeeAmericano", {"drink", {"", "Milk"}}},
        {"Tea", {"drink", {"", "Cinnamon"}}},
        {"CoffeeLatte", {"drink", {"Milk", "Milk;VanillaSyrup", "Milk;VanillaSyrup;Cream"}}},
        {"CoffeeCapuccino", {"drink", {}}},
        {"Chocolate", {"drink", {}}},
        {"Cake", {"product", {"", "", "", ""}}},
        {"Icecream", {"product", {"", ""}}},
    };
    // Items outside the table are skipped, so a wanted item absent from Units.xml would go
    // unnoticed in the loop. The size comparison at the end catches it.
    std::set<std::string> found;
    iXML* item = nullptr;
    for (UInt i = 0; units->get(i, item); ++i)
    {
        const std::string name = toUTF8((*item)[u"Name"]);
        const auto row = wanted.find(name);
        if (row == wanted.end())
            continue;
        SCOPED_TRACE(name);
        found.insert(name);
        EXPECT_EQ(toUTF8((*item)[u"Category"]), row->second.first);
        iXML* upgrades = nullptr;
        ASSERT_TRUE(item->get("Upgrades", upgrades));
        const std::vector<std::string>& recipes = row->second.second;
        if (!recipes.empty())
        {
            EXPECT_EQ(upgrades->getNodeCount(), recipes.size());
        }
        iXML* level = nullptr;
        for (UInt l = 0; upgrades->get(l, level); ++l)
        {
            SCOPED_TRACE(l);
            EXPECT_FALSE((*level)[u"Price"].empty());
            EXPECT_EQ(keys.count((*level)[u"LocName"]), 1u) << toUTF8((*level)[u"LocName"]);
            // The count above is only an EXPECT, so the loop can meet more levels than recipes;
            // this keeps the index in range, also for the empty lists.
            if (l < recipes.size())
            {
                EXPECT_EQ(toUTF8((*level)[u"Ingredients"]), recipes[l]);
            }
        }
    }
    EXPECT_EQ(found.size(), wanted.size());
}

// What the game shows of a drink comes from its item: a trash picture the
// build renders from an SVG of data/, and a page of the recipe book that
// lists it. Game.xml's default trash is such a picture too.
TEST(OrderContent, EveryDrinkNamesARenderedTrashPictureAndAPageOfTheRecipeBook)
{
    std::set<std::string> pages;
    auto book = parsed(UnitBaseTest::sourceData("UI/Recipes.xml"));
    iXML* page_list = nullptr;
    ASSERT_TRUE(book->get("Pages", page_list));
    iXML* page = nullptr;
    for (UInt i = 0; page_list->get(i, page); ++i)
        pages.insert(toUTF8((*page)[u"type"]));

    // Maps "a/b.png" to "a/b.svg" and requires the SVG in the source data and the PNG in the build
    // output. For a name under four characters the unsigned length wraps and substr() takes the
    // whole string, so an empty attribute doesn't throw; it fails on ends_with().
    auto rendered = [](const WString& _png)
    {
        const std::string name = toUTF8(_png);
        const std::string svg = name.substr(0, name.size() - 4) + ".svg";
        return name.ends_with(".png") &&
               std::filesystem::exists(TestSupport::dataSource() + "/" + svg) &&
               std::filesystem::exists(TestSupport::dataOut() + "/" + name);
    };
    auto game = parsed(UnitBaseTest::sourceData("Game.xml"));
    iXML* collections = nullptr;
    iXML* trash = nullptr;
    iXML* first = nullptr;
    ASSERT_TRUE(game->get("Collections", collections));
    ASSERT_TRUE(collections->get("OrderTrashTextures", trash));
    // Only the first "t" entry of the default trash list is checked.
    ASSERT_TRUE(trash->get("t", first));
    EXPECT_TRUE(rendered(first->getValueWString())) << toUTF8(first->getValueWString());

    auto units = parsed(UnitBaseTest::sourceData("Units/Units.xml"));
    std::set<std::string> listed;
    iXML* item = nullptr;
    for (UInt i = 0; units->get(i, item); ++i)
    {
        if ((*item)[u"Category"] != u"drink")
            continue;
        SCOPED_TRACE(toUTF8((*item)[u"Name"]));
        EXPECT_TRUE(rendered((*item)[u"OrderTrash"])) << toUTF8((*item)[u"OrderTrash"]);
        // A drink without "RecipePage" is looked up under its own name; the attribute lets drinks
        // share a page.
        const WString own = (*item)[u"RecipePage"];
        const std::string listing = toUTF8(own.empty() ? (*item)[u"Name"] : own);
        EXPECT_EQ(pages.count(listing), 1u) << listing;
        listed.insert(listing);
    }
    // Completes the check in the other direction: the loop proves that each drink has a page, this
    // that each page has a drink.
    EXPECT_EQ(listed, pages) << "no page of the book stays empty";
}

// The parameter is the name of a generator file in the source data, so each test of the suite runs
// once per game mode.
class GeneratorFiles : public ::testing::TestWithParam<const char*>
{
};

TEST_P(GeneratorFiles, EveryCafeLevelHasDessertsAndDrawableTemplatesOfKnownDrinks)
{
    auto units = parsed(UnitBaseTest::sourceData("Units/Units.xml"));
    // Keeps the number of upgrade levels of each drink, the upper limit for a template's "dl"
    // further down.
    std::map<WString, UInt> drinks;  // drink name -> levels
    iXML* item = nullptr;
    for (UInt i = 0; units->get(i, item); ++i)
    {
        iXML* upgrades = nullptr;
        if ((*item)[u"Category"] == u"drink" && item->get("Upgrades", upgrades))
            drinks[(*item)[u"Name"]] = upgrades->getNodeCount();
    }

    auto generator = parsed(UnitBaseTest::sourceData(GetParam()));
    iXML* numbers = nullptr;
    ASSERT_TRUE(generator->get("ClientsNumber", numbers));
    // One entry per café level, 0 to 4; the client loop below runs over the same five.
    ASSERT_EQ(numbers->getNodeCount(), 5u);
    iXML* day = nullptr;
    for (UInt shop = 0; numbers->get(shop, day); ++shop)
    {
        SCOPED_TRACE(shop);
        Int desserts = 0;
        for (const char16_t* key : {u"cake_w", u"icecream_w", u"both_w"})
        {
            // An ASSERT, because std::stoi throws on an empty string. The weight for no dessert is
            // left out of the sum: a template without a drink can't use that outcome, so the other
            // three must give more than 0.
            ASSERT_FALSE((*day)[key].empty());
            desserts += std::stoi(toUTF8((*day)[key]));
        }
        EXPECT_FALSE((*day)[u"nothing_w"].empty());
        EXPECT_GT(desserts, 0) << "a dessert-only order needs a dessert weight";
    }

    iXML* clients = nullptr;
    ASSERT_TRUE(generator->get("Clients", clients));
    ASSERT_GT(clients->getNodeCount("c"), 0u);
    const std::set<WString> band = bandMembers();
    EXPECT_FALSE(band.empty());
    iXML* entry = nullptr;
    for (UInt c = 0; clients->get(c, entry); ++c)
    {
        // Band members order nothing, so the demand for templates at each café level would fail
        // for them.
        if (band.count((*entry)[u"Name"]) != 0)
            continue;
        for (Int shop = 0; shop < 5; ++shop)
        {
            SCOPED_TRACE(toUTF8((*entry)[u"Name"]) + " at café level " + std::to_string(shop));
            cClientUnitType type;
            type.loadOrders(entry, shop);
            ASSERT_FALSE(type.getOrderTemplates().empty());
            Int nothing = 0;
            std::set<WString> kinds;
            for (const cOrder::sOrderTemplate& order : type.getOrderTemplates())
            {
                EXPECT_GT(order.weight, 0);
                kinds.insert(order.drinkType);
                if (order.drinkType == u"Nothing")
                {
                    ++nothing;
                    continue;
                }
                // Must stop the test for an unknown drink: drinks[...] below would insert it with
                // 0 levels, and the range check would then report a misleading limit.
                ASSERT_EQ(drinks.count(order.drinkType), 1u) << toUTF8(order.drinkType);
                // "dl" counts from 1, and 0 is what a missing attribute leaves, so the shipped
                // templates have to state their level.
                EXPECT_GE(order.drinkLevel, 1);
                EXPECT_LE(order.drinkLevel, Int(drinks[order.drinkType]));
            }
            EXPECT_EQ(nothing, 1);
            // "Nothing" counts as a kind. With three kinds of positive weight, at least two remain
            // when the last drink is left out, so the draw isn't forced into a repeat.
            EXPECT_GE(kinds.size(), 3u) << "the last drink can always be avoided";
        }
    }
}

INSTANTIATE_TEST_SUITE_P(BothModes, GeneratorFiles,
                         ::testing::Values("Generator_Timed.xml", "Generator_Relaxed.xml"));

TEST(OrderContent, TheUtf16CopyOfTheGeneratorGivesTheSameTemplates)
{
    const std::string copy = UnitBaseTest::unitFixture("generator_timed_utf16.xml");
    ASSERT_GE(copy.size(), 2u);
    // The byte order mark of little-endian UTF-16. Without this check the test could pass on a
    // copy that is really in a one-byte encoding.
    EXPECT_EQ(copy.substr(0, 2), "\xFF\xFE");
    auto wide = parsed(copy);
    auto narrow = parsed(UnitBaseTest::sourceData("Generator_Timed.xml"));
    iXML* wide_clients = nullptr;
    iXML* narrow_clients = nullptr;
    ASSERT_TRUE(wide->get("Clients", wide_clients));
    ASSERT_TRUE(narrow->get("Clients", narrow_clients));
    iXML* wide_entry = nullptr;
    iXML* narrow_entry = nullptr;
    // Only the first client of each file is compared, at all five café levels.
    ASSERT_TRUE(wide_clients->get(0, wide_entry));
    ASSERT_TRUE(narrow_clients->get(0, narrow_entry));
    for (Int shop = 0; shop < 5; ++shop)
    {
        SCOPED_TRACE(shop);
        cClientUnitType from_copy;
        cClientUnitType from_data;
        from_copy.loadOrders(wide_entry, shop);
        from_data.loadOrders(narrow_entry, shop);
        EXPECT_FALSE(from_copy.getOrderTemplates().empty());
        EXPECT_EQ(templatesOf(from_copy), templatesOf(from_data));
        // The total is what a weighted draw runs over; at café level 1 it should be 4 + 2 + 3 + 3
        // + 3 + 1 = 16. templatesOf() shows the single weights but not this sum.
        EXPECT_EQ(from_copy.getTotalWeight(), from_data.getTotalWeight());
    }
    // Café level 1 as written: "dt", "w" and "dl" of each template.
    cClientUnitType type;
    type.loadOrders(wide_entry, 1);
    EXPECT_EQ(templatesOf(type),
              (std::vector<std::string>{"CoffeeEspresso w4 dl1", "CoffeeEspresso w2 dl2",
                                        "CoffeeAmericano w3 dl1", "Tea w3 dl1",
                                        "CoffeeLatte w3 dl1", "Nothing w1 dl0"}));
}

// The level 0 left by a missing "dl" means "not fixed", and composing an order then draws the
// level. The bare <o/> shows that an element without attributes still counts as a template, with
// an empty drink type.
TEST(OrderContent, AMissingLevelAttributeKeepsItsDefaultAndCakeAndIceCreamLevelsAreRead)
{
    const std::string text =
        R"(<c><Orders><Shop0><o dt="Tea" w="2" cl="3" il="1"/><o/></Shop0></Orders></c>)";
    cXML entry(text.c_str(), int(text.size()));
    cClientUnitType type;
    type.loadOrders(&entry, 0);
    ASSERT_EQ(type.getOrderTemplates().size(), 2u);
    const cOrder::sOrderTemplate& tea = type.getOrderTemplates()[0];
    EXPECT_EQ(toUTF8(tea.drinkType), "Tea");
    EXPECT_EQ(tea.drinkLevel, 0);
    EXPECT_EQ(tea.cakeLevel, 3);
    EXPECT_EQ(tea.icecreamLevel, 1);
    EXPECT_TRUE(type.getOrderTemplates()[1].drinkType.empty());
}

TEST(OrderContent, TheDessertDrawFollowsTheDaysRunningSums)
{
    cGenerator generator;
    EXPECT_EQ(generator.getRandomOrderChoice(), OC_Nothing) << "no weights, no dessert";
    // Weights 2, 3, 0, 5: r 0-1 nothing, 2-4 cake, 5-9 both.
    generator.setOrderChoiceBounds({2, 5, 5, 10});
    // The same seed is set again below, so the second loop replays the numbers behind the draws.
    // All draws have to be finished before that, since interleaving the two loops would use up
    // numbers from one sequence.
    Engine::srand(321);
    std::vector<Int> draws;
    for (Int i = 0; i < 300; ++i)
        draws.push_back(generator.getRandomOrderChoice());
    Engine::srand(321);
    Int counts[4] = {0, 0, 0, 0};
    for (Int choice : draws)
    {
        // The upper bound is exclusive: r runs from 0 to 9, matching the total of 10. For example,
        // r = 4 lies below the second sum 5 and gives a cake, while r = 5 goes straight to both,
        // because the ice cream's sum is 5 as well.
        const Int r = randomInt(0, 10);
        EXPECT_EQ(choice, r < 2 ? 0 : r < 5 ? 1 : 3) << r;
        ++counts[choice];
    }
    EXPECT_GT(counts[0], 0);
    EXPECT_GT(counts[1], 0);
    EXPECT_EQ(counts[2], 0);
    // By weight about 150 draws of 300 give both and 90 a cake, so with this seed the order of the
    // two counts is a steady check.
    EXPECT_GT(counts[3], counts[1]);
}

class ProductBoxStock : public OrderWorld
{
};

// The best level is the highest index with a nonzero maximum: {5, 3, 0, 0} gives 1, {5, 0, 3}
// gives 2 and an empty list -1. The last row returns to level 0 to show that the stock is set up
// afresh and keeps no trace of earlier levels.
TEST_F(ProductBoxStock, TheStockFollowsTheBoxsUpgradeLevel)
{
    cGameUnitPtr unit = make(u"Showcase", u"CakeShowcase");
    auto* box = dynamic_cast<cProductBoxUnit*>(unit.get());
    ASSERT_NE(box, nullptr);
    struct sRow
    {
        Int level;
        std::vector<UInt> maxima;
        Int best;
    };
    const sRow rows[] = {
        {0, {5, 3, 0, 0}, 1},
        {1, {5, 0, 3}, 2},
        {2, {}, -1},
        {0, {5, 3, 0, 0}, 1},
    };
    for (const sRow& row : rows)
    {
        SCOPED_TRACE(row.level);
        // The box starts at the first row's level, so that row checks the stock as set up at
        // creation.
        if (row.level != unit->getUpgradeLevel())
            unit->setUpgradeLevel(row.level, US_IDLE, false);
        EXPECT_EQ(box->getMaxProductAmounts(), row.maxima);
        EXPECT_EQ(box->getProductAmounts(), std::vector<UInt>(row.maxima.size(), 0u));
        EXPECT_EQ(box->getMaxProductUpgrade(), row.best);
        // Runs past the end of each list on purpose: asking for a level the box doesn't have must
        // answer false.
        for (Int level = 0; level < 5; ++level)
        {
            const Bool offered = std::size_t(level) < row.maxima.size() && row.maxima[level] > 0;
            EXPECT_EQ(box->hasProductType(level), offered) << level;
        }
    }
    release(unit);

    // The game's cake box offers the first and the fourth cake at its first
    // level.
    cGameUnitPtr cakes = make(u"CakeBox", u"CakeBox");
    auto* cake_box = dynamic_cast<cProductBoxUnit*>(cakes.get());
    ASSERT_NE(cake_box, nullptr);
    EXPECT_EQ(cake_box->getMaxProductUpgrade(), 3);
    release(cakes);
}

// Filling raises every amount below its share of the maximum (truncated) to
// that share and never lowers one; the box is full once every amount has its
// maximum, and a box without product levels is full.
TEST_F(ProductBoxStock, FillingRaisesTheAmountsToTheirShareOfTheMaximum)
{
    cGameUnitPtr unit = make(u"Showcase", u"CakeShowcase");
    auto* box = dynamic_cast<cProductBoxUnit*>(unit.get());
    ASSERT_NE(box, nullptr);
    ASSERT_EQ(box->getMaxProductAmounts(), std::vector<UInt>({5, 3, 0, 0}));
    EXPECT_FALSE(box->isBoxFull());
    struct sRow
    {
        Float fullness;
        Bool changed;
        std::vector<UInt> amounts;
    };
    // The rows build on each other, so their order matters. At 0.5 the shares of 5 and 3 are 2.5
    // and 1.5, cut to 2 and 1; a repeat changes nothing. At 0.3 they are 1 and 0, below what is
    // there. At 0.99 they are 4 and 2, so truncation keeps the box short of full. A negative share
    // raises nothing.
    const sRow rows[] = {
        {0.5f, true, {2, 1, 0, 0}},  {0.5f, false, {2, 1, 0, 0}},  {0.3f, false, {2, 1, 0, 0}},
        {0.99f, true, {4, 2, 0, 0}}, {-1.0f, false, {4, 2, 0, 0}}, {1.0f, true, {5, 3, 0, 0}},
    };
    for (const sRow& row : rows)
    {
        SCOPED_TRACE(row.fullness);
        // The result tells whether an amount was raised, not whether the box is full: 0.99 answers
        // true and leaves both products one short.
        EXPECT_EQ(box->fillDeficientProduct(row.fullness), row.changed);
        EXPECT_EQ(box->getProductAmounts(), row.amounts);
    }
    EXPECT_TRUE(box->isBoxFull());

    // Moves the full box to the level without products, where "full" must hold although there are
    // no amounts, and filling has nothing to raise and answers false.
    unit->setUpgradeLevel(2, US_IDLE, false);
    ASSERT_TRUE(box->getMaxProductAmounts().empty());
    EXPECT_TRUE(box->isBoxFull());
    EXPECT_FALSE(box->fillDeficientProduct(1.0f));
    release(unit);
}

}  // namespace
