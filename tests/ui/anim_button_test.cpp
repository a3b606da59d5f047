// Frame buttons and check boxes under scripted input, on the game's check box
// sheet (four frames in a column) and tick as the build renders them.

#include "ui/anim_button.h"
#include "widget_test_support.h"

using namespace ui_test;

namespace
{

const Vector2 kInside(100.0f, 100.0f);
const Vector2 kOutside(300.0f, 100.0f);

std::vector<std::string>& callLog()
{
    static std::vector<std::string> s_log;
    return s_log;
}

void onClick(cButtonPrototype*)
{
    callLog().push_back("click");
}

// Also whether the tick shows while the callback runs.
void onCheck(cCheckButton* _box, Bool _checked)
{
    callLog().push_back(std::string(_checked ? "checked" : "unchecked") +
                        (_box->getTick()->isAbsoluteVisible() ? ", tick shown" : ", no tick"));
}

class FrameButtons : public WidgetWorld
{
protected:
    std::vector<std::string> builtFiles() const override
    {
        return {"UI/checkbox.png", "UI/tick.png"};
    }
    std::string layout() const override
    {
        const std::string sheet =
            " position=\"100 100\" size=\"32 32\" Picture=\"UI/checkbox.png\" anim_columns=\"1\" "
            "anim_rows=\"4\" frames_count=\"4\" anim_length=\"0.4\" PlayAnimation=\"1\" ";
        return "<Frames Visible=\"1\" Enable=\"1\"" + sheet +
               "frame_normal=\"1\" frame_hover=\"2\" frame_pressed=\"3\" frame_disabled=\"0\"/>"
               "<NoFrames Visible=\"1\" Enable=\"1\"" +
               sheet +
               "/>"
               "<Check Visible=\"1\" Enable=\"1\"" +
               sheet +
               "frame_normal=\"0\" frame_hover=\"1\" frame_pressed=\"2\" frame_disabled=\"3\">"
               "<Tick Visible=\"1\" Picture=\"UI/tick.png\" position=\"100 100\" size=\"32 32\"/>"
               "</Check>"
               "<Checked Visible=\"1\" Enable=\"1\" Checked=\"1\"" +
               sheet + "/>";
    }
    void SetUp() override
    {
        WidgetWorld::SetUp();
        callLog().clear();
    }
    std::vector<std::string> takeLog()
    {
        std::vector<std::string> taken;
        taken.swap(callLog());
        return taken;
    }
};

using Log = std::vector<std::string>;

TEST_F(FrameButtons, EachStateShowsItsFrameAndTheAnimationNeverRuns)
{
    auto* button = new cAnimButton(nullptr);
    button->loadXML(element("Frames"));
    EXPECT_FALSE(button->getPlayAnimation());
    EXPECT_EQ(button->getState(), BS_NORMAL);
    EXPECT_EQ(button->getAnimFrame(), 1u) << "frame_normal right after loading";
    for (int i = 0; i < 30; ++i)
        step();
    EXPECT_EQ(button->getAnimFrame(), 1u) << "PlayAnimation in the layout does not play";

    moveTo(kInside);
    EXPECT_EQ(button->getAnimFrame(), 2u);
    press();
    EXPECT_EQ(button->getAnimFrame(), 3u);
    release();
    button->disable();
    EXPECT_EQ(button->getAnimFrame(), 0u);
    // A value beyond the four states keeps the frame.
    button->setStatePicture(eButtonState(9));
    EXPECT_EQ(button->getAnimFrame(), 0u);
    delete button;

    // Without frame attributes every state shows frame 0.
    cAnimButton plain(nullptr);
    plain.loadXML(element("NoFrames"));
    moveTo(kInside);
    EXPECT_EQ(plain.getState(), BS_HOVER);
    EXPECT_EQ(plain.getAnimFrame(), 0u);
}

TEST_F(FrameButtons, LoadedUnderADisabledParentShowsTheDisabledFrame)
{
    auto* parent = new cView(nullptr);
    parent->show();
    auto* button = new cAnimButton(parent);
    button->loadXML(element("Frames"));
    EXPECT_TRUE(button->isEnabled());
    EXPECT_FALSE(button->isAbsoluteEnabled());
    EXPECT_EQ(button->getState(), BS_DISABLED);
    EXPECT_EQ(button->getAnimFrame(), 0u);
    parent->enable();
    EXPECT_EQ(button->getAnimFrame(), 1u);
    delete parent;
}

TEST_F(FrameButtons, ACheckBoxTogglesOnEveryReleaseOfAPressOnIt)
{
    auto* box = new cCheckButton(nullptr);
    box->loadXML(element("Check"));
    box->setClickCallback(&onClick);
    box->setCheckCallback(&onCheck);
    EXPECT_FALSE(box->isChecked());
    EXPECT_FALSE(box->getTick()->isAbsoluteVisible()) << "the tick follows Checked at loading";

    // Released over it: a click, then the new value; the tick follows in the
    // box's frame, which comes after the input of the step.
    moveTo(kInside);
    press();
    release();
    EXPECT_EQ(takeLog(), (Log{"click", "checked, no tick"}));
    EXPECT_TRUE(box->isChecked());
    EXPECT_TRUE(box->getTick()->isAbsoluteVisible());

    // Released outside: no click, yet it toggles.
    press();
    moveTo(kOutside);
    release();
    EXPECT_EQ(takeLog(), Log{"unchecked, tick shown"});
    EXPECT_FALSE(box->isChecked());
    EXPECT_EQ(box->getState(), BS_NORMAL);
    EXPECT_FALSE(box->getTick()->isAbsoluteVisible());

    // setChecked on a disabled box shows only once it is processed again.
    box->disable();
    box->setChecked(true);
    step();
    EXPECT_FALSE(box->getTick()->isAbsoluteVisible());
    box->enable();
    step();
    EXPECT_TRUE(box->getTick()->isAbsoluteVisible());

    // A copy has the value and a tick of its own, and no check callback.
    auto* copy = new cCheckButton(*box);
    EXPECT_TRUE(copy->isChecked());
    EXPECT_NE(copy->getTick(), box->getTick());
    EXPECT_EQ(copy->getTick()->getParent(), copy);
    EXPECT_EQ(copy->getTick()->getPictureName(), "ui/tick.png");
    EXPECT_EQ(copy->getCheckCallback(), nullptr);
    delete copy;
    delete box;
}

TEST_F(FrameButtons, CheckedInTheLayoutShowsTheTick)
{
    cCheckButton box(nullptr);
    box.loadXML(element("Checked"));
    EXPECT_TRUE(box.isChecked());
    EXPECT_TRUE(box.getTick()->isAbsoluteVisible()) << "without a Tick child it has no picture";
    EXPECT_EQ(box.getTick()->getPicture(), nullptr);
}

}  // namespace
