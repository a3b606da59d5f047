// The crash report, tried on a small program built without the sanitizers
// (crash_victim.cpp) that installs it and crashes in a function of its own:
// each way of crashing ends the process by its signal and leaves exactly one
// report, readable only by its owner, in the folder given and nowhere else;
// the report names the signal, holds a frame naming the function and the
// memory map, and addr2line finds the function's source from that frame.
// A folder that refuses the file, or a symbolic link planted at its name,
// gets the creation message, and the process still ends by its signal. A
// crash inside the allocator still writes the whole report and ends within
// two seconds.
// Cores are switched off for the children (RLIMIT_CORE 0).

#include <gtest/gtest.h>

#include <fcntl.h>
#include <poll.h>
#include <signal.h>
#include <sys/resource.h>
#include <sys/stat.h>
#include <sys/wait.h>
#include <unistd.h>

#include <chrono>
#include <cstdio>
#include <cstring>
#include <ctime>
#include <filesystem>
#include <fstream>
#include <regex>
#include <sstream>
#include <string>
#include <thread>
#include <vector>

#include "support/test_paths.h"

namespace fs = std::filesystem;
using namespace std::chrono_literals;

namespace
{

using Clock = std::chrono::steady_clock;

std::string readText(const fs::path& _path)
{
    std::ifstream in(_path, std::ios::binary);
    std::ostringstream text;
    text << in.rdbuf();
    return text.str();
}

std::vector<fs::path> filesIn(const fs::path& _folder)
{
    std::vector<fs::path> files;
    for (const auto& entry : fs::directory_iterator(_folder))
        files.push_back(entry.path());
    return files;
}

// The small program that crashes on request, as the build made it.
std::string victimProgram()
{
    return TestSupport::inBuild(KORVANE_CRASH_VICTIM);
}

// One run of the program: its standard output and how it ended.
class cVictim
{
public:
    // _as_nobody: the child gives up root's rights first, so that a folder's
    // permissions hold for it.
    cVictim(const fs::path& _folder, const char* _how, const fs::path& _working,
            bool _as_nobody = false)
    {
        int out[2];
        if (::pipe(out) != 0)
            return;
        // Opened before the child gives up root's rights: the build may lie
        // in a folder only root can enter (a clone in root's home), and an
        // open file is executed without walking that path again.
        const std::string victim = victimProgram();
        const int program = ::open(victim.c_str(), O_RDONLY | O_CLOEXEC);
        m_pid = ::fork();
        if (m_pid == 0)
        {
            ::dup2(out[1], STDOUT_FILENO);
            ::close(out[0]);
            ::close(out[1]);
            const struct rlimit no_core = {0, 0};
            ::setrlimit(RLIMIT_CORE, &no_core);
            if (::chdir(_working.c_str()) != 0)
                ::_exit(120);
            if (_as_nobody && ::geteuid() == 0 && (::setgid(65534) != 0 || ::setuid(65534) != 0))
                ::_exit(121);
            char* const argv[] = {const_cast<char*>(victim.c_str()),
                                  const_cast<char*>(_folder.c_str()), const_cast<char*>(_how),
                                  nullptr};
            ::fexecve(program, argv, environ);
            ::_exit(122);
        }
        if (program >= 0)
            ::close(program);
        ::close(out[1]);
        m_out = out[0];
    }
    ~cVictim()
    {
        if (m_pid > 0 && !m_ended)
        {
            ::kill(m_pid, SIGKILL);
            ::waitpid(m_pid, nullptr, 0);
        }
        if (m_out >= 0)
            ::close(m_out);
    }

    pid_t pid() const { return m_pid; }
    // Reads the output until it holds _text; whether it came within 30 s.
    bool waitOutput(const std::string& _text)
    {
        for (auto until = Clock::now() + 30s; Clock::now() < until;)
        {
            if (m_output.find(_text) != std::string::npos)
                return true;
            if (!readSome(100))
                return m_output.find(_text) != std::string::npos;
        }
        return false;
    }
    // Waits for the end (at most _patience, a hang counts as a failure): the
    // wait status, or -1.
    int waitEnd(Clock::duration _patience = 30s)
    {
        for (auto until = Clock::now() + _patience; Clock::now() < until;)
        {
            readSome(50);
            int status = 0;
            if (::waitpid(m_pid, &status, WNOHANG) == m_pid)
            {
                m_ended = true;
                while (readSome(0))
                {
                }
                return status;
            }
        }
        return -1;
    }
    const std::string& output() const { return m_output; }

private:
    // False at the output's end.
    bool readSome(int _timeout_ms)
    {
        struct pollfd poll_fd = {m_out, POLLIN, 0};
        if (::poll(&poll_fd, 1, _timeout_ms) <= 0)
            return true;
        char buffer[4096];
        const ssize_t got = ::read(m_out, buffer, sizeof(buffer));
        if (got <= 0)
            return false;
        m_output.append(buffer, std::size_t(got));
        return true;
    }

