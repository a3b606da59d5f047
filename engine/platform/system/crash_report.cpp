/*
 * Writes a text report when a fatal signal arrives, then lets the signal end the process. The work
 * is split in two: installCrashReport does ahead of time what needs the heap or may fail (the file
 * name's prefix, the first backtrace, the signal stack), and onFatalSignal later uses only the
 * stack, the static buffers and direct system calls. The two halves meet in s_prefix, which must
 * be complete before a handler is registered. In the handler, sLine assembles the text and
 * writeAll puts it out.
 */
#include "platform/system/crash_report.h"

#include <errno.h>
#include <execinfo.h>
#include <fcntl.h>
#include <limits.h>
#include <signal.h>
#include <sys/syscall.h>
#include <time.h>
#include <ucontext.h>
#include <unistd.h>

#include <cstdint>
#include <cstdio>
#include <cstring>

// A sanitizer build keeps the handlers its runtime installed; the report
// takes only the signals that the runtime left alone (ASAN_OPTIONS
// handle_segv=0 and the like hand a signal to it).
#if defined(__SANITIZE_ADDRESS__) || defined(__SANITIZE_THREAD__)
#define KORVANE_SANITIZED 1
#else
#define KORVANE_SANITIZED 0
#endif

namespace Platform
{

namespace
{

constexpr int kFatalSignals[] = {SIGSEGV, SIGBUS, SIGILL, SIGFPE, SIGABRT};
// Has to hold the handler's deepest point: the path, the message and the report's head are sLines
// of more than PATH_MAX bytes each, and copyMemoryMap adds a 4096-byte buffer, besides what the
// unwinder uses.
constexpr std::size_t kAltStackSize = 64 * 1024;
constexpr int kMaxFrames = 64;

// Everything the handler needs is prepared here at installation: it may not
// allocate.
char s_prefix[PATH_MAX];  // "<folder>/<executable>-"
// Once true, a further installCrashReport stops after replacing s_prefix and leaves the handlers
// as they are.
bool s_installed = false;
alignas(16) char s_alt_stack[kAltStackSize];

// ---- async-signal-safe output ----

// A small text assembled on the stack; what does not fit is cut.
struct sLine
{
    char text[PATH_MAX + 256];
    std::size_t length = 0;

