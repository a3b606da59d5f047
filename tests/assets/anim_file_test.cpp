// The animation file and its sampling: the wrap of the time into the length,
// the blend of two keys with the axis lengths restored, the parent hierarchy,
// the inverse bind matrices, and the refusal of files that would index
// outside the tracks, loop through their parents or divide by zero.

#include <cmath>

#include "asset_test_support.h"
#include "graphics/anim_file.h"

namespace AssetsTest
{

using Engine::cAnimData;
using Engine::Matrix4;

namespace
{

struct sKeyDef
{
    Matrix4 matrix;
    float time;
};

struct sTrackDef
{
    std::int32_t parent;
    std::vector<sKeyDef> keys;
};

std::vector<Byte> animFile(float _length, const std::vector<sTrackDef>& _tracks)
{
    cBytes b;
    b.tag().u32(std::uint32_t(_tracks.size())).f32(_length);
    for (const sTrackDef& track : _tracks)
    {
        b.u32(std::uint32_t(track.keys.size())).i32(track.parent);
        for (const sKeyDef& key : track.keys)
            b.matrix(key.matrix).f32(key.time);
        b.tag();
    }
    return b.bytes();
}

cAnimData parseAnim(const std::vector<Byte>& _file)
{
    cAnimData anim;
    anim.parse(_file.data(), _file.size());
    return anim;
}

sOutcome parseOutcome(const std::vector<Byte>& _file, cAnimData* _anim = nullptr)
{
    cAnimData local;
    cAnimData& anim = _anim ? *_anim : local;
    // A buffer of exactly the file's size, so a read past it is seen.
    const std::vector<Byte> exact(_file);
    return outcomeOf([&] { anim.parse(exact.data(), exact.size()); });
}

Matrix4 translation(float _x, float _y, float _z)
{
    Matrix4 m;
    m.makeTranslation(Engine::Vector3(_x, _y, _z));
    return m;
}

// Row vectors: x turns toward -z for a positive angle about the vertical axis.
Matrix4 turnY(float _degrees)
{
    const float r = _degrees * 3.14159265f / 180.0f;
    const float c = std::cos(r), s = std::sin(r);
    return Matrix4(c, 0, -s, 0, 0, 1, 0, 0, s, 0, c, 0, 0, 0, 0, 1);
}

Matrix4 turnZ(float _degrees)
{
    const float r = _degrees * 3.14159265f / 180.0f;
    const float c = std::cos(r), s = std::sin(r);
    return Matrix4(c, s, 0, 0, -s, c, 0, 0, 0, 0, 1, 0, 0, 0, 0, 1);
}

float rowLength(const Matrix4& _m, int _row)
{
    return std::sqrt(_m.at(_row, 0) * _m.at(_row, 0) + _m.at(_row, 1) * _m.at(_row, 1) +
                     _m.at(_row, 2) * _m.at(_row, 2));
}

void expectNear(const Matrix4& _actual, const Matrix4& _expected, float _tolerance)
{
    for (int e = 0; e < 16; ++e)
        EXPECT_NEAR(_actual.m[e], _expected.m[e], _tolerance) << "element " << e;
}

void expectSame(const Matrix4& _actual, const Matrix4& _expected)
{
    for (int e = 0; e < 16; ++e)
        EXPECT_EQ(_actual.m[e], _expected.m[e]) << "element " << e;
}

const std::vector<Matrix4> kNoBones;

}  // namespace

TEST(AnimFile, ReadsTracksParentsAndKeys)
{
    // small.anim (make_fixtures.sh, Python's struct): length 2; track 0 under
    // track 2 with two keys; track 1 a root without keys; track 2 a root
    // with turns about z by 0, 90 and 180 degrees at 0, 1 and 2.
    const std::vector<Byte> file = readFixture("small.anim");
    const cAnimData anim = parseAnim(file);
    ASSERT_EQ(anim.getTrackCount(), 3u);
    EXPECT_EQ(anim.getLength(), 2.0f);
    EXPECT_EQ(anim.getTime(), -1.0f);
    const std::vector<Engine::sAnimTrack>& tracks = anim.getTracks();
    EXPECT_EQ(tracks[0].parent, 2);
    EXPECT_EQ(tracks[1].parent, -1);
    EXPECT_EQ(tracks[2].parent, -1);
    ASSERT_EQ(tracks[0].keys.size(), 2u);
    EXPECT_EQ(tracks[1].keys.size(), 0u);
    ASSERT_EQ(tracks[2].keys.size(), 3u);
    EXPECT_EQ(tracks[0].keys[1].time, 1.0f);
    EXPECT_EQ(tracks[0].keys[1].matrix.at(3, 0), 10.0f);
    EXPECT_EQ(tracks[2].keys[2].time, 2.0f);
    EXPECT_NEAR(tracks[2].keys[1].matrix.at(0, 1), 1.0f, 1e-6f);
    // Axis lengths are worked out when the key is read.
    EXPECT_EQ(
        tracks[2].keys[1].axis_lengths.x,
        Engine::Vector3(tracks[2].keys[1].matrix.at(0, 0), tracks[2].keys[1].matrix.at(0, 1), 0.0f)
            .length());
    EXPECT_NEAR(tracks[2].keys[1].axis_lengths.z, 1.0f, 1e-3f);
    EXPECT_EQ(anim.getFrames().size(), 3u);
}

TEST(AnimFile, TheTimeWrapsIntoTheLength)
{
    // Length 2; a move along x from 0 at time 0 to 2 at time 2, so the frame
    // shows the time it was sampled at.
    const std::vector<Byte> file =
        animFile(2.0f, {{-1, {{translation(0, 0, 0), 0.0f}, {translation(2, 0, 0), 2.0f}}}});
    struct sCase
    {
        float earlier;  // a time sampled before, or NAN for a new animation
        float t;
        float time;
    };
    const sCase cases[] = {
        {NAN, -0.5f, 1.5f},
        {NAN, -2.5f, 1.5f},
        {NAN, 1.25f, 1.25f},
        {NAN, 0.0f, 0.0f},
        // At or past the length the earlier time stays; a new animation is
        // left at -1 + length.
        {0.7f, 2.0f, 0.7f},
        {0.7f, 5.0f, 0.7f},
        {NAN, 2.0f, 1.0f},
        {NAN, 4.5f, 1.0f},
    };
    for (const sCase& c : cases)
    {
        SCOPED_TRACE(testing::Message() << "earlier " << c.earlier << ", t " << c.t);
        cAnimData anim = parseAnim(file);
        std::vector<Engine::UInt> hints(1, 0);
        if (!std::isnan(c.earlier))
            anim.setTime(c.earlier, &kNoBones, hints.data());
        anim.setTime(c.t, &kNoBones, hints.data());
        EXPECT_FLOAT_EQ(anim.getTime(), c.time);
        EXPECT_NEAR(anim.getFrame(0).at(3, 0), c.time, 1e-5f);
    }
}

TEST(AnimFile, KeysBlendByTheirDistanceAndExtrapolateBeyond)
{
    const Matrix4 scaled_turn = []
    {
        Matrix4 m = turnZ(30) * translation(1, 2, 3);
        for (int c = 0; c < 3; ++c)
            m.at(1, c) *= 2.0f;
        return m;
    }();
    const std::vector<Byte> file =
        animFile(2.0f, {{-1, {{translation(0, 0, 0), 0.0f}, {translation(8, 4, 0), 1.0f}}},
                        {-1, {{turnZ(10), 0.0f}, {scaled_turn, 1.0f}}}});
    cAnimData anim = parseAnim(file);
    std::vector<Engine::UInt> hints(2, 0);

    anim.setTime(0.25f, &kNoBones, hints.data());
    EXPECT_FLOAT_EQ(anim.getFrame(0).at(3, 0), 0.75f * 0.0f + 0.25f * 8.0f);
    EXPECT_FLOAT_EQ(anim.getFrame(0).at(3, 1), 1.0f);
    EXPECT_NEAR(anim.getFrame(0).at(0, 0), 1.0f, 1e-5f);

    // Past the last key (but below the length): weights -0.5 and 1.5.
    anim.setTime(1.5f, &kNoBones, hints.data());
    EXPECT_FLOAT_EQ(anim.getFrame(0).at(3, 0), 12.0f);
    EXPECT_FLOAT_EQ(anim.getFrame(0).at(3, 1), 6.0f);

    // Exactly at a key: that key's matrix, to the bit.
    anim.setTime(1.0f, &kNoBones, hints.data());
    expectSame(anim.getFrame(0), translation(8, 4, 0));
    expectSame(anim.getFrame(1), scaled_turn);
    anim.setTime(0.0f, &kNoBones, hints.data());
    expectSame(anim.getFrame(1), turnZ(10));
}

TEST(AnimFile, HalfwayThroughATurnTheAxesKeepTheirLength)
{
    const std::vector<Byte> file = animFile(1.0f, {{-1, {{Matrix4(), 0.0f}, {turnY(90), 1.0f}}}});
    cAnimData anim = parseAnim(file);
    std::vector<Engine::UInt> hints(1, 0);
    anim.setTime(0.5f, &kNoBones, hints.data());
    const Matrix4& frame = anim.getFrame(0);
    // A plain element-wise blend would give rows of length 0.71.
    for (int row = 0; row < 3; ++row)
        EXPECT_NEAR(rowLength(frame, row), 1.0f, 2e-3f) << "row " << row;
    // Still halfway: x points between x and -z.
    EXPECT_NEAR(frame.at(0, 0), -frame.at(0, 2), 1e-5f);
    EXPECT_GT(frame.at(0, 0), 0.7f);
}

TEST(AnimFile, EveryFrameIsItsOwnSampleTimesItsParentsWhateverTheOrder)
{
    const Matrix4 child = turnZ(90);
    const Matrix4 parent = translation(5, 0, 0);
    const cAnimData parent_first_anim = [&]
    {
        cAnimData a = parseAnim(animFile(1, {{-1, {{parent, 0}}}, {0, {{child, 0}}}}));
        std::vector<Engine::UInt> hints(2, 0);
        a.setTime(0.5f, &kNoBones, hints.data());
        return a;
    }();
    const cAnimData child_first_anim = [&]
    {
        cAnimData a = parseAnim(animFile(1, {{1, {{child, 0}}}, {-1, {{parent, 0}}}}));
        std::vector<Engine::UInt> hints(2, 0);
        a.setTime(0.5f, &kNoBones, hints.data());
        return a;
    }();
    expectSame(parent_first_anim.getFrame(1), child * parent);
    expectSame(child_first_anim.getFrame(0), child * parent);
    expectSame(child_first_anim.getFrame(1), parent);

    // A chain of three: every track is multiplied once.
    cAnimData chain = parseAnim(animFile(1, {{1, {{translation(1, 0, 0), 0}}},
                                             {2, {{translation(1, 0, 0), 0}}},
                                             {-1, {{translation(1, 0, 0), 0}}}}));
    std::vector<Engine::UInt> hints(3, 0);
    chain.setTime(0.5f, &kNoBones, hints.data());
    EXPECT_EQ(chain.getFrame(0).at(3, 0), 3.0f);
    EXPECT_EQ(chain.getFrame(1).at(3, 0), 2.0f);
    EXPECT_EQ(chain.getFrame(2).at(3, 0), 1.0f);
}

TEST(AnimFile, InverseBindMatricesGoOnlyToTracksWithBonesAndKeys)
{
    const Matrix4 key = translation(1, 2, 3);
    {
        // Three tracks, two bones: the third frame gets no inverse.
        cAnimData anim =
            parseAnim(animFile(1, {{-1, {{key, 0}}}, {-1, {{key, 0}}}, {-1, {{key, 0}}}}));
        const std::vector<Matrix4> bones = {translation(1, 0, 0), translation(0, 2, 0)};
        std::vector<Engine::UInt> hints(3, 0);
        anim.setTime(0.5f, &bones, hints.data());
        expectSame(anim.getFrame(0), translation(0, 2, 3));
        expectSame(anim.getFrame(1), translation(1, 0, 3));
        expectSame(anim.getFrame(2), key);
        // The bind matrices themselves stay as they were.
        expectSame(bones[0], translation(1, 0, 0));
    }
    {
        // Two tracks, the first without keys, three bones: the keyless track
        // keeps the identity and the third bone is ignored.
        cAnimData anim = parseAnim(animFile(1, {{-1, {}}, {-1, {{key, 0}}}}));
        const std::vector<Matrix4> bones = {translation(7, 7, 7), translation(1, 1, 1),
                                            translation(9, 9, 9)};
        std::vector<Engine::UInt> hints(2, 0);
        anim.setTime(0.5f, &bones, hints.data());
        expectSame(anim.getFrame(0), Matrix4());
        expectSame(anim.getFrame(1), translation(0, 1, 2));
    }
}

TEST(AnimFile, TheAffineInverseUndoesTurnScaleAndMove)
{
    Matrix4 m = turnZ(35) * turnY(-20) * translation(4, -5, 6);
    for (int c = 0; c < 3; ++c)
        m.at(2, c) *= 3.0f;
    const Matrix4 inverse = Engine::invertAffine(m);
    expectNear(m * inverse, Matrix4(), 1e-5f);
    expectNear(inverse * m, Matrix4(), 1e-5f);
    EXPECT_EQ(inverse.at(0, 3), 0.0f);
    EXPECT_EQ(inverse.at(3, 3), 1.0f);
    expectSame(Engine::invertAffine(translation(1, 2, 3)), translation(-1, -2, -3));
}

TEST(AnimFile, AnUnchangedTimeOrNoBonesChangesNothing)
{
    const std::vector<Byte> file =
        animFile(2, {{-1, {{translation(0, 0, 0), 0.0f}, {translation(2, 0, 0), 2.0f}}}});
    cAnimData anim = parseAnim(file);
    std::vector<Engine::UInt> hints(1, 0);

    anim.setTime(0.5f, nullptr, hints.data());
    EXPECT_EQ(anim.getTime(), -1.0f);
    expectSame(anim.getFrame(0), Matrix4());

    // A new animation sampled at 0 works (its time is -1); the same time
    // again returns at once, even with other bones.
    anim.setTime(0.0f, &kNoBones, hints.data());
    EXPECT_EQ(anim.getTime(), 0.0f);
    const std::vector<Matrix4> bones = {translation(100, 0, 0)};
    anim.setTime(0.0f, &bones, hints.data());
    expectSame(anim.getFrame(0), Matrix4());
    anim.setTime(0.5f, &bones, hints.data());
    EXPECT_FLOAT_EQ(anim.getFrame(0).at(3, 0), 0.5f - 100.0f);

    // No tracks: only the time moves.
    cAnimData empty = parseAnim(animFile(3, {}));
    empty.setTime(-0.5f, &kNoBones, nullptr);
    EXPECT_EQ(empty.getTime(), 2.5f);
    EXPECT_TRUE(empty.getFrames().empty());
    EXPECT_THROW(empty.getFrame(0), std::out_of_range);
}

TEST(AnimFile, KeyHintsFollowThePlayback)
{
    const std::vector<Byte> file = animFile(2, {{-1,
                                                 {{translation(0, 0, 0), 0.0f},
                                                  {translation(1, 0, 0), 0.5f},
                                                  {translation(2, 0, 0), 1.0f},
                                                  {translation(3, 0, 0), 1.5f}}}});
    cAnimData anim = parseAnim(file);
    struct sStep
    {
        float t;
        Engine::UInt hint_before;
        Engine::UInt hint_after;
        float x;
    };
    const sStep steps[] = {
        {0.6f, 0, 1, 1.2f},
        {1.2f, 1, 2, 2.4f},
        {1.9f, 2, 2, 3.8f},
        {0.1f, 2, 0, 0.2f},
        // A hint from elsewhere starts the search at the first key.
        {0.7f, 99, 1, 1.4f},
    };
    for (const sStep& step : steps)
    {
        SCOPED_TRACE(step.t);
        Engine::UInt hint = step.hint_before;
        anim.setTime(step.t, &kNoBones, &hint);
        EXPECT_EQ(hint, step.hint_after);
        EXPECT_NEAR(anim.getFrame(0).at(3, 0), step.x, 1e-5f);
    }
    // Without hints the search starts at the first key every time.
    anim.setTime(1.3f, &kNoBones, nullptr);
    EXPECT_NEAR(anim.getFrame(0).at(3, 0), 2.6f, 1e-5f);
}

TEST(AnimFile, ALongChainOfParentsIsWalkedWithoutRecursion)
{
    // Each track hangs under the next one, so the first track's frame needs
    // the whole chain above it at once.
    const std::uint32_t count = 100000;
    cBytes b;
    b.tag().u32(count).f32(1.0f);
    for (std::uint32_t i = 0; i < count; ++i)
    {
        b.u32(1).i32(i + 1 < count ? std::int32_t(i + 1) : -1);
        b.matrix(translation(1, 0, 0)).f32(0.0f).tag();
    }
    cAnimData anim = parseAnim(b.bytes());
    std::vector<Engine::UInt> hints(count, 0);
    anim.setTime(0.5f, &kNoBones, hints.data());
    EXPECT_EQ(anim.getFrame(0).at(3, 0), float(count));
    EXPECT_EQ(anim.getFrame(count - 1).at(3, 0), 1.0f);
}

TEST(AnimFile, RefusedFilesEndInTheirError)
{
    const Matrix4 m;
    std::vector<Byte> wrong_first_tag = animFile(1, {});
    wrong_first_tag[0] = 'q';
    std::vector<Byte> wrong_closing_tag = animFile(1, {{-1, {{m, 0}}}});
    wrong_closing_tag.back() = 'b';
    const std::vector<Byte> huge_track_count = cBytes().tag().u32(0xFFFFFFF0).f32(1).bytes();
    const std::vector<Byte> huge_key_count =
        cBytes().tag().u32(1).f32(1).u32(0x40000000).i32(-1).tag().bytes();

    struct sCase
    {
        const char* what;
        std::vector<Byte> file;
        std::string text;
    };
    const sCase cases[] = {
        {"two tracks each other's parent", animFile(1, {{1, {{m, 0}}}, {0, {{m, 0}}}}),
         kInvalidFormat},
        {"a track its own parent", animFile(1, {{-1, {}}, {1, {{m, 0}}}}), kInvalidFormat},
        {"a cycle above a root's child",
         animFile(1, {{-1, {}}, {0, {}}, {3, {}}, {4, {}}, {2, {}}}), kInvalidFormat},
        {"parent at the track count", animFile(1, {{-1, {}}, {2, {}}}), kInvalidFormat},
        {"parent below -1", animFile(1, {{-2, {}}}), kInvalidFormat},
        {"neighbouring keys at one time", animFile(1, {{-1, {{m, 0}, {m, 0.5f}, {m, 0.5f}}}}),
         kInvalidFormat},
        {"wrong first tag", wrong_first_tag, kInvalidFormat},
        {"wrong closing tag", wrong_closing_tag, kInvalidFormat},
        {"track count far past the data", huge_track_count, kEndOfSource},
        {"key count far past the data", huge_key_count, kEndOfSource},
        {"empty file", {}, kEndOfSource},
    };
    for (const sCase& c : cases)
    {
        SCOPED_TRACE(c.what);
        const sOutcome outcome = parseOutcome(c.file);
        EXPECT_EQ(outcome.kind, sOutcome::C_STRING);
        EXPECT_EQ(outcome.text, c.text);
    }

    // Keys whose times fall are not compared; only a zero span is refused.
    EXPECT_EQ(parseOutcome(animFile(1, {{-1, {{m, 0}, {m, 1}, {m, 0.5f}}}})).kind, sOutcome::OK);
    // Equal times that are not neighbours never share a blend.
    EXPECT_EQ(parseOutcome(animFile(1, {{-1, {{m, 0}, {m, 1}, {m, 0}}}})).kind, sOutcome::OK);
}

TEST(AnimFile, AFailedParseKeepsTheAnimationItHad)
{
    cAnimData anim = parseAnim(readFixture("small.anim"));
    const Matrix4 m;
    EXPECT_EQ(parseOutcome(animFile(5, {{0, {{m, 0}}}}), &anim).text, kInvalidFormat);
    EXPECT_EQ(anim.getTrackCount(), 3u);
    EXPECT_EQ(anim.getLength(), 2.0f);
}

TEST(AnimFile, EveryTruncationEndsInTheEndOfSource)
{
    const std::vector<Byte> file = readFixture("small.anim");
    for (std::size_t size = 0; size < file.size(); ++size)
    {
        SCOPED_TRACE(size);
        const sOutcome outcome =
            parseOutcome(std::vector<Byte>(file.begin(), file.begin() + std::ptrdiff_t(size)));
        EXPECT_EQ(outcome.kind, sOutcome::C_STRING);
        EXPECT_EQ(outcome.text, kEndOfSource);
    }
}

TEST(AnimFile, FlippedBitsNeverLeadOutsideTheData)
{
    forEachBitFlip(
        readFixture("small.anim"),
        [](const std::vector<Byte>& _file, std::size_t _bit)
        {
            cAnimData anim;
            const sOutcome outcome = parseOutcome(_file, &anim);
            if (outcome.kind != sOutcome::OK)
            {
                EXPECT_TRUE(outcome.text == kEndOfSource || outcome.text == kInvalidFormat)
                    << "bit " << _bit << ": " << outcome.text;
                return;
            }
            // Whatever a flipped float says (a NaN time or length included), the
            // sampling stays inside the keys and the tracks.
            const std::vector<Matrix4> bones(2);
            std::vector<Engine::UInt> hints(anim.getTrackCount(), 0);
            for (float t : {0.0f, 0.5f, 1.0f, 1.5f, -0.25f})
                anim.setTime(t, &bones, hints.data());
        });
}

}  // namespace AssetsTest
