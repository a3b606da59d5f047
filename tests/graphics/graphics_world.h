#pragma once
// The services the graphics object stands on, as the engine builds them: a
// data folder and a writable folder of their own, the file manager, the
// resource manager, the constants and the settings, then the graphics object
// on the Null device with a desktop that the test describes. They go in the
// engine's order: graphics, settings, constants, resources, files. The logs go
// to the test program's log folder (support/test_logs.h).

#include <gtest/gtest.h>

#include <cstdlib>
#include <cstring>
#include <filesystem>
#include <fstream>
#include <functional>
#include <iterator>
#include <memory>
#include <string>
#include <vector>

#include "base/error.h"
#include "core/constants.h"
#include "core/settings.h"
#include "files/file_manager.h"
#include "graphics/graphics.h"
#include "graphics/graphics_resources.h"
#include "platform/gfx/device_core.h"
#include "platform/gfx/null_gfx.h"
#include "platform/system/context.h"
#include "resources/resource_manager.h"
#include "sound/sound_resources.h"
#include "support/test_logs.h"
#include "support/test_paths.h"

namespace GraphicsTest
{

using namespace Engine;

// What the fake desktop was told and what it answers. Shared with the test,
// so that it can be read after the graphics object has gone.
struct sDesktop
{
    Platform::sGfxRect work_area{0, 0, 1024, 738};
    Bool has_work_area = true;
    // The frame a framed window gets: left, top, right, bottom.
    Platform::sGfxRect frame{3, 26, 3, 3};
    DWORD style = kWindowStyleFramed;
    // The client area on the desktop.
    Platform::sGfxRect client{112, 69, 912, 669};
    Bool has_window = true;

    std::vector<std::string> calls;
    std::vector<UInt> sleeps;
    Platform::sGfxRect placed;
    Bool placed_topmost = false;
};

class cFakeHost : public iGraphicsHost
{
public:
    explicit cFakeHost(std::shared_ptr<sDesktop> _desktop) : m_desktop(std::move(_desktop)) {}

    Bool getWorkArea(Platform::sGfxRect& _area) override
    {
        if (!m_desktop->has_work_area)
            return false;
        _area = m_desktop->work_area;
        return true;
    }
    DWORD getWindowStyle() override { return m_desktop->style; }
    void setWindowStyle(DWORD _style) override
    {
        m_desktop->style = _style;
        m_desktop->calls.push_back("style " + std::to_string(_style));
    }
    void adjustWindowRect(Platform::sGfxRect& _rect, DWORD _style) override
    {
        if (!(_style & kWindowStyleFramed))
            return;
        _rect.left -= m_desktop->frame.left;
        _rect.top -= m_desktop->frame.top;
        _rect.right += m_desktop->frame.right;
        _rect.bottom += m_desktop->frame.bottom;
    }
    Bool getWindowRect(Platform::sGfxRect& _rect, Bool _client) override
    {
        if (!m_desktop->has_window)
            return false;
        _rect = m_desktop->client;
        if (!_client)
            adjustWindowRect(_rect, m_desktop->style);
        return true;
    }
    void placeWindow(const Platform::sGfxRect& _outer, Bool _topmost, Bool _show) override
    {
        m_desktop->placed = _outer;
        m_desktop->placed_topmost = _topmost;
        m_desktop->client = _outer;
        if (m_desktop->style & kWindowStyleFramed)
        {
            m_desktop->client.left += m_desktop->frame.left;
            m_desktop->client.top += m_desktop->frame.top;
            m_desktop->client.right -= m_desktop->frame.right;
            m_desktop->client.bottom -= m_desktop->frame.bottom;
        }
        m_desktop->calls.push_back(std::string("place") + (_topmost ? " topmost" : "") +
                                   (_show ? " show" : ""));
    }
    void showWindow() override { m_desktop->calls.push_back("show"); }
    void restoreWindow() override { m_desktop->calls.push_back("restore"); }
    void sleep(UInt _milliseconds) override { m_desktop->sleeps.push_back(_milliseconds); }

private:
    std::shared_ptr<sDesktop> m_desktop;
};

// Runs _action and returns the error text it throws ("" when none).
inline std::string errorOf(const std::function<void()>& _action)
{
    try
    {
        _action();
    }
    catch (const String& _text)
    {
        return _text;
    }
    catch (const char* _text)
    {
        return std::string("C string: ") + _text;
    }
    return std::string();
}

inline std::string readBytes(const std::string& _path)
{
    std::ifstream in(_path, std::ios::binary);
    return std::string(std::istreambuf_iterator<char>(in), std::istreambuf_iterator<char>());
}

// The UTF-16 little-endian bytes of an ASCII text.
inline std::string utf16(const std::string& _ascii)
{
    std::string bytes;
    for (char c : _ascii)
    {
        bytes.push_back(c);
        bytes.push_back('\0');
    }
    return bytes;
}

inline std::string fixture(const std::string& _area, const std::string& _name)
{
    return readBytes(TestSupport::fixtures() + "/" + _area + "/" + _name);
}

class cGraphicsWorld
{
public:
    static constexpr const char* kAppDirectory = "GraphicsTest";