    // Keeps one byte back for the terminator, so text is a valid C string after each add, even
    // when cut. Returning the line lets calls be chained.
    sLine& add(const char* _text)
    {
        while (*_text && length + 1 < sizeof(text))
            text[length++] = *_text++;
        text[length] = '\0';
        return *this;
    }
    // Remainders come out lowest digit first and are then turned round: 26 in base 16 gives 'a',
    // '1' and so "1a". The do loop runs at least once, so 0 prints as "0". A 64-bit value takes at
    // most 20 decimal digits, which 24 bytes hold with the terminator; the digit table allows
    // bases up to 16.
    sLine& addNumber(std::uint64_t _value, unsigned _base)
    {
        char digits[24];
        int count = 0;
        do
        {
            digits[count++] = "0123456789abcdef"[_value % _base];
            _value /= _base;
        } while (_value != 0);
        char reversed[24];
        for (int i = 0; i < count; ++i)
            reversed[i] = digits[count - 1 - i];
        reversed[count] = '\0';
        return add(reversed);
    }
    sLine& addDecimal(std::int64_t _value)
    {
        if (_value < 0)
        {
            add("-");
            // Adding 1 before negating keeps the lowest int64 value from overflowing, and the 1 is
            // put back once unsigned: -5 becomes 4, then 5.
            return addNumber(std::uint64_t(-(_value + 1)) + 1, 10);
        }
        return addNumber(std::uint64_t(_value), 10);
    }
    sLine& addHex(std::uint64_t _value)
    {
        add("0x");
        return addNumber(_value, 16);
    }
};

// write may take only part of the data, so the loop moves on by what was taken. A lasting error or
// a result of 0 ends it silently, as the handler could do nothing more about it.
void writeAll(int _fd, const char* _data, std::size_t _size)
{
    while (_size > 0)
    {
        const ssize_t written = ::write(_fd, _data, _size);
        if (written < 0 && errno == EINTR)
            continue;
        if (written <= 0)
            return;
        _data += written;
        _size -= std::size_t(written);
    }
}

void writeLine(int _fd, const sLine& _line)
{
    writeAll(_fd, _line.text, _line.length);
}

const char* signalName(int _signal)
{
    switch (_signal)
    {
        case SIGSEGV:
            return "SIGSEGV";
        case SIGBUS:
            return "SIGBUS";
        case SIGILL:
            return "SIGILL";
        case SIGFPE:
            return "SIGFPE";
        case SIGABRT:
            return "SIGABRT";
        default:
            return "signal";
    }
}

void registers(const void* _context, std::uint64_t& _ip, std::uint64_t& _sp)
{
    // Zeros stand in the report when there is no context or the processor is neither of the two
    // below.
    _ip = 0;
    _sp = 0;
    if (!_context)
        return;
    const auto* context = static_cast<const ucontext_t*>(_context);
#if defined(__x86_64__)
    _ip = std::uint64_t(context->uc_mcontext.gregs[REG_RIP]);
    _sp = std::uint64_t(context->uc_mcontext.gregs[REG_RSP]);
#elif defined(__aarch64__)
    _ip = std::uint64_t(context->uc_mcontext.pc);
    _sp = std::uint64_t(context->uc_mcontext.sp);
#else
    (void)context;
#endif
}

void copyMemoryMap(int _fd)
{
    const int maps = ::open("/proc/self/maps", O_RDONLY | O_CLOEXEC);
    if (maps < 0)
        return;
    // The map is passed on in pieces through the stack, since its size is not known beforehand and
    // the heap is out of bounds here.
    char buffer[4096];
    for (;;)
    {
        const ssize_t got = ::read(maps, buffer, sizeof(buffer));
        if (got < 0 && errno == EINTR)
            continue;
        if (got <= 0)
            break;
        writeAll(_fd, buffer, std::size_t(got));
    }
    ::close(maps);
}

void writeReport(int _fd, int _signal, const siginfo_t* _info, const void* _context)
{
    std::uint64_t ip = 0;
    std::uint64_t sp = 0;
    registers(_context, ip, sp);
    sLine head;
    head.add("signal ").addDecimal(_signal).add(" ").add(signalName(_signal)).add("\n");
    head.add("code ").addDecimal(_info ? _info->si_code : 0).add("\n");
    head.add("address ").addHex(_info ? std::uint64_t(std::uintptr_t(_info->si_addr)) : 0);
    head.add("\n");
    head.add("pid ").addDecimal(::getpid()).add("\n");
    head.add("tid ").addDecimal(long(::syscall(SYS_gettid))).add("\n");
    head.add("ip ").addHex(ip).add("\n");
    head.add("sp ").addHex(sp).add("\n");
    head.add("\nframes\n");
    // The head goes out before the stack is walked, so a damaged stack that stops the unwinder
    // still leaves the signal, address and registers in the file.
    writeLine(_fd, head);
    void* frames[kMaxFrames];
    const int count = ::backtrace(frames, kMaxFrames);
    ::backtrace_symbols_fd(frames, count, _fd);
    writeAll(_fd, "\nmaps\n", 6);
    copyMemoryMap(_fd);
}

extern "C" void onFatalSignal(int _signal, siginfo_t* _info, void* _context)
{
    // The calls below change errno; it is put back before the signal is raised again.
    const int saved_errno = errno;
    struct timespec now;
    if (::clock_gettime(CLOCK_REALTIME, &now) != 0)
        now.tv_sec = 0;
    sLine path;
    path.add(s_prefix).addDecimal(now.tv_sec).add("-").addDecimal(::getpid()).add(".crash");
    const int fd = ::open(path.text, O_WRONLY | O_CREAT | O_EXCL | O_NOFOLLOW | O_CLOEXEC, 0600);
    sLine message;
    if (fd < 0)
    {
        // Taken at once, before another call can overwrite the reason why open failed.
        const int error = errno;
        message.add(" An unhandled exception occurred. Error on creating dump file: ")
            .add(path.text)
            .add(". System error ")
            .addDecimal(error);
    }
    else
    {
        writeReport(fd, _signal, _info, _context);
        ::close(fd);
        message.add(" An unhandled exception occurred. Dump saved to: ").add(path.text);
    }
    writeLine(STDOUT_FILENO, message);
    errno = saved_errno;
    // SA_RESETHAND gave the signal back its default action. A fault comes
    // again when the instruction is retried; a signal sent from outside, or
    // one raised by abort, must be raised here, or the process would go on.
    ::raise(_signal);
}

}  // namespace

void printSystemError(const char* _text)
{
    // Read first, because printf may itself change errno. This function uses stdio, so it serves
    // the installation and not the handler.
    const int error = errno;
    std::printf("%s. System error %#x: %s", _text ? _text : "", unsigned(error),
                std::strerror(error));
    std::fflush(stdout);
}

bool installCrashReport(const std::string& _folder)
{
    if (_folder.empty())
        return false;
    char executable[PATH_MAX];
    // readlink adds no terminator, so one byte is kept free for the one set below.
    const ssize_t length = ::readlink("/proc/self/exe", executable, sizeof(executable) - 1);
    if (length <= 0)
    {
        printSystemError(" Cannot read the executable's name");
        return false;
    }
    executable[length] = '\0';
    const char* slash = std::strrchr(executable, '/');
    const char* name = slash ? slash + 1 : executable;
    std::string prefix = _folder;
    if (prefix.back() != '/')
        prefix += '/';
    prefix += name;
    prefix += '-';
    // Room for the seconds, the pid and ".crash".
    if (prefix.size() + 48 >= sizeof(s_prefix))
        return false;
    // The size plus 1 copies the terminator too, which sLine::add needs to find the end.
    std::memcpy(s_prefix, prefix.c_str(), prefix.size() + 1);
    if (s_installed)
        return true;

    // The first backtrace loads the unwinder, which allocates: not in the
    // handler.
    void* frame[1];
    ::backtrace(frame, 1);

    // A sanitizer's runtime may have given the thread a larger signal stack
    // of its own already; its handlers need it.
    stack_t stack;
    std::memset(&stack, 0, sizeof(stack));
    // With a null first argument sigaltstack only reports the current stack; SS_DISABLE means the
    // thread has none, and only then is s_alt_stack set.
    if (::sigaltstack(nullptr, &stack) != 0 || (stack.ss_flags & SS_DISABLE) != 0)
    {
        std::memset(&stack, 0, sizeof(stack));
        stack.ss_sp = s_alt_stack;
        stack.ss_size = sizeof(s_alt_stack);
        if (::sigaltstack(&stack, nullptr) != 0)
        {
            printSystemError(" Cannot set the signal stack");
            return false;
        }
    }
    struct sigaction action;
    std::memset(&action, 0, sizeof(action));
    action.sa_sigaction = onFatalSignal;
    sigemptyset(&action.sa_mask);
    // SA_SIGINFO selects the three-argument handler, and SA_ONSTACK moves it to the signal stack,
    // so that a stack overflow still leaves it room to run. SA_RESETHAND makes the raise at the
    // handler's end act by default instead of entering it again.
    action.sa_flags = SA_SIGINFO | SA_ONSTACK | SA_RESETHAND;
    bool any = false;
    for (const int signal : kFatalSignals)
    {
        if (KORVANE_SANITIZED)
        {
            struct sigaction current;
            // A null new action only reads the present one. A signal counts as free when it has
            // the default action and no SA_SIGINFO handler.
            if (::sigaction(signal, nullptr, &current) != 0 ||
                (current.sa_flags & SA_SIGINFO) != 0 || current.sa_handler != SIG_DFL)
                continue;
        }
        if (::sigaction(signal, &action, nullptr) != 0)
        {
            printSystemError(" Cannot install the crash report");
            return false;
        }
        any = true;
    }
    // Stays false when every signal was skipped as taken, so a later call tries again.
    s_installed = any;
    return any;
}

bool isCrashReportInstalled()
{
    return s_installed;
}

}  // namespace Platform
