// The views kept ready for a caller, over layouts of the test fixtures: the
// plain loading view's one deferred call, the medal's hold and finish, and the
// screen switcher's cover and reveal, with a phase of no length.

#include <gtest/gtest.h>

#include <vector>

#include "frontend/loading.h"
#include "frontend/medal.h"
#include "frontend/screen_switcher.h"
#include "level_world.h"
#include "ui/picture.h"
#include "ui/text_line.h"

using namespace Engine;

namespace
{

// The processed frame on which each call came, counted by the test.
Int g_frame = 0;
std::vector<Int> g_calls;
void recordCall()
{
    g_calls.push_back(g_frame);
}

class PlainViews : public UnitBaseTest::UnitBaseWorld
{
protected:
    void beforeStart() override
    {
        UnitBaseTest::UnitBaseWorld::beforeStart();
        world.writeData("ui/Loading.xml", GraphicsTest::fixture("frontend", "Loading.xml"));
        std::string medal = GraphicsTest::fixture("frontend", "Medal.xml");
        if (!m_show_time.empty())
            medal.replace(medal.find("<Medal>"), 7, "<Medal show_time=\"" + m_show_time + "\">");
        world.writeData("UI/Medal.xml", medal);
        world.writeData("UI/dialog.png", UnitBaseTest::builtData("UI/dialog.png"));
    }
    void SetUp() override
    {
        UnitBaseTest::UnitBaseWorld::SetUp();
        g_frame = 0;
        g_calls.clear();
    }
    void TearDown() override
    {
        delete getLoading();
        cScavenger::freeAll();
        UnitBaseTest::UnitBaseWorld::TearDown();
    }
    void frame()
    {
        ++g_frame;
        step();
    }

    std::string m_show_time;
};

class MedalWithoutHold : public PlainViews
{
protected:
    MedalWithoutHold() { m_show_time = "0"; }
};

}  // namespace

TEST_F(PlainViews, TheLoadingViewCallsOnceTheFrameAfterItStandsFullyShown)
{
    auto* loading = new cLoading(nullptr);
    EXPECT_FALSE(loading->isVisible()) << "its creator shows it";
    EXPECT_TRUE(loading->getPicture()->isVisible()) << "laid out by Back";
    EXPECT_EQ(LevelTest::errorOf([] { cLoading second(nullptr); }), "Object already exist.");

    // A view joins the frame's processing within a frame of being shown, so
    // the frames are counted from the one that first sees it ready.
    loading->m_callback = &recordCall;
    loading->enable();
    loading->show();
    Int ready_at = 0;
    for (Int i = 0; i < 5 && g_calls.empty(); ++i)
    {
        frame();
        if (!ready_at && loading->isReady())
            ready_at = g_frame;
    }
    ASSERT_GT(ready_at, 0);
    EXPECT_LE(ready_at, 2);
    EXPECT_EQ(g_calls, std::vector<Int>{ready_at + 1}) << "after show, the second processed frame";
    EXPECT_EQ(loading->m_callback, nullptr);
    EXPECT_FALSE(loading->isReady());

    // Faded in: a top-level view is not processed during its fade, so it is
    // ready no earlier than the frame that ends the fade, and calls in the
    // frame after.
    loading->hide();
    g_calls.clear();
    loading->m_callback = &recordCall;
    loading->showTransparently();
    Int faded_in = 0;
    ready_at = 0;
    for (Int i = 0; i < 200 && g_calls.empty(); ++i)
    {
        frame();
        if (!faded_in && !loading->isChangingTransparency())
            faded_in = g_frame;
        if (!ready_at && loading->isReady())
            ready_at = g_frame;
    }
    ASSERT_GT(faded_in, 0);
    EXPECT_GE(ready_at, faded_in);
    EXPECT_LE(ready_at, faded_in + 1);
    EXPECT_EQ(g_calls, std::vector<Int>{ready_at + 1});

    // Ready already: a call stored now runs at the next frame.
    frame();
    ASSERT_TRUE(loading->isReady()) << "ready again while nothing is stored";
    loading->m_callback = &recordCall;
    g_calls.clear();
    frame();
    EXPECT_EQ(g_calls, std::vector<Int>{g_frame});
}

namespace
{

std::vector<cMedal*> g_finished;
void recordFinish(cMedal* _medal)
{
    g_finished.push_back(_medal);
    recordCall();
}

}  // namespace

TEST_F(PlainViews, AMedalHoldsThreeSecondsAndTellsItsFinishOnceAsItFadesOut)
{
    g_finished.clear();
    auto* medal = new cMedal(nullptr, 1);
    EXPECT_EQ(medal->getShowTime(), 3.0f) << "no show_time";
    medal->setOnFinish(&recordFinish);
    medal->alphaShow();
    Int shown_at = 0;
    for (Int i = 0; i < 1000 && g_calls.empty(); ++i)
    {
        frame();
        if (!shown_at && medal->getTimer() > 0.0f)
            shown_at = g_frame;
    }
    ASSERT_EQ(g_finished.size(), 1u);
    EXPECT_EQ(g_finished[0], medal);
    EXPECT_NEAR(Float(g_calls[0] - shown_at) * 0.01f, 3.0f, 0.015f) << "the hold";
    EXPECT_EQ(medal->getAlphaState(), cAlphaBack::AS_DISCARD) << "called as the fade-out starts";
    for (Int i = 0; i < 30; ++i)
        frame();
    EXPECT_EQ(g_finished.size(), 1u) << "once";

    const struct
    {
        Int index;
        const char* error;
    } broken[] = {{2, "Invalid count of the 'Medal' node."}, {-1, "Invalid count of the 'Medal' node."}};
    for (const auto& row : broken)
    {
        const std::string error = LevelTest::errorOf([&] { cMedal bad(nullptr, row.index); });
        EXPECT_NE(error.find(row.error), std::string::npos) << error;
        EXPECT_NE(error.find("\"cMedal::cMedal(cView* _parent)\""), std::string::npos) << error;
    }
}

