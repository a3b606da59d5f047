// A drink added as data alone, over the demo level: tests/fixtures/drinks
// holds the items of the matcha and of the whisk that makes it, their texts,
// the matcha's type file and its pictures, and the world adds them to the
// game's own files; no code of the game names the matcha. An order that
// begins with it leaves its own trash picture, and the recipe book's Other
// page lists its rows after the tea's and the chocolate's and names it, or
// its whisk, in the page's tooltip.

#include <gtest/gtest.h>

#include <string>

#include "hud/recipe_item.h"
#include "hud/recipes_panel.h"
#include "level/game.h"
#include "level_demo_world.h"
#include "orders/order.h"
#include "orders/order_unit.h"
#include "support/test_paths.h"
#include "tutorial/tool_tip.h"
#include "tutorial/tooltip_manager.h"
#include "ui/multiline_text.h"
#include "ui/text_button.h"
#include "ui/text_line.h"
#include "units/product_unit.h"
#include "units/view_state.h"
#include "units/view_state_button.h"

using namespace Engine;

namespace
{

std::string fixture(const char* _name)
{
    return UnitBaseTest::readFileBytes(TestSupport::fixtures() + "/drinks/" + _name);
}

class NewDrink : public LevelTest::LevelDemoWorld
{
protected:
    void beforeStart() override
    {
        LevelDemoWorld::beforeStart();
        appendItems("Units/Units.xml", "Units", "units.xml");
        appendItems("sys/strings.xml", "Strings", "strings.xml");
        world.writeData("Units/Matcha.xml", fixture("Matcha.xml"));
        for (const char* picture : {"matcha.png", "order_trash_matcha.png"})
            world.writeData(std::string("Units/Pictures/") + picture, fixture(picture));
    }
    void TearDown() override
    {
        for (const cGameUnitPtr& unit : m_units)
            unit->terminate();
        m_units.clear();
        LevelDemoWorld::TearDown();
    }

    // The children of the fixture's root element put at the end of the
    // world's file with the same root.
    void appendItems(const char* _data, const std::string& _root, const char* _fixture)
    {
        std::string file = UnitBaseTest::readFileBytes(world.dataPath(_data));
        const std::string items = fixture(_fixture);
        const std::string open = "<" + _root + ">";
        const std::string close = "</" + _root + ">";
        const std::size_t begin = items.find(open);
        const std::size_t end = items.rfind(close);
        const std::size_t at = file.rfind(close);
        ASSERT_NE(begin, std::string::npos) << _fixture;
        ASSERT_NE(end, std::string::npos) << _fixture;
        ASSERT_NE(at, std::string::npos) << _data;
        file.insert(at, items.substr(begin + open.size(), end - begin - open.size()));
        world.writeData(_data, file);
    }
    // The book as the level opens it, on its first page, its fade-in run.
    cRecipesPanel& openBook(cGame& _game)
    {
        _game.showRecipesPanel();
        cRecipesPanel& book = *_game.getRecipesPanel();
        for (Int i = 0; i < 1800 && book.getAlphaState() != cAlphaBack::AS_NONE; ++i)
            step();
        return book;
    }
    // A page button clicked, hovered or left as the input does it.
    static void click(cButtonPrototype* _button) { _button->getClickCallback()(_button); }
    static void hover(cButtonPrototype* _button) { _button->getHoverCallback()(_button); }
    static void unhover(cButtonPrototype* _button) { _button->getUnhoverCallback()(_button); }
    static cTextButton* otherPageButton(const cRecipesPanel& _book)
    {
        for (cTextButton* button : _book.getPageButtons())
            if (UnitTypeId(reinterpret_cast<std::intptr_t>(button->getUserData())) ==
                cRecipesPanel::kOtherPage)
                return button;
        return nullptr;
    }

    std::vector<cGameUnitPtr> m_units;
};

}  // namespace

