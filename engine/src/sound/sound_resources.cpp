/*
 * Teaches the resources layer to build a cSound, which loads its sample, from a name.
 */
#include "sound/sound_resources.h"

#include "resources/resource_creators.h"
#include "sound/sound.h"

namespace Engine
{

void registerSoundResources()
{
    registerResourceCreator(RT_SOUND,
                            [](const String& _key) -> iResourcePtr { return new cSound(_key); });
}

}  // namespace Engine
