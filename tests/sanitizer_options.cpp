// Sanitizer settings of every test program, compiled in so that they apply
// however a test is started (ctest, by hand, under a debugger). Leaks inside
// system libraries are suppressed by library in tests/lsan.supp, whose path
// comes from the clone's generated paths.

#include "support/test_paths.h"

extern "C" const char* __asan_default_options()
{
    // The runtime's record of dynamic thread-local blocks takes a heap
    // block that starts 16 bytes into a page for an old C library's block and
    // reads its allocator header as the block's bounds; the leak check at exit
    // then scans a range from near address zero and dies ("Tracer caught
    // signal 11"), now and then, in every process that loads the OpenGL
    // driver. Without the record, those blocks are still scanned, as
    // allocations of the dynamic loader.
    return "detect_leaks=1:abort_on_error=0:intercept_tls_get_addr=0";
}

extern "C" const char* __ubsan_default_options()
{
    return "print_stacktrace=1:halt_on_error=1";
}

extern "C" const char* __lsan_default_options()
{
    return TestSupport::lsanOptions();
}
