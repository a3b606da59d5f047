// Damaged, missing and unwritable profile files: the backup takes over, a
// player is always registered, IDs in use are never given again, and a
// refused write keeps the old copies.

#include <gtest/gtest.h>

#include <filesystem>

#include "profile_world.h"

using namespace Engine;
using namespace ProfileTest;

namespace
{

class ProfileDamageTest : public ProfileWorld
{
protected:
    // An empty profiles folder, then the planted files, then a new run.
    void freshStart(const std::vector<std::pair<std::string, std::string>>& _files)
    {
        stop();
        std::filesystem::remove_all(path(""));
        for (const auto& [name, bytes] : _files)
            plant(name, bytes);
        start();
    }
};

const char* const kGoodListNames =
    "<Profile Name=\"Anna\" ID=\"1\" />\n"
    "<Profile Name=\"Bob &amp; Co\" ID=\"3\" />\n"
    "<Profile Name=\"Zoë &lt;3&gt;\" ID=\"7\" />\n";

}  // namespace

// The main list copy is missing, empty or cut off; the backup, written by
// another tool, is good. The list comes from the backup, and afterwards both
// copies hold the same new text.
TEST_F(ProfileDamageTest, ABadMainListFallsBackToTheBackup)
{
    struct sCase
    {
        const char* label;
        const char* main_fixture;  // nullptr: no main copy
    };
    const sCase cases[] = {
        {"no main copy", nullptr},
        {"zero-length main copy", "list_empty.xml"},
        {"truncated main copy", "list_truncated.xml"},
    };
    for (const sCase& c : cases)
    {
        SCOPED_TRACE(c.label);
        std::vector<std::pair<std::string, std::string>> files = {
            {"b_profiles.xml", fixture("list_utf16_crlf.xml")}};
        if (c.main_fixture)
            files.emplace_back("profiles.xml", fixture(c.main_fixture));
        freshStart(files);

        cProfile& anna = open(u"Anna");
        EXPECT_EQ(anna.getProfileID(), "00000001");
        EXPECT_EQ(decodeFile(read("profiles.xml")),
                  listText("NextID=\"16\" CurrentUser=\"Anna\" NowPlaying=\"1\"", kGoodListNames));
        EXPECT_EQ(read("b_profiles.xml"), read("profiles.xml"));
        close();
    }
}

// With both list copies unreadable the list counts as missing: both copies
// are kept aside with their parse errors (file, line and column) in the error
// log, the player is registered with an ID that no file of the folder uses,
// and saving and closing work. Nothing is deleted.
TEST_F(ProfileDamageTest, BothListsDamagedAreKeptAsideAndThePlayerRegistered)
{
    freshStart({{"profiles.xml", fixture("list_truncated.xml")},
                {"b_profiles.xml", fixture("list_truncated.xml")},
                // Files of a player the lost list knew.
                {"00000005.xml", fixture("props_utf16_crlf.xml")},
                {"00000005_b.xml", fixture("props_utf16_crlf.xml")},
                {"00000005.t_save", "saved game"}});
    EXPECT_EQ(cProfile::readCurrentUserName(), u"");
    cProfile& anna = open(u"Anna");
    EXPECT_EQ(anna.getProfileID(), "00000006");
    for (const char* name : {"profiles/profiles.xml", "profiles/b_profiles.xml"})
        EXPECT_NE(errorLog().find(std::string("The file \"") + name +
                                  "\" does not load and is kept as \"" + name +
                                  ".damaged\": unclosed token line 2 char 0"),
                  std::string::npos)
            << errorLog();
    cProfile::setIntProperty(u"R_DayNumber", 2);
    EXPECT_NO_THROW(anna.save());
    close();

    EXPECT_EQ(decodeFile(read("profiles.xml")),
              listText("NextID=\"7\" CurrentUser=\"Anna\" NowPlaying=\"0\"",
                       "<Profile Name=\"Anna\" ID=\"6\" />\n"));
    EXPECT_EQ(read("b_profiles.xml"), read("profiles.xml"));
    EXPECT_EQ(read("profiles.xml.damaged"), fixture("list_truncated.xml"));
    EXPECT_EQ(read("b_profiles.xml.damaged"), fixture("list_truncated.xml"));
    EXPECT_EQ(read("00000005.xml"), fixture("props_utf16_crlf.xml"));
    EXPECT_EQ(read("00000005_b.xml"), fixture("props_utf16_crlf.xml"));
    EXPECT_EQ(read("00000005.t_save"), "saved game");
    EXPECT_EQ(folderFiles(),
              (std::set<std::string>{"profiles.xml", "b_profiles.xml", "profiles.xml.damaged",
                                     "b_profiles.xml.damaged", "00000005.xml", "00000005_b.xml",
                                     "00000005.t_save", "00000006.xml", "00000006_b.xml"}));

    // A player registered on a later run gets neither the kept files' ID nor
    // the new player's.
    restart();
    cProfile& bob = open(u"Bob");
    EXPECT_EQ(bob.getProfileID(), "00000007");
    close();
    EXPECT_EQ(read("00000005.xml"), fixture("props_utf16_crlf.xml"));
}

