// The chunk pass on the Null device: the states each render flag sets at its
// draw, the order of the two passes around the shadows, the stencil mask, the
// wire frame and vertex shaders. The states at each draw are replayed from
// the device's call log.
//
// Fixtures: checker_8x8.png (tests/fixtures/sprites/make_fixtures.sh), an
// 8 x 8 picture encoded by ImageMagick's convert; blank.vsh, a shader token
// stream written by Python (tests/fixtures/graphics/make_fixtures.sh).

#include "graphics/shader.h"
#include "graphics/texture.h"
#include "platform/gfx/gfx_matrix.h"
#include "sprite_test_support.h"

namespace GraphicsTest
{

using namespace Platform;

namespace
{

// The arguments of one render() call. The defaults let a test write {RF_OPAQUE} for an untextured
// quad with reference 0 and spell out the rest only where it matters.
struct sSubmit
{
    UInt flags;
    Byte alpha_ref = 0;
    Bool textured = false;
};

class ChunkPassTest : public ::testing::Test
{
protected:
    // Only writes files. Each test calls world.start() itself, so that it can first change the
    // display mode or the settings that are read at the start.
    void SetUp() override
    {
        world.writeData("sprites/checker_8x8.png", fixture("sprites", "checker_8x8.png"));
        world.writeData("shaders/blank.vsh", fixture("graphics", "blank.vsh"));
    }

    // One frame of quads, one after another so that each has its own
    // indices; the states at every draw of the frame.
    std::vector<sDrawState> frame(const std::vector<sSubmit>& _sprites)
    {
        // The reference taken here is given back after endRender(), once the chunks that use the
        // texture have been drawn.
        cTexture* checker =
            static_cast<cTexture*>(world.resources->getTexture("sprites/checker_8x8.png"));
        world.graphics->beginRender();
        Float x = 0.0f;
        for (const sSubmit& s : _sprites)
        {
            world.graphics->render(quad(x, 0, x + 8, 8), s.textured ? checker : nullptr, s.flags,
                                   s.alpha_ref);
            x += 8.0f;
        }
        // Taken after the sprites are queued and just before the log is cleared: the snapshot
        // holds what was set earlier, the log then holds only the calls of endRender(), and
        // replaying one over the other gives the full state at each draw.
        const sDrawState start = cDrawLog::snapshot(*world.device());
        world.null_gfx.clearCalls();
        world.graphics->endRender();
        checker->release();
        // One entry per draw call, not per sprite: a stencil mask gives two.
        return cDrawLog::replay(start, world.null_gfx.calls());
    }

