#pragma once
// The sound resource: a sample loaded into the sound library under the
// resource's file name when it is created and unloaded when it is destroyed.
// The sound manager reads the sample when it plays the resource.

#include "base/engine_string.h"
#include "files/resource.h"

namespace Engine
{

class cSound : public iResource
{
public:
    static constexpr eResourceType kResourceType = RT_SOUND;

    // Loads the sample; without a sound manager it holds none.
    explicit cSound(const String& name);
    // Unloads the sample when a sound manager still exists.
    ~cSound() override;

    eResourceType getType() const override { return RT_SOUND; }
    // The library's sample id (0 when the sound manager is silent).
    Int getSoundId() const { return m_sample; }

private:
    Int m_sample = 0;
};

}  // namespace Engine
