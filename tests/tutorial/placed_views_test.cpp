// The views the code places over the shipped screens, with the shipped
// layouts, whole inside the 800 x 600 window: the tooltip of every unit of
// the demo café and of each of its items and the main menu's bubble beside
// each start button of UI/MainMenu.xml, placed by the tooltip manager's own
// calls as a hover places them; and the payment flying up from every seat of
// the café's tables, made by the level's own call, from its start to the
// end of its rise.

#include <gtest/gtest.h>

#include <regex>
#include <sstream>

#include "effects/flying_icon_text.h"
#include "files/xml.h"
#include "hud/level_ui.h"
#include "level/game.h"
#include "support/tip_in_window.h"
#include "tooltip_world.h"
#include "ui/anim_button.h"
#include "ui/scavenger.h"
#include "ui/text_line.h"
#include "ui/textured_button.h"
#include "units/access_point.h"
#include "units/view_state.h"
#include "units/view_state_button.h"

using namespace Engine;
using namespace TipsTest;

namespace
{

class PlacedViews : public TooltipWorld
{
protected:
    bool demoLevel() const override { return true; }

    // The bubble whole inside the window; _where names the hover.
    static void expectInside(const cToolTip* _tip, const std::string& _where)
    {
        TestSupport::expectTipInsideWindow(_tip, _where);
    }
};

Vector2 attributeOf(const std::string& _xml, const char* _name)
{
    std::smatch found;
    Vector2 value(0.0f, 0.0f);
    if (std::regex_search(_xml, found, std::regex(std::string(" ") + _name + "=\"([^\"]*)\"")))
        std::istringstream(found[1].str()) >> value.x >> value.y;
    return value;
}

// The categories of the units that stand on the demo café's floor.
const char16_t* const kUnitCategories[] = {u"drink_device", u"box",       u"device",   u"table",
                                           u"interior",     u"exterior",  u"staff",    u"chair",
                                           u"dustbin",      u"menu_desk", u"music_box"};

}  // namespace

TEST_F(PlacedViews, EveryUnitsTooltipStaysInsideTheWindow)
{
    cGame& game = running();
    cTooltipManager& manager = *getTooltipManager();
    manager.enable();
    getGameConfig().unit_tip_timegap = 0.0f;
    getGameConfig().unit_tip_showtime = 5.0f;
    UNITS_LIST units;
    for (const char16_t* category : kUnitCategories)
        game.getUnitsByCategory(category, units);
    ASSERT_GT(units.size(), 10u);
    Int shown = 0;
    for (const cGameUnitPtr& unit : units)
    {
        std::vector<cViewStateButton*> items{nullptr};
        if (const cViewState* state = unit->getCurrentViewState())
            items.insert(items.end(), state->getButtons().begin(), state->getButtons().end());
        for (cViewStateButton* item : items)
        {
            manager.resetAll();
            manager.unitHovered(unit.get(), item, 0);
            frameOf(0.1f);
            cToolTip* tip = manager.getCurrentTip();
            if (!tip)
                continue;
            ++shown;
            std::ostringstream where;
            where << unit->getUnitType()->getName().toString().c_str() << " at "
                  << unit->getPosition().x << " " << unit->getPosition().y
                  << (item ? " (an item)" : "");
            expectInside(tip, where.str());
        }
    }
    EXPECT_GT(shown, 5);
}

TEST_F(PlacedViews, TheMainMenuBubbleStaysInsideTheWindowBesideEachStartButton)
{
    running();
    cTooltipManager& manager = *getTooltipManager();
    const std::string menu = UnitBaseTest::sourceData("UI/MainMenu.xml");
    for (const auto& [button, id] : {std::pair{"StartButton", cTooltipManager::DI_TimedGame},
                                     std::pair{"StartEasyButton", cTooltipManager::DI_RelaxedGame}})
    {
        std::smatch found;
        ASSERT_TRUE(std::regex_search(
            menu, found,
            std::regex(std::string("<") + button + "[^>]* position=\"([-0-9.]+) ([-0-9.]+)\"")))
            << button;
        const Vector2 at(std::stof(found[1].str()), std::stof(found[2].str()));
        expectInside(manager.showDoubleTextTooltip(id, at, nullptr, nullptr),
                     std::string("UI/MainMenu.xml: ") + button);
    }
}

