// The pictures of the ingredients a wrong drink was made with: each by its
// type's own "Icon" in the game's Units.xml, and a type without one by its
// unit icon. The world adds such a type, "Honey", to Units.xml.

#include <gtest/gtest.h>

#include <string>
#include <vector>

#include "bubbles_world.h"
#include "clients/order_bubble.h"
#include "files/xml.h"
#include "resources/resource_manager.h"
#include "ui/picture.h"

using namespace Engine;

namespace
{

using ClientTest::Bubbles;
using cShowOrder = cBubbleAggregator::cShowOrder;

class BubbleIngredientIcons : public Bubbles
{
protected:
    void beforeStart() override
    {
        Bubbles::beforeStart();
        std::string units = UnitBaseTest::sourceData("Units/Units.xml");
        units.insert(units.rfind("</Units>"),
                     std::string(OrderTest::kFixtureTypes) +
                         R"(  <Unit Name="Honey" Category="ingredient" LocName="IDS_UNIT_INGREDIENT_MILK" GeneralizedLocName="IDS_UNIT_GENERAL_INGREDIENT"/>
)");
        world.writeData("Units/Units.xml", units);
    }
};

TEST_F(BubbleIngredientIcons, AnIngredientShowsItsTypesOwnIconAndWithoutOneItsUnitIcon)
{
    const cClientUnitPtr client = guest();
    cBubbleAggregator& owner = *client->getBubbleAggregator();
    // A wrong-order layout without a caption for an unknown recipe: the
    // ingredients are shown instead.
    cShowOrder::resetShared();
    const std::string layout = R"(<b size="190 104" product_1_pos="8 8" product_2_pos="8 56"
        next_product_off="42 0" product_text_off_X="48 12" String1="Wrong" String2="Almost"
        UnknownRecipe=""/>)";
    cXML xml(layout.c_str(), int(layout.size()));
    auto* bubble = new cShowOrder(client.get(), &owner, true);
    bubble->loadXML(&xml);

    struct sRow
    {
        const char16_t* ingredient;
        String picture;
    };
    const sRow rows[] = {
        {u"VanillaSyrup", "units/icons/ingredients/vanillasyrup.png"},
        {u"Milk", "units/icons/ingredients/milk.png"},
        {u"Cinnamon", "units/icons/ingredients/cinnamon.png"},
        {u"Honey", getResourceManager()->getResourceName(getGame()->getUnitIcon(u"Honey", 0, 0))},
    };
    std::vector<WString> added;
    for (const sRow& row : rows)
        added.push_back(row.ingredient);
    cOrder::sOrderItem wanted;
    wanted.product = productOf(u"Tea", 0);
    bubble->showPartiallyAcceptedOrderItem(productOf(u"CoffeeLatte", 0, added), wanted, 0.0f);

    const std::vector<cPicture*>& pictures = bubble->getProductPictures();
    ASSERT_EQ(pictures.size(), 2 + std::size(rows)) << "wanted, handed, then the ingredients";
    for (std::size_t i = 0; i < std::size(rows); ++i)
    {
        SCOPED_TRACE(WString(rows[i].ingredient).toString());
        EXPECT_EQ(pictures[2 + i]->getPictureName(), rows[i].picture);
    }
    EXPECT_EQ(pictures[5]->getPictureName().find("ingredients/"), String::npos)
        << "a type without its own icon";
}

}  // namespace