TEST_F(NewDrink, AnOrderThatBeginsWithTheDrinkLeavesTheDrinksOwnTrashPicture)
{
    build();
    const cProductUnitPtr matcha = cOrder::createOrderComponent(u"cup_from_device", u"Matcha", 0);
    ASSERT_TRUE(matcha);
    m_units.push_back(matcha);
    const cOrderPtr order(new cOrder(cGameUnitPtr()));
    order->addOrderItem(matcha);
    order->createOrderUnit(u"OrderUnit_matcha");
    const boost::shared_ptr<cOrderUnit> unit = order->getOrderUnit();
    ASSERT_TRUE(unit);
    m_units.push_back(unit);
    unit->enable();
    unit->setOrderTrash(cTableUnitPtr(), -1);
    ASSERT_EQ(unit->getState(), US_TRASH);
    cViewStateButton* icon =
        unit->getCurrentViewState()->getStateItemButton(String("garbage_icon"));
    ASSERT_NE(icon, nullptr);
    EXPECT_EQ(icon->cState::getPictureName(), "units/pictures/order_trash_matcha.png");
    EXPECT_TRUE(icon->cState::getPicture()) << "the fixture's picture, loaded";
}

TEST_F(NewDrink, TheOtherPageListsTheDrinksRecipesAndItsTooltipNamesTheDrinkOrItsDevice)
{
    cGame& game = build();
    cRecipesPanel& book = openBook(game);
    cTextButton* other = otherPageButton(book);
    ASSERT_NE(other, nullptr) << "the layout's Other page";
    ASSERT_NE(book.getCurrentPage(), cRecipesPanel::kOtherPage) << "the book opens on a coffee";

    click(other);
    const struct
    {
        const char16_t* type;
        Int level;
        const char16_t* name;
    } rows[] = {{u"Tea", 0, u"Tea"},
                {u"Tea", 1, u"Tea with cinnamon"},
                {u"Chocolate", 0, u"Hot chocolate"},
                {u"Chocolate", 1, u"Hot chocolate with cream"},
                {u"Matcha", 0, u"Matcha"},
                {u"Matcha", 1, u"Matcha with milk"}};
    ASSERT_EQ(book.getRows().size(), std::size(rows));
    for (std::size_t i = 0; i < std::size(rows); ++i)
    {
        SCOPED_TRACE(i);
        const cRecipeItem& row = *book.getRows()[i];
        EXPECT_EQ(row.getUnitType()->getName(), WString(rows[i].type));
        EXPECT_EQ(row.getLevel(), rows[i].level);
        EXPECT_EQ(row.getName()->getText(), WString(rows[i].name));
    }

    // The tab of a page other than the current one follows the devices the
    // café has bought: the tea urn makes it active, and without it none of
    // the page's devices stands in the café.
    cTooltipManager* tooltips = getTooltipManager();
    const cGameUnitPtr urn = game.getUnitById(u"TeaMachine");
    ASSERT_TRUE(urn);
    const struct
    {
        bool urn_bought;
        WString text;
    } tips[] = {
        {true, u"Tea, Hot chocolate, Matcha"},
        {false, tooltips->getRequiredText() + u" Tea urn " + tooltips->getOrConjunctionText() +
                    u" Chocolate pot " + tooltips->getOrConjunctionText() + u" Matcha whisk"}};
    for (const auto& tip : tips)
    {
        SCOPED_TRACE(tip.urn_bought ? "urn bought" : "no urn");
        urn->setBought(tip.urn_bought);
        book.showPage(cRecipesPanel::kOtherPage);
        book.showPage(book.getFirstPage());
        ASSERT_EQ(other->isInactive(), !tip.urn_bought);
        hover(other);
        const cToolTip* shown = tooltips->getCurrentTip();
        ASSERT_NE(shown, nullptr);
        ASSERT_NE(shown->getText(u"Text"), nullptr);
        EXPECT_EQ(shown->getText(u"Text")->getText(), tip.text);
        unhover(other);
    }
}
