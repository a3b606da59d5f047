// Texture atlases: "atlases.xml" and its maps read at the resource manager's
// construction, packed pictures served from their page, the atlas queries,
// damaged atlas data, and the page that the build packs from its own
// pictures. Page textures are ImageMagick-made fixtures (tests/fixtures/image
// and tests/fixtures/sprites, see make_fixtures.sh there); the documents are
// written here.

#include <cstdint>
#include <set>

#include "files/xml.h"
#include "graphics/texture.h"
#include "graphics_world.h"
#include "platform/image/image.h"
#include "support/test_paths.h"

namespace GraphicsTest
{

namespace
{

std::string xml(const std::string& _body)
{
    return "<?xml version=\"1.0\" encoding=\"UTF-8\"?>\n" + _body;
}

std::string page(const std::string& _inside)
{
    return "<Page>" + _inside + "</Page>";
}

std::string picture(const std::string& _inside)
{
    return "<Picture>" + _inside + "</Picture>";
}

class AtlasTest : public ::testing::Test
{
protected:
    void SetUp() override
    {
        world.writeData("Pages/Page_A.png", fixture("image", "png_rgba8.png"));
        world.writeData("pages/page_b.png", fixture("sprites", "checker_8x8.png"));
        world.writeData("ui/plain.png", fixture("sprites", "checker_8x8.png"));
    }

    // Two pages: the first written with back-slashes and capitals.
    void writeTwoPages()
    {
        world.writeData(
            "atlases.xml",
            xml("<Atlases>" + page("<Path>Pages\\Page_A.PNG</Path><Map>maps/a.xml</Map>") +
                page("<Path>pages/page_b.png</Path><Map>maps/b.xml</Map>") + "</Atlases>"));
        world.writeData(
            "maps/a.xml",
            xml("<Map>" +
                picture("<Name>UI\\Buttons\\OK.png</Name><Pos>1 2</Pos><Size>3 1</Size>") +
                // No size: the previous picture's stays.
                picture("<Name>ui/cancel.png</Name><Pos>0 1</Pos>") +
                // The same name again: the first region stays.
                picture("<Name>ui/buttons/ok.png</Name><Pos>4 2</Pos><Size>1 1</Size>") +
                "</Map>"));
        // Without position and size: (0, 0), not the other page's values.
        world.writeData("maps/b.xml",
                        xml("<Map>" + picture("<Name>UI/Logo.png</Name>") + "</Map>"));
    }

    cResourceManager& manager() { return *world.resources; }

