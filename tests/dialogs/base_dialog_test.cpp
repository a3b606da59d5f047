// The dialog base on layouts written here, driven by real logic steps: the
// flight out of show_position while the dialog fades in, the swell once it
// has, the flight back while it fades out, and how a hide, a discard and an
// opening during a hide end.

#include "dialogs/base_dialog.h"
#include "../ui/widget_test_support.h"

using namespace ui_test;

namespace
{

// One panel 100 units right of the point it flies out of; the fade and the
// swell as the frame table below counts them.
const char* const kFlyingPanel =
    "<Flying Enable=\"1\" ShowTime=\"1\" HideTime=\"1\" show_position=\"300 200\""
    " scale_time=\"0.5\" scale_param=\"0.2\" BreakColumns=\"3\" BreakRows=\"2\">"
    "<Background><Panel Visible=\"1\" Picture=\"UI/dialog.png\" position=\"400 200\""
    " size=\"80 40\"/></Background></Flying>";

// The same panel without any of the dialog base's attributes.
const char* const kPlainPanel =
    "<Plain Enable=\"1\" ShowTime=\"0.5\" HideTime=\"0.5\">"
    "<Background><Panel Visible=\"1\" Picture=\"UI/dialog.png\" position=\"400 200\""
    " size=\"80 40\"/><Panel Visible=\"1\" Picture=\"UI/dialog.png\" position=\"20 30\""
    " size=\"10 10\"/></Background></Plain>";

// The dialog under test with two probes added: a count of finished hides and a flag raised on
// destruction. The discard test needs the flag because the dialog is gone by the time it checks.
class cCountingDialog : public cBaseDialog
{
public:
    using cBaseDialog::cBaseDialog;
    ~cCountingDialog() noexcept(false) override
    {
        // The flag is optional: with the pointer left null, the destructor reports nothing.
        if (deleted)
            *deleted = true;
    }
    // Counts the call, then hands it to the base so that the hide still ends as it would without
    // the probe.
    void onAlphaHide() override
    {
        ++hides;
        cBaseDialog::onAlphaHide();
    }
    int hides = 0;
    // Points at a variable of the test, which must outlive the dialog because the destructor
    // writes through it.
    bool* deleted = nullptr;
};

// Holds both layouts, builds a dialog from one of them by element name and advances time in fixed
// steps, so a test can state positions frame by frame.
class BaseDialogs : public WidgetWorld
{
protected:
    std::string layout() const override { return std::string(kFlyingPanel) + kPlainPanel; }
    std::vector<std::string> builtFiles() const override { return {"UI/dialog.png"}; }

    // The caller gets a raw pointer and deletes the dialog itself, unless a discard does so. The
    // layout needs at least one background view, since the first becomes `panel`; for "Plain" that
    // is the one at (400, 200).
    cCountingDialog* make(const char* _element)
    {
        auto* dialog = new cCountingDialog(nullptr);
        dialog->loadXML(element(_element));
        panel = dynamic_cast<cControl*>(*dialog->getBackViews().begin());
        return dialog;
    }
    // One logic step of 0.125 s: the frame timer allows it once its lowest
    // rate is 8 frames a second.
    void frame()
    {
        getTimer()->setMinFps(8.0f);
        // The clock moves before the logic runs, so the step sees 125 ms elapsed. An eighth of a
        // second is exact in binary, so repeated steps add up without drift.
        m_clock.advance(125);
        m_logic->process();
    }

