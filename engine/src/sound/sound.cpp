#include "sound/sound.h"

#include "base/error.h"
#include "core/error_report.h"
#include "sound/sound_manager.h"

namespace Engine
{

cSound::cSound(const String& name) : iResource(name)
{
    GUARD_BEGIN
    // Without a sound manager (sound not wanted) the sound stays silent.
    if (cSoundManager* manager = getSoundManager())
        m_sample = manager->loadResource(name);
    GUARD_END("cSound::cSound(const String& name)")
}

cSound::~cSound()
{
    try
    {
        GUARD_BEGIN
        // At shut-down the sound manager goes before the cached resources, and
        // the library's samples with it.
        if (cSoundManager* manager = getSoundManager())
            manager->releaseSound(m_sample);
        GUARD_END("cSound::~cSound()")
    }
    catch (const String& _trail)
    {
        reportError(_trail);
    }
}

}  // namespace Engine
