#include "app/engine.h"

#include <unistd.h>

#include <filesystem>

#include "app/logic.h"
#include "base/error.h"
#include "base/log.h"
#include "core/constants.h"
#include "core/error_report.h"
#include "core/settings.h"
#include "core/text_table.h"
#include "core/timer.h"
#include "files/disk_paths.h"
#include "files/file_manager.h"
#include "graphics/graphics.h"
#include "graphics/graphics_resources.h"
#include "input/input.h"
#include "platform/gfx/gfx_device.h"
#include "platform/input/cursor.h"
#include "platform/system/game_icon.h"
#include "platform/system/instance_lock.h"
#include "platform/system/termination.h"
#include "platform/system/window.h"
#include "resources/resource_manager.h"
#include "sound/sound_manager.h"
#include "sound/sound_resources.h"

namespace Engine
{

namespace
{

// The running executable's file name with its extension; empty when the
// system cannot tell.
WString executableFileName()
{
    std::error_code error;
    const std::filesystem::path path = std::filesystem::read_symlink("/proc/self/exe", error);
    if (error)
        return WString();
    return fromUTF8(String(path.filename().string()));
}

char16_t lowerUnit(char16_t _unit)
{
    if (_unit >= u'A' && _unit <= u'Z')
        return char16_t(_unit - u'A' + u'a');
    // Latin-1 capitals, the multiplication sign excepted.
    if (_unit >= 0xC0 && _unit <= 0xDE && _unit != 0xD7)
        return char16_t(_unit + 0x20);
    return _unit;
}

}  // namespace

iEngine::iEngine(const sContext& _context)
    : m_on_init(_context.onInit),
      m_on_exit(_context.onExit),
      m_user_data(_context.userData),
      m_window_name(_context.windowName)
{
}

iEngine::~iEngine() {}

Bool iEngine::onInit()
{
    return m_on_init ? m_on_init(m_user_data) : true;
}

Bool iEngine::onExit()
{
    return m_on_exit ? m_on_exit(m_user_data) : true;
}

WString cEngine::formWindowClassName(const char16_t* _window_name, const WString& _executable_name)
{
    WString name = wideFromAscii("Korvane_");
    if (_window_name)
        name += WString(_window_name);
    else
        name += _executable_name;
    for (char16_t& unit : name)
        unit = lowerUnit(unit);
    return name;
}

cEngine::cEngine(sContext& context)
    : iEngine(context),
      m_window_input(
          []
          {
              if (cEngine* engine = getEngine())
                  engine->applyWindowMode();
          })
{
    GUARD_BEGIN
    // The error report lets this window's waiting events go before the end.
    setErrorReportDrain(
        []
        {
            if (cEngine* engine = getEngine())
                engine->peekMessageOut();
        });
    m_instance = context.hInstance;
    m_hwnd = context.hWnd;

    const WString executable_name = executableFileName();
    if (!executable_name.empty())
    {
        m_window_class_name = formWindowClassName(m_window_name, executable_name);
        if (context.singleInstance)
        {
            m_instance_lock = std::make_unique<Platform::cInstanceLock>();
            // Handed over: nothing of this copy exists yet, so it ends at once.
            const std::string lock_name =
                Platform::cInstanceLock::lockName(toUTF8(m_window_class_name));
            if (m_instance_lock->claim(lock_name) == Platform::cInstanceLock::HANDED_OVER)
                ::_exit(0);
        }
    }
    Platform::installTerminationHandlers();

    new cFileManager(context, getExecutableFolder(), "pack", context.archiveFilter);
    // The logs go beside the player's files, into the writable folder: the
    // working folder may be one the user cannot write (an installed game
    // started from "/").
    cLog::setFolder(getFileManager()->getCommonFolder());
    // The resource manager makes the graphics and sound resources through
    // the creators these register; the first are read in a moment.
    registerGraphicsResources();
    registerSoundResources();
    new cResourceManager();
    new cConstants("sys/constants.xml");
    new cSettings("sys/settings.xml");
    if (!context.hWnd)
    {
        m_hwnd = createWindow(m_instance, m_window_class_name);
        context.hWnd = m_hwnd;
    }
    new cGraphics(context);
    new cInput(context);
    new cTimer();
    if (!context.noSound)
        new cSoundManager();
    new cLogic();
    new cStringManager();
    GUARD_END("cEngine::cEngine(sContext &context)")
}

cEngine::~cEngine()
{
    // An error cannot leave a destructor: it goes to the error report, and
    // the window goes all the same.
    try
    {
        GUARD_BEGIN
        deleteEngineServices();
        GUARD_END("cEngine::~cEngine()")
    }
    catch (const String& _trail)
    {
        reportError(_trail);
    }
    if (m_window_created)
        Platform::destroyWindow(m_hwnd);
}

WindowHandle cEngine::createWindow(InstanceHandle /*_h_instance*/, WString _window_class_name)
{
    GUARD_BEGIN
    WString title;
    if (iConstants* constants = getConstants())
        constants->getPropertyT(u"game", u"window_title", title);
    if (_window_class_name.empty())
        _window_class_name = title;
    m_window_class_name = _window_class_name;

    // A device that draws nowhere needs no OpenGL window.
    const Bool opengl = Platform::gfxSystemDrawsWithOpenGL();
    std::string error;
    WindowHandle window = Platform::createWindow(toUTF8(title), toUTF8(_window_class_name),
                                                 Platform::getGameIcon(), opengl, &error);
    if (!window)
        throw String("The window cannot be created: ") + String(error);
    m_window_created = true;

    Bool show_system_cursor = true;
    if (iConstants* constants = getConstants())
        constants->getPropertyT(u"graphics", u"ShowSysCursor", show_system_cursor);
    Platform::setCursor(
        show_system_cursor ? Platform::loadSystemCursor(Platform::SYSTEM_CURSOR_ARROW) : nullptr);
    return window;
    GUARD_END("HWND cEngine::createWindow(HINSTANCE _h_instance, WString _window_class_name)")
}

void deleteEngineServices()
{
    delete getLogic();
    delete getStringManager();
    delete getSoundManager();
    delete getTimer();
    delete getInput();
    delete getGraphics();
    delete getSettings();
    delete getConstants();
    delete getResourceManager();
    delete getFileManager();
}

}  // namespace Engine
