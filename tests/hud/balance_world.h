#pragma once
// The balance panel over a level of the level suites' world: three staff
// (salaries 10, 15 and 20), an ingredient device, a coffee machine, a cake
// box and a second ingredient device, the three units the upgrade ribbon
// covers, an exterior unit, and Game.xml's expense lists e = 1..5 and
// f = 10..50. The café level, the day and the money come from the profile
// store before the level is made; the tutorial starts fresh and switched
// off, the award manager empty.

#include <filesystem>
#include <string>

#include "awards/award_manager.h"
#include "hud/balance_panel.h"
#include "hud/level_panels.h"
#include "hud/level_ui.h"
#include "level/game.h"
#include "level_world.h"
#include "staff/staff_unit.h"
#include "support/test_paths.h"
#include "tutorial/tooltip_manager.h"
#include "tutorial/tutorial_manager.h"
#include "ui/text_button.h"
#include "ui/view_registry.h"

namespace BalanceTest
{

using namespace Engine;

inline const char* const kBalanceLevel = R"(<?xml version="1.0" encoding="utf-8"?>
<LevelDocument cell_width="16">
  <Level>
    <Unit Id="BaristaMan" Type="BaristaMan" Pos="160 250"><UpTable><S max_lvl="2" buy="0"/><S max_lvl="2" buy="0"/><S max_lvl="2" buy="0"/><S max_lvl="2" buy="0"/><S max_lvl="2" buy="0"/></UpTable></Unit>
    <Unit Id="BaristaWoman" Type="BaristaWoman" Pos="200 250"><UpTable><S max_lvl="2" buy="0"/><S max_lvl="2" buy="0"/><S max_lvl="2" buy="0"/><S max_lvl="2" buy="0"/><S max_lvl="2" buy="0"/></UpTable></Unit>
    <Unit Id="WaiterMan" Type="WaiterMan" Pos="240 250"><UpTable><S max_lvl="2" buy="0"/><S max_lvl="2" buy="0"/><S max_lvl="2" buy="0"/><S max_lvl="2" buy="0"/><S max_lvl="2" buy="0"/></UpTable></Unit>
    <Unit Id="SyrupMachine" Type="SyrupMachine" Pos="120 120"><UpTable><S max_lvl="0" buy="1"/><S max_lvl="0" buy="1"/><S max_lvl="0" buy="1"/><S max_lvl="0" buy="1"/><S max_lvl="0" buy="1"/></UpTable></Unit>
    <Unit Id="EspressoMachine" Type="EspressoMachine" Pos="120 160"><UpTable><S max_lvl="2" buy="1"/><S max_lvl="2" buy="1"/><S max_lvl="2" buy="1"/><S max_lvl="2" buy="1"/><S max_lvl="2" buy="1"/></UpTable></Unit>
    <Unit Id="CakeBox" Type="CakeBox" Pos="160 200"><UpTable><S max_lvl="0" buy="0"/><S max_lvl="0" buy="0"/><S max_lvl="0" buy="0"/><S max_lvl="0" buy="0"/><S max_lvl="0" buy="0"/></UpTable></Unit>
    <Unit Id="IceMachine" Type="IceMachine" Pos="200 120"><UpTable><S max_lvl="0" buy="1"/><S max_lvl="0" buy="1"/><S max_lvl="0" buy="1"/><S max_lvl="0" buy="1"/><S max_lvl="0" buy="1"/></UpTable></Unit>
    <Unit Id="Mebel_table_for_2_1" Type="Mebel_table_for_2" Pos="300 300"><UpTable><S max_lvl="1" buy="1"/><S max_lvl="1" buy="1"/><S max_lvl="1" buy="1"/><S max_lvl="1" buy="1"/><S max_lvl="1" buy="1"/></UpTable></Unit>
    <Unit Id="Mebel_table_for_4_2" Type="Mebel_table_for_2" Pos="340 300"><UpTable><S max_lvl="1" buy="1"/><S max_lvl="1" buy="1"/><S max_lvl="1" buy="1"/><S max_lvl="1" buy="1"/><S max_lvl="1" buy="1"/></UpTable></Unit>
    <Unit Id="Mebel_sofa" Type="Mebel_table_for_2" Pos="380 300"><UpTable><S max_lvl="1" buy="1"/><S max_lvl="1" buy="1"/><S max_lvl="1" buy="1"/><S max_lvl="1" buy="1"/><S max_lvl="1" buy="1"/></UpTable></Unit>
    <Unit Id="Flowers" Type="flowers" Pos="400 100"><UpTable><S max_lvl="1" buy="1"/><S max_lvl="1" buy="1"/><S max_lvl="1" buy="1"/><S max_lvl="1" buy="1"/><S max_lvl="1" buy="1"/></UpTable></Unit>
  </Level>
  <Cells><Cell Pos="3 4"/></Cells>
  <Comics><c>-1</c><c>-1</c><c>-1</c><c>-1</c><c>-1</c><c>-1</c></Comics>
</LevelDocument>
)";

