// Sanitizer settings of every test program, compiled in so that they apply
// however a test is started (ctest, by hand, under a debugger). Leaks inside
// system libraries are suppressed by library in tests/lsan.supp, whose path
// comes from the clone's generated paths.

#include "support/test_paths.h"

extern "C" const char* __asan_default_options()
{
    return "detect_leaks=1:abort_on_error=0";
}

extern "C" const char* __ubsan_default_options()
{
    return "print_stacktrace=1:halt_on_error=1";
}

extern "C" const char* __lsan_default_options()
{
    return TestSupport::lsanOptions();
}
