// settings_utf16.xml was written by Python's UTF-16 codec
// (text.encode('utf-16'): FF FE then little-endian units; see
// tests/fixtures/files/make_fixtures.sh).

#include <gtest/gtest.h>
#include <sys/resource.h>
#include <sys/stat.h>

#include <csignal>
#include <list>
#include <memory>

#include "file_manager_fixture.h"
#include "files/atomic_file.h"
#include "files/string_io.h"
#include "files/xml.h"
#include "resources/resource_manager.h"

using namespace Engine;
using FilesTest::FileManagerTest;

namespace
{

// Sorted because a directory iterator promises no order. Hidden files and subfolders are listed
// too, so comparing the whole list also catches a temporary file left beside the target.
std::list<std::string> listFolder(const std::string& _folder)
{
    std::list<std::string> names;
    for (const auto& entry : std::filesystem::directory_iterator(_folder))
        names.push_back(entry.path().filename().string());
    names.sort();
    return names;
}

// When ASSERT_EQ fails it leaves just this helper; the calling test goes on with the failure
// recorded.
void writeText(iFile* _file, const std::string& _text)
{
    ASSERT_EQ(_file->write(_text.data(), ULong(_text.size())), _text.size());
}

// Lets a test make writes fail the way a full disk does.
class cFileSizeLimit
{
public:
    // Lowers the limit for the whole process, so keep the object in the smallest block that holds
    // the write under test.
    explicit cFileSizeLimit(rlim_t _bytes)
    {
        ::getrlimit(RLIMIT_FSIZE, &m_saved);
        // A write past the limit raises SIGXFSZ, whose default action ends the process. With the
        // signal ignored the write fails with an error instead, which the tested code can then
        // report.
        m_old_handler = std::signal(SIGXFSZ, SIG_IGN);
        struct rlimit limit = m_saved;
        // The copy in limit keeps the hard limit. An unprivileged process may raise its soft limit
        // again up to the hard one, but could not undo a lowered hard limit.
        limit.rlim_cur = _bytes;
        ::setrlimit(RLIMIT_FSIZE, &limit);
    }
    ~cFileSizeLimit()
    {
        ::setrlimit(RLIMIT_FSIZE, &m_saved);
        // Comes after the limit is lifted, so there is no moment with the small limit and the
        // default, fatal action both in force.
        std::signal(SIGXFSZ, m_old_handler);
    }

private:
    struct rlimit m_saved;
    void (*m_old_handler)(int);
};

}  // namespace

TEST_F(FileManagerTest, CreateWritesIntoTheWritableFolderAndIndexesAtOnce)
{
    writeData("sys/settings.xml", "shipped");
    start();
    {
        // Backslash and capitals in the asked name end up as profiles/player1.xml on disk. The
        // block destroys the file before its content is read back.
        std::unique_ptr<iFile> file(files->create("Profiles\\Player1.xml", true));
        writeText(file.get(), "player one");
    }
    EXPECT_EQ(FilesTest::readFile(common + "profiles/player1.xml"), "player one");
    EXPECT_EQ(FilesTest::permissions(common + "profiles/player1.xml"), 0600u);
    EXPECT_EQ(FilesTest::permissions(common + "profiles"), 0700u);
    EXPECT_TRUE(files->isCommonExist("profiles/player1.xml"));
    for (const char* name : {"Profiles/Player1.xml", "PROFILES/PLAYER1.XML"})
        EXPECT_EQ(read(name), "player one") << name;

    // A written copy hides the shipped file for every later open.
    {
        std::unique_ptr<iFile> file(files->create("sys/settings.xml", true));
        writeText(file.get(), "mine");
    }
    EXPECT_EQ(read("SYS/settings.xml"), "mine");
    EXPECT_EQ(FilesTest::readFile(data + "sys/settings.xml"), "shipped");

    // Not anew: the existing file opens for reading and writing, unemptied.
    {
        std::unique_ptr<iFile> file(files->create("profiles/player1.xml", false));
        // "player one" is 10 bytes; an open that emptied the file would give 0.
        EXPECT_EQ(file->getSize(), 10u);
    }
    // Not anew and missing: the open error, and the index is unchanged.
    try
    {
        std::unique_ptr<iFile> file(files->create("profiles/ghost.xml", false));
        FAIL() << "no error";
    }
    catch (const String& _error)
    {
        EXPECT_EQ(FilesTest::firstLine(_error),
                  "Can't open file \"" + common + "profiles/ghost.xml\".");
    }
    EXPECT_FALSE(files->isExist("profiles/ghost.xml"));
}

