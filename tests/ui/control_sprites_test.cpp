// A control's sprite: the texture rectangle of a frame of a grid, of an atlas
// region and of a tiled picture; the corners of a turned control and its hit
// test; the vertex colour; two-frame drawing; and lazy rebuilding. The atlas
// page is tests/fixtures/ui/page_512x256.png, made by ImageMagick (see
// make_fixtures.sh there).

#include <cmath>

#include "control_test_support.h"
#include "graphics/mask.h"

using namespace ui_test;

namespace
{

// Sets up an atlas with one page. atlases.xml pairs the page image with its map, and the map gives
// the pixel rectangle of each picture name. This fixture writes no ui/coin.png of its own: the
// name stands only in the map.
class ControlSprites : public ControlWorld
{
protected:
    void beforeStart() override
    {
        writeFixture("ui", "page_512x256.png", "ui/page.png");
        world.writeData("atlases.xml",
                        "<?xml version=\"1.0\" encoding=\"UTF-8\"?>\n<Atlases><Page>"
                        "<Path>ui/page.png</Path><Map>ui/page.xml</Map></Page></Atlases>");
        world.writeData("ui/page.xml",
                        "<?xml version=\"1.0\" encoding=\"UTF-8\"?>\n<Map><Picture>"
                        "<Name>ui/coin.png</Name><Pos>128 64</Pos><Size>64 32</Size>"
                        "</Picture></Map>");
    }
};

// uv0 holds the left and top coordinates, uv1 the right and bottom ones. For a mirrored sprite the
// left value is larger than the right, or the top larger than the bottom.
void expectUV(const iGraphics::sSprite& _sprite, Float _ul, Float _vt, Float _ur, Float _vb)
{
    EXPECT_FLOAT_EQ(_sprite.uv0.x, _ul);
    EXPECT_FLOAT_EQ(_sprite.uv0.y, _vt);
    EXPECT_FLOAT_EQ(_sprite.uv1.x, _ur);
    EXPECT_FLOAT_EQ(_sprite.uv1.y, _vb);
}

// Frames run along the rows. In a 4 x 2 grid frame 5 is column 5 % 4 = 1 and row 5 / 4 = 1, so u
// goes from 1/4 to 2/4 and v from 1/2 to 1. Mirroring swaps the two ends of one axis. A tile
// divides the control's size: 200 / 50 = 4 and 100 / 50 = 2 repeats; with either component 0 the
// picture is stretched once.
TEST_F(ControlSprites, TextureRectangleOfGridFramesMirrorsAndTiles)
{
    struct sCase
    {
        const char* name;
        UInt columns, rows, frames, frame;
        Bool mirror_x, mirror_y;
        Vector2 tile;
        Float ul, vt, ur, vb;
    };
    const sCase cases[] = {
        {"4 x 2 grid, frame 5", 4, 2, 8, 5, false, false, {}, 0.25f, 0.5f, 0.5f, 1.0f},
        {"the same, mirrored left-right", 4, 2, 8, 5, true, false, {}, 0.5f, 0.5f, 0.25f, 1.0f},
        {"the same, mirrored top-bottom", 4, 2, 8, 5, false, true, {}, 0.25f, 1.0f, 0.5f, 0.5f},
        {"first frame", 4, 2, 8, 0, false, false, {}, 0.0f, 0.0f, 0.25f, 0.5f},
        {"tiled 50 x 50 over 200 x 100", 1, 1, 1, 0, false, false, {50, 50}, 0, 0, 4, 2},
        {"one tile component 0 does not tile", 1, 1, 1, 0, false, false, {50, 0}, 0, 0, 1, 1},
    };
    for (const sCase& row : cases)
    {
        SCOPED_TRACE(row.name);
        cControl control(nullptr);
        control.setSize(Vector2(200.0f, 100.0f));
        control.getAnimColumns() = row.columns;
        control.getAnimRows() = row.rows;
        control.getFramesCount() = row.frames;
        control.setInverceX(row.mirror_x);
        control.setInverceY(row.mirror_y);
        control.setTile(row.tile);
        // Set after the frame count, because an index past the last frame would end up on that
        // last frame. The ASSERT makes sure the rectangle is checked for the intended frame.
        control.setAnimFrame(row.frame);
        ASSERT_EQ(control.getAnimFrame(), row.frame);
        expectUV(control.getSprite(), row.ul, row.vt, row.ur, row.vb);
    }
}

TEST_F(ControlSprites, AtlasRegionIsCutFromItsPage)
{
    cControl control(nullptr);
    control.setPicture(String("ui/coin.png"));
    ASSERT_TRUE(cState::isInAtlas(control.getAtlasItem()));
    // The tile plays no part on an atlas page.
    control.setSize(Vector2(200.0f, 100.0f));
    control.setTile(Vector2(50.0f, 50.0f));
    // The region is 64 x 32 at 128, 64 on a page of 512 x 256: left 128 / 512 and top 64 / 256 are
    // both 0.25, right 192 / 512 and bottom 96 / 256 both 0.375. Repeating beyond these limits
    // would draw other parts of the page.
    expectUV(control.getSprite(), 0.25f, 0.25f, 0.375f, 0.375f);

    // Taking the picture away resets the region.
    control.setPicture(iResourcePtr(nullptr));
    EXPECT_FALSE(cState::isInAtlas(control.getAtlasItem()));
}

TEST_F(ControlSprites, TiledLayoutSetsMirroredAddressing)
{
    // Loaded through the real XML reader: the tile adds bit 0x200 to
    // whatever "RenderType" said; one component 0 adds nothing.
    world.addFile("tiles.xml",
                  "<?xml version=\"1.0\"?><L><T size=\"200 100\" tile=\"50 50\" RenderType=\"2\"/>"
                  "<H size=\"200 100\" tile=\"50 0\"/></L>");
    iXML* root = world.resources->getXML("tiles.xml");
    iXML* tiled = nullptr;
    iXML* half = nullptr;
    ASSERT_TRUE(root->get("T", tiled));
    ASSERT_TRUE(root->get("H", half));
    cControl control(nullptr);
    control.loadXML(tiled);
    // 0x2 from the element's RenderType with the tiling bit 0x200 added, not put in its place.
    EXPECT_EQ(control.getFlags(), 0x202u);
    expectUV(control.getSprite(), 0, 0, 4, 2);
    cControl other(nullptr);
    other.loadXML(half);
    EXPECT_EQ(other.getFlags(), 0u);
    // Released last, since tiled and half are nodes of this document and loadXML reads them above.
    root->release();
}

// The position is the centre, so the upright control covers 90..110 x 95..105, and points right on
// the edge count as inside.
TEST_F(ControlSprites, TurnedControlCornersAndHitTest)
{
    cControl control(nullptr);
    control.setPosition(Vector2(100.0f, 100.0f));
    control.setSize(Vector2(20.0f, 10.0f));

    struct sPoint
    {
        Vector2 point;
        bool inside;
    };
    const sPoint upright[] = {
        {{110.0f, 105.0f}, true}, {{90.0f, 95.0f}, true}, {{110.5f, 100.0f}, false},
        {{100.0f, 105.5f}, false}, {{104.0f, 109.0f}, false},
    };
    for (const sPoint& p : upright)
    {
        SCOPED_TRACE(testing::Message() << "angle 0 at " << p.point.x << ", " << p.point.y);
        EXPECT_EQ(control.isPointInside(p.point), p.inside);
    }

    // The corners turn about the centre. Corner 0, the top-left one, goes from offset (-10, -5) to
    // (-5, 10), that is to 95, 110; corner 3 lies opposite. As y grows downwards, this is a
    // counter-clockwise turn on the screen.
    control.setAngle(90.0f);
    const iGraphics::sSprite& sprite = control.getSprite();
    EXPECT_NEAR(sprite.corners[0].position.x, 95.0f, 1e-4f);
    EXPECT_NEAR(sprite.corners[0].position.y, 110.0f, 1e-4f);
    EXPECT_NEAR(sprite.corners[3].position.x, 105.0f, 1e-4f);
    EXPECT_NEAR(sprite.corners[3].position.y, 90.0f, 1e-4f);
    // The turned control covers 95..105 x 90..110. The point 104, 109 missed the upright control
    // and is now inside, while 109, 104 is now outside.
    const sPoint turned[] = {{{104.0f, 109.0f}, true}, {{109.0f, 104.0f}, false}};
    for (const sPoint& p : turned)
    {
        SCOPED_TRACE(testing::Message() << "angle 90 at " << p.point.x << ", " << p.point.y);
        EXPECT_EQ(control.isPointInside(p.point), p.inside);
    }
    // The bounding rectangle ignores the angle.
    const Rect box = control.getBoundingRect();
    // These are still the upright limits. The turned control reaches down to y = 110, so this
    // rectangle cannot be used to rule out points of a turned control.
    EXPECT_EQ(box.left, 90.0f);
    EXPECT_EQ(box.top, 95.0f);
    EXPECT_EQ(box.right, 110.0f);
    EXPECT_EQ(box.bottom, 105.0f);
}

TEST_F(ControlSprites, VertexColourCarriesAlphaAndTransparency)
{
    auto* screen = new cView(nullptr);
    screen->show();
    auto* control = new cControl(screen);
    control->setColor(DXColor(1.0f, 0.5f, 0.0f, 0.5f));
    // A screen half-way through its fade: transparency 0.5.
    screen->setTranparencySpeed(50.0f);
    screen->hide();
    screen->showTransparently();
    step();
    ASSERT_FLOAT_EQ(control->getTranparency(), 0.5f);
    const DWORD color = control->getSprite().corners[0].color;
    // The alpha byte is the control's alpha times the transparency: 0.5 * 0.5 * 255 = 63.75,
    // rounded to 64. The colour itself is not dimmed; green 0.5 * 255 = 127.5 rounds up to 0x80.
    EXPECT_EQ(color >> 24, 64u);
    EXPECT_EQ(color & 0xFFFFFFu, 0xFF8000u);
    for (Int i = 1; i < 4; ++i)
        EXPECT_EQ(control->getSprite().corners[i].color, color);
    delete screen;
}

// The two alphas overlap instead of adding up to 1. At a share t of the frame, the next frame has
// 2t and the current one 2(1 - t), both capped at 1. Position 0.3125 is 0.0625 into frame 1, so t
// = 0.25 and the alphas are 1 and 0.5; at t = 0.75 they change places. After the last frame comes
// frame 0 when looping, otherwise the last frame again.
TEST_F(ControlSprites, TwoFrameDrawingFadesTheNextFrameIn)
{
    struct sCase
    {
        const char* name;
        Float position;
        Bool loop;
        UInt first, second;
        Float alpha_first, alpha_second;
    };
    // 4 frames over 1 s: a frame lasts 0.25 s.
    const sCase cases[] = {
        {"a quarter into frame 1", 0.3125f, true, 1, 2, 1.0f, 0.5f},
        {"three quarters into frame 1", 0.4375f, true, 1, 2, 0.5f, 1.0f},
        {"last frame, looping", 0.8125f, true, 3, 0, 1.0f, 0.5f},
        {"last frame, not looping", 0.8125f, false, 3, 3, 1.0f, 0.5f},
    };
    for (const sCase& row : cases)
    {
        SCOPED_TRACE(row.name);
        cControl control(nullptr);
        control.getFramesCount() = 4;
        control.getAnimColumns() = 4;
        control.getAnimLoop() = row.loop;
        control.setDoubleAnimRender(true);
        control.setAnimPosition(row.position);
        const iGraphics::sSprite& first = control.getSprite();
        const iGraphics::sSprite& second = control.getSecondSprite();
        // Four columns make each frame 0.25 wide, so the left coordinate tells which frame was
        // drawn.
        EXPECT_FLOAT_EQ(first.uv0.x, 0.25f * Float(row.first));
        EXPECT_FLOAT_EQ(second.uv0.x, 0.25f * Float(row.second));
        // The 0.5 rounds to the nearest byte: 0.5 * 255 = 127.5 becomes 128.
        EXPECT_EQ(first.corners[0].color >> 24, UInt(row.alpha_first * 255.0f + 0.5f));
        EXPECT_EQ(second.corners[0].color >> 24, UInt(row.alpha_second * 255.0f + 0.5f));
    }
}

TEST_F(ControlSprites, RecordsAreRebuiltOnlyAfterAChange)
{
    cControl control(nullptr);
    // The first call builds the records of the new control, so that rebuild is not counted below.
    control.getSprite();
    // The counter is static and shared by all controls, so only its difference from this value
    // means anything.
    const ULong before = cControl::getRebuildCount();
    control.getSprite();
    // Angle 0 and opaque white are what the control already has, so the setters find nothing to
    // change.
    control.setAngle(0.0f);
    control.setColor(DXColor(1.0f, 1.0f, 1.0f, 1.0f));
    control.getSprite();
    EXPECT_EQ(cControl::getRebuildCount(), before) << "equal values raise no flag";
    // Writing through a getter's reference raises none either.
    control.getPosition() = Vector2(5.0f, 5.0f);
    // Code that writes through such a reference cannot count on the sprite following by itself; a
    // setter given a new value raises the flag.
    EXPECT_FALSE(control.isChanged());
    control.setAngle(10.0f);
    EXPECT_TRUE(control.isChanged());
    control.getSprite();
    EXPECT_EQ(cControl::getRebuildCount(), before + 1);
}

// Along x, a covers 5..15 and b 12..22, so they share 12..15. With four cells across 10 units that
// strip falls on columns 2 and 3 of a's mask and on columns 0 and 1 of b's, which are the set
// columns of left_half.
TEST_F(ControlSprites, CollideWithOneMaskAbsentCountsItAsSolid)
{
    cControl a(nullptr);
    cControl b(nullptr);
    a.setPosition(Vector2(10.0f, 10.0f));
    a.setSize(Vector2(10.0f, 10.0f));
    b.setPosition(Vector2(17.0f, 10.0f));
    b.setSize(Vector2(10.0f, 10.0f));
    cMask solid;
    solid.resize(4, 4);
    for (UInt x = 0; x < 4; ++x)
        for (UInt y = 0; y < 4; ++y)
            solid.set(x, y, true);
    // Never filled after resize, so all its cells count as clear. Against it even an absent, fully
    // solid mask finds nothing to hit.
    cMask empty;
    empty.resize(4, 4);
    // Only the left half of b's mask is set.
    cMask left_half;
    left_half.resize(4, 4);
    for (UInt y = 0; y < 4; ++y)
    {
        left_half.set(0, y, true);
        left_half.set(1, y, true);
    }

    struct sCase
    {
        const char* name;
        const cMask* m1;
        const cMask* m2;
        bool collide;
    };
    const sCase cases[] = {
        {"no masks", nullptr, nullptr, true},
        {"first mask absent", nullptr, &solid, true},
        {"second mask absent", &solid, nullptr, true},
        {"absent against an empty mask", nullptr, &empty, false},
        {"overlap on set cells", &solid, &left_half, true},
    };
    for (const sCase& row : cases)
    {
        SCOPED_TRACE(row.name);
        // The first mask belongs to a and the second to b. Swapping them would test the wrong half
        // of left_half.
        EXPECT_EQ(cControl::collide(&a, &b, row.m1, row.m2), row.collide);
    }
    // Far apart: no mask is read.
    b.setPosition(Vector2(100.0f, 10.0f));
    EXPECT_FALSE(cControl::collide(&a, &b, nullptr, &solid));
    // With neither mask given the answer is true even though b now starts at x = 95, far from a. A
    // caller without masks has to compare the rectangles itself before calling collide.
    EXPECT_TRUE(cControl::collide(&a, &b, nullptr, nullptr));
}

}  // namespace
