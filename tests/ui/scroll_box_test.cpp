// The scroll bar under scripted input, on the game's bar and thumb pictures
// as the build renders them: where the thumb sits for a value, dragging with
// the cursor past the ends and off the window, and the bars that cannot map a
// place to a value.

#include <cmath>

#include "ui/scroll_box.h"
#include "widget_test_support.h"

using namespace ui_test;

namespace
{

// The bar's callbacks are plain functions and can't reach the fixture, so they share this log. It
// outlives each test, which is why SetUp clears it.
std::vector<std::string>& callLog()
{
    static std::vector<std::string> s_log;
    return s_log;
}

void onChange(cView*, Float _value)
{
    // std::to_string writes six decimals, hence the "value 75.000000" in the expected logs.
    callLog().push_back("value " + std::to_string(_value));
}

void onDrag(cView*, Bool _dragging)
{
    callLog().push_back(_dragging ? "drag on" : "drag off");
}

class ScrollBars : public WidgetWorld
{
protected:
    // Has to list each picture that layout() names.
    std::vector<std::string> builtFiles() const override
    {
        return {"UI/scrollbar.png", "UI/scrollbar_hover.png", "UI/slider.png"};
    }
    // Positions are centres: "Bar" covers x from 300 to 500 and "Vertical" y from 200 to 400.
    // "Vertical" gives no Value, and its thumb is expected at the Min end.
    std::string layout() const override
    {
        const std::string thumb =
            "<Slider Visible=\"1\" Enable=\"1\" Picture=\"UI/slider.png\" size=\"24 24\" "
            "deep=\"1\"/>";
        return "<Bar Visible=\"1\" Enable=\"1\" position=\"400 300\" size=\"200 16\" "
               "Picture=\"UI/scrollbar.png\" texture_hover=\"UI/scrollbar_hover.png\" "
               "Min=\"0\" Max=\"100\" Value=\"50\">" +
               thumb +
               "</Bar>"
               "<Vertical Visible=\"1\" Enable=\"1\" position=\"100 300\" size=\"16 200\" "
               "Picture=\"UI/scrollbar.png\" Min=\"0\" Max=\"10\" Layout=\"1\">" +
               thumb + "</Vertical>";
    }
    void SetUp() override
    {
        WidgetWorld::SetUp();
        callLog().clear();
    }
    // Swapping empties the shared log, so each check sees only the calls made since the one
    // before.
    std::vector<std::string> takeLog()
    {
        std::vector<std::string> taken;
        taken.swap(callLog());
        return taken;
    }
    // The callbacks are set after loading, so nothing that happens during loadXML can reach the
    // log. The bar has no parent, and the test must delete it.
    cScrollBox* makeBar(const char* _element = "Bar")
    {
        auto* bar = new cScrollBox(nullptr);
        bar->loadXML(element(_element));
        bar->setOnChange(&onChange);
        bar->setOnDrag(&onDrag);
        return bar;
    }
    Float thumbX(cScrollBox* _bar) { return _bar->getSlider()->getPosition().x; }
};

using Log = std::vector<std::string>;

TEST_F(ScrollBars, TheThumbRunsFromEndToEnd)
{
    cScrollBox* bar = makeBar();
    EXPECT_FLOAT_EQ(thumbX(bar), 400.0f) << "Value 50 from the layout";
    const struct
    {
        Float value;
        // x = 300 + 200 * value / 100. The value 150 lands at 600, beyond the bar's end at 500:
        // setValue doesn't clamp, only a drag does.
        Float x;
    } rows[] = {{0.0f, 300.0f}, {50.0f, 400.0f}, {100.0f, 500.0f}, {150.0f, 600.0f}};
    for (const auto& row : rows)
    {
        SCOPED_TRACE(row.value);
        bar->setValue(row.value);
        EXPECT_FLOAT_EQ(thumbX(bar), row.x);
        EXPECT_FLOAT_EQ(bar->getSlider()->getPosition().y, 300.0f);
    }
    EXPECT_EQ(takeLog(), Log{}) << "placing calls nothing";
    delete bar;
}

TEST_F(ScrollBars, ADragFollowsTheCursorAndClampsAtTheEnds)
{
    cScrollBox* bar = makeBar();
    moveTo(Vector2(450.0f, 300.0f));
    press();
    EXPECT_TRUE(bar->isDragging());
    step();
    // (450 - 300) / 200 of the range 0 to 100 is 75.
    EXPECT_FLOAT_EQ(bar->getValue(), 75.0f) << "a press away from the thumb jumps to the cursor";
    EXPECT_FLOAT_EQ(thumbX(bar), 450.0f);
    step();
    EXPECT_EQ(takeLog(), (Log{"drag on", "value 75.000000"})) << "a still cursor reports once";

    const struct
    {
        const char* name;
        Float x;
        Float value;
    } rows[] = {
        {"past the high end", 900.0f, 100.0f},
        {"past the low end", 120.0f, 0.0f},
        {"inside", 325.0f, 12.5f},
        // Its absolute value, 350, would put the thumb back into the bar.
        {"left of the window", -350.0f, 0.0f},
        {"far right of the window", 5000.0f, 100.0f},
    };
    for (const auto& row : rows)
    {
        SCOPED_TRACE(row.name);
        // y = 360 is well below the bar, which is only 16 high, so these rows also show that a
        // drag goes on when the cursor leaves the bar.
        moveTo(Vector2(row.x, 360.0f));
        EXPECT_EQ(bar->getValue(), row.value);
        EXPECT_FLOAT_EQ(thumbX(bar), 300.0f + 2.0f * row.value);
    }
    // Drops the value calls of the rows above, so that the next check sees only what the release
    // reports.
    takeLog();
    release();
    EXPECT_FALSE(bar->isDragging());
    EXPECT_EQ(takeLog(), Log{"drag off"});
    // The cursor is now where a drag would give 50, while the last row left the value at 100.
    moveTo(Vector2(400.0f, 300.0f));
    EXPECT_EQ(bar->getValue(), 100.0f) << "no drag, no change";
    delete bar;
}

TEST_F(ScrollBars, AVerticalBarMapsTheCursorsY)
{
    cScrollBox* bar = makeBar("Vertical");
    EXPECT_FLOAT_EQ(bar->getSlider()->getPosition().y, 200.0f);
    moveTo(Vector2(100.0f, 350.0f));
    press();
    step();
    // (350 - 200) / 200 of the range 0 to 10 is 7.5. The thumb's x stays at the bar's own 100.
    EXPECT_FLOAT_EQ(bar->getValue(), 7.5f);
    EXPECT_FLOAT_EQ(bar->getSlider()->getPosition().y, 350.0f);
    EXPECT_FLOAT_EQ(bar->getSlider()->getPosition().x, 100.0f);
    moveTo(Vector2(100.0f, -40.0f));
    EXPECT_EQ(bar->getValue(), 0.0f);
    release();
    delete bar;
}

TEST_F(ScrollBars, DisablingOrHidingEndsADrag)
{
    cScrollBox* bar = makeBar();
    // A press on the thumb, which lies over the bar: one drag.
    moveTo(Vector2(400.0f, 300.0f));
    press();
    EXPECT_EQ(takeLog(), Log{"drag on"});
    // The end of the drag is reported at once, without waiting for the button. The release that
    // follows must not report it again, which the empty log further down confirms.
    bar->disable();
    EXPECT_FALSE(bar->isDragging());
    EXPECT_EQ(takeLog(), Log{"drag off"});
    release();
    // Enabled again before the cursor moves, so an unchanged value shows that the drag has really
    // ended and isn't merely paused.
    bar->enable();
    moveTo(Vector2(480.0f, 300.0f));
    step();
    EXPECT_EQ(bar->getValue(), 50.0f) << "the thumb no longer follows";
    EXPECT_EQ(takeLog(), Log{});

    moveTo(Vector2(480.0f, 300.0f));
    press();
    step();
    EXPECT_EQ(bar->getValue(), 90.0f);
    // Hiding the thumb alone, with the bar still shown and enabled, is enough to end the bar's
    // drag.
    bar->getSlider()->hide();
    EXPECT_FALSE(bar->isDragging());
    EXPECT_EQ(takeLog(), (Log{"drag on", "value 90.000000", "drag off"}));
    release();
    delete bar;
}

TEST_F(ScrollBars, ABarThatMapsNoPlaceGivesNoNaN)
{
    struct sCase
    {
        const char* name;
        Float min, max;
        Int layout;
        Vector2 size;
        // With Max equal to Min the thumb is expected at the low end, 400 - 100 = 300. With no
        // length or no horizontal or vertical axis it stays at the bar's centre, 400.
        Float thumb_x;
    };
    const sCase cases[] = {
        {"Max equal to Min", 10.0f, 10.0f, 0, Vector2(200.0f, 16.0f), 300.0f},
        {"no length", 0.0f, 100.0f, 0, Vector2(0.0f, 16.0f), 400.0f},
        {"no axis", 0.0f, 100.0f, 2, Vector2(200.0f, 16.0f), 400.0f},
    };
    for (const sCase& c : cases)
    {
        SCOPED_TRACE(c.name);
        auto* odd = new cScrollBox(nullptr);
        odd->loadXML(element("Bar"));
        odd->setOnChange(&onChange);
        odd->setSize(c.size);
        // Sets the range along with the value. In the first case 50 lies outside 10 to 10 and is
        // still kept as it is.
        odd->setValue(50.0f, c.min, c.max);
        if (c.layout != 0)
        {
            // Only the layout can set another axis.
            world.addFile("odd.xml",
                          "<?xml version=\"1.0\"?><Bar Visible=\"1\" Enable=\"1\" "
                          "position=\"400 300\" size=\"200 16\" Min=\"0\" Max=\"100\" "
                          "Value=\"50\" Layout=\"2\"/>");
            iXML* xml = world.resources->getXML("odd.xml");
            odd->loadXML(xml);
            xml->release();
        }
        EXPECT_FALSE(std::isnan(thumbX(odd)));
        EXPECT_FLOAT_EQ(thumbX(odd), c.thumb_x);
        // The centre can be pressed in each case: where the bar has no width, the 24 wide thumb
        // lies there, and where the thumb sits at 300, the bar itself does.
        moveTo(Vector2(400.0f, 300.0f));
        press();
        moveTo(Vector2(450.0f, 300.0f));
        EXPECT_TRUE(odd->isDragging());
        EXPECT_EQ(odd->getValue(), 50.0f) << "left unchanged while dragging";
        EXPECT_FALSE(std::isnan(thumbX(odd)));
        release();
        // Only the change callback is set on this bar, so an empty log means that no value was
        // reported. The drag itself would leave no entry.
        EXPECT_EQ(takeLog(), Log{});
        delete odd;
    }
}

}  // namespace
