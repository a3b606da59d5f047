// The resource log (written, read back, replayed in slices) and the resource
// report, on the Null device. Textures are ImageMagick-made fixtures
// (tests/fixtures/image and tests/fixtures/sprites, see make_fixtures.sh
// there); meshes are stand-ins that only answer their counts.

#include <map>
#include <memory>
#include <set>

#include "files/xml.h"
#include "graphics/mesh.h"
#include "graphics/texture.h"
#include "graphics_world.h"
#include "resources/resource_report.h"

namespace GraphicsTest
{

namespace
{

// A mesh that only has its counts, by name.
class cCountedMesh : public iMesh
{
public:
    struct sCounts
    {
        UInt vertices = 0;
        UInt triangles = 0;
        // Negative: no bone list.
        Int bones = -1;
    };
    // The map outlives each test, as it is static. A test fills it before asking the manager for a
    // mesh, because the constructor gets nothing but a name and finds its counts here.
    static std::map<String, sCounts>& table()
    {
        static std::map<String, sCounts> s_table;
        return s_table;
    }

    // A name without an entry makes at() throw std::out_of_range. The counts are copied, so later
    // changes to the table do not reach a mesh that already exists.
    explicit cCountedMesh(const String& _name) : iMesh(_name), m_counts(table().at(_name))
    {
        // The check keeps -1 away from the cast, which would turn it into an enormous size.
        if (m_counts.bones >= 0)
            m_bones.resize(std::size_t(m_counts.bones));
    }

    const ULong& getFVF() const override { return m_fvf; }
    // With null buffers, no vertex size and empty byte lists, the report can only take its numbers
    // from the count getters and the bone list.
    Platform::iGfxVertexBuffer* getVertexBuffer() const override { return nullptr; }
    Platform::iGfxIndexBuffer* getIndexBuffer() const override { return nullptr; }
    UInt getTriangleCount() const override { return m_counts.triangles; }
    UInt getVertexCount() const override { return m_counts.vertices; }
    UInt getVertexSize() const override { return 0; }
    const std::vector<Byte>& getIndices() const override { return m_bytes; }
    const std::vector<Byte>& getVertices() const override { return m_bytes; }
    void buildAdjacency() override {}
    // Null and an empty list mean different things: -1 bones gives null, a rigid mesh, while 0
    // bones gives a list of length 0, a skinned mesh without bones.
    const std::vector<Matrix4>* getBones() const override
    {
        return m_counts.bones >= 0 ? &m_bones : nullptr;
    }

private:
    sCounts m_counts;
    ULong m_fvf = 0;
    std::vector<Byte> m_bytes;
    std::vector<Matrix4> m_bones;
};

// Writes what the report writes into a file of the writable folder.
class cReportFile
{
public:
    explicit cReportFile(cGraphicsWorld& _world) : m_world(_world) {}
    std::string write()
    {
        {
            // The inner block destroys the file before it is read back, so nothing written can
            // still be waiting in an open file. The report only borrows the pointer; ownership
            // stays here.
            std::unique_ptr<iFile> file(m_world.files->create("report.txt", true));
            m_world.resources->report(file.get());
        }
        return readBytes(m_world.commonPath("report.txt").string());
    }

private:
    cGraphicsWorld& m_world;
};

// Every test gets its own world, and its cache holds neither of the two start-up documents, so
// counts and key sets can be compared exactly.
class ResourceLogTest : public ::testing::Test
{
protected:
    void SetUp() override
    {
        // The capitals are deliberate: the cache key of this picture is "pictures/cup.png", and
        // the tests expect that spelling in logs and reports.
        world.writeData("Pictures/Cup.png", fixture("image", "png_rgba8.png"));
        world.writeData("pictures/checker.png", fixture("sprites", "checker_8x8.png"));
        world.writeData("ui/menu.xml", "<menu/>");
        world.start();
        // The documents of the constants and the settings leave the cache,
        // so that it holds only what a test puts there.
        manager().releaseResource("sys/constants.xml");
        manager().releaseResource("sys/settings.xml");
    }

    cResourceManager& manager() { return *world.resources; }

    // Returned as a set, so two snapshots can be compared without regard to the order of loading.
    std::set<String> cachedNames()
    {
        std::set<String> names;
        manager().collectResources(names);
        return names;
    }

    // Returns the raw bytes of the file, so comparisons with utf16() also check the encoding and
    // the line ends.
    std::string writeLog(const String& _name)
    {
        manager().resourcesToLog(_name);
        return readBytes(world.commonPath(_name).string());
    }

