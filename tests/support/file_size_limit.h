#pragma once
// While a cFileSizeLimit exists, files cannot grow beyond 16 bytes: the disk
// refuses the rest of every write, for every user, the superuser too (file
// permissions would not stop a test run as root). Tests use it to show that a
// refused write keeps the old copy of a file.
#include <sys/resource.h>

#include <csignal>

class cFileSizeLimit
{
public:
    cFileSizeLimit()
    {
        std::signal(SIGXFSZ, SIG_IGN);
        ::getrlimit(RLIMIT_FSIZE, &m_saved);
        rlimit small = m_saved;
        small.rlim_cur = 16;
        ::setrlimit(RLIMIT_FSIZE, &small);
    }
    ~cFileSizeLimit()
    {
        ::setrlimit(RLIMIT_FSIZE, &m_saved);
        std::signal(SIGXFSZ, SIG_DFL);
    }
    cFileSizeLimit(const cFileSizeLimit&) = delete;
    cFileSizeLimit& operator=(const cFileSizeLimit&) = delete;

private:
    rlimit m_saved{};
};
