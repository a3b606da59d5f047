#pragma once
// The engine's sound service as the rest of the program sees it: sounds and
// music played on two channel groups, a volume for each on a 0 to 100 scale,
// and a pause of all output. When no output could be started it is silent and
// every operation is harmless.

#include "base/singleton.h"
#include "base/types.h"
#include "files/resource.h"

namespace Engine
{

class cChannel;

class iSoundManager : public cSingleton<iSoundManager>
{
public:
    ~iSoundManager() override {}
    // A new channel owned by the caller, or none when refused.
    virtual cChannel* playSound(iResourcePtr _sound, Bool _loop, Bool _start) = 0;
    // Once, without a channel to hold it.
    virtual void playSoundImmediately(iResourcePtr _sound) = 0;
    virtual cChannel* playMusic(iResourcePtr _music, Bool _loop, Bool _start) = 0;
    virtual Bool isSoundOff() = 0;
    virtual UInt getSoundVolume() = 0;
    virtual void setSoundVolume(UInt _volume) = 0;
    virtual UInt getMusicVolume() = 0;
    virtual void setMusicVolume(UInt _volume) = 0;
    virtual Bool isPaused() = 0;
    virtual void pause(Bool _pause) = 0;
};

}  // namespace Engine
