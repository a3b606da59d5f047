/*
 * Tests cLog, which writes printf-style messages to a file named after the log, and cLogManager,
 * which hands out one log per name. The fixture points the shared log folder at a test folder, the
 * tests write messages, and read() fetches the bytes to compare. The folder counts at the moment a
 * log is opened, so it has to be set first. The constructor's flags choose between emptying and
 * appending, and between stamped and bare lines.
 */
#include <gtest/gtest.h>
#include <sys/stat.h>
#include <unistd.h>

#include <regex>
#include <string>

#include "base/error.h"
#include "base/log.h"
#include "test_folder.h"

using namespace Engine;

class LogTest : public ::testing::Test
{
protected:
    void SetUp() override { cLog::setFolder(m_folder.path().string()); }
    // The folder is a static setting that outlives the fixture, so it is put back for later tests.
    void TearDown() override { cLog::setFolder("."); }
    std::string read(const char* _name) { return cTestFolder::readAll(m_folder.file(_name)); }
    cTestFolder m_folder;
};

TEST_F(LogTest, TimestampedLogStartsWithDateHeaderAndNumbersItsLines)
{
    {
        cLog log(u"game", true, true);
        log.printf("first %d", 1);
        log.printf(u"second %s", u"wide");
    }
    std::string text = read("game.log");
    std::regex shape(
        "\\d\\d/\\d\\d/\\d{4} - \\d\\d:\\d\\d:\\d\\d -{56}\n"
        "\\[\\d\\d:\\d\\d:\\d\\d - (\\d{5})\\]\tfirst 1\n"
        "\\[\\d\\d:\\d\\d:\\d\\d - (\\d{5})\\]\tsecond wide\n");
    std::smatch m;
    ASSERT_TRUE(std::regex_match(text, m, shape)) << text;
    // Only the step between the numbers is checked, because the count runs on across logs and the
    // first number depends on what was written before.
    EXPECT_EQ(std::stoi(m[2]), std::stoi(m[1]) + 1);
}

TEST_F(LogTest, TwoTimestampedLogsShareOneLineSequence)
{
    cLog a(u"a", true, true);
    cLog b(u"b", true, true);
    a.printf("x");
    b.printf("y");
    a.printf("z");
    // Matches a line number followed by a one-letter message; the date header has no such part and
    // is passed over.
    std::regex number("- (\\d{5})\\]\t(\\w)");
    auto numbers = [&](const std::string& _text)
    {
        std::vector<int> out;
        for (std::sregex_iterator it(_text.begin(), _text.end(), number), end; it != end; ++it)
            out.push_back(std::stoi((*it)[1]));
        return out;
    };
    // Both logs are still open here, so the messages must have reached the files without waiting
    // for a close.
    auto in_a = numbers(read("a.log"));
    auto in_b = numbers(read("b.log"));
    ASSERT_EQ(in_a.size(), 2u);
    ASSERT_EQ(in_b.size(), 1u);
    // If x got number n, then y in the other file has n + 1 and z, back in the first, has n + 2.
    EXPECT_EQ(in_b[0], in_a[0] + 1);
    EXPECT_EQ(in_a[1], in_a[0] + 2);
}

TEST_F(LogTest, BareLogWritesMessagesUnchanged)
{
    {
        cLog log(u"bare", true, false);
        log.printf("two\nlines");
        log.printf("%s|%5d|%-3s|", "a", 42, "b");
    }
    // Each message gets one newline at its end, while the newline inside the first is written as
    // it stands, with no header or prefix.
    EXPECT_EQ(read("bare.log"), "two\nlines\na|   42|b  |\n");
}

TEST_F(LogTest, OverwriteEmptiesAndAppendKeeps)
{
    {
        cLog log(u"runs", false, false);
        log.printf("run one");
    }
    {
        // With false as the second argument the file keeps its first line; the later log with true
        // empties it on opening.
        cLog log(u"runs", false, false);
        log.printf("run two");
    }
    EXPECT_EQ(read("runs.log"), "run one\nrun two\n");
    {
        cLog log(u"runs", true, false);
        log.printf("fresh");
    }
    EXPECT_EQ(read("runs.log"), "fresh\n");
}

