// The debug overlays of the demo level drawn on the OpenGL backend, in a window
// of a virtual X server of its own (Xvfb with Mesa's software rasteriser),
// the cell overlay compared with a golden image in tests/fixtures/level/golden
// and the access-point diamonds read back at their cells. The level
// document is the build's (the floor-plan tool wrote its cells from
// data/level_floor.txt), Game.xml and the café look (rendered from
// data/Levels/backdrop_0.svg by rsvg-convert) too.
//
// When the demo level's units or floor plan change, the image changes with
// them: delete the golden image, run the test once (it writes the frame and
// fails), look at the new image and commit it.

#include "../ui/golden_image.h"
#include "dialogs/new_day_dlg.h"
#include "level/game.h"
#include "level_demo_gl_world.h"

using namespace Engine;
using namespace LevelTest;

using LevelOverlaysGl = LevelDemoGlWorld;

// One 14 x 14 square per floor-map entry over the café's first look: blue
// where the floor is free, red where a unit stands.
TEST_F(LevelOverlaysGl, TheCellOverlayOfTheDemoLevelMatchesItsGoldenImage)
{
    cGame& game = build();
    ASSERT_EQ(game.getCellWidth(), 16);
    game.setFadeInOnStart(true);
    game.alphaShow();
    game.setGraphCheat(true);
    ASSERT_EQ(game.getGraphViews().size(), game.getStaticMapCells().size());
    for (cPicture* square : game.getGraphViews())
        ASSERT_EQ(square->getSize(), Vector2(14.0f, 14.0f));
    step();
    // The day's dialog over the café is not what is looked at here.
    game.getNewDayDlg()->hide();
    GraphicsTest::compareWithGolden(drawFrame(), kWidth, "demo_cells", {0, 0, 800, 600});
}

// The access-point diamonds over the demo's first table: its first point's
// staff side booked and its client side free draw in those states' colours;
// switched on twice the overlay keeps one set; and dot mode switched off
// leaves every unit of the demo sized (0, 0).
TEST_F(LevelOverlaysGl, TheDemoTablesDiamondsShowTheStatesOfItsSides)
{
    cGame& game = build();
    game.setFadeInOnStart(true);
    game.alphaShow();
    const cGameUnitPtr table = game.getUnitById(u"Table1");
    ASSERT_TRUE(table);
    cAccessPoint& point = table->getAccessPoint(0);
    point.staff_state = cAccessPoint::AP_ASSIGNED;  // booked
    point.client_state = cAccessPoint::AP_FREE;     // free
    game.setAccessPointsCheat(true);
    game.redrawAccessPoints();
    const std::size_t diamonds = game.getAccessPointViews().size();
    ASSERT_GE(diamonds, 2u);
    game.setAccessPointsCheat(true);
    game.redrawAccessPoints();
    EXPECT_EQ(game.getAccessPointViews().size(), diamonds) << "one set";
    step();
    game.getNewDayDlg()->hide();

    const std::vector<DWORD> frame = drawFrame();
    struct sSide
    {
        const char* name;
        Point2 cell;
        DWORD color;  // 0xRRGGBB
    };
    const sSide sides[] = {
        {"staff side, booked", point.staff_cell, 0xCE6700u},
        {"client side, free", point.client_cell, 0x007800u},
    };
    for (const sSide& side : sides)
    {
        SCOPED_TRACE(side.name);
        const Vector2 at = game.cellCenterPoint(side.cell);
        const DWORD pixel = frame[std::size_t(Int(at.y)) * kWidth + std::size_t(Int(at.x))];
        for (Int shift : {16, 8, 0})
            EXPECT_NEAR(Int((pixel >> shift) & 0xFFu), Int((side.color >> shift) & 0xFFu), 6)
                << std::hex << pixel;
    }

    game.setDotCheat(true);
    game.setDotCheat(false);
    for (const auto& [name, unit] : game.getUnitsMap())
        EXPECT_EQ(unit->getSize(), Vector2(0.0f, 0.0f)) << name.toString();
}
