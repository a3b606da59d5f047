#pragma once
// A sound manager that only keeps the two volumes it is given, as they come
// (no limiting), so tests see exactly what the profile hands over.

#include "sound/i_sound_manager.h"

class cFakeSoundManager : public Engine::iSoundManager
{
public:
    Engine::UInt music = 100;
    Engine::UInt sound = 100;

    Engine::cChannel* playSound(Engine::iResourcePtr, Engine::Bool, Engine::Bool) override
    {
        return nullptr;
    }
    void playSoundImmediately(Engine::iResourcePtr) override {}
    Engine::cChannel* playMusic(Engine::iResourcePtr, Engine::Bool, Engine::Bool) override
    {
        return nullptr;
    }
    Engine::Bool isSoundOff() override { return false; }
    Engine::UInt getSoundVolume() override { return sound; }
    void setSoundVolume(Engine::UInt _volume) override { sound = _volume; }
    Engine::UInt getMusicVolume() override { return music; }
    void setMusicVolume(Engine::UInt _volume) override { music = _volume; }
    Engine::Bool isPaused() override { return false; }
    void pause(Engine::Bool) override {}
};
