// A unit's state is named, never a number: the numbers of the states are
// the animations' and the saved days', and a state written as a number (or
// drawn as one, past the draw that keeps its bounds) silently means another
// state once the list changes. The game, the program and the tests are
// read as source text; the check itself is tried on lines written for it.

#include <gtest/gtest.h>

#include <filesystem>
#include <fstream>
#include <regex>
#include <sstream>
#include <string>
#include <vector>

#include "support/test_paths.h"

namespace
{

namespace fs = std::filesystem;

// A state made from a number, one drawn by a bare randomInt, and a state's
// name with a number added to or taken from it.
const std::regex& numberedState()
{
    static const std::regex s_pattern(
        R"(eUnitState\s*\(\s*([-+]?\s*\d|randomInt\b)|\bUS_(?!STATES_COUNT\b)[A-Z0-9_]+\s*[-+]\s*\d)");
    return s_pattern;
}

// The line without its comment and string literals, which may well say
// "state 51".
std::string codeOf(const std::string& _line)
{
    std::string code;
    bool in_string = false;
    for (std::size_t i = 0; i < _line.size(); ++i)
    {
        const char c = _line[i];
        if (in_string)
        {
            if (c == '\\')
                ++i;
            else if (c == '"')
                in_string = false;
            continue;
        }
        if (c == '"')
        {
            in_string = true;
            continue;
        }
        if (c == '/' && i + 1 < _line.size() && _line[i + 1] == '/')
            break;
        code += c;
    }
    return code;
}

std::vector<std::string> faultsIn(const std::string& _name, std::istream& _text)
{
    std::vector<std::string> faults;
    std::string line;
    for (int number = 1; std::getline(_text, line); ++number)
    {
        // Most lines name no state: the search is kept for those that do.
        if (line.find("eUnitState") == std::string::npos && line.find("US_") == std::string::npos)
            continue;
        if (std::regex_search(codeOf(line), numberedState()))
            faults.push_back(_name + ":" + std::to_string(number) + ": " + line);
    }
    return faults;
}

TEST(UnitStateNumbers, TheCheckFindsANumberedStateAndPassesANamedOne)
{
    struct sCase
    {
        const char* line;
        bool fault;
    };
    // The cases with a number are written in two pieces, so that a search
    // of the tree for numbered states does not find this table.
    const sCase cases[] = {
        {"    setState(eUnitState"
         "(0));",
         true},
        {"    setState(eUnitState"
         "( 51 ));",
         true},
        {"    play(eUnitState(randomInt(US_TALK1_AT_TABLE, US_VIEW_MENU_AT_TABLE + 1)));", true},
        {"    const auto last = US_CORRECT_HAIRDRESS + 1;", true},
        {"    const auto before = US_IDLE_AT_TABLE - 1;", true},
        {"    for (Int s = 0; s < US_STATES_COUNT - 1; ++s)", false},
        {"    setState(US_HIDDEN);", false},
        {"    m_state = eUnitState(state);", false},
        {"    play(randomUnitState(US_TALK1_AT_TABLE, US_VIEW_MENU_AT_TABLE));", false},
        {"    setState(US_IDLE); // not eUnitState"
         "(0)",
         false},
        {"    log(\"eUnitState"
         "(3) is\", US_IDLE);",
         false},
    };
    for (const sCase& c : cases)
    {
        SCOPED_TRACE(c.line);
        std::istringstream text(c.line);
        EXPECT_EQ(faultsIn("case.cpp", text).size(), c.fault ? 1u : 0u);
    }
}

TEST(UnitStateNumbers, NoStateOfTheTreeIsWrittenAsANumber)
{
    const fs::path root = TestSupport::sourceFolder();
    std::vector<std::string> faults;
    for (const char* top : {"game", "app", "tests", "bench", "fuzz"})
    {
        for (const fs::directory_entry& entry : fs::recursive_directory_iterator(root / top))
        {
            const fs::path& path = entry.path();
            if (!entry.is_regular_file() ||
                (path.extension() != ".cpp" && path.extension() != ".h"))
                continue;
            // This file's own cases are faults on purpose; the list of the
            // states and its one draw are where the numbers belong.
            const fs::path name = path.filename();
            if (name == "unit_state_numbers_test.cpp" || name == "unit_state.cpp" ||
                name == "unit_state.h")
                continue;
            std::ifstream text(path);
            for (const std::string& fault : faultsIn(fs::relative(path, root).string(), text))
                faults.push_back(fault);
        }
    }
    std::string listed;
    for (const std::string& fault : faults)
        listed += "\n  " + fault;
    EXPECT_TRUE(faults.empty()) << "states written as numbers:" << listed;
}

}  // namespace
