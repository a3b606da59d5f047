// The bubbles where the code places them over the shipped screens, with the
// shipped layouts: the tooltip of every unit of the demo café and of each of
// its items, and the main menu's bubble beside each start button of
// UI/MainMenu.xml, each bubble whole inside the 800 x 600 window. The bubbles
// are placed by the tooltip manager's own calls, as a hover places them.

#include <gtest/gtest.h>

#include <regex>
#include <sstream>

#include "level/game.h"
#include "tooltip_world.h"
#include "units/view_state.h"
#include "units/view_state_button.h"

using namespace Engine;
using namespace TipsTest;

namespace
{

class PlacedTips : public TooltipWorld
{
protected:
    bool demoLevel() const override { return true; }

    // The bubble whole inside the window; _where names the hover.
    static void expectInside(const cToolTip* _tip, const std::string& _where)
    {
        ASSERT_NE(_tip, nullptr) << _where;
        const Vector2 at = _tip->getPosition();
        const Vector2 half = _tip->getSize() * 0.5f;
        EXPECT_TRUE(at.x - half.x >= -0.5f && at.y - half.y >= -0.5f && at.x + half.x <= 800.5f &&
                    at.y + half.y <= 600.5f)
            << _where << ": the bubble spans (" << at.x - half.x << ", " << at.y - half.y
            << ") to (" << at.x + half.x << ", " << at.y + half.y << ")";
    }
};

// The categories of the units that stand on the demo café's floor.
const char16_t* const kUnitCategories[] = {u"drink_device", u"box",       u"device",   u"table",
                                           u"interior",     u"exterior",  u"staff",    u"chair",
                                           u"dustbin",      u"menu_desk", u"music_box"};

}  // namespace

TEST_F(PlacedTips, EveryUnitsTooltipStaysInsideTheWindow)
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

TEST_F(PlacedTips, TheMainMenuBubbleStaysInsideTheWindowBesideEachStartButton)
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
