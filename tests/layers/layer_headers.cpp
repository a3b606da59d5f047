// The allow-lists of system headers; see layer_headers.h.

#include "layer_headers.h"

#include <algorithm>
#include <filesystem>
#include <set>
#include <vector>

namespace Layers
{

namespace
{

namespace fs = std::filesystem;

// The C++ standard library, its C library and POSIX: every row may use them.
const std::set<std::string> kStandardHeaders = {
    // C++
    "algorithm", "any", "array", "atomic", "barrier", "bit", "bitset", "charconv", "chrono",
    "compare", "complex", "concepts", "condition_variable", "coroutine", "deque", "exception",
    "execution", "expected", "filesystem", "format", "forward_list", "fstream", "functional",
    "future", "initializer_list", "iomanip", "ios", "iosfwd", "iostream", "istream", "iterator",
    "latch", "limits", "list", "locale", "map", "memory", "memory_resource", "mutex", "new",
    "numbers", "numeric", "optional", "ostream", "print", "queue", "random", "ranges", "ratio",
    "regex", "scoped_allocator", "semaphore", "set", "shared_mutex", "source_location", "span",
    "sstream", "stack", "stdexcept", "stop_token", "streambuf", "string", "string_view",
    "syncstream", "system_error", "thread", "tuple", "type_traits", "typeindex", "typeinfo",
    "unordered_map", "unordered_set", "utility", "valarray", "variant", "vector", "version",
    // The C library, as C++ names it
    "cassert", "cctype", "cerrno", "cfenv", "cfloat", "cinttypes", "climits", "clocale", "cmath",
    "csetjmp", "csignal", "cstdarg", "cstddef", "cstdint", "cstdio", "cstdlib", "cstring",
    "ctime", "cuchar", "cwchar", "cwctype",
    // The C library
    "assert.h", "complex.h", "ctype.h", "errno.h", "fenv.h", "float.h", "inttypes.h",
    "iso646.h", "limits.h", "locale.h", "math.h", "setjmp.h", "signal.h", "stdalign.h",
    "stdarg.h", "stdatomic.h", "stdbool.h", "stddef.h", "stdint.h", "stdio.h", "stdlib.h",
    "string.h", "tgmath.h", "threads.h", "time.h", "uchar.h", "wchar.h", "wctype.h",
    // POSIX
    "aio.h", "arpa/inet.h", "dirent.h", "dlfcn.h", "fcntl.h", "fnmatch.h", "ftw.h", "glob.h",
    "grp.h", "iconv.h", "langinfo.h", "libgen.h", "net/if.h", "netdb.h", "netinet/in.h",
    "netinet/tcp.h", "nl_types.h", "poll.h", "pthread.h", "pwd.h", "regex.h", "sched.h",
    "semaphore.h", "spawn.h", "strings.h", "sys/file.h", "sys/mman.h", "sys/resource.h",
    "sys/select.h", "sys/socket.h", "sys/stat.h", "sys/statvfs.h", "sys/time.h", "sys/times.h",
    "sys/types.h", "sys/uio.h", "sys/un.h", "sys/utsname.h", "sys/wait.h", "syslog.h",
    "termios.h", "unistd.h", "utime.h",
};

// A library outside the standard ones. A pattern ending in '/' is a folder
// (with what lies below it), one ending in '*' the start of the first name,
// any other one file. A row ending in "/*" is every folder below it.
struct sPackage
{
    const char* name;
    std::vector<std::string> patterns;
    std::vector<std::string> rows;
};

const std::string kGfx = "engine/platform/gfx";
const std::string kInput = "engine/platform/input";
const std::string kSystem = "engine/platform/system";
const std::string kAudio = "engine/platform/audio";
const std::string kImage = "engine/platform/image";
const std::string kText = "engine/platform/text";
const std::string kFiles = "engine/src/files";

// The first package whose pattern matches an include is its package: the
// narrower ones come first.
const sPackage kPackages[] = {
    {"SDL", {"SDL*"}, {kGfx, kInput, kSystem}},  // SDL.h, SDL_*.h and SDL2/...
    {"OpenGL", {"GL/"}, {kGfx}},
    {"X11", {"X11/"}, {kGfx, kInput, kSystem}},
    {"OpenAL", {"AL/"}, {kAudio}},
    {"Vorbis", {"vorbis/"}, {kAudio}},
    {"Ogg", {"ogg/"}, {kAudio}},
    {"FreeType", {"ft2build.h", "freetype/"}, {kText}},
    {"Fontconfig", {"fontconfig/"}, {kText}},
    {"libpng", {"png.h", "pngconf.h"}, {kImage}},
    {"libjpeg", {"jpeglib.h", "jerror.h", "jconfig.h", "jmorecfg.h"}, {kImage}},
    {"libmng", {"libmng.h", "libmng_conf.h", "libmng_types.h"}, {kImage}},
    {"minizip", {"unzip.h", "zip.h", "ioapi.h", "minizip/"}, {kFiles}},
    {"zlib", {"zlib.h", "zconf.h"}, {kFiles}},
    {"expat", {"expat.h", "expat_external.h"}, {kFiles}},
    // The crash report unwinds the stack, reads the registers of the fault
    // and names the thread.
    {"glibc's and Linux's crash tools", {"execinfo.h", "ucontext.h", "sys/syscall.h"}, {kSystem}},
    // The XML parser scans its text sixteen bytes at a time.
    {"the SSE2 intrinsics", {"emmintrin.h"}, {kFiles}},
    // The action items' notifications are kept in their .cpp file; the
    // actions controller's finished signal is part of its interface, and
    // the ribbon holds its connection to it.
    {"Boost.Signals2",
     {"boost/signals2/", "boost/signals2.hpp"},
     {"game/actions", "engine/src/tween", "game/hud"}},
    {"Boost", {"boost/"}, {"game/*"}},
};

bool matches(const std::string& _pattern, const fs::path& _written)
{
    const std::string text = _written.generic_string();
    if (_pattern.ends_with('/'))
        return text.starts_with(_pattern);
    if (_pattern.ends_with('*'))
        return _written.begin()->string().starts_with(_pattern.substr(0, _pattern.size() - 1));
    return text == _pattern;
}

const sPackage* packageOf(const std::string& _include)
{
    // "./SDL.h" is still SDL.
    const fs::path written = fs::path(_include).lexically_normal();
    if (written.empty())
        return nullptr;
    for (const sPackage& package : kPackages)
    {
        for (const std::string& pattern : package.patterns)
        {
            if (matches(pattern, written))
                return &package;
        }
    }
    return nullptr;
}

bool inRow(const std::string& _rowPattern, const std::string& _row)
{
    if (_rowPattern.ends_with("/*"))
        return _row.starts_with(_rowPattern.substr(0, _rowPattern.size() - 1));
    return _rowPattern == _row;
}

bool allowedIn(const sPackage& _package, const std::string& _row)
{
    return std::any_of(_package.rows.begin(), _package.rows.end(),
                       [&](const std::string& _pattern) { return inRow(_pattern, _row); });
}

// Where a package may be used, as a fault tells it: the platform as a whole
// to a folder outside it, else its rows.
std::string whereUsed(const sPackage& _package, const std::string& _row)
{
    const std::string platform = "engine/platform/";
    const bool platform_only =
        std::all_of(_package.rows.begin(), _package.rows.end(),
                    [&](const std::string& _r) { return _r.starts_with(platform); });
    if (platform_only && !_row.starts_with(platform))
        return "engine/platform";
    std::string out;
    for (const std::string& row : _package.rows)
        out += (out.empty() ? "" : ", ") + row;
    return out;
}

}  // namespace

std::string foreignPackage(const std::string& _row, const std::string& _include)
{
    const sPackage* package = packageOf(_include);
    if (!package || allowedIn(*package, _row))
        return {};
    return std::string(package->name) + " is reached through " + whereUsed(*package, _row) +
           " only";
}

sHeaderVerdict judgeSystemHeader(const std::string& _row, const std::string& _include)
{
    if (kStandardHeaders.count(fs::path(_include).lexically_normal().generic_string()))
        return {true, {}};
    if (const sPackage* package = packageOf(_include))
    {
        if (allowedIn(*package, _row))
            return {true, {}};
        return {false, foreignPackage(_row, _include)};
    }
    return {false, "is a system header of no library that " + _row +
                       " may use (the standard libraries, POSIX and its row's packages)"};
}

}  // namespace Layers
