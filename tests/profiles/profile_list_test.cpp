// The player list and the player's files: first start, registering,
// switching, deleting, names with markup, and lists written by other tools.

#include <gtest/gtest.h>

#include <filesystem>

#include "profile_world.h"

using namespace Engine;
using namespace ProfileTest;

namespace
{

class ProfileListTest : public ProfileWorld
{
};

std::string entry(const std::string& _name, unsigned _id)
{
    return "<Profile Name=\"" + _name + "\" ID=\"" + std::to_string(_id) + "\" />\n";
}

}  // namespace

TEST_F(ProfileListTest, FirstStartWritesTwoEqualListsAndTheValuesOnClose)
{
    start();
    cProfile& anna = open(u"Anna");
    EXPECT_EQ(getProfile(), &anna);
    EXPECT_EQ(anna.getProfileID(), "00000001");

    const std::string list = read("profiles.xml");
    EXPECT_EQ(list.substr(0, 2), "\xFF\xFE");
    EXPECT_EQ(decodeFile(list),
              "<?xml version=\"1.0\" encoding=\"UTF-16\"?>\n"
              "<Profiles NextID=\"2\" CurrentUser=\"Anna\" NowPlaying=\"1\" >\n"
              "<Profile Name=\"Anna\" ID=\"1\" />\n"
              "</Profiles>");
    EXPECT_EQ(read("b_profiles.xml"), list);
    // Loading writes the list only.
    EXPECT_FALSE(exists("00000001.xml"));
    EXPECT_FALSE(exists("00000001_b.xml"));

    close();
    EXPECT_EQ(getProfile(), nullptr);
    EXPECT_EQ(decodeFile(read("profiles.xml")),
              listText("NextID=\"2\" CurrentUser=\"Anna\" NowPlaying=\"0\"", entry("Anna", 1)));
    EXPECT_EQ(read("b_profiles.xml"), read("profiles.xml"));
    ASSERT_TRUE(exists("00000001.xml"));
    EXPECT_EQ(read("00000001_b.xml"), read("00000001.xml"));
}

TEST_F(ProfileListTest, ListedNamesKeepTheirIdAndValuesAndNewNamesStartEmpty)
{
    start();
    open(u"Anna");
    cProfile::setIntProperty(u"T_GlobaleScore", 1200);
    close();

    restart();
    cProfile& bob = open(u"Bob");
    EXPECT_EQ(bob.getProfileID(), "00000002");
    // A new player starts from an empty store, not with Anna's values.
    EXPECT_EQ(cProfile::getIntProperty(u"T_GlobaleScore"), 0);
    close();

    restart();
    cProfile& anna = open(u"Anna");
    EXPECT_EQ(anna.getProfileID(), "00000001");
    EXPECT_EQ(cProfile::getIntProperty(u"T_GlobaleScore"), 1200);
    NAME_LIST names{u"(before)"};
    anna.getNames(names);
    EXPECT_EQ(names, (NAME_LIST{u"(before)", u"Anna", u"Bob"}));
    EXPECT_EQ(decodeFile(read("profiles.xml")),
              listText("NextID=\"3\" CurrentUser=\"Anna\" NowPlaying=\"1\"",
                       entry("Anna", 1) + entry("Bob", 2)));
}

TEST_F(ProfileListTest, OnlyOneProfileAtATime)
{
    start();
    open(u"Anna");
    try
    {
        cProfile second(u"Bob");
        FAIL() << "a second profile was made";
    }
    catch (const char* _text)
    {
        EXPECT_STREQ(_text, "Object already exist.");
    }
    EXPECT_EQ(getProfile(), m_profile.get());
}

TEST_F(ProfileListTest, NamesWithMarkupAreEscapedAndReadBack)
{
    const char16_t* const name = u"A&B <\"x\"> 'y'";
    start();
    open(name);
    EXPECT_EQ(decodeFile(read("profiles.xml")),
              listText("NextID=\"2\" CurrentUser=\"A&amp;B &lt;&quot;x&quot;&gt; &apos;y&apos;\" "
                       "NowPlaying=\"1\"",
                       entry("A&amp;B &lt;&quot;x&quot;&gt; &apos;y&apos;", 1)));
    close();

    restart();
    EXPECT_EQ(cProfile::readCurrentUserName(), name);
    cProfile& again = open(name);
    EXPECT_EQ(again.getProfileID(), "00000001");
}

