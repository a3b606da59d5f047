// The real program over a data folder with one of its files emptied, as a
// disk that lost a write leaves it: the harness's player starts a game from
// the main menu and the game refuses it with a box that names the file and
// says it is empty. level.xml is read as the level is built; the moods'
// layout only flies an icon when a client's mood first changes, so it is
// checked while the level loads, before the day starts.

#include <gtest/gtest.h>

#include <chrono>
#include <string>

#include "game_run_fixture.h"
#include "game_process.h"
#include "support/test_paths.h"

using namespace app_run;
using namespace std::chrono_literals;

namespace
{

class EmptyDataFileRun : public cGameRunTest
{
};

TEST_F(EmptyDataFileRun, IsRefusedWhenTheLevelLoadsWithABoxSayingItIsEmpty)
{
    installHarnessPlayer();
    markTipsDoneOnThisMachine();
    for (const char* name : {"level.xml", "Units/Moods/Moods.xml"})
    {
        SCOPED_TRACE(name);
        std::filesystem::remove(m_folder.messageBoxes());
        writeText(m_folder.data(name), "");
        cGameProcess game(m_folder);
        game.setGameSpeed(16);
        const Window window = startAndWait(game);
        ASSERT_NE(window, 0u);
        ASSERT_TRUE(menuShows(window));
        clickThenAway(window, mainMenuButton("StartButton"));
        const std::optional<int> code = game.waitExit(60s);
        ASSERT_TRUE(code) << "the game ends at the refused file\n" << gameLog();
        EXPECT_EQ(*code, 1);
        const std::string boxes = readText(m_folder.messageBoxes());
        EXPECT_NE(boxes.find(std::string("The file is empty. filename: ") + name),
                  std::string::npos)
            << boxes;
        EXPECT_EQ(logCount("Day started"), 0) << "refused before the day\n" << gameLog();
        writeText(m_folder.data(name),
                  readText(std::filesystem::path(TestSupport::dataOut()) / name));
    }
}

}  // namespace
