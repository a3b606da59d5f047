// Particle effects drawn by the graphics object on the Null device: where an
// effect's chunk goes among the sprites, the scale and drawing offset the
// emitter gets in a window and in full screen, the device states put back
// after the kit has drawn, and the kit's errors in the error trail.

#include <gtest/gtest.h>

#include "graphics/pyro_data.h"
#include "graphics/pyro_device.h"
#include "sprite_test_support.h"

namespace GraphicsTest
{

using namespace Platform;

namespace
{

// An emitter that records what it is told and, when drawn, runs _draw.
class cFakeEmitter : public Engine::Particles::iParticleEmitter
{
public:
    void prepare(float, float) override {}
    void move(float, float, float, float, float, bool) override {}
    void reset() override {}
    void setScale(float _scale) override { scale = _scale; }
    void setOffset(float _x, float _y, float _z) override { offset = Vector3(_x, _y, _z); }
    void render() override
    {
        // Counted before _draw runs, so a drawing that throws still counts as one.
        ++renders;
        // An empty std::function throws when called, and most emitters here leave it empty.
        if (draw)
            draw();
    }
    // Nothing to free: the emitters of these tests live on the stack.
    void destroy() override {}

    float scale = 0.0f;
    // Starts at a value no case expects, so an expected offset of (0, 0, 0) shows that setOffset
    // was really called.
    Vector3 offset{-1.0f, -1.0f, -1.0f};
    int renders = 0;
    std::function<void()> draw;
};

void drawEffect(cGraphicsWorld& _world, sPyroData& _data)
{
    _world.graphics->beginRender();
    // This only queues a chunk that holds the address of _data, so _data and its emitter must live
    // until endRender has drawn them.
    _world.graphics->render(_data);
    _world.graphics->endRender();
}

}  // namespace

TEST(PyroRender, AnEffectTakesAChunkOfItsOwnInItsPlaceAmongTheSprites)
{
    cGraphicsWorld world;
    world.start();
    cFakeEmitter emitter;
    sPyroData data;
    data.emitter = &emitter;

    // Outside a frame nothing is queued.
    world.graphics->render(data);
    // A render call before beginRender must be dropped, not kept for the next frame.
    EXPECT_TRUE(world.graphics->getChunks().empty());

    world.graphics->beginRender();
    world.graphics->render(quad(0, 0, 10, 10), nullptr, RF_ADDITIVE, 0);
    world.graphics->render(data);
    world.graphics->render(data);
    world.graphics->render(quad(0, 0, 10, 10), nullptr, RF_ADDITIVE, 0);
    world.graphics->endRender();
    const std::vector<sChunk>& chunks = world.graphics->getChunks();
    // The two sprites have the same flags and would fit in one chunk, but the effects between them
    // must keep their place in the drawing order. The same effect twice in a row is not merged
    // either.
    ASSERT_EQ(chunks.size(), 4u);
    EXPECT_EQ(chunks[0].pyroData, nullptr);
    EXPECT_EQ(chunks[1].pyroData, &data);
    EXPECT_EQ(chunks[2].pyroData, &data);
    EXPECT_EQ(chunks[3].pyroData, nullptr);
    EXPECT_EQ(chunks[1].flags, UInt(RF_LINEAR));
    EXPECT_EQ(chunks[1].texture, nullptr);
    // The chunk carries no sprite primitives; the emitter draws its own quads when the chunk's
    // turn comes.
    EXPECT_EQ(chunks[1].primitiveCount, 0u);
    EXPECT_EQ(emitter.renders, 2);
    // Drawing the frame must leave the data no longer marked as changed.
    EXPECT_FALSE(data.changed);
}

TEST(PyroRender, InAWindowTheEmitterIsScaledAroundItsPointAndMovedByTheOffset)
{
    cGraphicsWorld world;
    world.start();
    // The cases below hold only without a screen fit, which would change both scale and offset.
    ASSERT_FALSE(world.graphics->isFullscreen());
    struct sCase
    {
        Vector3 position;
        Float scale;
        Vector3 offset;
        Vector3 drawing_offset;
    };
    // The drawing offset is position - scale * position + offset, which keeps the emitter point in
    // place while the effect grows around it. For the second case x is 100 - 200 + 10 = -90 and y
    // is 50 - 100 + 0 = -50. The offset is not scaled, and z takes the offset's 0.25 alone,
    // without the position's 3.
    const sCase cases[] = {
        {Vector3(100, 50, 0), 1.0f, Vector3(), Vector3(0, 0, 0)},
        {Vector3(100, 50, 0), 2.0f, Vector3(10, 0, 0), Vector3(-90, -50, 0)},
        {Vector3(40, 80, 3), 0.5f, Vector3(-4, 6, 0.25f), Vector3(16, 46, 0.25f)},
    };
    for (const sCase& c : cases)
    {
        // A new emitter for each case, so values left from the case before cannot pass for new
        // ones.
        cFakeEmitter emitter;
        sPyroData data;
        data.emitter = &emitter;
        data.position = c.position;
        data.scale = c.scale;
        data.offset = c.offset;
        drawEffect(world, data);
        EXPECT_EQ(emitter.scale, c.scale);
        EXPECT_EQ(emitter.offset, c.drawing_offset)
            << emitter.offset.x << ", " << emitter.offset.y << ", " << emitter.offset.z;
    }
}

TEST(PyroRender, InFullScreenTheEmitterFollowsTheScreenFit)
{
    cGraphicsWorld world;
    world.settings_graphics = "width=\"800\" height=\"600\" fullscreen=\"1\"";
    // A display that differs from the 800 by 600 of the settings, so that the picture has to be
    // fitted.
    world.null_gfx.setDisplayMode(1280, 800);
    world.start();
    ASSERT_TRUE(world.graphics->isFullscreen());
    const Vector2 S = world.graphics->getFitScale();
    const Vector2 O = world.graphics->getFitOffset();
    // An emitter has one scale for both axes, so the smaller of the two fit scales is taken.
    const Float k = std::min(S.x, S.y);
    // At a scale of 1 the formulas below could not tell a fitted effect from an unfitted one.
    ASSERT_NE(k, 1.0f);

    cFakeEmitter emitter;
    sPyroData data;
    data.emitter = &emitter;
    data.position = Vector3(100, 100, 0);
    data.offset = Vector3(8, -4, 0);
    drawEffect(world, data);
    // The data keeps its default scale, so the emitter's scale is the fit's alone.
    EXPECT_FLOAT_EQ(emitter.scale, k);
    // The emitter point lands where the fit puts (100, 100), the offset at
    // the fit's scale beside it.
    EXPECT_FLOAT_EQ(emitter.offset.x, 100 - k * 100 + (100 * S.x + O.x - 100) + k * 8);
    // The window's formula with k as the scale, plus the distance the fit moves the point, in
    // brackets. Unlike in a window, the effect's own offset is scaled too: -4 becomes k * -4.
    EXPECT_FLOAT_EQ(emitter.offset.y, 100 - k * 100 + (100 * S.y + O.y - 100) + k * -4);
}

TEST(PyroRender, EveryStateTheKitChangesIsPutBack)
{
    cGraphicsWorld world;
    world.start();
    cGfxDeviceCore* device = world.device();
    cPyroDevice* pyro = world.graphics->getPyroDevice();
    Engine::Particles::Drawing::iVertexBuffer* buffer = nullptr;
    // Eight vertices are two quads; the drawing below uses the second, so its base vertex is 4 and
    // not the 0 that the sprites need.
    ASSERT_EQ(pyro->createVertexBuffer(buffer, 8, 28, 0x1000D, 0), 0);

    auto frame = [&](sPyroData& _data) {
        world.graphics->beginRender();
        world.graphics->render(quad(0, 0, 10, 10), nullptr, RF_MULTIPLY, 0);
        world.graphics->render(_data);
        world.graphics->endRender();
        sGfxState state;
        // Copied after endRender, so the two frames can be compared once the device has moved on.
        state = device->state();
        return state;
    };
    // The same frame once with an effect that draws nothing, and once with
    // one that changes blending, texture, filtering and other states.
    cFakeEmitter quiet;
    sPyroData quiet_data;
    quiet_data.emitter = &quiet;
    // The reference comes from a frame with a silent effect, not from one without any, so both
    // frames go through the same chunks and differ only in what the emitter does.
    const sGfxState before = frame(quiet_data);

    cFakeEmitter busy;
    // Changes states through the kit's device and also directly on the graphics device, as the
    // restoring must not depend on which way a state was changed.
    busy.draw = [&] {
        pyro->setRenderState(0, 0);
        pyro->setBlendFunc(2, 3);
        pyro->drawQuads(buffer, 1, 1, 0);
        device->setRenderState(D3DRS_CULLMODE, D3DCULL_CW);
        device->setTextureStageState(0, D3DTSS_ADDRESSU, D3DTADDRESS_WRAP);
        device->setTextureStageState(0, D3DTSS_COLOROP, D3DTOP_SELECTARG1);
    };
    sPyroData busy_data;
    busy_data.emitter = &busy;
    const sGfxState after = frame(busy_data);
    // If the busy emitter had not been drawn, the comparisons below would hold and prove nothing.
    ASSERT_EQ(busy.renders, 1);

    for (UInt i = 0; i < kGfxRenderStateCount; ++i)
        EXPECT_EQ(after.render[i], before.render[i]) << getRenderStateName(eGfxRenderState(i));
    for (UInt i = 0; i < kGfxTextureStageStateCount; ++i)
        EXPECT_EQ(after.stage[0][i], before.stage[0][i]) << i;
    EXPECT_EQ(after.textures[0], before.textures[0]);
    EXPECT_EQ(after.vertex_shader, before.vertex_shader);
    EXPECT_EQ(after.stream, before.stream);
    // The stride of the sprites' vertices; the kit's buffer above has 28 and would leave that
    // behind.
    EXPECT_EQ(after.stream_stride, 24u);
    EXPECT_EQ(after.indices, before.indices);
    // The kit's draw set this to 4; left so, the indices of the next sprites would point four
    // vertices too far.
    EXPECT_EQ(after.base_vertex_index, 0u);
    // The saved states must be released with the frame, or each drawn effect would leave an object
    // behind.
    EXPECT_EQ(world.null_gfx.liveObjects(GOK_STATE_BLOCK), 0u);
    delete buffer;
}

TEST(PyroRender, EachEffectOfAFramePutsBackTheStatesItFound)
{
    // Two effects, a masked sprite between them: the second effect must put
    // back the stencil test the masked chunk set (an effect's chunk sets no
    // stencil function of its own), not what was there before the first
    // effect; and the pass keeps no state block.
    cGraphicsWorld world;
    world.start();
    cGfxDeviceCore* device = world.device();
    cPyroDevice* pyro = world.graphics->getPyroDevice();

    auto frame = [&](sPyroData& _first, sPyroData& _second)
    {
        world.graphics->beginRender();
        world.graphics->render(quad(0, 0, 10, 10), nullptr, RF_ADDITIVE, 0);
        world.graphics->render(_first);
        // Sits between the effects so that the states found by the second differ from those found
        // by the first.
        world.graphics->render(quad(0, 0, 10, 10), nullptr, RF_MASKED, 0);
        world.graphics->render(_second);
        world.graphics->endRender();
        sGfxState state;
        state = device->state();
        return state;
    };
    cFakeEmitter quiet_a;
    cFakeEmitter quiet_b;
    sPyroData quiet_first;
    sPyroData quiet_second;
    quiet_first.emitter = &quiet_a;
    quiet_second.emitter = &quiet_b;
    const sGfxState before = frame(quiet_first, quiet_second);

    // Both emitters get a copy of this drawing, so the second effect disturbs the same states
    // again after the first has been put back.
    auto busy = [&]
    {
        pyro->setRenderState(0, 0);
        pyro->setBlendFunc(2, 3);
        device->setRenderState(D3DRS_CULLMODE, D3DCULL_CW);
        device->setTextureStageState(0, D3DTSS_ADDRESSU, D3DTADDRESS_WRAP);
    };
    cFakeEmitter busy_a;
    cFakeEmitter busy_b;
    busy_a.draw = busy;
    busy_b.draw = busy;
    sPyroData busy_first;
    sPyroData busy_second;
    busy_first.emitter = &busy_a;
    busy_second.emitter = &busy_b;
    const sGfxState after = frame(busy_first, busy_second);
    ASSERT_EQ(busy_a.renders, 1);
    ASSERT_EQ(busy_b.renders, 1);

    // Shows that the masked sprite's stencil test is in force at the end of the reference frame;
    // otherwise the comparison below would not notice an effect that restored older states.
    EXPECT_EQ(before.render[D3DRS_STENCILFUNC], DWORD(D3DCMP_EQUAL));
    for (UInt i = 0; i < kGfxRenderStateCount; ++i)
        EXPECT_EQ(after.render[i], before.render[i]) << getRenderStateName(eGfxRenderState(i));
    for (UInt i = 0; i < kGfxTextureStageStateCount; ++i)
        EXPECT_EQ(after.stage[0][i], before.stage[0][i]) << i;
    // Checked after four drawn effects in two frames, none of which may leave its block alive.
    EXPECT_EQ(world.null_gfx.liveObjects(GOK_STATE_BLOCK), 0u);
}

TEST(PyroRender, TheKitsErrorsReachTheErrorTrail)
{
    cGraphicsWorld world;
    world.start();
    cFakeEmitter emitter;
    // Thrown from inside the emitter's render, where a real emitter would fail while filling its
    // buffer.
    emitter.draw = [] { throw Engine::Particles::cParticleException("Can't copy data to particles vertex buffer"); };
    sPyroData data;
    data.emitter = &emitter;
    const std::string error = errorOf([&] { drawEffect(world, data); });
    // The kit's message must stay in front, followed by the function that passed it on, so the
    // trail shows where in the frame it happened.
    EXPECT_NE(error.find("Can't copy data to particles vertex buffer\n"
                         "void cGraphics::renderPyroChunk()"),
              std::string::npos)
        << error;
    // The exception leaves in the middle of the effect's chunk, so the state block has to be
    // released on that path as well.
    EXPECT_EQ(world.null_gfx.liveObjects(GOK_STATE_BLOCK), 0u);
}

}  // namespace GraphicsTest
