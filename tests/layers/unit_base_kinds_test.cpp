// The unit base below its kinds: the factory makes the staff, the clients,
// the devices and the order papers through the makers their folders
// register (units/unit_kinds.h), and what the base asks of them goes
// through the hooks those folders set (units/kind_hooks.h), so no file of
// game/units includes a header of those folders. An include of one fails,
// naming its line; so does an entry of the list of exceptions that no longer
// holds, which is empty. The check itself is tried on lines written for it.

#include <gtest/gtest.h>

#include <fstream>
#include <regex>
#include <set>
#include <string>
#include <utility>
#include <vector>

#include "layer_check.h"
#include "support/test_paths.h"

namespace
{

namespace fs = std::filesystem;

// The folders of the kinds the factory makes.
const std::regex& kindInclude()
{
    static const std::regex s_pattern(
        R"re(^\s*#\s*include\s*[<"]((clients|devices|staff|orders)/[^>"]*)[>"])re");
    return s_pattern;
}

// The kind folder a line includes from; empty for any other line.
std::string kindFolderOf(const std::string& _line)
{
    std::smatch m;
    if (!std::regex_search(_line, m, kindInclude()))
        return {};
    return m[2].str();
}

using tDebt = std::pair<std::string, std::string>;

// The files of the unit base allowed a kind folder's header, with the folder:
// none.
const std::set<tDebt> kStillIncluded = {};

TEST(UnitBaseKinds, TheCheckFindsAnIncludeOfAKindFolderHoweverItIsSpaced)
{
    struct sCase
    {
        const char* line;
        const char* folder;
    };
    const sCase cases[] = {
        {"#include \"staff/staff_kinds.h\"", "staff"},
        {"  #  include <devices/table_unit.h>", "devices"},
        {"#include\"clients/client_unit.h\"", "clients"},
        {"#include \"orders/order_unit.h\" // the paper", "orders"},
        {"#include \"units/static_kinds.h\"", ""},
        {"#include \"level/game.h\"", ""},
        {"// #include \"staff/staff_kinds.h\"", ""},
        {"#include \"kitchen/staff/x.h\"", ""},
    };
    for (const sCase& c : cases)
    {
        SCOPED_TRACE(c.line);
        EXPECT_EQ(kindFolderOf(c.line), c.folder);
    }
}

TEST(UnitBaseKinds, NoFileOfTheUnitBaseIncludesAKindBeyondTheList)
{
    const fs::path root = TestSupport::sourceFolder();
    std::set<tDebt> found;
    for (const std::string& file : Layers::sourceFiles(root))
    {
        if (!file.starts_with("game/units/"))
            continue;
        std::ifstream in(root / file);
        ASSERT_TRUE(in) << file;
        std::string line;
        for (int number = 1; std::getline(in, line); ++number)
        {
            const std::string folder = kindFolderOf(line);
            if (folder.empty())
                continue;
            found.insert({file, folder});
            if (!kStillIncluded.count({file, folder}))
                ADD_FAILURE() << file << ":" << number << ": " << line
                              << ": game/units may not use "
                              << "game/" << folder
                              << " (its kinds register their makers, units/unit_kinds.h)";
        }
    }
    for (const tDebt& debt : kStillIncluded)
    {
        if (!found.count(debt))
            ADD_FAILURE() << debt.first << " no longer includes game/" << debt.second
                          << ": take it off the list";
    }
}

}  // namespace
