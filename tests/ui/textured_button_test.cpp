// Textured and overlay buttons under scripted input: the texture of each
// state, the overlay's colour, place, depth and the stencil flag that lets it
// cover only the picture's opaque pixels. The pictures are the game's list
// item and its hover and pressed variants as the build renders them.

#include "ui/textured_button.h"
#include "widget_test_support.h"

using namespace ui_test;

namespace
{

// kInside is the position all the layout's buttons share; kOutside is a whole button width to the
// right at the same height, so only x tells them apart.
const Vector2 kInside(200.0f, 100.0f);
const Vector2 kOutside(400.0f, 100.0f);

class TexturedButtons : public WidgetWorld
{
protected:
    std::vector<std::string> builtFiles() const override
    {
        return {"UI/list_item.png", "UI/list_item_hover.png", "UI/list_item_pressed.png"};
    }
    std::string layout() const override
    {
        // All four elements lie at the same place and differ only in their extra attributes. A
        // test makes just the buttons it needs, so they don't compete for the cursor.
        const std::string place =
            " Visible=\"1\" Enable=\"1\" position=\"200 100\" size=\"200 40\" deep=\"3\" "
            "Picture=\"UI/list_item.png\"";
        return "<HoverOnly" + place +
               " texture_hover=\"UI/list_item_hover.png\"/>"
               "<Overlay" +
               place +
               "/>"
               "<Red" +
               place +
               " OverlayColor=\"FF0000\"/>"
               "<RedHalf" +
               place + " OverlayColor=\"80FF0000\"/>";
    }
};

TEST_F(TexturedButtons, AStateWithoutATextureShowsTheNormalPicture)
{
    auto* button = new cButton(nullptr);
    button->loadXML(element("HoverOnly"));
    // Picture names read back in lower case, although the layout writes "UI/".
    EXPECT_EQ(button->getPictureName(), "ui/list_item.png");
    moveTo(kInside);
    EXPECT_EQ(button->getPictureName(), "ui/list_item_hover.png");
    press();
    ASSERT_EQ(button->getState(), BS_PRESSED);
    // The fallback is the normal picture, not the hover picture that was showing just before the
    // press.
    EXPECT_EQ(button->getPictureName(), "ui/list_item.png") << "pressed";
    release();
    // The cursor is still inside, so the release leads back to hover, not to the normal state.
    EXPECT_EQ(button->getPictureName(), "ui/list_item_hover.png");
    button->disable();
    ASSERT_EQ(button->getState(), BS_DISABLED);
    EXPECT_EQ(button->getPictureName(), "ui/list_item.png") << "disabled";

    // A texture given at run time shows at once in its own state only.
    button->enable();
    iResourcePtr pressed = world.resources->getTexture("UI/list_item_pressed.png");
    button->setPictureOfState3(pressed);
    // The test gives back its own reference at once; the button must still be able to show the
    // texture at the press below.
    pressed->release();
    // The cursor never left, so enabling brought back the hover state, and a new texture for the
    // pressed state must not disturb it.
    EXPECT_EQ(button->getPictureName(), "ui/list_item_hover.png");
    press();
    EXPECT_EQ(button->getPictureName(), "ui/list_item_pressed.png");
    release();

    // A state value beyond the four keeps the picture and only flags a rebuild.
    button->getSprite();
    button->setStatePicture(eButtonState(7));
    // The sprite was built just before the call, so the flag can only come from setStatePicture.
    EXPECT_TRUE(button->isChanged());
    EXPECT_EQ(button->getPictureName(), "ui/list_item_hover.png");
    delete button;
}

TEST_F(TexturedButtons, OverlayColourFromTheLayout)
{
    struct sCase
    {
        const char* element;
        DXColor expected;
    };
    // Six digits give only the colour, and the alpha is then 0xBD (189 / 255, about 0.74). Eight
    // digits start with the alpha, here 0x80. Without the attribute the overlay is a light blue
    // with the same 0xBD alpha.
    const sCase cases[] = {
        {"Red", DXColor(1.0f, 0.0f, 0.0f, 0xBD / 255.0f)},
        {"RedHalf", DXColor(1.0f, 0.0f, 0.0f, 0x80 / 255.0f)},
        {"Overlay", DXColor(0xBD / 255.0f, 0xBD / 255.0f, 1.0f, 0xBD / 255.0f)},
    };
    for (const sCase& c : cases)
    {
        SCOPED_TRACE(c.element);
        cOverlayButton button(nullptr);
        button.loadXML(element(c.element));
        const DXColor& color = button.getOverlay()->getColor();
        EXPECT_FLOAT_EQ(color.r, c.expected.r);
        EXPECT_FLOAT_EQ(color.g, c.expected.g);
        EXPECT_FLOAT_EQ(color.b, c.expected.b);
        EXPECT_FLOAT_EQ(color.a, c.expected.a);
    }
}

TEST_F(TexturedButtons, OverlayShowsWhileHoveredAndPressedOverTheStencil)
{
    auto* button = new cOverlayButton(nullptr);
    button->loadXML(element("Overlay"));
    cPicture* overlay = button->getOverlay();
    EXPECT_FALSE(overlay->isAbsoluteVisible());
    // The button's depth of 3 plus 0.001 keeps the two pictures next to each other in depth
    // without sharing one value.
    EXPECT_FLOAT_EQ(overlay->getDeep(), 3.001f);
    EXPECT_EQ(overlay->getPosition(), button->getPosition());
    EXPECT_EQ(overlay->getSize(), button->getSize());
    EXPECT_EQ(overlay->getFlags(), UInt(RF_DEST_COLOR_POINT | RF_MASKED));
    // The button carries the stencil flag only while its overlay shows; it is set and cleared
    // together with the overlay's visibility.
    EXPECT_EQ(button->getFlags() & RF_STENCIL_MASK, 0u);

    moveTo(kInside);
    EXPECT_TRUE(overlay->isAbsoluteVisible());
    EXPECT_TRUE(overlay->isInDrawSet());
    EXPECT_EQ(button->getFlags() & RF_STENCIL_MASK, UInt(RF_STENCIL_MASK));
    press();
    EXPECT_TRUE(overlay->isAbsoluteVisible()) << "pressed keeps it";
    // Leaving comes before the release, so the button ends in neither the pressed nor the hover
    // state and the overlay must go.
    moveTo(kOutside);
    release();
    EXPECT_FALSE(overlay->isAbsoluteVisible()) << "released outside";
    EXPECT_EQ(button->getFlags() & RF_STENCIL_MASK, 0u);

    // The overlay follows the button at its next rebuild.
    button->setPosition(Vector2(300.0f, 250.0f));
    button->setSize(Vector2(100.0f, 20.0f));
    // Moving and resizing alone don't promise a new overlay place; asking for the sprite runs the
    // rebuild that copies both.
    button->getSprite();
    EXPECT_EQ(overlay->getPosition(), Vector2(300.0f, 250.0f));
    EXPECT_EQ(overlay->getSize(), Vector2(100.0f, 20.0f));

    // An inactive button never shows it.
    button->setInactive(true);
    moveTo(Vector2(300.0f, 250.0f));
    // Proves that the cursor did reach the button at its new place, so the hidden overlay below is
    // due to the inactive flag and not to a miss.
    EXPECT_EQ(button->getState(), BS_HOVER);
    EXPECT_FALSE(overlay->isAbsoluteVisible());
    delete button;
}

TEST_F(TexturedButtons, ACopiedOverlayButtonHasItsOwnOverlay)
{
    cOverlayButton source(nullptr);
    source.loadXML(element("Red"));
    moveTo(kInside);
    // The source must be showing its overlay before the copy is made, or the visibility check on
    // the copy would prove nothing.
    ASSERT_TRUE(source.getOverlay()->isVisible());
    auto* copy = new cOverlayButton(source);
    EXPECT_NE(copy->getOverlay(), source.getOverlay());
    EXPECT_EQ(copy->getOverlay()->getParent(), copy);
    EXPECT_TRUE(copy->getOverlay()->isVisible());
    EXPECT_EQ(copy->getPictureOfState(BS_HOVER), source.getPictureOfState(BS_HOVER));
    // The first copy goes before the cursor moves, leaving the source alone to react.
    delete copy;
    moveTo(kOutside);
    // The source's overlay is hidden by now, and a copy made at this moment starts hidden too:
    // visibility is taken from the source at the time of copying.
    cOverlayButton hidden_copy(source);
    EXPECT_FALSE(hidden_copy.getOverlay()->isVisible());
}

}  // namespace
