// Every layout the game loads views from (data/**/*.xml holding a view),
// each text view laid out with the build's font and its own width, wrapping,
// scale, spacing and alignment, with the text its layout names and every
// text the game puts there (layout_texts.h): the text must stay inside its
// box, every view the layout places on the screen inside the 800 x 600
// picture, no text on a sibling's text or partly under its picture, and
// every text 3 : 1 from the picture drawn under it. Each finding names the
// file, the view and the text.
//
// A text view's box is its own size centred on its position; a caption
// without a size (a button's) takes its parent's. Aligned from the position
// (1) the box starts there, aligned to it (2) it ends there; where the code
// gives the room (a recipe row), layout_texts.h says how much. A line without
// a size anywhere is bounded by the window alone. Across, a line is as wide
// as its glyphs' advances; down, it reaches as far as their ink (font_ink.h):
// the empty rows of a glyph's cell are nothing the player sees. Views whose
// positions are offsets from a place the code picks are looked at there, or
// left to that code where the place moves (layout_places.h).

#include <gtest/gtest.h>

#include <cmath>
#include <map>
#include <memory>
#include <sstream>
#include <tuple>

#include "base/from_string.h"
#include "control_test_support.h"
#include "core/text_table.h"
#include "font_ink.h"
#include "layout_places.h"
#include "layout_texts.h"
#include "layout_walk.h"
#include "platform/image/image.h"
#include "support/test_paths.h"
#include "ui/multiline_text.h"
#include "ui/text_box.h"
#include "ui/text_line.h"

using namespace Engine;
using namespace LayoutCheck;

namespace
{

constexpr Float kScreenWidth = 800.0f;
constexpr Float kScreenHeight = 600.0f;
// Glyph advances are fractions of a pixel: a rounding is no overflow.
constexpr Float kSlack = 0.5f;

struct sBox
{
    Float left = 0.0f;
    Float top = 0.0f;
    Float right = 0.0f;
    Float bottom = 0.0f;
};

std::string describe(const sBox& _box)
{
    std::ostringstream out;
    out << "(" << _box.left << ", " << _box.top << ") to (" << _box.right << ", " << _box.bottom
        << ")";
    return out.str();
}

class ShippedLayouts : public ui_test::ControlWorld
{
protected:
    void beforeStart() override
    {
        const std::string built = TestSupport::dataOut();
        for (const char* name : {"Fonts/main.fnt", "Fonts/main.png"})
            world.writeData(name, GraphicsTest::readBytes(built + "/" + name));
        const std::string source = TestSupport::dataSource();
        world.writeData("sys/strings.xml", GraphicsTest::readBytes(source + "/sys/strings.xml"));
        m_files = layoutFiles(source);
        for (const std::string& file : m_files)
            world.writeData(file, GraphicsTest::readBytes(source + "/" + file));
    }
    void SetUp() override
    {
        ui_test::ControlWorld::SetUp();
        m_strings = std::make_unique<cStringManager>();
        m_game = readGameTexts(TestSupport::dataSource());
        m_game.widest_names = widestNames();
        m_ink = std::make_unique<cFontInk>(
            "Fonts/main.fnt", GraphicsTest::readBytes(TestSupport::dataOut() + "/Fonts/main.png"));
    }

