// Archives used here come from tests/fixtures/files/make_fixtures.sh (made by
// Info-ZIP zip 3.0 and Python's zipfile): by_zip.pack holds UI/Menu.xml,
// UI/Sub/Deep.txt, stored.bin and the directory entries UI/ and UI/Sub/;
// by_python.pack holds Data/Words.txt, Data/raw.dat and top.txt;
// shared_a.pack and shared_b.pack both hold shared.txt ("shared from a\n",
// "shared from b\n") and only_a.txt or only_b.txt.

#include <gtest/gtest.h>
#include <unistd.h>

#include <list>
#include <memory>

#include "file_manager_fixture.h"
#include "files/real_file.h"
#include "files/xml.h"
#include "files/zip_file.h"

using namespace Engine;
using FilesTest::FileManagerTest;

TEST_F(FileManagerTest, StartUpNeedsTheConstantsAndANameForTheWritableFolder)
{
    std::filesystem::remove(data + "sys/constants.xml");
    EXPECT_EQ(startError(), "File \"sys/constants.xml\" not found.");
    EXPECT_EQ(getFileManager(), nullptr);

    writeData("sys/constants.xml", FilesTest::constantsXml("", ""));
    EXPECT_EQ(startError(), "app_directory not defined.");
    writeData("sys/constants.xml", "<constants><other/></constants>");
    EXPECT_EQ(startError(), "app_directory not defined.");

    writeData("sys/constants.xml", FilesTest::constantsXml("", "Blue Kettle"));
    ASSERT_EQ(startError(), "no error");
    EXPECT_EQ(toUTF8(files->getCommonDir()), root.file("xdg") + "/Blue Kettle/");
    EXPECT_EQ(getFileManager(), files.get());

    writeData("sys/constants.xml", FilesTest::constantsXml("Korvane\\Cafe", "Ignored"));
    ASSERT_EQ(startError(), "no error");
    EXPECT_EQ(toUTF8(files->getCommonDir()), root.file("xdg") + "/Korvane/Cafe/");
    EXPECT_TRUE(std::filesystem::is_directory(root.file("xdg") + "/Korvane/Cafe"));
}

TEST_F(FileManagerTest, FoldersComeFromTheStartRecordAndTheUsersDataFolder)
{
    start();
    EXPECT_EQ(toUTF8(files->getDataDir()), data);
    EXPECT_EQ(toUTF8(files->getCommonDir()), common);
    // The same folder as the logs and the player are given it.
    EXPECT_EQ(files->getCommonFolder() + "/", common);
    EXPECT_EQ(FilesTest::permissions(common), 0700u);

    // A relative data folder hangs off the executable's folder.
    context.dataDir = "Data";
    start();
    EXPECT_EQ(toUTF8(files->getDataDir()), data);
    EXPECT_TRUE(files->isExist("sys/constants.xml"));
    // An absolute one is used as it stands.
    const std::string elsewhere = root.file("elsewhere") + "/";
    FilesTest::writeFile(elsewhere + "sys/constants.xml", FilesTest::constantsXml("Other"));
    context.dataDir = elsewhere.c_str();
    start();
    EXPECT_EQ(toUTF8(files->getDataDir()), elsewhere);
    EXPECT_EQ(toUTF8(files->getCommonDir()), root.file("xdg") + "/Other/");
}

TEST_F(FileManagerTest, SecondFileManagerIsRefused)
{
    start();
    try
    {
        cFileManager second(context, fromUTF8(exe), "pack", {});
        FAIL() << "no error";
    }
    catch (const String& _error)
    {
        EXPECT_EQ(FilesTest::firstLine(_error), "Object already exist.");
    }
    catch (const char* _error)
    {
        EXPECT_STREQ(_error, "Object already exist.");
    }
    EXPECT_EQ(getFileManager(), files.get());
}