    pid_t m_pid = -1;
    int m_out = -1;
    bool m_ended = false;
    std::string m_output;
};

class CrashReport : public ::testing::Test
{
protected:
    void SetUp() override
    {
        std::string root = (fs::temp_directory_path() / "crash_report_testXXXXXX").string();
        ASSERT_NE(::mkdtemp(root.data()), nullptr);
        m_root = root;
        fs::permissions(m_root, fs::perms::owner_all | fs::perms::group_read |
                                    fs::perms::group_exec | fs::perms::others_read |
                                    fs::perms::others_exec);
        m_reports = m_root / "reports";
        m_working = m_root / "working";
        fs::create_directories(m_reports);
        fs::create_directories(m_working);
    }
    void TearDown() override
    {
        std::error_code ignored;
        fs::permissions(m_reports, fs::perms::owner_all, fs::perm_options::add, ignored);
        fs::remove_all(m_root, ignored);
    }

    fs::path m_root;
    fs::path m_reports;
    fs::path m_working;
};

const char* const kSaved = " An unhandled exception occurred. Dump saved to: ";
const char* const kNotCreated = " An unhandled exception occurred. Error on creating dump file: ";

struct sCrash
{
    const char* how;
    int signal;
    const char* name;
    const char* function;
};

TEST_F(CrashReport, EachCrashEndsByItsSignalWithOneReportNamingTheFunction)
{
    const sCrash crashes[] = {
        {"null", SIGSEGV, "SIGSEGV", "crashByNullWrite"},
        {"abort", SIGABRT, "SIGABRT", "crashByAbort"},
        {"divide", SIGFPE, "SIGFPE", "crashByDivision"},
        {"illegal", SIGILL, "SIGILL", "crashByIllegalInstruction"},
        {"bus", SIGBUS, "SIGBUS", "crashByReadPastMappedEnd"},
        // Inside the allocator: the handler must neither allocate nor wait.
        {"twice", SIGABRT, "SIGABRT", "crashByDoubleFree"},
    };
    for (const sCrash& crash : crashes)
    {
        SCOPED_TRACE(crash.how);
        fs::remove_all(m_reports);
        fs::create_directories(m_reports);
        cVictim victim(m_reports, crash.how, m_working);
        const int status = victim.waitEnd();
        ASSERT_TRUE(WIFSIGNALED(status)) << "status " << status << ": " << victim.output();
        EXPECT_EQ(WTERMSIG(status), crash.signal);

        const std::vector<fs::path> reports = filesIn(m_reports);
        ASSERT_EQ(reports.size(), 1u) << victim.output();
        const fs::path report = reports.front();
        EXPECT_TRUE(std::regex_match(
            report.filename().string(),
            std::regex("crash_victim-[0-9]+-" + std::to_string(victim.pid()) + "\\.crash")))
            << report;
        EXPECT_EQ(fs::status(report).permissions() & fs::perms::all,
                  fs::perms::owner_read | fs::perms::owner_write);
        EXPECT_TRUE(filesIn(m_working).empty()) << "nothing in the working folder";
        EXPECT_EQ(victim.output(), kSaved + report.string());

        const std::string text = readText(report);
        EXPECT_NE(text.find("signal " + std::to_string(crash.signal) + " " + crash.name + "\n"),
                  std::string::npos)
            << text.substr(0, 400);
        EXPECT_NE(text.find("pid " + std::to_string(victim.pid()) + "\n"), std::string::npos);
        const std::size_t frames = text.find("\nframes\n");
        const std::size_t maps = text.find("\nmaps\n");
        ASSERT_NE(frames, std::string::npos);
        ASSERT_NE(maps, std::string::npos);
        EXPECT_NE(text.substr(frames, maps - frames).find(crash.function), std::string::npos)
            << text.substr(frames, maps - frames);
        EXPECT_NE(text.find(fs::path(victimProgram()).filename().string(), maps), std::string::npos)
            << "the program in the memory map";
    }
}

// The handler runs while the allocator's state is broken and its lock may be
// held: one that allocated or took a lock would hang there. The program
// crashes as soon as it has installed the report, so two seconds from its
// start bound the time from the crash to its end; they limit the wait for a
// hang and measure no speed.
TEST_F(CrashReport, ADoubleFreeEndsWithinTwoSecondsWithTheWholeReport)
{
    cVictim victim(m_reports, "twice", m_working);
    const int status = victim.waitEnd(2s);
    ASSERT_NE(status, -1) << "still running 2 s after the crash: " << victim.output();
    ASSERT_TRUE(WIFSIGNALED(status)) << "status " << status;
    EXPECT_EQ(WTERMSIG(status), SIGABRT);

    const std::vector<fs::path> reports = filesIn(m_reports);
    ASSERT_EQ(reports.size(), 1u) << victim.output();
    // Standard output is written after the report's last byte.
    EXPECT_EQ(victim.output(), kSaved + reports.front().string());
    const std::string text = readText(reports.front());
    for (const char* field :
         {"signal 6 SIGABRT\n", "code -?[0-9]+\n", "address 0x[0-9a-f]+\n", "pid [0-9]+\n",
          "tid [0-9]+\n", "ip 0x[0-9a-f]+\n", "sp 0x[0-9a-f]+\n"})
        EXPECT_TRUE(std::regex_search(text, std::regex(field))) << field;
    const std::size_t frames = text.find("\nframes\n");
    const std::size_t maps = text.find("\nmaps\n");
    ASSERT_NE(frames, std::string::npos);
    ASSERT_NE(maps, std::string::npos);
    EXPECT_NE(text.substr(frames, maps - frames).find("crashByDoubleFree"), std::string::npos);
    // The memory map to its last line, each line whole.
    std::istringstream lines(text.substr(maps + 6));
    const std::regex map_line(
        "[0-9a-f]+-[0-9a-f]+ [-rwxps]{4} [0-9a-f]+ [0-9a-f]+:[0-9a-f]+ [0-9]+.*");
    std::size_t count = 0;
    bool stack = false;
    for (std::string line; std::getline(lines, line); ++count)
    {
        EXPECT_TRUE(std::regex_match(line, map_line)) << line;
        stack = stack || line.find("[stack]") != std::string::npos;
    }
    EXPECT_GT(count, 5u);
    EXPECT_TRUE(stack) << "the map reaches the main stack";
    EXPECT_EQ(text.back(), '\n');
}

TEST_F(CrashReport, Addr2lineResolvesTheCrashingFrameFromTheMap)
{
    cVictim victim(m_reports, "null", m_working);
    ASSERT_TRUE(WIFSIGNALED(victim.waitEnd()));
    const std::vector<fs::path> reports = filesIn(m_reports);
    ASSERT_EQ(reports.size(), 1u);
    const std::string text = readText(reports.front());

    // "<program>(<symbol>+0x..)[0x<address>]"
    std::smatch frame;
    ASSERT_TRUE(
        std::regex_search(text, frame, std::regex(R"(crashByNullWrite[^\n]*\[0x([0-9a-f]+)\])")))
        << text;
    const unsigned long address = std::stoul(frame[1].str(), nullptr, 16);
    // The program is loaded at the start of its mapping at file offset 0
    // ("start-end perms offset ... path"); addr2line takes the address
    // less that base. The frame must lie in one of its mappings.
    const std::string program = fs::canonical(victimProgram()).string();
    const std::regex mapping(R"(([0-9a-f]+)-([0-9a-f]+) \S+ ([0-9a-f]+) \S+ \d+\s+(\S+))");
    unsigned long base = 0;
    bool based = false;
    bool inside = false;
    for (std::sregex_iterator it(text.begin() + long(text.find("\nmaps\n")), text.end(), mapping),
         end;
         it != end; ++it)
    {
        if ((*it)[4].str() != program)
            continue;
        const unsigned long start = std::stoul((*it)[1].str(), nullptr, 16);
        const unsigned long stop = std::stoul((*it)[2].str(), nullptr, 16);
        if (!based && std::stoul((*it)[3].str(), nullptr, 16) == 0)
        {
            base = start;
            based = true;
        }
        inside = inside || (start <= address && address < stop);
    }
    ASSERT_TRUE(based && inside) << "no mapping of " << program << " holds the frame";
    const unsigned long file_offset = address - base;

    char command[1024];
    std::snprintf(command, sizeof(command), "addr2line -f -C -e '%s' 0x%lx", program.c_str(),
                  file_offset);
    FILE* pipe = ::popen(command, "r");
    ASSERT_NE(pipe, nullptr);
    std::string answer;
    char buffer[512];
    while (std::fgets(buffer, sizeof(buffer), pipe))
        answer += buffer;
    ::pclose(pipe);
    EXPECT_NE(answer.find("crashByNullWrite"), std::string::npos) << answer;
    EXPECT_NE(answer.find("crash_victim.cpp"), std::string::npos) << answer;
}

TEST_F(CrashReport, AFolderThatRefusesTheFileIsReportedAndTheProcessStillEndsByItsSignal)
{
    fs::permissions(m_reports, fs::perms::owner_read | fs::perms::owner_exec |
                                   fs::perms::group_read | fs::perms::group_exec |
                                   fs::perms::others_read | fs::perms::others_exec);
    fs::permissions(m_working, fs::perms::all);
    cVictim victim(m_reports, "null", m_working, true);
    const int status = victim.waitEnd();
    ASSERT_TRUE(WIFSIGNALED(status)) << "status " << status << ": " << victim.output();
    EXPECT_EQ(WTERMSIG(status), SIGSEGV);
    EXPECT_TRUE(filesIn(m_reports).empty());
    EXPECT_EQ(victim.output().rfind(kNotCreated, 0), 0u) << victim.output();
    EXPECT_NE(victim.output().find("crash_victim-"), std::string::npos);
    EXPECT_EQ(victim.output().substr(victim.output().size() - 17), ". System error 13")
        << victim.output();
}

TEST_F(CrashReport, ALinkPlantedAtTheReportsNameIsNotFollowed)
{
    cVictim victim(m_reports, "wait", m_working);
    ASSERT_TRUE(victim.waitOutput("ready\n"));
    // The report's name holds the second of the crash: every second around
    // now gets its link.
    const fs::path target = m_root / "target";
    std::ofstream(target) << "kept";
    const long now = long(std::time(nullptr));
    for (long second = now - 2; second <= now + 30; ++second)
        fs::create_symlink(target, m_reports / ("crash_victim-" + std::to_string(second) + "-" +
                                                std::to_string(victim.pid()) + ".crash"));
    ASSERT_EQ(::kill(victim.pid(), SIGSEGV), 0);
    const int status = victim.waitEnd();
    ASSERT_TRUE(WIFSIGNALED(status)) << "status " << status << ": " << victim.output();
    EXPECT_EQ(WTERMSIG(status), SIGSEGV);
    EXPECT_EQ(readText(target), "kept");
    EXPECT_NE(victim.output().find(kNotCreated), std::string::npos) << victim.output();
    EXPECT_NE(victim.output().find(". System error 17"), std::string::npos) << victim.output();
}

TEST_F(CrashReport, SignalsFromOutsideSegvIsReportedAndTermEndsNormally)
{
    {
        SCOPED_TRACE("SIGSEGV");
        cVictim victim(m_reports, "wait", m_working);
        ASSERT_TRUE(victim.waitOutput("ready\n"));
        ASSERT_EQ(::kill(victim.pid(), SIGSEGV), 0);
        const int status = victim.waitEnd();
        ASSERT_TRUE(WIFSIGNALED(status)) << "status " << status;
        EXPECT_EQ(WTERMSIG(status), SIGSEGV);
        ASSERT_EQ(filesIn(m_reports).size(), 1u);
        EXPECT_NE(readText(filesIn(m_reports).front()).find("signal 11 SIGSEGV"),
                  std::string::npos);
        fs::remove(filesIn(m_reports).front());
    }
    {
        SCOPED_TRACE("SIGTERM");
        cVictim victim(m_reports, "wait", m_working);
        ASSERT_TRUE(victim.waitOutput("ready\n"));
        ASSERT_EQ(::kill(victim.pid(), SIGTERM), 0);
        const int status = victim.waitEnd();
        ASSERT_TRUE(WIFEXITED(status)) << "status " << status;
        EXPECT_EQ(WEXITSTATUS(status), 0);
        EXPECT_TRUE(filesIn(m_reports).empty());
        EXPECT_EQ(victim.output(), "ready\n");
    }
}

}  // namespace
