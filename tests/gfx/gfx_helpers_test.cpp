// The result-code names of the failure report, the matrix functions and the
// vertex format layouts.

#include <gtest/gtest.h>

#include <cstring>

#include "platform/gfx/gfx_fvf.h"
#include "platform/gfx/gfx_matrix.h"
#include "platform/gfx/gfx_names.h"

using namespace Platform;
using Engine::Matrix4;

namespace
{

TEST(GfxErrorNames, NamesTheCodesTheFailureReportMeetsAndUnknownOtherwise)
{
    // Codes are matched on all 32 bits: 0x88760B59 shares its upper half with the D3DERR rows and
    // still gives "Unknown", and the 0x8007 group holds both E_ and DIERR_ names.
    struct
    {
        std::uint32_t code;
        const char* name;
    } rows[] = {
        {0x00000000u, "S_OK"},
        {0x80004005u, "E_FAIL"},
        {0x8007000Eu, "E_OUTOFMEMORY"},
        {0x80070057u, "E_INVALIDARG"},
        {0x8876017Cu, "D3DERR_OUTOFVIDEOMEMORY"},
        {0x88760818u, "D3DERR_WRONGTEXTUREFORMAT"},
        {0x88760868u, "D3DERR_DEVICELOST"},
        {0x88760869u, "D3DERR_DEVICENOTRESET"},
        {0x8876086Au, "D3DERR_NOTAVAILABLE"},
        {0x8876086Cu, "D3DERR_INVALIDCALL"},
        {0x8007000Cu, "DIERR_NOTACQUIRED"},
        {0x8007001Eu, "DIERR_INPUTLOST"},
        // The texture loader's own codes have no name.
        {0x88760B59u, "Unknown"},
        {0x12345678u, "Unknown"},
    };
    for (const auto& row : rows)
        EXPECT_STREQ(getGfxErrorName(gfxResult(row.code)), row.name) << std::hex << row.code;
}

// Multiplies the point as a row vector (x, y, z, 1) by the matrix, where element 4 * k + j is row
// k, column j, so a translation sits in elements 12 to 14. The division by r[3] brings the result
// back to w = 1; a matrix that yields w = 0 must not be passed in.
Engine::Vector3 transform(const Matrix4& _m, float _x, float _y, float _z)
{
    float v[4] = {_x, _y, _z, 1.0f};
    float r[4] = {};
    for (int j = 0; j < 4; ++j)
    {
        for (int k = 0; k < 4; ++k)
            r[j] += v[k] * _m.m[4 * k + j];
    }
    return Engine::Vector3(r[0] / r[3], r[1] / r[3], r[2] / r[3]);
}

TEST(GfxMatrix, OrthographicProjectionMapsTheLogicalScreenOntoTheUnitBox)
{
    Matrix4 projection;
    // Bottom is 600 and top is 0, so y grows downwards on the logical screen but upwards in the
    // unit box. Depth maps to 0..1, not -1..1: z = 0 gives (0 + 8000) / 16000 = 0.5.
    matrixOrthoOffCenterLH(projection, 0.0f, 800.0f, 600.0f, 0.0f, -8000.0f, 8000.0f);
    const Engine::Vector3 top_left = transform(projection, 0, 0, -8000);
    const Engine::Vector3 bottom_right = transform(projection, 800, 600, 8000);
    const Engine::Vector3 centre = transform(projection, 400, 300, 0);
    EXPECT_FLOAT_EQ(top_left.x, -1.0f);
    EXPECT_FLOAT_EQ(top_left.y, 1.0f);
    EXPECT_FLOAT_EQ(top_left.z, 0.0f);
    EXPECT_FLOAT_EQ(bottom_right.x, 1.0f);
    EXPECT_FLOAT_EQ(bottom_right.y, -1.0f);
    EXPECT_FLOAT_EQ(bottom_right.z, 1.0f);
    EXPECT_FLOAT_EQ(centre.z, 0.5f);
}

TEST(GfxMatrix, MultiplyAppliesTheLeftMatrixFirstAndMayWriteOverItsInput)
{
    // The full-screen transform: scale by the fit, then move by the offset.
    Matrix4 scale;
    Matrix4 move;
    matrixScaling(scale, 1.8f, 1.8f, 1.0f);
    matrixTranslation(move, 240.0f, 0.0f, 0.0f);
    Matrix4 both;
    matrixMultiply(both, scale, move);
    // Scaled first, x is 100 * 1.8 + 240 = 420; moved first, it would be (100 + 240) * 1.8 = 612.
    const Engine::Vector3 p = transform(both, 100.0f, 50.0f, 0.0f);
    EXPECT_FLOAT_EQ(p.x, 420.0f);
    EXPECT_FLOAT_EQ(p.y, 90.0f);
    // The output is also the left input here, so the product must not read elements it has already
    // overwritten. The comparison is bit for bit.
    matrixMultiply(scale, scale, move);
    EXPECT_EQ(std::memcmp(scale.m, both.m, sizeof(both.m)), 0);

    Matrix4 transposed;
    matrixTranspose(transposed, both);
    // The x offset moves from element 12 to element 3.
    EXPECT_FLOAT_EQ(transposed.m[3], 240.0f);
    matrixTranspose(transposed, transposed);
    EXPECT_EQ(std::memcmp(transposed.m, both.m, sizeof(both.m)), 0);

    Matrix4 turn;
    // Positive quarter turns: about Z, x goes to y; about Y, x goes to -z; about X, y goes to z.
    // The tolerance absorbs the rounded pi.
    matrixRotationZ(turn, 3.14159265f / 2.0f);
    const Engine::Vector3 q = transform(turn, 1.0f, 0.0f, 0.0f);
    EXPECT_NEAR(q.x, 0.0f, 1e-6f);
    EXPECT_NEAR(q.y, 1.0f, 1e-6f);
    matrixRotationY(turn, 3.14159265f / 2.0f);
    EXPECT_NEAR(transform(turn, 1.0f, 0.0f, 0.0f).z, -1.0f, 1e-6f);
    matrixRotationX(turn, 3.14159265f / 2.0f);
    EXPECT_NEAR(transform(turn, 0.0f, 1.0f, 0.0f).z, 1.0f, 1e-6f);
}

TEST(GfxFvf, LayoutsOfTheFormatsTheEngineUses)
{
    // Sizes are in bytes and add up by component: 0x144 is a transformed position of 16, a diffuse
    // colour of 4 and one texture pair of 8, 28 in all.
    struct
    {
        DWORD fvf;
        UInt size;
    } sizes[] = {{0x12, 24},  {0x102, 20}, {0x112, 32}, {0x111C, 48}, {0x142, 24},
                 {0x144, 28}, {0x44, 20},  {0x002, 12}, {0x004, 16}};
    for (const auto& s : sizes)
    {
        sFvfLayout layout;
        ASSERT_TRUE(describeFvf(s.fvf, layout)) << std::hex << s.fvf;
        EXPECT_EQ(layout.size, s.size) << std::hex << s.fvf;
    }
    // The skinned format: three weights, four index bytes, normal, texture.
    sFvfLayout skinned;
    // Position takes 12 bytes and three float weights 12 more, which puts the indices at 24, the
    // normal at 28 and the texture pair at 40.
    describeFvf(0x111C, skinned);
    EXPECT_EQ(skinned.weight_count, 3u);
    EXPECT_TRUE(skinned.has_indices);
    EXPECT_EQ(skinned.indices_offset, 24u);
    EXPECT_EQ(skinned.normal_offset, 28u);
    EXPECT_EQ(skinned.tex_offset[0], 40u);
    sFvfLayout sprite;
    describeFvf(0x142, sprite);
    EXPECT_EQ(sprite.diffuse_offset, 12u);
    EXPECT_EQ(sprite.tex_offset[0], 16u);

    sFvfLayout bad;
    EXPECT_FALSE(describeFvf(0x143, bad)) << "bit 0 marks a shader handle";
    EXPECT_FALSE(describeFvf(0x1002, bad)) << "byte indices need blend weights";
    EXPECT_FALSE(describeFvf(0x140, bad)) << "no position";
    // Bits 18 and 19 give the coordinate count of set 1, while 0x142 declares set 0 alone.
    EXPECT_FALSE(describeFvf(0xC0142, bad)) << "size bits of an absent set";
}

}  // namespace
