// strings.bin was written by Python's struct (tests/fixtures/files/
// make_fixtures.sh): struct.pack('<I', 3) + b'abc', struct.pack('<I', 0), then
// struct.pack('<I', 3) + 'hé€'.encode('utf-16-le').

#include <gtest/gtest.h>

#include <memory>
#include <vector>

#include "files/real_file.h"
#include "files/string_io.h"
#include "files_test_support.h"

using namespace Engine;
using FilesTest::cTempFolder;
using FilesTest::firstLine;

namespace
{

// An in-memory file, optionally one that cannot tell its size or position
// (as a pipe would), to reach the readers' second line of defence.
class cMemoryFile : public iFile
{
public:
    explicit cMemoryFile(std::string _bytes = {}, bool _knows_size = true)
        : m_bytes(std::move(_bytes)), m_knows_size(_knows_size)
    {
    }
    // ULong(-1) marks an unknown size; seek() below answers the same way and leaves the position
    // where it was.
    ULong getSize() const override { return m_knows_size ? ULong(m_bytes.size()) : ULong(-1); }
    ULong seek(Long _distance, eSeekFrom _from) override
    {
        if (!m_knows_size)
            return ULong(-1);
        m_at = std::size_t(_from == SF_BEGIN ? _distance : Long(m_at) + _distance);
        return ULong(m_at);
    }
    ULong read(void* _buffer, const ULong _length) override
    {
        // A request beyond the end is cut to what is left, so the caller sees a short count, as
        // with a real file.
        const std::size_t n = std::min<std::size_t>(_length, m_bytes.size() - m_at);
        std::copy_n(m_bytes.data() + m_at, n, static_cast<char*>(_buffer));
        m_at += n;
        return ULong(n);
    }
    // Appends whatever the position is and leaves it at the end, so a test that reads back its own
    // writes has to seek to the beginning first.
    ULong write(const void* _data, const ULong _length) override
    {
        m_bytes.append(static_cast<const char*>(_data), _length);
        m_at = m_bytes.size();
        return _length;
    }
    void close() override {}
    const std::string& bytes() const { return m_bytes; }

private:
    std::string m_bytes;
    bool m_knows_size;
    std::size_t m_at = 0;
};

// Lowest byte first, whatever the machine's own order: le32(10) is 0A 00 00 00.
std::string le32(ULong _value)
{
    return std::string{char(_value), char(_value >> 8), char(_value >> 16), char(_value >> 24)};
}

// The pointer is into _s, so the string must live until the reader returns. A temporary made in
// the same call expression does.
const Byte* bytesOf(const std::string& _s)
{
    return reinterpret_cast<const Byte*>(_s.data());
}

// Catches String alone; another exception type goes on to the test framework and fails the test.
template <class F>
std::string errorOf(F&& _call)
{
    try
    {
        _call();
    }
    catch (const String& _error)
    {
        return firstLine(_error);
    }
    return "no error";
}

}  // namespace

TEST(StringIoTest, WritersLayOutCountThenCharacters)
{
    struct sCase
    {
        std::u16string wide;
        std::string narrow;
        std::string narrow_bytes;
        std::string wide_bytes;
    };
    // The count is in characters, the result in bytes with the count included: u"ab" gives 4 + 2 *
    // 2 = 8. The lengths passed to std::string are needed because the literals hold zero bytes, at
    // which a plain conversion would stop.
    const sCase cases[] = {
        {u"ab", "abc", std::string("\x03\0\0\0abc", 7), std::string("\x02\0\0\0a\0b\0", 8)},
        {u"", "", std::string(4, '\0'), std::string(4, '\0')},
        {u"\u20AC", std::string("a\0b", 3), std::string("\x03\0\0\0a\0b", 7),
         std::string("\x01\0\0\0\xAC\x20", 6)},
    };
    for (const sCase& c : cases)
    {
        cMemoryFile narrow, wide;
        EXPECT_EQ(writeStringAsPascal(&narrow, c.narrow), c.narrow_bytes.size());
        EXPECT_EQ(narrow.bytes(), c.narrow_bytes);
        EXPECT_EQ(writeWStringAsPascal(&wide, c.wide), c.wide_bytes.size());
        EXPECT_EQ(wide.bytes(), c.wide_bytes);
    }
}

