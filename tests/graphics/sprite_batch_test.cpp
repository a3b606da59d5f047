// The sprite batch on the Null device: tessellation, the half-pixel move and
// the fitted full screen, colours and texture coordinates, chunking by key,
// unit and particle chunks, and frames that hold more than the reserve.
//
// Fixtures: smooth_100x60.png (tests/fixtures/graphics/make_fixtures.sh) is a
// 100 x 60 picture encoded by ImageMagick's convert; checker_8x8.png and
// alpha_ramp_16x1.png (tests/fixtures/sprites/make_fixtures.sh) are 8 x 8
// and 16 x 1 pictures encoded the same way; blank.vsh is a shader token
// stream written by Python (tests/fixtures/graphics/make_fixtures.sh).

#include <cstring>

#include "graphics/shader.h"
#include "graphics/texture.h"
#include "graphics/pyro_data.h"
#include "sprite_test_support.h"

namespace GraphicsTest
{

using namespace Platform;

namespace
{

// Puts the fixtures into the world's data under the names the tests ask for. smooth_100x60.png is
// stored as sprites/smooth.png, so a test has to use that shorter name. Tests that build their own
// world must call this themselves if they load textures, and do so before start(), as the fixture
// class does.
void writeFixtures(cGraphicsWorld& _world)
{
    _world.writeData("sprites/checker_8x8.png", fixture("sprites", "checker_8x8.png"));
    _world.writeData("sprites/alpha_ramp_16x1.png", fixture("sprites", "alpha_ramp_16x1.png"));
    _world.writeData("sprites/smooth.png", fixture("graphics", "smooth_100x60.png"));
    _world.writeData("shaders/blank.vsh", fixture("graphics", "blank.vsh"));
}

// Gives a test a world that holds the fixtures but is not yet running, with helpers that read back
// what the Null device was given: the buffers bound at the end of a frame and the log of device
// calls.
class SpriteBatchTest : public ::testing::Test
{
protected:
    // The world is deliberately not started here. Settings such as reserve_sprite_count and device
    // limits such as power-of-two textures have to be in place first, so a test sets them and then
    // calls world.start() itself.
    void SetUp() override { writeFixtures(world); }

    // Returns a borrowed pointer: the caller must not release it again, and it must not be used
    // after the world is gone.
    cTexture* texture(const std::string& _name)
    {
        cTexture* texture = static_cast<cTexture*>(world.resources->getTexture(_name));
        // The cache keeps it; the test needs no reference of its own.
        texture->release();
        return texture;
    }

    // The vertices and indices of the buffer pair bound last (the pass binds
    // the pair of every chunk it draws).
    std::vector<sSpriteVertex> boundVertices()
    {
        // There must be a bound stream, so call this after a frame that drew something. The length
        // is that of the whole buffer, not of what the frame wrote: a reserve of 1024 sprites
        // gives 98304 / 24 = 4096 vertices, and those past the frame's last sprite mean nothing to
        // a test.
        const cGfxVertexBuffer* stream = world.device()->state().stream;
        std::vector<sSpriteVertex> vertices(stream->length() / sizeof(sSpriteVertex));
        // data() cannot be called through the const pointer, hence the cast; the bytes are copied
        // out and the buffer is left as it was.
        std::memcpy(vertices.data(), const_cast<cGfxVertexBuffer*>(stream)->data().data(),
                    vertices.size() * sizeof(sSpriteVertex));
        return vertices;
    }
    std::vector<UInt16> boundIndices()
    {
        // As with the vertices, this is the whole buffer. An index takes 2 bytes (D3DFMT_INDEX16),
        // and its value counts from the start of the pair's vertex buffer, not from the start of a
        // chunk.
        const cGfxIndexBuffer* indices = world.device()->state().indices;
        std::vector<UInt16> values(indices->length() / 2);
        std::memcpy(values.data(), const_cast<cGfxIndexBuffer*>(indices)->data().data(),
                    values.size() * 2);
        return values;
    }

    // The draw calls of the frame (and any call that failed).
    std::vector<std::string> draws() { return world.null_gfx.findCalls("drawIndexedPrimitive"); }
    // The Null device's log shows a failed call with " -> " and its result after the call. The
    // count covers the log since the last clearCalls(), so clear it first if earlier failures do
    // not matter.
    UInt failedCalls()
    {
        UInt failed = 0;
        for (const std::string& call : world.null_gfx.calls())
            failed += call.find(" -> ") != std::string::npos;
        return failed;
    }
    UInt drawnTriangles()
    {
        UInt triangles = 0;
        for (const std::string& call : draws())
            triangles += UInt(std::stoul(call.substr(call.rfind(", ") + 2)));
        return triangles;
    }

