// The particle-system view over plain particles whose fate the test decides:
// how many come out of a frame in each mode, what carries over, when the
// emission stops, when the system removes them and itself, and what a
// missing destroy function, a generator that yields nothing and a frequency
// that is not above 0 do.

#include <string>
#include <vector>

#include "effects_world.h"
#include "ui/particle_system.h"

namespace EffectsTest
{
namespace
{

// A particle the test marks as spent.
class cDot : public cView
{
public:
    cDot() : cView(nullptr) {}
    Bool spent = false;
};

// Both globals outlive a test, so the fixture's SetUp sets them back before each one.
int g_made = 0;
Bool g_yield = true;

// With g_yield off it returns null and leaves g_made alone, so g_made counts the dots really
// created, not the calls. A new dot is unspent and stays until a test marks it.
cDot* makeDot(const Vector2&)
{
    if (!g_yield)
        return nullptr;
    ++g_made;
    return new cDot();
}

Bool isSpent(cDot* _dot)
{
    return _dot->spent;
}

using cDots = cParticleSystem<cDot>;

// The tests build a system with system(), drive it with frameOf() and delete it themselves, except
// where the system is expected to remove itself.
class ParticleSystem : public EffectsWorld
{
protected:
    void SetUp() override
    {
        EffectsWorld::SetUp();
        g_made = 0;
        g_yield = true;
    }
    // A system under no parent, enabled and shown so that frames process it.
    cDots* system(Float _frequency, cDots::fDestroyFunc _destroy = &isSpent)
    {
        // With a null parent no other view deletes the system, so the caller has to. The frequency
        // is in particles per second: 10 means a period of 0.1 s.
        auto* dots = new cDots(nullptr, &makeDot, _destroy, _frequency);
        dots->show();
        dots->enable();
        return dots;
    }
    // One frame of _dt seconds.
    void frameOf(Float _dt)
    {
        // The frame length must be set before the frame runs, since frame() takes no time of its
        // own.
        frameTime(_dt);
        frame();
    }
};

TEST_F(ParticleSystem, WithoutADestroyFunctionTheFirstProcessThrows)
{
    for (Bool emitting : {false, true})
    {
        SCOPED_TRACE(emitting);
        cDots* dots = system(10.0f, nullptr);
        dots->setEmitting(emitting);
        try
        {
            // Called directly rather than through a frame, so the exception lands in this try
            // block. Both values of emitting must throw, so the check does not depend on emission.
            dots->process();
            ADD_FAILURE() << "no error";
        }
        catch (const String& _trail)
        {
            const std::string trail(_trail.c_str());
            // rfind from position 0 can match only at the start, so this is a prefix test; the
            // rest of the trail may hold further text, such as the function name looked for next.
            EXPECT_EQ(trail.rfind("Not set destroy verification function.", 0), 0u) << trail;
            EXPECT_NE(trail.find("void cParticleSystem<_Particle>::process()"), std::string::npos);
        }
        delete dots;
    }
}

TEST_F(ParticleSystem, AFrameEmitsOneParticleForEveryWholePeriodAndKeepsTheRest)
{
    cDots* dots = system(10.0f);
    dots->setEndless(true);
    dots->setEmitting(true);
    // 0.35 s holds three periods of 0.1 s and leaves 0.05 s; the next frame's 0.05 s fills that up
    // to a fourth period.
    frameOf(0.35f);
    EXPECT_EQ(dots->getParticles().size(), 3u);
    EXPECT_NEAR(dots->getTimeAccumulator(), 0.05f, 1e-5f);
    frameOf(0.05f);
    EXPECT_EQ(dots->getParticles().size(), 4u) << "the kept time counts in the next frame";
    delete dots;
}

TEST_F(ParticleSystem, CountModeStopsAtItsNumberAndKeepsTheUnusedPeriods)
{
    struct sCase
    {
        UInt number;
        std::size_t made;
        Float kept;
    };
    // 0.6 s holds six periods. A number of 4 uses four and keeps 0.2 s; a number of 0 still lets
    // one particle out and keeps 0.5 s.
    for (const sCase& c : {sCase{4, 4, 0.2f}, sCase{0, 1, 0.5f}})
    {
        SCOPED_TRACE(c.number);
        cDots* dots = system(10.0f);
        dots->setParticlesNum(c.number);
        dots->setMode(cDots::MODE_COUNT);
        dots->setEmitting(true);
        frameOf(0.6f);
        EXPECT_EQ(dots->getParticles().size(), c.made);
        EXPECT_FALSE(dots->isEmitting());
        EXPECT_NEAR(dots->getTimeAccumulator(), c.kept, 1e-5f);
        // Ten more periods add nothing, because emission has already stopped.
        frameOf(1.0f);
        EXPECT_EQ(dots->getParticles().size(), c.made);
        delete dots;
    }
}

TEST_F(ParticleSystem, TimeModeStopsAtItsDurationButEmitsWhatTheFrameHolds)
{
    cDots* dots = system(10.0f);
    dots->setMode(cDots::MODE_TIME);
    dots->setDuration(0.25f);
    dots->setEmitting(true);
    // After two frames 0.2 s have passed, short of 0.25 s. The third reaches 0.3 s and ends the
    // emission, yet its own particle still comes out, making three.
    frameOf(0.1f);
    frameOf(0.1f);
    EXPECT_TRUE(dots->isEmitting());
    frameOf(0.1f);
    EXPECT_FALSE(dots->isEmitting());
    EXPECT_EQ(dots->getParticles().size(), 3u);
    delete dots;

    dots = system(10.0f);
    dots->setMode(cDots::MODE_TIME);
    dots->setDuration(0.25f);
    dots->setEmitting(true);
    // A single frame that overshoots the duration is not cut at 0.25 s: all five whole periods in
    // 0.55 s emit.
    frameOf(0.55f);
    EXPECT_FALSE(dots->isEmitting());
    EXPECT_EQ(dots->getParticles().size(), 5u);
    delete dots;
}

TEST_F(ParticleSystem, EndlessIgnoresTheModeTheNumberAndTheDuration)
{
    // A number of 1 would end count mode and a duration of 0 would end time mode; 7 is neither
    // mode, so it would emit nothing without endless.
    for (UInt mode : {UInt(cDots::MODE_COUNT), UInt(cDots::MODE_TIME), 7u})
    {
        SCOPED_TRACE(mode);
        cDots* dots = system(10.0f);
        dots->setEndless(true);
        dots->setMode(mode);
        dots->setParticlesNum(1);
        dots->setDuration(0.0f);
        dots->setEmitting(true);
        for (int i = 0; i < 10; ++i)
            frameOf(0.1f);
        EXPECT_TRUE(dots->isEmitting());
        // Ten frames of 0.1 s may add up to slightly less than ten periods in floating point,
        // hence at least 9.
        EXPECT_GE(dots->getParticles().size(), 9u);
        delete dots;
    }
}

TEST_F(ParticleSystem, AnyOtherModeEmitsNothing)
{
    cDots* dots = system(10.0f);
    dots->setMode(2);
    dots->setEmitting(true);
    frameOf(1.0f);
    EXPECT_TRUE(dots->getParticles().empty());
    delete dots;
}

TEST_F(ParticleSystem, RemovingTheLastParticleRemovesTheSystemEvenWhileEmitting)
{
    // At one particle per second, the 2 s frame makes two and the later 0.1 s frames complete no
    // period, so no new particle replaces a removed one.
    cDots* dots = system(1.0f);
    dots->setEndless(true);
    dots->setEmitting(true);
    frameOf(2.0f);
    ASSERT_EQ(dots->getParticles().size(), 2u);
    // Ids are taken while the views exist; after the frames below the pointers may dangle, and
    // only the ids can still be asked about.
    const ViewId id = dots->getId();
    cDot* first = dots->getParticles().front();
    const ViewId first_id = first->getId();
    first->spent = true;
    frameOf(0.1f);
    EXPECT_FALSE(alive(first_id));
    ASSERT_TRUE(alive(id)) << "another particle is still there";
    EXPECT_EQ(dots->getParticles().size(), 1u);
    dots->getParticles().front()->spent = true;
    frameOf(0.1f);
    // No delete follows, since the system is already gone.
    EXPECT_FALSE(alive(id));
}

TEST_F(ParticleSystem, DestroyingTheSystemHandsItsParticlesToDeferredDeletion)
{
    cDots* dots = system(10.0f);
    dots->setEndless(true);
    dots->setEmitting(true);
    frameOf(0.3f);
    // The ids are copied out first because the particle list goes away with the system.
    std::vector<ViewId> ids;
    for (cDot* dot : dots->getParticles())
        ids.push_back(dot->getId());
    ASSERT_EQ(ids.size(), 3u);
    delete dots;
    for (ViewId id : ids)
        EXPECT_TRUE(alive(id)) << "not deleted inside the destructor";
    // This carries out the deferred deletions, so the dots die here and not at the delete above.
    cScavenger::freeAll();
    for (ViewId id : ids)
        EXPECT_FALSE(alive(id));
}

// Count mode asked a generator that yielded nothing again and again inside
// one frame, for ever.
TEST_F(ParticleSystem, AGeneratorYieldingNothingEndsCountModeWithinTheFrame)
{
    g_yield = false;
    cDots* dots = system(10.0f);
    dots->setParticlesNum(5);
    // No mode is set here: the test relies on a new system starting in count mode.
    dots->setEmitting(true);
    frameOf(1.0f);
    EXPECT_FALSE(dots->isEmitting());
    EXPECT_TRUE(dots->getParticles().empty());
    delete dots;
}

// A negative frequency gave a negative period, so that every loop took time
// away by adding it and never ended.
TEST_F(ParticleSystem, AFrequencyNotAboveZeroEmitsNothing)
{
    for (Float frequency : {0.0f, -5.0f})
    {
        for (Bool endless : {false, true})
        {
            for (UInt mode : {UInt(cDots::MODE_COUNT), UInt(cDots::MODE_TIME)})
            {
                SCOPED_TRACE(testing::Message() << frequency << " " << endless << " " << mode);
                cDots* dots = system(frequency);
                dots->setEndless(endless);
                dots->setMode(mode);
                dots->setParticlesNum(3);
                dots->setDuration(1.0f);
                dots->setEmitting(true);
                for (int i = 0; i < 5; ++i)
                    frameOf(1.0f);
                EXPECT_TRUE(dots->getParticles().empty());
                // Stronger than the empty list: no dot was ever created, not even one removed
                // again. The count is not reset between combinations, so it covers all those run
                // so far.
                EXPECT_EQ(g_made, 0);
                delete dots;
            }
        }
    }
    // The same rule must hold when a valid frequency is replaced later through the setter.
    cDots* dots = system(10.0f);
    dots->setFrequency(-5.0f);
    dots->setEndless(true);
    dots->setEmitting(true);
    frameOf(1.0f);
    EXPECT_TRUE(dots->getParticles().empty());
    delete dots;
}

}  // namespace
}  // namespace EffectsTest
