#pragma once
// The real game program in a folder of its own: the built executable linked
// (or copied) into a temporary folder beside a copy of its Data folder, run
// with a temporary home and writable folder on a virtual X server, and looked
// at from outside through X11: its window, title, pixels, and the close
// button, keys and signals a player or the system would send.

#include <X11/Xatom.h>
#include <X11/Xlib.h>
#include <X11/Xutil.h>
#include <X11/extensions/XTest.h>
#include <X11/keysym.h>
#include <fcntl.h>
#include <signal.h>
#include <sys/wait.h>
#include <unistd.h>

#include <chrono>
#include <cstdlib>
#include <filesystem>
#include <fstream>
#include <optional>
#include <random>
#include <string>
#include <thread>
#include <utility>
#include <vector>

#include "support/test_paths.h"
#include "test_folder.h"

namespace app_run
{

namespace fs = std::filesystem;
using Clock = std::chrono::steady_clock;

inline void writeText(const fs::path& _path, const std::string& _text)
{
    fs::create_directories(_path.parent_path());
    std::ofstream out(_path, std::ios::binary | std::ios::trunc);
    out << _text;
}

inline std::string readText(const fs::path& _path)
{
    return cTestFolder::readAll(_path.string());
}

// UTF-16 little-endian bytes (the settings file) as ASCII, other units as '?'.
inline std::string narrowUtf16(const std::string& _bytes)
{
    std::string text;
    for (std::size_t i = 0; i + 1 < _bytes.size(); i += 2)
    {
        const unsigned unit =
            unsigned(std::uint8_t(_bytes[i])) | (unsigned(std::uint8_t(_bytes[i + 1])) << 8);
        text += unit < 0x80 ? char(unit) : '?';
    }
    return text;
}

class cGameFolder
{
public:
    // The program's file name carries the test process's id, and the window
    // class is named after it. The single-instance lock of the games of this
    // folder has a name of its own (KORVANE_INSTANCE_LOCK), made of the id and
    // a random number: a copy of the game that runs beside the tests with its
    // default lock, or the games of other tests, never meet them.
    cGameFolder()
    {
        m_name = "Cafe-" + std::to_string(::getpid());
        std::random_device random;
        m_lock = "korvane_tests_" + std::to_string(::getpid()) + "_" + std::to_string(random()) +
                 std::to_string(random());
        m_exe = m_folder.path() / "game" / m_name;
        fs::create_directories(m_exe.parent_path());
        const std::string game = TestSupport::inBuild(KORVANE_GAME_EXECUTABLE);
        std::error_code error;
        fs::create_hard_link(game, m_exe, error);
        if (error)
            fs::copy_file(game, m_exe);
        fs::copy(TestSupport::dataOut(), m_exe.parent_path() / "Data", fs::copy_options::recursive);
        fs::create_directories(home());
        fs::create_directories(work());
        fs::create_directories(tools());
    }

    // Puts another build of the game in the folder under the same name (the
    // program tests' developer build).
    void useExecutable(const fs::path& _executable)
    {
        fs::remove(m_exe);
        std::error_code error;
        fs::create_hard_link(_executable, m_exe, error);
        if (error)
            fs::copy_file(_executable, m_exe);
    }

    fs::path exe() const { return m_exe; }
    const std::string& name() const { return m_name; }
    const std::string& lockName() const { return m_lock; }
    fs::path data(const std::string& _name) const { return m_exe.parent_path() / "Data" / _name; }
    fs::path besideExe(const std::string& _name) const { return m_exe.parent_path() / _name; }
    fs::path home() const { return m_folder.path() / "home"; }
    fs::path userData() const { return home() / ".local" / "share"; }
    fs::path writable(const std::string& _name) const { return userData() / "KorvaneCafe" / _name; }
    // The working folder; the logs go here only while the writable folder is
    // not known.
    fs::path work() const { return m_folder.path() / "work"; }
    // Any other path in the test's folder.
    fs::path own(const std::string& _name) const { return m_folder.path() / _name; }
    fs::path messageBoxes() const { return m_folder.path() / "boxes.txt"; }
    // Put before the system's folders on the program's PATH.
    fs::path tools() const { return m_folder.path() / "tools"; }