TEST(StringIoTest, ReadsWhatPythonWrote)
{
    cRealFile file(FilesTest::fixture("strings.bin"), GENERIC_READ, OPEN_EXISTING);
    String narrow = "old";
    EXPECT_EQ(readStringAsPascal(&file, narrow), 7u);
    EXPECT_EQ(narrow, "abc");
    EXPECT_EQ(readStringAsPascal(&file, narrow), 4u);
    EXPECT_EQ(narrow, "abc");  // a count of 0 leaves the text
    WString wide;
    // 4 bytes of count and three 2-byte units.
    EXPECT_EQ(readWStringAsPascal(&file, wide), 10u);
    EXPECT_EQ(wide, WString(u"h\u00E9\u20AC"));

    const std::string image = FilesTest::readFile(FilesTest::fixture("strings.bin"));
    String from_memory;
    EXPECT_EQ(readStringAsPascal(bytesOf(image), ULong(image.size()), from_memory), 7u);
    EXPECT_EQ(from_memory, "abc");
    WString wide_from_memory;
    // The two narrow strings take 7 + 4 = 11 bytes, so the wide one starts there.
    EXPECT_EQ(readWStringAsPascal(bytesOf(image) + 11, ULong(image.size() - 11), wide_from_memory),
              10u);
    EXPECT_EQ(wide_from_memory, WString(u"h\u00E9\u20AC"));
}

TEST(StringIoTest, ZeroCountsAndZeroUnits)
{
    const std::string zero = le32(0);
    String narrow = "xyz";
    EXPECT_EQ(readStringAsPascal(bytesOf(zero), 4, narrow), 4u);
    EXPECT_EQ(narrow, "xyz");
    cMemoryFile narrow_file(zero);
    EXPECT_EQ(readStringAsPascal(&narrow_file, narrow), 4u);
    EXPECT_EQ(narrow, "xyz");

    WString wide = u"keep";
    EXPECT_EQ(readWStringAsPascal(bytesOf(zero), 4, wide), 4u);
    EXPECT_EQ(wide, WString(u"keep"));
    cMemoryFile wide_file(zero);
    EXPECT_EQ(readWStringAsPascal(&wide_file, wide), 4u);
    EXPECT_TRUE(wide.empty());  // the file form empties it

    // A U+0000 ends the text read from a file; memory keeps it.
    const std::string with_nul = le32(3) + std::string("a\0\0\0b\0", 6);
    cMemoryFile nul_file(with_nul);
    // All 10 bytes are consumed though the text ends after one unit, so a following read from the
    // file would start behind the whole string.
    EXPECT_EQ(readWStringAsPascal(&nul_file, wide), 10u);
    EXPECT_EQ(wide, WString(u"a"));
    EXPECT_EQ(readWStringAsPascal(bytesOf(with_nul), 10, wide), 10u);
    EXPECT_EQ(wide, WString(std::u16string(u"a\0b", 3)));

    // A count that cannot be read whole counts as 0.
    cMemoryFile stub(std::string("\x05\0", 2), true);
    narrow = "xyz";
    // The result is the 2 bytes that were there, and the 05 among them is not taken as a length.
    EXPECT_EQ(readStringAsPascal(&stub, narrow), 2u);
    EXPECT_EQ(narrow, "xyz");
}

