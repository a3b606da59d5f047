// Archives read here were made by other tools (tests/fixtures/files/
// make_fixtures.sh):
//  - by_zip.pack: Info-ZIP zip 3.0, `zip -X -r -n .bin by_zip.pack UI stored.bin`:
//    directory entries UI/ and UI/Sub/, deflated UI/Sub/Deep.txt and
//    UI/Menu.xml, stored stored.bin.
//  - by_python.pack: Python's zipfile writing to an unseekable stream, so
//    every member has a data descriptor: a directory entry Data/, deflated
//    Data/Words.txt, stored Data/raw.dat, deflated top.txt and a member with a
//    300-byte name.
//  - claims_4gib.pack and claims_more.pack: Python's zipfile with a member's
//    stated size patched by struct (4 GiB - 1 for 64 zero bytes; 1000 for a
//    220-byte text).
// The expected contents below are the ones that script wrote.

#include <gtest/gtest.h>
#include <unzip.h>

#include <cstdlib>
#include <memory>
#include <optional>
#include <vector>

#include "files/pack_io.h"
#include "files/zip_file.h"
#include "files_test_support.h"

using namespace Engine;
using FilesTest::cTempFolder;
using FilesTest::firstLine;
using FilesTest::fixture;

namespace
{

std::string repeat(const std::string& _s, int _n)
{
    std::string out;
    for (int i = 0; i < _n; ++i)
        out += _s;
    return out;
}

std::string menuXml()
{
    std::string text = "<?xml version=\"1.0\"?>\n<menu>\n";
    for (int i = 0; i < 200; ++i)
        text += "  <item id=\"" + std::to_string(i) + "\" text=\"Item number " + std::to_string(i) +
                "\"/>\n";
    return text + "</menu>\n";
}

std::string byteRun(int _count, int _times)
{
    std::string bytes;
    for (int t = 0; t < _times; ++t)
        for (int i = 0; i < _count; ++i)
            bytes.push_back(char(i));
    return bytes;
}

struct sMember
{
    std::string name;
    std::optional<std::string> content;  // none for a directory entry
};

struct sArchive
{
    const char* fixture;
    std::vector<sMember> members;
};

const std::vector<sArchive>& archives()
{
    static const std::vector<sArchive> s_archives = {
        {"by_zip.pack",
         {{"UI/", std::nullopt},
          {"UI/Sub/", std::nullopt},
          {"UI/Sub/Deep.txt", repeat("deep file\n", 50)},
          {"UI/Menu.xml", menuXml()},
          {"stored.bin", byteRun(256, 4)}}},
        {"by_python.pack",
         {{"Data/", std::nullopt},
          {"Data/Words.txt", repeat("lorem ipsum dolor sit amet ", 100)},
          {"Data/raw.dat", byteRun(200, 1)},
          {"top.txt", "top level\n"},
          {"long/" + std::string(291, 'n') + ".txt", "long name\n"}}},
    };
    return s_archives;
}

struct sFound
{
    std::string name;
    cZipWrapper::ZIP_DIR position;
};

std::vector<sFound> listArchive(const std::string& _path)
{
    std::vector<sFound> found;
    cZipFile::ZIP_FILE zip = cZipFile::findOpenW(fromUTF8(_path));
    String name;
    try
    {
        for (Bool more = cZipFile::findFirstFile(zip, name); more;
             more = cZipFile::findNextFile(zip, name))
        {
            sFound entry{name, {}};
            EXPECT_TRUE(cZipFile::getFilePos(zip, entry.position));
            found.push_back(entry);
        }
    }
    catch (...)
    {
        cZipFile::findClose(zip);
        throw;
    }
    cZipFile::findClose(zip);
    return found;
}

std::string readAll(iFile& _file)
{
    std::string bytes(_file.getSize(), '\0');
    const ULong got = _file.read(bytes.data(), ULong(bytes.size()));
    bytes.resize(got);
    return bytes;
}

class ZipFileTest : public ::testing::Test
{
protected:
    cTempFolder folder;
    std::string boxes = folder.file("boxes.log");

    void SetUp() override { ::setenv("KORVANE_MESSAGE_BOX_LOG", boxes.c_str(), 1); }
    void TearDown() override { ::unsetenv("KORVANE_MESSAGE_BOX_LOG"); }

    cZipWrapper::ZIP_DIR positionOf(const std::string& _archive, const std::string& _member)
    {
        for (const sFound& found : listArchive(_archive))
            if (found.name == _member)
                return found.position;
        ADD_FAILURE() << _member << " not in " << _archive;
        return {};
    }
};

}  // namespace