    // Changes one attribute of the shipped constants (it must be there).
    void setConstant(const std::string& _attribute, const std::string& _value)
    {
        std::string text = readText(data("sys/constants.xml"));
        const std::string key = " " + _attribute + "=\"";
        const std::size_t at = text.find(key);
        if (at == std::string::npos)
            throw std::runtime_error("no constant " + _attribute);
        const std::size_t start = at + key.size();
        text.replace(start, text.find('"', start) - start, _value);
        writeText(data("sys/constants.xml"), text);
    }

    // Replaces the first _from in a file of the game's Data copy (it must be
    // there): a test's own timing of a comics or a day.
    void replaceInData(const std::string& _file, const std::string& _from, const std::string& _to)
    {
        std::string text = readText(data(_file));
        const std::size_t at = text.find(_from);
        if (at == std::string::npos)
            throw std::runtime_error("no " + _from + " in " + _file);
        text.replace(at, _from.size(), _to);
        writeText(data(_file), text);
    }

private:
    cTestFolder m_folder;
    std::string m_name;
    std::string m_lock;
    fs::path m_exe;
};

class cGameProcess
{
public:
    // Which single-instance lock the game claims.
    enum eLock
    {
        // The folder's own, as every test's game does.
        TEST_LOCK,
        // The one a player's copy of this program claims.
        DEFAULT_LOCK,
    };

    explicit cGameProcess(const cGameFolder& _folder, eLock _lock = TEST_LOCK)
        : m_folder(_folder), m_lock(_lock), m_user_data(_folder.userData())
    {
    }

    // The game's time runs that many times faster than the real time
    // (KORVANE_GAME_SPEED); by default it runs in real time.
    void setGameSpeed(unsigned _speed) { m_speed = _speed; }
    // The base of the writable folder ($XDG_DATA_HOME) instead of the home's.
    void setUserData(const fs::path& _folder) { m_user_data = _folder; }
    // A variable of the program's environment set, or taken away, after the
    // ones above.
    void setEnvironment(const std::string& _name, const std::string& _value)
    {
        m_environment.emplace_back(_name, _value);
    }
    void unsetEnvironment(const std::string& _name)
    {
        m_environment.emplace_back(_name, std::nullopt);
    }
    // Starts the game in a working folder that is removed before the program
    // runs: nothing can be created in it, not even by the superuser.
    void startInRemovedFolder()
    {
        m_removed_work = true;
        start();
    }
    ~cGameProcess()
    {
        if (m_pid > 0 && !m_status)
        {
            ::kill(m_pid, SIGKILL);
            ::waitpid(m_pid, nullptr, 0);
        }
    }

    void start()
    {
        const std::string path = m_folder.tools().string() + ":" + std::getenv("PATH");
        const fs::path removed = m_folder.own("removed-work");
        if (m_removed_work)
            fs::create_directories(removed);
        m_pid = ::fork();
        if (m_pid == 0)
        {
            if (::chdir(m_removed_work ? removed.c_str() : m_folder.work().c_str()) != 0)
                ::_exit(120);
            if (m_removed_work && ::rmdir(removed.c_str()) != 0)
                ::_exit(122);
            ::setenv("HOME", m_folder.home().c_str(), 1);
            ::setenv("XDG_DATA_HOME", m_user_data.c_str(), 1);
            ::setenv("KORVANE_MESSAGE_BOX_LOG", m_folder.messageBoxes().c_str(), 1);
            if (m_lock == TEST_LOCK)
                ::setenv("KORVANE_INSTANCE_LOCK", m_folder.lockName().c_str(), 1);
            else
                ::unsetenv("KORVANE_INSTANCE_LOCK");
            if (m_speed > 0)
                ::setenv("KORVANE_GAME_SPEED", std::to_string(m_speed).c_str(), 1);
            else
                ::unsetenv("KORVANE_GAME_SPEED");
            ::setenv("PATH", path.c_str(), 1);
            ::setenv("ALSOFT_DRIVERS", "null", 1);
            ::setenv("ALSOFT_LOGLEVEL", "0", 1);
            // No leak check at the program's end: it stops every thread of
            // the process, and with the software rasteriser's worker threads
            // it now and then crashes ("Tracer caught signal 11") or hangs,
            // which says nothing about the game. Leaks are checked by the
            // engine tests on the Null device.
            ::setenv("ASAN_OPTIONS", "detect_leaks=0", 1);
            for (const auto& [name, value] : m_environment)
            {
                if (value)
                    ::setenv(name.c_str(), value->c_str(), 1);
                else
                    ::unsetenv(name.c_str());
            }
            const int null_fd = ::open("/dev/null", O_RDWR);
            ::dup2(null_fd, 0);
            ::execl(m_folder.exe().c_str(), m_folder.name().c_str(), static_cast<char*>(nullptr));
            ::_exit(121);
        }
    }

