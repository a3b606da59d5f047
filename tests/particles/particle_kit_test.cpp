// The particle kit on its own, on a device that records what it is asked:
// emission from rate and bursts, the end of a life, the most particles
// alive, moves split into slices of at most 0.05 s, reset, repeatable runs
// from one seed, the drawing in batches, and effect files that are not valid.

#include <gtest/gtest.h>

#include <cmath>
#include <cstring>

#include "base/random.h"
#include "particle_kit_support.h"
#include "particles/particle_emitter.h"

namespace ParticleKitTest
{

namespace
{

// Feeds effect texts to the kit and compares the particles, the recorded device calls or the error
// messages that come out. Most tests build an sKit, make an emitter from a text, step it with
// run() or with direct move() calls, and read the particles back through concrete() and alive().
// Where two runs are compared, the seed is set just before the emitter is made and the emitter is
// moved to its end before the next seed, since both runs have to draw the same random numbers. The
// file errors need no emitter: errorOf() turns a failed load into its message.
const cParticleEmitter& concrete(const EmitterPtr& _emitter)
{
    // The cast is unchecked, so it holds only for emitters made by the kit's own library; another
    // iParticleEmitter passed in here would be undefined behaviour.
    return static_cast<const cParticleEmitter&>(*_emitter);
}

std::size_t alive(const EmitterPtr& _emitter, std::size_t _layer = 0)
{
    return concrete(_emitter).getParticles(_layer).size();
}

// Runs the emitter for _seconds in slices of _slice from the clock _from.
void run(EmitterPtr& _emitter, float _from, float _seconds, float _slice = 0.05f,
         bool _emit = true)
{
    // Rounded, not cut off: 0.95 / 0.05 in floats can fall just below 19, and truncating would
    // lose a slice. A length that is not a multiple of the slice is rounded to the nearest count.
    const int steps = int(std::lround(_seconds / _slice));
    for (int i = 0; i < steps; ++i)
    {
        // Worked out from the index instead of summed, so rounding errors do not pile up in the
        // clock that burst times are compared with.
        const float time = _from + _slice * float(i);
        _emitter->prepare(time, _slice);
        // The emitter point is fixed at (100, 50); the burst test expects its particles there.
        _emitter->move(time, _slice, 100.0f, 50.0f, 0.0f, _emit);
    }
}

// Only the kit's own exception is turned into text; another type passes through and fails the
// test. A text that loads gives "(no error)", which contains none of the expected messages, so a
// bad file that is accepted fails too.
std::string errorOf(sKit& _kit, const std::string& _text)
{
    try
    {
        _kit.load(_text);
    }
    catch (const cParticleException& _error)
    {
        return _error.getExceptionMessage();
    }
    return "(no error)";
}

}  // namespace

TEST(PyroLibrary, IsMadeOnlyForItsVersionAndMakesItsVertexBufferThroughTheDevice)
{
    EXPECT_THROW(createParticleLibrary(PARTICLE_KIT_VERSION + 1, 0), cParticleException);

    // Flags 0: screen positions, colour, one texture set, 28 bytes.
    sKit kit;
    EXPECT_EQ(kit.library->getMaxQuads(), 512);
    // Four corners for each of the 512 quads, 2048 vertices in one buffer that exists as soon as
    // the kit is set up.
    EXPECT_EQ(kit.record.vertex_count, 4 * 512);
    EXPECT_EQ(kit.record.vertex_flags, 0x1000D);
    EXPECT_EQ(kit.record.vertex_size, 28);

    // Without the fourth position float a vertex is three floats, a colour and two texture floats:
    // 12 + 4 + 8 = 24 bytes.
    sKit world_positions(1);
    EXPECT_EQ(world_positions.record.vertex_flags, 0x10009);
    EXPECT_EQ(world_positions.record.vertex_size, 24);

    sRecord record;
    cRecordingDevice refusing(record);
    refusing.fail_vertex_buffer = true;
    // Made by hand because init is meant to throw here. ADD_FAILURE and the EXPECT checks do not
    // leave the test, so the library is destroyed on either path.
    iParticleLibrary* library = createParticleLibrary(PARTICLE_KIT_VERSION, 0);
    try
    {
        library->init(&refusing, 0);
        ADD_FAILURE() << "no error";
    }
    catch (const Drawing::cParticleDeviceException& _error)
    {
        EXPECT_STREQ(_error.getExceptionMessage(), "Can't particles vertex buffer");
        EXPECT_EQ(_error.getResult(), -5);
    }
    destroyParticleLibrary(library);
}

TEST(PyroFile, NamesItsPrototypesAndMakesEmittersOnlyOfThoseNames)
{
    sKit kit;
    iEffectFile* file = kit.load(
        "<pyro><emitter name=\"first\"><layer life=\"1 1\" size=\"1 1\"/></emitter>"
        "<emitter name=\"second\"><layer life=\"1 1\" size=\"1 1\"/></emitter></pyro>");
    ASSERT_EQ(file->getEmitterCount(), 2);
    EXPECT_STREQ(file->getEmitterPrototype(0)->getName(), "first");
    EXPECT_STREQ(file->getEmitterPrototype(1)->getName(), "second");
    // An index out of range, above or below, gives null, while an unknown or null name further
    // down throws.
    EXPECT_EQ(file->getEmitterPrototype(2), nullptr);
    EXPECT_EQ(file->getEmitterPrototype(-1), nullptr);
    EmitterPtr emitter(file->createEmitter("second"));
    EXPECT_NE(emitter, nullptr);
    EXPECT_THROW(file->createEmitter("third"), cParticleException);
    EXPECT_THROW(file->createEmitter(nullptr), cParticleException);
}

TEST(PyroEmitter, BurstsAndRateBearParticlesAtTheEmitterPoint)
{
    sKit kit;
    Engine::srand(7);
    // A life of 10 s outlasts the 2 s simulated and the maximum of 1000 is out of reach, so the
    // counts below depend on emission alone.
    EmitterPtr emitter(kit.emitter(effect(
        "life=\"10 10\" size=\"4 4\" rate=\"20\" max=\"1000\"",
        "<burst time=\"0\" count=\"30\"/><burst time=\"0.52\" count=\"5\"/>")));
    run(emitter, 0.0f, 0.05f);
    // The burst at 0 and one from the rate.
    EXPECT_EQ(alive(emitter), 31u);
    // The layer has no speed, so the particles are still where they were born.
    for (const sParticle& p : concrete(emitter).getParticles(0))
    {
        EXPECT_FLOAT_EQ(p.x, 100.0f);
        EXPECT_FLOAT_EQ(p.y, 50.0f);
    }
    // 20 a second for a second, and the burst at 0.52 once.
    run(emitter, 0.05f, 0.95f);
    // The first slice bore 30 + 1; the next 19 slices bear one each, and the burst at 0.52 falls
    // into the slice from 0.50 to 0.55: 31 + 19 + 5 = 55.
    EXPECT_EQ(alive(emitter), 30u + 20u + 5u);
    // Not emitting: nothing new, nothing owed.
    run(emitter, 1.0f, 1.0f, 0.05f, false);
    EXPECT_EQ(alive(emitter), 55u);
}

TEST(PyroEmitter, ParticlesDieAtTheEndOfTheirLife)
{
    sKit kit;
    EmitterPtr emitter(kit.emitter(effect("life=\"0.3 0.3\" size=\"4 4\" speed=\"10 10\"",
                                          "<burst time=\"0\" count=\"10\"/>")));
    // Five slices leave the clock at 0.25, short of the life of 0.3; the two after them take it to
    // 0.35 and the particles are gone.
    run(emitter, 0.0f, 0.25f);
    EXPECT_EQ(alive(emitter), 10u);
    run(emitter, 0.25f, 0.1f);
    EXPECT_EQ(alive(emitter), 0u);
}

TEST(PyroEmitter, NeverHoldsMoreThanItsMaximum)
{
    sKit kit;
    EmitterPtr emitter(kit.emitter(effect("life=\"5 5\" size=\"4 4\" rate=\"100\" max=\"40\"",
                                          "<burst time=\"0\" count=\"25\"/>")));
    run(emitter, 0.0f, 0.05f);
    // The burst of 25 and 100 * 0.05 = 5 from the rate, still below the maximum.
    EXPECT_EQ(alive(emitter), 30u);
    // Two seconds would bear 200 more, and with a life of 5 s none dies to make room, so the count
    // can only stop at the maximum.
    run(emitter, 0.05f, 2.0f);
    EXPECT_EQ(alive(emitter), 40u);
}

TEST(PyroEmitter, ALongMoveIsSimulatedInSlicesOfAtMostAFiftieth)
{
    // Gravity makes the result depend on the step: one step of 0.2 s would
    // put the particles elsewhere than four of 0.05 s.
    const std::string text = effect(
        "life=\"3 3\" size=\"4 4\" speed=\"50 80\" angle=\"0 360\" gravity=\"0 400\" spin=\"-90 90\"",
        "<burst time=\"0\" count=\"5\"/><burst time=\"0.12\" count=\"3\"/>");
    sKit kit;
    Engine::srand(11);
    EmitterPtr whole(kit.emitter(text));
    whole->prepare(0.0f, 0.2f);
    // One call of 0.2 s, which the emitter has to divide itself. The burst at 0.12 lies inside the
    // third slice, so bursts must be looked up slice by slice, not once for the whole call.
    whole->move(0.0f, 0.2f, 100.0f, 50.0f, 0.0f, true);
    // Seeded again only after the first emitter is done; interleaved moves would share one run of
    // random numbers and the two could not match.
    Engine::srand(11);
    EmitterPtr sliced(kit.emitter(text));
    run(sliced, 0.0f, 0.2f);

    const auto& a = concrete(whole).getParticles(0);
    const auto& b = concrete(sliced).getParticles(0);
    // Both bursts, 5 + 3. The sizes are asserted because the loop indexes both lists.
    ASSERT_EQ(a.size(), 8u);
    ASSERT_EQ(b.size(), a.size());
    for (std::size_t i = 0; i < a.size(); ++i)
    {
        // Exact equality, not a tolerance: the same slices with the same numbers must do the same
        // arithmetic in the same order.
        EXPECT_EQ(a[i].x, b[i].x) << i;
        EXPECT_EQ(a[i].y, b[i].y) << i;
        EXPECT_EQ(a[i].age, b[i].age) << i;
        EXPECT_EQ(a[i].angle, b[i].angle) << i;
    }
    // A slice of nothing, or of no number, moves nothing.
    const float before = a[0].y;
    whole->move(0.2f, 0.0f, 0.0f, 0.0f, 0.0f, true);
    // NaN fails every ordered comparison, so a guard that only tests for a length of 0 or less
    // would let it through and spoil the positions.
    whole->move(0.2f, std::nanf(""), 0.0f, 0.0f, 0.0f, true);
    EXPECT_EQ(concrete(whole).getParticles(0)[0].y, before);
}

TEST(PyroEmitter, ResetDropsEveryParticleAndWhatTheRateOwed)
{
    sKit kit;
    EmitterPtr emitter(kit.emitter(effect("life=\"5 5\" size=\"4 4\" rate=\"10\"",
                                          "<burst time=\"0\" count=\"4\"/>")));
    // 0.09 s at 10 a second owes 0.9 of a particle.
    emitter->move(0.0f, 0.09f, 0.0f, 0.0f, 0.0f, true);
    EXPECT_EQ(alive(emitter), 4u);
    emitter->reset();
    EXPECT_EQ(alive(emitter), 0u);
    // This move owes 0.2 by itself; with the 0.9 left from before the reset it would come to 1.1
    // and bear a particle. The clock at 0.5 is past the burst, so that adds nothing either.
    emitter->move(0.5f, 0.02f, 0.0f, 0.0f, 0.0f, true);
    EXPECT_EQ(alive(emitter), 0u);
    // A new life: the burst at 0 comes again.
    emitter->move(0.0f, 0.02f, 0.0f, 0.0f, 0.0f, true);
    EXPECT_EQ(alive(emitter), 4u);
}

TEST(PyroEmitter, TheSameSeedGivesTheSameParticles)
{
    const std::string text = effect("life=\"1 2\" size=\"4 4\" speed=\"10 90\" spin=\"-90 90\"",
                                    "<burst time=\"0\" count=\"20\"/>");
    sKit kit;
    // Seeds, makes and moves in that order, so everything random about the particles comes from
    // _seed. The values go into one flat list, and comparing lists covers count, order and numbers
    // at once.
    auto positions = [&](unsigned _seed) {
        Engine::srand(_seed);
        EmitterPtr emitter(kit.emitter(text));
        // Half a second is below the shortest life of 1 s, so all 20 particles are still there to
        // compare.
        run(emitter, 0.0f, 0.5f);
        std::vector<float> result;
        for (const sParticle& p : concrete(emitter).getParticles(0))
        {
            result.push_back(p.x);
            result.push_back(p.y);
            result.push_back(p.life);
        }
        return result;
    };
    const std::vector<float> first = positions(5);
    EXPECT_EQ(positions(5), first);
    // Without this, a kit that ignored the seed and used fixed numbers would pass the check above.
    EXPECT_NE(positions(6), first);
}

TEST(PyroEmitter, DrawsEachLayerWithItsBlendingInBatchesOfTheLibrarysSize)
{
    sKit kit;
    EmitterPtr emitter(kit.emitter(
        "<pyro><emitter name=\"e\">"
        "<layer life=\"5 5\" size=\"4 4\" max=\"600\" alpha=\"1 0\" color=\"FF8000 0080FF\">"
        "<burst time=\"0\" count=\"600\"/></layer>"
        "<layer life=\"5 5\" size=\"2 2\" blend=\"additive\"><burst time=\"0\" count=\"3\"/></layer>"
        "<layer life=\"5 5\" size=\"2 2\"/>"
        "</emitter></pyro>"));
    emitter->move(0.0f, 0.01f, 0.0f, 0.0f, 0.0f, true);
    // Drops what was recorded while the kit and the emitter were set up, leaving only the calls of
    // render().
    kit.record.calls.clear();
    emitter->render();
    // The third layer has no particles and draws nothing.
    const std::vector<std::string> want = {
        "setRenderState 0 1", "setBlendFunc 4 5", "setTexture 0 none", "drawQuads 0 512",
        "drawQuads 0 88",     "setRenderState 0 1", "setBlendFunc 4 1", "setTexture 0 none",
        "drawQuads 0 3"};
    // The 600 particles go out as 512 + 88. Both batches start at quad 0 of the same buffer, and
    // the states are set once for the layer, not again for its second batch.
    EXPECT_EQ(kit.record.calls, want);
}

TEST(PyroEmitter, PlacesItsQuadsAtScaleAndOffsetWithColourAndAlphaOverLife)
{
    sKit kit;
    EmitterPtr emitter(kit.emitter(effect(
        "life=\"1 1\" size=\"10 20\" color=\"FF0000 0000FF\" alpha=\"1 0\"",
        "<burst time=\"0\" count=\"1\"/>")));
    // Born at the end of the first move, half its life on after the second:
    // size 15, colour and alpha half way.
    emitter->move(0.0f, 0.01f, 100.0f, 50.0f, 0.0f, true);
    // Not emitting, and without speed, so the single particle only ages and stays at (100, 50).
    emitter->move(0.01f, 0.5f, 100.0f, 50.0f, 0.0f, false);
    // Scale 2 around the emitter point, 10 to the right (the engine's
    // offset for position (100, 50), scale 2 and offset (10, 0)).
    emitter->setScale(2.0f);
    // The scale is applied first and the offset added after it: 100 * 2 - 90 = 110 and 50 * 2 - 50
    // = 50 is the quad's centre. Size 15 at scale 2 is 30 wide, so x runs from 95 to 125.
    emitter->setOffset(-90.0f, -50.0f, 0.0f);
    emitter->render();
    ASSERT_EQ(kit.record.draws.size(), 1u);
    const std::vector<unsigned char>& bytes = kit.record.draws[0];
    ASSERT_EQ(bytes.size(), 4u * 28u);
    struct sVertex
    {
        float x, y, z, rhw;
        std::uint32_t color;
        float u, v;
    };
    // Padding in the struct would shift the fields against the recorded bytes, and the copy below
    // would read the wrong values.
    static_assert(sizeof(sVertex) == 28);
    sVertex v[4];
    std::memcpy(v, bytes.data(), sizeof(v));
    // Corners around the quad: top-left, top-right, bottom-right, bottom-left.
    const float want[4][4] = {{95, -15, 0, 0}, {125, -15, 1, 0}, {125, 15, 1, 1}, {95, 15, 0, 1}};
    for (int i = 0; i < 4; ++i)
    {
        EXPECT_NEAR(v[i].x, want[i][0], 1e-3f) << i;
        // The y values in the table are relative to the centre, so its 50 is added here: -15
        // becomes 35.
        EXPECT_NEAR(v[i].y + 0.0f, want[i][1] + 50.0f, 1e-3f) << i;
        EXPECT_EQ(v[i].u, want[i][2]) << i;
        EXPECT_EQ(v[i].v, want[i][3]) << i;
        EXPECT_EQ(v[i].z, 0.0f);
        EXPECT_EQ(v[i].rhw, 1.0f);
        // Half way, each channel within a step of 0x80 (the age is a sum of
        // slices); green stays 0.
        for (int shift : {0, 16, 24})
            EXPECT_NEAR(int((v[i].color >> shift) & 0xFF), 0x80, 1) << std::hex << v[i].color;
        EXPECT_EQ((v[i].color >> 8) & 0xFF, 0u);
    }
}

TEST(PyroEffectFile, ABadFileEndsInAnErrorThatNamesWhatIsWrong)
{
    struct sCase
    {
        std::string text;
        std::string message;
    };
    // Each message is a part of the expected error, so wording around it may change. 1e99 is well
    // formed but beyond a float and must be reported like a word, not become infinity.
    const sCase cases[] = {
        {"", "the file is empty"},
        {"<pyro><emitter name=\"a\"><layer life=\"1 1\" size=\"1 1\"/></emitter>",
         "Invalid particle effect: "},
        {"<pyro><emitter name=\"a\"><layer life=\"1 1\" size=\"1 1\"", "Invalid particle effect: "},
        {"<pyro/>", "no \"emitter\" element"},
        {"<pyro><emitter><layer life=\"1 1\" size=\"1 1\"/></emitter></pyro>",
         "emitter 1: missing attribute \"name\""},
        {"<pyro><emitter name=\"a\"/></pyro>", "emitter \"a\": no \"layer\" element"},
        {"<pyro><emitter name=\"a\"><layer life=\"1 1\" size=\"1 1\"/></emitter>"
         "<emitter name=\"a\"><layer life=\"1 1\" size=\"1 1\"/></emitter></pyro>",
         "taken by an earlier emitter"},
        {"<pyro><emitter name=\"a\"><layer life=\"1 1\" size=\"1 1\"/><glow/></emitter></pyro>",
         "only \"layer\" elements"},
        {effect("size=\"1 1\""), "layer 1: missing attribute \"life\""},
        {effect("life=\"1 1\""), "missing attribute \"size\""},
        {effect("life=\"0 1\" size=\"1 1\""), "\"life\" must be above 0"},
        {effect("life=\"2 1\" size=\"1 1\""), "minimum above its maximum"},
        {effect("life=\"1\" size=\"1 1\""), "\"life\" needs 2 numbers"},
        {effect("life=\"1 x\" size=\"1 1\""), "has \"x\", which is not a number"},
        {effect("life=\"1 1e99\" size=\"1 1\""), "which is not a number"},
        {effect("life=\"1 1\" size=\"1 1\" rate=\"-1\""), "\"rate\" is below 0"},
        {effect("life=\"1 1\" size=\"1 1\" blend=\"glow\""), "\"blend\" must be"},
        {effect("life=\"1 1\" size=\"1 1\" color=\"FFFFFF GG0000\""), "not RRGGBB"},
        {effect("life=\"1 1\" size=\"1 1\" color=\"FFFFFF\""), "two colours"},
        {effect("life=\"1 1\" size=\"1 1\" alpha=\"0 1.5\""), "from 0 to 1"},
        {effect("life=\"1 1\" size=\"1 1\" max=\"0\""), "\"max\" must be a whole number"},
        {effect("life=\"1 1\" size=\"1 1\" max=\"2.5\""), "\"max\" must be a whole number"},
        {effect("life=\"1 1\" size=\"1 1\" colour=\"FFFFFF FFFFFF\""),
         "unknown attribute \"colour\""},
        {effect("life=\"1 1\" size=\"1 1\"", "<burst time=\"0\"/>"),
         "burst 1: missing attribute \"count\""},
        {effect("life=\"1 1\" size=\"1 1\"", "<burst time=\"-1\" count=\"1\"/>"), "below 0"},
        {effect("life=\"1 1\" size=\"1 1\"", "<spark/>"), "only \"burst\" elements"},
        {">binary", "not an XML text"},
    };
    // One kit loads all the bad texts in turn, so a failed load must also leave the library fit
    // for the next one.
    sKit kit;
    for (const sCase& c : cases)
    {
        const std::string error = errorOf(kit, c.text);
        EXPECT_NE(error.find(c.message), std::string::npos)
            << "file: " << c.text << "\nerror: " << error;
    }
    // A file larger than the kit reads is refused, not cut short.
    std::string huge = effect("life=\"1 1\" size=\"1 1\"");
    // The spaces go in front of the root element, where XML allows them, so the size is the only
    // reason to refuse the text. They fill the limit alone, and the effect itself takes the file
    // over it.
    huge.insert(huge.find("<pyro>"), std::string(kMaxEffectFileSize, ' '));
    EXPECT_NE(errorOf(kit, huge).find("larger than"), std::string::npos);
}

}  // namespace ParticleKitTest