    // googletest builds a new fixture object for each test, so buffers, settings and logged calls
    // do not carry over from one test to the next.
    cGraphicsWorld world;
};

// Writes a chunk the way the Null device logs its draw, so comparing with draws() proves that the
// chunk's numbers reached the device unchanged. A chunk of one plain sprite at the start of a pair
// gives "drawIndexedPrimitive(D3DPT_TRIANGLELIST, 0, 4, 0, 2)": first vertex, vertex count, start
// index, triangle count.
std::string drawCall(const sChunk& _chunk)
{
    return "drawIndexedPrimitive(D3DPT_TRIANGLELIST, " + std::to_string(_chunk.firstVertex) + ", " +
           std::to_string(_chunk.vertexCount) + ", " + std::to_string(_chunk.startIndex) + ", " +
           std::to_string(_chunk.primitiveCount) + ")";
}

}  // namespace

// With n subdivisions a sprite has (n + 1) * (n + 1) vertices and 2 * n * n triangles: n = 3 gives
// 16 and 18. Both cases run as frames of one world, which also shows that a frame's chunks do not
// add to those of the frame before.
TEST_F(SpriteBatchTest, SubdivisionsGiveTheirGridOfVerticesAndTriangles)
{
    world.start();
    const struct
    {
        UInt subdivisions;
        UInt vertices;
        UInt triangles;
        // The six indices of a cell are top-left, bottom-left, top-right, then top-right,
        // bottom-left, bottom-right. The vertex below is n + 1 further on, so for n = 3 the first
        // cell pairs vertex 0 with 4 and 1 with 5.
        std::vector<UInt16> first_cell;
        std::vector<UInt16> last_cell;
    } cases[] = {
        {1, 4, 2, {0, 2, 1, 1, 2, 3}, {0, 2, 1, 1, 2, 3}},
        // Rows of four vertices: the last cell's top-left corner is vertex 10.
        {3, 16, 18, {0, 4, 1, 1, 4, 5}, {10, 14, 11, 11, 14, 15}},
    };
    for (const auto& c : cases)
    {
        world.graphics->beginRender();
        world.graphics->render(quad(0, 0, 30, 30, 0xFFFFFFFFu, c.subdivisions), nullptr, 0, 0);
        // Sprites are only collected by render(); endRender() issues the draws. Clearing the log
        // between the two leaves the calls of the pass alone in it.
        world.null_gfx.clearCalls();
        world.graphics->endRender();
        // The chunks stay readable after endRender(), until the next beginRender() empties the
        // list.
        ASSERT_EQ(world.graphics->getChunks().size(), 1u) << c.subdivisions;
        const sChunk& chunk = world.graphics->getChunks()[0];
        EXPECT_EQ(chunk.vertexCount, c.vertices);
        EXPECT_EQ(chunk.primitiveCount, c.triangles);
        EXPECT_EQ(draws(), std::vector<std::string>{drawCall(chunk)});
        const std::vector<UInt16> indices = boundIndices();
        EXPECT_EQ(std::vector<UInt16>(indices.begin(), indices.begin() + 6), c.first_cell);
        // Three indices a triangle, and a cell has six, so the last cell starts six before the
        // end: for 18 triangles that is 54 - 6 = 48. The buffer itself is longer, so its end
        // cannot be used.
        const std::size_t last = 3 * c.triangles - 6;
        EXPECT_EQ(std::vector<UInt16>(indices.begin() + last, indices.begin() + last + 6),
                  c.last_cell);
    }
}

// Zero subdivisions is the low edge of the grid formula: (0 + 1) * (0 + 1) = 1 vertex and no
// cells. A chunk left without triangles does not appear in getChunks() after the frame, and the
// device gets no draw for it.
TEST_F(SpriteBatchTest, NoSubdivisionsGiveNoTrianglesAndTheNextSpriteFollowsItsVertex)
{
    world.start();
    world.graphics->beginRender();
    world.graphics->render(quad(0, 0, 30, 30, 0xFFFFFFFFu, 0), nullptr, 0, 0);
    world.null_gfx.clearCalls();
    world.graphics->endRender();
    EXPECT_TRUE(world.graphics->getChunks().empty());
    EXPECT_TRUE(draws().empty());

    // The one vertex is still written, so the next sprite's grid starts after it.
    world.graphics->beginRender();
    world.graphics->render(quad(0, 0, 30, 30, 0xFFFFFFFFu, 0), nullptr, 0, 0);
    // Both sprites have the same key and so share a chunk of 1 + 4 = 5 vertices. The indices of
    // this one are {0, 2, 1, 1, 2, 3} moved up by the one vertex before it.
    world.graphics->render(quad(0, 0, 30, 30), nullptr, 0, 0);
    world.graphics->endRender();
    ASSERT_EQ(world.graphics->getChunks().size(), 1u);
    EXPECT_EQ(world.graphics->getChunks()[0].vertexCount, 5u);
    EXPECT_EQ(world.graphics->getChunks()[0].primitiveCount, 2u);
    const std::vector<UInt16> indices = boundIndices();
    EXPECT_EQ(std::vector<UInt16>(indices.begin(), indices.begin() + 6),
              (std::vector<UInt16>{1, 3, 2, 2, 3, 4}));
}

// In a window the corner (10, 20) moves by half a pixel to (9.5, 19.5). In full screen it is
// scaled and shifted instead: 10 * 2 + 5 = 25 and 20 * 2 + 0 = 40, with no half pixel taken off.
// The offset of 5 is half of the 10 columns that 1610 has beyond 2 * 800.
TEST(SpriteBatch, AWindowMovesVerticesHalfAPixelAndFullScreenFitsThem)
{
    const struct
    {
        const char* name;
        UInt display_width;
        UInt display_height;
        const char* settings;
        Vector2 top_left;
        Vector2 bottom_right;
    } cases[] = {
        {"windowed", 1024, 768, "width=\"800\" height=\"600\" fullscreen=\"0\"",
         Vector2(9.5f, 19.5f), Vector2(29.5f, 39.5f)},
        // 1610 x 1200 fits the logical screen at scale (2, 2), offset (5, 0).
        {"full screen", 1610, 1200, "fullscreen=\"1\"", Vector2(25.0f, 40.0f),
         Vector2(65.0f, 80.0f)},
    };
    for (const auto& c : cases)
    {
        cGraphicsWorld world;
        // Display mode and settings go in before start(), which is why each case builds a world of
        // its own.
        world.null_gfx.setDisplayMode(c.display_width, c.display_height);
        world.settings_graphics = c.settings;
        world.start();
        if (world.graphics->isFullscreen())
        {
            EXPECT_EQ(world.graphics->getFitScale(), Vector2(2.0f, 2.0f));
            EXPECT_EQ(world.graphics->getFitOffset(), Vector2(5.0f, 0.0f));
        }
        // Four different colours, so that two corners swapped on their way into the buffer show up
        // even where positions look plausible.
        Sprite sprite = quad(10, 20, 30, 40);
        sprite.corners[Sprite::TOP_LEFT].color = 0x11223344u;
        sprite.corners[Sprite::TOP_RIGHT].color = 0x55667788u;
        sprite.corners[Sprite::BOTTOM_LEFT].color = 0x99AABBCCu;
        sprite.corners[Sprite::BOTTOM_RIGHT].color = 0xDDEEFF00u;
        world.graphics->beginRender();
        world.graphics->render(sprite, nullptr, 0, 0);
        world.graphics->endRender();

        // The bars of the full screen are drawn after the sprites.
        world.graphics->bindSpriteBuffers(0);
        // Reading the stream left bound by the frame would give the vertices of the bars in the
        // full screen case, so the pair of the sprite, number 0, is bound again first.
        const cGfxVertexBuffer* stream = world.device()->state().stream;
        ASSERT_NE(stream, nullptr) << c.name;
        sSpriteVertex v[4];
        std::memcpy(v, const_cast<cGfxVertexBuffer*>(stream)->data().data(), sizeof(v));
        const Vector2 tl = c.top_left;
        const Vector2 br = c.bottom_right;
        // Vertices lie row by row: top-left, top-right, bottom-left, bottom-right. Without a
        // texture the coordinates run from 0 to 1 across the sprite.
        const sSpriteVertex want[4] = {
            {tl.x, tl.y, 0.0f, 0x11223344u, 0.0f, 0.0f},
            {br.x, tl.y, 0.0f, 0x55667788u, 1.0f, 0.0f},
            {tl.x, br.y, 0.0f, 0x99AABBCCu, 0.0f, 1.0f},
            {br.x, br.y, 0.0f, 0xDDEEFF00u, 1.0f, 1.0f},
        };
        // Exact comparison of floats is fine here, since halves and whole numbers of this size
        // have exact binary forms.
        for (int i = 0; i < 4; ++i)
        {
            EXPECT_EQ(v[i].x, want[i].x) << c.name << " vertex " << i;
            EXPECT_EQ(v[i].y, want[i].y) << c.name << " vertex " << i;
            EXPECT_EQ(v[i].z, 0.0f) << c.name << " vertex " << i;
            EXPECT_EQ(v[i].color, want[i].color) << c.name << " vertex " << i;
            EXPECT_EQ(v[i].u, want[i].u) << c.name << " vertex " << i;
            EXPECT_EQ(v[i].v, want[i].v) << c.name << " vertex " << i;
        }
    }
}

// Each channel, alpha included, is blended on its own and rounded to the nearest value. The middle
// of the top edge lies between 0x00000000 and 0xFFFF0000: 255 / 2 = 127.5 becomes 0x80. The centre
// has alpha 3 * 255 / 4 = 191.25, so 0xBF, and 255 / 4 = 63.75, so 0x40, in each colour.
TEST_F(SpriteBatchTest, InnerPointsBlendTheCornersBilinearly)
{
    world.start();
    // Transparent black, red, green, blue; two cells a side.
    Sprite sprite = quad(0, 0, 20, 20, 0, 2);
    sprite.corners[Sprite::TOP_LEFT].color = 0x00000000u;
    sprite.corners[Sprite::TOP_RIGHT].color = 0xFFFF0000u;
    sprite.corners[Sprite::BOTTOM_LEFT].color = 0xFF00FF00u;
    sprite.corners[Sprite::BOTTOM_RIGHT].color = 0xFF0000FFu;
    // A twisted quad: the inner point is the bilinear mean of the corners.
    sprite.corners[Sprite::BOTTOM_RIGHT].position = Vector2(24.0f, 28.0f);
    // Equal corners keep their colour exactly at every point.
    const Sprite plain = quad(0, 0, 30, 30, 0x80123456u, 3);
    // Both sprites go into one buffer pair: the first takes vertices 0 to 8, the second its 4 x 4
    // grid from 9 to 24. The checks below depend on this order.
    world.graphics->beginRender();
    world.graphics->render(sprite, nullptr, 0, 0);
    world.graphics->render(plain, nullptr, 0, 0);
    world.graphics->endRender();

    const std::vector<sSpriteVertex> v = boundVertices();
    // Row-major: 0 1 2 / 3 4 5 / 6 7 8.
    const DWORD want[9] = {0x00000000u, 0x80800000u, 0xFFFF0000u, 0x80008000u, 0xBF404040u,
                           0xFF800080u, 0xFF00FF00u, 0xFF008080u, 0xFF0000FFu};
    for (int i = 0; i < 9; ++i)
        EXPECT_EQ(v[std::size_t(i)].color, want[i]) << "vertex " << i;
    // (0, 0), (20, 0), (0, 20), (24, 28): the middle is (11, 12), less half a pixel.
    EXPECT_EQ(v[4].x, 10.5f);
    EXPECT_EQ(v[4].y, 11.5f);
    // Three subdivisions put the inner points at thirds, which floats cannot hold exactly. A blend
    // that cut fractions off instead of rounding could lose one step of a channel here.
    for (std::size_t i = 9; i < 25; ++i)
        EXPECT_EQ(v[i].color, 0x80123456u) << "vertex " << i;
}

// The sprite's coordinates refer to the image, and the batch multiplies them by the texture's UV
// scale: (0.5, 0.25) becomes 0.5 * 0.78125 = 0.390625 and 0.25 * 0.9375 = 0.234375. Leaving the
// scale out would show the padding beside the picture.
TEST_F(SpriteBatchTest, TextureCoordinatesCoverTheImageWithinItsTexture)
{
    // Power-of-two textures only: the 100 x 60 picture sits in 128 x 64, so
    // the image ends at (0.78125, 0.9375).
    world.null_gfx.setPowerOfTwoOnly(true);
    world.start();
    cTexture* smooth = texture("sprites/smooth.png");
    // Checked first, and fatally, because the expected coordinates below are worked out from this
    // scale.
    ASSERT_EQ(smooth->getUVScale(), Vector2(0.78125f, 0.9375f));
    Sprite sprite = quad(0, 0, 20, 20, 0xFFFFFFFFu, 2);
    sprite.uv0 = Vector2(0.5f, 0.25f);
    sprite.uv1 = Vector2(1.0f, 0.75f);
    world.graphics->beginRender();
    world.graphics->render(sprite, smooth, 0, 0);
    // Without a texture the coordinates are the sprite's own.
    world.graphics->render(sprite, nullptr, 0, 0);
    world.graphics->endRender();

    // The two sprites differ in texture and so are two chunks, but they lie in the same pair; one
    // read gives both, nine vertices each.
    const std::vector<sSpriteVertex> v = boundVertices();
    const struct
    {
        // Vertices 0, 4 and 8 are the first corner, the middle and the last corner of the textured
        // sprite; 9, 13 and 17 are the same points of the untextured one. The middle is the mean
        // of uv0 and uv1, (0.75, 0.5), before scaling.
        std::size_t vertex;
        Float u;
        Float v;
    } cases[] = {
        {0, 0.390625f, 0.234375f}, {4, 0.5859375f, 0.46875f}, {8, 0.78125f, 0.703125f},
        {9, 0.5f, 0.25f},          {13, 0.75f, 0.5f},         {17, 1.0f, 0.75f},
    };
    for (const auto& c : cases)
    {
        EXPECT_EQ(v[c.vertex].u, c.u) << "vertex " << c.vertex;
        EXPECT_EQ(v[c.vertex].v, c.v) << "vertex " << c.vertex;
    }
}

// The key compared here is texture, flags, alpha reference and shader constant list. A sprite
// joins the chunk just before it or opens a new one; it does not go back to an earlier chunk with
// its key, since that would change the drawing order.
TEST_F(SpriteBatchTest, ConsecutiveSpritesWithOneKeyShareAChunk)
{
    world.start();
    cTexture* a = texture("sprites/checker_8x8.png");
    cTexture* b = texture("sprites/alpha_ramp_16x1.png");
    // Both lists are empty and still split the chunk: the lists are told apart by address, not by
    // contents. The sprites keep only a pointer, so the lists must outlive the frame.
    const ShaderConstantList first_list;
    const ShaderConstantList second_list;
    struct sSubmit
    {
        cTexture* texture;
        UInt flags;
        Byte alpha_ref;
        const ShaderConstantList* constants;
    };
    const struct
    {
        const char* name;
        std::vector<sSubmit> sprites;
        // The first sprite of every chunk.
        std::vector<UInt> runs;
    } cases[] = {
        {"one key", {{a, 0, 0, nullptr}, {a, 0, 0, nullptr}, {a, 0, 0, nullptr}}, {0}},
        {"untextured", {{nullptr, 0, 0, nullptr}, {nullptr, 0, 0, nullptr}}, {0}},
        {"texture", {{a, 0, 0, nullptr}, {b, 0, 0, nullptr}, {b, 0, 0, nullptr}}, {0, 1}},
        {"flags", {{a, 0, 0, nullptr}, {a, RF_ADDITIVE, 0, nullptr}}, {0, 1}},
        {"alpha reference",
         {{a, RF_ALPHA_REF, 10, nullptr}, {a, RF_ALPHA_REF, 20, nullptr}},
         {0, 1}},
        {"shader constants", {{a, 0, 0, &first_list}, {a, 0, 0, &second_list}}, {0, 1}},
        {"back and forth",
         {{a, 0, 0, nullptr}, {b, 0, 0, nullptr}, {a, 0, 0, nullptr}, {a, 0, 0, nullptr}},
         {0, 1, 2}},
    };
    for (const auto& c : cases)
    {
        world.graphics->beginRender();
        for (const sSubmit& s : c.sprites)
        {
            Sprite sprite = quad(0, 0, 8, 8);
            sprite.shaderConstants = s.constants;
            world.graphics->render(sprite, s.texture, s.flags, s.alpha_ref);
        }
        world.null_gfx.clearCalls();
        world.graphics->endRender();

        const std::vector<sChunk>& chunks = world.graphics->getChunks();
        ASSERT_EQ(chunks.size(), c.runs.size()) << c.name;
        std::vector<std::string> want_draws;
        for (std::size_t i = 0; i < chunks.size(); ++i)
        {
            // A run reaches from its first sprite to the first of the next run, or to the end of
            // the case. In "back and forth" the last run is sprites 2 and 3, so its chunk has
            // first vertex 8, 8 vertices, start index 12 and 4 triangles.
            const UInt first = c.runs[i];
            const UInt end = i + 1 < c.runs.size() ? c.runs[i + 1] : UInt(c.sprites.size());
            const sSubmit& s = c.sprites[first];
            // A chunk holds the device's texture, not the cTexture the sprite was submitted with.
            EXPECT_EQ(chunks[i].texture, s.texture ? s.texture->getTexture() : nullptr) << c.name;
            EXPECT_EQ(chunks[i].flags, s.flags) << c.name;
            EXPECT_EQ(chunks[i].alphaRef, s.alpha_ref) << c.name;
            EXPECT_EQ(chunks[i].shaderConstants, s.constants) << c.name;
            // Positions count from the start of the pair, 4 vertices and 6 indices a sprite, which
            // shows that the chunks lie back to back with no gap.
            EXPECT_EQ(chunks[i].firstVertex, 4 * first) << c.name;
            EXPECT_EQ(chunks[i].vertexCount, 4 * (end - first)) << c.name;
            EXPECT_EQ(chunks[i].startIndex, 6 * first) << c.name;
            EXPECT_EQ(chunks[i].primitiveCount, 2 * (end - first)) << c.name;
            want_draws.push_back(drawCall(chunks[i]));
        }
        EXPECT_EQ(draws(), want_draws) << c.name;
        EXPECT_EQ(failedCalls(), 0u) << c.name;
    }
}

// The overload that takes a name passes 0 as alpha reference when it draws with the texture it
// found, while an empty name draws untextured and keeps the 77. The name is written in another
// case than the stored file, so this also shows that the lookup ignores case.
TEST_F(SpriteBatchTest, ANamedTextureDrawsWithAlphaReferenceZero)
{
    world.start();
    cTexture* checker = texture("sprites/checker_8x8.png");
    // Taken before the draws and compared at the end: the named overload gets a reference from the
    // cache for itself, and a missing release would leave the count one higher.
    const Int references = checker->getRefCount();
    world.graphics->beginRender();
    world.graphics->render(quad(0, 0, 8, 8), String("Sprites/Checker_8x8.png"), RF_ALPHA_REF, 77);
    world.graphics->render(quad(0, 0, 8, 8), String(), RF_ALPHA_REF, 77);
    world.graphics->endRender();
    const std::vector<sChunk>& chunks = world.graphics->getChunks();
    ASSERT_EQ(chunks.size(), 2u);
    EXPECT_EQ(chunks[0].texture, checker->getTexture());
    EXPECT_EQ(chunks[0].alphaRef, 0);
    EXPECT_EQ(chunks[1].texture, nullptr);
    EXPECT_EQ(chunks[1].alphaRef, 77);
    // The reference taken for the draw was given back.
    EXPECT_EQ(checker->getRefCount(), references);
}

// The untextured sprite comes first on purpose. If the missing texture were drawn as no texture,
// it would have the same key and join that chunk, giving 4 triangles instead of 2.
TEST_F(SpriteBatchTest, AMissingNamedTextureIsReportedAndAddsNothing)
{
    world.start();
    world.graphics->beginRender();
    world.graphics->render(quad(0, 0, 8, 8), nullptr, 0, 0);
    const std::vector<std::string> lines = linesOf(errorOf(
        [&] { world.graphics->render(quad(0, 0, 8, 8), String("sprites/none.png"), 0, 0); }));
    world.graphics->endRender();
    // Only the last line of the report is compared, and it must match to the letter; the lines
    // above it may change without breaking this test.
    EXPECT_EQ(lines.back(),
              "void cGraphics::render(const sSprite& _p, const String &_texture, Bool _overlay)");
    ASSERT_EQ(world.graphics->getChunks().size(), 1u);
    EXPECT_EQ(world.graphics->getChunks()[0].primitiveCount, 2u);
}

// Unit and effect chunks stand in the same list as the sprites' chunks, marked by their record
// pointer, and keep their place in the drawing order. Unlike a sprite chunk without triangles,
// they stay in the list with a triangle count of zero.
TEST_F(SpriteBatchTest, UnitAndParticleChunksAreNeverJoinedBySprites)
{
    world.start();
    cTexture* checker = texture("sprites/checker_8x8.png");
    const iGraphics::sUnit unit_record;
    // Effects without an emitter: their chunks are drawn, their particles not.
    sPyroData effect_record;
    sPyroData second_effect;
    // The chunks are compared by these addresses, so the records have to stay alive until the last
    // check on the chunk list.
    const iGraphics::sUnit* unit = &unit_record;
    auto* effect = &effect_record;
    auto* effect2 = &second_effect;

    // A unit whose key equals the next untextured sprite's: the sprite still
    // gets a chunk of its own (else it would not be drawn).
    world.graphics->beginRender();
    world.graphics->render(quad(0, 0, 8, 8), nullptr, 0, 0);
    world.graphics->openUnitChunk(unit, 0, 0);
    world.graphics->render(quad(0, 0, 8, 8), nullptr, 0, 0);
    world.graphics->endRender();
    {
        const std::vector<sChunk>& chunks = world.graphics->getChunks();
        ASSERT_EQ(chunks.size(), 3u);
        EXPECT_EQ(chunks[1].unit, unit);
        EXPECT_EQ(chunks[1].primitiveCount, 0u);
        // The unit adds no vertices or indices. Its chunk notes where the first sprite ended, 4
        // vertices and 6 indices, and the next sprite starts at that same place.
        EXPECT_EQ(chunks[1].firstVertex, 4u);
        EXPECT_EQ(chunks[1].startIndex, 6u);
        EXPECT_EQ(chunks[2].unit, nullptr);
        EXPECT_EQ(chunks[2].primitiveCount, 2u);
        EXPECT_EQ(chunks[2].firstVertex, 4u);
    }

    // Sprite, effect, sprite of one key; two effects in a row; an effect
    // followed by an untextured sprite with the effect's key.
    world.graphics->beginRender();
    world.graphics->render(quad(0, 0, 8, 8), checker, 0, 0);
    world.graphics->openPyroChunk(effect);
    world.graphics->render(quad(0, 0, 8, 8), checker, 0, 0);
    world.graphics->openPyroChunk(effect);
    world.graphics->openPyroChunk(effect2);
    // RF_LINEAR without a texture is the key an effect's chunk has, so nothing but the record
    // pointer keeps this sprite from joining the chunk of effect2.
    world.graphics->render(quad(0, 0, 8, 8), nullptr, RF_LINEAR, 0);
    world.graphics->endRender();
    {
        const std::vector<sChunk>& chunks = world.graphics->getChunks();
        ASSERT_EQ(chunks.size(), 6u);
        // One entry for each call above: the same effect opened twice gets two chunks, and null
        // marks the sprites' chunks.
        const sPyroData* records[6] = {nullptr, effect, nullptr, effect, effect2, nullptr};
        for (std::size_t i = 0; i < 6; ++i)
            EXPECT_EQ(chunks[i].pyroData, records[i]) << i;
        EXPECT_EQ(chunks[1].flags, UInt(RF_LINEAR));
        EXPECT_EQ(chunks[2].texture, checker->getTexture());
        EXPECT_EQ(chunks[5].primitiveCount, 2u);
    }

    // Outside a frame nothing is added.
    world.graphics->openUnitChunk(unit, 0, 0);
    world.graphics->openPyroChunk(effect);
    world.graphics->render(quad(0, 0, 8, 8), nullptr, 0, 0);
    // The six chunks are those of the last frame. Calls made after endRender() neither add to them
    // nor wait for the next frame, which the empty frame below confirms.
    EXPECT_EQ(world.graphics->getChunks().size(), 6u);
    world.null_gfx.clearCalls();
    world.graphics->beginRender();
    world.graphics->endRender();
    EXPECT_TRUE(world.graphics->getChunks().empty());
    EXPECT_TRUE(draws().empty());
}

// Fills ten buffer pairs in one frame. With two textures taken in turn, every sprite is a chunk of
// its own; with one, a chunk ends only where its pair is full. Both must give the same triangles
// and the same number of pairs.
TEST(SpriteBatch, AFrameOfTenTimesTheReserveDrawsEverySprite)
{
    const struct
    {
        UInt reserve;
        UInt textures;
    } cases[] = {{64, 1}, {64, 2}, {1024, 1}};
    for (const auto& c : cases)
    {
        cGraphicsWorld world;
        writeFixtures(world);
        world.settings_graphics = "reserve_sprite_count=\"" + std::to_string(c.reserve) + "\"";
        world.start();
        // Taken straight from the cache, so the references are held by this test and given back at
        // the end of the case. Both are loaded even where only the first is drawn.
        cTexture* textures[2] = {
            static_cast<cTexture*>(world.resources->getTexture("sprites/checker_8x8.png")),
            static_cast<cTexture*>(world.resources->getTexture("sprites/alpha_ramp_16x1.png"))};
        const UInt sprites = 10 * c.reserve;
        // The first frame makes the extra pairs, the second has to find them again: nine vertex
        // buffers created, then none.
        for (int frame = 0; frame < 2; ++frame)
        {
            // Cleared before beginRender(), not after the sprites as elsewhere, so that buffers
            // made at any point of the frame are counted.
            world.null_gfx.clearCalls();
            world.graphics->beginRender();
            for (UInt i = 0; i < sprites; ++i)
            {
                // A hundred sprites a row, 8 pixels apart. Sprite 639 is at column 39 of row 6, so
                // at (312, 48).
                const Float x = Float(i % 100) * 8.0f;
                const Float y = Float(i / 100) * 8.0f;
                world.graphics->render(quad(x, y, x + 8, y + 8), textures[i % c.textures], 0, 0);
            }
            world.graphics->endRender();

            UInt triangles = 0;
            for (const std::string& call :
                 world.null_gfx.findCalls("drawIndexedPrimitive(D3DPT_TRIANGLELIST"))
            {
                // Every draw stays inside its buffers, else the device refuses it.
                EXPECT_EQ(call.find(" -> "), std::string::npos) << call;
                // The triangle count is the last argument of the logged call. The text after the
                // last ", " starts with it, and stoul stops at the closing bracket.
                triangles += UInt(std::stoul(call.substr(call.rfind(", ") + 2)));
            }
            EXPECT_EQ(triangles, 2 * sprites) << c.reserve << " frame " << frame;
            // Ten pairs: the reserve and nine more, made once and kept (and
            // the particle kit's vertex buffer).
            EXPECT_EQ(world.null_gfx.liveObjects(GOK_VERTEX_BUFFER), 11u) << c.reserve;
            EXPECT_EQ(world.null_gfx.countCalls("createVertexBuffer"), frame == 0 ? 9u : 0u);
            // Pairs are numbered from 0 with the reserve first, so the tenth is number 9.
            EXPECT_EQ(world.graphics->getChunks().back().buffers, 9u);
        }
        // The last sprite is where it belongs, in the last pair.
        std::vector<sSpriteVertex> v(world.device()->state().stream->length() /
                                     sizeof(sSpriteVertex));
        std::memcpy(v.data(), world.device()->state().stream->data().data(),
                    v.size() * sizeof(sSpriteVertex));
        const UInt last = sprites - 1;
        // Nine full pairs come before this one. For a reserve of 64 the last sprite, 639, is
        // sprite 639 - 576 = 63 of its pair, and its top-left corner is vertex 252, expected at
        // (311.5, 47.5).
        const sSpriteVertex& corner = v[std::size_t(last - 9 * c.reserve) * 4];
        EXPECT_EQ(corner.x, Float(last % 100) * 8.0f - 0.5f);
        EXPECT_EQ(corner.y, Float(last / 100) * 8.0f - 0.5f);
        textures[0]->release();
        textures[1]->release();
    }
}

// The count is held between 1 and 16383. At 16383 sprites of 4 vertices the last vertex is 65531;
// a setting of 16384 is already cut down. The same limits apply to the setting and to
// setReserveSpriteCount().
TEST(SpriteBatch, TheReserveStaysWithinSixteenBitIndices)
{
    const struct
    {
        const char* setting;
        UInt reserve;
    } cases[] = {{"100000", 16383}, {"16384", 16383}, {"16383", 16383}, {"0", 1}, {"512", 512}};
    for (const auto& c : cases)
    {
        cGraphicsWorld world;
        world.settings_graphics = std::string("reserve_sprite_count=\"") + c.setting + "\"";
        world.start();
        EXPECT_EQ(world.graphics->getReserveSpriteCount(), c.reserve) << c.setting;
        // The batch's buffers; the particle device makes a write-only
        // managed one of its own.
        std::vector<std::string> batch_indices = world.null_gfx.findCalls("createIndexBuffer");
        // Drops the particle device's buffer from the list by its usage and pool, so the
        // comparison below can demand exactly one index buffer for the batch.
        std::erase_if(batch_indices, [](const std::string& _call) {
            return _call.find(", 0x00000008, D3DFMT_INDEX16, D3DPOOL_MANAGED)") != std::string::npos;
        });
        // 12 bytes a sprite are 6 indices of 2 bytes; the 96 below are 4 vertices of 24 bytes. A
        // reserve of 512 thus asks for 6144 and 49152 bytes. A change to sSpriteVertex changes the
        // second number.
        EXPECT_EQ(batch_indices,
                  std::vector<std::string>{"createIndexBuffer(" + std::to_string(c.reserve * 12) +
                                           ", 0x00000208, D3DFMT_INDEX16, D3DPOOL_DEFAULT)"})
            << c.setting;
        EXPECT_EQ(world.null_gfx.countCalls("createVertexBuffer(" + std::to_string(c.reserve * 96) +
                                            ", 0x00000208, 0x00000142, D3DPOOL_DEFAULT)"),
                  1u)
            << c.setting;
    }

    // A full reserve of the largest size addresses its last vertex, 65531.
    cGraphicsWorld world;
    world.start();
    world.graphics->setReserveSpriteCount(70000);
    ASSERT_EQ(world.graphics->getReserveSpriteCount(), 16383u);
    world.graphics->beginRender();
    for (UInt i = 0; i < 16383; ++i)
        world.graphics->render(quad(0, 0, 1, 1), nullptr, 0, 0);
    world.null_gfx.clearCalls();
    world.graphics->endRender();
    EXPECT_EQ(
        world.null_gfx.findCalls("drawIndexedPrimitive"),
        std::vector<std::string>{"drawIndexedPrimitive(D3DPT_TRIANGLELIST, 0, 65532, 0, 32766)"});
    const cGfxIndexBuffer* indices = world.device()->state().indices;
    UInt16 last = 0;
    // 16383 sprites use 98298 indices, so the last is number 98297, at twice that offset in bytes.
    // It names the bottom-right corner of the last sprite.
    std::memcpy(&last, const_cast<cGfxIndexBuffer*>(indices)->data().data() + 2 * 98297, 2);
    EXPECT_EQ(last, 65531u);
}

// A sprite that does not fit what a normal pair holds gets a pair made to its size, and one that
// 16-bit indices cannot address is dropped without a failed device call. 256 subdivisions would
// need 257 * 257 = 66049 vertices.
TEST_F(SpriteBatchTest, ASpriteLargerThanTheReserveGetsBuffersOfItsOwn)
{
    world.settings_graphics = "reserve_sprite_count=\"16\"";
    world.start();
    world.graphics->beginRender();
    world.graphics->render(quad(0, 0, 8, 8), nullptr, 0, 0);
    // 121 vertices and 600 indices, where a pair holds 64 and 96.
    world.graphics->render(quad(0, 0, 80, 80, 0xFFFFFFFFu, 10), nullptr, 0, 0);
    // More vertices than 16-bit indices address: left out.
    world.graphics->render(quad(0, 0, 80, 80, 0xFFFFFFFFu, 256), nullptr, 0, 0);
    // The first pair still has room for this sprite, but it is not put back there: it would then
    // be drawn before the large one.
    world.graphics->render(quad(0, 0, 8, 8), nullptr, 0, 0);
    world.null_gfx.clearCalls();
    world.graphics->endRender();
    // The large sprite fills its pair; the last one goes on in a pair of the
    // reserve's size.
    EXPECT_EQ(draws(), (std::vector<std::string>{
                           "drawIndexedPrimitive(D3DPT_TRIANGLELIST, 0, 4, 0, 2)",
                           "drawIndexedPrimitive(D3DPT_TRIANGLELIST, 0, 121, 0, 200)",
                           "drawIndexedPrimitive(D3DPT_TRIANGLELIST, 0, 4, 0, 2)",
                       }));
    // One bind for each of the three pairs. The base vertex is 0 each time, since the indices
    // already count from the start of their buffer.
    EXPECT_EQ(world.null_gfx.countCalls("setIndices(object, 0)"), 3u);
    EXPECT_EQ(failedCalls(), 0u);
}

// Covers three degrees of refusal: no reserve at all, a reserve from the second choice of pool,
// and a reserve that cannot be extended. In each the frame still runs to its end.
TEST(SpriteBatch, BuffersTheDeviceRefusesLeaveSpritesOut)
{
    // Neither pool gives the reserve's index buffer: nothing is drawn. (The
    // particle device's, made after them, is given.)
    {
        cGraphicsWorld world;
        // The 2 covers both tries for the reserve's index buffer, first the default pool and then
        // the managed one. It has to be set before start(), where the reserve is made.
        world.null_gfx.failCreation(GOK_INDEX_BUFFER, E_OUTOFMEMORY, 2);
        world.start();
        world.null_gfx.clearCalls();
        world.graphics->beginRender();
        world.graphics->render(quad(0, 0, 8, 8), nullptr, 0, 0);
        world.graphics->endRender();
        EXPECT_TRUE(world.graphics->getChunks().empty());
        EXPECT_EQ(world.null_gfx.countCalls("drawIndexedPrimitive"), 0u);
        // The frame itself goes on without sprite buffers: the screen is still cleared once.
        EXPECT_EQ(world.null_gfx.countCalls("clear"), 1u);
    }
    // Only the default pool refuses: the managed pool serves.
    {
        cGraphicsWorld world;
        world.null_gfx.failCreationInPool(GOK_VERTEX_BUFFER, D3DPOOL_DEFAULT, E_OUTOFMEMORY);
        world.start();
        // 98304 bytes are 1024 sprites of 96 bytes, the reserve used when no setting is given.
        EXPECT_EQ(world.null_gfx.countCalls("createVertexBuffer(98304, 0x00000208, 0x00000142, "
                                            "D3DPOOL_MANAGED)"),
                  1u);
        world.graphics->beginRender();
        world.graphics->render(quad(0, 0, 8, 8), nullptr, 0, 0);
        world.null_gfx.clearCalls();
        world.graphics->endRender();
        EXPECT_EQ(world.null_gfx.countCalls("drawIndexedPrimitive"), 1u);
    }
    // Buffers beyond the reserve refused: the reserve's sprites are drawn.
    {
        cGraphicsWorld world;
        world.settings_graphics = "reserve_sprite_count=\"4\"";
        world.start();
        // Set after start(), when the reserve already exists. Extra pairs come from the managed
        // pool, so this refusal hits them alone: of ten sprites the first 4 are drawn, as 16
        // vertices and 8 triangles, and six are left out.
        world.null_gfx.failCreationInPool(GOK_VERTEX_BUFFER, D3DPOOL_MANAGED, E_OUTOFMEMORY);
        world.graphics->beginRender();
        for (int i = 0; i < 10; ++i)
            world.graphics->render(quad(0, 0, 8, 8), nullptr, 0, 0);
        world.null_gfx.clearCalls();
        world.graphics->endRender();
        EXPECT_EQ(
            world.null_gfx.findCalls("drawIndexedPrimitive"),
            std::vector<std::string>{"drawIndexedPrimitive(D3DPT_TRIANGLELIST, 0, 16, 0, 8)"});
        // The reserve's and the particle device's quad indices.
        EXPECT_EQ(world.null_gfx.liveObjects(GOK_INDEX_BUFFER), 2u);
    }
}

TEST_F(SpriteBatchTest, ExtraBuffersSurviveAResetAndGoWithANewReserve)
{
    world.settings_graphics = "reserve_sprite_count=\"8\"";
    world.start();
    // Draws one frame of equal sprites and returns the number of draws. As they share one key,
    // that is also the number of pairs used: 24 sprites at a reserve of 8 give 3.
    auto frame = [&](UInt _sprites)
    {
        world.null_gfx.clearCalls();
        world.graphics->beginRender();
        for (UInt i = 0; i < _sprites; ++i)
            world.graphics->render(quad(0, 0, 8, 8), nullptr, 0, 0);
        world.graphics->endRender();
        return world.null_gfx.countCalls("drawIndexedPrimitive");
    };
    // Three pairs, and the particle kit's vertex buffer and quad indices.
    EXPECT_EQ(frame(24), 3u);
    EXPECT_EQ(world.null_gfx.liveObjects(GOK_VERTEX_BUFFER), 4u);

    // The device is lost and reset in place while the extra pairs live (the
    // device refuses a reset while anything of the default pool does).
    world.null_gfx.loseDevice();
    // This frame meets the lost device while a reset is not yet allowed. The reset comes with the
    // next frame, and since frame() clears the log first, the single reset found below belongs to
    // that frame.
    world.graphics->beginRender();
    world.null_gfx.allowReset();
    EXPECT_EQ(frame(24), 3u);
    EXPECT_EQ(world.null_gfx.findCalls("reset"),
              std::vector<std::string>{"reset(800x600, windowed, D3DFMT_D24S8)"});
    EXPECT_EQ(world.null_gfx.liveObjects(GOK_VERTEX_BUFFER), 4u);
    EXPECT_EQ(world.graphics->getReserveSpriteCount(), 8u);

    // A new reserve gives up the extra pairs along with the old one, leaving one pair and the
    // particle kit's buffers. The 24 sprites then fit in a single pair of 32.
    world.graphics->setReserveSpriteCount(32);
    EXPECT_EQ(world.null_gfx.liveObjects(GOK_VERTEX_BUFFER), 2u);
    EXPECT_EQ(world.null_gfx.liveObjects(GOK_INDEX_BUFFER), 2u);
    EXPECT_EQ(frame(24), 1u);
}

// Changing the reserve replaces the buffers the frame was filling, so the sprites submitted so far
// are dropped, while the frame stays open for new ones.
TEST_F(SpriteBatchTest, ANewReserveInTheMiddleOfAFrameStartsTheFrameAfresh)
{
    world.start();
    world.graphics->beginRender();
    for (int i = 0; i < 3; ++i)
        world.graphics->render(quad(0, 0, 8, 8), nullptr, 0, 0);
    world.graphics->setReserveSpriteCount(2);
    // The other flag tells these sprites from the first three: leftovers would need a draw of
    // their own. With a reserve of 2, three sprites give one full pair of 8 vertices and one of 4.
    for (int i = 0; i < 3; ++i)
        world.graphics->render(quad(0, 0, 8, 8), nullptr, RF_ADDITIVE, 0);
    world.null_gfx.clearCalls();
    world.graphics->endRender();
    EXPECT_EQ(draws(), (std::vector<std::string>{
                           "drawIndexedPrimitive(D3DPT_TRIANGLELIST, 0, 8, 0, 4)",
                           "drawIndexedPrimitive(D3DPT_TRIANGLELIST, 0, 4, 0, 2)",
                       }));
    EXPECT_EQ(failedCalls(), 0u);
}

// Follows the shader's count through copy, move and assignment. Copying a sprite adds a reference,
// moving hands it over, and overwriting or destroying a sprite gives its reference back.
TEST_F(SpriteBatchTest, SpriteCopiesHoldTheirOwnReferenceOfTheShader)
{
    world.start();
    cShader* shader = static_cast<cShader*>(world.resources->getShader("shaders/blank.vsh"));
    // One reference, the caller's: the cache's own hold on the shader is not part of the count.
    ASSERT_EQ(shader->getRefCount(), 1);
    {
        Sprite sprite;
        sprite.shader = shader;  // takes over the reference
        Sprite copy = sprite;
        EXPECT_EQ(shader->getRefCount(), 2);
        Sprite assigned;
        assigned = copy;
        EXPECT_EQ(shader->getRefCount(), 3);
        Sprite moved = std::move(assigned);
        EXPECT_EQ(shader->getRefCount(), 3);
        // Assigning an empty sprite must release the shader held until now, taking the count from
        // 3 to 2.
        moved = Sprite();
        EXPECT_EQ(shader->getRefCount(), 2);
        // Both sides hold the same shader, so one reference is taken and one given back, and the
        // count stays at 2.
        copy = sprite;
        EXPECT_EQ(shader->getRefCount(), 2);
    }
    // Leaving the block destroys sprite and copy, the last two holders. The count can still be
    // read at zero because the cache keeps the shader itself.
    EXPECT_EQ(shader->getRefCount(), 0);
}

}  // namespace GraphicsTest
