// Keeps every object of the build the same in any clone of the tree, so that
// a second clone's build comes from the compiler cache: no compile flag of the
// build's compile_commands.json may hold the clone's folders, except those
// the cache rewrites relative to its base folder (the include folders, the
// included files, the source, the object and its dependency file) or keys by
// the option's name alone (the prefix maps). A suite's own places reach it
// relative to the folders of support/test_paths.h instead.

#include <gtest/gtest.h>

#include <fstream>
#include <sstream>
#include <string>
#include <vector>

#include "support/test_paths.h"

namespace
{

bool endsAWord(char _c)
{
    return _c == ' ' || _c == '\n' || _c == '\t';
}

// The blank-separated word of _text around _at, as the file spells it: a
// definition's escaped quotes stay inside it, a JSON field's path keeps its
// own quotes.
std::string wordAround(const std::string& _text, std::size_t _at)
{
    std::size_t begin = _at;
    while (begin > 0 && !endsAWord(_text[begin - 1]))
        --begin;
    std::size_t end = _at;
    while (end < _text.size() && !endsAWord(_text[end]))
        ++end;
    return _text.substr(begin, end - begin);
}

bool isRewrittenByTheCache(const std::string& _word)
{
    // A word without a dash is a path given as an option's next word (-c,
    // -o, -MF, -include) or a JSON field of its own ("directory", "file").
    // A definition starts with its dash however its value is quoted.
    if (_word.empty() || _word[0] != '-')
        return true;
    static const char* const kPrefixes[] = {
        "-I",
        "-isystem",
        "-iquote",
        "-idirafter",
        "-include",
        "-fmacro-prefix-map=",
        "-fdebug-prefix-map=",
        "-ffile-prefix-map=",
    };
    for (const char* prefix : kPrefixes)
        if (_word.rfind(prefix, 0) == 0)
            return true;
    return false;
}

// The words of _commands that hold one of _folders where the cache cannot
// take them out of an object's key.
std::vector<std::string> cloneFlagFaults(const std::string& _commands,
                                         const std::vector<std::string>& _folders)
{
    std::vector<std::string> faults;
    for (const std::string& folder : _folders)
    {
        for (std::size_t at = _commands.find(folder); at != std::string::npos;
             at = _commands.find(folder, at + folder.size()))
        {
            const std::string word = wordAround(_commands, at);
            if (!isRewrittenByTheCache(word))
                faults.push_back(word);
        }
    }
    return faults;
}

TEST(CompileFlags, TheCheckFindsTheClonesFolderOnlyWhereTheCacheCannotRewriteIt)
{
    struct sCase
    {
        const char* command;
        bool fault;
    };
    const sCase cases[] = {
        {R"("command": "c++ -DKORVANE_DATA=\\\"/clone/build/bin/Data\\\" -c x.cpp")", true},
        {R"("command": "c++ -DKORVANE_SOURCE=/clone -c x.cpp")", true},
        {R"("command": "c++ -fprofile-generate=/clone/build/profile -c x.cpp")", true},
        {R"("command": "c++ -DKORVANE_GAME=\\\"bin/cafe\\\" -c x.cpp")", false},
        {R"("command": "c++ -I/clone/engine -isystem /usr/include/SDL2 -c x.cpp")", false},
        {R"("command": "c++ -include /clone/build/pch.hxx -c /clone/engine/a.cpp")", false},
        {R"("command": "c++ -fmacro-prefix-map=/clone/= -MF /clone/build/a.o.d")", false},
        {R"("directory": "/clone/build", "file": "/clone/engine/a.cpp")", false},
    };
    for (const sCase& c : cases)
    {
        SCOPED_TRACE(c.command);
        EXPECT_EQ(!cloneFlagFaults(c.command, {"/clone"}).empty(), c.fault);
    }
}

TEST(CompileFlags, NoObjectOfTheBuildHoldsTheClonesFoldersInItsKey)
{
    std::ifstream in(TestSupport::inBuild("compile_commands.json"), std::ios::binary);
    ASSERT_TRUE(in) << "the build writes compile_commands.json (CMAKE_EXPORT_COMPILE_COMMANDS)";
    std::ostringstream text;
    text << in.rdbuf();
    const std::string commands = text.str();
    ASSERT_NE(commands.find(" -c "), std::string::npos) << "no compile command was read";
    for (const std::string& fault :
         cloneFlagFaults(commands, {TestSupport::sourceFolder(), TestSupport::buildFolder()}))
        ADD_FAILURE() << fault;
}

}  // namespace
