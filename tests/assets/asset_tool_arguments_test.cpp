// The command line of the asset makers: help is asked for with "--help" or
// "-h", which every maker answers with its usage on standard output and code
// 0. The makers that take one output folder refuse an option they do not
// know, an empty, a missing or a second argument with the usage and code 2;
// the makers of several arguments refuse a wrong count the same way. Nothing
// is written in any of these cases.

#include <gtest/gtest.h>

#include <fcntl.h>
#include <sys/wait.h>
#include <unistd.h>

#include <filesystem>
#include <string>
#include <utility>
#include <vector>

#include "support/test_paths.h"
#include "test_folder.h"

namespace
{

struct sRun
{
    int code = -1;
    std::string out;
    std::string err;
};

// Runs the program with the arguments in an empty working folder of its own;
// the folder must still be empty afterwards.
sRun runTool(const std::string& _program, const std::vector<std::string>& _arguments)
{
    cTestFolder folder;
    const std::filesystem::path work = folder.path() / "work";
    std::filesystem::create_directory(work);
    const std::string out = folder.file("out.txt");
    const std::string err = folder.file("err.txt");
    std::vector<char*> argv;
    argv.push_back(const_cast<char*>(_program.c_str()));
    for (const std::string& argument : _arguments)
        argv.push_back(const_cast<char*>(argument.c_str()));
    argv.push_back(nullptr);

    const pid_t child = ::fork();
    if (child == 0)
    {
        const int out_fd = ::open(out.c_str(), O_WRONLY | O_CREAT | O_TRUNC, 0600);
        const int err_fd = ::open(err.c_str(), O_WRONLY | O_CREAT | O_TRUNC, 0600);
        if (out_fd < 0 || err_fd < 0 || ::dup2(out_fd, 1) < 0 || ::dup2(err_fd, 2) < 0 ||
            ::chdir(work.c_str()) != 0)
            ::_exit(120);
        ::execv(_program.c_str(), argv.data());
        ::_exit(121);
    }
    sRun run;
    int status = 0;
    if (::waitpid(child, &status, 0) == child && WIFEXITED(status))
        run.code = WEXITSTATUS(status);
    run.out = cTestFolder::readAll(out);
    run.err = cTestFolder::readAll(err);
    EXPECT_TRUE(std::filesystem::is_empty(work)) << _program;
    return run;
}

struct sCase
{
    std::vector<std::string> arguments;
    bool help;
};

// Help comes on standard output with code 0; a refusal on standard error with
// code 2; either way the usage, and nothing on the other stream.
void expectAnswers(const char* _name, const char* _program, const std::string& _usage,
                   const std::vector<sCase>& _cases)
{
    for (const sCase& c : _cases)
    {
        std::string shown;
        for (const std::string& argument : c.arguments)
            shown += " '" + argument + "'";
        const sRun run = runTool(TestSupport::inBuild(_program), c.arguments);
        EXPECT_EQ(run.code, c.help ? 0 : 2) << _name << shown;
        EXPECT_EQ(run.out, c.help ? _usage : "") << _name << shown;
        EXPECT_EQ(run.err, c.help ? "" : _usage) << _name << shown;
    }
}

TEST(AssetToolArguments, HelpIsShownAndOtherOptionsAreRefusedWithTheUsage)
{
    const std::pair<const char*, const char*> tools[] = {
        {"mesh_maker", KORVANE_MESH_MAKER},
        {"sound_maker", KORVANE_SOUND_MAKER},
        {"particle_maker", KORVANE_PARTICLE_MAKER},
        {"border_maker", KORVANE_BORDER_MAKER},
    };
    const std::vector<sCase> cases = {
        {{"--help"}, true},
        {{"-h"}, true},
        {{"--output"}, false},
        {{"-x"}, false},
        {{"-"}, false},
        {{""}, false},
        {{}, false},
        {{"first", "second"}, false},
        {{"--help", "folder"}, false},
    };
    for (const auto& [name, program] : tools)
        expectAnswers(name, program, std::string("usage: ") + name + " <output folder>\n", cases);
}

TEST(AssetToolArguments, TheMakersOfSeveralArgumentsAnswerHelpAsTheOthersDo)
{
    struct sTool
    {
        const char* name;
        const char* program;
        const char* usage;
    };
    const sTool tools[] = {
        {"atlas_packer", KORVANE_ATLAS_PACKER,
         "usage: atlas_packer <data folder> <page path> <map path> "
         "(<picture file> <picture name>)...\n"},
        {"floor_plan", KORVANE_FLOOR_PLAN_TOOL,
         "usage: floor_plan <floor plan> <level document source> <output>\n"},
        {"font_baker", KORVANE_FONT_BAKER,
         "usage: font_baker <face.ttf> <pixels per em> <output.fnt> <output.png> [ranges]\n"},
    };
    const std::vector<sCase> cases = {
        {{"--help"}, true},
        {{"-h"}, true},
        {{}, false},
        {{"--help", "second"}, false},
    };
    for (const sTool& tool : tools)
        expectAnswers(tool.name, tool.program, tool.usage, cases);
}

}  // namespace
