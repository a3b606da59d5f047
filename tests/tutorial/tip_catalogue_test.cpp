// The tip numbers have one home (tutorial/tips.h): no code outside the
// tutorial hands the manager a bare number or compares the tip on screen
// with one.

#include <filesystem>
#include <fstream>
#include <regex>
#include <sstream>
#include <string>
#include <vector>

#include <gtest/gtest.h>
#include "support/test_paths.h"

namespace
{

namespace fs = std::filesystem;

// Searches the game's sources as text instead of running them: .cpp files are matched line by
// line, and one matching line fails the test.
TEST(TipCatalogue, NoCodeOutsideTheTutorialNamesATipByItsNumber)
{
    const fs::path game = fs::path(TestSupport::dataSource()).parent_path() / "game";
    // Iterating a missing folder would throw; the assertion ends the test first and prints the
    // path it tried.
    ASSERT_TRUE(fs::is_directory(game)) << game;
    // The two raw strings join into one pattern. setDone(12) and getActiveTipIndex() == 3 match;
    // setDone(tip) does not, nor does a comparison with -1, as a digit must come first.
    const std::regex bare(
        R"((checkAndShow|setDone|isDone|clearDone|resetTimer|resetTimerFlag|enableTip|checkTip|showTip)\(\s*[0-9])"
        R"(|get(Active|Pausing)TipIndex\(\)\s*[!=]=\s*[0-9])");
    std::vector<std::string> found;
    for (const auto& entry : fs::recursive_directory_iterator(game))
    {
        const fs::path& path = entry.path();
        // Only the name of the file's own folder is compared, not the folders above it.
        if (!entry.is_regular_file() || path.extension() != ".cpp" ||
            path.parent_path().filename() == "tutorial")
            continue;
        std::ifstream in(path);
        std::string line;
        for (int number = 1; std::getline(in, line); ++number)
            if (std::regex_search(line, bare))
                found.push_back(path.filename().string() + ":" + std::to_string(number) + ": " +
                                line);
    }
    std::ostringstream lines;
    for (const std::string& each : found)
        lines << each << "\n";
    EXPECT_TRUE(found.empty()) << lines.str();
}

}  // namespace