    pid_t pid() const { return m_pid; }

    // The exit code, once the program ended within the time; none otherwise.
    // Ending by a signal counts as code 128 + the signal.
    std::optional<int> waitExit(std::chrono::milliseconds _timeout)
    {
        if (m_status)
            return m_status;
        const auto until = Clock::now() + _timeout;
        do
        {
            int status = 0;
            if (::waitpid(m_pid, &status, WNOHANG) == m_pid)
            {
                m_status = WIFEXITED(status) ? WEXITSTATUS(status) : 128 + WTERMSIG(status);
                return m_status;
            }
            std::this_thread::sleep_for(std::chrono::milliseconds(10));
        } while (Clock::now() < until);
        return std::nullopt;
    }

    bool running() { return !waitExit(std::chrono::milliseconds(0)); }

    void signal(int _signal) { ::kill(m_pid, _signal); }

private:
    const cGameFolder& m_folder;
    eLock m_lock;
    fs::path m_user_data;
    std::vector<std::pair<std::string, std::optional<std::string>>> m_environment;
    bool m_removed_work = false;
    unsigned m_speed = 0;
    pid_t m_pid = 0;
    std::optional<int> m_status;
};

// The X server of the test, as a player's desktop sees it.
class cDesktop
{
public:
    // Other programs' windows may close between two requests about them; the
    // default X error handler would end the test on that BadWindow, so errors
    // are only noted while the desktop is open.
    cDesktop()
        : m_display(XOpenDisplay(nullptr)), m_previous(XSetErrorHandler(&cDesktop::ignoreError))
    {
    }
    ~cDesktop()
    {
        if (m_display)
            XCloseDisplay(m_display);
        XSetErrorHandler(m_previous);
    }
    bool open() const { return m_display != nullptr; }

    // The shown top-level window of the process, once it is there; under a
    // window manager, inside the frame the manager made for it.
    Window waitWindow(pid_t _pid, std::chrono::milliseconds _timeout)
    {
        const auto until = Clock::now() + _timeout;
        do
        {
            if (const Window found = findWindow(DefaultRootWindow(m_display), _pid, 3))
                return found;
            std::this_thread::sleep_for(std::chrono::milliseconds(50));
        } while (Clock::now() < until);
        return 0;
    }

    // Where a top-level window stands, as the X server and the window
    // manager tell it.
    struct sPlacement
    {
        // The window's own area, in the screen's coordinates.
        int x = 0;
        int y = 0;
        int width = 0;
        int height = 0;
        // The frame the window manager put around it (_NET_FRAME_EXTENTS).
        int frame_left = 0;
        int frame_right = 0;
        int frame_top = 0;
        int frame_bottom = 0;
        // Its _NET_WM_STATE.
        bool above = false;
        bool fullscreen = false;
    };
    sPlacement placement(Window _window)
    {
        sPlacement placed;
        XSync(m_display, False);
        XWindowAttributes attributes;
        if (!XGetWindowAttributes(m_display, _window, &attributes))
            return placed;
        placed.width = attributes.width;
        placed.height = attributes.height;
        Window child = 0;
        XTranslateCoordinates(m_display, _window, DefaultRootWindow(m_display), 0, 0, &placed.x,
                              &placed.y, &child);
        const std::vector<unsigned char> extents =
            property(_window, XInternAtom(m_display, "_NET_FRAME_EXTENTS", False), XA_CARDINAL);
        if (extents.size() >= 4 * sizeof(long))
        {
            const long* sides = reinterpret_cast<const long*>(extents.data());
            placed.frame_left = int(sides[0]);
            placed.frame_right = int(sides[1]);
            placed.frame_top = int(sides[2]);
            placed.frame_bottom = int(sides[3]);
        }
        const std::vector<unsigned char> state =
            property(_window, XInternAtom(m_display, "_NET_WM_STATE", False), XA_ATOM);
        const Atom above = XInternAtom(m_display, "_NET_WM_STATE_ABOVE", False);
        const Atom fullscreen = XInternAtom(m_display, "_NET_WM_STATE_FULLSCREEN", False);
        for (std::size_t at = 0; at + sizeof(long) <= state.size(); at += sizeof(long))
        {
            const Atom atom = Atom(*reinterpret_cast<const long*>(state.data() + at));
            placed.above = placed.above || atom == above;
            placed.fullscreen = placed.fullscreen || atom == fullscreen;
        }
        return placed;
    }

