#include "graphics/anim_file.h"

#include <algorithm>
#include <cmath>
#include <utility>

#include "graphics/mesh_file.h"

namespace Engine
{

namespace
{
const char* const kInvalidFormat = "Invalid resource format";

// The smallest track record: key count, parent index and the closing tag.
constexpr std::size_t kEmptyTrackSize = 12;
// Sixteen matrix elements and the time.
constexpr std::size_t kKeySize = 17 * sizeof(Float);

Vector3 rowOf(const Matrix4& _m, Int _row)
{
    return Vector3(_m.at(_row, 0), _m.at(_row, 1), _m.at(_row, 2));
}

Vector3 axisLengths(const Matrix4& _m)
{
    return Vector3(rowOf(_m, 0).length(), rowOf(_m, 1).length(), rowOf(_m, 2).length());
}

// Gives rows one to three the lengths _lengths; a row of zeros stays as it is.
void rescaleAxes(Matrix4& _m, const Vector3& _lengths)
{
    const Float lengths[3] = {_lengths.x, _lengths.y, _lengths.z};
    for (Int row = 0; row < 3; ++row)
    {
        Vector3 axis = rowOf(_m, row);
        axis.setLength(lengths[row]);
        _m.at(row, 0) = axis.x;
        _m.at(row, 1) = axis.y;
        _m.at(row, 2) = axis.z;
    }
}

// Refuses parents outside the tracks and chains of parents that come back to
// themselves, which would send the hierarchy step round for ever.
void checkParents(const std::vector<sAnimTrack>& _tracks)
{
    const std::size_t count = _tracks.size();
    for (const sAnimTrack& track : _tracks)
    {
        if (track.parent < -1 || (track.parent >= 0 && std::size_t(track.parent) >= count))
            throw kInvalidFormat;
    }
    // 0: not seen; i + 1: on the chain walked from track i; count + 1: leads to a root.
    const std::size_t kRooted = count + 1;
    std::vector<std::size_t> mark(count, 0);
    for (std::size_t start = 0; start < count; ++start)
    {
        std::size_t i = start;
        while (mark[i] == 0)
        {
            mark[i] = start + 1;
            if (_tracks[i].parent < 0)
                break;
            i = std::size_t(_tracks[i].parent);
        }
        if (mark[i] == start + 1 && _tracks[i].parent >= 0)
            throw kInvalidFormat;
        for (i = start; mark[i] == start + 1; i = std::size_t(_tracks[i].parent))
        {
            mark[i] = kRooted;
            if (_tracks[i].parent < 0)
                break;
        }
    }
}
}  // namespace

Matrix4 invertAffine(const Matrix4& _m)
{
    const Float r00 = _m.at(0, 0), r01 = _m.at(0, 1), r02 = _m.at(0, 2);
    const Float r10 = _m.at(1, 0), r11 = _m.at(1, 1), r12 = _m.at(1, 2);
    const Float r20 = _m.at(2, 0), r21 = _m.at(2, 1), r22 = _m.at(2, 2);

    const Float c00 = r11 * r22 - r12 * r21;
    const Float c01 = -(r10 * r22 - r12 * r20);
    const Float c02 = r10 * r21 - r11 * r20;
    const Float det = r00 * c00 + r01 * c01 + r02 * c02;
    const Float inv = 1.0f / det;

    Matrix4 result;
    // The inverse is the transposed matrix of cofactors over the determinant.
    result.at(0, 0) = c00 * inv;
    result.at(1, 0) = c01 * inv;
    result.at(2, 0) = c02 * inv;
    result.at(0, 1) = -(r01 * r22 - r02 * r21) * inv;
    result.at(1, 1) = (r00 * r22 - r02 * r20) * inv;
    result.at(2, 1) = -(r00 * r21 - r01 * r20) * inv;
    result.at(0, 2) = (r01 * r12 - r02 * r11) * inv;
    result.at(1, 2) = -(r00 * r12 - r02 * r10) * inv;
    result.at(2, 2) = (r00 * r11 - r01 * r10) * inv;
    result.at(0, 3) = 0.0f;
    result.at(1, 3) = 0.0f;
    result.at(2, 3) = 0.0f;
    result.at(3, 3) = 1.0f;

    const Float tx = _m.at(3, 0), ty = _m.at(3, 1), tz = _m.at(3, 2);
    for (Int j = 0; j < 3; ++j)
        result.at(3, j) = -(tx * result.at(0, j) + ty * result.at(1, j) + tz * result.at(2, j));
    return result;
}

void cAnimData::parse(const Byte* _source, std::size_t _size)
{
    cSourceReader in(_source, _size);
    in.readTag();
    const ULong track_count = in.readULong();
    const Float length = in.readFloat();

    in.require(track_count, kEmptyTrackSize);
    std::vector<sAnimTrack> tracks(track_count);
    for (sAnimTrack& track : tracks)
    {
        const ULong key_count = in.readULong();
        track.parent = in.readLong();
        in.require(key_count, kKeySize);
        track.keys.resize(key_count);
        for (sAnimKey& key : track.keys)
        {
            for (Float& element : key.matrix.m)
                element = in.readFloat();
            key.time = in.readFloat();
            key.axis_lengths = axisLengths(key.matrix);
        }
        in.readTag();
        // The blend between two keys divides by the span of their times.
        for (std::size_t k = 1; k < track.keys.size(); ++k)
        {
            if (track.keys[k].time == track.keys[k - 1].time)
                throw kInvalidFormat;
        }
    }
    checkParents(tracks);

    m_tracks = std::move(tracks);
    m_length = length;
    m_time = -1.0f;
    m_done.assign(track_count, false);
    m_frames.assign(track_count, Matrix4());
}

void cAnimData::setTime(Float _t, const std::vector<Matrix4>* _bones, UInt* _key_hints)
{
    if (!_bones || _t == m_time)
        return;
    // A time at or past the length keeps the time of the last sampling.
    if (_t < m_length)
        m_time = std::fmod(_t, m_length);
    if (m_time < 0.0f)
        m_time += m_length;

    const UInt count = getTrackCount();
    for (UInt r = 0; r < count; ++r)
        sampleTrack(r, _key_hints);
    for (UInt k = 0; k < count; ++k)
        applyHierarchy(k);

    const std::size_t skinned = std::min<std::size_t>(_bones->size(), count);
    for (std::size_t l = 0; l < skinned; ++l)
    {
        if (!m_tracks[l].keys.empty())
            m_frames[l] = invertAffine((*_bones)[l]) * m_frames[l];
    }
}

void cAnimData::sampleTrack(UInt _track, UInt* _key_hints)
{
    m_done[_track] = false;
    const std::vector<sAnimKey>& keys = m_tracks[_track].keys;
    Matrix4& frame = m_frames[_track];
    const UInt count = UInt(keys.size());
    if (count == 0)
    {
        frame = Matrix4();
        return;
    }
    if (count == 1)
    {
        frame = keys[0].matrix;
        return;
    }

    const Float time = m_time;
    // A hint from elsewhere than this animation starts from the first key.
    UInt s = _key_hints ? _key_hints[_track] : 0;
    if (s >= count)
        s = 0;
    if (keys[s].time <= time)
    {
        UInt j = s;
        while (j < count - 1 && keys[j].time < time)
            ++j;
        s = j == 0 ? 0 : j - 1;
    }
    else
    {
        while (s > 0 && keys[s].time > time)
            --s;
    }
    // A time that compares with nothing (NaN) leaves the walk where it began.
    s = std::min(s, count - 2);
    if (_key_hints)
        _key_hints[_track] = s;

    const sAnimKey& a = keys[s];
    const sAnimKey& b = keys[s + 1];
    const Float span = b.time - a.time;
    const Float weight_a = 1.0f - (time - a.time) / span;
    const Float weight_b = 1.0f - (b.time - time) / span;
    for (int e = 0; e < 16; ++e)
        frame.m[e] = weight_a * a.matrix.m[e] + weight_b * b.matrix.m[e];
    const Vector3 lengths(weight_a * a.axis_lengths.x + weight_b * b.axis_lengths.x,
                          weight_a * a.axis_lengths.y + weight_b * b.axis_lengths.y,
                          weight_a * a.axis_lengths.z + weight_b * b.axis_lengths.z);
    rescaleAxes(frame, lengths);
}

void cAnimData::applyHierarchy(UInt _track)
{
    // Up the chain to a root or to a track already finished, then down again,
    // each frame times its parent's final one. The parser has refused cycles;
    // walking instead of recursing keeps a long chain off the stack.
    m_chain.clear();
    UInt i = _track;
    while (!m_done[i])
    {
        const Int parent = m_tracks[i].parent;
        if (parent < 0)
        {
            m_done[i] = true;
            break;
        }
        m_chain.push_back(i);
        i = UInt(parent);
    }
    for (auto it = m_chain.rbegin(); it != m_chain.rend(); ++it)
    {
        const UInt child = *it;
        m_frames[child] = m_frames[child] * m_frames[UInt(m_tracks[child].parent)];
        m_done[child] = true;
    }
}

}  // namespace Engine
