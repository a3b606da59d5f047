// The shadow pass on the Null device: the states of each of its draws, read
// back from the call log, which units' volumes it draws, and that nothing of
// it happens while shadows are off.

#include <algorithm>

#include "shadow_box.h"
#include "sprite_test_support.h"

namespace GraphicsTest
{

using namespace Platform;

namespace
{

using Unit = iGraphics::sUnit;

// "NAME, value)" of a state call.
void applyState(sDrawState& _state, const std::string& _rest)
{
    const std::size_t comma = _rest.find(", ");
    if (comma == std::string::npos || _rest.empty() || _rest.back() != ')')
        return;
    _state.states[_rest.substr(0, comma)] =
        DWORD(std::stoul(_rest.substr(comma + 2, _rest.size() - comma - 3)));
}

// The states at every draw of the log (any call whose name starts with
// "draw"), from the device's states when the log was cleared (_start), with
// the vertex format or shader under "shader".
std::vector<sDrawState> replayDraws(sDrawState _start, const std::vector<std::string>& _calls)
{
    sDrawState state = std::move(_start);
    std::vector<sDrawState> draws;
    for (const std::string& call : _calls)
    {
        if (call.rfind("setVertexShader(", 0) == 0)
            state.states["shader"] = DWORD(std::stoul(call.substr(16), nullptr, 16));
        else if (call.rfind("setRenderState(", 0) == 0)
            applyState(state, call.substr(15));
        else if (call.rfind("setTextureStageState(0, ", 0) == 0)
            applyState(state, call.substr(24));
        else if (call.rfind("setTexture(0, ", 0) == 0)
            state.texture = call.substr(14, call.size() - 15);
        else if (call.rfind("draw", 0) == 0)
        {
            state.draw = call;
            draws.push_back(state);
        }
    }
    return draws;
}

// A closed box over the rectangle, from depth _near to depth _far.
std::vector<Vector3> box(Float _x0, Float _y0, Float _x1, Float _y1, Float _near, Float _far)
{
    return shadowBox(_x0, _y0, _x1, _y1, _near, _far);
}

}  // namespace

TEST(ShadowPass, CountsTheCastersVolumesIntoTheStencilAndDarkensOnce)
{
    cGraphicsWorld world;
    world.constants_graphics = "shadow_enable=\"1\"";
    world.start();

    const std::vector<Vector3> volume = box(100, 100, 200, 200, 50, -9000);
    const std::vector<Vector3> too_short = {Vector3(0, 0, 0), Vector3(1, 0, 0)};
    Unit caster;
    caster.shadowVolume = &volume;
    Unit without_volume;
    Unit not_casting;
    not_casting.shadowVolume = &volume;
    Unit short_volume;
    short_volume.shadowVolume = &too_short;

    world.graphics->beginRender();
    // Its alpha reference of 160 is the last one the first run leaves.
    world.graphics->render(quad(0, 0, 400, 300), nullptr, RF_UNDER_SHADOW | RF_ALPHA_REF_160, 0);
    world.graphics->render(caster, RF_CAST_SHADOW, 0);
    world.graphics->render(without_volume, RF_CAST_SHADOW, 0);
    world.graphics->render(not_casting, 0, 0);
    world.graphics->render(short_volume, RF_CAST_SHADOW, 0);
    world.graphics->render(quad(400, 0, 500, 100), nullptr, 0, 0);
    sDrawState start = cDrawLog::snapshot(*world.device());
    start.states["shader"] = world.device()->state().vertex_shader;
    world.null_gfx.clearCalls();
    world.graphics->endRender();

    const std::vector<sDrawState> draws = replayDraws(start, world.null_gfx.calls());
    // First run, the caster's volume twice, the quad, second run.
    ASSERT_EQ(draws.size(), 5u);
    EXPECT_EQ(draws[0].draw.rfind("drawIndexedPrimitive", 0), 0u);
    EXPECT_EQ(draws[4].draw.rfind("drawIndexedPrimitive", 0), 0u);

    // 12 triangles of 12-byte points, straight from memory.
    for (int i : {1, 2})
    {
        const sDrawState& d = draws[i];
        EXPECT_EQ(d.draw, "drawPrimitiveUP(D3DPT_TRIANGLELIST, 12, 12)");
        EXPECT_EQ(d["shader"], DWORD(D3DFVF_XYZ));
        EXPECT_EQ(d["D3DRS_STENCILENABLE"], 1u);
        EXPECT_EQ(d["D3DRS_ZENABLE"], DWORD(D3DZB_TRUE));
        EXPECT_EQ(d["D3DRS_ZFUNC"], DWORD(D3DCMP_GREATER));
        EXPECT_EQ(d["D3DRS_ZWRITEENABLE"], 0u);
        EXPECT_EQ(d["D3DRS_SHADEMODE"], DWORD(D3DSHADE_FLAT));
        EXPECT_EQ(d["D3DRS_STENCILFUNC"], DWORD(D3DCMP_ALWAYS));
        EXPECT_EQ(d["D3DRS_STENCILZFAIL"], DWORD(D3DSTENCILOP_KEEP));
        EXPECT_EQ(d["D3DRS_STENCILFAIL"], DWORD(D3DSTENCILOP_KEEP));
        EXPECT_EQ(d["D3DRS_STENCILREF"], 1u);
        EXPECT_EQ(d["D3DRS_STENCILMASK"], 0xFFFFFFFFu);
        EXPECT_EQ(d["D3DRS_STENCILWRITEMASK"], 0xFFFFFFFFu);
        EXPECT_EQ(d["D3DRS_ALPHABLENDENABLE"], 1u);
        // The picture is left as it is.
        EXPECT_EQ(d["D3DRS_SRCBLEND"], DWORD(D3DBLEND_ZERO));
        EXPECT_EQ(d["D3DRS_DESTBLEND"], DWORD(D3DBLEND_ONE));
        EXPECT_EQ(d.texture, "null");
    }
    EXPECT_EQ(draws[1]["D3DRS_CULLMODE"], DWORD(D3DCULL_CCW));
    EXPECT_EQ(draws[1]["D3DRS_STENCILPASS"], DWORD(D3DSTENCILOP_INCR));
    EXPECT_EQ(draws[2]["D3DRS_CULLMODE"], DWORD(D3DCULL_CW));
    EXPECT_EQ(draws[2]["D3DRS_STENCILPASS"], DWORD(D3DSTENCILOP_DECR));

    // Two triangles of 20-byte pre-transformed, coloured vertices.
    const sDrawState& q = draws[3];
    EXPECT_EQ(q.draw, "drawPrimitiveUP(D3DPT_TRIANGLELIST, 2, 20)");
    EXPECT_EQ(q["shader"], DWORD(D3DFVF_XYZRHW | D3DFVF_DIFFUSE));
    EXPECT_EQ(q["D3DRS_STENCILENABLE"], 1u);
    EXPECT_EQ(q["D3DRS_STENCILREF"], 1u);
    EXPECT_EQ(q["D3DRS_STENCILFUNC"], DWORD(D3DCMP_LESSEQUAL));
    EXPECT_EQ(q["D3DRS_STENCILPASS"], DWORD(D3DSTENCILOP_KEEP));
    EXPECT_EQ(q["D3DRS_ZENABLE"], DWORD(D3DZB_FALSE));
    EXPECT_EQ(q["D3DRS_ALPHABLENDENABLE"], 1u);
    EXPECT_EQ(q["D3DRS_SRCBLEND"], DWORD(D3DBLEND_SRCALPHA));
    EXPECT_EQ(q["D3DRS_DESTBLEND"], DWORD(D3DBLEND_INVSRCALPHA));
    EXPECT_EQ(q["D3DTSS_COLOROP"], DWORD(D3DTOP_SELECTARG1));
    EXPECT_EQ(q["D3DTSS_COLORARG1"], DWORD(D3DTA_DIFFUSE));
    EXPECT_EQ(q["D3DTSS_ALPHAOP"], DWORD(D3DTOP_SELECTARG1));
    EXPECT_EQ(q["D3DTSS_ALPHAARG1"], DWORD(D3DTA_DIFFUSE));
    EXPECT_EQ(q["D3DRS_CULLMODE"], DWORD(D3DCULL_NONE));
    // Left at 160 the alpha test would throw the quad (alpha 0x2F) away.
    EXPECT_EQ(q["D3DRS_ALPHAREF"], 0u);

    // Then back to the state the first run left, and the stencil cleared.
    const sDrawState& after = draws[4];
    EXPECT_EQ(draws[0]["shader"], kSpriteVertexFormat);
    EXPECT_EQ(after["shader"], kSpriteVertexFormat);
    EXPECT_EQ(after["D3DRS_SHADEMODE"], DWORD(D3DSHADE_GOURAUD));
    EXPECT_EQ(after["D3DRS_STENCILENABLE"], 0u);
    EXPECT_EQ(after["D3DTSS_COLOROP"], DWORD(D3DTOP_MODULATE));
    EXPECT_EQ(after["D3DTSS_COLORARG1"], DWORD(D3DTA_DIFFUSE));
    EXPECT_EQ(after["D3DTSS_COLORARG2"], DWORD(D3DTA_TEXTURE));
    EXPECT_EQ(after["D3DTSS_ALPHAOP"], DWORD(D3DTOP_MODULATE));
    EXPECT_EQ(after["D3DTSS_ALPHAARG1"], DWORD(D3DTA_DIFFUSE));
    EXPECT_EQ(after["D3DTSS_ALPHAARG2"], DWORD(D3DTA_TEXTURE));
    const std::vector<std::string>& calls = world.null_gfx.calls();
    const auto quad_draw = std::find(calls.begin(), calls.end(), q.draw);
    const auto stencil_clear =
        std::find(calls.begin(), calls.end(), "clear(0, null, 0x4, 0x00000000, 0, 0)");
    EXPECT_NE(stencil_clear, calls.end());
    EXPECT_LT(quad_draw, stencil_clear);
    // The vertex format the first run left is put back right after the quad.
    const auto restored = std::find_if(quad_draw, calls.end(),
                                       [](const std::string& _call)
                                       { return _call.rfind("setVertexShader(", 0) == 0; });
    ASSERT_NE(restored, calls.end());
    EXPECT_EQ(*restored, "setVertexShader(0x00000142)");
    EXPECT_LT(restored, stencil_clear);
}

TEST(ShadowPass, NoPassWhileShadowsAreOff)
{
    cGraphicsWorld world;
    world.start();
    const std::vector<Vector3> volume = box(100, 100, 200, 200, 50, -9000);
    Unit caster;
    caster.shadowVolume = &volume;
    world.graphics->beginRender();
    world.graphics->render(quad(0, 0, 400, 300), nullptr, RF_UNDER_SHADOW, 0);
    world.graphics->render(caster, RF_CAST_SHADOW, 0);
    world.null_gfx.clearCalls();
    world.graphics->endRender();
    EXPECT_EQ(world.null_gfx.countCalls("drawPrimitiveUP"), 0u);
    EXPECT_EQ(world.null_gfx.countCalls("clear(0, null, 0x4,"), 0u);
    EXPECT_EQ(world.null_gfx.countCalls("setRenderState(D3DRS_SHADEMODE"), 0u);
}

TEST(ShadowPass, InFullScreenTheVolumesArePlacedLikeTheSprites)
{
    cGraphicsWorld world;
    world.constants_graphics = "shadow_enable=\"1\"";
    world.settings_graphics = "fullscreen=\"1\"";
    world.start();
    ASSERT_TRUE(world.graphics->isFullscreen());
    const std::vector<Vector3> volume = box(100, 100, 200, 200, 50, -9000);
    Unit caster;
    caster.shadowVolume = &volume;
    world.graphics->beginRender();
    world.graphics->render(caster, RF_CAST_SHADOW, 0);
    world.null_gfx.clearCalls();
    world.graphics->endRender();
    // The screen transform for the volumes and the view matrix again after
    // them; the caster's own chunk sets the view matrix once on its way back
    // to the sprites' state.
    EXPECT_EQ(world.null_gfx.countCalls("setTransform(D3DTS_WORLD)"), 3u);
    const Matrix4& world_matrix = world.device()->state().world[0];
    const Matrix4& view = world.graphics->getViewMatrix();
    EXPECT_EQ(std::memcmp(world_matrix.m, view.m, sizeof(view.m)), 0);
}

}  // namespace GraphicsTest
