#pragma once
// A real player for a level world, made through the profile store: its values
// file lies in the writable folder's "profiles/" (nameProfilesFolder, before
// the world starts, names that folder in the constants), the tests read it
// back from the disk, and count the saves by the file system's own notices of
// that file being written. The player goes (and the store with it) when the
// object does.

#include <sys/inotify.h>
#include <unistd.h>

#include <array>
#include <filesystem>
#include <fstream>
#include <iterator>
#include <string>

#include "base/engine_string.h"
#include "graphics_world.h"
#include "level/mode_profile.h"
#include "profiles/profile.h"

namespace LevelTest
{

inline void nameProfilesFolder(GraphicsTest::cGraphicsWorld& _world)
{
    _world.constants_game = "profiles=\"Profiles\"";
}

class cSavedPlayer
{
public:
    explicit cSavedPlayer(const std::filesystem::path& _profiles_folder)
    {
        new Engine::cProfile(u"Ann");
        // A new store: the player has seen the comics that opens a first
        // game, as the demo worlds' players have (level_demo_world.h).
        setModeProfileBool(u"ComicsShowed1", true);
        m_file = _profiles_folder / (Engine::getProfile()->getProfileID() + ".xml");
        std::filesystem::create_directories(_profiles_folder);
        m_notices = inotify_init1(IN_NONBLOCK);
        if (m_notices >= 0)
            inotify_add_watch(m_notices, _profiles_folder.c_str(), IN_CLOSE_WRITE | IN_MOVED_TO);
    }
    ~cSavedPlayer()
    {
        delete Engine::getProfile();
        if (m_notices >= 0)
            close(m_notices);
    }
    cSavedPlayer(const cSavedPlayer&) = delete;
    cSavedPlayer& operator=(const cSavedPlayer&) = delete;

    // The writes of the values file (main copy) since the player was made.
    int saves()
    {
        alignas(inotify_event) std::array<char, 4096> buffer{};
        for (;;)
        {
            const ssize_t got = read(m_notices, buffer.data(), buffer.size());
            if (got <= 0)
                break;
            for (ssize_t at = 0; at < got;)
            {
                const auto* event = reinterpret_cast<const inotify_event*>(buffer.data() + at);
                if (event->len > 0 && m_file.filename() == event->name)
                    ++m_saves;
                at += ssize_t(sizeof(inotify_event) + event->len);
            }
        }
        return m_saves;
    }
    // Whether the values file on the disk holds the key.
    bool holds(const std::string& _key) const
    {
        return text().find("Name=\"" + _key + "\"") != std::string::npos;
    }
    // The value the file on the disk holds under the key, "" when none.
    std::string value(const std::string& _key) const
    {
        const std::string all = text();
        const std::string name = "Name=\"" + _key + "\" Val=\"";
        const std::size_t at = all.find(name);
        if (at == std::string::npos)
            return std::string();
        const std::size_t from = at + name.size();
        return all.substr(from, all.find('"', from) - from);
    }
    // The values file as UTF-8 (it is UTF-16LE after its signature).
    std::string text() const
    {
        std::ifstream in(m_file, std::ios::binary);
        const std::string bytes((std::istreambuf_iterator<char>(in)), std::istreambuf_iterator<char>());
        Engine::WString wide;
        for (std::size_t i = 2; i + 1 < bytes.size(); i += 2)
            wide.push_back(char16_t(Engine::Byte(bytes[i]) | (Engine::Byte(bytes[i + 1]) << 8)));
        return Engine::toUTF8(wide);
    }

private:
    std::filesystem::path m_file;
    int m_notices = -1;
    int m_saves = 0;
};

}  // namespace LevelTest