TEST_F(FileManagerTest, CreateKeepsTheSpellingTheDiskAlreadyHas)
{
    writeCommon("Profiles/A.xml", "old");
    start();
    {
        // Differs from the disk in the case of both folder and file. On a case-sensitive file
        // system a plain open of this spelling would create profiles/a.XML next to Profiles/A.xml.
        std::unique_ptr<iFile> file(files->create("profiles/a.XML", true));
        writeText(file.get(), "new");
    }
    // One folder and one file, not a second copy beside them.
    EXPECT_EQ(listFolder(common), (std::list<std::string>{"Profiles"}));
    EXPECT_EQ(listFolder(common + "Profiles"), (std::list<std::string>{"A.xml"}));
    EXPECT_EQ(FilesTest::readFile(common + "Profiles/A.xml"), "new");

    // A new file in the existing folder goes into it.
    {
        std::unique_ptr<iFile> file(files->create("PROFILES/B.xml", true));
        writeText(file.get(), "b");
    }
    // The existing folder keeps its capital P while the new file name goes to lower case:
    // PROFILES/B.xml becomes Profiles/b.xml.
    EXPECT_EQ(FilesTest::readFile(common + "Profiles/b.xml"), "b");

    // And the next start finds them all under every spelling.
    files.reset();
    // The old manager is dropped first, so the answers below cannot come from entries that
    // create() added to it.
    start();
    EXPECT_EQ(read("profiles/A.xml"), "new");
    EXPECT_EQ(read("Profiles/B.XML"), "b");
}

TEST_F(FileManagerTest, UnindexedFilesLieAtTheirFullPathAsGiven)
{
    start();
    const std::string path = root.file("Logs/Run.LOG");
    {
        // The backslash becomes a slash but the capitals stay, unlike in create(), which puts new
        // names in lower case. The folder Logs is made on the way.
        std::unique_ptr<iFile> file(files->createUnindexed(root.file("Logs\\Run.LOG"), true));
        ASSERT_NE(file, nullptr);
        writeText(file.get(), "log");
    }
    EXPECT_EQ(FilesTest::readFile(path), "log");
    EXPECT_FALSE(files->isExist(path));
    EXPECT_TRUE(files->isExistUnindexed(path));
    EXPECT_TRUE(files->isExistUnindexedW(fromUTF8(path)));
    EXPECT_FALSE(files->isExistUnindexed(root.file("Logs/missing.log")));
    EXPECT_FALSE(files->isExistUnindexed(root.file("Logs")));

    {
        std::unique_ptr<iFile> file(
            files->createUnindexedW(fromUTF8(root.file("Wide/é.txt")), true));
        writeText(file.get(), "wide");
    }
    EXPECT_EQ(FilesTest::readFile(root.file("Wide/é.txt")), "wide");
    {
        std::unique_ptr<iFile> file(files->createUnindexed(path, false));
        EXPECT_EQ(file->getSize(), 3u);
    }
    EXPECT_THROW(files->createUnindexed(root.file("Logs/none.log"), false), String);
}

