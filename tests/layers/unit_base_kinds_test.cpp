// The unit base below its kinds: the factory makes the staff, the clients,
// the devices and the order papers through the makers their folders
// register (units/unit_kinds.h), so no file of game/units includes a header
// of those folders. The files that still do, for the base's own kinds and
// hot spots, are listed one folder at a time; the list only shrinks: a new
// include fails, and so does an entry that no longer holds. The check itself
// is tried on lines written for it.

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

// What the unit base still uses of its kinds: the file and the folder.
const std::set<tDebt> kStillIncluded = {
    {"game/units/character_unit.cpp", "clients"},      // the bubble aggregator
    {"game/units/game_unit_hotspot.cpp", "devices"},   // conditions by table and box
    {"game/units/game_unit_hotspot.cpp", "staff"},     // the processing staff
    {"game/units/game_unit_position.cpp", "staff"},    // a staff member's diagnostics
    {"game/units/game_unit_progress.cpp", "clients"},  // the bubble aggregator
    {"game/units/game_unit_upgrade.cpp", "devices"},   // the tables' flowers
    {"game/units/garbage_unit.cpp", "staff"},          // the player's hand
    {"game/units/larder_player.cpp", "devices"},       // the tutorial's box
    {"game/units/larder_player.cpp", "staff"},         // the player's hand
    {"game/units/product_cooling.cpp", "devices"},     // the table a drink cools on
    {"game/units/product_unit.cpp", "devices"},        // the holder of a product
    {"game/units/product_unit.cpp", "orders"},         // the order's ingredients
    {"game/units/product_unit.cpp", "staff"},          // the player's hand
    {"game/units/static_unit.cpp", "clients"},         // a client taking the courier
    {"game/units/static_unit.cpp", "staff"},           // the player's hand
    {"game/units/units_config.h", "clients"},          // the client unit type
};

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
