// The shatter effect on pictures of a known size and frame grid, configured
// from the hand-written nodes of tests/fixtures/effects/shatter.xml: where
// the pieces are cut and which cells they show, how they are released and
// how long they live, their shared spin, the heights at which a piece fades
// and ends, and that nothing is left behind, released or not.

#include <cmath>
#include <vector>

#include "base/random.h"
#include "effects/breaking_effect.h"
#include "effects_world.h"

namespace EffectsTest
{
namespace
{

// Owns the picture, while each test deletes the effect it cuts. TearDown() removes the picture
// before the base class finishes, so it does not count as a leaked view.
class Shatter : public EffectsWorld
{
protected:
    void TearDown() override
    {
        delete m_picture;
        m_picture = nullptr;
        EffectsWorld::TearDown();
    }
    // A 120 x 60 picture at (400, 300) on a frame grid of _columns x _rows
    // showing _frame.
    cPicture* picture(UInt _columns = 1, UInt _rows = 1, UInt _frame = 0)
    {
        // A second call replaces the picture, so call this before cut(): an effect made earlier
        // would still refer to the deleted one.
        delete m_picture;
        m_picture = new cPicture(nullptr);
        m_picture->setSize(Vector2(120.0f, 60.0f));
        m_picture->setPosition(Vector2(400.0f, 300.0f));
        m_picture->setAnimColumns(_columns);
        m_picture->setAnimRows(_rows);
        m_picture->setFramesCount(_columns * _rows);
        m_picture->setLength(Float(_columns * _rows));
        m_picture->setAnimFrame(_frame);
        m_picture->setDeep(7.0f);
        return m_picture;
    }
    // The effect over the picture, configured from a node, placed at the
    // picture's centre and cut.
    cBreakingEffect* cut(const char* _node)
    {
        // Tests that don't care about the sheet get the plain picture of one frame; those that do
        // call picture() first.
        if (!m_picture)
            picture();
        auto* effect = new cBreakingEffect(nullptr, m_picture);
        effect->loadXML(shatterNode(_node));
        // getPosition() returns a reference, so this assignment moves the effect itself.
        effect->getPosition() = m_picture->getPosition();
        effect->prepareParticles();
        // Asks for exactly as many particles as there are pieces, 6 for a 3 x 2 grid. A test that
        // wants another number sets it after cut().
        effect->setParticlesNum(effect->getColumns() * effect->getRows());
        return effect;
    }
    // Needed only where frames drive the emission. Tests that call generateParticles() release the
    // pieces by hand and skip this.
    static void start(cBreakingEffect* _effect)
    {
        _effect->setEmitting(true);
        _effect->show();
        _effect->enable();
    }

