#include "sound/sound.h"

#include "core/error.h"
#include "sound/sound_manager.h"

namespace Engine
{

cSound::cSound(const String& name) : iResource(name)
{
    GUARD_BEGIN
    // Without a sound manager (sound not wanted) the sound stays silent.
    if (cSoundManager* manager = getSoundManager())
        m_sound_id = manager->loadResource(name);
    GUARD_END("cSound::cSound(const String& name)")
}

cSound::~cSound()
{
    cSoundManager* manager = getSoundManager();
    if (!manager)
        return;
    try
    {
        manager->releaseSound(m_sound_id);
    }
    catch (const String& _trail)
    {
        reportError(_trail);
    }
}

}  // namespace Engine