// Value copies that do not read are never written over: copies an older
// version left unparsable (a raw U+0001) are kept aside and the player goes
// on with what the backup or nothing gives; copies that cannot be renamed
// aside (a folder holds the name) stay, and closing does not replace them.
// The same holds for the list.
TEST_F(ProfileDamageTest, CopiesThatDoNotReadAreNeverWrittenOver)
{
    const std::string unparsable = fileBytes(
        "<?xml version=\"1.0\" encoding=\"UTF-16\"?><Props><prop Name=\"motto\" "
        "Val=\"a\x01\" Type=\"String\" /></Props>");
    freshStart({{"profiles.xml", fixture("list_utf16_crlf.xml")},
                {"00000003.xml", unparsable},
                {"00000003_b.xml", unparsable}});
    open(u"Bob & Co");
    EXPECT_EQ(cProfile::getStringProperty(u"motto"), "");
    cProfile::setIntProperty(u"R_DayNumber", 2);
    close();
    EXPECT_EQ(read("00000003.xml.damaged"), unparsable);
    EXPECT_EQ(read("00000003_b.xml.damaged"), unparsable);
    EXPECT_NE(decodeFile(read("00000003.xml")).find("R_DayNumber"), std::string::npos);

    const std::string list = fixture("list_utf16_crlf.xml");
    freshStart({{"profiles.xml", list},
                {"00000003.xml", unparsable},
                {"00000003_b.xml", unparsable},
                {"00000003.xml.damaged/x", ""},
                {"00000003_b.xml.damaged/x", ""}});
    cProfile& bob = open(u"Bob & Co");
    cProfile::setIntProperty(u"R_DayNumber", 2);
    EXPECT_NO_THROW(bob.save());
    close();
    EXPECT_EQ(read("00000003.xml"), unparsable);
    EXPECT_EQ(read("00000003_b.xml"), unparsable);
    EXPECT_NE(errorLog().find("The player's values can't be read, so they are not overwritten."),
              std::string::npos);

    freshStart({{"profiles.xml", fixture("list_truncated.xml")},
                {"b_profiles.xml", fixture("list_truncated.xml")},
                {"profiles.xml.damaged/x", ""},
                {"b_profiles.xml.damaged/x", ""}});
    open(u"Anna");
    close();
    EXPECT_EQ(read("profiles.xml"), fixture("list_truncated.xml"));
    EXPECT_EQ(read("b_profiles.xml"), fixture("list_truncated.xml"));
    EXPECT_NE(errorLog().find("The profile list can't be read, so it is not overwritten."),
              std::string::npos);
}

// A list whose NextID fell behind (edited, or copied from another machine):
// the new player gets an ID above every listed ID and every ID with files.
TEST_F(ProfileDamageTest, NewPlayersNeverGetAnIdInUse)
{
    const std::string stale_list =
        fileBytes(listText("NextID=\"2\" CurrentUser=\"Bob\" NowPlaying=\"0\"",
                           "<Profile Name=\"Bob\" ID=\"7\" />\n"));
    struct sCase
    {
        const char* label;
        std::vector<std::pair<std::string, std::string>> files;
        const char* expected_id;
    };
    const sCase cases[] = {
        {"listed ID above NextID", {{"profiles.xml", stale_list}}, "00000008"},
        {"saved game above both",
         {{"profiles.xml", stale_list}, {"00000009.t_save", "x"}},
         "00000010"},
        {"backup of a value file above both",
         {{"profiles.xml", stale_list}, {"00000011_b.xml", "x"}},
         "00000012"},
        {"next ID at the end of the range",
         {{"profiles.xml", fileBytes(listText("NextID=\"-1\" CurrentUser=\"Bob\" NowPlaying=\"0\"",
                                              "<Profile Name=\"Bob\" ID=\"7\" />\n"))}},
         "00000008"},
        // Not an ID: fewer than eight digits, or digits of a longer name.
        {"other names",
         {{"profiles.xml", stale_list}, {"1234567.xml", "x"}, {"b_00000099.xml", "x"}},
         "00000008"},
    };
    for (const sCase& c : cases)
    {
        SCOPED_TRACE(c.label);
        freshStart(c.files);
        cProfile& anna = open(u"Anna");
        EXPECT_EQ(anna.getProfileID(), c.expected_id);
        close();
    }
}

