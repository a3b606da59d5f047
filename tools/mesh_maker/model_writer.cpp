/*
 * Builds box and quad geometry in memory and turns models and animations into the engine's binary
 * layouts. sModel::addBox places six faces through addQuad, which appends vertices and indices to
 * the model. encodeMesh and encodeAnimation then walk the finished data in file order and push
 * every field through a cWriter, closing each section with the resource tag. They return the bytes
 * and touch no files, so the caller can parse the result before it saves anything. translation and
 * rotationZ make the matrices that callers use for bones and keys.
 */
#include "model_writer.h"

#include <cmath>
#include <cstring>
#include <stdexcept>

#include "graphics/mesh_file.h"

namespace MeshMaker
{

using Engine::Vector3;

namespace
{

Vector3 add(const Vector3& _a, const Vector3& _b)
{
    return Vector3(_a.x + _b.x, _a.y + _b.y, _a.z + _b.z);
}
Vector3 sub(const Vector3& _a, const Vector3& _b)
{
    return Vector3(_a.x - _b.x, _a.y - _b.y, _a.z - _b.z);
}

// Only appends, so the order of the put calls is the file layout. Nothing is padded or aligned.
class cWriter
{
public:
    void putULong(std::uint32_t _value)
    {
        // The low byte goes first whatever the host's byte order: 0x00010203 is stored as 03 02 01
        // 00.
        for (int shift = 0; shift < 32; shift += 8)
            m_bytes.push_back(std::uint8_t(_value >> shift));
    }
    void putUInt16(std::uint16_t _value)
    {
        m_bytes.push_back(std::uint8_t(_value));
        m_bytes.push_back(std::uint8_t(_value >> 8));
    }
    void putByte(std::uint8_t _value) { m_bytes.push_back(_value); }
    void putFloat(float _value)
    {
        std::uint32_t bits;
        // Copying the bits is the defined way to read a float as an integer; a cast pointer would
        // break the aliasing rules.
        std::memcpy(&bits, &_value, sizeof bits);
        putULong(bits);
    }
    void putVector(const Vector3& _v)
    {
        putFloat(_v.x);
        putFloat(_v.y);
        putFloat(_v.z);
    }
    void putMatrix(const Engine::Matrix4& _m)
    {
        for (float element : _m.m)
            putFloat(element);
    }
    void putTag() { putULong(Engine::kResourceTag); }
    // A mutable reference, so that the encoders can move the buffer out when they are done.
    std::vector<std::uint8_t>& bytes() { return m_bytes; }

private:
    std::vector<std::uint8_t> m_bytes;
};

// Writes only the fields that the format has, always in the order position, weights, bones,
// normal, u and v. That makes 24 bytes with a normal, 20 with texture coordinates, 32 with both
// and 48 when skinned. An unknown format is not noticed here; encodeMesh refuses it first.
void putVertex(cWriter& _out, const sVertex& _v, std::uint32_t _fvf)
{
    _out.putVector(_v.position);
    if (_fvf == Engine::MF_SKINNED)
    {
        for (float weight : _v.weights)
            _out.putFloat(weight);
        for (std::uint8_t bone : _v.bones)
            _out.putByte(bone);
    }
    if (_fvf != Engine::MF_POSITION_TEXTURE)
        _out.putVector(_v.normal);
    if (_fvf != Engine::MF_POSITION_NORMAL)
    {
        _out.putFloat(_v.u);
        _out.putFloat(_v.v);
    }
}

}  // namespace

void sModel::addQuad(const Vector3& _centre, const Vector3& _right, const Vector3& _up,
                     const Vector3& _normal, const sVertex& _base)
{
    // Indices have 16 bits, so 65535 is the last vertex they can reach. The test comes before any
    // change, so a throw leaves the model as it was: with 65532 vertices one more quad fits, with
    // 65533 none does.
    if (vertices.size() + 4 > 65536)
        throw std::length_error("a model holds at most 65536 vertices");
    const std::uint16_t first = std::uint16_t(vertices.size());
    // Bottom-left, top-left, top-right, bottom-right: clockwise as seen.
    const Vector3 corners[4] = {sub(sub(_centre, _right), _up), add(sub(_centre, _right), _up),
                                add(add(_centre, _right), _up), sub(add(_centre, _right), _up)};
    const float us[4] = {0.0f, 0.0f, 1.0f, 1.0f};
    const float vs[4] = {1.0f, 0.0f, 0.0f, 1.0f};
    for (int i = 0; i < 4; ++i)
    {
        // The base hands on its weights and bones; position, normal and texture coordinates are
        // replaced below.
        sVertex v = _base;
        v.position = corners[i];
        v.normal = _normal;
        v.u = us[i];
        v.v = vs[i];
        vertices.push_back(v);
    }
    // Two triangles share the diagonal from corner 0 to corner 2 and keep the clockwise order.
    // With first at 4 the indices are 4, 5, 6 and 4, 6, 7.
    const std::uint16_t quad[6] = {0, 1, 2, 0, 2, 3};
    for (std::uint16_t i : quad)
        indices.push_back(std::uint16_t(first + i));
}

// Gives 24 vertices and 36 indices: faces share no corners, because each needs its own normal and
// texture coordinates.
void sModel::addBox(const Vector3& _centre, const Vector3& _half, const sVertex& _base)
{
    // Each face seen from outside: x right and y up in front (the viewer
    // looks along +z), the others turned from there (right = up x view).
    struct sFace
    {
        Vector3 normal, right, up;
    };
    const sFace faces[6] = {
        {{0, 0, -1}, {1, 0, 0}, {0, 1, 0}}, {{0, 0, 1}, {-1, 0, 0}, {0, 1, 0}},
        {{1, 0, 0}, {0, 0, 1}, {0, 1, 0}},  {{-1, 0, 0}, {0, 0, -1}, {0, 1, 0}},
        {{0, 1, 0}, {1, 0, 0}, {0, 0, 1}},  {{0, -1, 0}, {1, 0, 0}, {0, 0, -1}},
    };
    // Each axis has one non-zero component, so this picks the half size along it and keeps the
    // sign. For a half size of (30, 20, 20) the front face lies 20 toward -z, with a right of 30
    // and an up of 20.
    auto scaled = [&_half](const Vector3& _axis)
    { return Vector3(_axis.x * _half.x, _axis.y * _half.y, _axis.z * _half.z); };
    for (const sFace& face : faces)
        addQuad(add(_centre, scaled(face.normal)), scaled(face.right), scaled(face.up), face.normal,
                _base);
}

std::vector<std::uint8_t> encodeMesh(const sModel& _model, std::uint32_t _fvf)
{
    // Refused before anything is written, since putVertex would give an unknown format both a
    // normal and texture coordinates.
    if (Engine::getMeshVertexSize(_fvf) == 0)
        throw std::invalid_argument("not a vertex format of the engine");
    cWriter out;
    out.putTag();
    out.putULong(_fvf);
    out.putULong(std::uint32_t(_model.vertices.size()));
    // Counts indices, not triangles: a single box gives 36.
    out.putULong(std::uint32_t(_model.indices.size()));
    out.putTag();
    for (const sVertex& v : _model.vertices)
        putVertex(out, v, _fvf);
    out.putTag();
    for (std::uint16_t index : _model.indices)
        out.putUInt16(index);
    out.putTag();
    if (_fvf == Engine::MF_SKINNED)
    {
        out.putULong(std::uint32_t(_model.bones.size()));
        for (const Engine::Matrix4& bone : _model.bones)
            out.putMatrix(bone);
        out.putTag();
    }
    // bytes() returns a reference, so without the move the whole buffer would be copied.
    return std::move(out.bytes());
}

std::vector<std::uint8_t> encodeAnimation(const sAnimation& _animation)
{
    cWriter out;
    out.putTag();
    out.putULong(std::uint32_t(_animation.tracks.size()));
    out.putFloat(_animation.length);
    for (const sTrack& track : _animation.tracks)
    {
        out.putULong(std::uint32_t(track.keys.size()));
        // A parent of -1, the root, is stored as 0xFFFFFFFF.
        out.putULong(std::uint32_t(track.parent));
        for (const sKey& key : track.keys)
        {
            out.putMatrix(key.matrix);
            out.putFloat(key.time);
        }
        out.putTag();
    }
    return std::move(out.bytes());
}

Engine::Matrix4 translation(float _x, float _y, float _z)
{
    Engine::Matrix4 m;
    m.makeTranslation(Vector3(_x, _y, _z));
    return m;
}

Engine::Matrix4 rotationZ(float _degrees)
{
    // The angle stays in double until the sine and cosine are known. With row vectors the first
    // row is where the x axis goes: at 90 degrees (1, 0, 0) becomes (0, 1, 0), up to rounding.
    const double radians = double(_degrees) * 3.14159265358979323846 / 180.0;
    const float c = float(std::cos(radians));
    const float s = float(std::sin(radians));
    return Engine::Matrix4(c, s, 0, 0, -s, c, 0, 0, 0, 0, 1, 0, 0, 0, 0, 1);
}

}  // namespace MeshMaker
