#pragma once
// The engine start record: filled once by the entry point before the engine
// exists and read, never changed, afterwards, except that the engine stores
// the handle of the window it creates in hWnd. Everything it points to belongs
// to its filler and must outlive the engine.

#include <functional>

#include "base/engine_string.h"

struct SDL_Window;

namespace Engine
{

using WindowHandle = SDL_Window*;
using InstanceHandle = void*;

using fContextCallback = Bool (*)(void* _user_data);
using fArchiveFilter = std::function<Bool(const String& _archive_name)>;

struct sContext
{
    // The window to draw into; none makes the engine create its own.
    WindowHandle hWnd = nullptr;
    InstanceHandle hInstance = nullptr;
    Bool noSound = false;
    fContextCallback onInit = nullptr;
    fContextCallback onExit = nullptr;
    void* userData = nullptr;
    // The data folder, relative to the executable's folder.
    const char* dataDir = "Data";
    // Null-terminated list of extra data folders (at most 16 are used), or none.
    const char* const* extraDirs = nullptr;
    // Forms the window-class name; none means the executable's file name.
    const char16_t* windowName = nullptr;
    Bool singleInstance = false;
    // Which archives the file manager indexes; none indexes all.
    fArchiveFilter archiveFilter;
};

}  // namespace Engine
