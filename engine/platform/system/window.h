#pragma once
// The game's one window over SDL: made hidden (the graphics object sizes and
// shows it), with a caption, the system menu, minimise and maximise boxes and
// no sizing border, an icon compiled into the program, and OpenGL drawing
// when asked. SDL's video starts with the first window; SDL is told to leave
// SIGINT and SIGTERM alone and not to turn the closing of the last window
// into a quit event: the engine decides both. Once the video has started, a
// display that goes away ends the program (display_loss.h).

#include <cstdint>
#include <string>

struct SDL_Window;
union SDL_Event;

namespace Platform
{

struct sWindowIcon
{
    int width = 0;
    int height = 0;
    // Rows of 0xAARRGGBB, top row first.
    const std::uint32_t* pixels = nullptr;
};

// Starts SDL's video; answers false with SDL's message when it cannot.
// Later calls answer at once.
bool startVideo(std::string* _error);

// _class_name names the window's class (its WM_CLASS); it takes effect for
// the first window only. Null with SDL's message when the window could not
// be made.
SDL_Window* createWindow(const std::string& _title_utf8, const std::string& _class_name,
                         const sWindowIcon& _icon, bool _opengl, std::string* _error);
void destroyWindow(SDL_Window* _window);

void setWindowTitle(SDL_Window* _window, const std::string& _title_utf8);
std::string getWindowTitle(SDL_Window* _window);

// Restores a minimised window, else raises it and asks for the focus.
void bringWindowToFront(SDL_Window* _window, bool _minimised);
void minimiseWindow(SDL_Window* _window);

// Notes where a mouse event of one of the program's windows puts the
// pointer; the event pump hands every event here.
void trackCursor(const SDL_Event& _event);

// The mouse position in screen pixels: where the last mouse event over one
// of the program's windows put it (the window's position plus the event's
// window coordinates), the system's own answer before any such event. Off
// the windows it stays where the last event left it (SDL keeps the events
// of a window the pointer left inside it, unless a button is held).
void getCursorPosition(int* _x, int* _y);

}  // namespace Platform