    cPicture* m_picture = nullptr;
};

TEST_F(Shatter, ASingleFrameIsCutIntoItsCellsWhereTheyWereDrawn)
{
    cBreakingEffect* effect = cut("Grid3x2");
    const std::vector<cBreakingParticle*>& pieces = effect->getPieces();
    ASSERT_EQ(pieces.size(), 6u);
    // Row by row from the top left. A piece is 120 / 3 = 40 wide and 60 / 2 = 30 high; the
    // picture's corner is at (340, 270), so the first centre is (340 + 20, 270 + 15) = (360, 285).
    const Vector2 centres[] = {{360.0f, 285.0f}, {400.0f, 285.0f}, {440.0f, 285.0f},
                               {360.0f, 315.0f}, {400.0f, 315.0f}, {440.0f, 315.0f}};
    for (UInt i = 0; i < 6; ++i)
    {
        SCOPED_TRACE(i);
        cBreakingParticle* piece = pieces[i];
        EXPECT_EQ(piece->getPosition(), centres[i]);
        EXPECT_EQ(piece->getSize(), Vector2(40.0f, 30.0f));
        EXPECT_EQ(piece->getFrameIndex(), i);
        EXPECT_EQ(piece->getAnimFrame(), i);
        EXPECT_EQ(piece->getOrigin(), Vector2(400.0f, 300.0f));
        EXPECT_EQ(piece->getDeep(), 7.0f);
        // A cut piece stays hidden, disabled and without a parent until it is released.
        EXPECT_FALSE(piece->isVisible());
        EXPECT_FALSE(piece->isEnabled());
        EXPECT_EQ(piece->getParent(), nullptr);
    }
    cBreakingParticle* prototype = effect->getPrototype();
    EXPECT_EQ(prototype->getAnimColumns(), 3u);
    EXPECT_EQ(prototype->getAnimRows(), 2u);
    EXPECT_EQ(prototype->getFramesCount(), 6u);
    EXPECT_EQ(prototype->getAnimLength(), 6.0f);
    EXPECT_FALSE(prototype->isVisible());
    EXPECT_FALSE(effect->getPicture()->isVisible());
    delete effect;
}

TEST_F(Shatter, AFrameOfASheetIsCutIntoTheCellsOfItsTile)
{
    // Frame 5 of a 4 x 2 sheet is column 1, row 1, counted from 0. Cutting every frame 2 x 3 makes
    // a sheet of 8 x 6 = 48 cells, in which this tile starts at column 2, row 3: cell 3 * 8 + 2 =
    // 26. Each row further down adds 8, so the pieces show 26, 27, 34, 35, 42 and 43.
    picture(4, 2, 5);
    ASSERT_EQ(m_picture->getAnimFrame(), 5u);
    cBreakingEffect* effect = cut("Sheet2x3");
    const std::vector<cBreakingParticle*>& pieces = effect->getPieces();
    ASSERT_EQ(pieces.size(), 6u);
    for (UInt r = 0; r < 3; ++r)
        for (UInt c = 0; c < 2; ++c)
        {
            SCOPED_TRACE(testing::Message() << c << " " << r);
            EXPECT_EQ(pieces[r * 2 + c]->getFrameIndex(), 26 + c + 8 * r);
            EXPECT_EQ(pieces[r * 2 + c]->getAnimFrame(), 26 + c + 8 * r);
        }
    cBreakingParticle* prototype = effect->getPrototype();
    EXPECT_EQ(prototype->getAnimColumns(), 8u);
    EXPECT_EQ(prototype->getAnimRows(), 6u);
    EXPECT_EQ(prototype->getFramesCount(), 48u);
    EXPECT_EQ(prototype->getAnimLength(), 48.0f);
    delete effect;
}

TEST_F(Shatter, EveryPieceLivesOneSecondAndAFifthButTheLastWhateverTheLayoutSays)
{
    cBreakingEffect* effect = cut("Lives");
    // Called directly and not through a frame, so the emission's own time and count stay at 0, as
    // checked below.
    effect->generateParticles(6);
    ASSERT_EQ(effect->getParticles().size(), 6u);
    EXPECT_EQ(effect->getTimeAccumulator(), 0.0f);
    EXPECT_EQ(effect->getEmittedCount(), 0u);
    const std::vector<cBreakingParticle*>& pieces = effect->getPieces();
    for (UInt i = 0; i < 6; ++i)
    {
        SCOPED_TRACE(i);
        // The last piece, index 5, is the exception with 0.2 s; the other five get 1.2 s.
        EXPECT_FLOAT_EQ(pieces[i]->getLiveTime(), i < 5 ? 1.2f : 0.2f);
        EXPECT_EQ(pieces[i]->getSpeed(), Vector2(30.0f, -40.0f)) << "no random angle";
        EXPECT_TRUE(pieces[i]->isVisible());
        EXPECT_TRUE(pieces[i]->isEnabled());
    }
    // All six are out already, so a request for three more must add nothing and must not run past
    // the end of the pieces.
    effect->generateParticles(3);
    EXPECT_EQ(effect->getParticles().size(), 6u) << "no piece past the last";
    delete effect;
}

TEST_F(Shatter, TheRandomAngleTurnsEachPieceOnItsOwn)
{
    // A fixed seed makes the drawn angles the same on every run.
    Engine::srand(7);
    cBreakingEffect* effect = cut("Spread");
    effect->generateParticles(6);
    Bool differ = false;
    for (cBreakingParticle* piece : effect->getPieces())
    {
        const Vector2 speed = piece->getSpeed();
        // Turning a speed keeps its length, so each piece still moves at 50 units a second
        // whatever its angle.
        EXPECT_NEAR(std::hypot(speed.x, speed.y), 50.0f, 1e-3f);
        // The angle from straight up: y grows downwards, so -speed.y is the upward part. Up to 45
        // degrees to either side is allowed.
        EXPECT_LE(std::fabs(std::atan2(speed.x, -speed.y)), 45.0f * 3.1416f / 180.0f);
        // Compared with the first piece; one that differs is enough to show that the angle is not
        // drawn once for the whole effect.
        differ = differ || !(speed == effect->getPieces().front()->getSpeed());
    }
    EXPECT_TRUE(differ);
    delete effect;
}

TEST_F(Shatter, AllPiecesOfAnEffectSpinAlikeEitherWay)
{
    Bool positive = false;
    Bool negative = false;
    // Seeded once, as the game seeds its generator: the first draws after
    // nearby seeds lie close together.
    Engine::srand(2024);
    for (int i = 0; i < 200; ++i)
    {
        cBreakingEffect* effect = cut("Rotation");
        effect->generateParticles(6);
        // The spin is read from the prototype, and every piece must carry exactly this value; a
        // draw for each piece would break the equality below.
        const Float spin = effect->getPrototype()->getRotationSpeed();
        EXPECT_GE(std::fabs(spin), 30.0f);
        EXPECT_LE(std::fabs(spin), 60.0f);
        for (cBreakingParticle* piece : effect->getPieces())
            EXPECT_EQ(piece->getRotationSpeed(), spin);
        // The sign varies between effects, not within one, so it takes many effects to see both.
        positive = positive || spin > 0.0f;
        negative = negative || spin < 0.0f;
        delete effect;
        cScavenger::freeAll();
    }
    EXPECT_TRUE(positive);
    EXPECT_TRUE(negative);
}

TEST_F(Shatter, APieceFadesBelowOneHeightAndEndsBelowTheOther)
{
    // A step of 0.01 s against a life of 100 s: the piece can't end by age, so only its height
    // decides.
    frameTime(0.01f);
    struct sCase
    {
        Float y;
        Float alpha;
        Bool finished;
    };
    // With the origin at y 300, fading starts below 300 + 100 = 400 and the piece ends below 300 +
    // 400 = 700. At 350 the alpha of 0.9 is left alone; at 500 it becomes 1 - 500 / 700, about
    // 0.29, measured from y 0 and not from the fade line; at 701 the piece is finished.
    for (const sCase& c : {sCase{350.0f, 0.9f, false}, sCase{500.0f, 1.0f - 500.0f / 700.0f, false},
                           sCase{701.0f, 1.0f - 701.0f / 700.0f, true}})
    {
        SCOPED_TRACE(c.y);
        cBreakingParticle piece(nullptr);
        piece.loadXML(shatterNode("Heights"));
        piece.setFadeHeight(100.0f);
        piece.setLimitHeight(400.0f);
        piece.setLiveTime(100.0f);
        piece.setOrigin(Vector2(400.0f, 300.0f));
        piece.setPosition(Vector2(400.0f, c.y));
        piece.setAlpha(0.9f);
        piece.process();
        EXPECT_EQ(piece.getPosition().y, c.y) << "no speed, no gravity";
        EXPECT_FLOAT_EQ(piece.getAlpha(), c.alpha);
        EXPECT_EQ(piece.isFinished(), c.finished);
    }
}

TEST_F(Shatter, TheLayoutsHeightsAndGravityMoveAndEndAPiece)
{
    Engine::srand(3);
    cBreakingParticle piece(nullptr);
    piece.loadXML(shatterNode("Falling"));
    EXPECT_EQ(piece.getGravity(), 400.0f);
    EXPECT_EQ(piece.getFadeHeight(), 50.0f);
    // The limit, the life and the spin are drawn from ranges, so only their bounds can be checked.
    // The spin may go either way, hence its absolute value.
    EXPECT_GE(piece.getLimitHeight(), 180.0f);
    EXPECT_LE(piece.getLimitHeight(), 200.0f);
    EXPECT_GE(piece.getLiveTime(), 1.0f);
    EXPECT_LE(piece.getLiveTime(), 2.0f);
    EXPECT_GE(std::fabs(piece.getRotationSpeed()), 90.0f);
    piece.setOrigin(Vector2(100.0f, 100.0f));
    piece.setPosition(Vector2(100.0f, 100.0f));
    frameTime(0.1f);
    piece.process();
    // Gravity acts first: 400 * 0.1 = 40 is added to the speed of -100, giving -60. The move then
    // uses the new speed, 100 - 60 * 0.1 = 94; moving before the speed changed would give 90.
    EXPECT_NEAR(piece.getSpeed().y, -60.0f, 1e-4f);
    EXPECT_NEAR(piece.getPosition().y, 94.0f, 1e-4f);
    EXPECT_NEAR(piece.getAngle(), 0.1f * piece.getRotationSpeed(), 1e-4f);
}

TEST_F(Shatter, WithoutAFrequencyNothingIsReleased)
{
    cBreakingEffect* effect = cut("NoFrequency");
    start(effect);
    frameTime(0.5f);
    // Ten seconds of emission in all, so a release that was merely slow would show up.
    frames(20);
    EXPECT_TRUE(effect->getParticles().empty());
    for (cBreakingParticle* piece : effect->getPieces())
        EXPECT_FALSE(piece->isVisible());
    delete effect;
}

// "BreakColumns" and "BreakRows" of 0 divided the picture's size by 0.
TEST_F(Shatter, AGridWithoutColumnsOrRowsIsOnePiece)
{
    cBreakingEffect* effect = cut("NoGrid");
    // Both counts are raised to 1, so the single piece is the whole picture, 120 by 60, at the
    // picture's own centre.
    EXPECT_EQ(effect->getColumns(), 1u);
    EXPECT_EQ(effect->getRows(), 1u);
    ASSERT_EQ(effect->getPieces().size(), 1u);
    EXPECT_EQ(effect->getPieces().front()->getSize(), Vector2(120.0f, 60.0f));
    EXPECT_EQ(effect->getPieces().front()->getPosition(), Vector2(400.0f, 300.0f));
    delete effect;
}

// Pieces cut but never released were nobody's: the destructor let them go.
// The world's check that no view outlives the test sees any that leaks.
TEST_F(Shatter, DestroyingAnEffectLeavesNoPieceBehind)
{
    cBreakingEffect* effect = cut("Grid3x2");
    // Two pieces are released and four are not, so deleting the effect has to deal with both
    // kinds; the second effect below has released none.
    effect->generateParticles(2);
    delete effect;
    cScavenger::freeAll();
    cBreakingEffect* unreleased = cut("Grid3x2");
    delete unreleased;
}

TEST_F(Shatter, AskedForMorePiecesThanItCutTheEmissionStops)
{
    cBreakingEffect* effect = cut("Grid3x2");
    // Overrides the 6 that cut() has set, so four of the requested particles have no piece.
    effect->setParticlesNum(10);
    start(effect);
    frameTime(0.5f);
    frame();
    // The first half second releases five. The next frame finds only one piece left, and with none
    // to follow the effect stops emitting short of the 10.
    EXPECT_EQ(effect->getParticles().size(), 5u);
    frame();
    EXPECT_EQ(effect->getParticles().size(), 6u);
    EXPECT_FALSE(effect->isEmitting());
    delete effect;
}

TEST_F(Shatter, TheEffectReleasesEveryPieceAndGoesAfterTheLast)
{
    cBreakingEffect* effect = cut("Falling");
    // Kept because the effect deletes itself: after that the pointer is dead, and only the id can
    // be asked about. For the same reason the test has no delete.
    const ViewId id = effect->getId();
    start(effect);
    frameTime(1.0f / 60.0f);
    std::size_t most = 0;
    int count = 0;
    // At most 30 seconds of frames, so an effect that never goes ends the loop and fails below.
    // alive(id) is checked before each use of the pointer.
    for (; count < 60 * 30 && alive(id); ++count)
    {
        // Read before the frame, which may destroy the effect.
        most = std::max(most, effect->getParticles().size());
        frame();
    }
    EXPECT_FALSE(alive(id)) << "gone after its last piece";
    EXPECT_GE(most, 2u);
    EXPECT_LE(count, 60 * 3) << "no piece lives longer than 1.2 s";
}

}  // namespace
}  // namespace EffectsTest