    // The first background view of the dialog made last; each call of make() replaces it.
    cControl* panel = nullptr;
};

TEST_F(BaseDialogs, RegisteredControlsWaitCollapsedAtTheShowPosition)
{
    cCountingDialog* dialog = make("Flying");
    EXPECT_EQ(dialog->getShowPosition(), Vector2(300.0f, 200.0f));
    EXPECT_FLOAT_EQ(dialog->getScaleTime(), 0.5f);
    EXPECT_FLOAT_EQ(dialog->getScaleParam(), 0.2f);
    EXPECT_EQ(dialog->getBreakColumns(), 3u);
    EXPECT_EQ(dialog->getBreakRows(), 2u);
    ASSERT_EQ(dialog->getChildControls().size(), 1u);
    // The record keeps the place and size from the layout, while the panel itself already stands
    // collapsed at the show position.
    const auto& record = dialog->getChildControls().front();
    EXPECT_EQ(record.control, panel);
    EXPECT_EQ(record.position, Vector2(400.0f, 200.0f));
    EXPECT_EQ(record.size, Vector2(80.0f, 40.0f));
    EXPECT_EQ(panel->getPosition(), Vector2(300.0f, 200.0f));
    EXPECT_EQ(panel->getSize(), Vector2(0.0f, 0.0f));
    EXPECT_FALSE(dialog->isVisible());
    delete dialog;
}

TEST_F(BaseDialogs, FramesOfAnEighthOfASecondFlyTheControlOutThenSwellItOnce)
{
    cCountingDialog* dialog = make("Flying");
    dialog->alphaShow();
    struct sFrame
    {
        int frame;
        Float offset;
        Float scale;
    };
    // The flight covers 100 units in 1 s, so 12.5 a frame, and the size grows by an eighth. The
    // fade ends in frame 8, where the swell starts and the offset stays at 87.5. The swell lasts
    // 0.5 s, four frames, and peaks halfway at 1 + 0.2. Frame 12 ends it and puts the panel at the
    // full 100.
    const sFrame frames[] = {
        {1, 12.5f, 0.125f}, {2, 25.0f, 0.25f},  {3, 37.5f, 0.375f}, {4, 50.0f, 0.5f},
        {5, 62.5f, 0.625f}, {6, 75.0f, 0.75f},  {7, 87.5f, 0.875f}, {8, 87.5f, 1.1f},
        {9, 87.5f, 1.2f},   {10, 87.5f, 1.1f},  {11, 87.5f, 1.0f},  {12, 100.0f, 1.0f},
    };
    for (const sFrame& row : frames)
    {
        SCOPED_TRACE(row.frame);
        frame();
        EXPECT_FLOAT_EQ(panel->getPosition().x, 300.0f + row.offset);
        EXPECT_FLOAT_EQ(panel->getPosition().y, 200.0f);
        // Factors such as 1.1 have no exact binary form, hence the tolerance.
        EXPECT_NEAR(panel->getSize().x, 80.0f * row.scale, 1e-4f);
        EXPECT_NEAR(panel->getSize().y, 40.0f * row.scale, 1e-4f);
    }
    EXPECT_FALSE(dialog->isScaleEffect());
    EXPECT_FLOAT_EQ(panel->getAlpha(), 1.0f);
    delete dialog;
}

TEST_F(BaseDialogs, WithoutItsAttributesADialogIsInPlaceInTheFrameItsFadeEnds)
{
    cCountingDialog* dialog = make("Plain");
    ASSERT_EQ(dialog->getChildControls().size(), 2u);
    EXPECT_EQ(panel->getPosition(), Vector2(0.0f, 0.0f)) << "flies out of (0, 0)";
    dialog->alphaShow();
    for (int i = 0; i < 3; ++i)
        frame();
    // Three of the four frames of the 0.5 s fade have run, so the panel is still on its way.
    EXPECT_NE(panel->getPosition(), Vector2(400.0f, 200.0f));
    frame();  // 0.5 s: the fade ends
    EXPECT_EQ(panel->getPosition(), Vector2(400.0f, 200.0f));
    EXPECT_EQ(panel->getSize(), Vector2(80.0f, 40.0f));
    EXPECT_FALSE(dialog->isScaleEffect());
    delete dialog;
}

TEST_F(BaseDialogs, AHideEndsCollapsedAtTheShowPositionAndHidden)
{
    cCountingDialog* dialog = make("Flying");
    dialog->alphaShow();
    for (int i = 0; i < 12; ++i)
        frame();
    dialog->alphaHide();
    frame();
    EXPECT_FLOAT_EQ(panel->getPosition().x, 387.5f) << "a hundred units a second back";
    // Size shrinks along with the flight: after one of eight frames, 80 * 0.875 = 70.
    EXPECT_FLOAT_EQ(panel->getSize().x, 70.0f);
    // With the frame above this makes eight, the whole HideTime of 1 s.
    for (int i = 0; i < 7; ++i)
        frame();
    EXPECT_EQ(dialog->hides, 1);
    EXPECT_FALSE(dialog->isVisible());
    EXPECT_EQ(panel->getPosition(), Vector2(300.0f, 200.0f));
    EXPECT_EQ(panel->getSize(), Vector2(0.0f, 0.0f));
    delete dialog;
}

TEST_F(BaseDialogs, ADiscardDeletesTheDialogWithoutCollapsingIt)
{
    bool deleted = false;
    cCountingDialog* dialog = make("Flying");
    dialog->deleted = &deleted;
    dialog->alphaShow();
    for (int i = 0; i < 12; ++i)
        frame();
    dialog->alphaDiscard();
    // Stops one frame short of the end, the last moment at which the panel and the dialog can
    // still be read: 400 - 7 * 12.5 = 312.5.
    for (int i = 0; i < 7; ++i)
        frame();
    const Vector2 last = panel->getPosition();
    EXPECT_FLOAT_EQ(last.x, 312.5f);
    EXPECT_EQ(dialog->hides, 0) << "a discard is not a hide";
    frame();
    EXPECT_TRUE(deleted);
}

TEST_F(BaseDialogs, OpenedAgainDuringAHideItEndsExactlyInPlace)
{
    cCountingDialog* dialog = make("Flying");
    dialog->alphaShow();
    for (int i = 0; i < 12; ++i)
        frame();
    dialog->alphaHide();
    for (int i = 0; i < 3; ++i)
        frame();
    dialog->alphaShow();
    // Runs until both the fade and the swell are over; the limit of 20 frames keeps a dialog that
    // never settles from hanging the test.
    for (int i = 0; i < 20 && (dialog->getAlphaState() != cAlphaBack::AS_NONE ||
                               dialog->isScaleEffect());
         ++i)
        frame();
    EXPECT_EQ(panel->getPosition(), Vector2(400.0f, 200.0f));
    EXPECT_EQ(panel->getSize(), Vector2(80.0f, 40.0f));
    EXPECT_TRUE(dialog->isVisible());
    // The interrupted hide must not report itself as finished.
    EXPECT_EQ(dialog->hides, 0);
    delete dialog;
}

TEST_F(BaseDialogs, ClosedDuringTheSwellItFinishesTheSwellFirst)
{
    cCountingDialog* dialog = make("Flying");
    dialog->alphaShow();
    // Frame 9 is the peak of the swell, at 1.2 times the size.
    for (int i = 0; i < 9; ++i)
        frame();
    ASSERT_TRUE(dialog->isScaleEffect());
    dialog->alphaHide();
    frame();
    frame();
    EXPECT_NEAR(panel->getSize().x, 80.0f, 1e-4f) << "the swell's last step";
    frame();
    EXPECT_FALSE(dialog->isScaleEffect());
    EXPECT_EQ(panel->getPosition(), Vector2(400.0f, 200.0f)) << "put in place by the swell's end";
    frame();
    EXPECT_LT(panel->getPosition().x, 400.0f) << "then flies back for the rest of the fade";
    // Eight frames are a full HideTime, enough to finish the fade however much of it ran during
    // the swell.
    for (int i = 0; i < 8; ++i)
        frame();
    EXPECT_FALSE(dialog->isVisible());
    EXPECT_EQ(panel->getPosition(), Vector2(300.0f, 200.0f));
    delete dialog;
}

}  // namespace