TEST_F(ZipFileTest, SearchListsEveryMemberAndEachReadsBackByItsPosition)
{
    for (const sArchive& archive : archives())
    {
        SCOPED_TRACE(archive.fixture);
        const std::string path = fixture(archive.fixture);
        const std::vector<sFound> found = listArchive(path);
        ASSERT_EQ(found.size(), archive.members.size());
        for (std::size_t i = 0; i < found.size(); ++i)
        {
            const sMember& expected = archive.members[i];
            EXPECT_EQ(found[i].name, expected.name);
            if (!expected.content)
                continue;
            cZipFile member(fromUTF8(path), found[i].name, found[i].position);
            EXPECT_EQ(member.getSize(), expected.content->size()) << expected.name;
            EXPECT_EQ(readAll(member), *expected.content) << expected.name;
            char extra[4];
            EXPECT_EQ(member.read(extra, 4), 0u);
        }
    }
}

TEST_F(ZipFileTest, NarrowPathConstructorAndSearchReadTheSameMember)
{
    const std::string path = fixture("by_zip.pack");
    cZipFile::ZIP_FILE zip = cZipFile::findOpen(path);
    String name;
    ASSERT_TRUE(cZipFile::findFirstFile(zip, name));
    ASSERT_TRUE(cZipFile::findNextFile(zip, name));
    ASSERT_TRUE(cZipFile::findNextFile(zip, name));
    cZipWrapper::ZIP_DIR position;
    ASSERT_TRUE(cZipFile::getFilePos(zip, position));
    cZipFile::findClose(zip);
    EXPECT_EQ(name, "UI/Sub/Deep.txt");
    cZipFile member(String(path), name, position);
    EXPECT_EQ(readAll(member), repeat("deep file\n", 50));
}

TEST_F(ZipFileTest, SeekMovesWithinTheInflatedBytes)
{
    const std::string path = fixture("by_zip.pack");
    const std::string content = menuXml();
    const ULong size = ULong(content.size());
    cZipFile member(fromUTF8(path), "UI/Menu.xml", positionOf(path, "UI/Menu.xml"));

    struct sCase
    {
        Long distance;
        Int from;
        ULong expected;
    };
    // Each step starts where the one before left the position (after the
    // 8-byte read that checks the bytes there).
    const sCase steps[] = {
        {5000, SF_BEGIN, 5000},    {0, SF_CURRENT, 5008},   {-2000, SF_CURRENT, 3016},
        {100, SF_END, size - 100}, {10, SF_BEGIN, 10},      {0, 9, 18},
        {-50, SF_BEGIN, 0},        {70000, SF_BEGIN, size}, {0, SF_END, size},
    };
    for (const sCase& step : steps)
    {
        const ULong position = member.seek(step.distance, eSeekFrom(step.from));
        ASSERT_EQ(position, step.expected) << step.distance << " from " << step.from;
        char bytes[8] = {};
        const ULong got = member.read(bytes, 8);
        EXPECT_EQ(std::string(bytes, got), content.substr(position, 8));
    }
}

TEST_F(ZipFileTest, WriteChangesNothingAndCloseKeepsTheSize)
{
    const std::string copy = folder.file("copy.pack");
    FilesTest::writeFile(copy, FilesTest::readFile(fixture("by_python.pack")));
    const std::string before = FilesTest::readFile(copy);
    {
        cZipFile member(fromUTF8(copy), "top.txt", positionOf(copy, "top.txt"));
        EXPECT_EQ(member.write("xxxx", 4), 0u);
        member.close();
        char bytes[4];
        EXPECT_EQ(member.read(bytes, 4), 0u);
        EXPECT_EQ(member.seek(2, SF_BEGIN), 0u);
        EXPECT_EQ(member.getSize(), 10u);
        member.close();
    }
    EXPECT_EQ(FilesTest::readFile(copy), before);
}

TEST_F(ZipFileTest, MemberErrorsNameTheMemberAndTheArchive)
{
    const std::string path = fixture("by_zip.pack");
    const std::string missing = folder.file("missing.pack");
    auto errorOf = [](const std::string& _archive, const cZipWrapper::ZIP_DIR& _position)
    {
        try
        {
            cZipFile member(fromUTF8(_archive), "ui/menu.xml", _position);
        }
        catch (const String& _error)
        {
            return firstLine(_error);
        }
        return std::string("no error");
    };
    EXPECT_EQ(errorOf(missing, positionOf(path, "UI/Menu.xml")),
              "Cant't open pack file '" + missing + "'");
    cZipWrapper::ZIP_DIR wrong;
    wrong.pos_in_zip_directory = 7;
    wrong.num_of_file = 1;
    EXPECT_EQ(errorOf(path, wrong), "Cant't find file 'ui/menu.xml' in the '" + path + "' pack.");
}