    cGraphicsWorld world;
};

void expectRegion(const sAtlasItem& _item, Int _index, Vector2 _pos, Vector2 _size)
{
    EXPECT_EQ(_item.index, _index);
    EXPECT_EQ(_item.pos.x, _pos.x);
    EXPECT_EQ(_item.pos.y, _pos.y);
    EXPECT_EQ(_item.size.x, _size.x);
    EXPECT_EQ(_item.size.y, _size.y);
}

}  // namespace

TEST_F(AtlasTest, WithoutAtlasesEveryNameIsItsOwnFile)
{
    world.start();
    iResourcePtr plain = manager().getTexture("UI/Plain.png");
    EXPECT_EQ(plain->getName(), "ui/plain.png");
    EXPECT_FALSE(manager().isAtlasTexture(plain));
    EXPECT_FALSE(manager().isInAtlas("ui/plain.png"));
    EXPECT_FALSE(manager().isInAtlas(plain));
    EXPECT_FALSE(manager().isAtlasPage("ui/plain.png"));
    expectRegion(manager().getAtlasItem("ui/plain.png"), 0, Vector2(0, 0), Vector2(0, 0));
    EXPECT_FALSE(manager().isAtlasTexture(nullptr));
}

TEST_F(AtlasTest, APackedPictureIsServedFromItsFlaggedPage)
{
    writeTwoPages();
    world.start();

    iResourcePtr ok = manager().getTexture("ui/buttons/OK.png");
    iResourcePtr cancel = manager().getTexture("UI/CANCEL.PNG");
    ASSERT_EQ(ok, cancel);
    EXPECT_EQ(ok->getName(), "pages/page_a.png");
    EXPECT_EQ(ok->getRefCount(), 2);
    EXPECT_TRUE(static_cast<cTexture*>(ok)->isAtlas());
    EXPECT_TRUE(manager().isAtlasTexture(ok));

    // The picture names get no cache entry of their own.
    std::set<String> names;
    manager().collectResources(names);
    EXPECT_EQ(names.count("ui/buttons/ok.png"), 0u);
    EXPECT_EQ(names.count("ui/cancel.png"), 0u);
    EXPECT_EQ(names.count("pages/page_a.png"), 1u);

    // Regions: the page is 5 x 3 texels, so the first picture's texture
    // coordinates run from (1/5, 2/3) to (4/5, 1).
    const sAtlasItem& ok_item = manager().getAtlasItem("UI/BUTTONS/OK.PNG");
    expectRegion(ok_item, 0, Vector2(1, 2), Vector2(3, 1));
    const Point2& page_size = static_cast<cTexture*>(ok)->getSize();
    ASSERT_EQ(page_size, Point2(5, 3));
    EXPECT_FLOAT_EQ(ok_item.pos.x / Float(page_size.x), 0.2f);
    EXPECT_FLOAT_EQ(ok_item.pos.y / Float(page_size.y), 2.0f / 3.0f);
    EXPECT_FLOAT_EQ((ok_item.pos.x + ok_item.size.x) / Float(page_size.x), 0.8f);
    EXPECT_FLOAT_EQ((ok_item.pos.y + ok_item.size.y) / Float(page_size.y), 1.0f);
    expectRegion(manager().getAtlasItem("ui/cancel.png"), 0, Vector2(0, 1), Vector2(3, 1));

    iResourcePtr logo = manager().getTexture("ui/logo.png");
    EXPECT_EQ(logo->getName(), "pages/page_b.png");
    EXPECT_TRUE(manager().isAtlasTexture(logo));
    expectRegion(manager().getAtlasItem("ui/logo.png"), 1, Vector2(0, 0), Vector2(0, 0));

    // A page asked for by its own path is the same object, still flagged.
    iResourcePtr direct = manager().getTexture("pages/page_a.png");
    EXPECT_EQ(direct, ok);
    EXPECT_EQ(direct->getRefCount(), 3);
}

TEST_F(AtlasTest, QueriesAnswerOnTheStoredForms)
{
    writeTwoPages();
    world.start();

    EXPECT_TRUE(manager().isAtlasPage("pages/page_a.png"));
    EXPECT_TRUE(manager().isAtlasPage("pages/page_b.png"));
    // The argument is not normalised.
    EXPECT_FALSE(manager().isAtlasPage("Pages/Page_A.png"));
    EXPECT_FALSE(manager().isAtlasPage("pages\\page_a.png"));
    EXPECT_FALSE(manager().isAtlasPage("ui/logo.png"));

    EXPECT_TRUE(manager().isInAtlas("UI/Buttons/Ok.png"));
    EXPECT_TRUE(manager().isInAtlas("ui/logo.png"));
    EXPECT_FALSE(manager().isInAtlas("ui/plain.png"));
    // Back-slashes are turned into slashes in the map, not in a request.
    EXPECT_FALSE(manager().isInAtlas("ui\\logo.png"));
    expectRegion(manager().getAtlasItem("ui/none.png"), 0, Vector2(0, 0), Vector2(0, 0));

    // A resource is looked up by its name: a page is no packed picture.
    iResourcePtr page_texture = manager().getTexture("ui/logo.png");
    EXPECT_FALSE(manager().isInAtlas(page_texture));
    iResourcePtr plain = manager().getTexture("ui/plain.png");
    EXPECT_FALSE(manager().isAtlasTexture(plain));
    EXPECT_NE(errorOf([&] { manager().isInAtlas(iResourcePtr(nullptr)); })
                  .find("Bool cResourceManager::isInAtlas(iResourcePtr resource)"),
              std::string::npos);
}

// The list may copy nodes from another document: it is parsed inside the
// manager's constructor, and the copy loads that document through the
// resource cache, which the files layer must already reach by then. (A copy
// brings elements and attributes, not texts, so the page keeps its own.)
TEST_F(AtlasTest, AListThatCopiesFromAnotherDocumentIsReadWhileTheManagerIsBuilt)
{
    world.writeData("atlases.xml", xml("<Atlases>" +
                                       page("<Path>pages/page_b.png</Path><Map>maps/b.xml</Map>"
                                            "<Packed copy=\"maps/shared.xml|Packed\"/>") +
                                       "</Atlases>"));
    world.writeData("maps/shared.xml", xml("<Shared><Packed by=\"atlas_packer\"/></Shared>"));
    world.writeData(
        "maps/b.xml",
        xml("<Map>" + picture("<Name>ui/logo.png</Name><Pos>1 2</Pos><Size>3 4</Size>") +
            "</Map>"));
    ASSERT_EQ(errorOf([&] { world.start(); }), "");

    std::set<String> names;
    manager().collectResources(names);
    EXPECT_EQ(names.count("maps/shared.xml"), 1u);
    EXPECT_TRUE(manager().isAtlasPage("pages/page_b.png"));
    expectRegion(manager().getAtlasItem("ui/logo.png"), 0, Vector2(1, 2), Vector2(3, 4));
    iResourcePtr logo = manager().getTexture("ui/logo.png");
    EXPECT_EQ(logo->getName(), "pages/page_b.png");
    EXPECT_TRUE(manager().isAtlasTexture(logo));
}

// Damaged atlas data: an error that names the cause and the construction, or
// the entry is kept as the data says; never a crash or a leak.
struct sBadAtlas
{
    const char* label;
    std::string atlases;
    std::string map;
    // Empty when the manager is made; else a part of the error text it must hold.
    std::string error;
};

void PrintTo(const sBadAtlas& _bad, std::ostream* _out)
{
    *_out << _bad.label;
}

class BadAtlasTest : public AtlasTest, public ::testing::WithParamInterface<sBadAtlas>
{
};

TEST_P(BadAtlasTest, EndsInAClearErrorOrIsKept)
{
    const sBadAtlas& bad = GetParam();
    world.writeData("atlases.xml", bad.atlases);
    if (!bad.map.empty())
        world.writeData("maps/a.xml", bad.map);
    const std::string error = errorOf([&] { world.startServices(); });
    if (bad.error.empty())
    {
        EXPECT_EQ(error, "");
        ASSERT_TRUE(world.resources);
        world.makeGraphics();
        return;
    }
    EXPECT_FALSE(world.resources);
    EXPECT_NE(error.find(bad.error), std::string::npos) << error;
    EXPECT_EQ(linesOf(error).back(), "cResourceManager::cResourceManager()") << error;
}

const std::string kOnePage =
    xml("<Atlases>" + page("<Path>pages/page_b.png</Path><Map>maps/a.xml</Map>") + "</Atlases>");

INSTANTIATE_TEST_SUITE_P(
    Atlases, BadAtlasTest,
    ::testing::Values(
        sBadAtlas{"UnparsedList", "<Atlases><Page>", "", "atlases.xml"},
        sBadAtlas{"MissingMap",
                  xml("<A>" + page("<Path>p.png</Path><Map>maps/gone.xml</Map>") + "</A>"), "",
                  "File \"maps/gone.xml\" not found."},
        sBadAtlas{"NoMapElement", xml("<A>" + page("<Path>p.png</Path>") + "</A>"), "",
                  "File \"\" not found."},
        sBadAtlas{"UnparsedMap", kOnePage, "<Map><Picture>", "maps/a.xml"},
        sBadAtlas{"EmptyList", xml("<Atlases/>"), "", ""},
        sBadAtlas{
            "GarbageNumbers", kOnePage,
            xml("<M>" + picture("<Name>x.png</Name><Pos>left top</Pos><Size>-</Size>") + "</M>"),
            ""},
        // The list names itself as the map: its pages become nameless pictures.
        sBadAtlas{"ListAsItsOwnMap",
                  xml("<A>" + page("<Path>p.png</Path><Map>atlases.xml</Map>") + "</A>"), "", ""}),
    [](const ::testing::TestParamInfo<sBadAtlas>& _info) { return _info.param.label; });

TEST_F(AtlasTest, APageWithoutPathFailsWhenAPictureOfItIsAskedFor)
{
    world.writeData("atlases.xml", xml("<A>" + page("<Map>maps/a.xml</Map>") + "</A>"));
    world.writeData("maps/a.xml", xml("<M>" + picture("<Name>ui/x.png</Name>") + "</M>"));
    world.start();
    EXPECT_TRUE(manager().isInAtlas("ui/x.png"));
    EXPECT_TRUE(manager().isAtlasPage(""));
    const std::string error = errorOf([&] { manager().getTexture("ui/x.png"); });
    EXPECT_NE(error.find("File \"\" not found."), std::string::npos) << error;
}

TEST_F(AtlasTest, APageListedAsAPictureOfItselfIsLoadedOnce)
{
    world.writeData("atlases.xml", kOnePage);
    world.writeData("maps/a.xml",
                    xml("<M>" + picture("<Name>pages/page_b.png</Name><Size>8 8</Size>") + "</M>"));
    world.start();
    iResourcePtr texture = manager().getTexture("pages/page_b.png");
    EXPECT_EQ(texture->getName(), "pages/page_b.png");
    EXPECT_TRUE(manager().isAtlasTexture(texture));
}

// The page the build packs: each packed picture's region of the page holds
// exactly the picture the build drew.
TEST(BuiltAtlasTest, PackedBorderTilesAreFoundOnThePageTexelForTexel)
{
    cGraphicsWorld world;
    const std::string data = TestSupport::dataOut();
    const std::string page_bytes = readBytes(data + "/Textures/atlas_page_0.png");
    ASSERT_FALSE(page_bytes.empty());
    world.writeData("atlases.xml", readBytes(data + "/atlases.xml"));
    world.writeData("Textures/atlas_page_0.xml", readBytes(data + "/Textures/atlas_page_0.xml"));
    world.writeData("Textures/atlas_page_0.png", page_bytes);
    world.start();

    Platform::sImage page;
    std::string reason;
    ASSERT_TRUE(Platform::decodePng(page_bytes.data(), page_bytes.size(), page, reason)) << reason;

    for (const char* tile : {"border_left.png", "border_up.png"})
    {
        SCOPED_TRACE(tile);
        const String name = String("Textures/Packed/") + tile;
        iResourcePtr texture = world.resources->getTexture(name);
        EXPECT_EQ(texture->getName(), "textures/atlas_page_0.png");
        EXPECT_TRUE(world.resources->isAtlasTexture(texture));
        const sAtlasItem& item = world.resources->getAtlasItem(name);
        EXPECT_EQ(item.index, 0);
        const Point2& size = static_cast<cTexture*>(texture)->getSize();
        EXPECT_EQ(size, Point2(Int(page.info.width), Int(page.info.height)));

        const std::string tile_bytes = readBytes(data + "/Textures/" + tile);
        Platform::sImage picture;
        ASSERT_TRUE(Platform::decodePng(tile_bytes.data(), tile_bytes.size(), picture, reason));
        ASSERT_EQ(item.size.x, Float(picture.info.width));
        ASSERT_EQ(item.size.y, Float(picture.info.height));
        ASSERT_LE(item.pos.x + item.size.x, Float(size.x));
        ASSERT_LE(item.pos.y + item.size.y, Float(size.y));
        const UInt left = UInt(item.pos.x);
        const UInt top = UInt(item.pos.y);
        UInt differing = 0;
        for (UInt y = 0; y < picture.info.height; ++y)
        {
            for (UInt x = 0; x < picture.info.width; ++x)
            {
                if (page.pixels[(top + y) * page.info.width + left + x] !=
                    picture.pixels[y * picture.info.width + x])
                    ++differing;
            }
        }
        EXPECT_EQ(differing, 0u);
        texture->release();
    }
    // The tiles themselves stay pictures of their own, for the wrapping
    // full-screen border.
    EXPECT_FALSE(world.resources->isInAtlas("Textures/border_left.png"));
}

}  // namespace GraphicsTest