// A client pays at its seat's point plus its money_offset, a group's boss at
// its gratuity_offset (data/Units/date_man.xml); the text then rises by the
// layout's fly_up_dir. Checked with the largest sum a table pays.
TEST_F(PlacedViews, EveryPaymentOverASeatStaysInsideTheWindowAsItRises)
{
    cGame& game = running();
    const std::string client = UnitBaseTest::sourceData("Units/date_man.xml");
    const Vector2 rise =
        attributeOf(UnitBaseTest::sourceData("Effects/FlyingIconText.xml"), "fly_up_dir");
    UNITS_LIST tables;
    game.getUnitsByCategory(u"table", tables);
    ASSERT_GT(tables.size(), 2u);
    Int seats = 0;
    for (const cGameUnitPtr& table : tables)
        for (const POINTS_VECTOR& points : table->getAccessPointsTable())
            for (const cAccessPoint& point : points)
            {
                if (point.ap_class != 0)
                    continue;
                ++seats;
                const Vector2 seat = table->getPosition() + point.seat_offset;
                for (const char* offset : {"money_offset", "gratuity_offset"})
                {
                    const std::size_t before = game.getChildren().size();
                    game.startPaymentEffect(seat + attributeOf(client, offset), u"132", u"+198");
                    cFlyingIconText* payment = nullptr;
                    for (cView* child : game.getChildren())
                        if (auto* flying = dynamic_cast<cFlyingIconText*>(child))
                            payment = flying;
                    ASSERT_NE(payment, nullptr);
                    EXPECT_GT(game.getChildren().size(), before);
                    for (const cControl* part :
                         {static_cast<const cControl*>(payment->getTextLine()),
                          static_cast<const cControl*>(payment->getTipLine()),
                          static_cast<const cControl*>(payment->getIcon())})
                        for (const Vector2& by : {Vector2(0.0f, 0.0f), rise})
                        {
                            const Vector2 at = part->getPosition() + by;
                            const Vector2 half = part->getSize() * 0.5f;
                            EXPECT_TRUE(at.x - half.x >= -0.5f && at.y - half.y >= -0.5f &&
                                        at.x + half.x <= 800.5f && at.y + half.y <= 600.5f)
                                << table->getName().toString().c_str() << " at "
                                << table->getPosition().x << " " << table->getPosition().y << ", "
                                << offset << (by.y != 0.0f ? ", risen" : "")
                                << ": a part of the payment spans (" << at.x - half.x << ", "
                                << at.y - half.y << ") to (" << at.x + half.x << ", "
                                << at.y + half.y << ")";
                        }
                    discard(payment, KORVANE_WHERE);
                }
            }
    EXPECT_GT(seats, 4);
}

// The description beside each of the HUD's buttons that have one
// (game/hud/level_ui.cpp), its counts at two digits.
TEST_F(PlacedViews, EveryHudButtonsDescriptionStaysInsideTheWindow)
{
    cGame& game = running();
    cLevelUI* hud = game.getLevelUI();
    ASSERT_NE(hud, nullptr);
    cTooltipManager& manager = *getTooltipManager();
    const WString count = u"88";
    TestSupport::expectDescriptionsInsideWindow(
        manager,
        {{hud->getDateButton(), cTooltipManager::DI_Date, "the date button"},
         {hud->getTaskDiaryButton(), cTooltipManager::DI_TaskDiary, "the task diary button"},
         {hud->getRecipesButton(), cTooltipManager::DI_Recipes, "the recipe book button"},
         {hud->getRecipesButton(), cTooltipManager::DI_RecipesSmartTip,
          "the recipe book's hint button"}},
        &count, &count, "Game.xml");
}