TEST_F(FileManagerTest, LookupIgnoresLetterCaseButNeedsSlashes)
{
    writeData("UI/Menu.xml", "menu on disk");
    start();
    for (const char* name : {"ui/MENU.xml", "UI/Menu.xml", "ui/menu.xml", "Ui/MeNu.XmL"})
    {
        EXPECT_TRUE(files->isExist(name)) << name;
        EXPECT_EQ(read(name), "menu on disk") << name;
    }
    EXPECT_TRUE(files->isExist("Sys/Constants.xml"));
    EXPECT_EQ(openError("sys\\constants.xml"), "File \"sys\\constants.xml\" not found.");
    EXPECT_FALSE(files->isExist("sys\\constants.xml"));
    EXPECT_EQ(openError("nothing.xml"), "File \"nothing.xml\" not found.");
    std::vector<Byte> bytes;
    EXPECT_THROW(files->readFile("nothing.xml", bytes), String);
}

TEST_F(FileManagerTest, ArchiveMembersAreFoundInAnyCaseAndReadByPosition)
{
    copyFixture("by_zip.pack", data + "ui.pack");
    copyFixture("by_python.pack", data + "sub/words.PACK");
    start();
    std::vector<Byte> bytes;
    EXPECT_EQ(files->readFile("UI/MENU.XML", bytes), 8217u);
    EXPECT_EQ(std::string(bytes.begin(), bytes.begin() + 21), "<?xml version=\"1.0\"?>");
    EXPECT_EQ(read("ui/menu.xml"), std::string(bytes.begin(), bytes.end()));
    EXPECT_EQ(read("ui/sub/deep.txt").size(), 500u);
    // An archive in a subfolder is indexed by its members' own names.
    EXPECT_EQ(read("TOP.txt"), "top level\n");
    EXPECT_EQ(read("data/raw.dat").size(), 200u);

    // Neither the archives nor their folder entries are index entries.
    for (const char* name : {"ui.pack", "sub/words.pack", "ui/", "ui/sub/", "data/"})
        EXPECT_FALSE(files->isExist(name)) << name;
}

// Every texture, mesh, font and XML load reads through readFile or open: a
// member whose directory entry claims 4 GiB for a few bytes is refused before
// anything is allocated, and one whose data ends early is an error. The packs
// were made by Python's zipfile and patched (tests/fixtures/files/make_fixtures.sh).
TEST_F(FileManagerTest, MembersWithFalseSizesAreRefusedWithTheirNames)
{
    copyFixture("claims_4gib.pack", data + "big.pack");
    copyFixture("claims_more.pack", data + "more.pack");
    start();
    std::vector<Byte> bytes;
    const std::string cases[][2] = {
        {"huge.bin", "File 'huge.bin' in the '" + data +
                         "big.pack' pack states 4294967295 bytes, more than the pack can hold "
                         "for it."},
        {"short.txt",
         "File 'short.txt' in the '" + data + "more.pack' pack ends before its stated size."},
    };
    for (const auto& c : cases)
    {
        SCOPED_TRACE(c[0]);
        try
        {
            files->readFile(c[0], bytes);
            ADD_FAILURE() << "no error";
        }
        catch (const String& _error)
        {
            EXPECT_EQ(FilesTest::firstLine(_error), c[1]);
        }
        EXPECT_THROW(cXML document(c[0]), String);
    }
    EXPECT_EQ(read("ok.txt"), "fine\n");
}

TEST_F(FileManagerTest, PrecedenceOfCopiesOfOneName)
{
    // Loose in the data folder, then also inside an archive there: the member.
    writeData("shared.txt", "loose data\n");
    copyFixture("shared_a.pack", data + "x.pack");
    start();
    EXPECT_EQ(read("shared.txt"), "shared from a\n");
    EXPECT_FALSE(files->isCommonExist("shared.txt"));

    // Inside an archive of the writable folder: that member, yet not a
    // writable-folder file.
    copyFixture("shared_b.pack", common + "mod.pack");
    start();
    EXPECT_EQ(read("shared.txt"), "shared from b\n");
    EXPECT_FALSE(files->isCommonExist("shared.txt"));
    EXPECT_TRUE(files->isExist("only_b.txt"));

    // Loose in the writable folder: the strongest.
    writeCommon("Shared.TXT", "loose common\n");
    start();
    EXPECT_EQ(read("shared.txt"), "loose common\n");
    EXPECT_TRUE(files->isCommonExist("SHARED.txt"));
}