TEST_F(MedalWithoutHold, AHoldOfNoTimeFadesOutTheFrameAfterTheFadeIn)
{
    g_finished.clear();
    auto* medal = new cMedal(nullptr, 0);
    EXPECT_EQ(medal->getShowTime(), 0.0f);
    medal->setOnFinish(&recordFinish);
    medal->alphaShow();
    Int shown_at = 0;
    for (Int i = 0; i < 100 && g_calls.empty(); ++i)
    {
        frame();
        if (!shown_at && medal->getAlphaState() == cAlphaBack::AS_NONE)
            shown_at = g_frame;
    }
    ASSERT_GT(shown_at, 0);
    EXPECT_EQ(g_calls, std::vector<Int>{shown_at + 1});
    for (Int i = 0; i < 30; ++i)
        frame();
}

namespace
{

// A screen that writes down what the switcher tells it, by frame.
struct cRecordingScreen : cGameScreen
{
    cRecordingScreen(Float _show, Float _hide) : show_time(_show), hide_time(_hide) {}
    Float getShowTime() override { return show_time; }
    Float getHideTime() override { return hide_time; }
    void onShowEnd(cScreenSwitcher*) override { shown_at = g_frame; }
    void onHideEnd(cScreenSwitcher*) override { hidden_at = g_frame; }
    void onHiding() override { hiding.push_back(g_frame); }

    Float show_time;
    Float hide_time;
    Int shown_at = 0;
    Int hidden_at = 0;
    std::vector<Int> hiding;
};

}  // namespace

TEST_F(PlainViews, TheSwitcherCoversHandsOverAndRevealsEvenWithPhasesOfNoLength)
{
    const struct
    {
        const char* what;
        Float hide;
        Float show;
        Int hidden_at;   // the hand-over frame
        Int shown_at;    // the reveal's end
        Int hiding;      // cover frames past three quarters
    } rows[] = {
        // Frames of 0.01 s: the cover's alpha reaches 1 on frame 11 (alpha
        // above 0.75 from frame 8), the reveal's time runs out on frame 6 of it.
        {"timed", 0.105f, 0.055f, 12, 18, 4},
        {"no hide time", 0.0f, 0.055f, 2, 8, 1},
        {"no show time", 0.105f, 0.0f, 12, 13, 4},
        {"negative times", -1.0f, -1.0f, 2, 3, 1},
    };
    for (const auto& row : rows)
    {
        SCOPED_TRACE(row.what);
        g_frame = 0;
        cRecordingScreen first(0.0f, row.hide), second(row.show, 0.0f);
        auto* switcher = new cScreenSwitcher(&first, &second);
        EXPECT_EQ(switcher->getAlpha(), 0.0f);
        EXPECT_EQ(switcher->getSize(), Vector2(800.0f, 600.0f));
        EXPECT_EQ(switcher->getPosition(), Vector2(400.0f, 300.0f));
        EXPECT_EQ(switcher->getDeep(), 7999.0f);
        Float alpha_after_hand_over = -1.0f;
        for (Int i = 0; i < 100 && !second.shown_at; ++i)
        {
            frame();
            if (first.hidden_at == g_frame)
            {
                EXPECT_EQ(switcher->getAlpha(), 1.0f) << "the hand-over frame only hands over";
                alpha_after_hand_over = 1.0f;
            }
        }
        EXPECT_EQ(alpha_after_hand_over, 1.0f);
        EXPECT_EQ(first.hidden_at, row.hidden_at);
        EXPECT_EQ(second.shown_at, row.shown_at);
        EXPECT_EQ(Int(first.hiding.size()), row.hiding);
        EXPECT_EQ(first.shown_at, 0);
        EXPECT_EQ(second.hidden_at, 0);
        cScavenger::freeAll();
    }

    g_frame = 0;
    cRecordingScreen alone(0.0f, 0.0f);
    auto* switcher = new cScreenSwitcher(&alone, nullptr);
    frame();
    EXPECT_EQ(switcher->getAlpha(), 1.0f);
    const std::string error = LevelTest::errorOf([&] { frame(); });
    EXPECT_NE(error.find("cScreenSwitcher::process(): the second screen is not defined"),
              std::string::npos)
        << error;
    cRecordingScreen late(0.0f, 0.0f);
    switcher->setSecondScreen(&late);
    frame();
    frame();
    EXPECT_GT(late.shown_at, 0) << "a second screen given late still takes over";
    cScavenger::freeAll();
}
