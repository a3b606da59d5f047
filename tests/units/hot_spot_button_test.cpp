// The hot-spot button alone, over a unit of a running level: the glow
// textures of its layout (the green one under the data's own spelling), the
// owner's glow shown while the button is visible, and the owner's job text
// as the cursor diagnostics while it is hovered.

#include <cstring>

#include "files/xml.h"
#include "level/game.h"
#include "staff_search_world.h"
#include "units/hot_spot_button.h"

using namespace Engine;
using namespace SearchTest;

namespace
{

const char* const kButtonLayout =
    "<Button GrenGlowTexture=\"Units/Pictures/cake.png\" "
    "OrangeGlowTexture=\"Units/Pictures/americano.png\" "
    "RedGlowTexture=\"Units/Pictures/chair.png\" "
    "BlueGlowTexture=\"Units/Pictures/cake_box.png\"/>";

class HotSpotButton : public SearchWorld
{
protected:
    void TearDown() override
    {
        delete m_button;
        m_button = nullptr;
        SearchWorld::TearDown();
    }

    cHotSpotButton* m_button = nullptr;
};

TEST_F(HotSpotButton, ItShowsTheOwnersGlowWhileVisible)
{
    auto table = offer<cSuitedTable>(u"Table1", u"Mebel_table_for_2", HST_DirtyTable, 2.0f,
                                     Vector2(200.0f, 200.0f));
    m_button = new cHotSpotButton(table, table.get());
    EXPECT_EQ(m_button->getParent(), table.get());
    EXPECT_EQ(m_button->getCurrentGlow(), 3) << "blue until loaded";

    cXML layout(kButtonLayout, Int(std::strlen(kButtonLayout)));
    m_button->loadXML(&layout);
    const char* const textures[] = {"Units/Pictures/cake.png", "Units/Pictures/americano.png",
                                    "Units/Pictures/chair.png", "Units/Pictures/cake_box.png"};
    for (Int glow = 0; glow < 4; ++glow)
        EXPECT_EQ(m_button->getGlowTexture(glow), textures[glow]);
    // The resource manager names its pictures in lower case.
    const char* const pictures[] = {"units/pictures/cake.png", "units/pictures/americano.png",
                                    "units/pictures/chair.png", "units/pictures/cake_box.png"};
    EXPECT_EQ(m_button->getCurrentGlow(), 0) << "a new unit glows green";
    EXPECT_EQ(m_button->getPictureName(), pictures[0]);

    // Hidden, the button keeps what it shows; shown, it follows the owner.
    table->setGlow(2);
    m_button->hide();
    m_button->process();
    EXPECT_EQ(m_button->getCurrentGlow(), 0);
    table->show();
    m_button->show();
    ASSERT_TRUE(m_button->isAbsoluteVisible());
    m_button->process();
    EXPECT_EQ(m_button->getCurrentGlow(), 2);
    EXPECT_EQ(m_button->getPictureName(), pictures[2]);
    table->setGlow(1);
    m_button->updateGlow();
    EXPECT_EQ(m_button->getPictureName(), pictures[1]);
}

TEST_F(HotSpotButton, HoveringShowsTheOwnersJobAsCursorDiagnostics)
{
    auto table = offer<cSuitedTable>(u"Table1", u"Mebel_table_for_2", HST_DirtyTable, 2.0f,
                                     Vector2(200.0f, 200.0f));
    table->setHotSpotCondition(HSC_Table);
    m_button = new cHotSpotButton(table, table.get());
    level().setCursorDiagnosticsMode(true);
    m_button->hovered();
    EXPECT_EQ(level().getCursorDiagnosticsText(), table->toString(cStaffUnitPtr(), false));
    EXPECT_EQ(level().getCursorDiagnosticsText().toString(),
              "HS=DirtyTableHotSpot\nC=HSC_Table\nP=2\n");
    m_button->unhovered();
    EXPECT_TRUE(level().getCursorDiagnosticsText().empty());
}

}  // namespace
