#include "entry_point.h"

#include <cstdio>
#include <new>
#include <string>

#include "base/error.h"
#include "core/constants.h"
#include "core/error_report.h"
#include "files/disk_paths.h"
#include "files/file_manager.h"
#include "game_callbacks.h"
#include "platform/system/crash_report.h"
#include "platform/system/web_link.h"
#include "platform/system/window.h"

using namespace Engine;

namespace
{

const char* const c_restart = "Restart the game please.";

}  // namespace

cEngine* createEngine(sContext& _context)
{
    return new (std::nothrow) cEngine(_context);
}

void showVersionInTitle(sContext& _context)
{
    iConstants* constants = getConstants();
    if (!constants)
        return;
    Bool show_version = false;
    constants->getPropertyT(u"game", u"show_version", show_version);
    if (!show_version)
        return;
    WString title;
    constants->getPropertyT(u"game", u"window_title", title);
    title += wideFromAscii(" - ");
    title += toWString(gameVersion);
    Platform::setWindowTitle(_context.hWnd, toUTF8(title));
}

void openPlayUrl()
{
    cFileManager* files = getFileManager();
    if (!files)
        return;
    const WString path = getExecutableFolder() + wideFromAscii("play.url");
    if (!files->isExistUnindexedW(path))
        return;
    Platform::openWebAddress(Platform::readLinkAddress(toUTF8(path)));
}

Int runGame(const WString& _command_line)
{
    sContext context;
    context.hWnd = nullptr;
    context.hInstance = nullptr;
    context.noSound = false;
    context.onInit = &initGame;
    context.onExit = &exitGame;
    context.userData = const_cast<char16_t*>(_command_line.c_str());
    context.dataDir = "Data";
    context.extraDirs = nullptr;
    context.windowName = nullptr;
    context.singleInstance = true;
    context.archiveFilter = nullptr;
    return runEngine(context);
}

Int runEngine(sContext& _context)
{
    cEngine* engine = nullptr;
    try
    {
        engine = createEngine(_context);
        // A crash leaves its report beside the logs, in the player's folder.
        if (engine)
            if (cFileManager* files = getFileManager())
                Platform::installCrashReport(files->getCommonFolder());
        if (engine)
        {
            try
            {
                showVersionInTitle(_context);
                engine->process();
            }
            catch (...)
            {
                // The game layer goes before the report; the text is what the
                // guards collected, ending with the main loop's line. It is
                // taken first: what fails while the game layer goes (a profile
                // that cannot be saved) leaves a trail of its own.
                const String trail = callStack();
                callStack().clear();
                if (_context.onExit)
                    _context.onExit(nullptr);
                reportError(trail);
                callStack().clear();
            }
        }
    }
    catch (const char* _text)
    {
        char buffer[4096];
        std::snprintf(buffer, sizeof(buffer), "%s", _text ? _text : "");
        callStack() = String(buffer) + "\n" + c_restart;
        reportError(callStack());
    }
    catch (const String& _text)
    {
        callStack() = _text + "\n" + c_restart;
        reportError(callStack());
    }
    catch (const std::string& _text)
    {
        callStack() = String(_text) + "\n" + c_restart;
        reportError(callStack());
    }
    catch (...)
    {
        callStack() += "\n";
        callStack() += c_restart;
        reportError(callStack());
    }

    openPlayUrl();
    if (engine)
        delete engine;
    else
        // A construction that failed half-way leaves its services behind.
        deleteEngineServices();
    // Also an error reported while the services went (their destructors
    // report what they cannot throw) ends the program as failed.
    return isErrorReported() ? 1 : 0;
}