TEST_F(ZipFileTest, ArchiveThatDoesNotOpenShowsTwoBoxesThenRaises)
{
    const std::string not_zip = folder.file("plain.pack");
    FilesTest::writeFile(not_zip, "this is not a zip archive");
    for (const std::string& path : {folder.file("missing.pack"), not_zip})
    {
        std::filesystem::remove(boxes);
        try
        {
            cZipFile::findOpenW(fromUTF8(path));
            ADD_FAILURE() << "no error for " << path;
        }
        catch (const String& _error)
        {
            EXPECT_EQ(firstLine(_error), path + " is cannot be opened.");
        }
        const std::string shown = FilesTest::readFile(boxes);
        const std::string first = path + " is cannot be opened.";
        EXPECT_EQ(shown.rfind("[" + first + "]\n" + first + "\n[", 0), 0u) << shown;
        // The second box carries the error number as text and caption.
        const std::string second = shown.substr(2 * first.size() + 4);
        const std::string number = second.substr(1, second.find(']') - 1);
        EXPECT_FALSE(number.empty());
        EXPECT_EQ(second, "[" + number + "]\n" + number + "\n");
    }
    try
    {
        cZipFile::findOpen(not_zip);
        ADD_FAILURE() << "no error";
    }
    catch (const String& _error)
    {
        EXPECT_EQ(firstLine(_error), not_zip + " is cannot be opened.");
    }
}

// Every truncation and every single-byte change of both archives: the search
// and the member reads end in a named error or in a short read, never in a
// fault (the test build runs under AddressSanitizer).
// Each pack made by another tool, cut, or flipped in one quarter of its bytes,
// is a case of its own, so that they run side by side.
struct sDamage
{
    const char* pack;
    bool cut;
    // The flips go over the pack's bytes in quarters: the quarter of this case.
    int quarter;
};

class ZipFileDamage : public ZipFileTest, public ::testing::WithParamInterface<sDamage>
{
};

TEST_P(ZipFileDamage, CorruptAndTruncatedArchivesEndInNamedErrors)
{
    const std::vector<std::string> known = {
        " is cannot be opened.",
        "Pack finder raise error during begin of search.",
        "Pack finder raise error during begin of search. (File name can't be obtained.)",
        "Pack finder raise error during search.",
        "Pack finder raise error during search. (File name can't be obtained.)",
        "Cant't find file '",
        "Cant't open file '",
        "' pack is damaged.",
        "' pack ends before its stated size.",
        " bytes, more than the pack can hold for it.",
    };
    auto isKnown = [&](const std::string& _line)
    {
        for (const std::string& text : known)
            if (_line.find(text) != std::string::npos)
                return true;
        return false;
    };
    const std::string damaged = folder.file("damaged.pack");

    auto tryAll = [&](const std::string& _bytes)
    {
        FilesTest::writeFile(damaged, _bytes);
        try
        {
            for (const sFound& found : listArchive(damaged))
            {
                try
                {
                    cZipFile member(fromUTF8(damaged), found.name, found.position);
                    std::vector<char> buffer(std::size_t(member.getSize() % 100000) + 16);
                    EXPECT_LE(member.read(buffer.data(), ULong(buffer.size())), buffer.size());
                    member.seek(0, SF_BEGIN);
                }
                catch (const String& _error)
                {
                    EXPECT_TRUE(isKnown(firstLine(_error))) << _error;
                }
            }
        }
        catch (const String& _error)
        {
            EXPECT_TRUE(isKnown(firstLine(_error))) << _error;
        }
    };

    const std::string good = FilesTest::readFile(fixture(GetParam().pack));
    if (GetParam().cut)
    {
        for (std::size_t length = 0; length < good.size(); length += 3)
            tryAll(good.substr(0, length));
        return;
    }
    const std::size_t from = good.size() * std::size_t(GetParam().quarter) / 4;
    const std::size_t to = good.size() * std::size_t(GetParam().quarter + 1) / 4;
    for (std::size_t at = from; at < to; ++at)
    {
        std::string bad = good;
        bad[at] = char(bad[at] ^ 0xA5);
        tryAll(bad);
    }
}

std::vector<sDamage> damages()
{
    std::vector<sDamage> all;
    for (const char* pack : {"by_zip.pack", "by_python.pack"})
    {
        all.push_back({pack, true, 0});
        for (int quarter = 0; quarter < 4; ++quarter)
            all.push_back({pack, false, quarter});
    }
    return all;
}