    cGraphicsWorld world;
};

}  // namespace

TEST_F(ChunkPassTest, EachFlagSetsItsStatesForTheDraw)
{
    world.start();
    const struct
    {
        UInt flags;
        Byte alpha_ref;
        DWORD src_blend;
        DWORD dest_blend;
        // Expected for both alpha blending and the alpha test, which the flags switch together. In
        // the same way, filter covers magnification and minification, and address covers U and V.
        DWORD blending;
        DWORD alpha_ref_state;
        DWORD filter;
        DWORD address;
    } cases[] = {
        {0x0000, 0, D3DBLEND_SRCALPHA, D3DBLEND_INVSRCALPHA, 1, 0, D3DTEXF_POINT,
         D3DTADDRESS_CLAMP},
        {0x0041, 0, D3DBLEND_DESTCOLOR, D3DBLEND_SRCALPHA, 1, 0, D3DTEXF_POINT, D3DTADDRESS_CLAMP},
        {0x0801, 0, D3DBLEND_DESTCOLOR, D3DBLEND_SRCALPHA, 1, 0, D3DTEXF_POINT, D3DTADDRESS_CLAMP},
        // 0x0800 is looked at before 0x1000.
        {0x1800, 0, D3DBLEND_SRCALPHA, D3DBLEND_ONE, 1, 0, D3DTEXF_POINT, D3DTADDRESS_CLAMP},
        {0x1000, 0, D3DBLEND_ZERO, D3DBLEND_SRCCOLOR, 1, 0, D3DTEXF_POINT, D3DTADDRESS_CLAMP},
        // 160 whatever the sprite's own reference.
        {0x0500, 33, D3DBLEND_SRCALPHA, D3DBLEND_INVSRCALPHA, 1, 160, D3DTEXF_POINT,
         D3DTADDRESS_CLAMP},
        {0x0400, 77, D3DBLEND_SRCALPHA, D3DBLEND_INVSRCALPHA, 1, 77, D3DTEXF_POINT,
         D3DTADDRESS_CLAMP},
        {0x0000, 77, D3DBLEND_SRCALPHA, D3DBLEND_INVSRCALPHA, 1, 0, D3DTEXF_POINT,
         D3DTADDRESS_CLAMP},
        // 0x0020 is looked at before 0x0080.
        {0x00A0, 0, D3DBLEND_SRCALPHA, D3DBLEND_INVSRCALPHA, 1, 0, D3DTEXF_LINEAR,
         D3DTADDRESS_CLAMP},
        {0x0080, 0, D3DBLEND_SRCALPHA, D3DBLEND_INVSRCALPHA, 1, 0, D3DTEXF_ANISOTROPIC,
         D3DTADDRESS_CLAMP},
        {0x0200, 0, D3DBLEND_SRCALPHA, D3DBLEND_INVSRCALPHA, 1, 0, D3DTEXF_POINT,
         D3DTADDRESS_MIRROR},
        {0x0002, 0, D3DBLEND_SRCALPHA, D3DBLEND_INVSRCALPHA, 0, 0, D3DTEXF_POINT,
         D3DTADDRESS_CLAMP},
    };
    // The rows share one world, so a state left over from an earlier row's frame would show up as
    // a mismatch in a later one.
    for (const auto& c : cases)
    {
        const std::vector<sDrawState> draws = frame({{c.flags, c.alpha_ref, true}});
        ASSERT_EQ(draws.size(), 1u) << std::hex << c.flags;
        const sDrawState& at = draws[0];
        EXPECT_EQ(at["D3DRS_SRCBLEND"], c.src_blend) << std::hex << c.flags;
        EXPECT_EQ(at["D3DRS_DESTBLEND"], c.dest_blend) << std::hex << c.flags;
        EXPECT_EQ(at["D3DRS_ALPHABLENDENABLE"], c.blending) << std::hex << c.flags;
        EXPECT_EQ(at["D3DRS_ALPHATESTENABLE"], c.blending) << std::hex << c.flags;
        EXPECT_EQ(at["D3DRS_ALPHAREF"], c.alpha_ref_state) << std::hex << c.flags;
        EXPECT_EQ(at["D3DRS_STENCILENABLE"], 0u) << std::hex << c.flags;
        EXPECT_EQ(at["D3DTSS_MAGFILTER"], c.filter) << std::hex << c.flags;
        EXPECT_EQ(at["D3DTSS_MINFILTER"], c.filter) << std::hex << c.flags;
        EXPECT_EQ(at["D3DTSS_ADDRESSU"], c.address) << std::hex << c.flags;
        EXPECT_EQ(at["D3DTSS_ADDRESSV"], c.address) << std::hex << c.flags;
        EXPECT_EQ(at.texture, "object") << std::hex << c.flags;
        // Read from the device after the frame, unlike the states above, which are those at the
        // draw.
        EXPECT_EQ(world.device()->state().vertex_shader, kSpriteVertexFormat);
    }
}

TEST_F(ChunkPassTest, AScaledPictureFiltersAnisotropicallyExceptDestColourMagnification)
{
    // The display mode and the full-screen setting have to be in place before start(), which makes
    // the graphics from them.
    world.null_gfx.setDisplayMode(1920, 1080);
    world.settings_graphics = "fullscreen=\"1\"";
    world.start();
    ASSERT_TRUE(world.graphics->isFullscreen());
    // Unscaled, 0x00A0 gives linear filtering in the table of the test above; here the scaling
    // overrides that. 0x00A1 adds the bit 0x0001, which selects the destination colour blend.
    const std::vector<sDrawState> draws = frame({{0x00A0, 0, true}, {0x00A1, 0, true}});
    ASSERT_EQ(draws.size(), 2u);
    EXPECT_EQ(draws[0]["D3DTSS_MAGFILTER"], DWORD(D3DTEXF_ANISOTROPIC));
    EXPECT_EQ(draws[0]["D3DTSS_MINFILTER"], DWORD(D3DTEXF_ANISOTROPIC));
    EXPECT_EQ(draws[1]["D3DTSS_MAGFILTER"], DWORD(D3DTEXF_POINT));
    EXPECT_EQ(draws[1]["D3DTSS_MINFILTER"], DWORD(D3DTEXF_LINEAR));
}

TEST_F(ChunkPassTest, AnOpaqueChunkSwitchesBlendingAndAlphaTestOffForItselfOnly)
{
    world.start();
    // The opaque chunk comes first on purpose: the second draw then shows that both switches are
    // turned on again.
    const std::vector<sDrawState> draws = frame({{RF_OPAQUE}, {0}});
    ASSERT_EQ(draws.size(), 2u);
    EXPECT_EQ(draws[0]["D3DRS_ALPHABLENDENABLE"], 0u);
    EXPECT_EQ(draws[0]["D3DRS_ALPHATESTENABLE"], 0u);
    EXPECT_EQ(draws[1]["D3DRS_ALPHABLENDENABLE"], 1u);
    EXPECT_EQ(draws[1]["D3DRS_ALPHATESTENABLE"], 1u);
}

// Each case builds a world of its own instead of using the fixture, because the shadow constant
// has to be set before start().
TEST(ChunkPass, ChunksUnderTheShadowsAreDrawnFirstWhenShadowsAreOn)
{
    // A (0x8000), B, C (0x8000): their indices start at 0, 6 and 12.
    const struct
    {
        const char* shadows;
        std::vector<std::string> order;
    } cases[] = {
        {"0", {"A", "B", "C"}},
        {"1", {"A", "C", "|", "B"}},
    };
    for (const auto& c : cases)
    {
        cGraphicsWorld world;
        world.constants_graphics = std::string("shadow_enable=\"") + c.shadows + "\"";
        world.start();
        world.graphics->beginRender();
        world.graphics->render(quad(0, 0, 8, 8), nullptr, RF_UNDER_SHADOW, 0);
        world.graphics->render(quad(8, 0, 16, 8), nullptr, 0, 0);
        world.graphics->render(quad(16, 0, 24, 8), nullptr, RF_UNDER_SHADOW, 0);
        world.null_gfx.clearCalls();
        world.graphics->endRender();
        // The draws by their first index, and "|" where the second pass binds
        // the buffers again after the shadow pass.
        std::vector<std::string> order;
        // The first binding of an index buffer belongs to the first pass and is not recorded; each
        // later one adds a "|". Without shadows there is a single pass, hence no "|" in the first
        // case.
        Bool first_bind = true;
        for (const std::string& call : world.null_gfx.calls())
        {
            if (call.rfind("setIndices(object", 0) == 0)
            {
                if (!first_bind)
                    order.push_back("|");
                first_bind = false;
            }
            if (call.rfind("drawIndexedPrimitive", 0) == 0)
            {
                // (type, first vertex, vertices, first index, triangles)
                std::istringstream fields(call.substr(call.find(", ") + 2));
                // For "(type, 0, 12, 6, 2)" the text after the first ", " is "0, 12, 6, 2)", so
                // start becomes 6 and the draw is recorded as "B". A quad takes six indices, which
                // gives the starts 0, 6 and 12.
                UInt first_vertex = 0, vertices = 0, start = 0;
                char comma = 0;
                fields >> first_vertex >> comma >> vertices >> comma >> start;
                order.push_back(start == 0 ? "A" : start == 6 ? "B" : "C");
            }
        }
        EXPECT_EQ(order, c.order) << "shadow_enable " << c.shadows;
    }
}

TEST_F(ChunkPassTest, AStencilMaskIsDrawnIntoTheStencilBeforeItIsDrawn)
{
    world.start();
    // After an opaque chunk, the mask, then a chunk drawn through the mask.
    const std::vector<sDrawState> draws =
        frame({{RF_OPAQUE}, {RF_STENCIL_MASK | RF_ALPHA_REF, 50}, {RF_MASKED | RF_ALPHA_REF, 60}});
    // Three sprites give four draws, because the mask is drawn twice: draws[1] writes the stencil
    // and draws[2] shows the picture.
    ASSERT_EQ(draws.size(), 4u);
    const sDrawState& mask = draws[1];
    EXPECT_EQ(mask["D3DRS_STENCILENABLE"], 1u);
    EXPECT_EQ(mask["D3DRS_STENCILFUNC"], DWORD(D3DCMP_ALWAYS));
    EXPECT_EQ(mask["D3DRS_STENCILREF"], 1u);
    EXPECT_EQ(mask["D3DRS_STENCILMASK"], 0xFFFFFFFFu);
    EXPECT_EQ(mask["D3DRS_STENCILWRITEMASK"], 0xFFFFFFFFu);
    EXPECT_EQ(mask["D3DRS_STENCILFAIL"], DWORD(D3DSTENCILOP_KEEP));
    EXPECT_EQ(mask["D3DRS_STENCILZFAIL"], DWORD(D3DSTENCILOP_KEEP));
    EXPECT_EQ(mask["D3DRS_STENCILPASS"], DWORD(D3DSTENCILOP_REPLACE));
    // The stencil draw uses a fixed reference of 136, not the 50 the sprite was given.
    EXPECT_EQ(mask["D3DRS_ALPHAREF"], 136u);
    // Source times zero plus destination times one leaves the colours on the screen unchanged, so
    // this draw affects only the stencil.
    EXPECT_EQ(mask["D3DRS_SRCBLEND"], DWORD(D3DBLEND_ZERO));
    EXPECT_EQ(mask["D3DRS_DESTBLEND"], DWORD(D3DBLEND_ONE));
    // Not left off by the opaque chunk before it: the picture stays as it
    // is and only texels above the reference enter the stencil.
    EXPECT_EQ(mask["D3DRS_ALPHABLENDENABLE"], 1u);
    EXPECT_EQ(mask["D3DRS_ALPHATESTENABLE"], 1u);
    // The same geometry is drawn both times; only the states differ.
    EXPECT_EQ(mask.draw, draws[2].draw);

    const sDrawState& shown = draws[2];
    EXPECT_EQ(shown["D3DRS_STENCILENABLE"], 0u);
    EXPECT_EQ(shown["D3DRS_ALPHAREF"], 0u);
    EXPECT_EQ(shown["D3DRS_SRCBLEND"], DWORD(D3DBLEND_SRCALPHA));
    EXPECT_EQ(shown["D3DRS_DESTBLEND"], DWORD(D3DBLEND_INVSRCALPHA));

    // The masked chunk keeps the reference as the device has it.
    const sDrawState& masked = draws[3];
    // Passes only where the stencil equals 1, the value the mask's draw put there, and KEEP leaves
    // that value for further masked chunks.
    EXPECT_EQ(masked["D3DRS_STENCILENABLE"], 1u);
    EXPECT_EQ(masked["D3DRS_STENCILREF"], 1u);
    EXPECT_EQ(masked["D3DRS_STENCILFUNC"], DWORD(D3DCMP_EQUAL));
    EXPECT_EQ(masked["D3DRS_STENCILPASS"], DWORD(D3DSTENCILOP_KEEP));
    EXPECT_EQ(masked["D3DRS_ALPHAREF"], 0u);
    // The frame ends with the stencil off.
    EXPECT_EQ(world.device()->state().render[D3DRS_STENCILENABLE], 0u);
}

TEST_F(ChunkPassTest, TheWireFrameDrawsSpritesWithoutTexture)
{
    world.start();
    // The switch stays on until it is turned off, so the same textured sprite is submitted under
    // both settings.
    world.graphics->showTriangles(true);
    std::vector<sDrawState> draws = frame({{0, 0, true}});
    ASSERT_EQ(draws.size(), 1u);
    EXPECT_EQ(draws[0].texture, "null");
    world.graphics->showTriangles(false);
    draws = frame({{0, 0, true}});
    ASSERT_EQ(draws.size(), 1u);
    EXPECT_EQ(draws[0].texture, "object");
}

TEST_F(ChunkPassTest, ChunksWithEqualFlagsCostOnlyTheirTextureAndDraw)
{
    world.start();
    // The returned states are not needed. The log still holds this frame's calls, as frame()
    // clears it before endRender() and not afterwards.
    frame({{0, 0, true}, {0, 0, false}});
    const std::vector<std::string> calls = world.null_gfx.calls();
    // Zero means "not found yet". The first draw's index goes to first and the next one's to
    // second: draws at 20 and 23 leave calls 21 and 22 to look at. With a single draw, second
    // stays 0 and the assertion below fails.
    std::size_t first = 0;
    std::size_t second = 0;
    for (std::size_t i = 0; i < calls.size(); ++i)
    {
        if (calls[i].rfind("drawIndexedPrimitive", 0) == 0)
            (first ? second : first) = i;
    }
    ASSERT_LT(first, second);
    std::vector<std::string> sets;
    for (std::size_t i = first + 1; i < second; ++i)
    {
        if (calls[i].rfind("set", 0) == 0)
            sets.push_back(calls[i]);
    }
    // The texture is the only difference between the two sprites, so it is the only thing set
    // again; a render state repeated for the second chunk would appear in this list.
    EXPECT_EQ(sets, std::vector<std::string>{"setTexture(0, null)"});
}

TEST_F(ChunkPassTest, AShaderChunkSetsItsShaderAndConstants)
{
    world.start();
    cShader* shader = static_cast<cShader*>(world.resources->getShader("shaders/blank.vsh"));
    ASSERT_NE(shader->getShader(), 0u);
    const Float values[8] = {1, 2, 3, 4, 5, 6, 7, 8};
    // Each entry is a first register, the values and a count of registers of four floats: the
    // first fills registers 10 and 11 with all eight values, the second fills register 20 with the
    // first four.
    const ShaderConstantList constants = {{10, values, 2}, {20, values, 1}};
    Sprite sprite = quad(0, 0, 8, 8);
    sprite.shader = shader;
    // The sprite holds only the address of the list, which lives until the end of the test and so
    // outlasts endRender().
    sprite.shaderConstants = &constants;
    world.graphics->beginRender();
    world.graphics->render(sprite, nullptr, 0, 0);
    // A plain quad after the shader's one, to show that the vertex format is set again and the
    // shader does not stay bound.
    world.graphics->render(quad(0, 0, 8, 8), nullptr, 0, 0);
    world.null_gfx.clearCalls();
    world.graphics->endRender();

    std::vector<std::string> shading;
    for (const std::string& call : world.null_gfx.calls())
    {
        // Draws are shortened to "draw", so that the comparison covers the order of calls and not
        // the draw arguments.
        if (call.rfind("setVertexShader", 0) == 0 || call.rfind("drawIndexed", 0) == 0)
            shading.push_back(call.substr(0, call.find('(')) == "drawIndexedPrimitive" ? "draw"
                                                                                       : call);
    }
    char handle[16];
    // The handle is known only at run time, so it is written here in the form the call log uses,
    // eight hexadecimal digits.
    std::snprintf(handle, sizeof(handle), "0x%08X", shader->getShader());
    EXPECT_EQ(shading, (std::vector<std::string>{
                           std::string("setVertexShader(") + handle + ")",
                           "setVertexShaderConstant(0, 4)",
                           "setVertexShaderConstant(10, 2)",
                           "setVertexShaderConstant(20, 1)",
                           "draw",
                           "setVertexShader(0x00000142)",
                           "draw",
                       }));
    // Registers 0 to 3 hold the transposed view-projection matrix.
    const std::vector<Float>& registers = world.device()->state().shader_constants;
    // The expected matrix maps the 800 x 600 area with y running downwards: bottom is 600 and top
    // is 0.
    Matrix4 projection;
    matrixOrthoOffCenterLH(projection, 0.0f, 800.0f, 600.0f, 0.0f, -8000.0f, 8000.0f);
    Matrix4 transposed;
    matrixTranspose(transposed, projection);
    EXPECT_EQ(std::vector<Float>(registers.begin(), registers.begin() + 16),
              std::vector<Float>(transposed.m, transposed.m + 16));
    // Four floats to a register, so register 10 starts at float 40 and the two registers end
    // before float 48.
    EXPECT_EQ(std::vector<Float>(registers.begin() + 40, registers.begin() + 48),
              std::vector<Float>(values, values + 8));
}

}  // namespace GraphicsTest