    cGraphicsWorld()
    {
        std::string pattern =
            (std::filesystem::temp_directory_path() / "korvane-graphics-XXXXXX").string();
        if (!::mkdtemp(pattern.data()))
            throw std::runtime_error("mkdtemp failed");
        m_root = pattern;
        ::setenv("XDG_DATA_HOME", (m_root / "user").c_str(), 1);
        TestSupport::logIntoTestFolder();
        desktop = std::make_shared<sDesktop>();
        // What the engine object registers at its start, for the resource
        // managers the tests make themselves.
        registerGraphicsResources();
        registerSoundResources();
    }

    ~cGraphicsWorld()
    {
        stop();
        std::error_code ignored;
        std::filesystem::remove_all(m_root, ignored);
    }

    // The attributes of the "graphics" element of the constants, and other
    // sections after it (whole elements).
    std::string constants_graphics;
    // Attributes added to the "game" element of the constants.
    std::string constants_game;
    std::string constants_sections;
    // The attributes of the "graphics" element of the settings.
    std::string settings_graphics = "width=\"800\" height=\"600\" fullscreen=\"0\"";
    std::shared_ptr<sDesktop> desktop;
    sContext context;

    void writeData(const std::string& _name, const std::string& _bytes)
    {
        const std::filesystem::path path = dataPath(_name);
        std::filesystem::create_directories(path.parent_path());
        std::ofstream out(path, std::ios::binary | std::ios::trunc);
        out << _bytes;
    }
    // A file that the running file manager indexes at once (it goes to the
    // writable folder); before start() it goes to the data folder.
    void addFile(const std::string& _name, const std::string& _bytes)
    {
        if (!files)
        {
            writeData(_name, _bytes);
            return;
        }
        std::unique_ptr<iFile> file(files->create(_name, true));
        file->write(_bytes.data(), ULong(_bytes.size()));
    }
    void removeData(const std::string& _name) { std::filesystem::remove(dataPath(_name)); }
    std::filesystem::path dataPath(const std::string& _name) const
    {
        return m_root / "exe" / "Data" / _name;
    }
    std::filesystem::path commonPath(const std::string& _name) const
    {
        return m_root / "user" / kAppDirectory / _name;
    }

    // The file manager, the resource manager, the constants and the settings.
    void startServices()
    {
        writeData(
            "sys/constants.xml",
            "<?xml version=\"1.0\" encoding=\"UTF-8\"?>\n<constants>\n  <game app_directory=\"" +
                std::string(kAppDirectory) + "\" " + constants_game + "/>\n  <graphics " +
                constants_graphics + "/>\n" + constants_sections + "</constants>\n");
        writeData("sys/settings.xml",
                  "<?xml version=\"1.0\" encoding=\"UTF-8\"?>\n<main>\n  <graphics " +
                      settings_graphics + "/>\n</main>\n");
        files = std::make_unique<cFileManager>(
            context, toWString(String((m_root / "exe/").string())), "pack", nullptr);
        resources = std::make_unique<cResourceManager>();
        constants = std::make_unique<cConstants>("sys/constants.xml");
        settings = std::make_unique<cSettings>("sys/settings.xml");
    }

    // The services and the graphics object on the Null device.
    void start()
    {
        startServices();
        makeGraphics();
    }

    void makeGraphics() { graphics = std::make_unique<cGraphics>(context, new cFakeHost(desktop)); }

    Platform::cGfxDeviceCore* device() const
    {
        return static_cast<Platform::cGfxDeviceCore*>(graphics->getDevice());
    }

    void stop()
    {
        graphics.reset();
        settings.reset();
        constants.reset();
        resources.reset();
        files.reset();
    }

    std::unique_ptr<Platform::cNullGfx> null_device = std::make_unique<Platform::cNullGfx>();
    Platform::cNullGfx& null_gfx = *null_device;
    std::unique_ptr<cFileManager> files;
    std::unique_ptr<cResourceManager> resources;
    std::unique_ptr<cConstants> constants;
    std::unique_ptr<cSettings> settings;
    std::unique_ptr<cGraphics> graphics;

private:
    std::filesystem::path m_root;
};

// The error trail as lines.
inline std::vector<std::string> linesOf(const std::string& _text)
{
    std::vector<std::string> lines;
    std::size_t start = 0;
    while (true)
    {
        const std::size_t end = _text.find('\n', start);
        lines.push_back(_text.substr(start, end - start));
        if (end == std::string::npos)
            break;
        start = end + 1;
    }
    return lines;
}

}  // namespace GraphicsTest
