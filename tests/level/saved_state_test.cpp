// The saved level's file of each profile and game mode: its name from the
// profiles folder constant, and the check that keeps a complete file of the
// current mode and deletes any other, over the profile services with a
// profile of ID 3.

#include <gtest/gtest.h>

#include <memory>
#include <string>

#include "files/file_manager.h"
#include "files/i_file.h"
#include "level/game_config.h"
#include "profile_world.h"

using namespace Engine;

namespace
{

class SavedState : public ProfileTest::ProfileWorld
{
protected:
    explicit SavedState(const std::string& _profiles = "Profiles")
        : ProfileWorld("<game profiles=\"" + _profiles +
                       "\"/>\n<Sound Music=\"40\" Sound=\"60\"/>\n")
    {
        m_world.writeData("Game.xml", "<Game/>");
        m_world.writeData("Units/common.xml", "<Common/>");
        start();
        for (const char16_t* name : {u"Anna", u"Bob"})
        {
            open(name);
            close();
        }
        open(u"Cleo");
    }
    ~SavedState() override
    {
        getGameConfig().setGameMode(true);
        destroyGameConfig();
    }

    // A file of those bytes under that name, through the file manager.
    static void write(const String& _name, const std::string& _bytes)
    {
        std::unique_ptr<iFile> file(getFileManager()->create(_name, true));
        ASSERT_TRUE(file);
        file->write(_bytes.data(), ULong(_bytes.size()));
        file->close();
    }
    // The head of a saved level: the completion word, then the mode byte.
    static std::string head(UInt _complete, char _timed)
    {
        std::string bytes(4, '\0');
        for (int i = 0; i < 4; ++i)
            bytes[std::size_t(i)] = char((_complete >> (8 * i)) & 0xFF);
        return bytes + std::string(1, _timed) + "rest of the day";
    }
};

class SavedStateInAFolder : public SavedState
{
protected:
    SavedStateInAFolder() : SavedState("Saves/") {}
};

class SavedStateWithoutAFolder : public SavedState
{
protected:
    SavedStateWithoutAFolder() : SavedState("") {}
};

TEST_F(SavedState, TheFileIsNamedByTheProfilesIdAndTheMode)
{
    ASSERT_EQ(std::string(m_profile->getProfileID()), "00000003");
    cGameConfig& config = getGameConfig();
    EXPECT_EQ(std::string(config.makeStoredLevelFullFileName()), "profiles/00000003.t_save");
    config.setGameMode(false);
    EXPECT_EQ(std::string(config.makeStoredLevelFullFileName()), "profiles/00000003.r_save");
}

TEST_F(SavedStateInAFolder, AFolderEndingInASlashGetsNoSecondOne)
{
    EXPECT_EQ(std::string(getGameConfig().makeStoredLevelFullFileName()), "saves/00000003.t_save");
}

TEST_F(SavedStateWithoutAFolder, AnEmptyFolderGivesTheIdAndTheExtensionAlone)
{
    EXPECT_EQ(std::string(getGameConfig().makeStoredLevelFullFileName()), "00000003.t_save");
}

TEST_F(SavedState, WithoutAProfileTheNameIsAnError)
{
    close();
    std::string error;
    try
    {
        getGameConfig().makeStoredLevelFullFileName();
    }
    catch (const String& _error)
    {
        error = _error;
    }
    EXPECT_EQ(error.substr(0, error.find('\n')), "ProfileID error.");
    EXPECT_FALSE(getGameConfig().isSavedStateExist()) << "no player, no saved level";
    EXPECT_FALSE(getGameConfig().checkSavedState(true));
}

// What the check keeps and what it deletes: in the Timed mode, asked with and
// without the mode's own check.
TEST_F(SavedState, TheCheckKeepsACompleteFileOfTheModeAndDeletesAnyOther)
{
    cGameConfig& config = getGameConfig();
    const String name = config.makeStoredLevelFullFileName();
    const struct
    {
        const char* what;
        std::string bytes;
        Bool check_mode;
        Bool answer;
        Bool kept;
    } rows[] = {
        {"complete, Timed", head(1, 1), true, true, true},
        {"interrupted (first word 0)", head(0, 1), true, false, false},
        {"interrupted, mode unchecked", head(0, 1), false, false, false},
        {"three bytes", std::string("\x01\x00\x00", 3), true, false, false},
        {"empty", "", false, false, false},
        {"complete, Relaxed, mode checked", head(1, 0), true, false, false},
        {"complete, Relaxed, mode unchecked", head(1, 0), false, true, true},
        {"first word 2", head(2, 1), true, false, false},
    };
    for (const auto& row : rows)
    {
        SCOPED_TRACE(row.what);
        write(name, row.bytes);
        ASSERT_TRUE(config.isSavedStateExist());
        EXPECT_EQ(config.checkSavedState(row.check_mode), row.answer);
        EXPECT_EQ(config.isSavedStateExist(), row.kept);
        EXPECT_EQ(exists("00000003.t_save"), row.kept);
        config.deleteSavedState();
    }
    // None there: nothing to keep, nothing deleted, and deleting again
    // changes nothing.
    EXPECT_FALSE(config.checkSavedState(true));
    config.deleteSavedState();
    EXPECT_FALSE(config.isSavedStateExist());
}

TEST_F(SavedState, TheLevelIsTheFirstWordAndTheModesKeepTheirOwnFiles)
{
    cGameConfig& config = getGameConfig();
    write(config.makeStoredLevelFullFileName(), head(1, 1));
    EXPECT_EQ(config.getSavedStateLevel(), 1u);
    config.setGameMode(false);
    EXPECT_FALSE(config.isSavedStateExist()) << "the Relaxed mode has a file of its own";
    write(config.makeStoredLevelFullFileName(), head(0, 0));
    EXPECT_EQ(config.getSavedStateLevel(), 0u);
    EXPECT_FALSE(config.checkSavedState(false));
    config.setGameMode(true);
    EXPECT_TRUE(config.checkSavedState(true));
}

}  // namespace
