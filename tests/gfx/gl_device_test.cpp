// The OpenGL backend draws what the device it stands in for would: pixels
// are read back and compared exactly (Mesa's software rasteriser under a
// virtual X server, see gl_test_support.h).

#include <cstring>

#include "gl_test_support.h"

using namespace Platform;
using namespace GfxTest;

namespace
{

using GfxGl = GlDeviceFixture;

// Returned as int, so that differences between two channels can go below zero in EXPECT_NEAR.
int channel(DWORD _c, int _shift)
{
    return int((_c >> _shift) & 0xFF);
}

// Compares the three low bytes one by one, so a small error in one channel cannot borrow from its
// neighbour. Shifts 0, 8 and 16 are visited and the alpha byte at 24 is left out: two colours that
// differ only in alpha count as near.
void expectNear(DWORD _got, DWORD _want, int _tolerance, const std::string& _what)
{
    for (int shift = 0; shift < 24; shift += 8)
    {
        EXPECT_NEAR(channel(_got, shift), channel(_want, shift), _tolerance)
            << _what << std::hex << " got " << _got << " want " << _want;
    }
}

// The second clear covers only a rectangle, so each picture has two colours, and its two ends tell
// a whole picture from a flipped or a partly copied one.
TEST_F(GfxGl, ClearFillsTheBackBufferAndPresentShowsIt)
{
    ASSERT_EQ(m_device->clear(0, nullptr, D3DCLEAR_TARGET | D3DCLEAR_ZBUFFER | D3DCLEAR_STENCIL,
                              0xFF336699, 0.0f, 0),
              D3D_OK);
    const sGfxRect corner{60, 40, 64, 48};
    m_device->clear(1, &corner, D3DCLEAR_TARGET, 0xFF102030, 0.0f, 0);
    std::vector<DWORD> pixels = readBackBuffer();
    ASSERT_EQ(pixels.size(), std::size_t(kWidth) * kHeight);
    EXPECT_EQ(pixels[0], 0xFF336699u);
    // Column 59 of row 40 is the last pixel left of the rectangle, and the next one belongs to it:
    // the left edge is inclusive and rows count from the top.
    EXPECT_EQ(pixels[kWidth * 40 + 59], 0xFF336699u);
    EXPECT_EQ(pixels[kWidth * 40 + 60], 0xFF102030u) << "the rectangle's top-left";
    EXPECT_EQ(pixels[kWidth * kHeight - 1], 0xFF102030u);

    ASSERT_EQ(m_device->present(nullptr, nullptr, nullptr, nullptr), D3D_OK);
    iGfxSurface* front = nullptr;
    ASSERT_EQ(m_device->createImageSurface(kWidth, kHeight, D3DFMT_A8R8G8B8, &front), D3D_OK);
    // The back buffer is made white after the present. If getFrontBuffer handed out the back
    // buffer instead of the picture shown, the two checks below would find white.
    m_device->clear(0, nullptr, D3DCLEAR_TARGET, 0xFFFFFFFF, 0.0f, 0);
    ASSERT_EQ(m_device->getFrontBuffer(front), D3D_OK);
    sGfxLockedRect locked;
    front->lockRect(&locked, nullptr, D3DLOCK_READONLY);
    // The surface is read as one flat array without its pitch, so the index of the last pixel
    // holds only while the rows lie packed, kWidth DWORDs each.
    const DWORD* shown = static_cast<const DWORD*>(locked.pBits);
    EXPECT_EQ(shown[0], 0xFF336699u);
    EXPECT_EQ(shown[kWidth * kHeight - 1], 0xFF102030u);
    front->unlockRect();
    front->release();
}

TEST_F(GfxGl, ClearsThatWaitForADrawLookAsIfDoneAtOnce)
{
    // The backend leaves whole clears undone until a draw needs them and
    // keeps a picture of one colour by its colour: what is read back and
    // shown must not tell.
    ASSERT_EQ(m_device->clear(0, nullptr, D3DCLEAR_TARGET | D3DCLEAR_ZBUFFER | D3DCLEAR_STENCIL,
                              0xFF445566, 1.0f, 0),
              D3D_OK);
    // No draw comes between the clear and this present, so the clear alone has to reach the front
    // picture.
    ASSERT_EQ(m_device->present(nullptr, nullptr, nullptr, nullptr), D3D_OK);
    // This clear belongs to the next frame. It must leave the front picture at 0xFF445566, yet
    // show up in the back buffer read further down.
    m_device->clear(0, nullptr, D3DCLEAR_TARGET, 0xFFFFFFFF, 0.0f, 0);
    iGfxSurface* front = nullptr;
    ASSERT_EQ(m_device->createImageSurface(kWidth, kHeight, D3DFMT_A8R8G8B8, &front), D3D_OK);
    ASSERT_EQ(m_device->getFrontBuffer(front), D3D_OK);
    sGfxLockedRect locked;
    ASSERT_EQ(front->lockRect(&locked, nullptr, D3DLOCK_READONLY), D3D_OK);
    const DWORD* shown = static_cast<const DWORD*>(locked.pBits);
    EXPECT_EQ(shown[0], 0xFF445566u);
    EXPECT_EQ(shown[kWidth * kHeight - 1], 0xFF445566u);
    front->unlockRect();
    front->release();
    EXPECT_EQ(readBackBuffer()[kWidth * 3 + 3], 0xFFFFFFFFu);

    // Stencil cleared to 0: a test for 1 drops the whole quad, a test for 0
    // keeps it; once a draw wrote 1 into a corner, the test for 1 passes there.
    m_device->clear(0, nullptr, D3DCLEAR_TARGET | D3DCLEAR_ZBUFFER | D3DCLEAR_STENCIL, 0xFF000000,
                    1.0f, 0);
    m_device->beginScene();
    m_device->setRenderState(D3DRS_ALPHABLENDENABLE, 0);
    // The depth test is off, so only the stencil can drop a pixel in the draws that follow.
    m_device->setRenderState(D3DRS_ZENABLE, 0);
    m_device->setRenderState(D3DRS_STENCILENABLE, 1);
    m_device->setRenderState(D3DRS_STENCILMASK, 0xFF);
    m_device->setRenderState(D3DRS_STENCILWRITEMASK, 0xFF);
    m_device->setRenderState(D3DRS_STENCILFUNC, D3DCMP_EQUAL);
    m_device->setRenderState(D3DRS_STENCILREF, 1);
    drawQuad(0, 0, 20, 20, 0xFFFF0000);
    // Read in the middle of the scene: the read-back must carry out the waiting clear and leave
    // the stencil state as it was, since the next quad still relies on the EQUAL test.
    std::vector<DWORD> pixels = readBackBuffer();
    EXPECT_EQ(pixels[kWidth * 5 + 5], 0xFF000000u) << "dropped by the stencil";
    m_device->setRenderState(D3DRS_STENCILREF, 0);
    drawQuad(20, 0, 40, 20, 0xFF00FF00);
    // With ALWAYS and REPLACE, every pixel the blue quad covers takes the reference value 1 into
    // the stencil: columns and rows 0 to 9 change, the rest stays 0.
    m_device->setRenderState(D3DRS_STENCILFUNC, D3DCMP_ALWAYS);
    m_device->setRenderState(D3DRS_STENCILPASS, D3DSTENCILOP_REPLACE);
    m_device->setRenderState(D3DRS_STENCILREF, 1);
    drawQuad(0, 0, 10, 10, 0xFF0000FF);
    // Back to EQUAL with the reference still 1, and KEEP so that this draw does not alter what it
    // tests. The yellow quad spans 20 x 20 but lands only on the 10 x 10 corner written before.
    m_device->setRenderState(D3DRS_STENCILPASS, D3DSTENCILOP_KEEP);
    m_device->setRenderState(D3DRS_STENCILFUNC, D3DCMP_EQUAL);
    drawQuad(0, 0, 20, 20, 0xFFFFFF00);
    m_device->setRenderState(D3DRS_STENCILENABLE, 0);
    m_device->endScene();
    pixels = readBackBuffer();
    EXPECT_EQ(pixels[kWidth * 5 + 25], 0xFF00FF00u) << "kept by the stencil";
    // This pixel was refused red, then painted blue while the stencil was written, then yellow.
    // Blue here would mean that the written 1 was not seen by the last test.
    EXPECT_EQ(pixels[kWidth * 5 + 5], 0xFFFFFF00u) << "where the stencil was written";
    EXPECT_EQ(pixels[kWidth * 15 + 15], 0xFF000000u) << "where it was not";
}

TEST_F(GfxGl, OneTexelCheckerboardAtHalfPixelPositionsLandsPixelExact)
{
    // 4 x 4 texels, alternating, drawn at integer positions minus half a
    // pixel (as the sprite batch does) with point filtering, through the
    // sprite batch's indexed draw.
    std::vector<DWORD> texels(16);
    // Column plus row decides the colour: texel 1 (column 1, row 0) is odd and orange, texel 5
    // (column 1, row 1) is even and blue. Neighbours always differ, so sampling one texel off
    // gives a wrong colour everywhere.
    for (UInt i = 0; i < 16; ++i)
        texels[i] = ((i % 4 + i / 4) % 2) ? 0xFFFF8000u : 0xFF0040C0u;
    iGfxTexture* texture = makeTexture(4, 4, texels);
    iGfxVertexBuffer* vertices = nullptr;
    iGfxIndexBuffer* indices = nullptr;
    // Four vertices of 24 bytes each. The same 24 is the stride given to setStreamSource, and both
    // must agree with the size of sVertex that is copied in.
    ASSERT_EQ(m_device->createVertexBuffer(4 * 24, 0x208, 0x142, D3DPOOL_DEFAULT, &vertices),
              D3D_OK);
    ASSERT_EQ(m_device->createIndexBuffer(12, 0x208, D3DFMT_INDEX16, D3DPOOL_DEFAULT, &indices),
              D3D_OK);
    // Pixel centres lie at whole coordinates in this convention. From 9.5 to 13.5 the quad covers
    // the centres 10 to 13, and at centre 10 u is 0.5 / 4 = 0.125, the middle of the first texel.
    // Without the half pixel the samples would fall on the borders between texels, where rounding
    // decides.
    const float x = 10 - 0.5f;
    const float y = 7 - 0.5f;
    const sVertex quad[4] = {{x, y, 0, 0xFFFFFFFF, 0, 0},
                             {x + 4, y, 0, 0xFFFFFFFF, 1, 0},
                             {x, y + 4, 0, 0xFFFFFFFF, 0, 1},
                             {x + 4, y + 4, 0, 0xFFFFFFFF, 1, 1}};
    // Both triangles share the edge from vertex 1 to vertex 2 and run counter-clockwise on the
    // screen, so this draw needs a cull mode other than D3DCULL_CCW.
    const std::uint16_t order[6] = {0, 2, 1, 1, 2, 3};
    Byte* data = nullptr;
    vertices->lock(0, 0, &data, D3DLOCK_DISCARD);
    std::memcpy(data, quad, sizeof(quad));
    vertices->unlock();
    indices->lock(0, 0, &data, D3DLOCK_DISCARD);
    std::memcpy(data, order, sizeof(order));
    indices->unlock();

    m_device->clear(0, nullptr, D3DCLEAR_TARGET, 0xFF000000, 0.0f, 0);
    m_device->beginScene();
    m_device->setTexture(0, texture);
    m_device->setTextureStageState(0, D3DTSS_MAGFILTER, D3DTEXF_POINT);
    m_device->setTextureStageState(0, D3DTSS_MINFILTER, D3DTEXF_POINT);
    m_device->setIndices(indices, 0);
    m_device->setStreamSource(0, vertices, 24);
    m_device->setVertexShader(0x142);
    EXPECT_EQ(m_device->drawIndexedPrimitive(D3DPT_TRIANGLELIST, 0, 4, 0, 2), D3D_OK);
    m_device->endScene();

    std::vector<DWORD> pixels = readBackBuffer();
    // The area checked reaches two pixels beyond the quad on each side, so a shifted or oversized
    // quad is caught as well as a wrong texel. Inside, pixel (11, 8) maps to texel 1 * 4 + 1 = 5.
    for (int py = 5; py < 13; ++py)
    {
        for (int px = 8; px < 16; ++px)
        {
            const bool inside = px >= 10 && px < 14 && py >= 7 && py < 11;
            const DWORD want = inside ? texels[UInt((py - 7) * 4 + (px - 10))] : 0xFF000000u;
            EXPECT_EQ(pixels[UInt(py) * kWidth + UInt(px)], want) << "pixel " << px << ", " << py;
        }
    }
    // The resources come off the device before the test gives up its references, so no later draw
    // can reach them through a binding.
    m_device->setTexture(0, nullptr);
    m_device->setStreamSource(0, nullptr, 0);
    m_device->setIndices(nullptr, 0);
    texture->release();
    vertices->release();
    indices->release();
}

TEST_F(GfxGl, AlphaTestKeepsExactlyTheTexelsAboveTheReference)
{
    // 127, 128 and 129 surround the reference: 128 itself must be dropped, which tells a greater
    // test from a greater-or-equal one.
    const DWORD alphas[6] = {0, 1, 127, 128, 129, 255};
    std::vector<DWORD> texels;
    for (DWORD a : alphas)
        texels.push_back((a << 24) | 0x00FFFFFFu);
    iGfxTexture* texture = makeTexture(6, 1, texels);
    m_device->clear(0, nullptr, D3DCLEAR_TARGET, 0xFF000000, 0.0f, 0);
    m_device->beginScene();
    m_device->setTexture(0, texture);
    // Blending is off so that a kept texel arrives as plain white. Blended by its alpha, the texel
    // with 129 would come out about half grey and fail the exact comparison.
    m_device->setRenderState(D3DRS_ALPHABLENDENABLE, 0);
    m_device->setRenderState(D3DRS_ALPHAREF, 128);
    // Six units wide and one high for a 6 x 1 texture: pixels 0 to 5 of the first row each hit the
    // centre of one texel, so no neighbour's alpha mixes in, whatever the filter.
    drawQuad(-0.5f, -0.5f, 5.5f, 0.5f, 0xFFFFFFFF);
    m_device->endScene();
    std::vector<DWORD> pixels = readBackBuffer();
    for (int i = 0; i < 6; ++i)
    {
        const bool kept = alphas[i] > 128;
        EXPECT_EQ(pixels[UInt(i)] & 0xFFFFFF, kept ? 0xFFFFFFu : 0u) << "alpha " << alphas[i];
    }
    m_device->setTexture(0, nullptr);
    texture->release();
}

// Blending itself is not switched on here; the test relies on the state the fixture leaves. Only
// the two factors change from case to case.
TEST_F(GfxGl, BlendModesGiveTheExpectedColours)
{
    // Background and source colour, per channel d and s, source alpha a.
    const DWORD background = 0xFF806040;
    const DWORD source = 0x80FF2000;  // alpha 128
    struct
    {
        const char* name;
        DWORD src;
        DWORD dest;
        DWORD want;
    } cases[] = {
        // s a + d (1 - a)
        {"SRCALPHA, INVSRCALPHA", D3DBLEND_SRCALPHA, D3DBLEND_INVSRCALPHA, 0xFFBF4020},
        // s a + d
        {"SRCALPHA, ONE", D3DBLEND_SRCALPHA, D3DBLEND_ONE, 0xFFFF7040},
        // d s
        {"ZERO, SRCCOLOR", D3DBLEND_ZERO, D3DBLEND_SRCCOLOR, 0xFF800C00},
        // s d + d a
        {"DESTCOLOR, SRCALPHA", D3DBLEND_DESTCOLOR, D3DBLEND_SRCALPHA, 0xFFC03C20},
    };
    for (const auto& c : cases)
    {
        // Each case starts from a fresh background, since the blend reads what is already there
        // and would otherwise build on the case before.
        m_device->clear(0, nullptr, D3DCLEAR_TARGET, background, 0.0f, 0);
        m_device->beginScene();
        m_device->setRenderState(D3DRS_SRCBLEND, c.src);
        m_device->setRenderState(D3DRS_DESTBLEND, c.dest);
        drawQuad(-0.5f, -0.5f, 3.5f, 3.5f, source);
        m_device->endScene();
        std::vector<DWORD> pixels = readBackBuffer();
        // One step of tolerance, because the products fall between two 8-bit values and the
        // rasteriser may round either way. The pixel outside the quad is compared exactly.
        expectNear(pixels[kWidth + 1], c.want, 1, c.name);
        EXPECT_EQ(pixels[kWidth + 5], background | 0xFF000000u) << c.name;
    }
}

TEST_F(GfxGl, TextureFactorStandsInForTheColourWhenSelected)
{
    // The pick pass: no texture, colour operation SELECTARG2 of the factor.
    m_device->clear(0, nullptr, D3DCLEAR_TARGET, 0xFF000000, 0.0f, 0);
    m_device->beginScene();
    // With blending off the factor must arrive bit for bit. Its three channels all differ, so
    // swapped red and blue would show.
    m_device->setRenderState(D3DRS_ALPHABLENDENABLE, 0);
    m_device->setRenderState(D3DRS_TEXTUREFACTOR, 0xFF0A1420);
    m_device->setTextureStageState(0, D3DTSS_COLOROP, D3DTOP_SELECTARG2);
    m_device->setTextureStageState(0, D3DTSS_COLORARG2, D3DTA_TFACTOR);
    // The vertices are white: a backend that took the vertex colour instead of the factor would
    // leave white. The quad covers columns and rows 2 and 3, which makes (1, 1) the nearest pixel
    // outside.
    drawQuad(1.5f, 1.5f, 3.5f, 3.5f, 0xFFFFFFFF);
    m_device->endScene();
    std::vector<DWORD> pixels = readBackBuffer();
    EXPECT_EQ(pixels[2 * kWidth + 2], 0xFF0A1420u);
    EXPECT_EQ(pixels[kWidth + 1], 0xFF000000u);
}

TEST_F(GfxGl, CullingFollowsTheScreensWindingAndDepthKeepsTheGreater)
{
    // Counter-clockwise on a screen whose rows go down is culled by
    // D3DCULL_CCW; the clockwise triangle stays.
    const sVertex clockwise[3] = {
        {0, 0, 0, 0xFFFF0000, 0, 0}, {20, 0, 0, 0xFFFF0000, 0, 0}, {0, 20, 0, 0xFFFF0000, 0, 0}};
    // Pixel (33, 3) lies well inside this triangle, 3 right of and 3 below its corner, so black
    // there means that it was culled and not merely missed.
    const sVertex counter[3] = {
        {30, 0, 0, 0xFF00FF00, 0, 0}, {30, 20, 0, 0xFF00FF00, 0, 0}, {50, 0, 0, 0xFF00FF00, 0, 0}};
    m_device->clear(0, nullptr, D3DCLEAR_TARGET | D3DCLEAR_ZBUFFER, 0xFF000000, 0.0f, 0);
    m_device->beginScene();
    m_device->setRenderState(D3DRS_ALPHABLENDENABLE, 0);
    m_device->setRenderState(D3DRS_CULLMODE, D3DCULL_CCW);
    m_device->setVertexShader(D3DFVF_XYZ | D3DFVF_DIFFUSE | D3DFVF_TEX1);
    m_device->drawPrimitiveUP(D3DPT_TRIANGLELIST, 1, clockwise, sizeof(sVertex));
    m_device->drawPrimitiveUP(D3DPT_TRIANGLELIST, 1, counter, sizeof(sVertex));
    m_device->endScene();
    std::vector<DWORD> pixels = readBackBuffer();
    EXPECT_EQ(pixels[3 * kWidth + 3], 0xFFFF0000u);
    EXPECT_EQ(pixels[3 * kWidth + 33], 0xFF000000u);

    // With depth cleared to 0 and GREATER, the quad with the larger z wins
    // whatever the order.
    m_device->setRenderState(D3DRS_CULLMODE, D3DCULL_NONE);
    m_device->clear(0, nullptr, D3DCLEAR_TARGET | D3DCLEAR_ZBUFFER, 0xFF000000, 0.0f, 0);
    m_device->beginScene();
    m_device->setRenderState(D3DRS_ZENABLE, 1);
    m_device->setRenderState(D3DRS_ZWRITEENABLE, 1);
    m_device->setRenderState(D3DRS_ZFUNC, D3DCMP_GREATER);
    // The larger z is drawn first. Without a working depth test the yellow quad, drawn second over
    // the same area, would cover the blue one.
    const sVertex near_quad[6] = {{0, 0, 100, 0xFF0000FF, 0, 0},   {10, 0, 100, 0xFF0000FF, 0, 0},
                                  {0, 10, 100, 0xFF0000FF, 0, 0},  {10, 0, 100, 0xFF0000FF, 0, 0},
                                  {10, 10, 100, 0xFF0000FF, 0, 0}, {0, 10, 100, 0xFF0000FF, 0, 0}};
    // A copy that differs in z and colour only, so nothing but depth can decide between the two
    // quads.
    sVertex far_quad[6];
    for (int i = 0; i < 6; ++i)
    {
        far_quad[i] = near_quad[i];
        far_quad[i].z = -100;
        far_quad[i].color = 0xFFFFFF00;
    }
    m_device->drawPrimitiveUP(D3DPT_TRIANGLELIST, 2, near_quad, sizeof(sVertex));
    m_device->drawPrimitiveUP(D3DPT_TRIANGLELIST, 2, far_quad, sizeof(sVertex));
    m_device->endScene();
    pixels = readBackBuffer();
    EXPECT_EQ(pixels[5 * kWidth + 5], 0xFF0000FFu);
}

TEST_F(GfxGl, DirectionalLightMaterialAndAmbientLightAMesh)
{
    // A triangle facing the viewer (normal -z), a light shining into the
    // screen (+z), a red material and a blue ambient part.
    struct sLitVertex
    {
        float x, y, z;
        float nx, ny, nz;
    };
    // The normal points against the light's direction, so the diffuse term has its full weight of
    // 1: red is 1.0 * 0.5 * 1, about 0x80.
    const sLitVertex triangle[3] = {
        {0, 0, 0, 0, 0, -1}, {30, 0, 0, 0, 0, -1}, {0, 30, 0, 0, 0, -1}};
    sGfxMaterial material;
    material.Diffuse = Engine::DXColor(1.0f, 0.0f, 0.0f, 1.0f);
    material.Ambient = Engine::DXColor(0.0f, 0.0f, 1.0f, 1.0f);
    sGfxLight light;
    light.Type = D3DLIGHT_DIRECTIONAL;
    light.Diffuse = Engine::DXColor(0.5f, 0.5f, 0.5f, 1.0f);
    light.Direction = Engine::Vector3(0.0f, 0.0f, 1.0f);
    m_device->clear(0, nullptr, D3DCLEAR_TARGET, 0xFF000000, 0.0f, 0);
    m_device->beginScene();
    m_device->setRenderState(D3DRS_ALPHABLENDENABLE, 0);
    m_device->setRenderState(D3DRS_LIGHTING, 1);
    // The ambient light is grey, but the material reflects only blue ambient, so it adds 0x40 to
    // blue and nothing to red or green. With the diffuse red this makes 0xFF800040.
    m_device->setRenderState(D3DRS_AMBIENT, 0x00404040);
    m_device->setMaterial(&material);
    m_device->setLight(0, &light);
    m_device->lightEnable(0, true);
    // This format carries no vertex colour, so the colours have to come from the material.
    m_device->setVertexShader(D3DFVF_XYZ | D3DFVF_NORMAL);
    EXPECT_EQ(m_device->drawPrimitiveUP(D3DPT_TRIANGLELIST, 1, triangle, sizeof(sLitVertex)),
              D3D_OK);
    // Turned away from the light: only the ambient part.
    const sLitVertex away[3] = {{40, 0, 0, 0, 0, 1}, {60, 0, 0, 0, 0, 1}, {40, 20, 0, 0, 0, 1}};
    m_device->drawPrimitiveUP(D3DPT_TRIANGLELIST, 1, away, sizeof(sLitVertex));
    m_device->endScene();
    std::vector<DWORD> pixels = readBackBuffer();
    expectNear(pixels[5 * kWidth + 5], 0xFF800040u, 1, "lit");
    expectNear(pixels[5 * kWidth + 45], 0xFF000040u, 1, "unlit side");
}

TEST_F(GfxGl, IndexedVertexBlendingPicksTheWorldMatrixOfEachVertex)
{
    // The skinned format: three weights, four matrix indices, normal, texture.
    struct sSkinVertex
    {
        float x, y, z;
        float w0, w1, w2;
        Byte indices[4];
        float nx, ny, nz;
        float u, v;
    };
    // The size is also the stride of the draw: 12 bytes of position, 12 of weights, 4 of indices,
    // 12 of normal and 8 of texture coordinates. Padding would shift each vertex after the first.
    static_assert(sizeof(sSkinVertex) == 48);
    sSkinVertex triangle[3] = {};
    const float corners[3][2] = {{0, 0}, {8, 0}, {0, 8}};
    for (int i = 0; i < 3; ++i)
    {
        triangle[i].x = corners[i][0];
        triangle[i].y = corners[i][1];
        // The first weight takes everything. The other two stay 0 from the initialiser, and the
        // fourth, which is 1 minus their sum, is 0 too, so only the matrix named by the first
        // index moves the vertex.
        triangle[i].w0 = 1.0f;
        triangle[i].indices[0] = 5;
        triangle[i].nz = -1.0f;
    }
    Engine::Matrix4 moved;
    matrixTranslation(moved, 30.0f, 20.0f, 0.0f);
    m_device->setTransform(D3DTS_WORLDMATRIX(5), &moved);
    m_device->clear(0, nullptr, D3DCLEAR_TARGET, 0xFF000000, 0.0f, 0);
    m_device->beginScene();
    m_device->setRenderState(D3DRS_ALPHABLENDENABLE, 0);
    m_device->setRenderState(D3DRS_VERTEXBLEND, D3DVBF_3WEIGHTS);
    m_device->setRenderState(D3DRS_INDEXEDVERTEXBLENDENABLE, 1);
    // The colour is taken from the factor, so the result depends on the position alone and not on
    // light, material or texture.
    m_device->setRenderState(D3DRS_TEXTUREFACTOR, 0xFF00FF00);
    m_device->setTextureStageState(0, D3DTSS_COLOROP, D3DTOP_SELECTARG1);
    m_device->setTextureStageState(0, D3DTSS_COLORARG1, D3DTA_TFACTOR);
    m_device->setVertexShader(0x111C);
    EXPECT_EQ(m_device->drawPrimitiveUP(D3DPT_TRIANGLELIST, 1, triangle, sizeof(sSkinVertex)),
              D3D_OK);
    m_device->endScene();
    std::vector<DWORD> pixels = readBackBuffer();
    // Model point (2, 2) lies inside the triangle, as 2 + 2 < 8, and the translation by (30, 20)
    // brings it to (32, 22).
    EXPECT_EQ(pixels[22 * kWidth + 32], 0xFF00FF00u) << "moved by matrix 5";
    EXPECT_EQ(pixels[2 * kWidth + 2], 0xFF000000u) << "not at the origin";
}

TEST_F(GfxGl, RenderTargetTexturesKeepTheirTopRowOnTop)
{
    // Draw into a texture, read it back, then draw the texture on the back
    // buffer: both must show the marked top-left corner at the top left.
    iGfxTexture* target = nullptr;
    ASSERT_EQ(m_device->createTexture(8, 8, 1, D3DUSAGE_RENDERTARGET, D3DFMT_A8R8G8B8,
                                      D3DPOOL_DEFAULT, &target),
              D3D_OK);
    iGfxSurface* level = nullptr;
    iGfxSurface* back = nullptr;
    iGfxSurface* depth = nullptr;
    target->getSurfaceLevel(0, &level);
    // The current surfaces are fetched before the target changes, because they are needed to
    // switch back later. These references are the test's own and are released at the end.
    m_device->getRenderTarget(&back);
    m_device->getDepthStencilSurface(&depth);
    // No depth surface goes with the texture, so the clear that follows names the colour target
    // alone. No viewport is set here either: the switch itself has to fit drawing to the 8 x 8
    // target.
    ASSERT_EQ(m_device->setRenderTarget(level, nullptr), D3D_OK);
    Engine::Matrix4 projection;
    // The bottom is 8 and the top 0, so y grows downwards and one unit is one texel of the target.
    matrixOrthoOffCenterLH(projection, 0, 8, 8, 0, -8000, 8000);
    m_device->setTransform(D3DTS_PROJECTION, &projection);
    m_device->clear(0, nullptr, D3DCLEAR_TARGET, 0xFF0000FF, 0.0f, 0);
    m_device->beginScene();
    m_device->setRenderState(D3DRS_ALPHABLENDENABLE, 0);
    // Two texels wide and one high, the mark differs under a flip in either direction and under
    // swapped axes. Upside down it would sit in row 7 and leave texel 0 blue.
    drawQuad(-0.5f, -0.5f, 1.5f, 0.5f, 0xFFFF0000);
    m_device->endScene();

    iGfxSurface* copy = nullptr;
    m_device->createImageSurface(8, 8, D3DFMT_A8R8G8B8, &copy);
    ASSERT_EQ(m_device->copyRects(level, nullptr, 0, copy, nullptr), D3D_OK);
    sGfxLockedRect locked;
    copy->lockRect(&locked, nullptr, D3DLOCK_READONLY);
    const DWORD* texels = static_cast<const DWORD*>(locked.pBits);
    EXPECT_EQ(texels[0], 0xFFFF0000u);
    EXPECT_EQ(texels[1], 0xFFFF0000u);
    EXPECT_EQ(texels[2], 0xFF0000FFu);
    EXPECT_EQ(texels[8], 0xFF0000FFu);
    copy->unlockRect();
    copy->release();

    m_device->setRenderTarget(back, depth);
    // The projection for 8 x 8 units was set above; kept for the back buffer, it would stretch the
    // next quad over the whole picture, and the second row would begin red.
    setUp2D();
    m_device->clear(0, nullptr, D3DCLEAR_TARGET, 0xFF000000, 0.0f, 0);
    m_device->beginScene();
    m_device->setTexture(0, target);
    m_device->setRenderState(D3DRS_ALPHABLENDENABLE, 0);
    drawQuad(-0.5f, -0.5f, 7.5f, 7.5f, 0xFFFFFFFF);
    m_device->endScene();
    m_device->setTexture(0, nullptr);
    std::vector<DWORD> pixels = readBackBuffer();
    EXPECT_EQ(pixels[0], 0xFFFF0000u);
    // The first pixel of the second row is blue only if the mark is still a single row high and at
    // the top.
    EXPECT_EQ(pixels[kWidth], 0xFF0000FFu);
    level->release();
    back->release();
    depth->release();
    target->release();
}

TEST_F(GfxGl, StencilMaskLimitsALaterPreTransformedQuad)
{
    // The shadow pass in small: a mask quad writes 1 into the stencil
    // without touching colour, then a pre-transformed dark quad over the
    // whole screen draws only where the stencil holds 1.
    m_device->clear(0, nullptr, D3DCLEAR_TARGET | D3DCLEAR_ZBUFFER | D3DCLEAR_STENCIL, 0xFFFFFFFF,
                    0.0f, 0);
    m_device->beginScene();
    m_device->setRenderState(D3DRS_STENCILENABLE, 1);
    m_device->setRenderState(D3DRS_STENCILFUNC, D3DCMP_ALWAYS);
    m_device->setRenderState(D3DRS_STENCILREF, 1);
    m_device->setRenderState(D3DRS_STENCILPASS, D3DSTENCILOP_REPLACE);
    // Factors ZERO and ONE give back the destination unchanged. The mask quad is red, so any
    // colour it leaves would show up in the checks.
    m_device->setRenderState(D3DRS_SRCBLEND, D3DBLEND_ZERO);
    m_device->setRenderState(D3DRS_DESTBLEND, D3DBLEND_ONE);
    drawQuad(9.5f, 9.5f, 19.5f, 19.5f, 0xFFFF0000);

    // The reference stands on the left of the comparison: 1 <= stencil passes where the mask wrote
    // 1 and fails where the clear left 0.
    m_device->setRenderState(D3DRS_STENCILFUNC, D3DCMP_LESSEQUAL);
    m_device->setRenderState(D3DRS_STENCILPASS, D3DSTENCILOP_KEEP);
    m_device->setRenderState(D3DRS_SRCBLEND, D3DBLEND_SRCALPHA);
    m_device->setRenderState(D3DRS_DESTBLEND, D3DBLEND_INVSRCALPHA);
    m_device->setTextureStageState(0, D3DTSS_COLOROP, D3DTOP_SELECTARG1);
    m_device->setTextureStageState(0, D3DTSS_ALPHAOP, D3DTOP_SELECTARG1);
    // Positions with rhw are already in screen pixels and bypass the world, view and projection
    // matrices, so the quad spans the picture by its width and height.
    struct sShadowVertex
    {
        float x, y, z, rhw;
        DWORD color;
    };
    const float w = float(kWidth);
    const float h = float(kHeight);
    const sShadowVertex quad[6] = {{0, 0, 0, 1, 0x80000000}, {w, 0, 0, 1, 0x80000000},
                                   {w, h, 0, 1, 0x80000000}, {0, 0, 0, 1, 0x80000000},
                                   {w, h, 0, 1, 0x80000000}, {0, h, 0, 1, 0x80000000}};
    m_device->setVertexShader(D3DFVF_XYZRHW | D3DFVF_DIFFUSE);
    EXPECT_EQ(m_device->drawPrimitiveUP(D3DPT_TRIANGLELIST, 2, quad, sizeof(sShadowVertex)),
              D3D_OK);
    m_device->endScene();
    std::vector<DWORD> pixels = readBackBuffer();
    // Black with alpha 128 over white: 255 * (1 - 128/255) = 127, or 0x7F. The mask covers columns
    // and rows 10 to 19.
    expectNear(pixels[12 * kWidth + 12], 0xFF7F7F7F, 1, "inside the mask: darkened");
    EXPECT_EQ(pixels[2 * kWidth + 2], 0xFFFFFFFFu) << "outside: untouched";
    EXPECT_EQ(pixels[12 * kWidth + 25], 0xFFFFFFFFu);
}

TEST_F(GfxGl, ResourcesMayBeReleasedAfterTheDeviceAndItsWindow)
{
    // The resource cache goes last at shut-down: its textures and buffers
    // are released after the graphics object and the window.
    iGfxTexture* texture = makeTexture(2, 2, {0xFF000000u, 0xFFFFFFFFu, 0xFFFFFFFFu, 0xFF000000u});
    iGfxVertexBuffer* vertices = nullptr;
    ASSERT_EQ(
        m_device->createVertexBuffer(96, D3DUSAGE_WRITEONLY, 0x142, D3DPOOL_MANAGED, &vertices),
        D3D_OK);
    // The device goes before its window. Both pointers are then set to null, so that they no
    // longer lead to what has been destroyed.
    m_device->release();
    m_device = nullptr;
    SDL_DestroyWindow(m_window);
    m_window = nullptr;
    // A count of 0 means that the test held the last reference, so each object is destroyed here,
    // when no device or window is left to help it.
    EXPECT_EQ(vertices->release(), 0u);
    EXPECT_EQ(texture->release(), 0u);
}

}  // namespace
