// The wink of the game's coffee machine at its second level, whose idle look
// names upgrade effect 0 (the sparkle of Units/common.xml, 1.5 s of live
// time), with the winks of the game's Game.xml (3 winks of 0.5 s down to
// alpha 0.25), stepped by the logic at 1/60 s a frame.

#include "saved_units_world.h"
#include "ui/pyro_effect.h"
#include "ui/view_registry.h"
#include "units/view_state.h"
#include "units/view_state_button.h"

using namespace UnitBaseTest;

namespace
{

class UnitWink : public SavedUnitsWorld
{
protected:
    void SetUp() override
    {
        SavedUnitsWorld::SetUp();
        // Steps of 10 ms at this speed are frames of exactly 1.0f / 60.0f s.
        m_timer->setSpeed(1.6666667f);
        step();
        getGameConfig();
        machine = keep(make(u"Machine1", u"EspressoMachine", 1, 1));
        machine->setPosition(Vector2(300.0f, 300.0f));
        machine->setState(US_IDLE);
        machine->show();
        machine->enable();
        s_finished = 0;
        machine->setWinksFinishedCallback(&s_finished, &countFinished);
    }
    void TearDown() override
    {
        machine.reset();
        SavedUnitsWorld::TearDown();
    }
    static void countFinished(void* _data, cGameUnit* /*_unit*/) { ++*static_cast<int*>(_data); }
    // The particle views alive, the configuration's prototype included.
    static int effectViews()
    {
        int count = 0;
        for (cView* view : UI::allViews())
            if (dynamic_cast<cPyroEffect*>(view))
                ++count;
        return count;
    }
    static int effectChildren(cGameUnit& _unit)
    {
        int count = 0;
        for (cView* view : _unit.getChildren())
            if (dynamic_cast<cPyroEffect*>(view))
                ++count;
        return count;
    }
    Float alpha() { return machine->getSelectionButton()->getAlpha(); }

    static int s_finished;
    cGameUnitPtr machine;
};

int UnitWink::s_finished = 0;

TEST_F(UnitWink, ThreeWinksFadeBetweenTheLowAlphaAndOneAndCallBackOnce)
{
    machine->wink();
    EXPECT_EQ(effectChildren(*machine), 1) << "the upgrade effect plays over the unit";
    int frames = 0;
    int finished_at = -1;
    Float lowest = 1.0f;
    for (; frames < 200; ++frames)
    {
        step();
        EXPECT_GE(alpha(), 0.25f - 1e-6f);
        EXPECT_LE(alpha(), 1.0f + 1e-6f);
        lowest = std::min(lowest, alpha());
        if (s_finished > 0 && finished_at < 0)
            finished_at = frames + 1;
    }
    EXPECT_EQ(s_finished, 1);
    // Three winks of 0.5 s: 90 frames of 1/60 s, and at most one frame more
    // a half, as a half that ends drops what is left of the frame.
    EXPECT_GE(finished_at, 90);
    EXPECT_LE(finished_at, 96);
    EXPECT_NEAR(lowest, 0.25f, 0.02f);
    EXPECT_FLOAT_EQ(alpha(), 1.0f);
    EXPECT_EQ(effectChildren(*machine), 0) << "the effect is let go at the end";
}

TEST_F(UnitWink, AResetHalfwayRestoresTheLookAndDropsTheCallback)
{
    machine->wink();
    for (int i = 0; i < 10; ++i)
        step();
    ASSERT_LT(alpha(), 1.0f);
    machine->resetWinksEffect();
    EXPECT_FLOAT_EQ(alpha(), 1.0f);
    EXPECT_FLOAT_EQ(machine->getAlpha(), 1.0f);
    cScavenger::freeAll();
    EXPECT_EQ(effectChildren(*machine), 0) << "the effect is discarded";
    for (int i = 0; i < 120; ++i)
        step();
    EXPECT_EQ(s_finished, 0);
    // A second reset has nothing to end.
    machine->resetWinksEffect();
    EXPECT_EQ(s_finished, 0);
}

TEST_F(UnitWink, NoParticleViewOutlivesItsLiveTime)
{
    const int before = effectViews();
    for (int wink = 0; wink < 3; ++wink)
    {
        machine->wink();
        for (int i = 0; i < 95; ++i)
            step();
    }
    // The last effect is let go at its wink's end; its live time runs out.
    for (int i = 0; i < 120; ++i)
        step();
    cScavenger::freeAll();
    EXPECT_EQ(effectViews(), before);
    EXPECT_EQ(s_finished, 1) << "the callback was set once";
}

TEST_F(UnitWink, AStateWithoutAnEffectWinksWithoutOne)
{
    cGameUnitPtr chair = keep(make(u"Chair1", u"chair"));
    chair->setPosition(Vector2(500.0f, 300.0f));
    chair->setState(US_IDLE);
    chair->show();
    chair->enable();
    chair->wink();
    EXPECT_EQ(effectChildren(*chair), 0);
    for (int i = 0; i < 15; ++i)
        step();
    EXPECT_LT(chair->getSelectionButton()->getAlpha(), 1.0f);

    // No state: nothing happens at all.
    cGameUnitPtr hidden = keep(make(u"Chair2", u"chair"));
    hidden->wink();
    hidden->processWinksEffect();
    EXPECT_FLOAT_EQ(hidden->getAlpha(), 1.0f);
}

}  // namespace
