#pragma once
// A benchmark case run in a child process of its own, for the benchmarks
// that build a level: the game's singletons let a process build one level,
// and a second level's end in the same process trips over what the first
// left in them. The child hands one figure back to the parent through a
// pipe; the parent prints the load averages at the end, as uptime shows
// them.

#include <benchmark/benchmark.h>

#include <sys/wait.h>
#include <unistd.h>

#include <cstdio>
#include <cstdlib>
#include <initializer_list>
#include <optional>
#include <string>
#include <vector>

namespace Bench
{

// Runs _case (a callable answering a double) in a forked child; what it
// answered, or nothing when the child failed, threw or did not end well.
template <class tCase>
std::optional<double> runInOwnProcess(tCase&& _case)
{
    int fds[2];
    if (pipe(fds) != 0)
        return std::nullopt;
    // What the parent printed so far must not be printed again by the child.
    std::fflush(stdout);
    std::fflush(stderr);
    const pid_t child = fork();
    if (child == 0)
    {
        close(fds[0]);
        double result = 0.0;
        bool ran = true;
        try
        {
            result = _case();
        }
        catch (...)
        {
            ran = false;
        }
        std::fflush(stdout);
        std::fflush(stderr);
        const bool written =
            ran && write(fds[1], &result, sizeof(result)) == ssize_t(sizeof(result));
        _exit(written ? 0 : 1);
    }
    close(fds[1]);
    if (child < 0)
    {
        close(fds[0]);
        return std::nullopt;
    }
    double result = 0.0;
    const bool read_back = read(fds[0], &result, sizeof(result)) == ssize_t(sizeof(result));
    close(fds[0]);
    int status = 0;
    const bool ended_well =
        waitpid(child, &status, 0) == child && WIFEXITED(status) && WEXITSTATUS(status) == 0;
    if (!read_back || !ended_well)
        return std::nullopt;
    return result;
}

// Google Benchmark run in this process over the benchmarks the filter
// selects, the command line's own arguments kept.
inline void runSelected(int _argc, char** _argv, const std::string& _filter)
{
    std::vector<char*> args(_argv, _argv + _argc);
    std::string filter = "--benchmark_filter=" + _filter;
    args.push_back(filter.data());
    int argc = int(args.size());
    benchmark::Initialize(&argc, args.data());
    benchmark::RunSpecifiedBenchmarks();
    benchmark::Shutdown();
}

// "load average: 1.00, 2.00, 3.00", or a note that they could not be read.
inline std::string loadAverages()
{
    double load[3] = {0.0, 0.0, 0.0};
    if (getloadavg(load, 3) != 3)
        return "load average: (not read)";
    char text[64];
    std::snprintf(text, sizeof(text), "load average: %.2f, %.2f, %.2f", load[0], load[1], load[2]);
    return text;
}

// A benchmark's whole run: each named case (a filter prefix) in a child
// process of its own, then the load averages. Non-zero when a case did not
// run to its end.
inline int runCasesApart(int _argc, char** _argv, std::initializer_list<const char*> _names)
{
    int failed = 0;
    for (const char* name : _names)
        if (!runInOwnProcess(
                [&]
                {
                    runSelected(_argc, _argv, std::string("^") + name + "/");
                    return 0.0;
                }))
        {
            std::fprintf(stderr, "%s did not run to its end\n", name);
            ++failed;
        }
    std::printf("%s\n", loadAverages().c_str());
    return failed ? 1 : 0;
}

}  // namespace Bench