class BalanceWorld : public LevelTest::LevelWorld
{
protected:
    std::string levelXml() const override { return kBalanceLevel; }
    void beforeStart() override
    {
        LevelTest::LevelWorld::beforeStart();
        std::string game = LevelTest::kGameXml;
        replaceList(game, "electricity_expense_per_device", "<s>1</s><s>2</s><s>3</s><s>4</s><s>5</s>");
        replaceList(game, "foodstuff_expense_per_product_type",
                    "<s>10</s><s>20</s><s>30</s><s>40</s><s>50</s>");
        world.writeData("Game.xml", game);
        // The exterior flowers at two levels (30, 40; one look) and barista prices
        // of 50 and 150 for its first two levels.
        std::string units = UnitBaseTest::sourceData("Units/Units.xml");
        patch(units, "<Level Icon=\"exterior/flowers_0.png\" Price=\"50\"/>",
              "<Level Icon=\"exterior/flowers_0.png\" Price=\"30\"/>"
              "<Level Icon=\"exterior/flowers_1.png\" Price=\"40\"/>");
        patch(units, "Price=\"120\" MoveSpeed=\"100\"", "Price=\"50\" MoveSpeed=\"100\"");
        patch(units, "Price=\"250\" MoveSpeed=\"115\"", "Price=\"150\" MoveSpeed=\"115\"");
        world.writeData("Units/Units.xml", units);
        std::string flowers = UnitBaseTest::sourceData("Units/flowers.xml");
        const std::string level = "<L idle=\"flowers\" unavailable=\"flowers\"/>";
        patch(flowers, level, level + level);
        world.writeData("Units/flowers.xml", flowers);
        // The ribbon's cards show every offer's icon.
        const std::filesystem::path icons =
            std::filesystem::path(TestSupport::dataOut()) / "Units/Icons";
        for (const auto& entry : std::filesystem::recursive_directory_iterator(icons))
            if (entry.is_regular_file())
            {
                const std::string name =
                    "Units/Icons/" + std::filesystem::relative(entry.path(), icons).generic_string();
                world.writeData(name, UnitBaseTest::builtData(name));
            }
    }
    static void patch(std::string& _text, const std::string& _from, const std::string& _to)
    {
        const std::size_t at = _text.find(_from);
        ASSERT_NE(at, std::string::npos) << _from;
        _text.replace(at, _from.size(), _to);
    }
    static void replaceList(std::string& _xml, const std::string& _name, const std::string& _entries)
    {
        const std::string open = "<" + _name + ">";
        const std::string close = "</" + _name + ">";
        const std::size_t from = _xml.find(open) + open.size();
        _xml.replace(from, _xml.find(close) - from, _entries);
    }
    void SetUp() override
    {
        LevelTest::LevelWorld::SetUp();
        resetManagers();
        // Not the first day of a stars level: upgrade time starts with the
        // tips, not with the task diary.
        cProfile::setIntProperty(u"T_DayNumber", 3);
    }
    void TearDown() override
    {
        LevelTest::LevelWorld::TearDown();
        resetManagers();
    }
    static void resetManagers()
    {
        // After the world's end the test's manager is gone.
        if (cTutorialManager* tutorial = getTutorialManager())
        {
            tutorial->cancelActiveTip();
            tutorial->reset();
            tutorial->setEnabled(false);
        }
        // Made now, after the world's end, it would outlive the test's fonts.
        if (cTooltipManager* tooltips = findTooltipManager())
            tooltips->resetAll();
    }

