/*
 * Loads an animation file through the file manager into a shared buffer, has cAnimData parse it,
 * and forwards sampling and frame reads to that object.
 */
#include "graphics/animation.h"

#include <algorithm>
#include <vector>

#include "base/error.h"
#include "files/file_manager.h"

namespace Engine
{

namespace
{
// One buffer for every animation load, made with a megabyte so that most
// files fit without growing it.
std::vector<Byte>& animationBuffer()
{
    static std::vector<Byte> buffer(1048576);
    return buffer;
}
}  // namespace

cAnimation::cAnimation(const String& name) : iAnimationResource(name)
{
    GUARD_BEGIN
    if (!getFileManager())
        throw "File manager is not created.";
    std::vector<Byte>& buffer = animationBuffer();
    getFileManager()->readFile(resourceFilePath(name), buffer);
    // The parser copies every key out of the buffer, so the next load can overwrite these bytes.
    m_data.parse(buffer.data(), buffer.size());
    GUARD_END("cAnimation::cAnimation(const String& name )")
}

void cAnimation::setTime(Float t, const std::vector<Matrix4>* bones, UInt* key_hints)
{
    GUARD_BEGIN
    m_data.setTime(t, bones, key_hints);
    GUARD_END("void cAnimation::setTime(Float t)")
}

UInt cAnimation::getMostKeys() const
{
    // Stays 0 without tracks; tracks of 3, 7 and 5 keys give 7.
    UInt keys = 0;
    for (const sAnimTrack& track : m_data.getTracks())
        keys = std::max(keys, UInt(track.keys.size()));
    return keys;
}

const Matrix4& cAnimation::getFrame(UInt _track) const
{
    // Checked here first, so a bad index throws this C string instead of std::out_of_range.
    GUARD_BEGIN
    if (_track >= m_data.getTrackCount())
        throw "Track index out of range.";
    return m_data.getFrame(_track);
    GUARD_END("cAnimation::getFrame")
}

}  // namespace Engine