TEST_F(FileManagerTest, TheArchiveWhoseNameSortsLastWins)
{
    struct sCase
    {
        const char* first_name;
        const char* second_name;
        const char* expected;
    };
    // shared_a.pack goes in under the first name, shared_b.pack the second.
    const sCase cases[] = {
        {"a.pack", "b.pack", "shared from b\n"},
        {"b.pack", "a.pack", "shared from a\n"},
        {"a.pack", "A.pack", "shared from a\n"},  // capitals sort first
    };
    for (const sCase& c : cases)
    {
        SCOPED_TRACE(std::string(c.first_name) + " " + c.second_name);
        std::filesystem::remove_all(data + "packs");
        copyFixture("shared_a.pack", data + "packs/" + c.first_name);
        copyFixture("shared_b.pack", data + "packs/" + c.second_name);
        start();
        EXPECT_EQ(read("shared.txt"), c.expected);
        // Members of the losing archive stay reachable.
        EXPECT_EQ(read("only_a.txt"), "only in a\n");
        EXPECT_EQ(read("only_b.txt"), "only in b\n");
    }
}

TEST_F(FileManagerTest, ExtraFoldersSitBetweenTheDataArchivesAndTheWritableFolder)
{
    copyFixture("shared_a.pack", data + "a.pack");
    FilesTest::writeFile(exe + "Extra1/shared.txt", "extra one\n");
    FilesTest::writeFile(exe + "Extra2/shared.txt", "extra two\n");
    FilesTest::writeFile(exe + "Extra1/only1.txt", "one\n");
    copyFixture("shared_b.pack", exe + "Extra2/ignored.pack");
    setExtraFolders({"Extra1", "Extra2"});
    start();
    EXPECT_EQ(read("shared.txt"), "extra two\n");
    EXPECT_EQ(read("ONLY1.txt"), "one\n");
    // Archives of extra folders are never opened.
    EXPECT_FALSE(files->isExist("only_b.txt"));
    EXPECT_FALSE(files->isExist("ignored.pack"));

    setExtraFolders({"Extra2", "Extra1"});
    start();
    EXPECT_EQ(read("shared.txt"), "extra one\n");
}

TEST_F(FileManagerTest, ArchiveFilterChoosesWhichArchivesAreIndexed)
{
    copyFixture("shared_a.pack", data + "keep.pack");
    copyFixture("shared_b.pack", data + "skip.pack");
    std::vector<std::string> asked;
    start(
        [&](const String& _name)
        {
            asked.push_back(_name);
            return _name != "skip.pack";
        });
    EXPECT_EQ(asked, (std::vector<std::string>{"keep.pack", "skip.pack"}));
    EXPECT_EQ(read("shared.txt"), "shared from a\n");
    EXPECT_FALSE(files->isExist("only_b.txt"));
}

TEST_F(FileManagerTest, HiddenNamesAndOddEntriesAreNotIndexed)
{
    writeData(".hidden.xml", "x");
    writeData(".git/config", "x");
    writeData("ui/.cache/a.xml", "x");
    writeData("ui/visible.xml", "x");
    std::filesystem::create_symlink(data + "ui", data + "ui/loop");
    FilesTest::writeFile(root.file("outside/linked.xml"), "x");
    std::filesystem::create_symlink(root.file("outside"), data + "ui/link");
    ::mkfifo((data + "pipe.xml").c_str(), 0600);
    start();
    for (const char* name : {".hidden.xml", ".git/config", "ui/.cache/a.xml", "pipe.xml"})
        EXPECT_FALSE(files->isExist(name)) << name;
    EXPECT_TRUE(files->isExist("ui/visible.xml"));
    // Linked folders are entered, except a link back to a folder being listed.
    EXPECT_TRUE(files->isExist("ui/link/linked.xml"));
    EXPECT_FALSE(files->isExist("ui/loop/visible.xml"));
}

TEST_F(FileManagerTest, NamesOutsideSevenBitAsciiLeadBackToTheirFiles)
{
    writeData("texts/Café.xml", "accent");
    start();
    EXPECT_EQ(read("texts/café.xml"), "accent");
    EXPECT_EQ(read("TEXTS/CAFé.XML"), "accent");
}

