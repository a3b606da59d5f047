// Mesh units in the frame on the Null device: their place among the sprites,
// the 3-D states of their draw and the 2-D states after it, the light set-up,
// and the world matrices of a skinned mesh with a fading previous pose.
//
// Fixtures: checker_8x8.png (tests/fixtures/sprites/make_fixtures.sh, made by
// ImageMagick's convert); quad_pnt_7.mesh, quad_skinned.mesh and small.anim
// (tests/fixtures/assets/make_fixtures.sh, written with Python's struct).

#include <algorithm>

#include "graphics/animation.h"
#include "graphics/mesh.h"
#include "graphics/texture.h"
#include "sprite_test_support.h"

namespace GraphicsTest
{

using namespace Platform;

namespace
{

using Unit = iGraphics::sUnit;

Matrix4 translation(Float _x, Float _y, Float _z)
{
    Matrix4 m;
    m.m[12] = _x;
    m.m[13] = _y;
    m.m[14] = _z;
    return m;
}

void expectMatrixNear(const Matrix4& _actual, const Matrix4& _expected)
{
    for (int e = 0; e < 16; ++e)
        EXPECT_NEAR(_actual.m[e], _expected.m[e], 1e-4f) << "element " << e;
}

class UnitRenderTest : public ::testing::Test
{
protected:
    void SetUp() override
    {
        world.writeData("sprites/checker_8x8.png", fixture("sprites", "checker_8x8.png"));
        for (const char* name : {"quad_pnt_7.mesh", "quad_skinned.mesh", "small.anim"})
            world.writeData(std::string("models/") + name, fixture("assets", name));
        world.constants_sections =
            "  <lightConfig count=\"2\"/>\n"
            "  <lights0 count=\"2\" ambient=\"FF3366CC\" light_0_type=\"3\" "
            "light_1_type=\"3\"/>\n"
            "  <lights1 count=\"1\" ambient=\"FF000000\" light_0_type=\"3\"/>\n";
        world.start();
        checker = static_cast<cTexture*>(world.resources->getTexture("sprites/checker_8x8.png"));
        flat = static_cast<iMesh*>(world.resources->getMesh("models/quad_pnt_7.mesh"));
        skinned = static_cast<iMesh*>(world.resources->getMesh("models/quad_skinned.mesh"));
        animation = static_cast<cAnimation*>(world.resources->getAnimation("models/small.anim"));
    }

    void TearDown() override
    {
        for (iResource* resource : std::initializer_list<iResource*>{checker, flat, skinned,
                                                                    animation})
            resource->release();
    }

    Unit unitOf(iMesh* _mesh, Bool _lighting = false, UInt _table = 0)
    {
        Unit unit;
        unit.mesh = _mesh;
        unit.lighting = _lighting;
        unit.lightTable = _table;
        unit.world = translation(100, 50, 0);
        return unit;
    }

    // Draws the units and sprites in the order given (null: a checker
    // sprite) and gives the states at every draw call.
    std::vector<sDrawState> draw(const std::vector<const Unit*>& _items, UInt _flags = 0)
    {
        world.graphics->beginRender();
        Float x = 0.0f;
        for (const Unit* unit : _items)
        {
            if (unit)
                world.graphics->render(*unit, _flags, 0);
            else
                world.graphics->render(quad(x, 0, x + 8, 8), checker, 0, 0);
            x += 8.0f;
        }
        const sDrawState start = cDrawLog::snapshot(*world.device());
        world.null_gfx.clearCalls();
        world.graphics->endRender();
        return cDrawLog::replay(start, world.null_gfx.calls());
    }

    Int callCount(const std::string& _call) const
    {
        const std::vector<std::string>& calls = world.null_gfx.calls();
        return Int(std::count(calls.begin(), calls.end(), _call));
    }