    Window root() const { return DefaultRootWindow(m_display); }

    bool exists(Window _window)
    {
        XWindowAttributes attributes;
        XSync(m_display, False);
        m_error = false;
        const bool alive = XGetWindowAttributes(m_display, _window, &attributes) != 0;
        XSync(m_display, False);
        return alive && !m_error;
    }

    std::string title(Window _window)
    {
        const std::vector<unsigned char> value =
            property(_window, XInternAtom(m_display, "_NET_WM_NAME", False),
                     XInternAtom(m_display, "UTF8_STRING", False));
        return std::string(value.begin(), value.end());
    }

    // The legacy title (WM_NAME) as UTF-8: STRING is Latin-1, anything else
    // (COMPOUND_TEXT) is converted by Xlib; "?" marks a type it cannot read.
    std::string legacyTitle(Window _window)
    {
        XTextProperty property{};
        if (!XGetWMName(m_display, _window, &property) || !property.value)
            return std::string();
        std::string text;
        if (property.encoding == XA_STRING && property.format == 8)
        {
            for (unsigned long i = 0; i < property.nitems; ++i)
            {
                const unsigned char c = property.value[i];
                if (c < 0x80)
                    text += char(c);
                else
                {
                    text += char(0xC0 | (c >> 6));
                    text += char(0x80 | (c & 0x3F));
                }
            }
        }
        else
        {
            char** list = nullptr;
            int count = 0;
            if (Xutf8TextPropertyToTextList(m_display, &property, &list, &count) >= Success &&
                list)
            {
                for (int i = 0; i < count; ++i)
                    text += list[i];
                XFreeStringList(list);
            }
            else
                text = "?";
        }
        XFree(property.value);
        return text;
    }

    std::string windowClass(Window _window)
    {
        XClassHint hint{};
        if (!XGetClassHint(m_display, _window, &hint))
            return std::string();
        const std::string name = hint.res_class ? hint.res_class : "";
        XFree(hint.res_name);
        XFree(hint.res_class);
        return name;
    }

    // The colour of a pixel of the window as 0xRRGGBB.
    unsigned long pixel(Window _window, int _x, int _y)
    {
        XImage* image = XGetImage(m_display, _window, _x, _y, 1, 1, AllPlanes, ZPixmap);
        if (!image)
            return 0xFFFFFFFFul;
        const unsigned long value = XGetPixel(image, 0, 0) & 0xFFFFFFul;
        XDestroyImage(image);
        return value;
    }

    // Moves the pointer to a point of the window: as a mouse does (device
    // motion), or warped there, as remote desktops and some tablets do.
    void movePointer(Window _window, int _x, int _y, bool _warp)
    {
        if (_warp)
            XWarpPointer(m_display, None, _window, 0, 0, 0, 0, _x, _y);
        else
        {
            int x = 0;
            int y = 0;
            Window child = 0;
            XTranslateCoordinates(m_display, _window, DefaultRootWindow(m_display), _x, _y, &x,
                                  &y, &child);
            XTestFakeMotionEvent(m_display, -1, x, y, CurrentTime);
        }
        XSync(m_display, False);
    }

    // Gives the window another size, as a desktop may without asking it.
    void resize(Window _window, int _width, int _height)
    {
        XResizeWindow(m_display, _window, unsigned(_width), unsigned(_height));
        XSync(m_display, False);
    }

    // Presses or releases the left mouse button where the pointer is.
    void leftButton(bool _down)
    {
        XTestFakeButtonEvent(m_display, 1, _down ? True : False, CurrentTime);
        XSync(m_display, False);
    }

    // One notch of the mouse wheel where the pointer is: towards the player
    // (down) or away (up), as X gives it, buttons 5 and 4.
    void wheel(bool _down)
    {
        const unsigned button = _down ? 5 : 4;
        XTestFakeButtonEvent(m_display, button, True, CurrentTime);
        XTestFakeButtonEvent(m_display, button, False, CurrentTime);
        XSync(m_display, False);
    }

