/*
 * Checks how cRealFile carries Windows-style access and creation flags over to POSIX files, along
 * with its positions, short reads and behaviour once closed. The fixture writes a ten-byte file
 * for each test, in which the byte at offset n is the digit n, so a wrong position shows in the
 * data read. Failed opens arrive as a String thrown by the constructor, while reads and writes in
 * a direction the file was not opened for return 0.
 */
#include <fcntl.h>
#include <gtest/gtest.h>
#include <unistd.h>

#include <memory>

#include "files/real_file.h"
#include "files_test_support.h"

using namespace Engine;
using FilesTest::cTempFolder;
using FilesTest::firstLine;

namespace
{

class RealFileTest : public ::testing::Test
{
protected:
    cTempFolder folder;
    // Must stay below folder: members are initialised in the order they are declared, and this one
    // asks folder for its path.
    std::string ten = folder.file("ten.bin");

    void SetUp() override { folder.write("ten.bin", "0123456789"); }
};

String openError(const String& _name, ULong _access, ULong _creating)
{
    try
    {
        cRealFile file(_name, _access, _creating);
    }
    catch (const String& _error)
    {
        return _error;
    }
    return "no error";
}

}  // namespace

TEST_F(RealFileTest, MissingFileRaisesTheOpenErrorForEveryOpenOnlyDisposition)
{
    const std::string missing = folder.file("x");
    // The four plain numbers must behave like OPEN_EXISTING: even with write access asked for, no
    // file is created.
    for (ULong creating : {OPEN_EXISTING, ULong(0), ULong(1), ULong(4), ULong(5)})
    {
        EXPECT_EQ(firstLine(openError(missing, GENERIC_READ | GENERIC_WRITE, creating)),
                  "Can't open file \"" + missing + "\".")
            << "creating " << creating;
        EXPECT_FALSE(std::filesystem::exists(missing)) << "creating " << creating;
    }
}

TEST_F(RealFileTest, WideNameOpensTheUtf8FileAndShowsItInTheError)
{
    folder.write("café.txt", "latte");
    cRealFile file(fromUTF8(folder.file("café.txt")), GENERIC_READ, OPEN_EXISTING);
    char buffer[8] = {};
    EXPECT_EQ(file.read(buffer, 8), 5u);
    EXPECT_STREQ(buffer, "latte");

    try
    {
        cRealFile missing(fromUTF8(folder.file("thé.txt")), GENERIC_READ, OPEN_EXISTING);
        FAIL() << "no error";
    }
    catch (const String& _error)
    {
        EXPECT_EQ(firstLine(_error), "Can't open file \"" + folder.file("thé.txt") + "\".");
    }
}

TEST_F(RealFileTest, CreateAlwaysEmptiesAnExistingFileAndCreatesAMissingOneForItsOwner)
{
    {
        // Opening alone empties the file; nothing is written before the size is taken.
        cRealFile file(ten, GENERIC_READ | GENERIC_WRITE, CREATE_ALWAYS);
        EXPECT_EQ(file.getSize(), 0u);
    }
    EXPECT_EQ(FilesTest::readFile(ten), "");

    const std::string fresh = folder.file("fresh.bin");
    {
        cRealFile file(fresh, GENERIC_WRITE, CREATE_ALWAYS);
        EXPECT_EQ(file.write("abc", 3), 3u);
    }
    EXPECT_EQ(FilesTest::readFile(fresh), "abc");
    EXPECT_EQ(FilesTest::permissions(fresh), 0600u);
}

TEST_F(RealFileTest, AccessBitsChooseTheModeAndTheWrongDirectionMovesNothing)
{
    char buffer[4] = {};
    {
        // No access bits at all still give a readable file.
        cRealFile no_access(ten, 0, OPEN_EXISTING);
        EXPECT_EQ(no_access.write("zz", 2), 0u);
        EXPECT_EQ(no_access.read(buffer, 2), 2u);
    }
    {
        cRealFile read_only(ten, GENERIC_READ, OPEN_EXISTING);
        EXPECT_EQ(read_only.write("zz", 2), 0u);
    }
    {
        cRealFile write_only(ten, GENERIC_WRITE, OPEN_EXISTING);
        EXPECT_EQ(write_only.read(buffer, 2), 0u);
        // The refused read left the position at 0, so ab replaces 01 and the rest stays.
        EXPECT_EQ(write_only.write("ab", 2), 2u);
    }
    // Opening an existing file for writing does not empty it.
    EXPECT_EQ(FilesTest::readFile(ten), "ab23456789");
}

TEST_F(RealFileTest, GetSizeKeepsThePosition)
{
    cRealFile file(ten, GENERIC_READ, OPEN_EXISTING);
    char buffer[4] = {};
    ASSERT_EQ(file.read(buffer, 3), 3u);
    EXPECT_EQ(file.getSize(), 10u);
    ASSERT_EQ(file.read(buffer, 1), 1u);
    EXPECT_EQ(buffer[0], '3');
}

TEST_F(RealFileTest, SeekEdgeCases)
{
    cRealFile file(ten, GENERIC_READ, OPEN_EXISTING);
    struct sCase
    {
        Long distance;
        Int from;
        ULong expected;
    };
    // One file serves the whole table, so the rows depend on their order: 4, then +2 gives 6, and
    // 10 - 3 from the end gives 7. The origins 3 and 7 count from the beginning: with 5 from
    // origin 3 the answer is 5, not 7 + 5 = 12. A seek before the start returns ULong(-1).
    const sCase cases[] = {
        {4, SF_BEGIN, 4}, {0, SF_CURRENT, 4}, {2, SF_CURRENT, 6}, {0, SF_END, 10},
        {-3, SF_END, 7},  {5, 3, 5},          {6, 7, 6},          {-1, SF_BEGIN, ULong(-1)},
    };
    for (const sCase& c : cases)
        EXPECT_EQ(file.seek(c.distance, eSeekFrom(c.from)), c.expected)
            << c.distance << " from " << c.from;
}

TEST_F(RealFileTest, ReadNearTheEndReturnsWhatIsLeftThenZero)
{
    cRealFile file(ten, GENERIC_READ, OPEN_EXISTING);
    char buffer[16] = {};
    file.seek(7, SF_BEGIN);
    EXPECT_EQ(file.read(buffer, 16), 3u);
    EXPECT_EQ(std::string(buffer, 3), "789");
    EXPECT_EQ(file.read(buffer, 16), 0u);
    EXPECT_EQ(file.read(buffer, 0), 0u);
    EXPECT_EQ(file.write(buffer, 0), 0u);
}

TEST_F(RealFileTest, ClosedFileMovesNothingAndClosesItsDescriptorOnce)
{
    // Held by pointer so that the destructor can be run at a chosen point, after close() and after
    // another open.
    auto file = std::make_unique<cRealFile>(ten, GENERIC_READ, OPEN_EXISTING);
    file->close();
    char buffer[4] = {};
    EXPECT_EQ(file->getSize(), 0u);
    EXPECT_EQ(file->seek(3, SF_BEGIN), 0u);
    EXPECT_EQ(file->read(buffer, 4), 0u);
    EXPECT_EQ(file->write("a", 1), 0u);
    file->close();

    // The descriptor number freed by close() goes to the next open; the
    // destructor of the closed file must leave that one alone.
    const int other = ::open(ten.c_str(), O_RDONLY);
    ASSERT_GE(other, 0);
    file.reset();
    // A second close of the old number would have closed other, and this read would return -1.
    EXPECT_EQ(::read(other, buffer, 2), 2);
    ::close(other);
}
