// The particle-effect view on the Null device with the game's own effect
// files (data/Effects, their textures drawn by the build): how a frame's
// time is cut into emitter slices, the lives of a run and how they end, the
// shared particle files and their cache, copies, and what the logic's draw
// hands to the graphics object. A recording emitter wraps the real one to
// see every slice, reset and draw.

#include <fstream>
#include <iterator>

#include "control_test_support.h"
#include "files/file_manager.h"
#include "files/xml.h"
#include "support/test_paths.h"
#include "ui/pyro_effect.h"
#include "ui/pyro_file.h"

using namespace ui_test;

namespace
{

// Opened in binary mode so that texture bytes arrive unchanged. A file that cannot be opened gives
// an empty string and no error here, so a missing build output shows up later.
std::string readFile(const std::string& _path)
{
    std::ifstream in(_path, std::ios::binary);
    return std::string(std::istreambuf_iterator<char>(in), std::istreambuf_iterator<char>());
}

struct sSlice
{
    Float clock;
    Float slice;
};

// Entry i of moves and entry i of points come from the same move call. The log must outlive the
// effect that writes to it, so the tests declare it first.
struct sEmitterLog
{
    std::vector<sSlice> prepares;
    std::vector<sSlice> moves;
    std::vector<Vector3> points;
    int resets = 0;
    int renders = 0;
};

// Passes every call on to the real emitter and writes it down first.
class cRecordingEmitter : public Engine::Particles::iParticleEmitter
{
public:
    cRecordingEmitter(Engine::Particles::iParticleEmitter* _inner, sEmitterLog* _log)
        : m_inner(_inner), m_log(_log)
    {
    }
    void prepare(float _time, float _slice) override
    {
        m_log->prepares.push_back({_time, _slice});
        m_inner->prepare(_time, _slice);
    }
    void move(float _time, float _slice, float _x, float _y, float _z, bool _emit) override
    {
        m_log->moves.push_back({_time, _slice});
        m_log->points.push_back(Vector3(_x, _y, _z));
        m_inner->move(_time, _slice, _x, _y, _z, _emit);
    }
    void reset() override
    {
        ++m_log->resets;
        m_inner->reset();
    }
    void setScale(float _scale) override { m_inner->setScale(_scale); }
    void setOffset(float _x, float _y, float _z) override { m_inner->setOffset(_x, _y, _z); }
    void render() override
    {
        ++m_log->renders;
        m_inner->render();
    }
    // The inner emitter goes first, because m_inner cannot be read once this object has deleted
    // itself. The self-delete requires a recorder made with new, as in record.
    void destroy() override
    {
        m_inner->destroy();
        delete this;
    }

private:
    Engine::Particles::iParticleEmitter* m_inner;
    sEmitterLog* m_log;
};

class cTestEffect : public cPyroEffect
{
public:
    using cPyroEffect::cPyroEffect;
    ~cTestEffect() noexcept(false) override
    {
        if (deleted)
            *deleted = true;
    }
    // From now on every emitter call is written into _log.
    void record(sEmitterLog& _log)
    {
        m_emitter = new cRecordingEmitter(m_emitter, &_log);
        // The draw record holds a second pointer to the emitter. Both must name the recorder, or
        // calls made through one of them would miss the log.
        m_pyro_data.emitter = m_emitter;
    }
    // This setter and the next write the members directly and recompute nothing, so they have to
    // be called before start, which works out the life from them.
    void setLiveTime(Float _time) { m_live_time = _time; }
    void setTimeOffset(Float _time) { m_time_offset = _time; }
    bool* deleted = nullptr;
};

class PyroEffects : public ControlWorld
{
protected:
    void beforeStart() override
    {
        for (const char* name : {"Effects/sparkle.pyro", "Effects/steam.pyro", "Effects/smoke.pyro",
                                 "Effects/sparkle.xml", "Effects/steam.xml", "Effects/smoke.xml",
                                 "Textures/Particles/spark.png", "Textures/Particles/puff.png"})
            world.writeData(name, readFile(TestSupport::dataOut() + "/" + name));
        world.writeData("effects.xml", readFile(TestSupport::fixtures() +
                                                "/" KORVANE_UI_FIXTURE_FOLDER "/effects.xml"));
    }
    iXML* element(const char* _name) { return layoutElement("effects.xml", _name); }
    // A shown, enabled effect of the sparkle file with every emitter call
    // written down.
    cTestEffect* recordedEffect(const char* _element, sEmitterLog& _log, cView* _parent = nullptr)
    {
        // With a parent the effect belongs to that view and goes with it; without one the caller
        // deletes it. The load comes before record, since it makes the emitter that record wraps.
        auto* effect = new cTestEffect(_parent);
        effect->loadXML(element(_element));
        effect->record(_log);
        return effect;
    }
    void drawingStep()
    {
        m_timer->setDrawFrame(true);
        step();
    }

};

void expectSlices(const std::vector<sSlice>& _got, const std::vector<sSlice>& _want)
{
    // A fatal assertion leaves this helper and not the calling test. It keeps the loop from
    // reading past the end of a shorter list.
    ASSERT_EQ(_got.size(), _want.size());
    for (std::size_t i = 0; i < _want.size(); ++i)
    {
        SCOPED_TRACE("slice " + std::to_string(i));
        EXPECT_NEAR(_got[i].clock, _want[i].clock, 1e-6f);
        EXPECT_NEAR(_got[i].slice, _want[i].slice, 1e-6f);
    }
}

// A frame is cut into slices of 0.05 s with the remainder last: 0.12 s gives 0.05, 0.05 and 0.02,
// starting at clocks 0, 0.05 and 0.1. The rows at 0.017 and 0.016 s lie on the two sides of the
// default TimeDelta.
TEST_F(PyroEffects, AFrameIsSteppedInSlicesOfAtMostAFiftieth)
{
    struct sRow
    {
        Float frame;
        std::vector<sSlice> slices;
    };
    const sRow rows[] = {
        {0.2f, {{0.0f, 0.05f}, {0.05f, 0.05f}, {0.1f, 0.05f}, {0.15f, 0.05f}}},
        {0.12f, {{0.0f, 0.05f}, {0.05f, 0.05f}, {0.1f, 0.02f}}},
        {0.05f, {{0.0f, 0.05f}}},
        {0.017f, {{0.0f, 0.017f}}},
        // Below TimeDelta: only gathered.
        {0.016f, {}},
    };
    for (const sRow& row : rows)
    {
        SCOPED_TRACE("frame " + std::to_string(row.frame));
        sEmitterLog log;
        std::unique_ptr<cTestEffect> effect(recordedEffect("Endless", log));
        effect->setPosition(Vector2(30.0f, 40.0f));
        effect->start(false);
        effect->advance(row.frame);
        expectSlices(log.prepares, row.slices);
        expectSlices(log.moves, row.slices);
        for (const Vector3& point : log.points)
            EXPECT_EQ(point, Vector3(30.0f, 40.0f, 0.0f)) << "born at the emitter point";
        // Gathered time is held or spent as a whole. After 0.016 s it stands in the accumulator
        // and the clock is still 0; after 0.12 s the accumulator is empty and the clock reads
        // 0.12.
        if (row.slices.empty())
        {
            EXPECT_FLOAT_EQ(effect->getAccumulatedTime(), row.frame);
            EXPECT_EQ(effect->getPyroData().time, 0.0f);
        }
        else
        {
            EXPECT_EQ(effect->getAccumulatedTime(), 0.0f);
            EXPECT_FLOAT_EQ(effect->getPyroData().time, row.frame);
        }
    }
}

// Three frames of 0.005 s make 0.015 s, which is below the TimeDelta of 0.017 s; the fourth makes
// 0.02 s and moves the emitter. The life does not wait for that: eight frames take 0.04 s from it.
TEST_F(PyroEffects, AtTwoHundredFramesASecondEveryFourthFrameStepsWhileTheLifeShrinksEachFrame)
{
    sEmitterLog log;
    std::unique_ptr<cTestEffect> effect(recordedEffect("Endless", log));
    ASSERT_FLOAT_EQ(effect->getTimeDelta(), 0.017f) << "the default";
    effect->start(false, 1.0f);
    for (int frame = 1; frame <= 8; ++frame)
    {
        SCOPED_TRACE("frame " + std::to_string(frame));
        const Float life = effect->getRemainingLife();
        effect->advance(0.005f);
        EXPECT_LT(effect->getRemainingLife(), life);
        // Integer division gives the expected count: 0 for frames 1 to 3, 1 for 4 to 7 and 2 for
        // 8.
        EXPECT_EQ(log.moves.size(), std::size_t(frame / 4));
    }
    ASSERT_EQ(log.moves.size(), 2u);
    EXPECT_NEAR(log.moves[0].slice, 0.02f, 1e-6f);
    EXPECT_NEAR(log.moves[1].clock, 0.02f, 1e-6f);
    EXPECT_NEAR(log.moves[1].slice, 0.02f, 1e-6f);
    EXPECT_NEAR(effect->getRemainingLife(), 0.96f, 1e-5f);
}

// The time given to start holds for the first life alone. With advances of 0.5 s, a life of 3 s
// ends after 6 of them and the next ones, at the layout's 5 s, after 10.
TEST_F(PyroEffects, ALoopingEffectLivesTheStartTimeThenLiveTimeWithTheEmitterResetEachLife)
{
    sEmitterLog log;
    std::unique_ptr<cTestEffect> effect(recordedEffect("Looping", log));
    ASSERT_EQ(effect->getLiveTime(), 5.0f);
    effect->start(false, 3.0f);
    int steps = 0;
    // Counts the advances up to the next emitter reset, which marks the end of a life. The limit
    // of 100 turns a reset that fails to come into a wrong count instead of an endless loop.
    auto stepsToNextReset = [&]
    {
        const int resets = log.resets;
        int taken = 0;
        while (log.resets == resets && taken < 100)
        {
            // Sums of 0.5 are exact in binary floating point, so the exact comparisons below hold.
            effect->advance(0.5f);
            ++taken;
        }
        return taken;
    };
    steps = stepsToNextReset();
    EXPECT_EQ(steps, 6) << "3 s";
    EXPECT_EQ(effect->getRemainingLife(), 5.0f);
    EXPECT_EQ(effect->getPyroData().time, 0.0f) << "a new life starts the clock again";
    EXPECT_TRUE(effect->getPyroData().changed);
    EXPECT_TRUE(effect->isRunning());
    steps = stepsToNextReset();
    EXPECT_EQ(steps, 10) << "5 s, not the time given to start";
    steps = stepsToNextReset();
    EXPECT_EQ(steps, 10);
}

TEST_F(PyroEffects, TimeOffsetRunsAheadAtStartAndShortensTheLife)
{
    {
        SCOPED_TRACE("LiveTime 2, TimeOffset 0.5");
        sEmitterLog log;
        std::unique_ptr<cTestEffect> effect(recordedEffect("Ahead", log));
        ASSERT_EQ(effect->getTimeOffset(), 0.5f);
        // The running ahead is done before start returns: 0.5 s in slices of 0.05 s makes 10
        // moves. The clock then stands at 0.5 s and the life of 2 s has 1.5 s left, as if that
        // time had been played.
        effect->start(false);
        EXPECT_EQ(log.moves.size(), 10u) << "0.5 s run ahead in slices of 0.05 s";
        EXPECT_FLOAT_EQ(effect->getPyroData().time, 0.5f);
        EXPECT_EQ(effect->getRemainingLife(), 1.5f);
        for (int i = 0; i < 5; ++i)
            effect->advance(0.25f);
        EXPECT_TRUE(effect->isRunning()) << "1.25 s of frame time";
        effect->advance(0.25f);
        EXPECT_FALSE(effect->isRunning()) << "1.5 s: the life has ended";
    }
    {
        SCOPED_TRACE("TimeOffset 0.01, below TimeDelta");
        sEmitterLog log;
        std::unique_ptr<cTestEffect> effect(recordedEffect("Once", log));
        effect->setLiveTime(2.0f);
        effect->setTimeOffset(0.01f);
        // The offset is too short for a step, so start gathers it without moving the emitter, yet
        // the life is shortened at once. The next frame adds 0.01 s, and the 0.02 s go out as one
        // slice.
        effect->start(false);
        EXPECT_TRUE(log.moves.empty());
        EXPECT_FLOAT_EQ(effect->getAccumulatedTime(), 0.01f);
        EXPECT_FLOAT_EQ(effect->getRemainingLife(), 1.99f);
        effect->advance(0.01f);
        ASSERT_EQ(log.moves.size(), 1u) << "stepped with the following frame";
        EXPECT_FLOAT_EQ(log.moves[0].slice, 0.02f);
    }
    {
        SCOPED_TRACE("TimeOffset as long as the life");
        sEmitterLog log;
        std::unique_ptr<cTestEffect> effect(recordedEffect("Once", log));
        effect->setLiveTime(2.0f);
        // An offset equal to the life leaves nothing to count down. This is not taken as a life
        // that has run out: 20 frames of 0.5 s, five times the life, leave the effect running.
        effect->setTimeOffset(2.0f);
        effect->start(false);
        for (int i = 0; i < 20; ++i)
            effect->advance(0.5f);
        EXPECT_TRUE(effect->isRunning()) << "it never ends by itself";
    }
}

// Passed through the callback's void pointer. The last three fields are written inside the
// callback, because the effect's state at that moment cannot be read back afterwards.
struct sEndWatch
{
    cTestEffect* effect = nullptr;
    sEmitterLog* log = nullptr;
    int calls = 0;
    bool running_at_call = false;
    int renders_at_call = 0;
};

void onEffectEnd(void* _watch)
{
    auto* watch = static_cast<sEndWatch*>(_watch);
    ++watch->calls;
    watch->running_at_call = watch->effect->isRunning();
    watch->renders_at_call = watch->log->renders;
}

TEST_F(PyroEffects, AnEffectThatDiscardsItselfCallsBackStopsAndIsGoneAtTheEndOfTheStep)
{
    sEmitterLog log;
    auto* screen = new cView(nullptr);
    cTestEffect* effect = recordedEffect("Once", log, screen);
    bool deleted = false;
    effect->deleted = &deleted;
    screen->show();
    screen->enable();
    sEndWatch watch;
    watch.effect = effect;
    watch.log = &log;
    // The first argument makes the effect discard itself when its life ends. Of 0.035 s, three
    // steps of 0.01 s leave 0.005 s, so the fourth step ends it.
    effect->start(true, 0.035f, &onEffectEnd, &watch);

    drawingStep();
    EXPECT_EQ(log.renders, 1) << "drawn while it plays";
    int steps = 1;
    while (watch.calls == 0 && steps < 10)
    {
        drawingStep();
        ++steps;
    }
    EXPECT_EQ(steps, 4) << "0.035 s at 0.01 s a step";
    EXPECT_EQ(watch.calls, 1);
    EXPECT_TRUE(watch.running_at_call) << "the callback runs before the effect stops";
    // Compared with the count taken inside the callback: if they are equal, no draw followed the
    // end within that step.
    EXPECT_EQ(log.renders, watch.renders_at_call) << "not drawn in the step it ended";
    EXPECT_TRUE(deleted) << "deleted at the end of the step";
    // The effect has left its parent's children, so deleting the screen below does not delete it a
    // second time.
    EXPECT_TRUE(screen->getChildren().empty());
    delete screen;
}

TEST_F(PyroEffects, AnEffectThatDoesNotLoopStopsAndStaysInTheTree)
{
    sEmitterLog log;
    auto* screen = new cView(nullptr);
    cTestEffect* effect = recordedEffect("Once", log, screen);
    ASSERT_FALSE(effect->getAnimLoop());
    screen->show();
    screen->enable();
    // Without discard the callback is not kept.
    sEndWatch watch;
    watch.effect = effect;
    watch.log = &log;
    // With false as the first argument the life of 0.025 s ends in a plain stop, in the third step
    // of 0.01 s. The five steps run past it to show that nothing follows.
    effect->start(false, 0.025f, &onEffectEnd, &watch);
    for (int i = 0; i < 5; ++i)
        drawingStep();
    EXPECT_FALSE(effect->isRunning());
    EXPECT_FALSE(effect->isPlaying());
    EXPECT_EQ(watch.calls, 0);
    EXPECT_EQ(log.resets, 0);
    EXPECT_EQ(screen->getChildren().count(effect), 1u);
    EXPECT_TRUE(effect->isAbsoluteVisible());
    const int renders = log.renders;
    drawingStep();
    EXPECT_EQ(log.renders, renders) << "a stopped effect is not drawn";

    // A new start runs again from clock 0, with the particles left as they were.
    const std::size_t moves = log.moves.size();
    effect->start(false);
    EXPECT_TRUE(effect->isPlaying());
    // One step of 0.01 s can stay below the TimeDelta, so two are made. The old size of the log is
    // the index of the new run's first move.
    drawingStep();
    drawingStep();
    ASSERT_GT(log.moves.size(), moves);
    EXPECT_EQ(log.moves[moves].clock, 0.0f);
    EXPECT_EQ(log.resets, 0);
    delete screen;
}

TEST_F(PyroEffects, AHiddenOrDisabledEffectKeepsItsStateAndIsNeitherSteppedNorDrawn)
{
    sEmitterLog log;
    auto* screen = new cView(nullptr);
    cTestEffect* effect = recordedEffect("Once", log, screen);
    screen->show();
    screen->enable();
    effect->start(false, 1.0f);
    drawingStep();
    const Float life = effect->getRemainingLife();
    const int renders = log.renders;
    // The screen is disabled and not the effect, since isPlaying depends on the parents too. The
    // steps taken meanwhile leave the life untouched, so it goes on from the same value once the
    // screen is enabled again.
    screen->disable();
    EXPECT_FALSE(effect->isPlaying());
    drawingStep();
    drawingStep();
    EXPECT_EQ(effect->getRemainingLife(), life);
    EXPECT_EQ(log.renders, renders) << "shown but not enabled along its parents";
    screen->enable();
    drawingStep();
    EXPECT_LT(effect->getRemainingLife(), life);
    EXPECT_EQ(log.renders, renders + 1);
    delete screen;
}

TEST_F(PyroEffects, EffectsNamingOneFileShareItAndHaveEmittersOfTheirOwn)
{
    EXPECT_EQ(getPyroFileCount(), 0u);
    cPyroEffect first(nullptr, "Effects/sparkle.xml");
    cPyroEffect second(nullptr, "Effects/sparkle.xml");
    cPyroEffect extra(nullptr);
    extra.loadXML(element("ExtraWord"));
    EXPECT_EQ(extra.getPyroFileName(), "Effects/sparkle.pyro") << "the first word only";
    EXPECT_EQ(getPyroFileCount(), 1u) << "loaded once";
    ASSERT_NE(first.getPyroFile(), nullptr);
    EXPECT_EQ(first.getPyroFile(), second.getPyroFile());
    EXPECT_EQ(first.getPyroFile(), extra.getPyroFile());
    ASSERT_NE(first.getEmitter(), nullptr);
    // The file is shared, but an emitter carries the state of one run; with a common emitter the
    // two effects would move each other's particles.
    EXPECT_NE(first.getEmitter(), second.getEmitter());
    EXPECT_EQ(first.getPyroData().emitter, first.getEmitter());

    cPyroEffect steam(nullptr, "Effects/steam.xml");
    cPyroEffect smoke(nullptr, "Effects/smoke.xml");
    EXPECT_EQ(getPyroFileCount(), 3u);
    EXPECT_EQ(smoke.getPyroData().scale, 1.2f);
    EXPECT_TRUE(steam.getAnimLoop());
    EXPECT_EQ(steam.getLiveTime(), 0.0f);
}

TEST_F(PyroEffects, TheCacheForgetsTheFilesOfALibraryThatIsShutDown)
{
    {
        // The effect has a block of its own so that it is gone, with its emitter, before the
        // graphics object is shut down.
        cPyroEffect effect(nullptr, "Effects/sparkle.xml");
        EXPECT_EQ(getPyroFileCount(), 1u);
    }
    // A second graphics object in the same process, as the tests make them.
    world.graphics.reset();
    EXPECT_EQ(getPyroFileCount(), 0u);
    world.makeGraphics();
    cPyroEffect effect(nullptr, "Effects/sparkle.xml");
    // The same name is asked for again, so the file has to be loaded anew for the new graphics
    // object. The advance below makes the new emitter work and not merely exist.
    ASSERT_NE(effect.getEmitter(), nullptr);
    effect.start(false);
    effect.advance(0.1f);
    EXPECT_EQ(getPyroFileCount(), 1u);
}

TEST_F(PyroEffects, BadFilesRaiseTheirErrorWithTheTrailOfTheLoad)
{
    struct sRow
    {
        const char* element;
        const char* first_line;
    };
    // This is well-formed XML, so the error has to come from the contents of the layer and not
    // from the syntax.
    world.addFile("Effects/broken.pyro", "<pyro><emitter name=\"a\"><layer/></emitter></pyro>");
    const sRow rows[] = {
        {"Missing", "File \"Effects/none.pyro\" not found."},
        {"Broken", ""},
    };
    for (const sRow& row : rows)
    {
        SCOPED_TRACE(row.element);
        cPyroEffect effect(nullptr);
        const std::string error =
            GraphicsTest::errorOf([&] { effect.loadXML(element(row.element)); });
        const std::vector<std::string> lines = GraphicsTest::linesOf(error);
        ASSERT_GE(lines.size(), 2u) << error;
        // An empty first_line marks a text worded by the particle library; it is searched for one
        // word instead of being compared whole.
        if (*row.first_line)
            EXPECT_EQ(lines.front(), row.first_line);
        else
            EXPECT_NE(lines.front().find("layer"), std::string::npos)
                << "the kit's own text: " << lines.front();
        EXPECT_EQ(lines.back(), "void cPyroEffect::loadXML(iXML* xml_doc)");
        // After a failed load the effect has no emitter but can still be called: start returns
        // without beginning a run.
        EXPECT_EQ(effect.getEmitter(), nullptr);
        effect.start(false);
        EXPECT_FALSE(effect.isRunning()) << "no emitter, no run";
    }
    // The constructor that names an effect file passes the error on.
    const std::string error =
        GraphicsTest::errorOf([] { cPyroEffect(nullptr, "Effects/none.xml"); });
    EXPECT_EQ(GraphicsTest::linesOf(error).front(), "File \"Effects/none.xml\" not found.");
}

TEST_F(PyroEffects, ACopyHasItsOwnEmitterAndWaitsForItsStart)
{
    auto* screen = new cView(nullptr);
    auto* prototype = new cPyroEffect(screen);
    prototype->loadXML(element("Looping"));
    prototype->setOffset(Vector2(5.0f, 6.0f));
    prototype->setPyroScale(2.0f);
    screen->show();
    prototype->start(false);
    prototype->advance(0.1f);

    // The copy takes over the settings, the shared file, the position, the offset and the scale,
    // but not the run. Its record must point at its own emitter, or it would draw the prototype's
    // particles.
    cPyroEffect copy(*prototype);
    EXPECT_FALSE(copy.isRunning());
    EXPECT_EQ(copy.getRemainingLife(), 0.0f);
    // Whether a copy enters the draw set is settled when it is made, from the prototype's
    // visibility; hidden_copy, made after the screen was hidden, stays out.
    EXPECT_TRUE(copy.isInDrawSet()) << "shown: the prototype is visible along its parents";
    EXPECT_EQ(copy.getPyroFile(), prototype->getPyroFile());
    ASSERT_NE(copy.getEmitter(), nullptr);
    EXPECT_NE(copy.getEmitter(), prototype->getEmitter());
    EXPECT_EQ(copy.getPyroData().emitter, copy.getEmitter());
    EXPECT_EQ(copy.getPyroData().position, prototype->getPyroData().position);
    EXPECT_EQ(copy.getPyroData().offset, Vector3(5.0f, 6.0f, 0.0f));
    EXPECT_EQ(copy.getPyroData().scale, 2.0f);
    EXPECT_EQ(copy.getPyroData().time, 0.0f);
    EXPECT_EQ(copy.getLiveTime(), prototype->getLiveTime());

    screen->hide();
    cPyroEffect hidden_copy(*prototype);
    EXPECT_FALSE(hidden_copy.isInDrawSet());
    delete screen;
}

TEST_F(PyroEffects, MovingTheParentMovesTheEmitterPoint)
{
    cPicture panel(nullptr);
    auto* effect = new cPyroEffect(&panel);
    effect->loadXML(element("Looping"));
    EXPECT_EQ(effect->getPyroData().position, Vector3(100.0f, 80.0f, 0.0f));
    effect->getPyroData().changed = false;
    // The record keeps the emitter point in absolute coordinates, so a move of the parent has to
    // reach it: (100, 80) from the layout plus (10, -20) gives (110, 60). The flag was cleared by
    // hand so that this move must set it.
    panel.setPosition(Vector2(10.0f, -20.0f));
    EXPECT_EQ(effect->getPyroData().position, Vector3(110.0f, 60.0f, 0.0f));
    EXPECT_TRUE(effect->getPyroData().changed);
}

TEST_F(PyroEffects, TheLogicDrawsAPlayingEffectFromItsRecordInItsPlaceAmongTheSprites)
{
    sEmitterLog log;
    auto* below = new cPicture(nullptr);
    below->setDeep(1.0f);
    auto* above = new cPicture(nullptr);
    above->setDeep(3.0f);
    // Made last, but given depth 2 between the pictures at 1 and 3. Its place in the chunk list
    // therefore shows the order of depth and not that of creation.
    cTestEffect* effect = recordedEffect("Looping", log);
    effect->setDeep(2.0f);
    for (cView* view : std::vector<cView*>{below, above, effect})
    {
        view->show();
        view->enable();
    }
    effect->start(false);
    world.graphics->beginRender();
    UI::drawVisibleControls(&cLogic::draw);
    world.graphics->endRender();
    const std::vector<sChunk>& chunks = world.graphics->getChunks();
    ASSERT_EQ(chunks.size(), 3u);
    EXPECT_EQ(chunks[0].pyroData, nullptr);
    // The addresses are compared: the chunk points at the effect's own record, so the effect has
    // to live until the chunks are drawn.
    EXPECT_EQ(chunks[1].pyroData, &effect->getPyroData());
    EXPECT_EQ(chunks[2].pyroData, nullptr);
    EXPECT_EQ(chunks[0].primitiveCount, 2u);
    EXPECT_EQ(chunks[2].primitiveCount, 2u);
    EXPECT_EQ(log.renders, 1);

    // Stopped: neither the record nor a sprite of its own.
    effect->stop();
    world.graphics->beginRender();
    UI::drawVisibleControls(&cLogic::draw);
    world.graphics->endRender();
    EXPECT_EQ(log.renders, 1);
    for (const sChunk& chunk : world.graphics->getChunks())
        EXPECT_EQ(chunk.pyroData, nullptr);
    delete below;
    delete above;
    delete effect;
}

TEST_F(PyroEffects, TheFileAdapterAnswersItsPositionAndNothingWithoutAFile)
{
    std::unique_ptr<iFile> file(world.files->open("Effects/sparkle.pyro"));
    const std::int32_t size = std::int32_t(file->getSize());
    cFilePyro adapter(file.get());
    char bytes[10];
    EXPECT_EQ(adapter.Read(bytes, 10), 10);
    EXPECT_EQ(adapter.Tell(), 10);
    // Origin 1 counts from the current position, here 10 - 4 = 6, and origin 2 from the end. Seek
    // answers the new position.
    EXPECT_EQ(adapter.Seek(-4, 1), 6);
    EXPECT_EQ(adapter.Tell(), 6);
    EXPECT_EQ(adapter.Seek(0, 2), size);
    EXPECT_EQ(adapter.Tell(), size);
    EXPECT_EQ(adapter.Read(bytes, 10), 0);
    EXPECT_EQ(adapter.Write(bytes, 10), 0) << "a data file opened for reading";

    // Without a file these calls all answer 0, even the seek to 3, so a reader sees an empty file.
    cFilePyro empty(nullptr);
    EXPECT_EQ(empty.Read(bytes, 10), 0);
    EXPECT_EQ(empty.Write(bytes, 10), 0);
    EXPECT_EQ(empty.Seek(3, 0), 0);
    EXPECT_EQ(empty.Tell(), 0);
}

}  // namespace
