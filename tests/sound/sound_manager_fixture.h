#pragma once
// A sound manager over a real file manager: a temporary data folder holding
// sys/constants.xml and sounds from tests/fixtures/sound, loose and in a pack
// archive, with XDG_DATA_HOME pointing into the same temporary tree. The
// settings are held in memory. By default the manager mixes into a loopback
// device whose mix the tests read back.
//
// The data folder:
//   Sounds/chime.ogg   chime_stereo.ogg (1 s, 44100 Hz, stereo)
//   Sounds/tone.wav    tone_mono16.wav (0.5 s, 22050 Hz)
//   Sounds/bad.ogg     not_a_sound.ogg (text)
//   sounds.pack        made by zip: Sounds/Loop.ogg = loop_mono.ogg (2 s, 22050 Hz),
//                      cd packsrc && zip -X -q sounds.pack Sounds/Loop.ogg

#include <gtest/gtest.h>

#include <cstdlib>
#include <filesystem>
#include <fstream>
#include <memory>
#include <string>

#include "audio_test_support.h"
#include "fake_settings.h"
#include "files/file_manager.h"
#include "platform/audio/audio_output.h"
#include "platform/audio/sound_library.h"
#include "platform/system/context.h"
#include "sound/channel.h"
#include "sound/sound.h"
#include "sound/sound_manager.h"

namespace SoundTest
{

class cSoundManagerTest : public ::testing::Test
{
protected:
    std::filesystem::path root;
    std::string data;
    Engine::sContext context;
    std::unique_ptr<cFakeSettings> settings;
    std::unique_ptr<Engine::cFileManager> files;
    std::unique_ptr<Engine::cSoundManager> sound;

    void SetUp() override
    {
        std::string pattern =
            (std::filesystem::temp_directory_path() / "korvane-sound-XXXXXX").string();
        ASSERT_NE(::mkdtemp(pattern.data()), nullptr);
        root = pattern;
        data = (root / "Data").string();
        ::setenv("XDG_DATA_HOME", (root / "xdg").c_str(), 1);
        ::setenv("KORVANE_MESSAGE_BOX_LOG", (root / "boxes.log").c_str(), 1);
        write("sys/constants.xml", "<constants><game app_directory=\"Sound Test\"/></constants>");
        copy("chime_stereo.ogg", "Sounds/chime.ogg");
        copy("tone_mono16.wav", "Sounds/tone.wav");
        copy("not_a_sound.ogg", "Sounds/bad.ogg");
        copy("sounds.pack", "sounds.pack");
        context.dataDir = data.c_str();
        files = std::make_unique<Engine::cFileManager>(context, Engine::fromUTF8(root.string()),
                                                       "pack", Engine::fArchiveFilter());
        settings = std::make_unique<cFakeSettings>();
        Platform::Audio::selectLoopbackOutput();
    }

    void TearDown() override
    {
        sound.reset();
        settings.reset();
        files.reset();
        Platform::Audio::selectOutputDevice(nullptr);
        ::unsetenv("KORVANE_MESSAGE_BOX_LOG");
        std::error_code ignored;
        std::filesystem::remove_all(root, ignored);
    }

    void start() { sound = std::make_unique<Engine::cSoundManager>(); }
    // As on a machine without any sound output.
    void startWithoutDevice()
    {
        Platform::Audio::selectOutputDevice("no such output device");
        start();
    }

    void write(const std::string& _name, const std::string& _content)
    {
        std::filesystem::path path = std::filesystem::path(data) / _name;
        std::filesystem::create_directories(path.parent_path());
        std::ofstream(path, std::ios::binary) << _content;
    }
    void copy(const std::string& _fixture, const std::string& _name)
    {
        std::filesystem::path path = std::filesystem::path(data) / _name;
        std::filesystem::create_directories(path.parent_path());
        std::filesystem::copy_file(fixturePath(_fixture), path);
    }

    // The library's volume of a channel.
    static int libraryVolume(Engine::cChannel& _channel)
    {
        return Platform::Audio::SQUALL_Channel_GetVolume(_channel.getId());
    }
};

using tSoundPtr = std::unique_ptr<Engine::cSound>;

inline tSoundPtr loadSound(const char* _name)
{
    return tSoundPtr(new Engine::cSound(_name));
}

}  // namespace SoundTest
