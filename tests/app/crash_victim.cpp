// A small program that installs the crash report and then crashes the way
// its second argument says, each in a function of its own so that the report
// can name it: crash_victim <report folder> <how>.
//   null      a write through a null pointer (SIGSEGV)
//   abort     abort() (SIGABRT)
//   divide    an integer division by zero (SIGFPE)
//   illegal   an illegal instruction (SIGILL)
//   bus       a read past the end of a mapped file (SIGBUS)
//   twice     a double free, caught inside the allocator (SIGABRT)
//   wait      "ready" on the standard output, then waits for a signal;
//             SIGINT or SIGTERM end it normally with exit code 0
// Built without the sanitizers, whose own handlers would take the signals.

#include <fcntl.h>
#include <sys/mman.h>
#include <unistd.h>

#include <cstdio>
#include <cstdlib>
#include <cstring>

#include "platform/system/crash_report.h"
#include "platform/system/termination.h"

__attribute__((noinline)) void crashByNullWrite()
{
    // A volatile write: the compiler may take an ordinary write through a
    // null pointer for one that never happens, and leave it out.
    volatile int* volatile target = nullptr;
    *target = 1;
}

__attribute__((noinline)) void crashByAbort()
{
    // Called through a pointer, abort leaves a return address inside this
    // function: after a plain call to it nothing of the function follows.
    void (*volatile end)() = std::abort;
    end();
    std::printf("not ended\n");
}

__attribute__((noinline)) int crashByDivision()
{
    // Both unknown to the compiler, or it answers 1 / x without dividing.
    volatile int numerator = 7;
    volatile int zero = 0;
    return numerator / zero;
}

__attribute__((noinline)) void crashByIllegalInstruction()
{
    __builtin_trap();
}

__attribute__((noinline)) int crashByReadPastMappedEnd()
{
    const long page = ::sysconf(_SC_PAGESIZE);
    char name[] = "crash_victim_mapXXXXXX";
    const int fd = ::mkstemp(name);
    if (fd < 0 || ::write(fd, "x", 1) != 1)
        return 1;
    ::unlink(name);
    void* map = ::mmap(nullptr, std::size_t(page) * 2, PROT_READ, MAP_SHARED, fd, 0);
    if (map == MAP_FAILED)
        return 1;
    // The second page lies wholly past the file's end.
    return static_cast<volatile char*>(map)[page];
}

__attribute__((noinline)) void crashByDoubleFree()
{
    char* volatile block = static_cast<char*>(std::malloc(32));
    std::free(block);
    std::free(block);
}

int main(int argc, char** argv)
{
    if (argc < 3)
        return 2;
    if (!Platform::installCrashReport(argv[1]))
        return 3;
    const char* how = argv[2];
    if (std::strcmp(how, "null") == 0)
        crashByNullWrite();
    else if (std::strcmp(how, "abort") == 0)
        crashByAbort();
    else if (std::strcmp(how, "divide") == 0)
        return crashByDivision();
    else if (std::strcmp(how, "illegal") == 0)
        crashByIllegalInstruction();
    else if (std::strcmp(how, "bus") == 0)
        return crashByReadPastMappedEnd();
    else if (std::strcmp(how, "twice") == 0)
        crashByDoubleFree();
    else if (std::strcmp(how, "wait") == 0)
    {
        Platform::installTerminationHandlers();
        std::printf("ready\n");
        std::fflush(stdout);
        while (!Platform::takeTerminationRequest())
            ::usleep(10000);
        return 0;
    }
    return 4;
}
