// Writes the base resource log, the list of resources that the running game
// loads a few at a time in the background from the main menu, so that the
// first level opens without reading them all at once:
//
//   resource_log <data folder> <output> <layout>...
//
// The engine's own resource manager, over the built data folder and the Null
// graphics device, takes each layout, then every picture ("Picture",
// "Texture") and font ("Font") that an element of it names, and writes its
// cache out as the engine writes any resource log (resourcesToLog). A name
// that the data folder lacks stops the build with the resource manager's
// error: the log would name a file the game cannot find.

#include <stdlib.h>

#include <cstdio>
#include <filesystem>
#include <memory>
#include <string>
#include <system_error>

#include "core/constants.h"
#include "core/settings.h"
#include "files/file_manager.h"
#include "files/xml.h"
#include "graphics/graphics.h"
#include "graphics/graphics_resources.h"
#include "headless/headless_host.h"
#include "platform/gfx/null_gfx.h"
#include "platform/system/context.h"
#include "resources/resource_manager.h"
#include "sound/sound_resources.h"
#include "tool_arguments/help_request.h"

namespace fs = std::filesystem;
using namespace Engine;

namespace
{

const char* const kLogName = "base_resources_log.xml";

// A writable folder of the tool's own: the file manager writes the log (and
// the settings) there, never into the player's folder.
class cScratchHome
{
public:
    cScratchHome()
    {
        std::string pattern = (fs::temp_directory_path() / "resource-log-XXXXXX").string();
        if (::mkdtemp(pattern.data()))
        {
            m_root = pattern;
            ::setenv("XDG_DATA_HOME", m_root.c_str(), 1);
        }
    }
    ~cScratchHome()
    {
        std::error_code ignored;
        if (!m_root.empty())
            fs::remove_all(m_root, ignored);
    }
    cScratchHome(const cScratchHome&) = delete;
    cScratchHome& operator=(const cScratchHome&) = delete;
    bool made() const { return !m_root.empty(); }

private:
    std::string m_root;
};

// Takes into the cache what the element and its descendants name.
void takeNamed(cResourceManager& _resources, const iXML& _node)
{
    for (const char16_t* attribute : {u"Picture", u"Texture"})
    {
        const String name = _node[attribute].toString();
        if (!name.empty())
            _resources.getTexture(name)->release();
    }
    const String font = _node[u"Font"].toString();
    if (!font.empty())
        _resources.getFont(font)->release();
    for (UInt i = 0; i < _node.getChildCount(); ++i)
    {
        iXML* child = nullptr;
        if (_node.get(i, child) && child)
            takeNamed(_resources, *child);
    }
}

int writeLog(const fs::path& _data, const fs::path& _output, int _count, char** _layouts)
{
    registerGraphicsResources();
    registerSoundResources();
    const std::string data = fs::absolute(_data).string();
    const std::string exe_folder = fs::absolute(_data).parent_path().string() + "/";
    sContext context;
    context.dataDir = data.c_str();
    Platform::cNullGfx null_gfx;
    cFileManager files(context, toWString(String(exe_folder)), "pack", nullptr);
    cResourceManager resources;
    auto constants = std::make_unique<cConstants>("sys/constants.xml");
    auto settings = std::make_unique<cSettings>("sys/settings.xml");
    cGraphics graphics(context, new Headless::cHeadlessHost);
    // The constants and the settings are no part of the menu or the level,
    // and the player's settings must not be read again from a cached copy:
    // they go, with their documents, before the layouts are taken.
    settings.reset();
    constants.reset();
    resources.clearUseless();
    for (int i = 0; i < _count; ++i)
    {
        iXML* layout = resources.getXML(_layouts[i]);
        takeNamed(resources, *layout);
        layout->release();
    }
    resources.resourcesToLog(kLogName);
    const fs::path written = fs::path(files.getCommonFolder()) / kLogName;
    std::error_code error;
    fs::copy_file(written, _output, fs::copy_options::overwrite_existing, error);
    if (error)
    {
        std::fprintf(stderr, "resource_log: %s can't be written: %s\n", _output.c_str(),
                     error.message().c_str());
        return 1;
    }
    return 0;
}

}  // namespace

int main(int _argc, char** _argv)
{
    const char* usage = "usage: resource_log <data folder> <output> <layout>...\n";
    if (Tools::answerHelpRequest(_argc, _argv, usage))
        return 0;
    if (_argc < 4)
    {
        std::fputs(usage, stderr);
        return 2;
    }
    cScratchHome home;
    if (!home.made())
    {
        std::fputs("resource_log: no temporary folder can be made\n", stderr);
        return 1;
    }
    try
    {
        return writeLog(_argv[1], _argv[2], _argc - 3, _argv + 3);
    }
    catch (const String& _error)
    {
        std::fprintf(stderr, "resource_log: %s\n", _error.c_str());
    }
    catch (const char* _error)
    {
        std::fprintf(stderr, "resource_log: %s\n", _error);
    }
    return 1;
}
