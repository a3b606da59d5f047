// The lines of wrapped texts, byte for byte, against the lines recorded in
// tests/fixtures/ui/wrap_breaks.txt. They were recorded from the wrapping that
// laid every candidate line out in full, so any change in how candidates are
// measured must keep every break. The table covers both wrap styles over
// widths from negative to wide; several spaces, tabs, carriage returns and
// no-break spaces; words wider than the box; line feeds; characters missing
// from the font; the benchmark's texts on the game's font; both bitmap modes
// (sprite list from a layout, letters in code) with odd spacing, multiplier
// and inter-symbol factors and a negative space width; and the lines whose
// width is not a sum in text order: translated, right to left, TrueType.
// The bitmap layout has no kerning, so no pair of characters is special.
//
// Fixture format: "[case]" starts a case, each following ">" line is one line
// of the wrapped text, escaped with \\, \t, \r, \n and \uXXXX.

#include <cstdio>
#include <fstream>
#include <map>
#include <set>

#include "support/test_paths.h"
#include "text_test_support.h"
#include "ui/multiline_text.h"

using namespace ui_test;

namespace
{

using Lines = std::vector<std::u16string>;

std::string escaped(const std::u16string& _text)
{
    std::string out;
    for (char16_t c : _text)
    {
        if (c == u'\\')
            out += "\\\\";
        else if (c == u'\t')
            out += "\\t";
        else if (c == u'\r')
            out += "\\r";
        else if (c == u'\n')
            out += "\\n";
        else if (c >= 0x20 && c < 0x7F)
            out += char(c);
        else
        {
            char code[8];
            std::snprintf(code, sizeof(code), "\\u%04X", unsigned(c));
            out += code;
        }
    }
    return out;
}

std::u16string unescaped(const std::string& _text)
{
    std::u16string out;
    for (std::size_t i = 0; i < _text.size(); ++i)
    {
        if (_text[i] != '\\' || i + 1 == _text.size())
        {
            out += char16_t(static_cast<unsigned char>(_text[i]));
            continue;
        }
        const char code = _text[++i];
        if (code == 't')
            out += u'\t';
        else if (code == 'r')
            out += u'\r';
        else if (code == 'n')
            out += u'\n';
        else if (code == 'u')
        {
            out += char16_t(std::stoul(_text.substr(i + 1, 4), nullptr, 16));
            i += 4;
        }
        else
            out += char16_t(code);
    }
    return out;
}

// The recorded lines of every case, by name.
const std::map<std::string, Lines>& recordedBreaks()
{
    static const std::map<std::string, Lines> s_cases = []
    {
        std::map<std::string, Lines> cases;
        std::ifstream in(TestSupport::fixtures() + "/" KORVANE_UI_FIXTURE_FOLDER
                                                   "/wrap_breaks.txt");
        std::string line;
        Lines* current = nullptr;
        while (std::getline(in, line))
        {
            if (!line.empty() && line.front() == '[' && line.back() == ']')
                current = &cases[line.substr(1, line.size() - 2)];
            else if (!line.empty() && line.front() == '>' && current)
                current->push_back(unescaped(line.substr(1)));
        }
        return cases;
    }();
    return s_cases;
}

std::u16string benchmarkText()
{
    const std::u16string words = u"espresso latte mocha cocoa biscuit muffin ";
    std::u16string text;
    while (text.size() < 2000)
        text += words;
    text.resize(2000);
    return text;
}

// Texts on the fixture font: "a"-"c", digits and "$" 25.6 px, "W" 80, "i" 9,
// "m" and "_" 10; "x", "y" and "z" are missing from it.
const char16_t* const kFixtureTexts[] = {
    u"",
    u"ab ab",
    u"abcabc",
    u"a abcabc b",
    u" abcabc",
    u"abcabc  \tab",
    u"   ",
    u"ab  ab   abc    a  b",
    u"  ab  ab  ",
    u"ab\t\tab ab\tab c",
    u"WWWWWW a WWWW b",
    u"abcabcabcabc ab abcabcabcabcabcabc a",
    u"ab ab\nabc abc\n\nab/nab c\n",
    u"iiii mmmm iiimmm WiW a_b $12 34 i m i m i m",
    u"ab\rab ab\u00A0ab ab\u00A0ab\u00A0ab",
    u"xyz ab xyz abc zz a",
    u"abc abc abc a b c",
    u"\u05D0\u05D1 \u05D2\u05D0 12 ab \u05D1\u05D2\u05D0 3",
};

const char* const kFixtureWidths[] = {"-5", "0", "1", "30", "51.2", "60", "76.8", "87", "150"};

// Texts on the game's font, at widths around the benchmark's box.
const char16_t* const kGameTexts[] = {
    u"The first guests of the morning wait for their cups.",
    u"Espresso, latte and mocha: three cups for table 4!  Then  cocoa\tand a muffin.",
    u"A_very_long_word_that_is_wider_than_any_of_the_boxes_here and short ones",
    u"Line one\nLine two is a little longer than line one\n\n  indented  line  ",
};

const char* const kGameWidths[] = {"50", "120", "200", "300", "97.3"};

class WrapBreaks : public TextWorld
{
protected:
    void beforeTextStart() override
    {
        for (const char* name : {"main.fnt", "main.png"})
            world.writeData(std::string("Fonts/") + name,
                            GraphicsTest::readBytes(TestSupport::dataOut() + "/Fonts/" + name));
        translations = {{"ab", "abcabc"}, {"abc", "i"}, {"a", "ab ab"}};
    }

