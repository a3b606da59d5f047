// The button base under scripted input: logic steps whose input step plays
// mouse moves and presses of the primary button, with the cursor placed by
// the test. The mask is the game's UI/button_mask.png as the build renders
// it with rsvg-convert (transparent rounded corners); the sounds are
// tests/fixtures/sound/chime_stereo.ogg and loop_mono.ogg (made by sox and
// oggenc, see make_fixtures.sh there).

#include <fstream>
#include <iterator>

#include "control_test_support.h"
#include "files/xml.h"
#include "support/test_paths.h"

using namespace ui_test;

namespace
{

std::vector<std::string>& callLog()
{
    static std::vector<std::string> s_log;
    return s_log;
}

void onHover(cButtonPrototype*)
{
    callLog().push_back("hover");
}
void onUnhover(cButtonPrototype*)
{
    callLog().push_back("unhover");
}
void onPress(cButtonPrototype*)
{
    callLog().push_back("press");
}
void onClick(cButtonPrototype*)
{
    callLog().push_back("click");
}

// A button that writes down which state's picture it is asked to show.
class cTestButton : public cButtonPrototype
{
public:
    explicit cTestButton(cView* _parent) : cButtonPrototype(_parent)
    {
        setClickCallback(&onClick);
        setHoverCallback(&onHover);
        setUnhoverCallback(&onUnhover);
        setPressCallback(&onPress);
        setSize(Vector2(160.0f, 48.0f));
        setPosition(Vector2(200.0f, 100.0f));
    }
    void setStatePicture(eButtonState _state) override { pictures.push_back(_state); }
    std::vector<eButtonState> pictures;
};

std::string readFile(const std::string& _path)
{
    std::ifstream in(_path, std::ios::binary);
    return std::string(std::istreambuf_iterator<char>(in), std::istreambuf_iterator<char>());
}

class Buttons : public ControlWorld
{
protected:
    void beforeStart() override
    {
        world.writeData("UI/button_mask.png",
                        readFile(TestSupport::dataOut() + "/UI/button_mask.png"));
        writeFixture("sound", "chime_stereo.ogg", "Sounds/click.ogg");
        writeFixture("sound", "loop_mono.ogg", "Sounds/hover.ogg");
        world.writeData("button.xml",
                        "<?xml version=\"1.0\"?><L>"
                        "<Button Visible=\"1\" Enable=\"1\" position=\"200 100\" size=\"160 48\" "
                        "SoundOnUnclick=\"1\"><Sounds Click=\"Sounds/click.ogg\" "
                        "Hover=\"Sounds/hover.ogg\"/></Button>"
                        "<Masked Visible=\"1\" Enable=\"1\" position=\"200 100\" size=\"160 48\" "
                        "texture_mask=\"UI/button_mask.png\" IsDeepProcessing=\"1\"/>"
                        "</L>");
    }
    void SetUp() override
    {
        ControlWorld::SetUp();
        callLog().clear();
        // Far from every button.
        cursor = Vector2(700.0f, 500.0f);
    }

    // One step in which the mouse moved to _where.
    void moveTo(const Vector2& _where)
    {
        cursor = _where;
        m_script->moveMouse(1, 1);
        step();
    }
    void press()
    {
        m_script->pressButton(0);
        step();
    }
    void release()
    {
        m_script->releaseButton(0);
        step();
    }
    std::vector<std::string> takeLog()
    {
        std::vector<std::string> taken;
        taken.swap(callLog());
        return taken;
    }
    iXML* element(const char* _name)
    {
        iXML* node = nullptr;
        EXPECT_TRUE(m_layout->get(_name, node));
        return node;
    }
    void loadLayout() { m_layout = world.resources->getXML("button.xml"); }
    void TearDown() override
    {
        if (m_layout)
            m_layout->release();
        ControlWorld::TearDown();
    }

