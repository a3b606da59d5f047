#pragma once
// The animation resource: key-framed matrix tracks (anim_file.h) that a
// skinned mesh's draw samples into one world matrix per bone. One object
// serves every control that shows the file; the frames hold only the latest
// sampling, so a caller reads them right after its own setTime.

#include <vector>

#include "graphics/anim_file.h"
#include "resources/resource_kinds.h"

namespace Engine
{

class cAnimation : public iAnimationResource
{
public:
    static constexpr eResourceType kResourceType = RT_ANIMATION;

    // Reads and parses the file; throws the parser's C strings.
    explicit cAnimation(const String& name);

    eResourceType getType() const override { return RT_ANIMATION; }

    // Samples every track at t (see cAnimData::setTime); a null bone list or
    // an unchanged time does nothing. key_hints has one entry per track.
    void setTime(Float t, const std::vector<Matrix4>* bones, UInt* key_hints);
    const Matrix4& getFrame(UInt _track) const;
    const std::vector<Matrix4>& getFrames() const { return m_data.getFrames(); }
    const std::vector<sAnimTrack>& getTracks() const { return m_data.getTracks(); }
    UInt getTrackCount() const override { return m_data.getTrackCount(); }
    UInt getMostKeys() const override;
    Float getTime() const { return m_data.getTime(); }
    Float getLength() const { return m_data.getLength(); }

private:
    cAnimData m_data;
};

}  // namespace Engine