    static Lines texts(const cMultilineText* _text)
    {
        Lines result;
        for (cTextLine* line : _text->getLines())
            result.push_back(line->getText());
        return result;
    }

    // A wrapped text loaded from a layout (sprite-list lines).
    Lines fromLayout(const std::string& _attributes, const char* _width, int _style,
                     const std::u16string& _text)
    {
        auto* text = new cMultilineText(nullptr);
        text->loadXML(layoutOf("<Multi " + _attributes +
                               " Localized=\"0\" WrapText=\"1\" Interlinear=\"30\" WrapStyle=\"" +
                               std::to_string(_style) + "\" size=\"" + _width + " 200\"/>"));
        text->setText(_text, true);
        Lines lines = texts(text);
        delete text;
        return lines;
    }

    // A wrapped text made in code as the benchmark makes it, but with letter
    // lines; _localized leaves its lines translating what they are given.
    Lines inCode(const char* _font, const char* _texture, const char* _width, int _style,
                 const std::u16string& _text, bool _localized = false)
    {
        auto* text = new cMultilineText(nullptr);
        cTextLine* prototype = text->getPrototype();
        prototype->setLocalized(_localized);
        prototype->setTexture(_texture);
        prototype->setFont(_font);
        text->setLocalized(false);
        text->setSize(Vector2(std::stof(_width), 200.0f));
        text->setWrapText(true);
        text->setWrapStyle(UInt(_style));
        text->setText(_text, true);
        Lines lines = texts(text);
        delete text;
        return lines;
    }

    void check(const std::string& _name, const Lines& _lines)
    {
        m_checked.insert(_name);
        const auto& recorded = recordedBreaks();
        const auto found = recorded.find(_name);
        ASSERT_NE(found, recorded.end()) << "no recorded lines for " << _name;
        if (found->second == _lines)
            return;
        std::string got;
        for (const std::u16string& line : _lines)
            got += "\n>" + escaped(line);
        ADD_FAILURE() << _name << " wrapped to" << got;
    }

    // Every recorded case of that configuration was checked.
    void expectAllChecked(const std::string& _prefix)
    {
        for (const auto& [name, lines] : recordedBreaks())
        {
            if (name.rfind(_prefix + "/", 0) == 0)
            {
                EXPECT_TRUE(m_checked.count(name)) << name << " is recorded but not in the table";
            }
        }
    }

    static std::string caseName(const std::string& _prefix, std::size_t _text, const char* _width,
                                int _style)
    {
        return _prefix + "/text" + std::to_string(_text) + "/w" + _width + "/s" +
               std::to_string(_style);
    }

