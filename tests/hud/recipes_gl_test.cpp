// The recipe book and the dialog of the recipes a purchase opened, over the
// demo café drawn on the OpenGL backend, compared with golden images in
// tests/fixtures/hud/golden: the espresso page with its caramel recipe new
// (its row's sticker, the page tabs of the machines the café lacks greyed),
// the Other page with the tea rows above the chocolate rows, and the dialog
// of five rows, its frame lifted above and below the rows.
//
// When the book's layout or pictures change, the images change with them:
// delete the golden image, run the test once (it writes the frame and
// fails), look at the new image and commit it.

#include "../ui/golden_image.h"
#include "hud/recipe_item.h"
#include "hud/recipes_dlg_for_unit.h"
#include "hud/recipes_panel.h"
#include "level/game.h"
#include "level_demo_gl_world.h"
#include "ui/pyro_effect.h"
#include "ui/scavenger.h"
#include "ui/view_registry.h"
#include "units/units_config.h"

using namespace Engine;
using namespace LevelTest;

namespace
{

const GraphicsTest::sRegion kWhole{0, 0, 800, 600};

class RecipesGl : public LevelDemoGlWorld
{
protected:
    void SetUp() override
    {
        LevelDemoGlWorld::SetUp();
        cRecipeItem::resetClassAttributes();
        cRecipeItem::setShownCount(0);
    }
    void TearDown() override
    {
        if (m_dialog)
            discard(m_dialog, KORVANE_WHERE);
        m_dialog = nullptr;
        LevelDemoGlWorld::TearDown();
        cRecipeItem::setShownCount(0);
    }
    static cUnitTypePtr type(const char16_t* _name)
    {
        cUnitsConfig* config = getUnitsConfig();
        return config->getUnitType(config->getUnitTypeId(_name));
    }
    // The frame without the effects' particles, random by nature.
    std::vector<DWORD> drawSteadyFrame()
    {
        for (cView* view : UI::allViews())
            if (auto* effect = dynamic_cast<cPyroEffect*>(view))
                effect->hide();
        return drawFrame();
    }

    cRecipesDlgForUnit* m_dialog = nullptr;
};

}  // namespace

TEST_F(RecipesGl, TheBookShowsTheEspressoPageWithItsNewRecipe)
{
    cGame& game = build();
    game.openRecipe(u"CoffeeEspresso", 1, false);
    game.showRecipesPanel();
    cRecipesPanel* book = game.getRecipesPanel();
    ASSERT_NE(book, nullptr);
    for (Int i = 0; i < 600 && book->getAlphaState() != cAlphaBack::AS_NONE; ++i)
        step();
    ASSERT_EQ(book->getCurrentPage(), getUnitsConfig()->getUnitTypeId(u"CoffeeEspresso"));
    ASSERT_EQ(book->getRows().size(), 3u);
    GraphicsTest::compareWithGolden(drawSteadyFrame(), kWidth, "recipes_book_new", kWhole);
}

TEST_F(RecipesGl, TheOtherPageShowsTheTeaRowsThenTheChocolateRows)
{
    cGame& game = build();
    game.showRecipesPanel();
    cRecipesPanel* book = game.getRecipesPanel();
    ASSERT_NE(book, nullptr);
    book->showPage(cRecipesPanel::kOtherPage);
    for (Int i = 0; i < 600 && book->getAlphaState() != cAlphaBack::AS_NONE; ++i)
        step();
    ASSERT_EQ(book->getRows().size(), 4u);
    GraphicsTest::compareWithGolden(drawSteadyFrame(), kWidth, "recipes_book_other", kWhole);
}

TEST_F(RecipesGl, TheDialogOfFiveRowsLiftsItsTopAndLowersItsButton)
{
    build();
    m_dialog = new cRecipesDlgForUnit(nullptr);
    const struct
    {
        const char16_t* drink;
        Int level;
    } recipes[] = {{u"CoffeeEspresso", 1},
                   {u"CoffeeEspresso", 2},
                   {u"CoffeeLatte", 1},
                   {u"CoffeeLatte", 2},
                   {u"Tea", 1}};
    Int index = 0;
    for (const auto& recipe : recipes)
    {
        const cUnitTypePtr drink = type(recipe.drink);
        m_dialog->createItems(drink, drink->getUpgrade(recipe.level), recipe.level, index++);
    }
    m_dialog->enable();
    m_dialog->updatePageLayout();
    for (Int i = 0; i < 600 && m_dialog->getAlphaState() != cAlphaBack::AS_NONE; ++i)
        step();
    GraphicsTest::compareWithGolden(drawSteadyFrame(), kWidth, "recipes_dialog_five", kWhole);
}