    iXML* m_layout = nullptr;
    const Vector2 kInside = Vector2(200.0f, 100.0f);
    const Vector2 kOutside = Vector2(400.0f, 100.0f);
};

using Log = std::vector<std::string>;

TEST_F(Buttons, ClickFiresOnReleaseOverTheButton)
{
    auto* button = new cTestButton(nullptr);
    button->show();
    button->enable();
    EXPECT_EQ(button->getState(), BS_NORMAL);
    EXPECT_EQ(takeLog(), Log{});

    moveTo(kInside);
    EXPECT_EQ(button->getState(), BS_HOVER);
    press();
    EXPECT_EQ(button->getState(), BS_PRESSED);
    moveTo(kOutside);
    EXPECT_EQ(button->getState(), BS_PRESSED) << "moving never changes a pressed button";
    moveTo(kInside);
    release();
    EXPECT_EQ(button->getState(), BS_HOVER);
    EXPECT_EQ(takeLog(), (Log{"hover", "unhover", "press", "hover", "click"}));
    delete button;
}

TEST_F(Buttons, ReleaseOutsideCancelsTheClick)
{
    auto* button = new cTestButton(nullptr);
    button->show();
    button->enable();
    moveTo(kInside);
    press();
    moveTo(kOutside);
    takeLog();
    release();
    EXPECT_EQ(takeLog(), Log{"unhover"});
    EXPECT_EQ(button->getState(), BS_NORMAL);
    delete button;
}

// A quick click: the press and the release both come within one step, each
// saying where on the screen it happened, and by the time the step reads
// them the pointer has moved on (the logic's cursor reads the screen's
// origin here, far from the button). Each reaches the button at its own
// place, and then the button sees the pointer where it is now: a button
// clicked and left at once is not left hovered.
TEST_F(Buttons, APressAndReleaseInOneStepEachCountWhereTheyHappened)
{
    UI::setCursorSource(&m_logic->getSysCursorPos());
    step();
    // The screen's origin in the world: where the pointer stays.
    const Vector2 origin = m_logic->getSysCursorPos();
    const auto screenX = [&](const Vector2& _world) { return Int(_world.x - origin.x); };
    const Int screen_y = Int(kInside.y - origin.y);
    struct sCase
    {
        const char* name;
        Vector2 press;
        Vector2 release;
        Log log;
    };
    const sCase cases[] = {
        {"both over the button", kInside, kInside + Vector2(40.0f, 0.0f),
         Log{"unhover", "press", "hover", "click", "unhover"}},
        {"released beside it", kInside, kOutside, Log{"unhover", "press", "unhover"}},
        {"pressed beside it", kOutside, kInside, Log{}},
    };
    for (const sCase& c : cases)
    {
        SCOPED_TRACE(c.name);
        auto* button = new cTestButton(nullptr);
        button->show();
        button->enable();
        step();
        takeLog();
        m_script->pressButtonAt(0, screenX(c.press), screen_y);
        m_script->releaseButtonAt(0, screenX(c.release), screen_y);
        step();
        EXPECT_EQ(takeLog(), c.log);
        EXPECT_EQ(m_logic->getSysCursorPos(), origin)
            << "after the buttons the cursor is where the pointer is";
        delete button;
    }
    UI::setCursorSource(&cursor);
}

TEST_F(Buttons, ClickSoundPlaysWhereTheLayoutSays)
{
    loadLayout();
    auto* button = new cTestButton(nullptr);
    button->loadXML(element("Button"));
    ASSERT_TRUE(button->getSoundOnUnclick());
    startSounds();
    moveTo(kInside);
    EXPECT_EQ(m_sounds->played, Log{"sounds/hover.ogg"});
    press();
    EXPECT_EQ(m_sounds->played.size(), 1u) << "SoundOnUnclick: nothing on the press";
    moveTo(kOutside);
    release();
    EXPECT_EQ(m_sounds->played, (Log{"sounds/hover.ogg", "sounds/click.ogg"}))
        << "the click sound plays on a release outside too";

    // Without SoundOnUnclick the press plays it; with sound off nothing plays.
    button->setSoundOnUnclick(false);
    m_sounds->played.clear();
    moveTo(kInside);
    press();
    release();
    EXPECT_EQ(m_sounds->played, (Log{"sounds/hover.ogg", "sounds/click.ogg"}));
    button->setSoundEnabled(false);
    m_sounds->played.clear();
    press();
    release();
    EXPECT_TRUE(m_sounds->played.empty());
    // A copy plays again.
    cTestButton copy(*button);
    EXPECT_TRUE(copy.isSoundEnabled());
    delete button;
}

TEST_F(Buttons, OnlyTheDeeperOfTwoOverlappingDeepButtonsReacts)
{
    auto* front = new cTestButton(nullptr);
    auto* back = new cTestButton(nullptr);
    front->setDeepProcessing(true);
    back->setDeepProcessing(true);
    back->setDeep(1.0f);
    front->setDeep(2.0f);
    back->setPosition(Vector2(220.0f, 100.0f));
    for (cTestButton* button : {front, back})
    {
        button->show();
        button->enable();
    }
    EXPECT_EQ(cButtonPrototype::deepProcessingButtons().size(), 2u);
    moveTo(Vector2(210.0f, 100.0f));
    EXPECT_EQ(front->getState(), BS_HOVER);
    EXPECT_EQ(back->getState(), BS_NORMAL);
    press();
    EXPECT_EQ(front->getState(), BS_PRESSED);
    EXPECT_EQ(back->getState(), BS_NORMAL);
    release();

    // Where only the back one lies, it reacts.
    moveTo(Vector2(295.0f, 100.0f));
    EXPECT_EQ(back->getState(), BS_HOVER);
    EXPECT_EQ(front->getState(), BS_NORMAL);

    // Without deep processing both react.
    front->setDeepProcessing(false);
    back->setDeepProcessing(false);
    EXPECT_TRUE(cButtonPrototype::deepProcessingButtons().empty());
    moveTo(Vector2(210.0f, 100.0f));
    press();
    EXPECT_EQ(front->getState(), BS_PRESSED);
    EXPECT_EQ(back->getState(), BS_PRESSED);
    release();
    delete front;
    delete back;
}

// A point and whether the button's hit test should take it.
struct sHitPoint
{
    const char* name;
    Vector2 point;
    bool hit;
};

template <std::size_t N>
void expectHits(cTestButton& _button, const sHitPoint (&_points)[N])
{
    for (const sHitPoint& p : _points)
    {
        SCOPED_TRACE(p.name);
        EXPECT_EQ(_button.pointInRect(p.point), p.hit);
    }
}

TEST_F(Buttons, MaskedButtonMissesOverATransparentCorner)
{
    loadLayout();
    auto* button = new cTestButton(nullptr);
    button->loadXML(element("Masked"));
    ASSERT_TRUE(button->hasMask());
    ASSERT_TRUE(button->isDeepProcessing());
    // The button covers 120..280 x 76..124.
    const sHitPoint points[] = {
        {"centre", {200.0f, 100.0f}, true},
        {"top-left corner", {120.5f, 76.5f}, false},
        {"bottom-right corner", {279.5f, 123.5f}, false},
        {"middle of the left edge", {121.0f, 100.0f}, true},
        {"outside the rectangle", {110.0f, 100.0f}, false},
    };
    expectHits(*button, points);
    moveTo(Vector2(120.5f, 76.5f));
    EXPECT_EQ(button->getState(), BS_NORMAL);
    moveTo(kInside);
    EXPECT_EQ(button->getState(), BS_HOVER);

    // A layout without "texture_mask" switches it off.
    button->loadXML(element("Button"));
    EXPECT_FALSE(button->hasMask());
    EXPECT_FALSE(button->isDeepProcessing());
    delete button;
}

// Stands in for a pickable mesh, whose pick-buffer test does not bound the
// point to the button's rectangle.
class cUnboundedButton : public cTestButton
{
public:
    cUnboundedButton() : cTestButton(nullptr) {}
    Bool isPointInside(const Vector2&) override { return true; }
};

TEST_F(Buttons, MaskCellsBeyondTheMaskAreMisses)
{
    loadLayout();
    cUnboundedButton button;
    button.loadXML(element("Masked"));
    ASSERT_TRUE(button.hasMask());
    const sHitPoint points[] = {
        {"centre", {200.0f, 100.0f}, true},
        {"right of the rectangle", {400.0f, 100.0f}, false},
        {"below the rectangle", {200.0f, 300.0f}, false},
        {"far beyond both", {5000.0f, 5000.0f}, false},
        // Negative cells are raised to 0: the transparent top-left corner.
        {"left of and above the rectangle", {0.0f, 0.0f}, false},
    };
    expectHits(button, points);
}

TEST_F(Buttons, InactiveButtonShowsTheDisabledPictureAndIgnoresPresses)
{
    auto* button = new cTestButton(nullptr);
    button->show();
    button->enable();
    button->setInactive(true);
    button->pictures.clear();
    moveTo(kInside);
    EXPECT_EQ(button->getState(), BS_HOVER) << "hovered like any other";
    press();
    release();
    EXPECT_EQ(button->getState(), BS_HOVER);
    moveTo(kOutside);
    EXPECT_EQ(button->getState(), BS_NORMAL);
    EXPECT_EQ(takeLog(), (Log{"hover", "unhover"})) << "no press, no click";
    ASSERT_FALSE(button->pictures.empty());
    for (eButtonState asked : button->pictures)
        EXPECT_EQ(asked, BS_DISABLED);

    button->pictures.clear();
    button->setInactive(false);
    EXPECT_EQ(button->pictures, std::vector<eButtonState>{BS_NORMAL});
    delete button;
}

TEST_F(Buttons, EnabledUnderTheCursorIsHoveredAtOnce)
{
    cursor = kInside;
    auto* button = new cTestButton(nullptr);
    button->show();
    button->enable();
    EXPECT_EQ(button->getState(), BS_HOVER);
    EXPECT_EQ(takeLog(), Log{"hover"});
    button->disable();
    EXPECT_EQ(button->getState(), BS_DISABLED);
    // Unbound: presses no longer reach it.
    press();
    EXPECT_EQ(button->getState(), BS_DISABLED);
    delete button;
}

}  // namespace
