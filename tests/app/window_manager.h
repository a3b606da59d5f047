#pragma once
// A stacking window manager (openbox) on the test's virtual X server, as a
// player's desktop has one: it frames, places and stacks the game's window.
// Its home and configuration folders are the test's own.

#include <X11/Xatom.h>
#include <X11/Xlib.h>
#include <fcntl.h>
#include <signal.h>
#include <sys/prctl.h>
#include <sys/wait.h>
#include <unistd.h>

#include <chrono>
#include <cstdlib>
#include <filesystem>
#include <string>
#include <thread>

namespace app_run
{

class cWindowManager
{
public:
    ~cWindowManager() { stop(); }

    // The manager's program on the PATH or where Debian puts it; empty when
    // it is not installed.
    static std::string program()
    {
        const std::string path = std::getenv("PATH") ? std::getenv("PATH") : "";
        std::size_t start = 0;
        while (start <= path.size())
        {
            const std::size_t end = std::min(path.find(':', start), path.size());
            const std::filesystem::path candidate =
                std::filesystem::path(path.substr(start, end - start)) / "openbox";
            if (end > start && ::access(candidate.c_str(), X_OK) == 0)
                return candidate.string();
            start = end + 1;
        }
        return ::access("/usr/bin/openbox", X_OK) == 0 ? "/usr/bin/openbox" : "";
    }

    // Starts it on $DISPLAY and waits until it manages the screen; false,
    // with the reason, when it does not within 30 s.
    bool start(const std::filesystem::path& _home, std::string& _error)
    {
        const std::string manager = program();
        if (manager.empty())
        {
            _error = "openbox is not installed";
            return false;
        }
        std::filesystem::create_directories(_home);
        const pid_t parent = ::getpid();
        m_pid = ::fork();
        if (m_pid == 0)
        {
            // It goes with the test process, also one killed for its time.
            ::prctl(PR_SET_PDEATHSIG, SIGKILL);
            if (::getppid() != parent)
                ::_exit(127);
            ::setenv("HOME", _home.c_str(), 1);
            ::setenv("XDG_CONFIG_HOME", (_home / ".config").c_str(), 1);
            ::setenv("XDG_CACHE_HOME", (_home / ".cache").c_str(), 1);
            ::setenv("XDG_DATA_HOME", (_home / ".local/share").c_str(), 1);
            const int null_fd = ::open("/dev/null", O_RDWR);
            ::dup2(null_fd, 0);
            ::dup2(null_fd, 1);
            ::dup2(null_fd, 2);
            ::execl(manager.c_str(), "openbox", "--sm-disable", static_cast<char*>(nullptr));
            ::_exit(127);
        }
        if (m_pid < 0)
        {
            m_pid = 0;
            _error = "could not start openbox";
            return false;
        }
        if (!waitManaging())
        {
            _error = "openbox did not take the screen";
            stop();
            return false;
        }
        return true;
    }

    void stop()
    {
        if (m_pid <= 0)
            return;
        ::kill(m_pid, SIGTERM);
        ::waitpid(m_pid, nullptr, 0);
        m_pid = 0;
    }

private:
    // A manager that follows the desktop's conventions names its own window
    // on the root once it has taken the screen.
    bool waitManaging()
    {
        Display* display = XOpenDisplay(nullptr);
        if (!display)
            return false;
        const Atom check = XInternAtom(display, "_NET_SUPPORTING_WM_CHECK", False);
        bool managing = false;
        for (auto until = std::chrono::steady_clock::now() + std::chrono::seconds(30);
             !managing && std::chrono::steady_clock::now() < until;)
        {
            Atom type = 0;
            int format = 0;
            unsigned long items = 0;
            unsigned long after = 0;
            unsigned char* data = nullptr;
            managing =
                XGetWindowProperty(display, DefaultRootWindow(display), check, 0, 1, False,
                                   XA_WINDOW, &type, &format, &items, &after, &data) == Success &&
                type == XA_WINDOW && items == 1;
            if (data)
                XFree(data);
            int status = 0;
            if (::waitpid(m_pid, &status, WNOHANG) == m_pid)
            {
                m_pid = 0;
                break;
            }
            if (!managing)
                std::this_thread::sleep_for(std::chrono::milliseconds(20));
        }
        XCloseDisplay(display);
        return managing;
    }

    pid_t m_pid = 0;
};

}  // namespace app_run
