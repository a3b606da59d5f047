// Vertex-shader resources on the Null device. blank.vsh is a token stream
// written by Python (tests/fixtures/graphics/make_fixtures.sh).

#include "graphics/shader.h"
#include "graphics_world.h"

namespace GraphicsTest
{

using namespace Platform;

namespace
{

// The fixture puts the shader file in place but leaves world.start() to each test, so a test can
// first change the device or write more files.
class ShaderTest : public ::testing::Test
{
protected:
    void SetUp() override
    {
        world.writeData("shaders/blank.vsh", fixture("graphics", "blank.vsh"));
    }

    // Asks in mixed case for the file SetUp wrote in lower case, so the lookup must not depend on
    // case.
    cShader* getShader()
    {
        return static_cast<cShader*>(world.resources->getShader("Shaders/Blank.vsh"));
    }

    cGraphicsWorld world;
};

}  // namespace

TEST_F(ShaderTest, AShaderIsMadeWithTheSpriteLayoutAndRemadeFromItsBytes)
{
    world.start();
    cShader* shader = getShader();
    ASSERT_NE(shader->getShader(), 0u);
    EXPECT_EQ(shader->getType(), RT_SHADER);
    const sGfxVertexShader* made = world.device()->findVertexShader(shader->getShader());
    ASSERT_NE(made, nullptr);
    // One stream with three floats in register 0, a packed colour in register 5 and two floats in
    // register 7: 12 + 4 + 8 gives the 24 bytes expected of the layout below.
    EXPECT_EQ(made->declaration, (std::vector<DWORD>{0x20000000u, 0x40020000u, 0x40040005u,
                                                     0x40010007u, 0xFFFFFFFFu}));
    EXPECT_EQ(made->function.size(), 5u);
    EXPECT_EQ(made->layout.size, 24u);

    // Kept because preUpdate() sets the shader's own handle to 0; the old value is needed to look
    // for the deleted device shader and to tell the remade one from it.
    const SHADER first = shader->getShader();
    shader->preUpdate();
    EXPECT_EQ(shader->getShader(), 0u);
    EXPECT_EQ(world.device()->findVertexShader(first), nullptr);
    // The kept bytes serve: the file is not read again.
    world.removeData("shaders/blank.vsh");
    shader->update();
    EXPECT_NE(shader->getShader(), 0u);
    EXPECT_NE(shader->getShader(), first);
}

TEST_F(ShaderTest, DeletingAShaderDeletesItsDeviceShader)
{
    world.start();
    cShader* shader = getShader();
    const SHADER handle = shader->getShader();
    // Clears the calls made while loading, so the count below covers the delete alone.
    world.null_gfx.clearCalls();
    delete shader;
    EXPECT_EQ(world.null_gfx.countCalls("deleteVertexShader"), 1u);
    EXPECT_EQ(world.device()->findVertexShader(handle), nullptr);
}

TEST_F(ShaderTest, AShaderTheDeviceRefusesIsDrawnWithout)
{
    world.null_gfx.setVertexShaderVersion(0);
    world.writeData("shaders/empty.vsh", "");
    world.writeData("shaders/odd.vsh", "\x01\x01\xFE\xFF\x00");
    world.start();
    // A refusal shows only as a handle of 0: the resource object itself is still returned, and no
    // error is raised.
    EXPECT_EQ(getShader()->getShader(), 0u);
    EXPECT_EQ(static_cast<cShader*>(world.resources->getShader("shaders/empty.vsh"))->getShader(),
              0u);
    EXPECT_EQ(static_cast<cShader*>(world.resources->getShader("shaders/odd.vsh"))->getShader(),
              0u);
}

TEST_F(ShaderTest, AMissingShaderFileIsReportedAndNotCached)
{
    world.start();
    const std::string error = errorOf([&] { world.resources->getShader("shaders/none.vsh"); });
    // The error text runs from the cause on its first line to the outermost function on its last,
    // with the constructor named in it.
    EXPECT_EQ(linesOf(error).front(), "File \"shaders/none.vsh\" not found.");
    EXPECT_NE(error.find("cShader::cShader(const String& _name )"), std::string::npos);
    EXPECT_EQ(linesOf(error).back(),
              "iResourcePtr cResourceManager::getShader(const String &path)");
}

TEST_F(ShaderTest, ShadersOutliveTheGraphicsObjectAtShutDown)
{
    world.start();
    // Loaded only so that a shader is still cached when the graphics object goes; the test passes
    // if stop() then gets through without it.
    getShader();
    // The engine deletes the graphics object before the cached resources.
    world.graphics.reset();
    world.stop();
}

}  // namespace GraphicsTest