    // For each name field, the name of its widest character repeated as
    // often as the field takes: the widest name a player can have.
    std::vector<WString> widestNames()
    {
        std::vector<WString> names;
        for (const char* file : {"UI/NewUser.xml", "UI/SelectUser.xml"})
        {
            iXML* root = world.resources->getXML(file);
            iXML* edit = nullptr;
            EXPECT_TRUE(root->get("NameEdit", edit)) << file;
            if (!edit)
                continue;
            Float limit = 0.0f;
            std::istringstream((*edit)[u"MaxLength"].toString().c_str()) >> limit;
            auto* line = new cTextLine(nullptr);
            line->loadXML(edit);
            line->setLocalized(false);
            char16_t widest = u'W';
            Float width = 0.0f;
            // The characters a name takes: letters, digits and hyphens.
            for (const char16_t c :
                 u"ABCDEFGHIJKLMNOPQRSTUVWXYZabcdefghijklmnopqrstuvwxyz0123456789-")
            {
                if (c == 0)
                    break;
                line->setText(WString(1, c));
                if (line->getWidth() > width)
                    width = line->getWidth(), widest = c;
            }
            // The name field refuses a character once the name, its caret
            // and the character would reach its limit.
            auto* box = new cTextBox(nullptr);
            box->loadXML(edit);
            box->enable();
            for (std::size_t typed = 0; typed < 200; ++typed)
            {
                const std::size_t before = box->getText().size();
                box->getWidth();
                cTextBox::onChar(widest, box);
                if (box->getText().size() == before)
                    break;
            }
            const WString name = box->getText();
            delete box;
            names.push_back(name);
            delete line;
            root->release();
        }
        return names;
    }
    void TearDown() override
    {
        cScavenger::freeAll();
        m_ink.reset();
        m_strings.reset();
        ui_test::ControlWorld::TearDown();
    }

    // Calls _check with every view of every layout.
    template <class tCheck>
    void eachView(tCheck _check)
    {
        ASSERT_GT(m_files.size(), 30u);
        for (const std::string& file : m_files)
        {
            iXML* root = world.resources->getXML(file);
            ASSERT_NE(root, nullptr) << file;
            const std::vector<sViewNode> views = walkLayout(root, std::string());
            for (const sViewNode& view : views)
                _check(file, views, view);
            root->release();
        }
    }

    // The texts the view shows: its layout's own and those the game puts in.
    std::vector<WString> textsOf(const std::string& _file, const sViewNode& _view) const
    {
        std::vector<WString> texts = fedTexts(m_game, _file, _view.path);
        const WString& own = (*_view.xml)[u"String"];
        if (!own.empty())
            texts.push_back(translated(std::string(own.toString().c_str())));
        return texts;
    }

    // The ink of the text's lines as laid out, in the view's coordinates.
    sBox inkOf(cMultilineText* _text) const
    {
        const UInt align = _text->getPrototype()->getAlign();
        const Float scale = _text->getTextMultiplier();
        sBox ink{1e9f, 1e9f, -1e9f, -1e9f};
        for (cTextLine* line : _text->getLines())
        {
            const Vector2 middle = line->getPosition();
            const Float width = line->getWidth();
            const Float left = align == 1   ? middle.x
                               : align == 2 ? middle.x - width
                                            : middle.x - width / 2.0f;
            sInk glyphs;
            if (width <= 0.0f || !m_ink->inkOf(line->getText(), glyphs))
                continue;
            ink.left = std::min(ink.left, left);
            ink.right = std::max(ink.right, left + width);
            ink.top = std::min(ink.top, middle.y + glyphs.top * scale);
            ink.bottom = std::max(ink.bottom, middle.y + glyphs.bottom * scale);
        }
        return ink;
    }

    // Lays _candidate out in _text as _look places it and reports ink
    // outside the look's box, which _where names.
    void measureIn(const std::string& _file, const sViewNode& _view, cMultilineText* _text,
                   const WString& _candidate, const sLook& _look, const std::string& _where)
    {
        _text->setText(WString(), true);
        _text->setText(_candidate, true);
        sBox ink = inkOf(_text);
        ink.left += _look.position.x, ink.right += _look.position.x;
        ink.top += _look.position.y, ink.bottom += _look.position.y;
        const sBox box{_look.box.left, _look.box.top, _look.box.right, _look.box.bottom};
        if (ink.left < box.left - kSlack || ink.right > box.right + kSlack)
            finding(_file, _view, _candidate,
                    "is wider than " + _where + ": " + describe(ink) + " in " + describe(box));
        else if (ink.top < box.top - kSlack || ink.bottom > box.bottom + kSlack)
            finding(_file, _view, _candidate,
                    "is taller than " + _where + ": " + describe(ink) + " in " + describe(box));
    }

