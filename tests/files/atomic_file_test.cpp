/*
 * Checks that content written through cAtomicFile appears under the target name only after a
 * commit, and that a file given up leaves nothing behind. Each case works in a temporary folder of
 * its own, so the number of entries in it reveals leftovers. Errors arrive as a thrown String, of
 * which only the first line is compared.
 */
#include <gtest/gtest.h>

#include <memory>

#include "files/atomic_file.h"
#include "files_test_support.h"

using namespace Engine;
using FilesTest::cTempFolder;
using FilesTest::firstLine;

namespace
{

// Counts files and folders directly inside the folder, without going deeper.
std::size_t entriesIn(const std::string& _folder)
{
    std::size_t count = 0;
    for ([[maybe_unused]] const auto& entry : std::filesystem::directory_iterator(_folder))
        ++count;
    return count;
}

}  // namespace

TEST(AtomicFileTest, NothingReachesTheTargetBeforeCommit)
{
    cTempFolder folder;
    const std::string target = folder.file("save.dat");
    folder.write("save.dat", "old");
    int commits = 0;
    {
        cAtomicFile file(target, [&] { ++commits; });
        ASSERT_EQ(file.write("new content", 11), 11u);
        EXPECT_EQ(file.getSize(), 11u);
        EXPECT_EQ(FilesTest::readFile(target), "old");
        // Written bytes read back through the same file before commit.
        file.seek(0, SF_BEGIN);
        char bytes[3];
        EXPECT_EQ(file.read(bytes, 3), 3u);
        EXPECT_EQ(std::string(bytes, 3), "new");
        file.commit();
        file.commit();  // once is enough
        file.close();
    }
    // The callback runs for the first commit only, and neither the second one nor the close
    // repeats it.
    EXPECT_EQ(commits, 1);
    EXPECT_EQ(FilesTest::readFile(target), "new content");
    EXPECT_EQ(entriesIn(folder.path()), 1u);
}

TEST(AtomicFileTest, CloseOrDestroyWithoutCommitDiscards)
{
    cTempFolder folder;
    const std::string target = folder.file("save.dat");
    {
        cAtomicFile file(target);
        file.write("abc", 3);
        file.close();
        // A closed file accepts no bytes and reports 0 instead of throwing; only the commit raises
        // an error.
        EXPECT_EQ(file.write("d", 1), 0u);
        try
        {
            file.commit();
            ADD_FAILURE() << "no error";
        }
        catch (const String& _error)
        {
            EXPECT_EQ(firstLine(_error), "File \"" + target + "\" can't be written.");
        }
    }
    {
        // Here the destructor alone has to discard the content.
        cAtomicFile file(target);
        file.write("abc", 3);
    }
    EXPECT_FALSE(std::filesystem::exists(target));
    EXPECT_EQ(entriesIn(folder.path()), 0u);
}

TEST(AtomicFileTest, MissingFolderRaisesTheOpenError)
{
    cTempFolder folder;
    const std::string target = folder.file("no/such/save.dat");
    try
    {
        cAtomicFile file(target);
        FAIL() << "no error";
    }
    catch (const String& _error)
    {
        EXPECT_EQ(firstLine(_error), "Can't open file \"" + target + "\".");
    }
}