    std::set<std::string> m_checked;
};

// The three spacings are cases of their own, so that they run side by side.
struct sSpacing
{
    const char* name;
    const char* attributes;
};

class WrapBreaksSpacing : public WrapBreaks, public ::testing::WithParamInterface<sSpacing>
{
};

TEST_P(WrapBreaksSpacing, SpriteLinesOnTheFixtureFont)
{
    const sSpacing& spacing = GetParam();
    for (std::size_t t = 0; t < std::size(kFixtureTexts); ++t)
        for (const char* width : kFixtureWidths)
            for (int style : {0, 1})
                check(caseName(spacing.name, t, width, style),
                      fromLayout(fixtureFontAttributes() + " " + spacing.attributes, width, style,
                                 kFixtureTexts[t]));
    expectAllChecked(spacing.name);
}

INSTANTIATE_TEST_SUITE_P(
    Spacings, WrapBreaksSpacing,
    ::testing::Values(sSpacing{"sprites", ""},
                      sSpacing{"sprites-odd",
                               "SpaceWidth=\"7.3\" Multiplier=\"0.83\" Intersymbol=\"1.17\""},
                      sSpacing{"sprites-negative-space", "SpaceWidth=\"-30\""}),
    [](const ::testing::TestParamInfo<sSpacing>& _info)
    {
        std::string name;
        for (const char* c = _info.param.name; *c; ++c)
            if (*c != '-')
                name += *c;
        return name;
    });

TEST_F(WrapBreaks, LetterLinesOnTheFixtureFont)
{
    for (std::size_t t = 0; t < std::size(kFixtureTexts); ++t)
        for (const char* width : kFixtureWidths)
            for (int style : {0, 1})
                check(caseName("letters", t, width, style),
                      inCode(kFixtureFont, kFixtureTexture, width, style, kFixtureTexts[t]));
    expectAllChecked("letters");
}

TEST_F(WrapBreaks, TranslatedLines)
{
    const char16_t* const translated[] = {u"ab ab abc a", u"a a a a", u"abc ab abcabc a b"};
    for (std::size_t t = 0; t < std::size(translated); ++t)
        for (const char* width : {"1", "60", "87", "150"})
            for (int style : {0, 1})
                check(caseName("translated", t, width, style),
                      inCode(kFixtureFont, kFixtureTexture, width, style, translated[t], true));
    expectAllChecked("translated");
}

TEST_F(WrapBreaks, TheGamesFont)
{
    const std::string font = "Font=\"Fonts/main.fnt\" Texture=\"Fonts/main.png\"";
    for (std::size_t t = 0; t < std::size(kGameTexts); ++t)
        for (const char* width : kGameWidths)
            for (int style : {0, 1})
            {
                check(caseName("game-sprites", t, width, style),
                      fromLayout(font, width, style, kGameTexts[t]));
                check(caseName("game-letters", t, width, style),
                      inCode("Fonts/main.fnt", "Fonts/main.png", width, style, kGameTexts[t]));
            }
    expectAllChecked("game-sprites");
    expectAllChecked("game-letters");
}

TEST_F(WrapBreaks, TheBenchmarksText)
{
    const std::string font = "Font=\"Fonts/main.fnt\" Texture=\"Fonts/main.png\"";
    const std::u16string text = benchmarkText();
    for (const char* width : {"300", "97.3", "1000"})
        for (int style : {0, 1})
            check(caseName("benchmark-sprites", 0, width, style),
                  fromLayout(font, width, style, text));
    for (int style : {0, 1})
        check(caseName("benchmark-letters", 0, "300", style),
              inCode("Fonts/main.fnt", "Fonts/main.png", "300", style, text));
    expectAllChecked("benchmark-sprites");
    expectAllChecked("benchmark-letters");
}

class WrapBreaksRightToLeft : public WrapBreaks
{
protected:
    void beforeTextStart() override { world.constants_game = "RightToLeftEnable=\"1\""; }
};

TEST_F(WrapBreaksRightToLeft, SpriteLinesOnTheFixtureFont)
{
    const std::string attributes =
        fixtureFontAttributes() + " SpaceWidth=\"7.3\" Multiplier=\"0.83\"";
    for (std::size_t t = 0; t < std::size(kFixtureTexts); ++t)
        for (const char* width : {"1", "60", "87", "150"})
            for (int style : {0, 1})
                check(caseName("right-to-left", t, width, style),
                      fromLayout(attributes, width, style, kFixtureTexts[t]));
    expectAllChecked("right-to-left");

    // Advances that add up to other widths in display order than in text
    // order, at widths where that moves a break.
    const char16_t* const uneven[] = {
        u"iiii mmmm iiimmm WiW a_b $12 34 i m i m i m",
        u"iWm mWi imW 1i2 \u05D0i\u05D1m WW ii",
    };
    for (std::size_t t = 0; t < std::size(uneven); ++t)
        for (const char* width : {"75.6", "103.74", "228.9", "327.18"})
            for (int style : {0, 1})
                check(caseName("right-to-left-uneven", t, width, style),
                      fromLayout(fixtureFontAttributes() + " Multiplier=\"0.7\"", width, style,
                                 uneven[t]));
    expectAllChecked("right-to-left-uneven");
}

class WrapBreaksTrueType : public WrapBreaks
{
protected:
    void beforeTextStart() override { world.constants_game = "TTFUsage=\"1\""; }
};

TEST_F(WrapBreaksTrueType, RenderedLines)
{
    const char16_t* const texts[] = {
        u"ab ab abc",
        u"abcabcabcabc ab",
        u"  ab  ab\tab  ",
        u"The first guests of the morning wait for their cups.",
    };
    for (std::size_t t = 0; t < std::size(texts); ++t)
        for (const char* width : {"1", "40", "100", "300"})
            for (int style : {0, 1})
                check(caseName("truetype", t, width, style),
                      fromLayout("", width, style, texts[t]));
    expectAllChecked("truetype");
}

}  // namespace
