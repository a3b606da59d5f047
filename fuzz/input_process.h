#pragma once
// One input in a process of its own, forked from a state the target made
// once (a level built and its day set up): whatever the input does to the
// level, the next input starts from the same state, and the costly build is
// not repeated. The child's coverage counters are copied back into the
// fuzzer's process before it ends, so that the fuzzer still sees what each
// input reached; a child that does not end cleanly (a sanitizer's report, an
// abort) ends the fuzzer's process too, which keeps the input as a finding.

#include <elf.h>
#include <link.h>
#include <sys/mman.h>
#include <sys/prctl.h>
#include <sys/wait.h>
#include <unistd.h>

#include <cerrno>
#include <csignal>
#include <cstddef>
#include <cstdint>
#include <cstdio>
#include <cstdlib>
#include <cstring>
#include <filesystem>
#include <fstream>
#include <string>
#include <system_error>
#include <vector>

namespace Fuzz
{

struct sCounters
{
    std::uint8_t* begin = nullptr;
    std::size_t size = 0;
};

// The fuzzer build's inline coverage counters: the section the compiler puts
// them in, found in the program's own file (its bounds' symbols are the
// compiler's, which a declaration here would clash with). The replay build
// has no such section.
inline sCounters findCoverageCounters()
{
    sCounters counters;
    std::ifstream in("/proc/self/exe", std::ios::binary);
    Elf64_Ehdr header{};
    if (!in.read(reinterpret_cast<char*>(&header), sizeof header) ||
        std::memcmp(header.e_ident, ELFMAG, SELFMAG) != 0 ||
        header.e_ident[EI_CLASS] != ELFCLASS64 || header.e_shentsize != sizeof(Elf64_Shdr))
        return counters;
    std::vector<Elf64_Shdr> sections(header.e_shnum);
    in.seekg(std::streamoff(header.e_shoff));
    if (!in.read(reinterpret_cast<char*>(sections.data()),
                 std::streamsize(sections.size() * sizeof(Elf64_Shdr))) ||
        header.e_shstrndx >= sections.size())
        return counters;
    const Elf64_Shdr& names = sections[header.e_shstrndx];
    std::string table(names.sh_size, '\0');
    in.seekg(std::streamoff(names.sh_offset));
    if (!in.read(table.data(), std::streamsize(table.size())))
        return counters;
    // The program's load address: the first object dl_iterate_phdr reports.
    std::uintptr_t base = 0;
    ::dl_iterate_phdr(
        [](dl_phdr_info* _info, std::size_t, void* _base)
        {
            *static_cast<std::uintptr_t*>(_base) = _info->dlpi_addr;
            return 1;
        },
        &base);
    for (const Elf64_Shdr& section : sections)
        if (section.sh_name < table.size() &&
            std::strcmp(table.c_str() + section.sh_name, "__sancov_cntrs") == 0)
        {
            counters.begin = reinterpret_cast<std::uint8_t*>(base + section.sh_addr);
            counters.size = std::size_t(section.sh_size);
        }
    return counters;
}

class cInputProcess
{
public:
    cInputProcess()
    {
        const sCounters counters = findCoverageCounters();
        m_counters = counters.begin;
        m_size = counters.size;
        if (m_size)
        {
            void* shared =
                ::mmap(nullptr, m_size, PROT_READ | PROT_WRITE, MAP_SHARED | MAP_ANONYMOUS, -1, 0);
            if (shared == MAP_FAILED)
                std::abort();
            m_shared = static_cast<std::uint8_t*>(shared);
        }
    }
    cInputProcess(const cInputProcess&) = delete;
    cInputProcess& operator=(const cInputProcess&) = delete;

    // Runs _input in a child process and waits for it.
    template <class F>
    void run(F&& _input)
    {
        if (!m_checked)
        {
            expectOneThread();
            m_checked = true;
        }
        std::fflush(nullptr);
        const pid_t child = ::fork();
        if (child < 0)
        {
            std::perror("fork");
            std::abort();
        }
        if (child == 0)
        {
            // A fuzzer ended by its time limit takes its child along.
            ::prctl(PR_SET_PDEATHSIG, SIGKILL);
            _input();
            if (m_size)
                std::memcpy(m_shared, m_counters, m_size);
            std::fflush(nullptr);
            // Nothing of the child's state is ended: it all goes with the
            // process, and the state it was forked from lives on in the
            // parent.
            ::_exit(0);
        }
        int status = 0;
        while (::waitpid(child, &status, 0) < 0)
            if (errno != EINTR)
            {
                std::perror("waitpid");
                std::abort();
            }
        if (!WIFEXITED(status) || WEXITSTATUS(status) != 0)
        {
            if (WIFSIGNALED(status))
                std::fprintf(stderr, "the input's process ended by signal %d\n", WTERMSIG(status));
            else
                std::fprintf(stderr, "the input's process ended with status %d\n",
                             WEXITSTATUS(status));
            std::abort();
        }
        if (m_size)
            std::memcpy(m_counters, m_shared, m_size);
    }

private:
    // A child has only the thread that forked it: a lock another thread held
    // (the sanitizer's allocator, with the fuzzer's memory watch running)
    // stays held in it for ever. The watch runs unless -rss_limit_mb=0.
    static void expectOneThread()
    {
        std::error_code ignored;
        std::size_t threads = 0;
        for (auto it = std::filesystem::directory_iterator("/proc/self/task", ignored);
             it != std::filesystem::directory_iterator(); it.increment(ignored))
            ++threads;
        if (threads > 1)
        {
            std::fprintf(stderr,
                         "each input runs in a forked process, which needs the fuzzer's only "
                         "thread: run with -rss_limit_mb=0 (and -malloc_limit_mb for a bound)\n");
            std::_Exit(2);
        }
    }

    bool m_checked = false;
    std::uint8_t* m_counters = nullptr;
    std::uint8_t* m_shared = nullptr;
    std::size_t m_size = 0;
};

}  // namespace Fuzz