    cGraphicsWorld world;
};

// Kept as narrow text and converted together with the rest by utf16(). Its line ends in a bare
// newline, whereas the report uses a carriage return and a newline.
const std::string kDeclaration = "<?xml version=\"1.0\" encoding=\"UTF-16\"?>\n";

}  // namespace

TEST_F(ResourceLogTest, AnEmptyCacheWritesTheBareLog)
{
    // Anything left in the cache would add a tag, so the bare log proves something only from an
    // empty cache.
    ASSERT_TRUE(cachedNames().empty());
    EXPECT_EQ(writeLog("logs/empty.xml"), utf16(kDeclaration + "<ResourceLog>\n</ResourceLog>"));
}

TEST_F(ResourceLogTest, EveryCachedResourceIsATagWithItsKeyAndType)
{
    // Both paths are asked for with capitals and must appear in the log in lower case. Type 0
    // stands for a texture and 1 for an XML document.
    manager().getTexture("Pictures/Cup.png");
    manager().getXML("UI/Menu.xml");
    EXPECT_EQ(
        writeLog("resources.xml"),
        utf16(kDeclaration + "<ResourceLog>\n" + "<Tag Path=\"pictures/cup.png\" Type=\"0\" />\n" +
              "<Tag Path=\"ui/menu.xml\" Type=\"1\" />\n" + "</ResourceLog>"));
}

TEST_F(ResourceLogTest, PathsWithMarkupCharactersSurviveAWriteAndARead)
{
    const std::string odd = "Pictures/Tom & Jerry's <\"best\">.png";
    world.addFile(odd, fixture("image", "png_rgba8.png"));
    iResourcePtr texture = manager().getTexture(odd);
    const String key = "pictures/tom & jerry's <\"best\">.png";
    EXPECT_EQ(texture->getName(), key);
    // Released at once, yet it stays cached and must still be logged: the log lists what the cache
    // holds, not what is in use.
    manager().getTexture("pictures/checker.png")->release();

    const std::string bytes = writeLog("odd.xml");
    EXPECT_NE(
        bytes.find(utf16("Path=\"pictures/tom &amp; jerry&apos;s &lt;&quot;best&quot;&gt;.png\"")),
        std::string::npos);

    // The texture has to leave the cache before the replay, otherwise finding its key afterwards
    // would prove nothing. Releasing alone does not remove it; clearUseless() drops it once no
    // reference is left.
    texture->release();
    manager().clearUseless();
    ASSERT_EQ(cachedNames().count(key), 0u);

    iXML* log = manager().getXML("odd.xml");
    // Two tags: the oddly named picture and the checker. The log's own document enters the cache
    // only now, after the log was written.
    ASSERT_EQ(log->getNodeCount(), 2u);
    manager().logToResources(log, 0, log->getNodeCount());
    EXPECT_EQ(cachedNames().count(key), 1u);
    EXPECT_EQ(cachedNames().count("pictures/checker.png"), 1u);
    // Loaded and given back at once.
    iResourcePtr again = manager().getTexture(key);
    // The one reference is the one just taken. A replay that kept its own would make this 2.
    EXPECT_EQ(again->getRefCount(), 1);
}

TEST_F(ResourceLogTest, ASliceLoadsOnlyItsEntriesOfKnownTypes)
{
    world.addFile("preload.xml",
                  "<ResourceLog>"
                  "<Tag Path=\"pictures/checker.png\" Type=\"0\"/>"
                  "<Tag Path=\"ui/menu.xml\" Type=\"1\"/>"
                  "<Tag Path=\"pictures/cup.png\" Type=\"7\"/>"
                  "<Tag Path=\"pictures/cup.png\" Type=\"8\"/>"
                  "<Tag Path=\"pictures/cup.png\" Type=\"\"/>"
                  "<Tag Path=\"pictures/cup.png\"/>"
                  "<Tag Path=\"pictures/cup.png\" Type=\"texture\"/>"
                  "</ResourceLog>");
    iXML* log = manager().getXML("preload.xml");
    // Taken after the log was loaded, because the log document is itself a cache entry.
    const std::set<String> before = cachedNames();

    // The end of a slice is exclusive, so 1 to 1 is empty and entry 1, ui/menu.xml, is not loaded.
    manager().logToResources(log, 1, 1);
    EXPECT_EQ(cachedNames(), before);

    // Entries past the last child are passed over.
    manager().logToResources(log, 0, 1);
    // Starts behind entry 1, so the menu stays out. Entries 2 to 6 all name cup.png with a type
    // that is unknown, empty, missing or not a number. Reading any of them as 0 would load it as a
    // texture, and the key would appear below.
    manager().logToResources(log, 2, 40);
    std::set<String> expected = before;
    expected.insert("pictures/checker.png");
    EXPECT_EQ(cachedNames(), expected);
    iResourcePtr checker = manager().getTexture("pictures/checker.png");
    // The slice gave its reference back, so only the one from the line above counts.
    EXPECT_EQ(checker->getRefCount(), 1);
}

TEST_F(ResourceLogTest, AnEntryThatCannotLoadStopsTheSliceAndKeepsWhatLoaded)
{
    world.addFile("preload.xml",
                  "<ResourceLog>"
                  "<Tag Path=\"pictures/checker.png\" Type=\"0\"/>"
                  "<Tag Path=\"pictures/gone.png\" Type=\"0\"/>"
                  "<Tag Path=\"ui/menu.xml\" Type=\"1\"/>"
                  "</ResourceLog>");
    iXML* log = manager().getXML("preload.xml");
    // Entry 0 loads, entry 1 names a file that does not exist, and entry 2 is never reached.
    const std::string error = errorOf([&] { manager().logToResources(log, 0, 3); });
    EXPECT_NE(error.find("File \"pictures/gone.png\" not found."), std::string::npos) << error;
    EXPECT_EQ(linesOf(error).back(),
              "void cResourceManager::logToResources(iXML *log, UInt from, UInt to)");
    // Nothing is rolled back: a caller that catches the error still has the entries loaded before
    // it.
    EXPECT_EQ(cachedNames().count("pictures/checker.png"), 1u);
    EXPECT_EQ(cachedNames().count("ui/menu.xml"), 0u);
}

TEST(ResourceReportLineTest, TextureLinesAlignTheirNames)
{
    // The size is width * height * 4 bytes in whole KiB, rounded down: 15 x 17 gives 1020 bytes
    // and so 0, while 16 x 16 gives 1024 and so 1. The characters that decide the tabs include the
    // leading space: " 64x128" has seven and " 128x128" eight.
    struct sCase
    {
        UInt width;
        UInt height;
        const char* line;
    } cases[] = {
        {8, 8, " 8x8\t\t'a.png' (0KiB)\r\n"},
        {1024, 1024, " 1024x1024\t'a.png' (4096KiB)\r\n"},
        // Seven characters get the second tab, eight do not.
        {64, 128, " 64x128\t\t'a.png' (32KiB)\r\n"},
        {128, 128, " 128x128\t'a.png' (64KiB)\r\n"},
        {15, 17, " 15x17\t\t'a.png' (0KiB)\r\n"},
        {16, 16, " 16x16\t\t'a.png' (1KiB)\r\n"},
    };
    for (const sCase& c : cases)
        EXPECT_EQ(textureReportLine("a.png", c.width, c.height), wideFromAscii(c.line))
            << c.width << "x" << c.height;
}

TEST(ResourceReportLineTest, MeshAndAnimationLines)
{
    // The flag, not the number, decides whether the bones part is written, so a rigid mesh has
    // none.
    EXPECT_EQ(meshReportLine("m/cube.mesh", 24, 12, false, 0),
              u" 'm/cube.mesh' vertex=24 triangle=12\r\n");
    EXPECT_EQ(meshReportLine("m/waver.mesh", 10, 8, true, 3),
              u" 'm/waver.mesh' vertex=10 triangle=8 bones=3\r\n");
    // A bone list without bones is still a skinned mesh.
    EXPECT_EQ(meshReportLine("m/empty.mesh", 0, 0, true, 0),
              u" 'm/empty.mesh' vertex=0 triangle=0 bones=0\r\n");
    // A track count and a key count of 0 are still written out.
    EXPECT_EQ(animationReportLine("m/wave.anim", 3, 17),
              u" 'm/wave.anim' track=3, key_count=17\r\n");
    EXPECT_EQ(animationReportLine("m/none.anim", 0, 0), u" 'm/none.anim' track=0, key_count=0\r\n");
}

TEST_F(ResourceLogTest, TheReportListsTexturesAndMeshesInOrderWithTheirSums)
{
    // The counts are chosen so that the orders differ: by name it would be big, cube, plane,
    // waver; by vertices big, cube, waver, plane; by bones waver comes before big. Two meshes have
    // no bone list, so both kinds of vertex sum are filled.
    cCountedMesh::table() = {
        {"meshes/cube.mesh", {24, 12, -1}},
        {"meshes/waver.mesh", {10, 8, 3}},
        {"meshes/big.mesh", {100, 50, 1}},
        {"meshes/plane.mesh", {4, 2, -1}},
    };
    for (const auto& [name, counts] : cCountedMesh::table())
        manager().getResource<cCountedMesh>(name);
    manager().getTexture("pictures/checker.png");
    manager().getTexture("Pictures/Cup.png");
    // Documents are not listed, only counted: this one is the "Xml count = 1" at the end.
    manager().getXML("ui/menu.xml");

    // Skinned meshes are summed apart: vertex_count is 24 + 4 = 28 for the two rigid ones,
    // anim_vertex_count 100 + 10 = 110, and bone_count 3 + 1 = 4. In the bone list the meshes
    // without bones come last. The textures take 256 and 60 bytes, hence 0KiB each and 0MiB
    // together.
    const std::string expected =
        "=============== TEXTURE LIST\r\n\r\n"
        " 8x8\t\t'pictures/checker.png' (0KiB)\r\n"
        " 5x3\t\t'pictures/cup.png' (0KiB)\r\n"
        "\r\n Texture count = 2, memory = 0MiB\r\n\r\n"
        "=============== MESH LIST\r\n\r\n"
        " 'meshes/big.mesh' vertex=100 triangle=50 bones=1\r\n"
        " 'meshes/cube.mesh' vertex=24 triangle=12\r\n"
        " 'meshes/waver.mesh' vertex=10 triangle=8 bones=3\r\n"
        " 'meshes/plane.mesh' vertex=4 triangle=2\r\n"
        "\r\n=============== MESH LIST( BONE SORT )\r\n\r\n"
        " 'meshes/waver.mesh' vertex=10 triangle=8 bones=3\r\n"
        " 'meshes/big.mesh' vertex=100 triangle=50 bones=1\r\n"
        " 'meshes/cube.mesh' vertex=24 triangle=12\r\n"
        " 'meshes/plane.mesh' vertex=4 triangle=2\r\n"
        "\r\n Mesh count = 4, vertex_count=28, anim_vertex_count=110, bone_count=4\r\n\r\n"
        "=============== ANIMATION LIST\r\n\r\n"
        "\r\n===============\r\n\r\n"
        "\r\n Font count = 0\r\n Sound count = 0\r\n Xml count = 1\r\n Done.";
    EXPECT_EQ(cReportFile(world).write(), utf16(expected));
}

TEST_F(ResourceLogTest, AnEmptyCacheReportsZeroes)
{
    // All headings and sums are written even when there is nothing to list.
    const std::string expected =
        "=============== TEXTURE LIST\r\n\r\n"
        "\r\n Texture count = 0, memory = 0MiB\r\n\r\n"
        "=============== MESH LIST\r\n\r\n"
        "\r\n=============== MESH LIST( BONE SORT )\r\n\r\n"
        "\r\n Mesh count = 0, vertex_count=0, anim_vertex_count=0, bone_count=0\r\n\r\n"
        "=============== ANIMATION LIST\r\n\r\n"
        "\r\n===============\r\n\r\n"
        "\r\n Font count = 0\r\n Sound count = 0\r\n Xml count = 0\r\n Done.";
    EXPECT_EQ(cReportFile(world).write(), utf16(expected));
    // A null file must end in an error that names the method.
    EXPECT_NE(errorOf([&] { manager().report(nullptr); }).find("report(iFile *file)"),
              std::string::npos);
}

TEST_F(ResourceLogTest, TheReportCountsRealAnimationsMeshesAndFonts)
{
    // tests/fixtures/assets (make_fixtures.sh there, Python's struct):
    // small.anim has three tracks of 2, 0 and 3 keys; quad_skinned.mesh four
    // vertices, two triangles and two bones.
    world.addFile("models/small.anim", fixture("assets", "small.anim"));
    world.addFile("models/quad_skinned.mesh", fixture("assets", "quad_skinned.mesh"));
    world.addFile("models/small.fnt", fixture("assets", "small.fnt"));
    manager().getAnimation("models/small.anim");
    manager().getMesh("models/quad_skinned.mesh");
    manager().getFont("models/small.fnt");

    // Only parts of the text are looked for, so whatever else these assets bring into the cache
    // does not matter.
    const std::string report = cReportFile(world).write();
    // The heading is part of the searched text, so the animation must be the first line below it.
    // Its key_count of 3 is the length of the longest track, not the sum 2 + 0 + 3 = 5.
    EXPECT_NE(report.find(utf16("=============== ANIMATION LIST\r\n\r\n"
                                " 'models/small.anim' track=3, key_count=3\r\n")),
              std::string::npos);
    EXPECT_NE(report.find(utf16(" 'models/quad_skinned.mesh' vertex=4 triangle=2 bones=2\r\n")),
              std::string::npos);
    EXPECT_NE(report.find(utf16(" Font count = 1\r\n")), std::string::npos);
}

}  // namespace GraphicsTest