TEST_F(LogTest, CharactersAboveLatin1)
{
    {
        cLog log(u"wide", true, false);
        // From an argument: written as '?'. In the format itself: ends the message.
        log.printf(u"name=%s!", u"\u0416x");
        log.printf(u"cut\u0416here");
        // Latin-1 and narrow bytes pass unchanged.
        log.printf(u"caf\u00e9");
        log.printf("%s", "bytes \xC3\xA9");
    }
    EXPECT_EQ(read("wide.log"), "name=?x!\ncut\ncaf\xE9\nbytes \xC3\xA9\n");
}

TEST_F(LogTest, LongMessagesAreWrittenWhole)
{
    std::string big(5000, 'q');
    {
        cLog log(u"long", true, false);
        log.printf("%s", big.c_str());
    }
    EXPECT_EQ(read("long.log"), big + "\n");
}

TEST_F(LogTest, DoesNotFollowAPlantedLinkAndCreatesOwnerOnly)
{
    std::string target = m_folder.file("victim.txt");
    {
        // The inner block closes the stream, so "keep" is on disk before the log is opened.
        std::ofstream(target) << "keep";
    }
    // The log's own file name now leads to the target. Opening it through the link with the
    // overwrite flag would empty that file, which the last read of it would show.
    ASSERT_EQ(::symlink(target.c_str(), m_folder.file("planted.log").c_str()), 0);
    try
    {
        cLog log(u"planted", true, false);
        FAIL() << "the log followed a symbolic link";
    }
    catch (const String& _text)
    {
        EXPECT_NE(_text.find("Unable to open ["), String::npos);
        // The message ends with a newline of its own and the guard puts another before its name,
        // hence the blank line.
        EXPECT_NE(_text.find("planted.log] log file.\n\ncLog::cLog"), String::npos) << _text;
    }
    EXPECT_EQ(cTestFolder::readAll(target), "keep");

    {
        cLog log(u"fresh", false, false);
    }
    struct stat st;
    ASSERT_EQ(::stat(m_folder.file("fresh.log").c_str(), &st), 0);
    // The mask removes the file type bits from st_mode, leaving read and write for the owner
    // alone.
    EXPECT_EQ(st.st_mode & 0777, 0600u);
}

TEST_F(LogTest, ManagerReturnsTheSameLogAndIgnoresLaterFlags)
{
    cLogManager* manager = getLogManager();
    ASSERT_NE(manager, nullptr);
    cLog* first = manager->getLog(u"error", false, true);
    // Both flags differ from the first call, yet the log already open is returned as it is: the
    // file is neither emptied nor switched to bare lines.
    cLog* second = manager->getLog(u"error", true, false);
    EXPECT_EQ(first, second);
    first->printf("once");
    std::string text = read("error.log");
    // One header only.
    EXPECT_EQ(text.find("--------\n"), text.rfind("--------\n"));
}

TEST_F(LogTest, ManagerPassesTheOpenFailureOnWithItsTrail)
{
    cLog::setFolder(m_folder.file("no/such/folder"));
    try
    {
        getLogManager()->getLog(u"nowhere", false, false);
        FAIL();
    }
    catch (const String& _text)
    {
        // The trail shows both guards in order: first the constructor that failed, then getLog,
        // which passed the error on.
        EXPECT_NE(_text.find("log file.\n\ncLog::cLog\ncLog* cLogManager::getLog (const String &log_name)"),
                  String::npos)
            << _text;
    }
    // Nothing was registered: a later call tries again.
    cLog::setFolder(m_folder.path().string());
    EXPECT_NE(getLogManager()->getLog(u"nowhere", false, false), nullptr);
}

TEST(LogManager, SecondManagerIsRefused)
{
    // The refusal arrives as a plain C string, so it has not passed through a guard, which would
    // have made it a String.
    EXPECT_THROW(cLogManager(), const char*);
}
