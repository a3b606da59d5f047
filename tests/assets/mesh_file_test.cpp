// The mesh file: every vertex format, the skinned meshes' bones, the errors a
// broken file ends in, and the triangle adjacency.

#include "graphics/mesh_file.h"
#include "asset_test_support.h"

namespace AssetsTest
{

using Engine::sMeshData;

namespace
{

// The path is put together as "Meshes/" plus the name only for error texts; the bytes come from
// the fixture. The load is not wrapped in outcomeOf, so this helper is for fixtures that are
// expected to load.
sMeshData loadFixture(const std::string& _name)
{
    const std::vector<Byte> file = readFixture(_name);
    sMeshData mesh;
    Engine::loadMesh("Meshes/" + _name, file.data(), file.size(), mesh);
    return mesh;
}

// Loads under the fixed name Meshes/x.mesh, which the expected error texts repeat. A caller that
// passes _mesh can look afterwards at what the load left in it, whether it succeeded or not;
// without one the result is dropped.
sOutcome loadOutcome(const std::vector<Byte>& _file, sMeshData* _mesh = nullptr)
{
    sMeshData local;
    sMeshData& mesh = _mesh ? *_mesh : local;
    // A buffer of exactly the file's size, so a read past it is seen.
    const std::vector<Byte> exact(_file);
    return outcomeOf([&] { Engine::loadMesh("Meshes/x.mesh", exact.data(), exact.size(), mesh); });
}

// Overwrites four bytes in place, lowest byte first: 0x71756962 is stored as 62 69 75 71. The file
// is not grown, so _at + 3 must already lie inside it.
void putULong(std::vector<Byte>& _file, std::size_t _at, std::uint32_t _value)
{
    for (int i = 0; i < 4; ++i)
        _file[_at + i] = Byte(_value >> (8 * i));
}

// _i counts indices, not bytes: index 5 is read from bytes 10 and 11, low byte first. The caller
// keeps _i below half the size of the block.
std::uint16_t indexAt(const sMeshData& _mesh, std::size_t _i)
{
    return std::uint16_t(_mesh.indices[2 * _i] | (_mesh.indices[2 * _i + 1] << 8));
}

// A mesh record of the given triangles, for the adjacency.
sMeshData triangles(const std::vector<std::uint16_t>& _indices)
{
    sMeshData mesh;
    // Whole triangles only, three indices each. The vertex count and the vertex block are not
    // filled in, so the adjacency has nothing but the indices to work from.
    mesh.triangle_count = Engine::UInt(_indices.size() / 3);
    cBytes b;
    for (std::uint16_t i : _indices)
        b.u16(i);
    mesh.indices = b.bytes();
    return mesh;
}

}  // namespace

TEST(MeshFile, EveryVertexFormatLoadsWithItsVertexSize)
{
    // Fixtures of make_fixtures.sh, written with Python's struct.
    struct sCase
    {
        const char* file;
        Engine::ULong fvf;
        Engine::UInt vertex_size;
        Engine::UInt vertices;
        Engine::UInt triangles;
        std::size_t bones;
    };
    // The block sizes follow from the counts: quad_skinned.mesh has 4 x 48 = 192 bytes of vertices
    // and 2 x 6 = 12 bytes of indices. The last case shows that a skinned format with no bones is
    // accepted as long as there are no vertices to bind.
    const sCase cases[] = {
        {"triangle_pn.mesh", 0x12, 24, 3, 1, 0},     {"quad_pt.mesh", 0x102, 20, 4, 2, 0},
        {"quad_pnt_7.mesh", 0x112, 32, 4, 2, 0},     {"quad_skinned.mesh", 0x111C, 48, 4, 2, 2},
        {"empty_skinned.mesh", 0x111C, 48, 0, 0, 0},
    };
    for (const sCase& c : cases)
    {
        SCOPED_TRACE(c.file);
        const sMeshData mesh = loadFixture(c.file);
        EXPECT_EQ(mesh.fvf, c.fvf);
        EXPECT_EQ(Engine::getMeshVertexSize(c.fvf), c.vertex_size);
        EXPECT_EQ(mesh.vertex_count, c.vertices);
        EXPECT_EQ(mesh.triangle_count, c.triangles);
        EXPECT_EQ(mesh.vertices.size(), std::size_t(c.vertices) * c.vertex_size);
        EXPECT_EQ(mesh.indices.size(), std::size_t(c.triangles) * 6);
        EXPECT_EQ(mesh.bones.size(), c.bones);
    }
    // An unknown format word has vertex size 0; a file with this same word is refused in
    // BrokenFilesEndInTheirError.
    EXPECT_EQ(Engine::getMeshVertexSize(0x113), 0u);
}

TEST(MeshFile, AnIndexCountOfSevenGivesTwoTriangles)
{
    // quad_pnt_7.mesh: index count 7, a 12-byte index block, the tag right
    // after it and five stray bytes after the last tag.
    const sMeshData mesh = loadFixture("quad_pnt_7.mesh");
    ASSERT_EQ(mesh.triangle_count, 2u);
    const std::uint16_t expected[6] = {0, 1, 2, 0, 2, 3};
    for (std::size_t i = 0; i < 6; ++i)
        EXPECT_EQ(indexAt(mesh, i), expected[i]);
    // The vertex block as written: the last vertex's u and v.
    float u, v;
    // The vertices are raw bytes, so the floats are copied out rather than read through a cast
    // pointer. For the last of four 32-byte vertices u is at byte 120 and v at 124, the final four
    // bytes of the block, so a shifted or short block would show here.
    std::memcpy(&u, &mesh.vertices[3 * 32 + 24], 4);
    std::memcpy(&v, &mesh.vertices[3 * 32 + 28], 4);
    EXPECT_EQ(u, 1.0f);
    EXPECT_EQ(v, 1.0f);
}

TEST(MeshFile, SkinnedMeshesKeepTheirBindMatrices)
{
    const sMeshData mesh = loadFixture("quad_skinned.mesh");
    ASSERT_EQ(mesh.bones.size(), 2u);
    // The two bones are checked at different elements with different values, so exchanged matrices
    // would be noticed. Elements (0, 0) and (3, 3) are the two ends of the second matrix, which a
    // wrong step between matrices would miss.
    EXPECT_EQ(mesh.bones[0].at(3, 0), 1.0f);
    EXPECT_EQ(mesh.bones[0].at(3, 2), 3.0f);
    EXPECT_EQ(mesh.bones[1].at(3, 1), 5.0f);
    EXPECT_EQ(mesh.bones[1].at(0, 0), 1.0f);
    EXPECT_EQ(mesh.bones[1].at(3, 3), 1.0f);
    // The second vertex is bound to bones 1 and 1.
    EXPECT_EQ(mesh.vertices[48 + Engine::kSkinnedBoneIndexOffset], 1);
}

// Each case is a good fixture with one thing changed, or a cut one, so the error can be put down
// to that change alone.
TEST(MeshFile, BrokenFilesEndInTheirError)
{
    const std::vector<Byte> quad = readFixture("quad_pnt_7.mesh");
    const std::vector<Byte> skinned = readFixture("quad_skinned.mesh");
    // Offsets in quad_pnt_7.mesh: vertices at 20, 4 x 32 bytes; tag at 148;
    // indices at 152.
    auto edited = [](std::vector<Byte> _file, std::size_t _at, std::uint32_t _value)
    {
        // _file is a copy, so quad and skinned stay intact for the cases that follow.
        putULong(_file, _at, _value);
        return _file;
    };
    std::vector<Byte> index_past_vertices = quad;
    index_past_vertices[152 + 2 * 5] = 4;  // the sixth index names vertex 4 of 4
    std::vector<Byte> bone_past_bones = skinned;
    // The byte changed is the fourth bone index of the third vertex, which starts at 20 + 2 x 48 =
    // 116. With two bones the highest valid index is 1.
    bone_past_bones[20 + 2 * 48 + Engine::kSkinnedBoneIndexOffset + 3] = 2;  // bone 2 of 2
    // 60 bytes hold the 20 bytes before the vertices and 40 of the 128 bytes of vertices: one
    // whole vertex and a quarter of the next.
    std::vector<Byte> cut_in_vertices(quad.begin(), quad.begin() + 60);
    std::vector<Byte> cut_in_bones(skinned.begin(), skinned.end() - 30);

    struct sCase
    {
        const char* what;
        std::vector<Byte> file;
        sOutcome::eKind kind;
        std::string text;
    };
    // Errors in the opening tag or the format word name the file in their text, while the later
    // ones give a fixed text. The huge counts must be held against the bytes that are left before
    // memory is taken for them, or the load could end in a failed allocation instead of the end of
    // the source.
    const sCase cases[] = {
        {"first bytes not the tag", edited(quad, 0, 0x71756963), sOutcome::STD_STRING,
         "Invalid mesh format. File:Meshes/x.mesh"},
        {"tag in reading order", edited(quad, 0, 0x62697571), sOutcome::STD_STRING,
         "Invalid mesh format. File:Meshes/x.mesh"},
        {"empty file", {}, sOutcome::STD_STRING, "Invalid mesh format. File:Meshes/x.mesh"},
        {"tag alone", std::vector<Byte>(quad.begin(), quad.begin() + 4), sOutcome::STD_STRING,
         "Invalid mesh format. File:Meshes/x.mesh"},
        {"format word 0x113", edited(quad, 4, 0x113), sOutcome::STD_STRING,
         "Undefined vertex format. Resource:Meshes/x.mesh"},
        {"cut inside the vertex block", cut_in_vertices, sOutcome::C_STRING, kEndOfSource},
        {"cut inside the bones", cut_in_bones, sOutcome::C_STRING, kEndOfSource},
        {"wrong tag between vertices and indices", edited(quad, 148, 0), sOutcome::C_STRING,
         kInvalidFormat},
        {"wrong tag after the counts", edited(quad, 16, 0x71756962 + 1), sOutcome::C_STRING,
         kInvalidFormat},
        {"vertex count far past the data", edited(quad, 8, 0xFFFFFFFF), sOutcome::C_STRING,
         kEndOfSource},
        {"index count far past the data", edited(quad, 12, 0xFFFFFFFF), sOutcome::C_STRING,
         kEndOfSource},
        {"bone count far past the data", edited(skinned, 20 + 4 * 48 + 4 + 12 + 4, 0x10000000),
         sOutcome::C_STRING, kEndOfSource},
        {"index past the vertices", index_past_vertices, sOutcome::C_STRING, kInvalidFormat},
        {"bone index past the bones", bone_past_bones, sOutcome::C_STRING, kInvalidFormat},
    };
    for (const sCase& c : cases)
    {
        SCOPED_TRACE(c.what);
        const sOutcome outcome = loadOutcome(c.file);
        EXPECT_EQ(outcome.kind, c.kind);
        EXPECT_EQ(outcome.text, c.text);
    }
}

TEST(MeshFile, ASkinnedMeshWithoutBonesCannotBindItsVertices)
{
    // quad_skinned.mesh with its bone count set to 0 and the bones cut: its
    // vertices name bones that do not exist.
    std::vector<Byte> file = readFixture("quad_skinned.mesh");
    const std::size_t bones_at = 20 + 4 * 48 + 4 + 12 + 4;
    // The bone count sits at 20 + 192 + 4 + 12 + 4 = 232, and everything up to byte 236 is kept,
    // so the count itself survives the cut.
    file.resize(bones_at + 4);
    putULong(file, bones_at, 0);
    cBytes tag;
    tag.tag();
    // The closing tag is put back so that the file is complete in form; without it the load could
    // end for lack of data and the bone indices would not be what is tested.
    file.insert(file.end(), tag.bytes().begin(), tag.bytes().end());
    EXPECT_EQ(loadOutcome(file).text, kInvalidFormat);
}

TEST(MeshFile, AFailedParseKeepsTheMeshItHad)
{
    sMeshData mesh = loadFixture("quad_skinned.mesh");
    std::vector<Byte> broken = readFixture("quad_pnt_7.mesh");
    // 100 bytes end inside the vertex block, after the format and the counts have been read. The
    // old mesh can only survive if the load leaves its target alone until the whole file has been
    // accepted.
    broken.resize(100);
    EXPECT_EQ(loadOutcome(broken, &mesh).text, kEndOfSource);
    EXPECT_EQ(mesh.fvf, 0x111Cu);
    EXPECT_EQ(mesh.bones.size(), 2u);
    EXPECT_EQ(mesh.vertices.size(), 4u * 48);
}

TEST(MeshFile, EveryTruncationEndsInAnError)
{
    for (const char* name : {"quad_skinned.mesh", "quad_pnt_7.mesh", "triangle_pn.mesh"})
    {
        const std::vector<Byte> file = readFixture(name);
        // The stray bytes after the last tag of quad_pnt_7.mesh are not read.
        const std::size_t needed = file.size() - (std::string(name) == "quad_pnt_7.mesh" ? 5 : 0);
        // Cuts that only shorten the stray bytes would still load, so the loop stops just before
        // the first size that is enough.
        for (std::size_t size = 0; size < needed; ++size)
        {
            SCOPED_TRACE(std::string(name) + " cut to " + std::to_string(size));
            const sOutcome outcome =
                loadOutcome(std::vector<Byte>(file.begin(), file.begin() + std::ptrdiff_t(size)));
            // The tag and the format word, eight bytes together, are needed before a file counts
            // as a mesh at all; from there on a cut is reported as missing data.
            if (size < 8)
                EXPECT_EQ(outcome.text, "Invalid mesh format. File:Meshes/x.mesh");
            else
                EXPECT_EQ(outcome.text, kEndOfSource);
        }
    }
}

// Some flips give another valid header: one bit turns 0x112 into 0x102 or 0x12, whose vertices are
// shorter, so the next tag is looked for inside the vertex block. Others change only a coordinate
// and load as before.
TEST(MeshFile, FlippedBitsNeverLeadOutsideTheData)
{
    for (const char* name : {"quad_skinned.mesh", "quad_pnt_7.mesh"})
    {
        SCOPED_TRACE(name);
        forEachBitFlip(
            readFixture(name),
            [](const std::vector<Byte>& _file, std::size_t _bit)
            {
                sMeshData mesh;
                const sOutcome outcome = loadOutcome(_file, &mesh);
                if (outcome.kind == sOutcome::OK)
                {
                    // What loads is consistent: the sizes agree with the counts and
                    // every index names a vertex.
                    EXPECT_EQ(mesh.vertices.size(),
                              std::size_t(mesh.vertex_count) * Engine::getMeshVertexSize(mesh.fvf));
                    // The loop below relies on this size. A failed ASSERT leaves only the lambda,
                    // so the remaining flips are still tried.
                    ASSERT_EQ(mesh.indices.size(), std::size_t(mesh.triangle_count) * 6);
                    for (std::size_t i = 0; i < mesh.indices.size() / 2; ++i)
                        EXPECT_LT(indexAt(mesh, i), mesh.vertex_count) << "bit " << _bit;
                    return;
                }
                // Any other text fails the test, so a flipped count may not surface as some
                // different kind of failure.
                EXPECT_TRUE(outcome.text == kEndOfSource || outcome.text == kInvalidFormat ||
                            outcome.text == "Invalid mesh format. File:Meshes/x.mesh" ||
                            outcome.text == "Undefined vertex format. Resource:Meshes/x.mesh")
                    << "bit " << _bit << ": " << outcome.text;
            });
    }
}

TEST(MeshFile, NeighboursShareAnEdgeListedInTheSameOrder)
{
    {
        const sMeshData mesh = triangles({0, 1, 2, 0, 1, 3});
        std::vector<Engine::sMeshTriangle> adjacency;
        Engine::buildMeshAdjacency(mesh, adjacency);
        ASSERT_EQ(adjacency.size(), 2u);
        EXPECT_EQ(adjacency[0].index, 0);
        // neighbours[e] belongs to the edge from vertex e to the next one. Both triangles list 0,
        // 1 first, so edge 0 of each names the other.
        EXPECT_EQ(adjacency[0].neighbours[0], 1);
        EXPECT_EQ(adjacency[1].index, 1);
        EXPECT_EQ(adjacency[1].neighbours[0], 0);
        EXPECT_EQ(adjacency[1].vertices[2], 3);
        // An edge without a partner reads 0 in a fresh record, the same value as a link to
        // triangle 0, so the number alone does not tell the two apart.
        EXPECT_EQ(adjacency[0].neighbours[1], 0);
        EXPECT_EQ(adjacency[0].neighbours[2], 0);
    }
    {
        // The shared edge runs the other way in the second triangle.
        const sMeshData mesh = triangles({0, 1, 2, 1, 0, 3});
        std::vector<Engine::sMeshTriangle> adjacency;
        Engine::buildMeshAdjacency(mesh, adjacency);
        ASSERT_EQ(adjacency.size(), 2u);
        // Only the first triangle's edge 0 can tell here: had the reversed edge matched, it would
        // hold 1, while the second triangle's would be 0 either way.
        for (const Engine::sMeshTriangle& t : adjacency)
            for (int e = 0; e < 3; ++e)
                EXPECT_EQ(t.neighbours[e], 0);
    }
    {
        // Records already there keep a neighbour field no edge sets.
        const sMeshData mesh = triangles({0, 1, 2, 0, 1, 3});
        // The vector starts with one record and grows to two. Edge 2 of the first triangle, from
        // vertex 2 to 0, has no partner, so its 42 stays, while the added record starts at 0. A
        // caller that wants no old values passes an empty vector.
        std::vector<Engine::sMeshTriangle> adjacency(1);
        adjacency[0].neighbours[2] = 42;
        Engine::buildMeshAdjacency(mesh, adjacency);
        EXPECT_EQ(adjacency[0].neighbours[2], 42);
        EXPECT_EQ(adjacency[1].neighbours[2], 0);
    }
}

}  // namespace AssetsTest