// Tab, line feed and carriage return in a name are written as character
// references and come back whole (a parser reads them raw as blanks); the
// characters XML cannot hold are left out, with a line in the error log,
// and the list stays readable.
TEST_F(ProfileListTest, NamesKeepTheirBlanksAndLoseOnlyWhatXmlCannotHold)
{
    struct sCase
    {
        const char16_t* name;
        const char* written;
        const char16_t* read_back;
        bool logged;
    };
    const sCase cases[] = {
        {u"Ann\ta", "Ann&#9;a", u"Ann\ta", false},
        {u"Jo\r\nLee ", "Jo&#13;&#10;Lee ", u"Jo\r\nLee ", false},
        {u"Bo\u0001b\uFFFF", "Bob", u"Bob", true},
        {u"Zo\xD800\u00EB", "Zo\u00EB", u"Zo\u00EB", true},
    };
    for (const sCase& c : cases)
    {
        SCOPED_TRACE(c.written);
        stop();
        std::filesystem::remove_all(path(""));
        start();
        const std::size_t log_before = errorLog().size();
        open(c.name);
        EXPECT_EQ(
            decodeFile(read("profiles.xml")),
            listText(std::string("NextID=\"2\" CurrentUser=\"") + c.written + "\" NowPlaying=\"1\"",
                     entry(c.written, 1)));
        close();
        EXPECT_EQ(errorLog().find("left out of", log_before) != std::string::npos, c.logged);

        restart();
        EXPECT_EQ(toUTF8(cProfile::readCurrentUserName()), toUTF8(WString(c.read_back)));
        cProfile& again = open(c.read_back);
        EXPECT_EQ(again.getProfileID(), "00000001");
        NAME_LIST names;
        again.getNames(names);
        ASSERT_EQ(names.size(), 1u);
        EXPECT_EQ(toUTF8(names.front()), toUTF8(WString(c.read_back)));
        close();
    }
}

// Lists that other tools wrote: whatever their encoding, line ends, attribute
// order and entities, the players and IDs come through, and the list is
// written back in the profile's own form.
TEST_F(ProfileListTest, ListsWrittenByOtherToolsLoad)
{
    struct sCase
    {
        const char* fixture;
        const char16_t* listed_current;  // CurrentUser of the file
        const char16_t* user;
        const char* expected_id;
        const char* expected_list;  // the list written back, UTF-8
    };
    const sCase cases[] = {
        {"list_utf16_crlf.xml", u"Bob & Co", u"Bob & Co", "00000003",
         "<Profiles NextID=\"16\" CurrentUser=\"Bob &amp; Co\" NowPlaying=\"1\" >\n"
         "<Profile Name=\"Anna\" ID=\"1\" />\n"
         "<Profile Name=\"Bob &amp; Co\" ID=\"3\" />\n"
         "<Profile Name=\"Zoë &lt;3&gt;\" ID=\"7\" />\n"},
        // The name listed twice keeps its first ID.
        {"list_utf8.xml", u"J\u00fcrgen", u"J\u00fcrgen", "00000004",
         "<Profiles NextID=\"5\" CurrentUser=\"Jürgen\" NowPlaying=\"1\" >\n"
         "<Profile Name=\"Anna\" ID=\"1\" />\n"
         "<Profile Name=\"Jürgen\" ID=\"4\" />\n"},
        // A new name gets the next ID of the file.
        {"list_utf16_crlf.xml", u"Bob & Co", u"Dora", "00000016",
         "<Profiles NextID=\"17\" CurrentUser=\"Dora\" NowPlaying=\"1\" >\n"
         "<Profile Name=\"Anna\" ID=\"1\" />\n"
         "<Profile Name=\"Bob &amp; Co\" ID=\"3\" />\n"
         "<Profile Name=\"Dora\" ID=\"16\" />\n"
         "<Profile Name=\"Zoë &lt;3&gt;\" ID=\"7\" />\n"},
    };
    for (const sCase& c : cases)
    {
        SCOPED_TRACE(std::string(c.fixture) + " for " + toUTF8(WString(c.user)));
        stop();
        std::filesystem::remove_all(path(""));
        plant("profiles.xml", fixture(c.fixture));
        start();
        EXPECT_EQ(cProfile::readCurrentUserName(), c.listed_current);
        cProfile& profile = open(c.user);
        EXPECT_EQ(profile.getProfileID(), c.expected_id);
        EXPECT_EQ(decodeFile(read("profiles.xml")),
                  "<?xml version=\"1.0\" encoding=\"UTF-16\"?>\n" + std::string(c.expected_list) +
                      "</Profiles>");
        EXPECT_EQ(read("b_profiles.xml"), read("profiles.xml"));
    }
}

