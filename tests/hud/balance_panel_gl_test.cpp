// The balance panel over the demo café drawn on the OpenGL backend, in a
// window of a virtual X server of its own (Xvfb with Mesa's software
// rasteriser), compared with golden images in tests/fixtures/hud/golden: at
// café level 0, with the staff-hire and restoration buttons inactive, and at
// café level 2, with every button active. The level document, Game.xml and
// the café looks are the build's.
//
// When the panel's layout or pictures change, the images change with them:
// delete the golden image, run the test once (it writes the frame and
// fails), look at the new image and commit it.

#include <SDL.h>

#include "../gfx/gl_test_support.h"
#include "../ui/golden_image.h"
#include "app/logic.h"
#include "hud/balance_panel.h"
#include "level/game.h"
#include "level_world.h"
#include "profiles/profile.h"
#include "ui/text_button.h"
#include "ui/view_registry.h"

using namespace Engine;
using namespace LevelTest;

namespace
{

constexpr UInt kWidth = 800;
constexpr UInt kHeight = 600;

class BalancePanelGl : public LevelWorld
{
protected:
    static void SetUpTestSuite() { GfxTest::cSuiteDisplay::start(); }
    static void TearDownTestSuite() { GfxTest::cSuiteDisplay::stop(); }

    std::string levelXml() const override { return UnitBaseTest::builtData("level.xml"); }
    void beforeStart() override
    {
        LevelWorld::beforeStart();
        writeDemoGame();
    }
    // The world's graphics object moves from the Null device into a hidden
    // window before anything is loaded on it.
    void SetUp() override
    {
        LevelWorld::SetUp();
        world.graphics.reset();
        world.null_device.reset();
        m_window = SDL_CreateWindow("balance panel test", 0, 0, int(kWidth), int(kHeight),
                                    SDL_WINDOW_OPENGL | SDL_WINDOW_HIDDEN);
        ASSERT_NE(m_window, nullptr) << SDL_GetError();
        world.context.hWnd = m_window;
        world.graphics = std::make_unique<cGraphics>(world.context);
    }
    void TearDown() override
    {
        LevelWorld::TearDown();
        if (m_window)
            SDL_DestroyWindow(m_window);
        m_window = nullptr;
    }

    // The demo café on a later day at that café level, shown as the game
    // shows it: its fade-in makes the balance panel, whose fade-in is run to
    // its end.
    cBalancePanel* openPanelAt(Int _shop_level)
    {
        cProfile::setIntProperty(u"T_CoffeeShopLevel", _shop_level);
        cProfile::setIntProperty(u"T_DayNumber", 3);
        cGame& game = build();
        game.alphaShow();
        for (Int i = 0; i < 1800 && !game.getBalancePanel(); ++i)
            step();
        cBalancePanel* panel = game.getBalancePanel();
        if (!panel)
            return nullptr;
        for (Int i = 0; i < 1800 && panel->getAlphaState() != cAlphaBack::AS_NONE; ++i)
            step();
        step();
        return panel;
    }
    std::vector<DWORD> drawFrame()
    {
        world.graphics->beginRender();
        UI::drawVisibleControls(&cLogic::draw);
        world.graphics->endRender();
        return GfxTest::backBufferPixels(world.graphics->getDevice(), kWidth, kHeight);
    }

    SDL_Window* m_window = nullptr;
};

}  // namespace

TEST_F(BalancePanelGl, AtCafeLevel0TheStaffAndRestorationButtonsAreInactive)
{
    cBalancePanel* panel = openPanelAt(0);
    ASSERT_NE(panel, nullptr);
    ASSERT_TRUE(panel->getStaffsHireButton()->isInactive());
    ASSERT_TRUE(panel->getRestorationButton()->isInactive());
    GraphicsTest::compareWithGolden(drawFrame(), kWidth, "balance_cafe_level_0",
                                    {0, 0, Int(kWidth), Int(kHeight)});
}

TEST_F(BalancePanelGl, AtCafeLevel2EveryButtonIsActive)
{
    cBalancePanel* panel = openPanelAt(2);
    ASSERT_NE(panel, nullptr);
    ASSERT_FALSE(panel->getStaffsHireButton()->isInactive());
    ASSERT_FALSE(panel->getRestorationButton()->isInactive());
    GraphicsTest::compareWithGolden(drawFrame(), kWidth, "balance_cafe_level_2",
                                    {0, 0, Int(kWidth), Int(kHeight)});
}
