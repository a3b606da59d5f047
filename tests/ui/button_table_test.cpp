// A screen's table of buttons under scripted input, on the game's button
// sheet and font: the table makes, loads and connects every button, a click
// reaches the handler of the button's own row, a layout shows its rows and
// hides the others, and the log line names each shown button with its
// rectangle, as the program tests read it.

#include <span>
#include <string>
#include <utility>
#include <vector>

#include "ui/button_table.h"
#include "widget_test_support.h"

using namespace ui_test;

namespace
{

// Puts three buttons on a small screen and drives them through the table functions. cTableScreen
// supplies the table: each row ties an element name to the member that holds the button, its
// handler and, for some, a layout. The fixture calls makeButtons, loadButtons and connectButtons
// in that order, since loading and connecting need the buttons to exist. Handlers write to a
// static click list, which the tests compare with the row they clicked.
constexpr ButtonLayouts kDay = 1;
// Shares no bit with kDay (binary 10 against 01). A row that names neither, like Both, appears in
// both layouts.
constexpr ButtonLayouts kNight = 2;

class cTableScreen : public cView
{
public:
    cTableScreen() : cView(nullptr) {}

    static std::span<const sButtonRow<cTableScreen>> buttonRows()
    {
        // Static, because the returned span only points at the rows and would dangle if they were
        // local to the call.
        static const sButtonRow<cTableScreen> rows[] = {
            {"Both", &cTableScreen::m_both, &cTableScreen::onBoth},
            {"DayOnly", &cTableScreen::m_day, &cTableScreen::onDay, kDay},
            {"NightOnly", &cTableScreen::m_night, &cTableScreen::onNight, kNight},
        };
        return rows;
    }

    // Records the handler's own name as well as the button passed in, so a wrong handler and a
    // wrong button can be told apart.
    static void onBoth(cView* _button) { s_clicks.emplace_back("Both", _button); }
    static void onDay(cView* _button) { s_clicks.emplace_back("DayOnly", _button); }
    static void onNight(cView* _button) { s_clicks.emplace_back("NightOnly", _button); }

    // Null until makeButtons fills it through the member pointer in the table.
    cTextButton* m_both = nullptr;
    cTextButton* m_day = nullptr;
    cTextButton* m_night = nullptr;

    // Static because the handlers have no screen to write to. It outlives each test, so SetUp
    // empties it.
    static inline std::vector<std::pair<std::string, cView*>> s_clicks;
};

class ButtonTable : public WidgetWorld
{
protected:
    std::vector<std::string> builtFiles() const override
    {
        return {"UI/button.png", "Fonts/main.fnt", "Fonts/main.png"};
    }
    std::string layout() const override
    {
        // The three buttons differ only in name and position, so a button loaded from another
        // row's element shows up by its place.
        const auto button = [](const char* _name, const char* _position)
        {
            return std::string("<") + _name + " Visible=\"1\" Enable=\"1\" position=\"" +
                   _position +
                   "\" size=\"160 48\" deep=\"5\" Picture=\"UI/button.png\" anim_rows=\"4\" "
                   "frames_count=\"4\" frame_hover=\"1\" frame_pressed=\"2\" "
                   "frame_disabled=\"3\"><Text Visible=\"1\" Enable=\"1\" String=\"OK\" "
                   "Localized=\"0\" Font=\"Fonts/main.fnt\" Texture=\"Fonts/main.png\"/></" +
                   _name + ">";
        };
        return "<Screen>" + button("Both", "200 100") + button("DayOnly", "200 200") +
               button("NightOnly", "500 300") + "</Screen>";
    }
    void SetUp() override
    {
        WidgetWorld::SetUp();
        cTableScreen::s_clicks.clear();
        m_screen = new cTableScreen();
        makeButtons(*m_screen);
        loadButtons(*m_screen, element("Screen"));
        connectButtons(*m_screen);
        m_screen->show();
        m_screen->enable();
    }
    void TearDown() override
    {
        // The screen goes first, while the world it was built in still stands.
        delete m_screen;
        WidgetWorld::TearDown();
    }