// Anna (1), Bob (3), Carl (12), with Carl's values, backups and saved games
// and one saved game of Anna.
TEST_F(ProfileListTest, DeletingRemovesExactlyThePlayersFiles)
{
    plant("profiles.xml", fixture("list_three_utf16.xml"));
    for (const char* name : {"00000012.xml", "00000012_b.xml", "00000012.t_save", "00000012.r_save",
                             "00000001.t_save", "00000003.xml",
                             // Named like Carl's files but another ID's.
                             "000000123.xml", "notes.txt"})
        plant(name, "x");
    start();

    cProfile& anna = open(u"Anna");
    anna.deleteProfile(u"Carl");
    // Carl's four files are gone; Anna's values were saved before (she is
    // current and the object writes nothing more).
    EXPECT_EQ(
        folderFiles(),
        (std::set<std::string>{"00000001.t_save", "00000001.xml", "00000001_b.xml", "00000003.xml",
                               "000000123.xml", "notes.txt", "b_profiles.xml", "profiles.xml"}));
    // The first name in list order becomes current: still Anna.
    EXPECT_EQ(anna.getName(), u"Anna");
    const std::string after_delete = listText("NextID=\"13\" CurrentUser=\"Anna\" NowPlaying=\"1\"",
                                              entry("Anna", 1) + entry("Bob", 3));
    EXPECT_EQ(decodeFile(read("profiles.xml")), after_delete);
    close();
    // A deleted object writes nothing on its way out (else NowPlaying "0").
    EXPECT_EQ(decodeFile(read("profiles.xml")), after_delete);

    cProfile& again = open(u"Anna");
    again.deleteProfile(u"Anna");
    EXPECT_EQ(again.getName(), u"Bob");
    EXPECT_EQ(folderFiles(), (std::set<std::string>{"00000003.xml", "000000123.xml", "notes.txt",
                                                    "b_profiles.xml", "profiles.xml"}));
    EXPECT_EQ(decodeFile(read("profiles.xml")),
              listText("NextID=\"13\" CurrentUser=\"Bob\" NowPlaying=\"1\"", entry("Bob", 3)));
    EXPECT_EQ(read("b_profiles.xml"), read("profiles.xml"));
    close();
    open(u"Bob");
    EXPECT_EQ(cProfile::readCurrentUserName(), u"Bob");
}

TEST_F(ProfileListTest, DeletingTheLastPlayerLeavesNoListAndNoName)
{
    start();
    open(u"Anna").save();
    close();
    plant("00000001.r_save", "saved");
    restart();

    cProfile& anna = open(u"Anna");
    anna.deleteProfile(u"Nobody");
    EXPECT_EQ(anna.getName(), u"Anna");
    anna.deleteProfile(u"Anna");
    EXPECT_EQ(anna.getName(), u"");
    EXPECT_TRUE(folderFiles().empty());
    EXPECT_FALSE(cProfile::isProfilesFileExist());
    EXPECT_EQ(cProfile::readCurrentUserName(), u"");
    close();
    EXPECT_TRUE(folderFiles().empty());
}

// Deleting another player than the current one keeps the current player's
// values that were not saved yet: the object writes nothing afterwards.
TEST_F(ProfileListTest, DeletingAnotherPlayerSavesTheCurrentOne)
{
    plant("profiles.xml", fixture("list_three_utf16.xml"));
    start();
    cProfile& carl = open(u"Carl");
    cProfile::setIntProperty(u"R_DayNumber", 5);
    m_sound->music = 30;
    carl.deleteProfile(u"Bob");
    EXPECT_EQ(carl.getName(), u"Anna");
    close();

    cProfile& back = open(u"Carl");
    EXPECT_EQ(back.getProfileID(), "00000012");
    EXPECT_EQ(cProfile::getIntProperty(u"R_DayNumber"), 5);
    EXPECT_EQ(m_sound->music, 30u);
}

// An object for no name is harmless: it reads, writes and deletes nothing,
// whatever is called on it.
TEST_F(ProfileListTest, AnObjectForNoNameTouchesNoFile)
{
    start();
    open(u"Anna");
    close();
    const std::set<std::string> before = folderFiles();
    const std::string list = read("profiles.xml");
    restart();

    cProfile& nobody = open(u"");
    EXPECT_EQ(nobody.getName(), u"");
    nobody.save();
    nobody.deleteProfile(u"Anna");
    NAME_LIST names;
    nobody.getNames(names);
    EXPECT_TRUE(names.empty());
    close();
    EXPECT_EQ(folderFiles(), before);
    EXPECT_EQ(read("profiles.xml"), list);
}
