// The font, mesh and animation resources as the resource manager makes them
// from files: the class a mesh gets, its device buffers across a reset, the
// errors a bad file ends in and the cache they leave alone. The files are the
// fixtures of tests/fixtures/assets, written with Python's struct module by
// make_fixtures.sh there (see its header for what each holds).

#include <cstring>
#include <set>

#include "graphics/animation.h"
#include "graphics/font.h"
#include "graphics/mesh.h"
#include "graphics_world.h"

namespace GraphicsTest
{

namespace
{

std::string assetFixture(const std::string& _name)
{
    return fixture("assets", _name);
}

// Each test runs in a world of its own, so the cache holds nothing that an earlier test loaded.
// SetUp puts the fixtures under Models/ before the world starts; a test that needs a broken file
// adds it to the running world itself.
class ModelResourcesTest : public ::testing::Test
{
protected:
    void SetUp() override
    {
        for (const char* name : {"small.fnt", "triangle_pn.mesh", "quad_pt.mesh",
                                 "quad_pnt_7.mesh", "quad_skinned.mesh", "empty_skinned.mesh",
                                 "small.anim"})
            world.writeData(std::string("Models/") + name, assetFixture(name));
        world.start();
    }

    cResourceManager& manager() { return *world.resources; }

    // The names of the cached resources under models/, as a set, so that two snapshots compare
    // equal whatever order the manager lists them in.
    std::set<String> cachedModels()
    {
        std::set<String> names;
        manager().collectResources(names);
        std::set<String> models;
        for (const String& name : names)
        {
            // With a start position of 0, rfind can match only at the front, which makes this a
            // prefix test. The prefix is in lower case because the manager keeps names that way: a
            // file asked for as Models/ is reported as models/.
            if (name.rfind("models/", 0) == 0)
                models.insert(name);
        }
        return models;
    }

    // The cast is unchecked, so the name must be that of a mesh. A load that fails leaves through
    // here as an error, which errorOf turns into text.
    iMesh* mesh(const char* _name)
    {
        return static_cast<iMesh*>(manager().getMesh(String("Models/") + _name));
    }

    // The bytes the device holds in the buffer.
    template <class Buffer>
    static std::vector<Byte> contents(Buffer* _buffer, std::size_t _size)
    {
        Byte* data = nullptr;
        EXPECT_TRUE(Platform::gfxSucceeded(_buffer->lock(0, 0, &data, 0)));
        // The copy is made before unlock, since the pointer is good only while the buffer is
        // locked. _size must not exceed the buffer.
        std::vector<Byte> bytes(data, data + _size);
        _buffer->unlock();
        return bytes;
    }

