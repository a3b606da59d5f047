// The demo meshes and animations that tools/mesh_maker writes into
// Data/Meshes at build time, read back through the engine's parsers: one mesh
// per vertex format, and a skinned figure whose resting pose leaves it as
// modelled while its wave moves the forearm and loops.

#include <cmath>

#include "asset_test_support.h"
#include "graphics/anim_file.h"
#include "graphics/mesh_file.h"
#include "support/test_paths.h"

namespace AssetsTest
{

using Engine::Matrix4;

namespace
{

std::vector<Byte> readDemo(const std::string& _name)
{
    return readBinary(TestSupport::dataOut() + "/Meshes/" + _name);
}

Engine::sMeshData loadDemoMesh(const std::string& _name)
{
    const std::vector<Byte> file = readDemo(_name);
    Engine::sMeshData mesh;
    Engine::loadMesh("Meshes/" + _name, file.data(), file.size(), mesh);
    return mesh;
}

Engine::cAnimData loadDemoAnim(const std::string& _name)
{
    const std::vector<Byte> file = readDemo(_name);
    Engine::cAnimData anim;
    anim.parse(file.data(), file.size());
    return anim;
}

float maxDifference(const Matrix4& _a, const Matrix4& _b)
{
    float most = 0.0f;
    for (int e = 0; e < 16; ++e)
        most = std::max(most, std::fabs(_a.m[e] - _b.m[e]));
    return most;
}

}  // namespace

TEST(DemoModels, OneMeshForEveryVertexFormat)
{
    struct sCase
    {
        const char* file;
        Engine::ULong fvf;
        std::size_t bones;
    };
    const sCase cases[] = {
        {"cube.mesh", 0x12, 0},
        {"sign.mesh", 0x102, 0},
        {"crate.mesh", 0x112, 0},
        {"waver.mesh", 0x111C, 3},
    };
    for (const sCase& c : cases)
    {
        SCOPED_TRACE(c.file);
        const Engine::sMeshData mesh = loadDemoMesh(c.file);
        EXPECT_EQ(mesh.fvf, c.fvf);
        EXPECT_GT(mesh.triangle_count, 0u);
        EXPECT_EQ(mesh.bones.size(), c.bones);
    }
}

TEST(DemoModels, TheFiguresAnimationsDriveOneBoneATrack)
{
    const Engine::sMeshData mesh = loadDemoMesh("waver.mesh");
    for (const char* name : {"waver_wave.anim", "waver_rest.anim"})
    {
        SCOPED_TRACE(name);
        const Engine::cAnimData anim = loadDemoAnim(name);
        EXPECT_EQ(anim.getTrackCount(), mesh.bones.size());
        EXPECT_GT(anim.getLength(), 0.0f);
    }
}

TEST(DemoModels, TheRestingPoseGivesIdentitySkinMatrices)
{
    const Engine::sMeshData mesh = loadDemoMesh("waver.mesh");
    Engine::cAnimData rest = loadDemoAnim("waver_rest.anim");
    std::vector<Engine::UInt> hints(rest.getTrackCount(), 0);
    for (float t : {0.0f, 0.4f, 0.95f})
    {
        rest.setTime(t, &mesh.bones, hints.data());
        for (Engine::UInt bone = 0; bone < rest.getTrackCount(); ++bone)
            EXPECT_LT(maxDifference(rest.getFrame(bone), Matrix4()), 1e-4f)
                << "bone " << bone << " at " << t;
    }
}

TEST(DemoModels, TheWaveMovesTheForearmAndLoops)
{
    const Engine::sMeshData mesh = loadDemoMesh("waver.mesh");
    Engine::cAnimData wave = loadDemoAnim("waver_wave.anim");
    std::vector<Engine::UInt> hints(wave.getTrackCount(), 0);

    wave.setTime(0.0f, &mesh.bones, hints.data());
    const std::vector<Matrix4> start = wave.getFrames();
    wave.setTime(0.25f, &mesh.bones, hints.data());
    const std::vector<Matrix4> swung = wave.getFrames();
    wave.setTime(wave.getLength() - 1e-4f, &mesh.bones, hints.data());
    const std::vector<Matrix4> end = wave.getFrames();

    // The body stays; the raised arm's hand swings from one key to the next.
    EXPECT_LT(maxDifference(start[0], Matrix4()), 1e-6f);
    EXPECT_GT(maxDifference(start[2], swung[2]), 0.1f);
    EXPECT_GT(maxDifference(start[1], Matrix4()), 0.1f);
    // The last key is the first: the loop joins without a jump.
    for (std::size_t bone = 0; bone < start.size(); ++bone)
        EXPECT_LT(maxDifference(start[bone], end[bone]), 0.05f) << "bone " << bone;
}

}  // namespace AssetsTest