TEST_F(FileManagerTest, FilesNamesListOneWritableFolderWithoutArchives)
{
    // One file that belongs in the list, and three that must be left out: an archive, a file in a
    // subfolder and a name that starts with a dot.
    writeCommon("profiles/a.xml", "a");
    copyFixture("shared_a.pack", common + "profiles/b.pack");
    writeCommon("profiles/c/d.xml", "d");
    writeCommon("profiles/.a.xml.X1b2C3", "left over");
    start();
    std::list<String> names;
    files->getFilesNames("profiles/", names);
    EXPECT_EQ(names, (std::list<String>{"a.xml"}));

    // The list is added to, not replaced, yet an archive name already in it is dropped, even in
    // capitals: old.PACK goes, kept.txt stays. A name is what follows the given text, so
    // "Profiles" without its slash gives /a.xml where "profiles/" gave a.xml.
    names = {"old.PACK", "kept.txt"};
    files->getFilesNames("Profiles", names);
    EXPECT_EQ(names, (std::list<String>{"kept.txt", "/a.xml"}));
}

TEST_F(FileManagerTest, FileListGivesFullPathsInByteOrder)
{
    writeData("list/b.txt", "");
    writeData("list/A.txt", "");
    writeData("list/sub/c.txt", "");
    writeData("list/.dot", "");
    start();
    std::list<WString> flat, deep;
    files->getFileList(fromUTF8(data + "list"), flat, false);
    files->getFileList(fromUTF8(data + "list/"), deep, true);
    auto utf8 = [](const std::list<WString>& _list)
    {
        std::list<std::string> out;
        for (const WString& path : _list)
            out.push_back(toUTF8(path));
        return out;
    };
    // By byte value 'A' is 65, 'b' 98 and 's' 115, which puts A.txt first and sub/c.txt last. The
    // dot file is left out.
    EXPECT_EQ(utf8(flat), (std::list<std::string>{data + "list/A.txt", data + "list/b.txt"}));
    EXPECT_EQ(utf8(deep), (std::list<std::string>{data + "list/A.txt", data + "list/b.txt",
                                                  data + "list/sub/c.txt"}));
    std::list<String> relative;
    files->getRelativeFileList(fromUTF8(data + "list"), relative, true);
    EXPECT_EQ(relative, (std::list<String>{"A.txt", "b.txt", "sub/c.txt"}));
}

TEST_F(FileManagerTest, MoveIntoTheWritableFolderReplacesAndIndexesTheTarget)
{
    writeData("sys/settings.xml", "shipped");
    // The writable folder already spells the name with a capital S. The move below asks for
    // SYS\SETTINGS.xml and must find this file instead of making a second one.
    writeCommon("sys/Settings.xml", "old");
    const std::string source = root.file("incoming.xml");
    FilesTest::writeFile(source, "moved");
    start();
    files->moveFile(source, common + "SYS\\SETTINGS.xml");
    EXPECT_FALSE(std::filesystem::exists(source));
    EXPECT_EQ(FilesTest::readFile(common + "sys/Settings.xml"), "moved");
    EXPECT_EQ(listFolder(common + "sys"), (std::list<std::string>{"Settings.xml"}));
    EXPECT_EQ(read("sys/settings.xml"), "moved");
    EXPECT_TRUE(files->isCommonExist("sys/settings.xml"));

    // A new name: folders made, new parts in lower case, indexed.
    FilesTest::writeFile(source, "second");
    files->moveFileW(fromUTF8(source), fromUTF8(common + "Saves/Slot1.sav"));
    EXPECT_EQ(FilesTest::readFile(common + "saves/slot1.sav"), "second");
    EXPECT_EQ(read("saves/slot1.sav"), "second");

    // Outside the writable folder the index has no business.
    FilesTest::writeFile(source, "third");
    files->moveFile(source, root.file("Elsewhere/out.txt"));
    EXPECT_EQ(FilesTest::readFile(root.file("Elsewhere/out.txt")), "third");
    EXPECT_FALSE(files->isExist("out.txt"));
}