    // The level at that café level with that much money, built, with the
    // three staff and the devices bought as the expense case has them.
    cGame& buildAt(Int _shop_level, Int _money = 0)
    {
        cProfile::setIntProperty(u"T_CoffeeShopLevel", _shop_level);
        cGame& game = build();
        game.changeGlobalScore(_money - game.getGlobalScore());
        return game;
    }
    void setUnit(const char16_t* _id, Bool _bought, Int _salary = 0)
    {
        cGameUnitPtr unit = m_game->getUnitById(_id);
        ASSERT_TRUE(unit) << toUTF8(WString(_id));
        unit->setBought(_bought);
        if (auto* staff = dynamic_cast<cStaffUnit*>(unit.get()))
            staff->setSalary(_salary);
    }
    // The panel made as the level makes it, and its fade-in run to its end.
    cBalancePanel& openPanel()
    {
        m_game->showBalanceLayer();
        cBalancePanel& panel = *m_game->getBalancePanel();
        settle(panel);
        return panel;
    }
    // The level shown as the game shows it: when its fade-in ends it makes
    // the balance panel (or starts the very first day), whose fade-in is run
    // to its end too.
    cBalancePanel* openThroughLevel()
    {
        m_game->alphaShow();
        for (Int i = 0; i < 1800 && !m_game->getBalancePanel(); ++i)
            step();
        if (cBalancePanel* panel = m_game->getBalancePanel())
        {
            settle(*panel);
            return panel;
        }
        return nullptr;
    }
    // Steps until the view's fade has ended (30 s of frames at most).
    void settle(cAlphaBack& _view)
    {
        for (Int i = 0; i < 1800 && _view.getAlphaState() != cAlphaBack::AS_NONE; ++i)
            step();
    }
    // A tip made the active one, as the tutorial shows it.
    static void showTip(Int _tip)
    {
        cTutorialManager& tutorial = *getTutorialManager();
        tutorial.setEnabled(true);
        ASSERT_TRUE(tutorial.checkAndShow(eTips(_tip), cTutorialManager::TT_Action, false, nullptr,
                                          Vector2(0.0f, 0.0f), false));
    }
    // A button of the panel clicked, hovered or left as the input does it:
    // through the callback the button holds now (none: nothing happens).
    static void click(cButtonPrototype* _button)
    {
        if (fButtonCallback callback = _button->getClickCallback())
            callback(_button);
    }
    static void hover(cButtonPrototype* _button)
    {
        if (fButtonCallback callback = _button->getHoverCallback())
            callback(_button);
    }
    static void unhover(cButtonPrototype* _button)
    {
        if (fButtonCallback callback = _button->getUnhoverCallback())
            callback(_button);
    }
    // Escape pressed and let go once the screen as it stands has been drawn
    // (a key pressed before reaches nothing bound since), and the step that
    // hands it out.
    void pressEscape()
    {
        showFrame();
        m_script->strokeKey(1);
        step();
    }
    Bool isMenuOpen() const
    {
        return m_game->getGameMenu() && m_game->getGameMenu()->isVisible();
    }
    // The café in play: panel and level interface enabled, a unit too, and
    // Escape bound again (it opens the menu; the menu is closed again).
    void expectCafeInPlay(cBalancePanel& _panel)
    {
        EXPECT_TRUE(_panel.isEnabled());
        EXPECT_TRUE(m_game->getLevelUI()->isEnabled());
        EXPECT_TRUE(m_game->getUnitById(u"EspressoMachine")->isEnabled());
        pressEscape();
        EXPECT_TRUE(isMenuOpen()) << "Escape is bound again";
        m_game->closeGameMenu();
        for (Int i = 0; i < 1800 && isMenuOpen(); ++i)
            step();
    }
    template <class tView>
    static Int countViews()
    {
        Int count = 0;
        for (cView* view : UI::allViews())
            if (dynamic_cast<tView*>(view) && view->isVisible())
                ++count;
        return count;
    }
};

}  // namespace BalanceTest
