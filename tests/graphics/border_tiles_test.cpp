// The border tiles that tools/images/border_maker draws into Data/Textures
// at build time, loaded the way the full-screen bars load them: through the
// game's own constants, the file manager over the built Data folder and the
// resource manager, on the Null device.

#include "graphics/texture.h"
#include "graphics_world.h"
#include "platform/image/image.h"
#include "support/test_paths.h"

namespace GraphicsTest
{

TEST(GraphicsBorderTiles, TheGameNamesTilesThatExistAtTheirSize)
{
    cGraphicsWorld world;
    // The built Data folder is the data folder here.
    const std::string data_out = TestSupport::dataOut();
    const std::string exe_folder = data_out.substr(0, data_out.rfind('/') + 1);
    Platform::cNullGfx& null_gfx = world.null_gfx;
    null_gfx.setDisplayMode(1920, 1080);
    world.files = std::make_unique<cFileManager>(world.context, toWString(String(exe_folder)),
                                                 "pack", nullptr);
    world.resources = std::make_unique<cResourceManager>();
    world.constants = std::make_unique<cConstants>("sys/constants.xml");

    for (const char16_t* key : {u"left_border_texture", u"up_border_texture"})
    {
        String path;
        ASSERT_TRUE(world.constants->getPropertyT(u"graphics", key, path));
        WString size_key = WString(key) + u"_size";
        Vector3 size;
        ASSERT_TRUE(world.constants->getPropertyT(u"graphics", size_key, size));
        SCOPED_TRACE(path);
        std::vector<Byte> bytes;
        world.files->readFile(path, bytes);
        Platform::sImage image;
        std::string reason;
        ASSERT_TRUE(Platform::decodePng(bytes.data(), bytes.size(), image, reason)) << reason;
        EXPECT_EQ(Float(image.info.width), size.x);
        EXPECT_EQ(Float(image.info.height), size.y);
        // Opaque, so that nothing behind the bars shows through.
        for (std::uint32_t pixel : image.pixels)
            ASSERT_EQ(pixel >> 24, 0xFFu);
    }

    // The bars take both tiles: a window that does not fit the desktop goes
    // to full screen.
    world.desktop->work_area = Platform::sGfxRect{0, 0, 640, 480};
    world.graphics = std::make_unique<cGraphics>(world.context, new cFakeHost(world.desktop));
    EXPECT_TRUE(world.graphics->isFullscreen());
    EXPECT_TRUE(world.graphics->isBorderTextured());
    world.stop();
    EXPECT_EQ(null_gfx.countCalls("createTexture(64, 64"), 2u);
}

}  // namespace GraphicsTest
