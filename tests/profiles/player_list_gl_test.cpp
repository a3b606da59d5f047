// The selection screen's list of players (data/UI/SelectUser.xml) with nine
// names, drawn on the OpenGL backend in a window of a virtual X server of its
// own (Xvfb with Mesa's software rasteriser) and read back while the mouse
// hovers, clicks and scrolls it through the scripted input backend. Every row
// must show its own name and nothing else, and nothing of the list may be
// drawn outside its panel. The layout, pictures, font and captions are the
// build's own.

#include <map>

#include "../ui/golden_image.h"
#include "profile_screens_gl_world.h"
#include "ui/list_box.h"
#include "ui/text_box.h"

namespace GraphicsTest
{

namespace
{

// The panel of the list and its window of seven rows of 44 units from y 181
// (data/UI/SelectUser.xml); the arrow below the rows.
constexpr Int kPanelLeft = 470;
constexpr Int kPanelRight = 710;
constexpr Int kRowsTop = 181;
constexpr Int kRowHeight = 44;
constexpr Int kRows = 7;
const Vector2 kDownArrow(590.0f, 520.0f);
// Far from the list and every button.
const Vector2 kAway(790.0f, 590.0f);

// A pixel of a name's letters (espresso of data/palette.txt): darker than
// anything else in the list, the rows' walnut rims included.
bool isInk(DWORD _pixel)
{
    return ((_pixel >> 16) & 0xFF) < 0x50 && ((_pixel >> 8) & 0xFF) < 0x50 &&
           (_pixel & 0xFF) < 0x50;
}

class PlayerListGl : public cProfileScreensGlTest
{
protected:
    PlayerListGl() : cProfileScreensGlTest("player list test") {}

    void SetUp() override
    {
        cProfileScreensGlTest::SetUp();
        if (HasFatalFailure())
            return;
        m_logic = std::make_unique<cLogic>();
        // The logic takes the cursor for its own; the test moves it.
        UI::setCursorSource(&m_cursor);
        m_script = std::make_unique<Platform::cScriptedInput>();
        m_input = std::make_unique<cInput>(world.context);
        ASSERT_TRUE(m_input->acquireDevices());
    }

    // Logic steps of 0.01 s, long enough for a fade or a wave of the letters
    // to end.
    void settle(int _steps = 50)
    {
        for (int i = 0; i < _steps; ++i)
        {
            m_clock.advance(10);
            m_logic->process();
        }
    }
    void moveTo(const Vector2& _where)
    {
        m_cursor = _where;
        m_script->moveMouse(1, 1);
        settle();
    }
    void clickAt(const Vector2& _where)
    {
        moveTo(_where);
        m_script->pressButton(0);
        settle(1);
        m_script->releaseButton(0);
        settle();
    }
    static Vector2 row(Int _row)
    {
        return Vector2(590.0f, Float(kRowsTop + kRowHeight * _row + kRowHeight / 2));
    }

    // The columns of the panel in which a row shows letters.
    static std::vector<Int> inkColumns(const std::vector<DWORD>& _frame, Int _row)
    {
        std::vector<Int> columns;
        const Int top = kRowsTop + kRowHeight * _row;
        for (Int x = kPanelLeft; x < kPanelRight; ++x)
            for (Int y = top; y < top + kRowHeight; ++y)
                if (isInk(at(_frame, x, y)))
                {
                    columns.push_back(x);
                    break;
                }
        return columns;
    }

    // Every column of each within a pixel of one of the other: the letters
    // stand where they stand at rest, give or take the rounding of their
    // edges over another picture of the row.
    static bool sameColumns(const std::vector<Int>& _a, const std::vector<Int>& _b)
    {
        const auto covered = [](const std::vector<Int>& _columns, const std::vector<Int>& _by)
        {
            for (Int x : _columns)
            {
                bool near = false;
                for (Int y : _by)
                    near = near || std::abs(x - y) <= 1;
                if (!near)
                    return false;
            }
            return true;
        };
        return _a.empty() == _b.empty() && covered(_a, _b) && covered(_b, _a);
    }

