// The bitmap-font file: the lookup of a character's glyph record through the
// ranges, and the refusal of files that do not hold what they count.

#include "graphics/font_file.h"
#include "asset_test_support.h"

namespace AssetsTest
{

using Engine::cFontData;
using Engine::sFontCoord;

namespace
{

// small.fnt (make_fixtures.sh, Python's struct): ranges 32-126 at record 0 and
// 1040-1103 at record 95; record i has left i/512 and advance (i+1)/1024.
cFontData loadSmallFont()
{
    const std::vector<Byte> file = readFixture("small.fnt");
    cFontData font;
    font.parse("Fonts/small.fnt", file.data(), file.size());
    return font;
}

struct sRange
{
    std::uint16_t first, last, index;
};

// A font file of the given ranges and _coords glyph records; record i has
// left i.
std::vector<Byte> fontFile(const std::vector<sRange>& _ranges, std::uint32_t _coords)
{
    cBytes b;
    b.u32(0x666F6E74).u32(std::uint32_t(_ranges.size()));
    for (const sRange& r : _ranges)
        b.u16(r.first).u16(r.last).u16(r.index);
    b.u32(_coords);
    for (std::uint32_t i = 0; i < _coords; ++i)
        b.f32(float(i)).f32(0.75f).f32(float(i) + 0.5f).f32(0.25f).f32(0.125f);
    return b.bytes();
}

// The record a character finds, or -1.
int recordOf(const cFontData& _font, char16_t _chr)
{
    const sFontCoord* coord = _font.findCharCoord(_chr);
    return coord ? int(coord->left) : -1;
}

}  // namespace

TEST(FontFile, CharactersFindTheirRecordThroughTheirRange)
{
    const cFontData font = loadSmallFont();
    ASSERT_EQ(font.getCoords().size(), 159u);
    struct sCase
    {
        char16_t chr;
        int record;  // -1: no glyph
    };
    const sCase cases[] = {
        {1041, 96}, {1040, 95}, {1103, 158}, {32, 0},  {65, 33}, {126, 94},
        {127, -1},  {1039, -1}, {1104, -1},  {31, -1}, {0, -1},  {0xFFFF, -1},
    };
    for (const sCase& c : cases)
    {
        SCOPED_TRACE(int(c.chr));
        sFontCoord coord;
        coord.left = -7.0f;
        const bool found = font.getCharCoord(c.chr, coord);
        EXPECT_EQ(found, c.record >= 0);
        EXPECT_EQ(font.isCharAvail(c.chr), c.record >= 0);
        if (c.record < 0)
        {
            // A missing glyph leaves the caller's record as it was.
            EXPECT_EQ(coord.left, -7.0f);
            continue;
        }
        EXPECT_EQ(coord.left, float(c.record) / 512.0f);
        EXPECT_EQ(coord.top, 0.75f);
        EXPECT_EQ(coord.right, float(c.record + 1) / 512.0f);
        EXPECT_EQ(coord.bottom, 0.5f);
        EXPECT_EQ(coord.advance, float(c.record + 1) / 1024.0f);
    }
}

TEST(FontFile, RangeRulesOfTheLookup)
{
    // Two records with the same last character: the later one is in effect.
    {
        const std::vector<Byte> file = fontFile({{65, 70, 0}, {68, 70, 10}}, 20);
        cFontData font;
        font.parse("f", file.data(), file.size());
        EXPECT_EQ(font.getRanges().size(), 1u);
        EXPECT_EQ(recordOf(font, 65), -1);
        EXPECT_EQ(recordOf(font, 68), 10);
        EXPECT_EQ(recordOf(font, 70), 12);
    }
    // Overlapping ranges: only the range with the smallest last not below the
    // character is asked.
    {
        const std::vector<Byte> file = fontFile({{65, 90, 0}, {60, 100, 30}}, 80);
        cFontData font;
        font.parse("f", file.data(), file.size());
        EXPECT_EQ(recordOf(font, 62), -1);
        EXPECT_EQ(recordOf(font, 66), 1);
        EXPECT_EQ(recordOf(font, 95), 30 + 95 - 60);
    }
    // No ranges and no records: twelve bytes, nothing available.
    {
        const std::vector<Byte> file = fontFile({}, 0);
        ASSERT_EQ(file.size(), 12u);
        cFontData font;
        font.parse("f", file.data(), file.size());
        EXPECT_FALSE(font.isCharAvail(u'A'));
        EXPECT_FALSE(font.isCharAvail(0));
    }
    // A range whose first lies above its last holds nothing and points nowhere.
    {
        const std::vector<Byte> file = fontFile({{90, 65, 500}}, 1);
        cFontData font;
        font.parse("f", file.data(), file.size());
        EXPECT_FALSE(font.isCharAvail(65));
        EXPECT_FALSE(font.isCharAvail(90));
    }
    // Bytes after the last record are ignored.
    {
        std::vector<Byte> file = fontFile({{65, 66, 0}}, 2);
        file.insert(file.end(), {0xDE, 0xAD, 0xBE, 0xEF, 0x01});
        cFontData font;
        font.parse("f", file.data(), file.size());
        EXPECT_EQ(recordOf(font, 66), 1);
    }
}

TEST(FontFile, RefusedFilesEndInTheirError)
{
    struct sCase
    {
        const char* what;
        std::vector<Byte> file;
        sOutcome::eKind kind;
        std::string text;
    };
    std::vector<Byte> font_backwards = fontFile({}, 0);
    // "font" as it reads, not as the constant is stored.
    font_backwards[0] = 0x66;
    font_backwards[1] = 0x6F;
    font_backwards[2] = 0x6E;
    font_backwards[3] = 0x74;
    std::vector<Byte> huge_glyph_count = fontFile({{65, 65, 0}}, 1);
    huge_glyph_count[17] = 0xFF;  // M = 0xFF000001 records
    const sCase cases[] = {
        {"magic bytes in reading order", font_backwards, sOutcome::STD_STRING,
         "Specified resourse (Fonts/x.fnt) is not font."},
        {"empty file", {}, sOutcome::C_STRING, kEndOfSource},
        {"range count beyond the data", cBytes().u32(0x666F6E74).u32(0xFFFFFFFF).u32(0).bytes(),
         sOutcome::C_STRING, kEndOfSource},
        {"glyph count beyond the data", huge_glyph_count, sOutcome::C_STRING, kEndOfSource},
        {"range past the last record", fontFile({{65, 90, 0}}, 25), sOutcome::C_STRING,
         kInvalidFormat},
        {"range index past the records", fontFile({{65, 65, 3}}, 3), sOutcome::C_STRING,
         kInvalidFormat},
        {"range whose index sum passes 16 bits", fontFile({{0, 0xFFFF, 0xFFFF}}, 4),
         sOutcome::C_STRING, kInvalidFormat},
    };
    for (const sCase& c : cases)
    {
        SCOPED_TRACE(c.what);
        cFontData font;
        const sOutcome outcome = outcomeOf(
            [&]
            {
                // A buffer of exactly the file's size, so a read past it is seen.
                std::vector<Byte> exact(c.file);
                font.parse("Fonts/x.fnt", exact.data(), exact.size());
            });
        EXPECT_EQ(outcome.kind, c.kind);
        EXPECT_EQ(outcome.text, c.text);
    }
}

TEST(FontFile, AFailedParseKeepsTheFontItHad)
{
    cFontData font = loadSmallFont();
    const std::vector<Byte> bad = fontFile({{65, 90, 0}}, 3);
    EXPECT_EQ(outcomeOf([&] { font.parse("f", bad.data(), bad.size()); }).text, kInvalidFormat);
    ASSERT_TRUE(font.isCharAvail(65));
    EXPECT_EQ(font.findCharCoord(65)->left, 33.0f / 512.0f);
    EXPECT_EQ(font.getCoords().size(), 159u);
}

TEST(FontFile, EveryTruncationEndsInTheEndOfSource)
{
    const std::vector<Byte> file = readFixture("small.fnt");
    for (std::size_t size = 0; size < file.size(); ++size)
    {
        SCOPED_TRACE(size);
        std::vector<Byte> cut(file.begin(), file.begin() + std::ptrdiff_t(size));
        cFontData font;
        const sOutcome outcome = outcomeOf([&] { font.parse("f", cut.data(), cut.size()); });
        EXPECT_EQ(outcome.kind, sOutcome::C_STRING);
        EXPECT_EQ(outcome.text, kEndOfSource);
    }
}

TEST(FontFile, FlippedBitsNeverLeadOutsideTheData)
{
    // The counts, the ranges and the first glyph record: past them a flip
    // only changes a Float of a record.
    const std::size_t structure = 8 + 2 * 6 + 4 + 20;
    forEachBitFlip(
        readFixture("small.fnt"),
        [](const std::vector<Byte>& _file, std::size_t _bit)
        {
            cFontData font;
            const sOutcome outcome =
                outcomeOf([&] { font.parse("Fonts/x.fnt", _file.data(), _file.size()); });
            if (outcome.kind != sOutcome::OK)
            {
                EXPECT_TRUE(outcome.text == kEndOfSource || outcome.text == kInvalidFormat ||
                            outcome.text == "Specified resourse (Fonts/x.fnt) is not font.")
                    << "bit " << _bit << ": " << outcome.text;
                return;
            }
            // Whatever the flipped file says, every lookup stays inside the records.
            for (std::uint32_t c = 0; c <= 0xFFFF; c += 7)
                font.isCharAvail(char16_t(c));
            for (const auto& [last, range] : font.getRanges())
            {
                font.isCharAvail(range.first);
                font.isCharAvail(last);
            }
        },
        structure);
}

}  // namespace AssetsTest