    cGraphicsWorld world;
    cTexture* checker = nullptr;
    iMesh* flat = nullptr;
    iMesh* skinned = nullptr;
    cAnimation* animation = nullptr;
};

}  // namespace

TEST_F(UnitRenderTest, AUnitTakesItsPlaceBetweenTheSprites)
{
    const Unit unit = unitOf(flat);
    const std::vector<sDrawState> draws = draw({nullptr, &unit, nullptr});
    const std::vector<sChunk>& chunks = world.graphics->getChunks();
    ASSERT_EQ(chunks.size(), 3u);
    EXPECT_EQ(chunks[0].unit, nullptr);
    EXPECT_EQ(chunks[1].unit, &unit);
    EXPECT_EQ(chunks[2].unit, nullptr);
    ASSERT_EQ(draws.size(), 3u);
    // The unit's own draw: every triangle of the mesh from its own buffers.
    EXPECT_NE(draws[1].draw.find(", 0, 4, 0, 2)"), std::string::npos) << draws[1].draw;

    // Outside a frame a unit is ignored.
    world.graphics->render(unit, 0, 0);
    EXPECT_EQ(world.graphics->getChunks().size(), 3u);
}

TEST_F(UnitRenderTest, AUnitDrawsIn3DAndLeavesThe2DStatesForTheNextSprite)
{
    const Unit lit = unitOf(flat, true, 0);
    const Unit unlit = unitOf(flat, false, 0);
    const Unit unknown_table = unitOf(flat, true, 7);
    const std::vector<sDrawState> draws =
        draw({nullptr, &lit, &unlit, &unknown_table, nullptr}, RF_LINEAR);
    ASSERT_EQ(draws.size(), 5u);
    const sDrawState& at = draws[1];
    EXPECT_EQ(at["D3DRS_CULLMODE"], DWORD(D3DCULL_CCW));
    EXPECT_EQ(at["D3DRS_ZENABLE"], 1u);
    EXPECT_EQ(at["D3DRS_ZWRITEENABLE"], 1u);
    EXPECT_EQ(at["D3DRS_ZFUNC"], DWORD(D3DCMP_GREATER));
    EXPECT_EQ(at["D3DRS_LIGHTING"], 1u);
    // The configured colour reaches the device as configured: red stays red.
    EXPECT_EQ(at["D3DRS_AMBIENT"], 0xFF3366CCu);
    EXPECT_EQ(at["D3DTSS_MAGFILTER"], DWORD(D3DTEXF_LINEAR));
    EXPECT_EQ(at.texture, "null");
    // Lighting off right after a lit unit; a table nobody configured is unlit.
    EXPECT_EQ(draws[2]["D3DRS_LIGHTING"], 0u);
    EXPECT_EQ(draws[3]["D3DRS_LIGHTING"], 0u);

    const sDrawState& sprite = draws[4];
    EXPECT_EQ(sprite["D3DRS_CULLMODE"], DWORD(D3DCULL_NONE));
    EXPECT_EQ(sprite["D3DRS_ZENABLE"], 0u);
    EXPECT_EQ(sprite["D3DRS_ZWRITEENABLE"], 0u);
    EXPECT_EQ(sprite["D3DRS_LIGHTING"], 0u);
    EXPECT_EQ(sprite.texture, "object");
    const sGfxState& state = world.device()->state();
    EXPECT_EQ(state.vertex_shader, kSpriteVertexFormat);
    EXPECT_EQ(state.stream_stride, 24u);
    expectMatrixNear(state.world[0], world.graphics->getViewMatrix());
    EXPECT_TRUE(state.lights.at(0).enabled);
    EXPECT_TRUE(state.lights.at(1).enabled);
}

TEST_F(UnitRenderTest, ASmallerLightTableSwitchesOffTheLightsALargerOneLeftOn)
{
    const Unit two_lights = unitOf(flat, true, 0);
    const Unit one_light = unitOf(flat, true, 1);
    draw({&two_lights, &one_light});
    const sGfxState& state = world.device()->state();
    EXPECT_TRUE(state.lights.at(0).enabled);
    EXPECT_FALSE(state.lights.at(1).enabled);
}

TEST_F(UnitRenderTest, ASkinnedUnitGetsOneWorldMatrixPerBoneBlendedWithThePreviousPose)
{
    Unit unit = unitOf(skinned);
    unit.animation = animation;
    unit.animationTime = 0.5f;
    UInt hints[3] = {};
    unit.keyHints = hints;
    unit.blendWeight = 0.25f;
    // Shorter than the pose: the third bone uses the current pose alone.
    unit.previousPose = {translation(0, 0, 0), translation(8, 0, 0)};
    const std::vector<sDrawState> draws = draw({&unit});
    ASSERT_EQ(draws.size(), 1u);
    EXPECT_EQ(draws[0]["D3DRS_INDEXEDVERTEXBLENDENABLE"], 1u);
    EXPECT_EQ(draws[0]["D3DRS_VERTEXBLEND"], DWORD(D3DVBF_3WEIGHTS));
    EXPECT_EQ(animation->getTime(), 0.5f);

    const std::vector<Matrix4>& frames = animation->getFrames();
    ASSERT_EQ(frames.size(), 3u);
    Matrix4 blended;
    for (int e = 0; e < 16; ++e)
        blended.m[e] = 0.25f * unit.previousPose[1].m[e] + 0.75f * frames[1].m[e];
    const sGfxState& state = world.device()->state();
    expectMatrixNear(state.world[1], blended * unit.world);
    expectMatrixNear(state.world[2], frames[2] * unit.world);
    // Blending is off again for the sprites.
    EXPECT_EQ(state.render[D3DRS_INDEXEDVERTEXBLENDENABLE], 0u);
    EXPECT_EQ(state.render[D3DRS_VERTEXBLEND], DWORD(D3DVBF_DISABLE));

    // With the weight at 0 every bone takes the current pose.
    unit.blendWeight = 0.0f;
    unit.animationTime = 0.75f;
    draw({&unit});
    expectMatrixNear(state.world[1], animation->getFrames()[1] * unit.world);
}

TEST_F(UnitRenderTest, AStaticUnitSetsOneWorldMatrixAndAMeshWithoutBuffersIsSkipped)
{
    const Unit unit = unitOf(flat);
    draw({&unit});
    EXPECT_EQ(callCount("setTransform(D3DTS_WORLDMATRIX(1))"), 0);
    // One for the unit, one for the way back to the sprites' state.
    EXPECT_EQ(callCount("setTransform(D3DTS_WORLD)"), 2);

    world.resources->preResetGraphics();
    const std::vector<sDrawState> draws = draw({&unit, nullptr});
    world.resources->restoreGraphics();
    ASSERT_EQ(draws.size(), 1u);
    EXPECT_EQ(world.graphics->getChunks().size(), 2u);
}

}  // namespace GraphicsTest