    // The pixels above and below the rows, over the panel's width, that
    // differ from the list at rest.
    static std::size_t changedOutsideTheRows(const std::vector<DWORD>& _frame,
                                             const std::vector<DWORD>& _rest)
    {
        std::size_t changed = 0;
        for (Int y = 0; y < Int(kGlHeight); ++y)
        {
            if (y >= kRowsTop && y < kRowsTop + kRowHeight * kRows)
                continue;
            for (Int x = kPanelLeft; x < kPanelRight; ++x)
                changed += at(_frame, x, y) != at(_rest, x, y);
        }
        return changed;
    }

    // Every row shows the letters of its own name as at rest, and nothing
    // changed above or below the rows.
    void expectEachRowShowsItsName(const std::string& _what, const std::vector<DWORD>& _rest)
    {
        SCOPED_TRACE(_what);
        const cListBox* list = cSelectProfile::instance()->getUserList();
        const std::vector<DWORD> frame = drawFrame();
        for (Int r = 0; r < kRows; ++r)
        {
            const UInt item = list->getFirstLine() + UInt(r);
            const std::string name = toUTF8(list->getItemText(item));
            EXPECT_TRUE(sameColumns(inkColumns(frame, r), m_names.at(name)))
                << "row " << r << " does not show just " << name;
        }
        EXPECT_EQ(changedOutsideTheRows(frame, _rest), 0u);
    }

    // The letters of each name in the window of rows at rest.
    void learnNames(const std::vector<DWORD>& _rest)
    {
        const cListBox* list = cSelectProfile::instance()->getUserList();
        for (Int r = 0; r < kRows; ++r)
        {
            const std::string name = toUTF8(list->getItemText(list->getFirstLine() + UInt(r)));
            const std::vector<Int> columns = inkColumns(_rest, r);
            ASSERT_FALSE(columns.empty()) << name;
            const auto known = m_names.find(name);
            if (known != m_names.end())
            {
                ASSERT_TRUE(sameColumns(known->second, columns)) << name;
            }
            m_names[name] = columns;
        }
    }

    std::map<std::string, std::vector<Int>> m_names;
};

TEST_F(PlayerListGl, HoveredClickedAndScrolledRowsShowOnlyTheirOwnNames)
{
    for (const char16_t* name :
         {u"Anna", u"AnnaB", u"Ivo", u"Jan", u"Kim", u"Lea", u"Max", u"Nia", u"Ole"})
    {
        delete getProfile();
        new cProfile(name);
    }
    // As the game opens the screen.
    auto* screen = new cSelectProfile(false, true);
    screen->hide();
    screen->showTransparently();
    screen->enable();
    settle(150);
    cListBox* list = screen->getUserList();
    ASSERT_EQ(list->getItemCount(), 9u);
    ASSERT_EQ(list->getFirstLine(), 0u);
    const std::vector<DWORD> top = drawFrame();
    learnNames(top);

    for (Int r = 0; r < kRows; ++r)
    {
        moveTo(row(r));
        expectEachRowShowsItsName("row " + std::to_string(r) + " hovered", top);
    }
    clickAt(row(1));
    EXPECT_EQ(toUTF8(screen->getNameBox()->getText()), toUTF8(list->getItemText(1)));
    expectEachRowShowsItsName("row 1 clicked", top);

    // Two rows down: the last seven names.
    clickAt(kDownArrow);
    clickAt(kDownArrow);
    ASSERT_EQ(list->getFirstLine(), 2u);
    moveTo(kAway);
    const std::vector<DWORD> bottom = drawFrame();
    learnNames(bottom);
    for (Int r = 0; r < kRows; ++r)
    {
        moveTo(row(r));
        expectEachRowShowsItsName("scrolled, row " + std::to_string(r) + " hovered", bottom);
    }
    clickAt(row(6));
    expectEachRowShowsItsName("scrolled, row 6 clicked", bottom);
}

}  // namespace

}  // namespace GraphicsTest
