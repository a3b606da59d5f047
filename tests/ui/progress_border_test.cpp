// Progress bars and nine-slice borders loaded from
// tests/fixtures/ui/bars.xml (written by hand) over the game's pictures as
// the build renders them (UI/progress.png, UI/progress_lid.png and the
// 64 x 64 UI/frame9.png): the cut quad, its texture and the lid, and the
// nine pieces of a border with their tiles.

#include <cmath>
#include <fstream>
#include <iterator>

#include "control_test_support.h"
#include "files/xml.h"
#include "support/test_paths.h"
#include "ui/border.h"
#include "ui/progress_float.h"

using namespace ui_test;

namespace
{

// Binary mode keeps the bytes of the pictures unchanged. A file that cannot be opened gives an
// empty string and no error here.
std::string readFile(const std::string& _path)
{
    std::ifstream in(_path, std::ios::binary);
    return std::string(std::istreambuf_iterator<char>(in), std::istreambuf_iterator<char>());
}

// Fixture that puts the pictures and the layout file into the test world, from which each test
// loads one named element.
class Bars : public ControlWorld
{
protected:
    void beforeStart() override
    {
        // The pictures come from the build's data output and the layout from the source fixtures,
        // so these tests depend on the data having been built.
        for (const char* name : {"UI/progress.png", "UI/progress_lid.png", "UI/frame9.png"})
            world.writeData(name, readFile(TestSupport::dataOut() + "/" + name));
        world.writeData("bars.xml", readFile(TestSupport::fixtures() + "/" KORVANE_UI_FIXTURE_FOLDER
                                                                       "/bars.xml"));
    }
    iXML* element(const char* _name) { return layoutElement("bars.xml", _name); }
};

// A rectangle in screen pixels or in texels, depending on the helper. The expected values below
// are braced in this order: left, top, right, bottom, with y growing downward.
struct sQuad
{
    Float left, top, right, bottom;
};

// The axis-aligned extent of a sprite's corners.
sQuad extentOf(const iGraphics::sSprite& _sprite)
{
    // Starts inside out, so that the first corner replaces all four sides. The result is sorted
    // and no longer tells whether the sprite was mirrored or turned over; tests that need this
    // look at the uv or at the corners.
    sQuad q{1e9f, 1e9f, -1e9f, -1e9f};
    for (const auto& corner : _sprite.corners)
    {
        q.left = std::min(q.left, corner.position.x);
        q.top = std::min(q.top, corner.position.y);
        q.right = std::max(q.right, corner.position.x);
        q.bottom = std::max(q.bottom, corner.position.y);
    }
    return q;
}

void expectQuad(const iGraphics::sSprite& _sprite, const sQuad& _want)
{
    const sQuad got = extentOf(_sprite);
    EXPECT_NEAR(got.left, _want.left, 1e-3f);
    EXPECT_NEAR(got.top, _want.top, 1e-3f);
    EXPECT_NEAR(got.right, _want.right, 1e-3f);
    EXPECT_NEAR(got.bottom, _want.bottom, 1e-3f);
}

// uv in texture pixels of a 64 x 64 texture.
void expectTexels(const iGraphics::sSprite& _sprite, const sQuad& _want)
{
    // The uv are compared unsorted, so a mirrored piece shows as a left texel greater than its
    // right one.
    EXPECT_FLOAT_EQ(_sprite.uv0.x * 64.0f, _want.left);
    EXPECT_FLOAT_EQ(_sprite.uv0.y * 64.0f, _want.top);
    EXPECT_FLOAT_EQ(_sprite.uv1.x * 64.0f, _want.right);
    EXPECT_FLOAT_EQ(_sprite.uv1.y * 64.0f, _want.bottom);
}

TEST_F(Bars, TheBarIsCutFromItsSideAndTheLidRidesOnTheCut)
{
    struct sRow
    {
        UInt side;
        Vector2 size;
        Vector2 position;
        sQuad quad;
        Vector2 uv0;
        Vector2 uv1;
        Vector2 lid;
    };
    // The bar is 200 long and centred on its position, and 25 shows a quarter of it, 50 pixels.
    // Side 1 keeps the left end, 0 the right, 2 the bottom and 3 the top. The uv shrink with the
    // quad, so the picture is cut and not squeezed, and the lid sits in the middle of the cut
    // edge.
    const sRow rows[] = {
        {1,
         {200.0f, 20.0f},
         {100.0f, 50.0f},
         {0, 40, 50, 60},
         {0.0f, 0.0f},
         {0.25f, 1.0f},
         {50.0f, 50.0f}},
        {0,
         {200.0f, 20.0f},
         {100.0f, 50.0f},
         {150, 40, 200, 60},
         {0.75f, 0.0f},
         {1.0f, 1.0f},
         {150.0f, 50.0f}},
        {2,
         {20.0f, 200.0f},
         {50.0f, 100.0f},
         {40, 150, 60, 200},
         {0.0f, 0.75f},
         {1.0f, 1.0f},
         {50.0f, 150.0f}},
        {3,
         {20.0f, 200.0f},
         {50.0f, 100.0f},
         {40, 0, 60, 50},
         {0.0f, 0.0f},
         {1.0f, 0.25f},
         {50.0f, 50.0f}},
    };
    for (const sRow& row : rows)
    {
        SCOPED_TRACE("side " + std::to_string(row.side));
        cProgressFloat bar(nullptr);
        bar.loadXML(element("Bar"));
        ASSERT_NE(bar.getLid(), nullptr);
        bar.setSize(row.size);
        bar.setPosition(row.position);
        bar.setSide(row.side);
        // The value is set last because a changed side takes effect only at a rebuild. This call
        // brings one about even though the layout already gave the bar the value 25.
        bar.setValue(25.0f);
        const iGraphics::sSprite& sprite = bar.getSprite();
        expectQuad(sprite, row.quad);
        EXPECT_FLOAT_EQ(sprite.uv0.x, row.uv0.x);
        EXPECT_FLOAT_EQ(sprite.uv0.y, row.uv0.y);
        EXPECT_FLOAT_EQ(sprite.uv1.x, row.uv1.x);
        EXPECT_FLOAT_EQ(sprite.uv1.y, row.uv1.y);
        EXPECT_EQ(bar.getLid()->getPosition(), row.lid);
    }
}

TEST_F(Bars, ValuesAreKeptWithinTheRangeAndAMaximumOfZeroGivesAnEmptyBar)
{
    struct sRow
    {
        const char* name;
        Float max;
        Float value;
        Float read_back;
        Float width;
    };
    // A value is clamped to the range from 0 to the maximum: 120 reads back as 100 and fills all
    // 200 pixels, -5 reads back as 0. With a maximum of 0 or below the value reads back as 0 and
    // the bar has no width.
    const sRow rows[] = {
        {"above the maximum", 100.0f, 120.0f, 100.0f, 200.0f},
        {"below 0", 100.0f, -5.0f, 0.0f, 0.0f},
        {"maximum 0", 0.0f, 25.0f, 0.0f, 0.0f},
        {"maximum 0, value 0", 0.0f, 0.0f, 0.0f, 0.0f},
        {"negative maximum", -10.0f, 5.0f, 0.0f, 0.0f},
    };
    for (const sRow& row : rows)
    {
        SCOPED_TRACE(row.name);
        cProgressFloat bar(nullptr);
        bar.loadXML(element("Bar"));
        // The maximum goes first, so that the value is clamped against the row's maximum and not
        // the layout's.
        bar.setMaxValue(row.max);
        bar.setValue(row.value);
        EXPECT_EQ(bar.getValue(), row.read_back);
        const iGraphics::sSprite& sprite = bar.getSprite();
        const sQuad quad = extentOf(sprite);
        EXPECT_NEAR(quad.right - quad.left, row.width, 1e-3f);
        // Dividing 0 by a maximum of 0 would give NaN, which could spread from the shown fraction
        // to the uv, the quad and the lid. Each of them is therefore tested.
        for (Float f : {sprite.uv0.x, sprite.uv0.y, sprite.uv1.x, sprite.uv1.y, quad.left,
                        quad.right, bar.getLid()->getPosition().x})
            EXPECT_TRUE(std::isfinite(f));
    }
}

TEST_F(Bars, ALayoutWithoutSideCutsFromTheLeft)
{
    cProgressFloat made(nullptr);
    EXPECT_EQ(made.getSide(), 2u) << "the constructor's side";
    cProgressFloat bar(nullptr);
    bar.loadXML(element("NoSide"));
    // Loading writes 0 when the attribute is absent and does not keep the constructor's 2. With
    // side 0 the left part is cut away, which leaves the right quarter, x 150 to 200.
    EXPECT_EQ(bar.getSide(), 0u);
    EXPECT_EQ(bar.getLid(), nullptr);
    expectQuad(bar.getSprite(), {150, 40, 200, 60});
}

TEST_F(Bars, OtherSidesDrawTheWholePictureAndANewSideWaitsForTheNextRebuild)
{
    cProgressFloat bar(nullptr);
    bar.loadXML(element("Bar"));
    // A copy by value, so it still holds the first position when it is compared at the end.
    const Vector2 lid = bar.getLid()->getPosition();
    bar.setSide(0);
    // Still cut from the right.
    expectQuad(bar.getSprite(), {0, 40, 50, 60});
    // No cut belongs to 7, so the bar spans its full 200 pixels although its value is still 25.
    bar.setSide(7);
    bar.setValue(25.0f);
    expectQuad(bar.getSprite(), {0, 40, 200, 60});
    EXPECT_EQ(bar.getSprite().uv1, Vector2(1.0f, 1.0f));
    EXPECT_EQ(bar.getLid()->getPosition(), lid) << "the lid is not moved";
}

TEST_F(Bars, ATurnedBarIsCutAlongItsLengthWithTheLidOnTheTurnedCut)
{
    cProgressFloat bar(nullptr);
    bar.loadXML(element("Bar"));
    // The turn is about the bar's position, (100, 50). The whole bar would then span y -50 to 150,
    // and its thickness of 20 spans x 90 to 110.
    bar.setAngle(90.0f);
    // Set after the angle, so that the cut and the lid are worked out for the turned bar.
    bar.setValue(25.0f);
    // The length now runs along y, the anchored left end turned downward:
    // the kept quarter spans y 100 to 150 and its cut edge lies at y 100.
    expectQuad(bar.getSprite(), {90, 100, 110, 150});
    EXPECT_NEAR(bar.getLid()->getPosition().x, 100.0f, 1e-3f);
    EXPECT_NEAR(bar.getLid()->getPosition().y, 100.0f, 1e-3f);
}

TEST_F(Bars, ACopyHasALidOfItsOwn)
{
    auto* bar = new cProgressFloat(nullptr);
    bar->loadXML(element("Bar"));
    auto* copy = new cProgressFloat(*bar);
    ASSERT_NE(copy->getLid(), nullptr);
    EXPECT_NE(copy->getLid(), bar->getLid());
    EXPECT_EQ(copy->getLid()->getParent(), copy);
    EXPECT_EQ(copy->getValue(), 25.0f);
    // Half of 200 pixels puts the copy's lid at x 100. The original's lid has to stay at 50, which
    // it would not if the two bars shared one.
    copy->setValue(50.0f);
    EXPECT_EQ(copy->getLid()->getPosition(), Vector2(100.0f, 50.0f));
    EXPECT_EQ(bar->getLid()->getPosition(), Vector2(50.0f, 50.0f));
    // The original goes first, so the copy is then destroyed without it. That works only because
    // each bar has a lid of its own.
    delete bar;
    delete copy;
}

TEST_F(Bars, TheBorderCornersKeepTheirTexelsAndTheEdgesFillTheRest)
{
    cBorder border(nullptr);
    border.loadXML(element("Border"));
    EXPECT_EQ(border.getTextureSize(), Vector2(64.0f, 64.0f)) << "the texture's own size wins";
    EXPECT_EQ(border.getSliceBottomRight(), Vector2(16.0f, 16.0f));
    const std::vector<iGraphics::sSprite>& sprites = border.getSprites();
    ASSERT_EQ(sprites.size(), 9u);
    struct sRow
    {
        // Position in the sprite list. The order is fixed, and the tests below rely on it to find
        // a piece after tiles have been added or pieces left out.
        std::size_t index;
        const char* piece;
        sQuad quad;
        sQuad texels;
    };
    // The border is 200 x 100 around the origin. Its corners take 16 pixels for 16 texels, and the
    // far slices start at texel 64 - 16 = 48. The edges stretch: the top one spreads 32 texels
    // over 200 - 2 * 16 = 168 pixels.
    const sRow rows[] = {
        {0, "top-left corner", {-100, -50, -84, -34}, {0, 0, 16, 16}},
        {1, "top-right corner", {84, -50, 100, -34}, {48, 0, 64, 16}},
        {2, "top edge", {-84, -50, 84, -34}, {16, 0, 48, 16}},
        {3, "bottom-left corner", {-100, 34, -84, 50}, {0, 48, 16, 64}},
        {4, "left edge", {-100, -34, -84, 34}, {0, 16, 16, 48}},
        {5, "bottom-right corner", {84, 34, 100, 50}, {48, 48, 64, 64}},
        {6, "right edge", {84, -34, 100, 34}, {48, 16, 64, 48}},
        {7, "bottom edge", {-84, 34, 84, 50}, {16, 48, 48, 64}},
        {8, "centre", {-84, -34, 84, 34}, {16, 16, 48, 48}},
    };
    for (const sRow& row : rows)
    {
        SCOPED_TRACE(row.piece);
        expectQuad(sprites[row.index], row.quad);
        expectTexels(sprites[row.index], row.texels);
    }
    // Drawn by the logic as a sprite list.
    EXPECT_TRUE(border.getMultiSprites());
}

TEST_F(Bars, ATiledTopEdgeRepeatsItsPieceAndCutsTheLastTile)
{
    cBorder border(nullptr);
    border.loadXML(element("TiledTop"));
    const std::vector<iGraphics::sSprite>& sprites = border.getSprites();
    // The top edge is 168 pixels wide and its piece 32, so five whole tiles cover 160 and a sixth
    // covers the last 8. The other eight pieces are one sprite each.
    ASSERT_EQ(sprites.size(), 8u + 6u);
    const Float lefts[] = {-84, -52, -20, 12, 44, 76};
    for (int i = 0; i < 6; ++i)
    {
        SCOPED_TRACE("tile " + std::to_string(i));
        // The tiles take the place of the single top edge, so they start at index 2, after the two
        // top corners.
        const iGraphics::sSprite& tile = sprites[2 + i];
        const Float width = i < 5 ? 32.0f : 8.0f;
        expectQuad(tile, {lefts[i], -50, lefts[i] + width, -34});
        // The last tile uses texels 16 to 24 only. Its scale stays one texel a pixel, like that of
        // the whole tiles.
        expectTexels(tile, {16, 0, 16 + width, 16});
    }
    // The bottom-left corner follows.
    expectQuad(sprites[8], {-100, 34, -84, 50});
}

TEST_F(Bars, OutsetMirroringAndPiecesWithoutRoom)
{
    {
        SCOPED_TRACE("outset (5, 10)");
        cBorder border(nullptr);
        border.loadXML(element("Outset"));
        sQuad frame{1e9f, 1e9f, -1e9f, -1e9f};
        // Joins the extents of the pieces into the outer frame. The outset counts on both sides:
        // 200 + 2 * 5 = 210 wide and 100 + 2 * 10 = 120 high, still centred on the origin.
        for (const iGraphics::sSprite& sprite : border.getSprites())
        {
            const sQuad q = extentOf(sprite);
            frame = {std::min(frame.left, q.left), std::min(frame.top, q.top),
                     std::max(frame.right, q.right), std::max(frame.bottom, q.bottom)};
        }
        EXPECT_FLOAT_EQ(frame.right - frame.left, 210.0f);
        EXPECT_FLOAT_EQ(frame.bottom - frame.top, 120.0f);
        EXPECT_FLOAT_EQ(frame.left, -105.0f);
        EXPECT_FLOAT_EQ(frame.top, -60.0f);
    }
    {
        SCOPED_TRACE("InverceX mirrors each piece in place");
        cBorder border(nullptr);
        border.loadXML(element("Mirrored"));
        const iGraphics::sSprite& corner = border.getSprites()[0];
        expectQuad(corner, {-100, -50, -84, -34});
        // The quad is that of the plain border and only the uv are swapped. Mirroring the border
        // as a whole would have moved this corner to the other side.
        expectTexels(corner, {16, 0, 0, 16});
    }
    {
        // Slices of half the texture leave the edges and the centre no
        // texture: tiled, they would repeat without end.
        SCOPED_TRACE("tiled pieces without texture area");
        cBorder border(nullptr);
        border.loadXML(element("WholeCorners"));
        EXPECT_EQ(border.getSprites().size(), 4u) << "the corners only";
    }
    {
        SCOPED_TRACE("a border smaller than its corners");
        cBorder border(nullptr);
        border.loadXML(element("Small"));
        const std::vector<iGraphics::sSprite>& sprites = border.getSprites();
        ASSERT_EQ(sprites.size(), 7u) << "no tiles on top and left, the rest stretched";
        // The stretched right edge keeps its right side left of its left side.
        const iGraphics::sSprite& right_edge = sprites[4];
        EXPECT_FLOAT_EQ(right_edge.corners[0].position.y, 6.0f);
        EXPECT_FLOAT_EQ(right_edge.corners[2].position.y, -6.0f);
    }
    {
        SCOPED_TRACE("no texture: the attribute's size");
        cBorder border(nullptr);
        border.loadXML(element("NoTexture"));
        EXPECT_EQ(border.getTextureSize(), Vector2(64.0f, 64.0f));
        // The top-right corner starts at texel 48 only if the slices are measured against the
        // attribute's 64.
        expectTexels(border.getSprites()[1], {48, 0, 64, 16});
    }
}

}  // namespace