// Counts from a damaged or hostile file: refused with an error, the
// destination left as it was, nothing read past the data.
TEST(StringIoTest, CountsBeyondTheDataAreRefused)
{
    struct sCase
    {
        std::string bytes;
        bool knows_size;
        ULong count;
    };
    // With a known size the count can be checked beforehand; without one the shortfall shows up
    // while reading. The large values also probe 32-bit arithmetic: 0xFFFFFFFF + 4 wraps to 3 and
    // 2 * 0x80000000 to 0, which would look like lengths that fit.
    const sCase cases[] = {
        {le32(0xFFFFFFFF) + "ab", true, 0xFFFFFFFF},
        {le32(0xFFFFFFFF) + "ab", false, 0xFFFFFFFF},
        {le32(10) + "abcde", true, 10},
        {le32(10) + "abcde", false, 10},
        {le32(0x80000000) + std::string(64, 'x'), false, 0x80000000},
    };
    for (const sCase& c : cases)
    {
        SCOPED_TRACE(c.count);
        const std::string message =
            "String length " + std::to_string(c.count) + " runs past the end of the file.";
        String narrow = "kept";
        cMemoryFile narrow_file(c.bytes, c.knows_size);
        EXPECT_EQ(errorOf([&] { readStringAsPascal(&narrow_file, narrow); }), message);
        EXPECT_EQ(narrow, "kept");

        WString wide = u"kept";
        cMemoryFile wide_file(c.bytes, c.knows_size);
        EXPECT_EQ(errorOf([&] { readWStringAsPascal(&wide_file, wide); }), message);
        EXPECT_EQ(wide, WString(u"kept"));

        const std::string in_memory =
            "String length " + std::to_string(c.count) + " runs past the end of the data.";
        EXPECT_EQ(
            errorOf([&] { readStringAsPascal(bytesOf(c.bytes), ULong(c.bytes.size()), narrow); }),
            in_memory);
        EXPECT_EQ(
            errorOf([&] { readWStringAsPascal(bytesOf(c.bytes), ULong(c.bytes.size()), wide); }),
            in_memory);
    }

    // Fewer than four bytes cannot hold a count; exactly enough data is fine.
    String narrow;
    // No count could be read, so the message has no number. The file form differs: there a cut-off
    // count is taken as 0.
    EXPECT_EQ(errorOf([&] { readStringAsPascal(bytesOf("ab"), 2, narrow); }),
              "String length runs past the end of the data.");
    const std::string exact = le32(2) + "hi";
    EXPECT_EQ(readStringAsPascal(bytesOf(exact), 6, narrow), 6u);
    EXPECT_EQ(narrow, "hi");
    WString wide;
    // The same 2 bytes that held a narrow string are too few here, as a count of 2 asks for 4
    // bytes of UTF-16.
    EXPECT_EQ(errorOf([&] { readWStringAsPascal(bytesOf(exact), 6, wide); }),
              "String length 2 runs past the end of the data.");
    // The guard names the reader below the error.
    try
    {
        cMemoryFile hostile(le32(0xFFFFFFFF));
        readWStringAsPascal(&hostile, wide);
        ADD_FAILURE() << "no error";
    }
    catch (const String& _error)
    {
        // Matched letter by letter, so changing the guard text in the reader, even its spacing,
        // breaks this check.
        EXPECT_NE(_error.find("\nULong readWStringAsPascal(iFile *_file , WString &_data)"),
                  String::npos);
    }
}

TEST(StringIoTest, RawFormsMoveExactlyTheCharacters)
{
    cMemoryFile file;
    EXPECT_EQ(writeStringAsRaw(&file, "xy", 2), 2u);
    // No count is written; the length is given in characters and the result in bytes, so two wide
    // characters return 4.
    EXPECT_EQ(writeWStringAsRaw(&file, u"\u00E9z", 2), 4u);
    EXPECT_EQ(file.bytes(), std::string("xy\xE9\0z\0", 6));
    file.seek(0, SF_BEGIN);
    char narrow[2];
    char16_t wide[3] = {1, 1, 1};
    EXPECT_EQ(readStringAsRaw(&file, narrow, 2), 2u);
    EXPECT_EQ(readWStringAsRaw(&file, wide, 3), 4u);  // short: only two units left
    EXPECT_EQ(std::u16string(wide, 2), u"\u00E9z");
}

// The five markup characters become entities, and the three blanks an
// attribute would read as spaces become character references.
TEST(StringIoTest, EscapeXmlReplacesTheFiveCharactersOnceAndReferencesTheBlanks)
{
    // Text is escaped in one pass: the & of a freshly made &lt; is not escaped again, but an &
    // already in the input is, so &amp; becomes &amp;amp; and reads back as typed. An ordinary
    // space stays as it is.
    const std::pair<std::u16string, std::u16string> cases[] = {
        {u"a<b&c", u"a&lt;b&amp;c"},
        {u"\"q\"", u"&quot;q&quot;"},
        {u"it's", u"it&apos;s"},
        {u"x>y", u"x&gt;y"},
        {u"&amp;", u"&amp;amp;"},
        {u"", u""},
        {u"<&'\">", u"&lt;&amp;&apos;&quot;&gt;"},
        {u"a\tb\nc\rd", u"a&#9;b&#10;c&#13;d"},
        {u"\r\n", u"&#13;&#10;"},
        {u" x ", u" x "},
    };
    for (const auto& [text, escaped] : cases)
        EXPECT_EQ(escapeXml(text), WString(escaped));
}