// The player's value file: a damaged main copy gives way to the backup; with
// both damaged the player still loads, keeps his ID and is written back.
TEST_F(ProfileDamageTest, DamagedValueFiles)
{
    freshStart({{"profiles.xml", fixture("list_utf16_crlf.xml")},
                {"00000003.xml", fixture("list_truncated.xml")},
                {"00000003_b.xml", fixture("props_utf16_crlf.xml")}});
    open(u"Bob & Co");
    EXPECT_EQ(cProfile::getStringProperty(u"motto"), "two words");
    close();

    freshStart({{"profiles.xml", fixture("list_utf16_crlf.xml")},
                {"00000003.xml", fixture("list_truncated.xml")},
                {"00000003_b.xml", fixture("list_empty.xml")}});
    cProfile& bob = open(u"Bob & Co");
    EXPECT_EQ(bob.getProfileID(), "00000003");
    EXPECT_EQ(cProfile::getStringProperty(u"motto"), "");
    EXPECT_NE(decodeFile(read("profiles.xml")).find("NowPlaying=\"1\""), std::string::npos);
    close();
    EXPECT_EQ(read("00000003_b.xml"), read("00000003.xml"));
}

// The disk refuses every write: save logs the failure, raises nothing (the
// game plays on with the values in memory) and leaves both old copies of
// both files byte for byte; closing raises nothing and changes nothing
// either.
TEST_F(ProfileDamageTest, ARefusedWriteKeepsBothOldCopies)
{
    start();
    cProfile& anna = open(u"Anna");
    cProfile::setUIntProperty(u"suggestion", 4);
    anna.save();
    const std::vector<std::string> names = {"profiles.xml", "b_profiles.xml", "00000001.xml",
                                            "00000001_b.xml"};
    std::vector<std::string> before;
    for (const std::string& name : names)
        before.push_back(read(name));

    cProfile::setUIntProperty(u"suggestion", 5);
    {
        cFileSizeLimit refused;
        EXPECT_NO_THROW(anna.save());
        // The values stay for the rest of the run.
        EXPECT_EQ(cProfile::getUIntProperty(u"suggestion"), 5u);
        EXPECT_NO_THROW(close());
    }
    for (std::size_t i = 0; i < names.size(); ++i)
    {
        SCOPED_TRACE(names[i]);
        EXPECT_EQ(read(names[i]), before[i]);
    }
    // No temporary file is left behind.
    EXPECT_EQ(folderFiles(), std::set<std::string>(names.begin(), names.end()));
}

// The profiles folder vanished under a running game (a file took its name):
// closing reports both failures to the error log instead of ending the game.
TEST_F(ProfileDamageTest, ClosingWithoutAFolderLogsInsteadOfThrowing)
{
    start();
    open(u"Anna");
    std::filesystem::remove_all(path(""));
    m_world.writeCommon("profiles", "not a folder");
    EXPECT_NO_THROW(close());
    EXPECT_NE(errorLog().find("The profile list can't be saved."), std::string::npos);
    EXPECT_NE(errorLog().find("The profile can't be saved."), std::string::npos);
}

// What start-up asks before any profile exists: whether there is a list and
// who played last. The backup answers for a bad main copy; two bad copies
// answer "nobody" without an error.
TEST_F(ProfileDamageTest, StartUpQuestionsUseTheBackupAndNeverThrow)
{
    struct sCase
    {
        const char* label;
        std::vector<std::pair<std::string, std::string>> files;
        bool exists;
        const char16_t* current_user;
    };
    const sCase cases[] = {
        {"no list", {}, false, u""},
        {"main copy only", {{"profiles.xml", fixture("list_utf8.xml")}}, true, u"J\u00fcrgen"},
        {"backup only", {{"b_profiles.xml", fixture("list_utf16_crlf.xml")}}, true, u"Bob & Co"},
        {"truncated main copy",
         {{"profiles.xml", fixture("list_truncated.xml")},
          {"b_profiles.xml", fixture("list_utf16_crlf.xml")}},
         true,
         u"Bob & Co"},
        {"zero-length main copy",
         {{"profiles.xml", fixture("list_empty.xml")},
          {"b_profiles.xml", fixture("list_utf16_crlf.xml")}},
         true,
         u"Bob & Co"},
        {"both damaged",
         {{"profiles.xml", fixture("list_truncated.xml")},
          {"b_profiles.xml", fixture("list_empty.xml")}},
         true,
         u""},
    };
    for (const sCase& c : cases)
    {
        SCOPED_TRACE(c.label);
        freshStart(c.files);
        EXPECT_EQ(cProfile::isProfilesFileExist(), c.exists);
        WString user;
        EXPECT_NO_THROW(user = cProfile::readCurrentUserName());
        EXPECT_EQ(toUTF8(user), toUTF8(WString(c.current_user)));
    }
}
