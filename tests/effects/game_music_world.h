#pragma once
// The control world with a real sound service mixing into the loopback
// device, and a music catalogue of tones that sox renders into the data
// folder before the services start: "hifi_<i>" a plain sine, "radio_<i>" the
// same tune band-limited with noise, both 10 s at 22.05 kHz mono, and a 3 s
// band track. The catalogue is built in the test (makeSounds) from a
// "GameMusic" of the test's choice.

#include <gtest/gtest.h>

#include <cstdlib>
#include <filesystem>
#include <fstream>
#include <memory>
#include <sstream>
#include <string>
#include <vector>

#include "audio_test_support.h"
#include "control_test_support.h"
#include "effects/game_sounds.h"
#include "platform/audio/audio_output.h"
#include "sound/sound_manager.h"
#include "support/test_paths.h"
#include "test_logs.h"

namespace GameMusicTest
{

using namespace Engine;

// The tune of track i.
inline int toneOf(int _index)
{
    return 220 + 110 * _index;
}

// Runs a command line; its exit code.
inline int run(const std::string& _command)
{
    return std::system((_command + " >/dev/null 2>&1").c_str());
}

class GameMusicWorld : public ui_test::ControlWorld
{
protected:
    static constexpr int kTracks = 3;
    static constexpr int kTrackMs = 10000;

    void beforeStart() override
    {
        world.writeData("Sounds/tone.wav", readBytes(SoundTest::fixturePath("tone_mono16.wav")));
        const std::filesystem::path sounds = world.dataPath("Sounds");
        std::filesystem::create_directories(sounds);
        for (int i = 0; i < kTracks; ++i)
        {
            const std::string freq = std::to_string(toneOf(i));
            ASSERT_EQ(run("sox -n -r 22050 -c 1 " +
                          (sounds / ("hifi_" + std::to_string(i) + ".ogg")).string() +
                          " synth 10 sine " + freq + " vol 0.5"),
                      0)
                << "sox";
            const std::string source = "\"|sox -n -r 22050 -c 1 -p synth 10 ";
            ASSERT_EQ(run("sox -m -v 0.45 " + source + "sine " + freq + "\" -v 0.05 " + source +
                          "whitenoise\" -r 22050 -c 1 " +
                          (sounds / ("radio_" + std::to_string(i) + ".ogg")).string() +
                          " lowpass 3000"),
                      0)
                << "sox";
        }
        // The game's own catalogue and the sounds the build made for it.
        world.writeData("GameSounds.xml", readBytes(TestSupport::dataSource() + "/GameSounds.xml"));
        for (const auto& entry :
             std::filesystem::directory_iterator(TestSupport::dataOut() + "/Sounds"))
            world.writeData("Sounds/" + entry.path().filename().string(),
                            readBytes(entry.path().string()));
        for (const auto& [name, text] : extraDocuments())
            world.writeData(name, text);
        for (const auto& [hifi, radio] : musicLists())
            world.writeData("Music_" + std::to_string(hifi) + "_" + std::to_string(radio) + ".xml",
                            musicDocument(hifi, radio));
        ASSERT_EQ(run("sox -n -r 22050 -c 1 " + (sounds / "band.ogg").string() +
                      " synth 3 sine 600 vol 0.5"),
                  0);
    }

    // False: no sound service while the catalogue loads, then the recording
    // one of the control world (startSounds).
    virtual bool realSound() const { return true; }

    void SetUp() override
    {
        Platform::Audio::selectLoopbackOutput();
        ui_test::ControlWorld::SetUp();
        if (realSound())
            m_sound_service = std::make_unique<cSoundManager>();
    }

    void TearDown() override
    {
        // Sound resources are freed through the engine's own service only.
        m_sounds.reset();
        sounds.reset();
        m_sound_service.reset();
        Platform::Audio::selectOutputDevice(nullptr);
        ui_test::ControlWorld::TearDown();
    }

    // The catalogue of a "GameMusic" of _hifi and _radio entries (hifi_0 …
    // and radio_0 …) beside a few sounds; the lists of musicLists().
    void makeSounds(int _hifi = kTracks, int _radio = kTracks)
    {
        makeSoundsFrom("Music_" + std::to_string(_hifi) + "_" + std::to_string(_radio) + ".xml");
    }
    void makeSoundsFrom(const std::string& name)
    {
        iXML* doc = world.resources->getXML(name);
        sounds.reset();
        try
        {
            sounds = std::make_unique<cGameSounds>(doc);
        }
        catch (const String& _trail)
        {
            ADD_FAILURE() << _trail;
        }
        doc->release();
        ASSERT_NE(sounds, nullptr);
    }

    // Further data files a suite wants, by name.
    virtual std::vector<std::pair<std::string, std::string>> extraDocuments() const { return {}; }

    static std::vector<std::pair<int, int>> musicLists()
    {
        return {{3, 3}, {3, 2}, {3, 1}, {3, 0}, {1, 1}, {0, 0}};
    }
    static std::string musicDocument(int _hifi, int _radio)
    {
        std::ostringstream xml;
        xml << "<GameSounds><Sounds>"
            << "<s id=\"end_of_level_good\" path=\"Sounds/tone.wav\"/>"
            << "<s id=\"musicbox_2\" path=\"Sounds/band.ogg\"/>"
            << "</Sounds><GameMusic><Radio>";
        for (int i = 0; i < _radio; ++i)
            xml << "<m id=\"radio_" << i << "\" path=\"Sounds/radio_" << i << ".ogg\"/>";
        xml << "</Radio><Hifi>";
        for (int i = 0; i < _hifi; ++i)
            xml << "<m id=\"hifi_" << i << "\" path=\"Sounds/hifi_" << i << ".ogg\"/>";
        xml << "</Hifi></GameMusic></GameSounds>";
        return xml.str();
    }

    // Logic steps of 10 ms for _seconds, with the mix rendered alongside so
    // that the channels move on as in the game.
    void play(double _seconds)
    {
        const int steps = int(_seconds * 100.0 + 0.5);
        for (int i = 0; i < steps; ++i)
        {
            SoundTest::renderAway(441);
            step();
        }
    }
    // Logic steps with no sound rendered: the channels stand still.
    void steps(double _seconds)
    {
        const int count = int(_seconds * 100.0 + 0.5);
        for (int i = 0; i < count; ++i)
            step();
    }

    // How many game-music channels exist.
    int musicChannels() const
    {
        return (sounds->getHifiChannel() ? 1 : 0) + (sounds->getRadioChannel() ? 1 : 0);
    }

    static std::string readBytes(const std::string& _path)
    {
        std::ifstream in(_path, std::ios::binary);
        std::ostringstream bytes;
        bytes << in.rdbuf();
        return bytes.str();
    }

    std::unique_ptr<cGameSounds> sounds;

private:
    std::unique_ptr<cSoundManager> m_sound_service;
};

}  // namespace GameMusicTest
