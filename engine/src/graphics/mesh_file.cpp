/*
 * Turns the bytes of a mesh file into vertex, index and bone arrays, and works out which triangles
 * share an edge. readMeshFormat picks the layout from the first eight bytes, then parseMesh walks
 * the whole source with a cSourceReader, whose reads all pass through the bounds check in take.
 * The arrays are copies, so the source buffer can be reused once parsing returns.
 * buildMeshAdjacency runs later, on a finished record alone.
 */
#include "graphics/mesh_file.h"

#include <algorithm>
#include <cstring>
#include <map>
#include <string>
#include <utility>

namespace Engine
{

namespace
{
const char* const kEndOfSource = "Unexpected end of source";
const char* const kInvalidFormat = "Invalid resource format";

ULong littleULong(const Byte* _p)
{
    // Each byte is widened before its shift, because a top byte of 0x80 or more shifted by 24 as a
    // signed int would overflow. The bytes 62 69 75 71 (hex) give 0x71756962, the resource tag.
    return ULong(_p[0]) | (ULong(_p[1]) << 8) | (ULong(_p[2]) << 16) | (ULong(_p[3]) << 24);
}

UInt16 littleUInt16(const Byte* _p)
{
    return UInt16(_p[0] | (_p[1] << 8));
}

Float floatFromBits(ULong _bits)
{
    Float value;
    // Copying the bits avoids reading a ULong through a Float pointer, which the aliasing rules
    // forbid.
    std::memcpy(&value, &_bits, sizeof value);
    return value;
}

Matrix4 readMatrix(cSourceReader& _in)
{
    Matrix4 matrix;
    for (Float& element : matrix.m)
        element = _in.readFloat();
    return matrix;
}
}  // namespace

const Byte* cSourceReader::take(std::size_t _count)
{
    // Compares with what is left instead of adding to m_pos: the sum could wrap for a huge count,
    // while the subtraction cannot, since m_pos never passes m_size.
    if (_count > m_size - m_pos)
        throw kEndOfSource;
    const Byte* p = m_data + m_pos;
    m_pos += _count;
    return p;
}

// Only checks; the position stays put, so the caller still has to take or read the records.
void cSourceReader::require(ULong _count, std::size_t _record_size) const
{
    // At most 2^32 records of a few dozen bytes: no overflow in 64 bits.
    const unsigned long long needed = (unsigned long long)_count * _record_size;
    if (needed > m_size - m_pos)
        throw kEndOfSource;
}

ULong cSourceReader::readULong()
{
    return littleULong(take(4));
}

Long cSourceReader::readLong()
{
    return Long(readULong());
}

UInt16 cSourceReader::readUInt16()
{
    return littleUInt16(take(2));
}

Float cSourceReader::readFloat()
{
    return floatFromBits(readULong());
}

void cSourceReader::readTag()
{
    if (readULong() != kResourceTag)
        throw kInvalidFormat;
}

void cSourceReader::skip(std::size_t _count)
{
    take(_count);
}

UInt getMeshVertexSize(ULong _fvf)
{
    switch (_fvf)
    {
        case MF_POSITION_NORMAL:
            return 24;
        case MF_POSITION_TEXTURE:
            return 20;
        case MF_POSITION_NORMAL_TEXTURE:
            return 32;
        case MF_SKINNED:
            return 48;
        // Callers use 0 as the sign of an unknown format, so a new layout needs its size here
        // before any file of it loads.
        default:
            return 0;
    }
}

ULong readMeshFormat(const String& _name, const Byte* _source, std::size_t _size)
{
    // Too short for the tag and the word: not a mesh file either.
    if (_size < 8 || littleULong(_source) != kResourceTag)
        throw std::string("Invalid mesh format. File:") + _name;
    const ULong fvf = littleULong(_source + 4);
    if (getMeshVertexSize(fvf) == 0)
        throw std::string("Undefined vertex format. Resource:") + _name;
    return fvf;
}

void parseMesh(const Byte* _source, std::size_t _size, ULong _fvf, sMeshData& _mesh)
{
    const UInt vertex_size = getMeshVertexSize(_fvf);
    if (vertex_size == 0)
        throw kInvalidFormat;

    cSourceReader in(_source, _size);
    sMeshData mesh;
    mesh.fvf = _fvf;
    in.readTag();
    in.skip(4);
    mesh.vertex_count = in.readULong();
    // An index count of 7 gives 2 triangles, so 12 index bytes are taken and the next tag must
    // follow them directly.
    mesh.triangle_count = in.readULong() / 3;
    in.readTag();

    in.require(mesh.vertex_count, vertex_size);
    // Cannot wrap, because require has just shown that this many bytes remain in the source.
    const std::size_t vertex_bytes = std::size_t(mesh.vertex_count) * vertex_size;
    const Byte* vertices = in.take(vertex_bytes);
    mesh.vertices.assign(vertices, vertices + vertex_bytes);
    in.readTag();

    in.require(mesh.triangle_count, 6);
    const std::size_t index_bytes = std::size_t(mesh.triangle_count) * 6;
    const Byte* indices = in.take(index_bytes);
    mesh.indices.assign(indices, indices + index_bytes);
    in.readTag();

    if (_fvf == MF_SKINNED)
    {
        const ULong bone_count = in.readULong();
        in.require(bone_count, 64);
        mesh.bones.resize(bone_count);
        for (Matrix4& bone : mesh.bones)
            bone = readMatrix(in);
        in.readTag();
    }

    // The device draws whatever the indices name: one past the vertices reads
    // outside the vertex buffer, one past the bones blends with a matrix that
    // nobody set.
    for (std::size_t i = 0; i < index_bytes; i += 2)
    {
        // With no vertices every index fails here, so an empty vertex block passes only together
        // with zero triangles.
        if (littleUInt16(&mesh.indices[i]) >= mesh.vertex_count)
            throw kInvalidFormat;
    }
    if (_fvf == MF_SKINNED)
    {
        for (std::size_t v = 0; v < vertex_bytes; v += vertex_size)
        {
            // All four indices are tested whatever their blend weights, so unused slots must hold
            // a valid bone number too.
            const Byte* bone_index = &mesh.vertices[v + kSkinnedBoneIndexOffset];
            for (int k = 0; k < 4; ++k)
            {
                if (bone_index[k] >= mesh.bones.size())
                    throw kInvalidFormat;
            }
        }
    }
    // Replaces every field, so bones of an earlier skinned mesh do not linger in the caller's
    // record.
    _mesh = std::move(mesh);
}

void loadMesh(const String& _name, const Byte* _source, std::size_t _size, sMeshData& _mesh)
{
    // The format is read before parseMesh starts, so a wrong tag or format word is reported with
    // the file's name.
    parseMesh(_source, _size, readMeshFormat(_name, _source, _size), _mesh);
}

void buildMeshAdjacency(const sMeshData& _mesh, std::vector<sMeshTriangle>& _adjacency)
{
    using tEdge = std::pair<UInt, UInt>;
    const UInt count = _mesh.triangle_count;
    _adjacency.resize(count);
    // A record made by hand may hold fewer indices than it counts.
    const UInt readable = UInt(std::min<std::size_t>(count, _mesh.indices.size() / 6));
    // Keyed by directed edge, and a multimap because several triangles may list the same one.
    // Triangles (0,1,2) and (0,1,3) both file under (0,1) and become neighbours there; (1,0,3)
    // files under (1,0) and would not match.
    std::multimap<tEdge, Int> edges;
    for (UInt i = 0; i < readable; ++i)
    {
        const Byte* p = &_mesh.indices[std::size_t(i) * 6];
        const UInt a = littleUInt16(p);
        const UInt b = littleUInt16(p + 2);
        const UInt c = littleUInt16(p + 4);
        sMeshTriangle& triangle = _adjacency[i];
        triangle.index = Int(i);
        triangle.vertices[0] = Int(a);
        triangle.vertices[1] = Int(b);
        triangle.vertices[2] = Int(c);
        edges.emplace(tEdge(a, b), Int(i));
        edges.emplace(tEdge(b, c), Int(i));
        edges.emplace(tEdge(c, a), Int(i));
    }
    for (UInt j = 0; j < readable; ++j)
    {
        sMeshTriangle& triangle = _adjacency[j];
        for (int e = 0; e < 3; ++e)
        {
            // The modulo closes the triangle: e = 2 pairs the third vertex with the first, the
            // same key as (c, a) above.
            const tEdge edge(UInt(triangle.vertices[e]), UInt(triangle.vertices[(e + 1) % 3]));
            auto range = edges.equal_range(edge);
            for (auto it = range.first; it != range.second; ++it)
            {
                // Every triangle finds its own entry too and must pass over it. Equal keys keep
                // insertion order, so the lowest-numbered other triangle wins.
                if (it->second != Int(j))
                {
                    triangle.neighbours[e] = it->second;
                    break;
                }
            }
        }
    }
}

}  // namespace Engine