    cGraphicsWorld world;
};

TEST_F(ModelResourcesTest, EachVertexFormatMakesItsMeshWithFilledBuffers)
{
    struct sCase
    {
        const char* name;
        ULong fvf;
        UInt vertex_size;
        UInt vertices;
        UInt triangles;
        bool skinned;
    };
    // The vertex sizes follow from the format bits: 0x10 adds a normal of 12 bytes (0x102 takes
    // 20, 0x112 takes 32) and 0x100 a texture coordinate pair of 8 (0x12 takes 24, 0x112 takes
    // 32).
    const sCase cases[] = {
        {"triangle_pn.mesh", 0x12, 24, 3, 1, false},
        {"quad_pt.mesh", 0x102, 20, 4, 2, false},
        {"quad_pnt_7.mesh", 0x112, 32, 4, 2, false},
        {"quad_skinned.mesh", 0x111C, 48, 4, 2, true},
    };
    for (const sCase& c : cases)
    {
        SCOPED_TRACE(c.name);
        iMesh* m = mesh(c.name);
        EXPECT_EQ(m->getType(), RT_MESH);
        EXPECT_EQ(m->getFVF(), c.fvf);
        EXPECT_EQ(m->getVertexSize(), c.vertex_size);
        EXPECT_EQ(m->getVertexCount(), c.vertices);
        EXPECT_EQ(m->getTriangleCount(), c.triangles);
        // A null bone list is what marks a mesh as not skinned.
        EXPECT_EQ(m->getBones() != nullptr, c.skinned);
        ASSERT_NE(m->getVertexBuffer(), nullptr);
        ASSERT_NE(m->getIndexBuffer(), nullptr);
        EXPECT_EQ(contents(m->getVertexBuffer(), m->getVertices().size()), m->getVertices());
        EXPECT_EQ(contents(m->getIndexBuffer(), m->getIndices().size()), m->getIndices());
    }
    const std::vector<Matrix4>& bones = *mesh("quad_skinned.mesh")->getBones();
    ASSERT_EQ(bones.size(), 2u);
    // The second matrix is checked, not the first, so that a wrong step from one matrix to the
    // next would show.
    EXPECT_EQ(bones[1].m[12], 4.0f);
    EXPECT_EQ(bones[1].m[14], 6.0f);
}

TEST_F(ModelResourcesTest, MeshesGiveUpTheirBuffersAcrossAResetAndGetTheSameBytesBack)
{
    iMesh* m = mesh("quad_pnt_7.mesh");
    manager().preResetGraphics();
    EXPECT_EQ(m->getVertexBuffer(), nullptr);
    EXPECT_EQ(m->getIndexBuffer(), nullptr);
    // A second release in a row has nothing left to release.
    m->preUpdate();
    // The mesh object and its own copy of the bytes outlive the reset, so m stays valid and the
    // new buffers can be filled from that copy.
    manager().restoreGraphics();
    ASSERT_NE(m->getVertexBuffer(), nullptr);
    // 4 vertices of 32 bytes make 128; below, 2 triangles of 3 two-byte indices make 12.
    EXPECT_EQ(contents(m->getVertexBuffer(), 128), m->getVertices());
    EXPECT_EQ(contents(m->getIndexBuffer(), 12), m->getIndices());
}

TEST_F(ModelResourcesTest, AnEmptySkinnedMeshHasAnEmptyBoneListAndNothingToDraw)
{
    iMesh* m = mesh("empty_skinned.mesh");
    // Empty, but not null: the mesh still counts as skinned.
    ASSERT_NE(m->getBones(), nullptr);
    EXPECT_TRUE(m->getBones()->empty());
    // Nothing to put on the device: no buffers, so the renderer skips it.
    EXPECT_EQ(m->getVertexBuffer(), nullptr);
    EXPECT_EQ(m->getIndexBuffer(), nullptr);
    // A reset must not give buffers to a mesh that had none before it.
    manager().preResetGraphics();
    manager().restoreGraphics();
    EXPECT_EQ(m->getVertexBuffer(), nullptr);
}

TEST_F(ModelResourcesTest, BadFilesEndInTheirErrorAndLeaveTheCacheAsItWas)
{
    const std::string skinned = assetFixture("quad_skinned.mesh");
    std::string wrong_tag = skinned;
    wrong_tag[0] = 'x';
    std::string wrong_format = skinned;
    // The tag in front stays whole, so the load gets past it and fails on the vertex format.
    wrong_format[4] = 0x13;
    world.addFile("Models/wrong_tag.mesh", wrong_tag);
    world.addFile("Models/wrong_format.mesh", wrong_format);
    world.addFile("Models/cut.mesh", skinned.substr(0, 40));
    world.addFile("Models/cut_bones.mesh", skinned.substr(0, skinned.size() - 10));
    world.addFile("Models/cut.anim", assetFixture("small.anim").substr(0, 30));
    std::string not_font = assetFixture("small.fnt");
    // Only the first four bytes change; the rest is still the font's data.
    std::memcpy(not_font.data(), "\x66\x6F\x6E\x74", 4);
    world.addFile("Models/not_font.fnt", not_font);
    // One good mesh is cached before the snapshot, so the comparison at the end would show a lost
    // entry as well as one left behind by a bad file.
    mesh("quad_pt.mesh");
    const std::set<String> before = cachedModels();

    struct sCase
    {
        std::function<void()> load;
        const char* expected;
    };
    const sCase cases[] = {
        {[&] { mesh("wrong_tag.mesh"); }, "Invalid mesh format. File:models/wrong_tag.mesh"},
        {[&] { mesh("wrong_format.mesh"); },
         "Undefined vertex format. Resource:models/wrong_format.mesh"},
        {[&] { mesh("cut.mesh"); }, "Unexpected end of source"},
        {[&] { mesh("cut_bones.mesh"); }, "Unexpected end of source"},
        {[&] { manager().getAnimation("Models/cut.anim"); }, "Unexpected end of source"},
        {[&] { manager().getFont("Models/not_font.fnt"); },
         "Specified resourse (models/not_font.fnt) is not font."},
        {[&] { mesh("missing.mesh"); }, "missing.mesh"},
    };
    for (const sCase& c : cases)
    {
        SCOPED_TRACE(c.expected);
        const std::string error = errorOf(c.load);
        EXPECT_NE(error.find(c.expected), std::string::npos) << error;
    }
    // The trail names the loader inside the manager's getter.
    const std::string error = errorOf([&] { mesh("cut.mesh"); });
    // The innermost function comes first in the text, so a smaller position means a deeper call.
    EXPECT_LT(error.find("cMesh<_fvf>::cMesh"), error.find("iMesh * iMesh::create"));
    EXPECT_LT(error.find("iMesh * iMesh::create"), error.find("cResourceManager::getMesh"));
    EXPECT_EQ(cachedModels(), before);
}

TEST_F(ModelResourcesTest, FontsAndAnimationsAreSharedByName)
{
    cFont* font = static_cast<cFont*>(manager().getFont("Models/Small.fnt"));
    // The other spelling finds the same font, because names are compared without regard to case.
    EXPECT_EQ(manager().getFont("models/small.fnt"), font);
    EXPECT_EQ(font->getRefCount(), 2);
    EXPECT_EQ(font->getType(), RT_FONT);
    cFont::COORD coord;
    ASSERT_TRUE(font->getCharCoord(u'\u0411', coord));
    // Coordinates are fractions of the texture: 96 / 512 = 0.1875.
    EXPECT_FLOAT_EQ(coord.left, 96.0f / 512.0f);
    EXPECT_FALSE(font->isCharAvail(127));

    cAnimation* animation = static_cast<cAnimation*>(manager().getAnimation("Models/small.anim"));
    EXPECT_EQ(animation->getType(), RT_ANIMATION);
    EXPECT_EQ(animation->getTrackCount(), 3u);
    EXPECT_EQ(animation->getLength(), 2.0f);
    // One matrix and one hint for each of the three tracks.
    const std::vector<Matrix4> bones(3);
    UInt hints[3] = {};
    animation->setTime(-0.5f, &bones, hints);
    // A time before the start wraps round by the length: -0.5 + 2.0 = 1.5.
    EXPECT_EQ(animation->getTime(), 1.5f);
    EXPECT_NE(errorOf([&] { animation->getFrame(3); }).find("cAnimation::getFrame"),
              std::string::npos);
}

}  // namespace

}  // namespace GraphicsTest
