// Pictures in the frame: the draw walk's order and re-sorting by depth, the
// animation that plays only while the picture is processed, the three owner
// callbacks, and what the logic's draw hands to the graphics object.

#include "control_test_support.h"
#include "graphics/sprite_batch.h"

using namespace ui_test;

namespace
{

std::vector<std::string>& drawn()
{
    static std::vector<std::string> s_drawn;
    return s_drawn;
}

class cNamedPicture : public cPicture
{
public:
    cNamedPicture(std::string _name, cView* _parent) : cPicture(_parent), name(std::move(_name)) {}
    std::string name;
};

void recordDraw(cControl* _control)
{
    drawn().push_back(static_cast<cNamedPicture*>(_control)->name);
}

std::vector<std::string> drawWalk()
{
    drawn().clear();
    UI::drawVisibleControls(&recordDraw);
    return drawn();
}

using Pictures = ControlWorld;

TEST_F(Pictures, DrawOrderFollowsDepthThenCreation)
{
    auto* screen = new cView(nullptr);
    auto* a = new cNamedPicture("a", screen);
    auto* b = new cNamedPicture("b", screen);
    auto* c = new cNamedPicture("c", screen);
    auto* hidden = new cNamedPicture("hidden", screen);
    a->show();
    b->show();
    c->show();
    screen->show();
    EXPECT_EQ(drawWalk(), (std::vector<std::string>{"a", "b", "c"}));

    // A shown picture is re-sorted at once.
    a->setDeep(2.0f);
    b->setDeep(1.0f);
    EXPECT_EQ(drawWalk(), (std::vector<std::string>{"c", "b", "a"}));
    EXPECT_TRUE(a->isInDrawSet());

    // A hidden one only stores its depth and joins under it when shown.
    hidden->setDeep(1.5f);
    EXPECT_FALSE(hidden->isInDrawSet());
    EXPECT_EQ(hidden->getDeep(), 1.5f);
    hidden->show();
    EXPECT_EQ(drawWalk(), (std::vector<std::string>{"c", "b", "hidden", "a"}));

    // The parent's depth moves the subtree; hiding leaves the set.
    auto* child = new cNamedPicture("child", a);
    child->show();
    a->setDeep(-1.0f);
    EXPECT_EQ(child->getDeep(), -3.0f);
    EXPECT_EQ(drawWalk(), (std::vector<std::string>{"child", "a", "c", "b", "hidden"}));
    a->hide();
    EXPECT_FALSE(child->isInDrawSet());
    EXPECT_EQ(drawWalk(), (std::vector<std::string>{"c", "b", "hidden"}));
    delete screen;
}

TEST_F(Pictures, MovingAControlMovesItsSubtree)
{
    cPicture parent(nullptr);
    auto* child = new cPicture(&parent);
    auto* grandchild = new cPicture(child);
    child->setPosition(Vector2(10.0f, 10.0f));
    grandchild->setPosition(Vector2(20.0f, 20.0f));
    parent.setPosition(Vector2(5.0f, -5.0f));
    EXPECT_EQ(child->getPosition(), Vector2(15.0f, 5.0f));
    EXPECT_EQ(grandchild->getPosition(), Vector2(25.0f, 15.0f));
    // Through the reference only the control moves, and nothing is flagged.
    child->getSprite();
    parent.getPosition() = Vector2(0.0f, 0.0f);
    EXPECT_EQ(child->getPosition(), Vector2(15.0f, 5.0f));
}

int s_per_frame = 0;
int s_showed_calls = 0;
int s_hid_calls = 0;
Bool s_showed_done = false;
void countFrame(cPicture*)
{
    ++s_per_frame;
}
Bool countShowed(cPicture*)
{
    ++s_showed_calls;
    return s_showed_done;
}
void countHid(cPicture* _picture)
{
    ++s_hid_calls;
    EXPECT_FALSE(_picture->isInDrawSet()) << "the picture has left the draw set first";
}

TEST_F(Pictures, AnimationAndCallbacksRunOnlyWhileProcessed)
{
    s_per_frame = s_showed_calls = s_hid_calls = 0;
    s_showed_done = false;
    auto* picture = new cPicture(nullptr);
    picture->setPlayAnimation(true);
    picture->setAnimFlow(cControl::FLOW_FORWARD);
    picture->setLength(10.0f);
    picture->setOnProcess(&countFrame);
    picture->setOnShowed(&countShowed);
    picture->setOnHid(&countHid);

    // Shown but disabled: nothing moves and nothing runs.
    picture->show();
    EXPECT_EQ(s_showed_calls, 0) << "never called from showed itself";
    step();
    step();
    EXPECT_EQ(picture->getAnimPosition(), 0.0f);
    EXPECT_EQ(s_per_frame, 0);
    EXPECT_EQ(s_showed_calls, 0);

    picture->enable();
    step();
    step();
    EXPECT_NEAR(picture->getAnimPosition(), 0.02f, 1e-6f);
    EXPECT_EQ(s_per_frame, 2);
    EXPECT_EQ(s_showed_calls, 2);
    s_showed_done = true;
    step();
    step();
    EXPECT_EQ(s_showed_calls, 3) << "dropped once it returned true";

    // Without PlayAnimation the picture stands still.
    picture->setPlayAnimation(false);
    step();
    EXPECT_NEAR(picture->getAnimPosition(), 0.04f, 1e-6f);

    picture->disable();
    step();
    EXPECT_NEAR(picture->getAnimPosition(), 0.04f, 1e-6f);
    picture->hide();
    EXPECT_EQ(s_hid_calls, 1);

    // A copy carries the callbacks.
    cPicture copy(*picture);
    EXPECT_EQ(copy.getOnShowed(), &countShowed);
    EXPECT_EQ(copy.getOnHid(), &countHid);
    EXPECT_EQ(copy.getOnProcess(), &countFrame);
    delete picture;
}

TEST_F(Pictures, LogicDrawHandsSpritesToTheGraphicsObject)
{
    // Through the real draw pass on the Null device: each picture has a
    // render type of its own, so each closes a chunk, and a chunk holds two
    // triangles a sprite.
    auto* plain = new cPicture(nullptr);
    plain->setRenderType(0x20);
    auto* twice = new cPicture(nullptr);
    twice->setRenderType(0x80);
    twice->setDoubleAnimRender(true);
    twice->setDeep(1.0f);
    auto* multi = new cPicture(nullptr);
    multi->setRenderType(0x100);
    multi->setMultiSprites(true);
    multi->setDeep(2.0f);
    for (cPicture* picture : {plain, twice, multi})
        picture->show();
    m_logic->drawProcess();

    std::vector<std::pair<UInt, UInt>> chunks;
    for (const sChunk& chunk : world.graphics->getChunks())
    {
        if (chunk.primitiveCount > 0)
            chunks.emplace_back(chunk.flags, chunk.primitiveCount);
    }
    EXPECT_EQ(chunks, (std::vector<std::pair<UInt, UInt>>{{0x20, 2}, {0x80, 4}, {0x100, 2}}));
    EXPECT_FALSE(plain->isChanged());

    // An idle frame rebuilds nothing.
    const ULong rebuilds = cControl::getRebuildCount();
    m_logic->drawProcess();
    EXPECT_EQ(cControl::getRebuildCount(), rebuilds);
    delete plain;
    delete twice;
    delete multi;
}

}  // namespace