TEST_F(FileManagerTest, MoveForgetsTheCachedDocumentOfTheTarget)
{
    writeData("ui/panel.xml", "<panel><a/></panel>");
    start();
    cResourceManager resources;
    // This first call matters: it puts the one-child document in the cache. Without it the second
    // getXML() would read the new file anyway and the test would prove nothing.
    iXML* before = resources.getXML("ui/panel.xml");
    ASSERT_NE(before, nullptr);
    EXPECT_EQ(before->getNodeCount(), 1u);

    const std::string source = root.file("panel.xml");
    FilesTest::writeFile(source, "<panel><a/><b/></panel>");
    files->moveFile(source, common + "ui/panel.xml");
    iXML* after = resources.getXML("ui/panel.xml");
    ASSERT_NE(after, nullptr);
    EXPECT_EQ(after->getNodeCount(), 2u);
}

TEST_F(FileManagerTest, MoveAcrossFileSystemsCopiesAndKeepsTheSource)
{
    const std::string shm = "/dev/shm";
    struct stat shm_info, tmp_info;
    // The order matters: st_dev is compared after both stat() calls have filled their structures.
    // Equal device numbers mean an ordinary rename would do, and the copying path would not be
    // reached.
    if (::stat(shm.c_str(), &shm_info) != 0 || ::access(shm.c_str(), W_OK) != 0 ||
        ::stat(root.path().c_str(), &tmp_info) != 0 || shm_info.st_dev == tmp_info.st_dev)
        GTEST_SKIP() << "no second file system to move across";
    start();
    FilesTest::cTempFolder unused;
    const std::string source = shm + "/korvane-move-" + std::to_string(::getpid());
    std::string big(300000, '\0');
    // 7 is odd, so i * 7 modulo 256 runs through all 256 byte values, zero included, before it
    // repeats. A copy that stopped at a zero byte or changed line ends would differ.
    for (std::size_t i = 0; i < big.size(); ++i)
        big[i] = char(i * 7);
    FilesTest::writeFile(source, big);
    writeCommon("saves/big.sav", "old");
    files->moveFile(source, common + "saves/big.sav");
    EXPECT_EQ(FilesTest::readFile(common + "saves/big.sav"), big);
    EXPECT_TRUE(std::filesystem::exists(source));
    EXPECT_EQ(listFolder(common + "saves"), (std::list<std::string>{"big.sav"}));
    // The source lies outside the test's temporary folders, so it has to be removed by hand.
    std::filesystem::remove(source);
}

TEST_F(FileManagerTest, AtomicFileReplacesTheOldOnlyOnCommit)
{
    writeCommon("profiles/p.xml", "old");
    start();
    {
        std::unique_ptr<cAtomicFile> file(files->createAtomic("Profiles/P.xml"));
        writeText(file.get(), "half");
        // Abandoned: the old file stays and no temporary is left.
    }
    EXPECT_EQ(FilesTest::readFile(common + "profiles/p.xml"), "old");
    EXPECT_EQ(listFolder(common + "profiles"), (std::list<std::string>{"p.xml"}));

    {
        std::unique_ptr<cAtomicFile> file(files->createAtomic("Profiles/P.xml"));
        writeText(file.get(), "whole");
        file->commit();
    }
    EXPECT_EQ(FilesTest::readFile(common + "profiles/p.xml"), "whole");
    EXPECT_EQ(FilesTest::permissions(common + "profiles/p.xml"), 0600u);
    EXPECT_EQ(listFolder(common + "profiles"), (std::list<std::string>{"p.xml"}));

    // A new name is indexed once it exists, not before.
    std::unique_ptr<cAtomicFile> file(files->createAtomic("saves/new.sav"));
    writeText(file.get(), "n");
    // The file object is still open here and has been written to, but a lookup must not find the
    // name until commit().
    EXPECT_FALSE(files->isExist("saves/new.sav"));
    file->commit();
    EXPECT_TRUE(files->isCommonExist("saves/new.sav"));
    EXPECT_EQ(read("saves/new.sav"), "n");
}

