#pragma once
// The engine's binary mesh file: an indexed triangle list in one of four
// vertex layouts, and for the skinned layout the bind matrix of every bone.
// Parsing gives plain records; the mesh resource keeps them and makes its
// device buffers from them.
//
// Also the running-position reader that every binary resource file of the
// engine's own formats is parsed with (fonts, meshes, animations).
//
// Nothing here adds to the call-stack text: the resource that loads a file
// guards the call, so the trail names the loader as the resource's own method.

#include <cstddef>
#include <vector>

#include "base/engine_string.h"
#include "base/math_types.h"
#include "base/types.h"

namespace Engine
{

// The four-character constant "quib" (q in the most significant byte), so its
// bytes in file order are b, i, u, q. It opens and closes the blocks of mesh
// and animation files.
constexpr ULong kResourceTag = 0x71756962u;

// Reads little-endian fields at a running position that never passes the end
// of the data: a field that would end past it throws the C string
// "Unexpected end of source", a tag that differs "Invalid resource format".
class cSourceReader
{
public:
    cSourceReader(const Byte* _data, std::size_t _size) : m_data(_data), m_size(_size) {}

    ULong readULong();
    Long readLong();
    UInt16 readUInt16();
    Float readFloat();
    void readTag();
    void skip(std::size_t _count);
    // The next _count bytes; the position moves past them.
    const Byte* take(std::size_t _count);
    // Throws unless _count records of _record_size bytes are left. Made before
    // anything is sized to a count from the file, so that a hostile count
    // ends in the error instead of a huge allocation.
    void require(ULong _count, std::size_t _record_size) const;

    std::size_t getPosition() const { return m_pos; }
    std::size_t getRemaining() const { return m_size - m_pos; }

private:
    const Byte* m_data;
    std::size_t m_size;
    std::size_t m_pos = 0;
};

// Vertex format words: Direct3D flexible-vertex-format flags, handed to the
// device unchanged.
enum eMeshFormat : ULong
{
    MF_POSITION_NORMAL = 0x12,
    MF_POSITION_TEXTURE = 0x102,
    MF_POSITION_NORMAL_TEXTURE = 0x112,
    // Position, three blend weights, four bone indices (bytes), normal, u, v.
    MF_SKINNED = 0x111C,
};

// 24, 20, 32 or 48 bytes; 0 for a word that is none of the four.
UInt getMeshVertexSize(ULong _fvf);

// Byte offset of the four bone indices inside a skinned vertex.
constexpr std::size_t kSkinnedBoneIndexOffset = 24;

struct sMeshData
{
    ULong fvf = 0;
    UInt vertex_count = 0;
    // The file's index count divided by 3; a remainder is dropped.
    UInt triangle_count = 0;
    // vertex_count records of getMeshVertexSize(fvf) bytes, as in the file.
    std::vector<Byte> vertices;
    // Three little-endian 16-bit vertex indices per triangle.
    std::vector<Byte> indices;
    // The bind matrix of every bone, in file order; skinned meshes only.
    std::vector<Matrix4> bones;
};

// Checks what decides the class of a mesh: the tag at offset 0 and the
// format word at offset 4, which it returns. Throws the standard strings
// "Invalid mesh format. File:" + name (also for a file too short to hold
// both) and "Undefined vertex format. Resource:" + name.
ULong readMeshFormat(const String& _name, const Byte* _source, std::size_t _size);

// Parses the whole file from its first byte as a mesh of the format _fvf
// (the file's own format word is skipped). Every vertex index must lie below
// the vertex count and every bone index of a skinned vertex below the bone
// count; a file that breaks this throws "Invalid resource format". On an
// error _mesh is left as it was.
void parseMesh(const Byte* _source, std::size_t _size, ULong _fvf, sMeshData& _mesh);

// readMeshFormat, then parseMesh with the format found.
void loadMesh(const String& _name, const Byte* _source, std::size_t _size, sMeshData& _mesh);

// One triangle's neighbours: the triangle across the edge from its first to
// its second vertex, from the second to the third and from the third to the
// first.
struct sMeshTriangle
{
    Int index = 0;
    Int neighbours[3] = {0, 0, 0};
    Int vertices[3] = {0, 0, 0};
};

// Sizes _adjacency to the triangle count (records already there keep their
// values) and finds each triangle's neighbours. Two triangles are neighbours
// across an edge only when both list its two vertices in the same order; an
// edge without a neighbour keeps the value it had.
void buildMeshAdjacency(const sMeshData& _mesh, std::vector<sMeshTriangle>& _adjacency);

}  // namespace Engine
