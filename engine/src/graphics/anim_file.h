#pragma once
// The engine's binary animation file and its sampling: key-framed tracks of
// 4x4 matrices, one track per bone of a skinned mesh, each under an optional
// parent track.
//
// Layout, little-endian: tag "quib"; N; length (Float); N tracks of K, the
// parent index (signed, -1 for none), K keys of 16 Floats row by row and the
// key's time, and a closing tag.
//
// Matrices are row vectors: a point p is carried by p x A x B through A first.

#include <cstddef>
#include <vector>

#include "base/math_types.h"
#include "base/types.h"

namespace Engine
{

struct sAnimKey
{
    Matrix4 matrix;
    // Lengths of the first three elements of rows one to three, by fastSqrt.
    Vector3 axis_lengths;
    Float time = 0.0f;
};

struct sAnimTrack
{
    std::vector<sAnimKey> keys;
    Int parent = -1;
};

// The inverse of a matrix whose fourth column is 0, 0, 0, 1: the upper 3x3
// block inverted through its adjugate, the translation carried back.
Matrix4 invertAffine(const Matrix4& _m);

// An animation as the animation resource keeps it: the tracks from the file
// and the frames of the latest sampling, one per track.
class cAnimData
{
public:
    // Replaces the tracks with those of the file in _source and clears the
    // sampling state (time -1, identity frames). Throws the C strings
    // "Unexpected end of source" and "Invalid resource format"; the latter
    // also for a parent index outside the tracks, a chain of parents that
    // comes back to itself, and two neighbouring keys of a track with the
    // same time. On an error the content stays as it was.
    void parse(const Byte* _source, std::size_t _size);

    // Samples every track at _t (wrapped into the length), multiplies each
    // frame by its parent's and, for the first min(bones, tracks) tracks with
    // keys, puts the inverse of the bone's bind matrix before it. A null bone
    // list, or the time of the latest sampling, changes nothing.
    // _key_hints holds one entry per track, owned by the caller: the segment
    // each track's key search starts from, rewritten by the call.
    void setTime(Float _t, const std::vector<Matrix4>* _bones, UInt* _key_hints);
    // The hierarchy step of setTime for one track: its frame times its
    // parent's final frame, once per sampling.
    void applyHierarchy(UInt _track);

    // Throws std::out_of_range for a track at or past the track count.
    const Matrix4& getFrame(UInt _track) const { return m_frames.at(_track); }
    const std::vector<Matrix4>& getFrames() const { return m_frames; }
    const std::vector<sAnimTrack>& getTracks() const { return m_tracks; }
    UInt getTrackCount() const { return UInt(m_tracks.size()); }
    Float getTime() const { return m_time; }
    Float getLength() const { return m_length; }

private:
    void sampleTrack(UInt _track, UInt* _key_hints);

    Float m_time = -1.0f;
    std::vector<Bool> m_done;
    std::vector<Matrix4> m_frames;
    std::vector<sAnimTrack> m_tracks;
    Float m_length = 1.0f;
    // Scratch list of applyHierarchy, kept to spare an allocation per frame.
    std::vector<UInt> m_chain;
};

}  // namespace Engine