TEST_F(FileManagerTest, ReadFileOfAnEmptyFileGivesNothing)
{
    writeData("empty.txt", "");
    start();
    std::vector<Byte> bytes = {1, 2, 3};
    EXPECT_EQ(files->readFile("empty.txt", bytes), 0u);
    EXPECT_TRUE(bytes.empty());
}

TEST_F(FileManagerTest, IndexedFilenamesByPrefix)
{
    writeData("ui/a.xml", "");
    writeData("ui/sub/b.xml", "");
    writeData("UI2/c.xml", "");
    writeData("top.xml", "");
    start();
    struct sCase
    {
        const char* prefix;
        bool recursive;
        std::list<String> expected;
    };
    const sCase cases[] = {
        {"", false, {}},
        {"UI/", false, {"ui/a.xml"}},
        {"ui/", true, {"ui/a.xml", "ui/sub/b.xml"}},
        {"ui", false, {"ui/a.xml"}},
        {"ui", true, {"ui/a.xml", "ui/sub/b.xml", "ui2/c.xml"}},
        {"", true, {"sys/constants.xml", "top.xml", "ui/a.xml", "ui/sub/b.xml", "ui2/c.xml"}},
    };
    for (const sCase& c : cases)
    {
        std::list<String> names = {"before"};
        files->getIndexedFilenames(c.prefix, names, c.recursive);
        std::list<String> expected = c.expected;
        expected.push_front("before");
        EXPECT_EQ(names, expected) << c.prefix << " " << c.recursive;
    }
}

TEST(FileNameFunctionsTest, ExtensionAndName)
{
    const std::pair<const char*, const char*> extensions[] = {
        {"ui/x.old/readme", "old/readme"},
        {"readme", ""},
        {"a/B.PACK", "pack"},
        {"a.", ""},
    };
    for (const auto& [name, ext] : extensions)
    {
        EXPECT_EQ(cFileManager::getFileExt(name), ext) << name;
        EXPECT_EQ(toUTF8(cFileManager::getFileExtW(fromUTF8(name))), ext) << name;
    }
    const std::pair<const char*, const char*> names[] = {
        {"UI/Back.PNG", "back.png"},
        {"a\\b.png", "a\\b.png"},
        {"dir/", ""},
        {"Plain", "plain"},
    };
    for (const auto& [path, name] : names)
    {
        EXPECT_EQ(cFileManager::getFileName(path), name) << path;
        EXPECT_EQ(toUTF8(cFileManager::getFileNameW(fromUTF8(path))), name) << path;
    }
}

TEST_F(FileManagerTest, DeletingAWritableCopyUncoversWhatItHid)
{
    writeData("sys/settings.xml", "shipped");
    writeCommon("sys/settings.xml", "saved");
    writeCommon("profiles/p1.xml", "player");
    start();
    EXPECT_EQ(read("sys/settings.xml"), "saved");
    EXPECT_TRUE(files->isCommonExist("sys/settings.xml"));

    EXPECT_TRUE(files->deleteFile("SYS/Settings.xml"));
    EXPECT_FALSE(std::filesystem::exists(common + "sys/settings.xml"));
    EXPECT_EQ(read("sys/settings.xml"), "shipped");
    EXPECT_FALSE(files->isCommonExist("sys/settings.xml"));

    // Hiding nothing, the entry goes with the file.
    EXPECT_TRUE(files->deleteFile("profiles/p1.xml"));
    EXPECT_FALSE(files->isExist("profiles/p1.xml"));

    // A name only in the data folder: nothing to delete, nothing changes.
    EXPECT_FALSE(files->deleteFile("sys/settings.xml"));
    EXPECT_TRUE(std::filesystem::exists(data + "sys/settings.xml"));
    EXPECT_EQ(read("sys/settings.xml"), "shipped");
}