    cTableScreen* m_screen = nullptr;
};

TEST_F(ButtonTable, AClickReachesTheHandlerOfTheButtonsOwnRow)
{
    // No layout has been chosen in this test, so all three buttons are shown as their elements say
    // and each can be clicked.
    const struct
    {
        const char* name;
        cTextButton* button;
        Vector2 at;
    } rows[] = {{"Both", m_screen->m_both, {200.0f, 100.0f}},
                {"DayOnly", m_screen->m_day, {200.0f, 200.0f}},
                {"NightOnly", m_screen->m_night, {500.0f, 300.0f}}};
    for (const auto& row : rows)
    {
        SCOPED_TRACE(row.name);
        ASSERT_NE(row.button, nullptr);
        EXPECT_EQ(row.button->getParent(), m_screen);
        EXPECT_EQ(row.button->getPosition(), row.at) << "loaded from its own element";
        cTableScreen::s_clicks.clear();
        // The position is the middle of the button, so the pointer lands well inside it.
        moveTo(row.at);
        click();
        // Far from every button, so the next row starts with the pointer over none of them.
        moveTo(Vector2(790.0f, 590.0f));
        // Exactly one entry: the click reached no second handler and was not reported twice.
        ASSERT_EQ(cTableScreen::s_clicks.size(), 1u);
        EXPECT_EQ(cTableScreen::s_clicks[0].first, row.name);
        EXPECT_EQ(cTableScreen::s_clicks[0].second, row.button);
    }
}

TEST_F(ButtonTable, ALayoutShowsItsRowsAndHidesTheRestAndTheLogNamesTheShownOnes)
{
    const struct
    {
        const char* name;
        ButtonLayouts layout;
        bool both, day, night;
        // Left, top, width and height of each shown button in table order. The position is the
        // centre, so Both at (200, 100) with size 160 by 48 starts at 200 - 80 = 120 and 100 - 24
        // = 76.
        const char* described;
    } layouts[] = {
        {"day", kDay, true, true, false, "Both 120 76 160 48, DayOnly 120 176 160 48"},
        {"night", kNight, true, false, true, "Both 120 76 160 48, NightOnly 420 276 160 48"},
        {"day again", kDay, true, true, false, "Both 120 76 160 48, DayOnly 120 176 160 48"},
    };
    // Going back to day proves that a row hidden by one layout returns with the next.
    for (const auto& layout : layouts)
    {
        SCOPED_TRACE(layout.name);
        showButtons(*m_screen, layout.layout);
        EXPECT_EQ(m_screen->m_both->isVisible(), layout.both);
        EXPECT_EQ(m_screen->m_both->isEnabled(), layout.both);
        EXPECT_EQ(m_screen->m_day->isVisible(), layout.day);
        EXPECT_EQ(m_screen->m_day->isEnabled(), layout.day);
        EXPECT_EQ(m_screen->m_night->isVisible(), layout.night);
        EXPECT_EQ(m_screen->m_night->isEnabled(), layout.night);
        EXPECT_EQ(describeButtons(*m_screen), layout.described);
    }

    enableButtons(*m_screen, false);
    EXPECT_FALSE(m_screen->m_both->isEnabled());
    EXPECT_TRUE(m_screen->m_both->isVisible()) << "still shown under a question";
    enableButtons(*m_screen, true);
    // The day layout is still in force and NightOnly is hidden, yet it is enabled: this call goes
    // by the table, not by the layout.
    EXPECT_TRUE(m_screen->m_night->isEnabled());

    hideButtons(*m_screen);
    for (cTextButton* button : {m_screen->m_both, m_screen->m_day, m_screen->m_night})
    {
        EXPECT_FALSE(button->isVisible());
        EXPECT_FALSE(button->isEnabled());
    }
    // With no button shown, the line is empty, without stray separators.
    EXPECT_EQ(describeButtons(*m_screen), "");
}

}  // namespace
