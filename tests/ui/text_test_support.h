#pragma once
// What the text suites share: a small font written by the font baker's own
// encoder (tools/font_baker, encodeFontFile) onto the 512 x 256 fixture page
// (tests/fixtures/ui/page_512x256.png, made by ImageMagick), so that glyph
// arithmetic comes out exact; the game's baked fonts from the build's Data
// folder; and a world that loads layouts and makes text lines.
//
// The fixture font. Every glyph is 0.03 of the image wide and 0.125 high
// (15.36 x 32 pixels) and lies at left = 0.03 x its record index, so each
// character's texture rectangle is its own. Advances, as a fraction of the
// 512-pixel width:
//   "$", "0"-"9", "a"-"c", alef-gimel (U+05D0-U+05D2)   0.05 (25.6 px)
//   "W"                                                  80/512 (80 px)
//   "i"                                                  9/512  (9 px)
//   "m", "_"                                             10/512 (10 px)
// A space is not in the font: lines measure it by their space width.

#include <string>
#include <vector>

#include "baked_font.h"
#include "control_test_support.h"
#include "core/text_table.h"
#include "files/xml.h"
#include "ui/letter.h"
#include "ui/text_line.h"

namespace ui_test
{

constexpr const char* kFixtureFont = "Fonts/fixture.fnt";
constexpr const char* kFixtureTexture = "Fonts/fixture.png";
constexpr Float kGlyphWidth = 0.03f;
constexpr Float kGlyphHeight = 0.125f;

inline std::string fixtureFontBytes()
{
    FontBaker::sBakedFont font;
    auto add = [&](char16_t _first, char16_t _last, Float _advance)
    {
        sFontRange range;
        range.first = _first;
        range.last = _last;
        range.index = UInt16(font.coords.size());
        font.ranges.push_back(range);
        for (char16_t c = _first; c <= _last; ++c)
        {
            sFontCoord coord;
            coord.left = kGlyphWidth * Float(font.coords.size());
            coord.right = coord.left + kGlyphWidth;
            coord.top = 1.0f;
            coord.bottom = 1.0f - kGlyphHeight;
            coord.advance = _advance;
            font.coords.push_back(coord);
        }
    };
    add(u'$', u'$', 0.05f);
    add(u'0', u'9', 0.05f);
    add(u'W', u'W', 80.0f / 512.0f);
    add(u'_', u'_', 10.0f / 512.0f);
    add(u'a', u'c', 0.05f);
    add(u'i', u'i', 9.0f / 512.0f);
    add(u'm', u'm', 10.0f / 512.0f);
    add(u'\u05D0', u'\u05D2', 0.05f);
    const std::vector<std::uint8_t> bytes = FontBaker::encodeFontFile(font);
    return std::string(bytes.begin(), bytes.end());
}

// The record index of a character of the fixture font, which gives its
// texture rectangle's left edge.
inline int fixtureIndex(char16_t _c)
{
    if (_c == u'$')
        return 0;
    if (_c >= u'0' && _c <= u'9')
        return 1 + (_c - u'0');
    if (_c == u'W')
        return 11;
    if (_c == u'_')
        return 12;
    if (_c >= u'a' && _c <= u'c')
        return 13 + (_c - u'a');
    if (_c == u'i')
        return 16;
    if (_c == u'm')
        return 17;
    return 18 + (_c - u'\u05D0');
}

inline Float fixtureLeft(char16_t _c)
{
    return kGlyphWidth * Float(fixtureIndex(_c));
}

class TextWorld : public ControlWorld
{
protected:
    // Override to add constants ("RightToLeftEnable", "TTFUsage") before the
    // services start.
    virtual void beforeTextStart() {}
    // Texts of the text table: pairs of key and translation.
    std::vector<std::pair<std::string, std::string>> translations;

    void beforeStart() override
    {
        world.writeData(kFixtureFont, fixtureFontBytes());
        writeFixture("ui", "page_512x256.png", kFixtureTexture);
        beforeTextStart();
        std::string strings = "<?xml version=\"1.0\" encoding=\"UTF-8\"?>\n<Strings>\n";
        for (const auto& [key, text] : translations)
            strings += "<s><text>" + key + "</text><translation>" + text + "</translation></s>\n";
        world.writeData("sys/strings.xml", strings + "</Strings>\n");
    }
    void SetUp() override
    {
        ControlWorld::SetUp();
        m_strings = std::make_unique<cStringManager>();
    }
    void TearDown() override
    {
        if (m_layout)
            m_layout->release();
        m_layout = nullptr;
        cScavenger::freeAll();
        m_strings.reset();
        ControlWorld::TearDown();
    }

    // A layout document in the data folder, written by the test.
    void writeLayout(const std::string& _name, const std::string& _elements)
    {
        world.addFile(_name, "<?xml version=\"1.0\" encoding=\"UTF-8\"?>\n<Layout>" + _elements +
                                 "</Layout>\n");
    }
    iXML* element(const std::string& _document, const char* _name)
    {
        if (m_layout)
            m_layout->release();
        m_layout = world.resources->getXML(_document);
        iXML* node = nullptr;
        EXPECT_TRUE(m_layout->get(_name, node)) << _name;
        return node;
    }
    // One element of a layout written for it alone.
    iXML* layoutOf(const std::string& _element)
    {
        const std::string name = "layout" + std::to_string(++m_layouts) + ".xml";
        writeLayout(name, _element);
        iXML* node = nullptr;
        if (m_layout)
            m_layout->release();
        m_layout = world.resources->getXML(name);
        EXPECT_TRUE(m_layout->get(UInt(0), node));
        return node;
    }
    // A line made in code (letter mode) with the fixture font.
    template <class tLine = cTextLine>
    tLine* makeLine(cView* _parent = nullptr)
    {
        auto* line = new tLine(_parent);
        line->setTexture(kFixtureTexture);
        line->setFont(kFixtureFont);
        return line;
    }

    std::unique_ptr<cStringManager> m_strings;
    iXML* m_layout = nullptr;
    int m_layouts = 0;
};

// The attributes of a line of the fixture font, for layout elements.
inline std::string fixtureFontAttributes()
{
    return std::string("Font=\"") + kFixtureFont + "\" Texture=\"" + kFixtureTexture + "\"";
}

inline Vector2 centreOf(const iGraphics::sSprite& _sprite)
{
    return Vector2((_sprite.corners[0].position.x + _sprite.corners[3].position.x) / 2.0f,
                   (_sprite.corners[0].position.y + _sprite.corners[3].position.y) / 2.0f);
}

inline Vector2 sizeOf(const iGraphics::sSprite& _sprite)
{
    return Vector2(_sprite.corners[3].position.x - _sprite.corners[0].position.x,
                   _sprite.corners[3].position.y - _sprite.corners[0].position.y);
}

inline Byte alphaOf(DWORD _argb)
{
    return Byte(_argb >> 24);
}

}  // namespace ui_test