// Renaming a file of the writable folder: the old name finds what the file
// hid (or nothing), the new name finds the file and replaces an older file of
// that name; a rename the disk refuses changes nothing.
TEST_F(FileManagerTest, RenamingAWritableCopyUncoversWhatItHidAndIndexesTheNewName)
{
    writeData("sys/settings.xml", "shipped");
    writeCommon("sys/settings.xml", "saved");
    writeCommon("sys/settings.xml.old", "older");
    writeCommon("Profiles/P1.xml", "player");
    std::filesystem::create_directories(common + "Profiles/p1.xml.old");
    start();

    EXPECT_TRUE(files->renameCommon("SYS/Settings.xml", "sys/settings.xml.old"));
    EXPECT_EQ(read("sys/settings.xml"), "shipped");
    EXPECT_FALSE(files->isCommonExist("sys/settings.xml"));
    EXPECT_EQ(read("sys/settings.xml.old"), "saved");
    EXPECT_TRUE(files->isCommonExist("sys/settings.xml.old"));

    // The target is a folder: the disk refuses.
    EXPECT_FALSE(files->renameCommon("profiles/p1.xml", "profiles/p1.xml.old"));
    EXPECT_EQ(read("profiles/p1.xml"), "player");
    EXPECT_TRUE(std::filesystem::is_directory(common + "Profiles/p1.xml.old"));

    EXPECT_TRUE(files->renameCommon("profiles/p1.xml", "profiles/p1.xml.kept"));
    EXPECT_FALSE(files->isExist("profiles/p1.xml"));
    EXPECT_EQ(read("profiles/p1.xml.kept"), "player");
    EXPECT_TRUE(std::filesystem::exists(common + "Profiles/p1.xml.kept"));

    // A name only in the data folder: nothing to rename.
    EXPECT_FALSE(files->renameCommon("sys/settings.xml", "sys/other.xml"));
    EXPECT_EQ(read("sys/settings.xml"), "shipped");
}

TEST_F(FileManagerTest, DeleteFindsTheWritableFileWhateverItsSpelling)
{
    writeCommon("Profiles/Player.xml", "p");
    start();
    EXPECT_TRUE(files->deleteFile("profiles/player.xml"));
    EXPECT_FALSE(std::filesystem::exists(common + "Profiles/Player.xml"));
    EXPECT_FALSE(files->isExist("profiles/player.xml"));
}

TEST_F(FileManagerTest, DamagedArchivesStopTheStartUpWithTheSearchError)
{
    start();
    files.reset();
    FilesTest::writeFile(data + "broken.pack", "PK\x03\x04 but nothing more");
    EXPECT_EQ(startError(), data + "broken.pack is cannot be opened.");
    EXPECT_EQ(getFileManager(), nullptr);

    // A damaged member inside a good directory is found at start-up and
    // fails only when read: a named error, not a crash and not a short file.
    std::string bytes = FilesTest::readFile(FilesTest::fixture("by_zip.pack"));
    const std::size_t at = bytes.find("UI/Menu.xml") + 11 + 40;  // inside its data
    for (std::size_t i = at; i < at + 64; ++i)
        bytes[i] = char(bytes[i] ^ 0x5A);
    FilesTest::writeFile(data + "broken.pack", bytes);
    ASSERT_EQ(startError(), "no error");
    std::vector<Byte> content;
    try
    {
        files->readFile("ui/menu.xml", content);
        ADD_FAILURE() << "no error";
    }
    catch (const String& _error)
    {
        const std::string line = FilesTest::firstLine(_error);
        EXPECT_TRUE(line ==
                        "File 'ui/menu.xml' in the '" + data + "broken.pack' pack is damaged." ||
                    line == "File 'ui/menu.xml' in the '" + data +
                                "broken.pack' pack ends before its stated size.")
            << line;
    }
    files.reset();

    // Damage anywhere in the central directory: the start-up either succeeds
    // or ends in a named search error, and leaves no archive handle behind.
    const std::string good = FilesTest::readFile(FilesTest::fixture("by_python.pack"));
    for (std::size_t at = good.find("PK\x01\x02"); at < good.size(); at += 5)
    {
        std::string bad = good;
        bad[at] = char(bad[at] ^ 0xFF);
        FilesTest::writeFile(data + "broken.pack", bad);
        const std::string error = startError();
        EXPECT_TRUE(error == "no error" || error.find("Pack finder raise error") == 0 ||
                    error == data + "broken.pack is cannot be opened.")
            << error << " at " << at;
    }
}