TEST_F(FileManagerTest, SettingsTextFileMatchesPythonsUtf16AndReadsBack)
{
    start();
    const WString text = fromUTF8(
        "<?xml version=\"1.0\" encoding=\"UTF-16\"?><settings><game name=\"Café ☕\"/></settings>");
    // Two bytes for the signature and two for each UTF-16 unit; é and ☕ take one unit apiece.
    EXPECT_EQ(writeWStringAsXml("sys/settings.xml", text), 2 + 2 * text.size());
    const std::string written = FilesTest::readFile(common + "sys/settings.xml");
    EXPECT_EQ(written, FilesTest::readFile(FilesTest::fixture("settings_utf16.xml")));
    EXPECT_EQ(written.substr(0, 2), "\xFF\xFE");
    EXPECT_TRUE(files->isCommonExist("sys/settings.xml"));

    std::unique_ptr<iFile> file(files->open("sys/settings.xml"));
    char16_t signature = 0;
    // The length asked for is in units, the result in bytes: 1 unit gives 2. This read also moves
    // past the signature, so the next one starts at the text.
    ASSERT_EQ(readWStringAsRaw(file.get(), &signature, 1), 2u);
    EXPECT_EQ(signature, 0xFEFF);
    std::u16string units(text.size(), u'\0');
    EXPECT_EQ(readWStringAsRaw(file.get(), units.data(), ULong(units.size())), 2 * text.size());
    EXPECT_EQ(WString(units), text);

    // The XML reader takes it as the settings document it is.
    cXML settings("sys/settings.xml");
    iXML* game = nullptr;
    ASSERT_TRUE(settings.get("game", game));
    EXPECT_EQ(toUTF8((*game)[u"name"]), "Café ☕");

    // An empty text still gets its signature, so the file is 2 bytes long, not 0.
    EXPECT_EQ(writeWStringAsXml("empty.xml", WString()), 2u);
    EXPECT_EQ(FilesTest::readFile(common + "empty.xml"), "\xFF\xFE");
}

TEST_F(FileManagerTest, FailedSettingsWriteKeepsTheOldFile)
{
    start();
    writeWStringAsXml("sys/settings.xml", u"<settings old=\"1\"/>");
    const std::string before = FilesTest::readFile(common + "sys/settings.xml");
    {
        cFileSizeLimit limit(4096);
        // 10000 units make 20002 bytes with the signature, so the write must cross the 4096 byte
        // limit.
        const WString big(10000, u'x');
        try
        {
            writeWStringAsXml("sys/settings.xml", big);
            // ADD_FAILURE records the miss and goes on, so the checks on the old file below still
            // run; FAIL would leave the test.
            ADD_FAILURE() << "no error";
        }
        catch (const String& _error)
        {
            EXPECT_EQ(FilesTest::firstLine(_error),
                      "File \"" + common + "sys/settings.xml\" can't be written.");
        }
    }
    EXPECT_EQ(FilesTest::readFile(common + "sys/settings.xml"), before);
    EXPECT_EQ(listFolder(common + "sys"), (std::list<std::string>{"settings.xml"}));
}

// A failed write of the player's data tells the player once a run that the
// game cannot save, naming the writable folder; writes that succeed, and
// failures after the first, say nothing.
TEST_F(FileManagerTest, AFailedWriteTellsThePlayerOnceARun)
{
    start();
    writeWStringAsXml("sys/settings.xml", u"<settings/>");
    // readFile() gives an empty string for a missing file too, so this holds whether or not the
    // file exists yet.
    EXPECT_EQ(FilesTest::readFile(boxes), "");

    // A file stands where the folder of the target should be.
    writeCommon("blocked", "x");
    // Both attempts must throw; it is the message to the player that comes once, not the error to
    // the caller.
    for (int attempt = 0; attempt < 2; ++attempt)
        EXPECT_THROW(writeWStringAsXml("blocked/profile.xml", u"<p/>"), String) << attempt;
    writeWStringAsXml("sys/settings.xml", u"<settings/>");

    const std::string folder = common.substr(0, common.size() - 1);
    // Compares the whole file, so a second message would fail the test as surely as a wrong one.
    EXPECT_EQ(FilesTest::readFile(boxes),
              "[Warning]\nThe game cannot save in the folder \"" + folder +
                  "\". You can go on playing, but the players, their progress and the settings "
                  "will not be kept.\n");
}