    // Where the code moves a text from its layout's place as its siblings
    // fill: the award tip's text goes up by the height of the progress line
    // below it (game/awards/award_tip.cpp), as that line lays out "88/88".
    Vector2 codeShift(const std::string& _file, const std::vector<sViewNode>& _views,
                      const sViewNode& _view) const
    {
        if (_file != "Awards/AwardTip.xml" || _view.path != "Text" || _view.parent < 0)
            return Vector2(0.0f, 0.0f);
        iXML* progress = nullptr;
        if (!_views[std::size_t(_view.parent)].xml->get("ProgressText", progress))
            return Vector2(0.0f, 0.0f);
        auto* line = new cTextLine(nullptr);
        line->loadXML(progress);
        line->setLocalized(false);
        line->setText(u"88/88");
        const Float height = line->getBoundingRect().getSize().y;
        delete line;
        return Vector2(0.0f, -height);
    }

    void finding(const std::string& _file, const sViewNode& _view, const WString& _text,
                 const std::string& _what)
    {
        ADD_FAILURE() << _file << ": view \"" << _view.path << "\": \"" << toUTF8(_text).c_str()
                      << "\" " << _what;
    }

    std::vector<std::string> m_files;
    sGameTexts m_game;
    std::unique_ptr<cStringManager> m_strings;
    std::unique_ptr<cFontInk> m_ink;
};

TEST_F(ShippedLayouts, EveryTextStaysInsideItsBox)
{
    Int measured = 0;
    eachView(
        [&](const std::string& _file, const std::vector<sViewNode>& _views, const sViewNode& _view)
        {
            if (!_view.is_text)
                return;
            const std::vector<WString> texts = textsOf(_file, _view);
            if (texts.empty())
                return;
            Vector2 size = _view.size;
            if (!_view.has_size && _view.parent >= 0 && _views[std::size_t(_view.parent)].has_size)
                size = _views[std::size_t(_view.parent)].size;
            // A parent of 1 x 1 is a place, not a box: the code gives it.
            if (size.x <= 1.0f || size.y <= 1.0f)
                size = Vector2(0.0f, 0.0f);
            sGivenBox given;
            const Bool is_given = givenBox(_file, _view.path, given);
            // A line without a size is as wide as its text: only the window
            // bounds it, where the layout places it on the screen.
            const Bool sized = size.x > 0.0f && size.y > 0.0f;
            if (!sized && !is_given && _view.nested)
                return;
            auto* text = new cMultilineText(nullptr);
            text->loadXML(_view.xml);
            text->setLocalized(false);
            const UInt align = text->getPrototype()->getAlign();
            const Vector2 at = text->getPosition();
            sBox box{at.x - size.x / 2.0f, at.y - size.y / 2.0f, at.x + size.x / 2.0f,
                     at.y + size.y / 2.0f};
            if (align == 1)
                box.left = at.x, box.right = at.x + size.x;
            else if (align == 2)
                box.left = at.x - size.x, box.right = at.x;
            std::string where = sized ? "its box" : "the window";
            if (is_given)
                box = sBox{given.left, given.top, given.right, given.bottom}, where = given.what;
            else if (!sized)
                box = sBox{0.0f, 0.0f, kScreenWidth, kScreenHeight};
            std::vector<sLook> looks = looksOf(TestSupport::dataSource(), _file, _view.path);
            if (looks.empty())
                looks.push_back(sLook{Vector2(0.0f, 0.0f), align,
                                      sGivenBox{box.left, box.top, box.right, box.bottom, ""}});
            for (const sLook& look : looks)
            {
                text->getPrototype()->setAlign(look.align);
                for (const WString& candidate : texts)
                {
                    measureIn(_file, _view, text, candidate, look,
                              look.box.what[0] ? std::string(look.box.what) : where);
                    ++measured;
                }
            }
            delete text;
        });
    EXPECT_GT(measured, 200);
}

TEST_F(ShippedLayouts, EveryPlacedViewStaysInsideTheWindow)
{
    Int placed = 0;
    eachView(
        [&](const std::string& _file, const std::vector<sViewNode>&, const sViewNode& _view)
        {
            if (!_view.has_position || !_view.has_size)
                return;
            sPlacement placement;
            std::vector<Vector2> offsets{Vector2(0.0f, 0.0f)};
            if (placementOf(TestSupport::dataSource(), _file, _view.path, placement))
                offsets = placement.beside_siblings ? std::vector<Vector2>() : placement.offsets;
            else if (_view.nested)
                return;
            for (const Vector2& offset : offsets)
            {
                const Vector2 at = _view.position + offset;
                const sBox box{at.x - _view.size.x / 2.0f, at.y - _view.size.y / 2.0f,
                               at.x + _view.size.x / 2.0f, at.y + _view.size.y / 2.0f};
                ++placed;
                if (box.left < -kSlack || box.top < -kSlack || box.right > kScreenWidth + kSlack ||
                    box.bottom > kScreenHeight + kSlack)
                {
                    std::string where = placement.why.empty() ? "" : " (" + placement.why + ")";
                    finding(_file, _view, (*_view.xml)[u"String"],
                            "lies outside the 800 x 600 window: " + describe(box) + where);
                    break;
                }
            }
        });
    EXPECT_GT(placed, 300);
}

// Items of a comics scene that come and go at their own times (TimeShow,
// TimeShowing) meet only while both are up.
Bool sameTime(const sViewNode& _first, const sViewNode& _second)
{
    const auto span = [](const sViewNode& _view, Float& _from, Float& _to)
    {
        if ((*_view.xml)[u"TimeShow"].empty() || (*_view.xml)[u"TimeShowing"].empty())
            return false;
        std::istringstream((*_view.xml)[u"TimeShow"].toString().c_str()) >> _from;
        std::istringstream((*_view.xml)[u"TimeShowing"].toString().c_str()) >> _to;
        _to += _from;
        return true;
    };
    Float from1 = 0.0f, to1 = 0.0f, from2 = 0.0f, to2 = 0.0f;
    if (!span(_first, from1, to1) || !span(_second, from2, to2))
        return true;
    return from1 < to2 && from2 < to1;
}

// Two views of one parent, each a text or a picture: no text may touch
// another text, and a picture may lie under a text only whole (a backdrop),
// not over part of it. A button's caption counts as the button's text.
TEST_F(ShippedLayouts, NoTextOverlapsASiblingsTextOrPicture)
{
    Int compared = 0;
    for (const std::string& file : m_files)
    {
        iXML* root = world.resources->getXML(file);
        ASSERT_NE(root, nullptr) << file;
        const std::vector<sViewNode> views = walkLayout(root, std::string());
        struct sContent
        {
            Bool text = false;
            Bool picture = false;
            sBox ink{1e9f, 1e9f, -1e9f, -1e9f};
            sBox area;
            WString shown;
            // Views the code places move by one point with their siblings
            // of the same placement: those meet as the layout lays them out.
            std::string placed_by;
            // Where the code puts it beside siblings that stay as laid out.
            std::vector<Vector2> shifts;
        };
        std::vector<sContent> contents(views.size());
        for (std::size_t i = 0; i < views.size(); ++i)
        {
            const sViewNode& view = views[i];
            sPlacement placement;
            if (placementOf(TestSupport::dataSource(), file, view.path, placement))
                contents[i].placed_by = placement.why, contents[i].shifts = placement.offsets;
            if (!view.is_text && view.has_position && view.has_size &&
                !(*view.xml)[u"Picture"].empty())
            {
                contents[i].picture = true;
                contents[i].area = sBox{
                    view.position.x - view.size.x / 2.0f, view.position.y - view.size.y / 2.0f,
                    view.position.x + view.size.x / 2.0f, view.position.y + view.size.y / 2.0f};
            }
            if (!view.is_text)
                continue;
            // A caption without a place of its own stands on its parent.
            const Bool caption = !view.has_position && view.parent >= 0;
            const std::size_t owner = caption ? std::size_t(view.parent) : i;
            const Vector2 shift = (caption ? views[owner].position : Vector2(0.0f, 0.0f)) +
                                  codeShift(file, views, view);
            auto* text = new cMultilineText(nullptr);
            text->loadXML(view.xml);
            text->setLocalized(false);
            for (const WString& candidate : textsOf(file, view))
            {
                text->setText(WString(), true);
                text->setText(candidate, true);
                const sBox ink = inkOf(text);
                if (ink.right < ink.left)
                    continue;
                sContent& content = contents[owner];
                content.text = true;
                content.ink.left = std::min(content.ink.left, ink.left + shift.x);
                content.ink.top = std::min(content.ink.top, ink.top + shift.y);
                content.ink.right = std::max(content.ink.right, ink.right + shift.x);
                content.ink.bottom = std::max(content.ink.bottom, ink.bottom + shift.y);
                if (content.shown.empty())
                    content.shown = candidate;
            }
            delete text;
        }
        const auto meet = [](const sBox& _a, const sBox& _b)
        {
            return std::min(_a.right, _b.right) - std::max(_a.left, _b.left) > 1.0f &&
                   std::min(_a.bottom, _b.bottom) - std::max(_a.top, _b.top) > 1.0f;
        };
        const auto holds = [](const sBox& _outer, const sBox& _inner)
        {
            return _outer.left <= _inner.left + kSlack && _outer.top <= _inner.top + kSlack &&
                   _outer.right >= _inner.right - kSlack && _outer.bottom >= _inner.bottom - kSlack;
        };
        const auto compare = [&](const std::string& _file, const std::vector<sViewNode>& _views,
                                 std::size_t _a, const sContent& _first, std::size_t _b,
                                 const sContent& _second)
        {
            if (_first.text && _second.text && meet(_first.ink, _second.ink))
                finding(_file, _views[_a], _first.shown,
                        "touches the text of \"" + _views[_b].path + "\": \"" +
                            toUTF8(_second.shown) + "\"");
            for (const auto& [text, picture, other] :
                 {std::tuple{&_first, &_second, _b}, std::tuple{&_second, &_first, _a}})
                if (text->text && picture->picture && meet(text->ink, picture->area) &&
                    !holds(picture->area, text->ink))
                    finding(_file, _views[other == _b ? _a : _b], text->shown,
                            "lies partly under the picture \"" + _views[other].path + "\": " +
                                describe(text->ink) + " against " + describe(picture->area));
        };
        for (std::size_t a = 0; a < views.size(); ++a)
            for (std::size_t b = a + 1; b < views.size(); ++b)
            {
                if (views[a].parent != views[b].parent)
                    continue;
                const sContent& first = contents[a];
                const sContent& second = contents[b];
                if (!shownTogether(file, views[a].path, views[b].path) ||
                    !sameTime(views[a], views[b]))
                    continue;
                // Views of one placement meet as laid out; one the code puts
                // at points beside siblings that stay meets them at each.
                std::vector<Vector2> shifts_a{Vector2(0.0f, 0.0f)};
                std::vector<Vector2> shifts_b{Vector2(0.0f, 0.0f)};
                if (first.placed_by != second.placed_by)
                {
                    if (!first.shifts.empty() && second.shifts.empty())
                        shifts_a = first.shifts;
                    else if (first.shifts.empty() && !second.shifts.empty())
                        shifts_b = second.shifts;
                    else
                        continue;
                }
                const auto moved = [](sContent _content, const Vector2& _by)
                {
                    for (sBox* box : {&_content.ink, &_content.area})
                        box->left += _by.x, box->right += _by.x, box->top += _by.y,
                            box->bottom += _by.y;
                    return _content;
                };
                for (const Vector2& by_a : shifts_a)
                    for (const Vector2& by_b : shifts_b)
                    {
                        ++compared;
                        compare(file, views, a, moved(first, by_a), b, moved(second, by_b));
                    }
            }
        root->release();
    }
    EXPECT_GT(compared, 1000);
}

// The relative luminance of an sRGB colour 0xRRGGBB, and the contrast of two.
Float luminance(DWORD _rgb)
{
    const auto channel = [](DWORD _c)
    {
        const Float c = Float(_c & 0xFFu) / 255.0f;
        return c <= 0.03928f ? c / 12.92f : std::pow((c + 0.055f) / 1.055f, 2.4f);
    };
    return 0.2126f * channel(_rgb >> 16) + 0.7152f * channel(_rgb >> 8) + 0.0722f * channel(_rgb);
}

Float contrast(Float _a, Float _b)
{
    return (std::max(_a, _b) + 0.05f) / (std::min(_a, _b) + 0.05f);
}

// Every text the layout places on the screen, against the pictures of the
// same layout drawn under it: the mean colour of the picture's pixels under
// the text's ink, picture by picture from the topmost down where one is
// see-through there, must stand 3 : 1 from the text's colour.
TEST_F(ShippedLayouts, EveryTextStandsOutFromThePictureUnderIt)
{
    Int sampled = 0;
    std::map<std::string, Platform::sImage> images;
    const auto image = [&](const std::string& _name) -> const Platform::sImage*
    {
        auto known = images.find(_name);
        if (known == images.end())
        {
            Platform::sImage decoded;
            std::string error;
            const std::string bytes = GraphicsTest::readBytes(TestSupport::dataOut() + "/" + _name);
            if (!Platform::decodeImage(bytes.data(), bytes.size(), decoded, error))
                decoded = Platform::sImage();
            known = images.emplace(_name, std::move(decoded)).first;
        }
        return known->second.pixels.empty() ? nullptr : &known->second;
    };
    for (const std::string& file : m_files)
    {
        iXML* root = world.resources->getXML(file);
        ASSERT_NE(root, nullptr) << file;
        const std::vector<sViewNode> views = walkLayout(root, std::string());
        const auto deepOf = [](const sViewNode& _view)
        {
            Float deep = 0.0f;
            std::istringstream((*_view.xml)[u"deep"].toString().c_str()) >> deep;
            return deep;
        };
        for (const sViewNode& view : views)
        {
            sPlacement placement;
            if (!view.is_text || placementOf(TestSupport::dataSource(), file, view.path, placement))
                continue;
            // A caption draws on its button; a text of its own above its deep.
            const Bool caption = !view.has_position && view.parent >= 0;
            const sViewNode& owner = caption ? views[std::size_t(view.parent)] : view;
            if (owner.nested || !owner.has_position)
                continue;
            DXColor colour;
            fromString(colour, (*view.xml)[u"Color"]);
            const DWORD text_rgb = DWORD(colour) & 0xFFFFFFu;
            const Float deep = deepOf(owner) + (caption ? 0.5f : 0.0f);
            auto* text = new cMultilineText(nullptr);
            text->loadXML(view.xml);
            text->setLocalized(false);
            const Vector2 shift = caption ? owner.position : Vector2(0.0f, 0.0f);
            for (const WString& candidate : textsOf(file, view))
            {
                text->setText(WString(), true);
                text->setText(candidate, true);
                const sBox ink = inkOf(text);
                if (ink.right < ink.left)
                    continue;
                // The pictures drawn under the text that reach its ink.
                struct sUnder
                {
                    sBox area;
                    Float deep = 0.0f;
                    Int rows = 1;
                    const Platform::sImage* image = nullptr;
                };
                std::vector<sUnder> unders;
                const sBox placed{ink.left + shift.x, ink.top + shift.y, ink.right + shift.x,
                                  ink.bottom + shift.y};
                for (const sViewNode& other : views)
                {
                    const String picture = (*other.xml)[u"Picture"].toString();
                    if (other.is_text || picture.empty() || !other.has_position ||
                        !other.has_size || other.nested)
                        continue;
                    sUnder item;
                    item.deep = deepOf(other);
                    item.area = sBox{other.position.x - other.size.x / 2.0f,
                                     other.position.y - other.size.y / 2.0f,
                                     other.position.x + other.size.x / 2.0f,
                                     other.position.y + other.size.y / 2.0f};
                    if (item.deep >= deep || item.area.right <= placed.left ||
                        item.area.left >= placed.right || item.area.bottom <= placed.top ||
                        item.area.top >= placed.bottom ||
                        !shownTogether(file, other.path, owner.path))
                        continue;
                    item.image = image(std::string(picture.c_str()));
                    if (!item.image)
                        continue;
                    // An animated button's first frame is its normal look.
                    std::istringstream((*other.xml)[u"anim_rows"].toString().c_str()) >> item.rows;
                    item.rows = std::max(item.rows, 1);
                    unders.push_back(item);
                }
                if (unders.empty())
                    continue;
                Float r = 0.0f, g = 0.0f, b = 0.0f;
                Int count = 0;
                for (Int i = 0; i < 16; ++i)
                    for (Int j = 0; j < 4; ++j)
                    {
                        const Float x =
                            shift.x + ink.left + (ink.right - ink.left) * (Float(i) + 0.5f) / 16.0f;
                        const Float y =
                            shift.y + ink.top + (ink.bottom - ink.top) * (Float(j) + 0.5f) / 4.0f;
                        // The topmost picture under the text that is not
                        // see-through at that point.
                        Float best = -1e9f;
                        DWORD under = 0;
                        Bool found = false;
                        for (const sUnder& other : unders)
                        {
                            if (other.deep <= best)
                                continue;
                            const Float u =
                                (x - other.area.left) / (other.area.right - other.area.left);
                            const Float v =
                                (y - other.area.top) / (other.area.bottom - other.area.top);
                            if (u < 0.0f || u >= 1.0f || v < 0.0f || v >= 1.0f)
                                continue;
                            const std::uint32_t px =
                                std::uint32_t(u * Float(other.image->info.width));
                            const std::uint32_t py = std::uint32_t(
                                v * Float(other.image->info.height) / Float(other.rows));
                            const std::uint32_t argb =
                                other.image->pixels[py * other.image->info.width + px];
                            if ((argb >> 24) < 128)
                                continue;
                            best = other.deep;
                            under = argb & 0xFFFFFFu;
                            found = true;
                        }
                        if (!found)
                            continue;
                        r += Float((under >> 16) & 0xFFu);
                        g += Float((under >> 8) & 0xFFu);
                        b += Float(under & 0xFFu);
                        ++count;
                    }
                // Less than half of the text on a picture: the screen under it
                // is another layout's, not this one's.
                if (count < 32)
                    continue;
                ++sampled;
                const DWORD mean = (DWORD(r / Float(count)) << 16) |
                                   (DWORD(g / Float(count)) << 8) | DWORD(b / Float(count));
                const Float ratio = contrast(luminance(text_rgb), luminance(mean));
                if (ratio < 3.0f)
                {
                    std::ostringstream what;
                    what << std::hex << "stands " << std::dec << ratio
                         << " : 1 from the picture under it (" << std::hex << text_rgb << " on "
                         << mean << ")";
                    finding(file, view, candidate, what.str());
                }
            }
            delete text;
        }
        root->release();
    }
    EXPECT_GT(sampled, 50);
}

}  // namespace
