// A virtual X server of the benchmark's own, so that drawing figures are taken
// on the software rasteriser a player without a graphics card has, whatever
// display the caller sits at.
#pragma once

#include <fcntl.h>
#include <signal.h>
#include <spawn.h>
#include <sys/wait.h>
#include <unistd.h>

#include <cstdlib>
#include <string>

extern char** environ;

namespace Bench
{
inline pid_t g_xvfb = 0;

inline void stopDisplay()
{
    if (g_xvfb > 0)
    {
        kill(g_xvfb, SIGTERM);
        int status = 0;
        waitpid(g_xvfb, &status, 0);
        g_xvfb = 0;
    }
}

// Starts Xvfb on a free display number (it writes the number to a pipe) and
// points DISPLAY at it. False when no server could be started.
inline bool startDisplay()
{
    int fds[2];
    if (pipe(fds) != 0)
        return false;
    const std::string fd_text = std::to_string(fds[1]);
    const char* argv[] = {"Xvfb",        "-displayfd", fd_text.c_str(), "-screen",  "0",
                          "1024x768x24", "-nolisten",  "tcp",           "-noreset", nullptr};
    posix_spawn_file_actions_t actions;
    posix_spawn_file_actions_init(&actions);
    posix_spawn_file_actions_addclose(&actions, fds[0]);
    posix_spawn_file_actions_addopen(&actions, 2, "/dev/null", O_WRONLY, 0);
    const int spawned =
        posix_spawnp(&g_xvfb, "Xvfb", &actions, nullptr, const_cast<char* const*>(argv), environ);
    posix_spawn_file_actions_destroy(&actions);
    close(fds[1]);
    if (spawned != 0)
    {
        close(fds[0]);
        g_xvfb = 0;
        return false;
    }
    std::string number;
    char ch = 0;
    while (read(fds[0], &ch, 1) == 1 && ch != '\n')
        number += ch;
    close(fds[0]);
    if (number.empty())
    {
        stopDisplay();
        return false;
    }
    setenv("DISPLAY", (":" + number).c_str(), 1);
    setenv("LIBGL_ALWAYS_SOFTWARE", "1", 1);
    setenv("SDL_VIDEODRIVER", "x11", 1);
    return true;
}
}  // namespace Bench