    // Moves the pointer to a point of the window (as movePointer) and clicks
    // the left button there. The game sees the pointer over the control
    // before the button goes down, as a player's hand gives it.
    void click(Window _window, int _x, int _y, bool _warp)
    {
        movePointer(_window, _x, _y, _warp);
        std::this_thread::sleep_for(std::chrono::milliseconds(300));
        leftButton(true);
        std::this_thread::sleep_for(std::chrono::milliseconds(100));
        leftButton(false);
    }

    // The window's pixels of a rectangle as 0xRRGGBB, row by row; empty when
    // they cannot be read.
    std::vector<unsigned long> pixels(Window _window, int _x, int _y, int _width, int _height)
    {
        std::vector<unsigned long> values;
        XImage* image = XGetImage(m_display, _window, _x, _y, unsigned(_width),
                                  unsigned(_height), AllPlanes, ZPixmap);
        if (!image)
            return values;
        for (int y = 0; y < _height; ++y)
            for (int x = 0; x < _width; ++x)
                values.push_back(XGetPixel(image, x, y) & 0xFFFFFFul);
        XDestroyImage(image);
        return values;
    }

    // Hides the window and shows it again, as a desktop minimises and
    // restores it; waits for the server to have done each.
    void unmapAndMap(Window _window)
    {
        XUnmapWindow(m_display, _window);
        XSync(m_display, False);
        waitMapState(_window, IsUnmapped);
        XMapWindow(m_display, _window);
        XSync(m_display, False);
        waitMapState(_window, IsViewable);
    }

    // Puts a window of one colour over the whole window, then takes it away.
    void coverAndUncover(Window _window)
    {
        XWindowAttributes placed;
        if (!XGetWindowAttributes(m_display, _window, &placed))
            return;
        XSetWindowAttributes attributes{};
        attributes.background_pixel = 0xFF00FF;
        attributes.override_redirect = True;
        const Window cover = XCreateWindow(
            m_display, DefaultRootWindow(m_display), placed.x, placed.y, unsigned(placed.width),
            unsigned(placed.height), 0, CopyFromParent, InputOutput, CopyFromParent,
            CWBackPixel | CWOverrideRedirect, &attributes);
        XMapRaised(m_display, cover);
        XSync(m_display, False);
        waitMapState(cover, IsViewable);
        XDestroyWindow(m_display, cover);
        XSync(m_display, False);
    }

    // Gives the window the keyboard, then another program takes it. The
    // program reads the two changes in the order the server made them.
    void focusAndLeave(Window _window)
    {
        giveKeyboard(_window);
        giveKeyboard(DefaultRootWindow(m_display));
    }

    // What the close button of a window manager does.
    void pressCloseButton(Window _window)
    {
        XEvent event{};
        event.xclient.type = ClientMessage;
        event.xclient.window = _window;
        event.xclient.message_type = XInternAtom(m_display, "WM_PROTOCOLS", False);
        event.xclient.format = 32;
        event.xclient.data.l[0] = long(XInternAtom(m_display, "WM_DELETE_WINDOW", False));
        event.xclient.data.l[1] = CurrentTime;
        XSendEvent(m_display, _window, False, NoEventMask, &event);
        XFlush(m_display);
    }

    // Gives the window the keyboard and presses and releases Escape.
    void typeEscape(Window _window)
    {
        giveKeyboard(_window);
        const KeyCode escape = XKeysymToKeycode(m_display, XK_Escape);
        fakeKey(escape, true);
        fakeKey(escape, false);
        XSync(m_display, False);
    }

    // Gives the window the keyboard and types Alt+Enter on it.
    void typeAltEnter(Window _window)
    {
        giveKeyboard(_window);
        const KeyCode alt = XKeysymToKeycode(m_display, XK_Alt_L);
        const KeyCode enter = XKeysymToKeycode(m_display, XK_Return);
        fakeKey(alt, true);
        fakeKey(enter, true);
        fakeKey(enter, false);
        fakeKey(alt, false);
        XSync(m_display, False);
    }