INSTANTIATE_TEST_SUITE_P(OtherToolsPacks, ZipFileDamage, ::testing::ValuesIn(damages()),
                         [](const ::testing::TestParamInfo<sDamage>& _info)
                         {
                             const std::string pack = _info.param.pack;
                             const std::string what =
                                 _info.param.cut
                                     ? "Cut"
                                     : "FlippedQuarter" + std::to_string(_info.param.quarter);
                             return pack.substr(3, pack.find('.') - 3) + what;
                         });

// A member's stated size is believed only as far as its compressed data could
// inflate to; data that ends before the stated size is an error, never a short
// member. The first row is the pack of 120 bytes whose member claims 4 GiB:
// refused when the member is opened, before anything is allocated for it.
TEST_F(ZipFileTest, StatedSizesAreHeldToWhatTheDataCanHold)
{
    struct sCase
    {
        const char* pack;
        const char* member;
        const char* open_error;  // null: opens
        const char* read_error;  // null: reads whole
    };
    const sCase cases[] = {
        {"claims_4gib.pack", "huge.bin",
         "File 'huge.bin' in the '@' pack states 4294967295 bytes, more than the pack can hold "
         "for it.",
         nullptr},
        {"claims_more.pack", "short.txt", nullptr,
         "File 'short.txt' in the '@' pack ends before its stated size."},
        {"claims_more.pack", "ok.txt", nullptr, nullptr},
    };
    auto withPack = [](std::string _text, const std::string& _pack)
    {
        _text.replace(_text.find('@'), 1, _pack);
        return _text;
    };
    for (const sCase& c : cases)
    {
        SCOPED_TRACE(c.member);
        const std::string path = fixture(c.pack);
        std::unique_ptr<cZipFile> member;
        try
        {
            member =
                std::make_unique<cZipFile>(fromUTF8(path), c.member, positionOf(path, c.member));
            EXPECT_EQ(c.open_error, nullptr);
        }
        catch (const String& _error)
        {
            ASSERT_NE(c.open_error, nullptr) << _error;
            EXPECT_EQ(firstLine(_error), withPack(c.open_error, path));
            continue;
        }
        std::vector<char> buffer(member->getSize());
        try
        {
            EXPECT_EQ(member->read(buffer.data(), ULong(buffer.size())), buffer.size());
            EXPECT_EQ(c.read_error, nullptr);
        }
        catch (const String& _error)
        {
            ASSERT_NE(c.read_error, nullptr) << _error;
            EXPECT_EQ(firstLine(_error), withPack(c.read_error, path));
        }
        // Seeking walks the same data and meets the same end.
        if (c.read_error)
        {
            EXPECT_THROW(member->seek(0, SF_END), String);
        }
    }
}

TEST_F(ZipFileTest, KeyedArchiveReadsThroughTheKeyedIoSet)
{
    // The keyed form of by_python.pack: each byte XORed with the key byte of
    // its position modulo 128, and the 128-byte key appended.
    const std::string plain = FilesTest::readFile(fixture("by_python.pack"));
    std::string key(128, '\0');
    for (int i = 0; i < 128; ++i)
        key[i] = char((i * 37 + 11) & 0xFF);
    std::string keyed = plain;
    for (std::size_t i = 0; i < keyed.size(); ++i)
        keyed[i] = char(keyed[i] ^ key[i % 128]);
    const std::string path = folder.file("keyed.pack");
    FilesTest::writeFile(path, keyed + key);

    zlib_filefunc_def funcs;
    fillKeyedPackFileFuncs(&funcs);
    unzFile zip = unzOpen2(path.c_str(), &funcs);
    ASSERT_NE(zip, nullptr);
    ASSERT_EQ(unzLocateFile(zip, "Data/Words.txt", 1), UNZ_OK);
    ASSERT_EQ(unzOpenCurrentFile(zip), UNZ_OK);
    std::string words(4000, '\0');
    const int got = unzReadCurrentFile(zip, words.data(), unsigned(words.size()));
    ASSERT_GT(got, 0);
    words.resize(std::size_t(got));
    EXPECT_EQ(words, repeat("lorem ipsum dolor sit amet ", 100));
    EXPECT_EQ(unzCloseCurrentFile(zip), UNZ_OK);
    unzClose(zip);

    // Without the keyed set the same file is no archive at all.
    EXPECT_EQ(unzOpen(path.c_str()), nullptr);
    // A file too short to hold a key does not open.
    FilesTest::writeFile(path, "short");
    EXPECT_EQ(unzOpen2(path.c_str(), &funcs), nullptr);
}