    // Gives the window the keyboard and types the letters and digits of the
    // text (capitals with Shift, '\b' as BackSpace), then Return when asked.
    void typeText(Window _window, const std::string& _text, bool _return)
    {
        giveKeyboard(_window);
        const KeyCode shift = XKeysymToKeycode(m_display, XK_Shift_L);
        const auto stroke = [this](KeyCode _key)
        {
            fakeKey(_key, true);
            fakeKey(_key, false);
            XSync(m_display, False);
        };
        for (const char c : _text)
        {
            const bool capital = c >= 'A' && c <= 'Z';
            const char lower = capital ? char(c - 'A' + 'a') : c;
            // '\b' erases the letter before the caret.
            const KeyCode key =
                XKeysymToKeycode(m_display, c == '\b' ? KeySym(XK_BackSpace) : KeySym(lower));
            if (capital)
                fakeKey(shift, true);
            stroke(key);
            if (capital)
                fakeKey(shift, false);
        }
        if (_return)
            stroke(XKeysymToKeycode(m_display, XK_Return));
    }

    // Gives the window the keyboard and presses Return, or lets it go: a
    // stroke whose two halves come at moments of the test's choosing.
    void holdReturn(Window _window, bool _down)
    {
        giveKeyboard(_window);
        fakeKey(XKeysymToKeycode(m_display, XK_Return), _down);
        XSync(m_display, False);
    }

private:
    // A key event a few milliseconds after the one before, as fingers type:
    // the toolkit takes a release and a press of one key within the same
    // millisecond for the keyboard's auto-repeat and drops the release.
    void fakeKey(KeyCode _key, bool _down)
    {
        constexpr unsigned long kGapMs = 3;
        XTestFakeKeyEvent(m_display, _key, _down ? True : False, kGapMs);
    }

    // The keys typed after this go to the window: the server has given it
    // the keyboard, and the program reads its focus before the keys.
    void giveKeyboard(Window _window)
    {
        XSetInputFocus(m_display, _window, RevertToParent, CurrentTime);
        XSync(m_display, False);
        for (auto until = Clock::now() + std::chrono::seconds(30); Clock::now() < until;
             std::this_thread::sleep_for(std::chrono::milliseconds(10)))
        {
            Window focus = 0;
            int revert = 0;
            XGetInputFocus(m_display, &focus, &revert);
            if (focus == _window)
                return;
        }
    }

    void waitMapState(Window _window, int _state)
    {
        for (auto until = Clock::now() + std::chrono::seconds(30); Clock::now() < until;
             std::this_thread::sleep_for(std::chrono::milliseconds(20)))
        {
            XWindowAttributes attributes;
            if (XGetWindowAttributes(m_display, _window, &attributes) &&
                attributes.map_state == _state)
                return;
        }
    }

    // A viewable window of the process among the children of _parent, or
    // among theirs down to _depth levels.
    Window findWindow(Window _parent, pid_t _pid, int _depth)
    {
        const Atom pid_atom = XInternAtom(m_display, "_NET_WM_PID", False);
        Window root = 0;
        Window parent = 0;
        Window* children = nullptr;
        unsigned count = 0;
        if (!XQueryTree(m_display, _parent, &root, &parent, &children, &count))
            return 0;
        Window found = 0;
        for (unsigned i = 0; i < count && !found; ++i)
        {
            XWindowAttributes attributes;
            if (!XGetWindowAttributes(m_display, children[i], &attributes) ||
                attributes.map_state != IsViewable)
                continue;
            const std::vector<unsigned char> value = property(children[i], pid_atom, XA_CARDINAL);
            if (value.size() >= sizeof(long) &&
                *reinterpret_cast<const long*>(value.data()) == long(_pid))
                found = children[i];
            else if (_depth > 1)
                found = findWindow(children[i], _pid, _depth - 1);
        }
        if (children)
            XFree(children);
        return found;
    }

    std::vector<unsigned char> property(Window _window, Atom _name, Atom _type)
    {
        Atom actual_type = 0;
        int actual_format = 0;
        unsigned long items = 0;
        unsigned long after = 0;
        unsigned char* data = nullptr;
        std::vector<unsigned char> value;
        if (XGetWindowProperty(m_display, _window, _name, 0, 1024, False, _type, &actual_type,
                               &actual_format, &items, &after, &data) == Success &&
            data && actual_type == _type)
        {
            const std::size_t unit = actual_format == 32 ? sizeof(long) : actual_format / 8;
            value.assign(data, data + items * unit);
        }
        if (data)
            XFree(data);
        return value;
    }

    static int ignoreError(Display*, XErrorEvent*)
    {
        m_error = true;
        return 0;
    }

    Display* m_display;
    XErrorHandler m_previous;
    static inline bool m_error = false;
};

}  // namespace app_run
