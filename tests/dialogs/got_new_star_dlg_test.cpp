// The new-star dialog on the game's own layout and fireworks over a level:
// the star of the café level, its award recorded once, the sound and the
// fireworks; the awards room and back; closing during a day or after it.

#include "awards/scoped_award_manager.h"
#include "dialogs/got_new_star_dlg.h"

#include <algorithm>

#include "awards/award_manager.h"
#include "awards/awards_room.h"
#include "core/text_table.h"
#include "day_dialogs_world.h"
#include "dialogs/level_achievements.h"
#include "frontend/log_load.h"
#include "level/mode_profile.h"
#include "profiles/profile.h"
#include "ui/multiline_text.h"
#include "ui/picture.h"
#include "ui/pyro_effect.h"
#include "ui/text_button.h"

using namespace Engine;
using namespace DayDialogsTest;

namespace
{

// How many stars the profile holds.
std::size_t starsObtained()
{
    std::size_t count = 0;
    // An Int does the counting because an enum has no increment. The cast back to eAward relies on
    // the star awards being consecutive values, with both ends included.
    for (Int star = AWARD16_STAR1; star <= AWARD20_STAR5; ++star)
        count += cAwardManager::isAwardObtained(eAward(star)) ? 1 : 0;
    return count;
}

// Adds to the day-dialogs world the clean-up of what a star dialog can leave behind (loading
// screen, awards room, a level the test let go of), and the steps the tests share for opening the
// dialog.
class GotNewStarDialog : public DayDialogsWorld
{
protected:
    void SetUp() override
    {
        DayDialogsWorld::SetUp();
    }
    void TearDown() override
    {
        // Deleting null does nothing, so this also serves the tests whose level never handed over
        // to a loading screen.
        delete getLogLoad();
        // A test that lets its level end clears m_game. If an assertion stops it before the next
        // level is picked up, the current one is taken here so that the base tear-down gets it.
        if (!m_game)
            m_game = getGame();
        // The room lives until the program's end; each test starts without it.
        delete getAwards();
        DayDialogsWorld::TearDown();
    }
    long newStarSounds() const
    {
        // A count rather than a yes or no, so that a second playing of the sound is noticed.
        return std::count(m_sounds->played.begin(), m_sounds->played.end(), "sounds/new_star.ogg");
    }
    // The dialog opened by the level over its running day.
    cGotNewStarDlg& opened()
    {
        // EXPECT rather than ASSERT: a fatal assertion returns without a value, which a function
        // returning a reference can't do.
        EXPECT_TRUE(m_game->showGotNewStarPanel());
        cGotNewStarDlg* dialog = m_game->getNewStarDlg();
        steps(50);
        EXPECT_TRUE(dialog->isVisible());
        return *dialog;
    }
};

TEST_F(GotNewStarDialog, ItShowsTheStarOfTheCafeLevelAndRecordsItsAward)
{
    // Two levels show that the star follows the level: 0 gives star_1, IDS_STAR1_TITLE and
    // AWARD16_STAR1 itself, while 2 gives star_3, IDS_STAR3_TITLE and the award two places further
    // on.
    for (const Int level : {0, 2})
    {
        SCOPED_TRACE(level);
        // Clearing comes first, since it would wipe the level set next, and that must be in the
        // profile before dayOn builds the day.
        cProfile::clearProperties();
        setModeProfileInt(u"CoffeeShopLevel", level);
        dayOn(0);
        ASSERT_EQ(m_game->getShopLevel(), level);
        // Emptied after the level is built, so that the one sound expected below belongs to this
        // opening.
        m_sounds->played.clear();
        const std::size_t obtained = starsObtained();
        cGotNewStarDlg& dialog = opened();
        ASSERT_EQ(dialog.getStars().size(), 5u);
        const std::string number = std::to_string(level + 1);
        EXPECT_EQ(dialog.getAwardIcon()->getPictureName(), "ui/day/star_" + number + ".png");
        // The layout's texts, translated by the controls.
        EXPECT_EQ(dialog.getTitle()->getText(),
                  getStringManager()->getString(toWString("IDS_STAR" + number + "_TITLE")));
        EXPECT_EQ(dialog.getDescription()->getText(),
                  getStringManager()->getString(toWString("IDS_STAR" + number + "_DESCR")));
        EXPECT_TRUE(m_game->isNewStarShown());
        EXPECT_TRUE(cAwardManager::isAwardObtained(eAward(AWARD16_STAR1 + level)));
        EXPECT_EQ(starsObtained(), obtained + 1);
        EXPECT_EQ(newStarSounds(), 1);
        // The size is asserted first because the loop would pass unseen over an empty list.
        ASSERT_EQ(dialog.getEffects().size(), 3u);
        for (cPyroEffect* effect : dialog.getEffects())
        {
            EXPECT_TRUE(effect->isVisible());
            EXPECT_TRUE(effect->isPlaying());
        }
        endLevel();
    }

    // A star already earned is not recorded again.
    cProfile::clearProperties();
    cAwardManager::setAwardObtained(AWARD16_STAR1, true);
    dayOn(0);
    // The star is held either way, so only an unchanged count can be checked here.
    const std::size_t obtained = starsObtained();
    opened();
    EXPECT_EQ(starsObtained(), obtained);
}

TEST_F(GotNewStarDialog, TheAwardsRoomAndBackWithoutASecondStar)
{
    const AwardsTest::cScopedAwardManager awards;
    dayOn(0);
    cGotNewStarDlg& dialog = opened();
    const Int sounds = Int(newStarSounds());
    const std::size_t obtained = starsObtained();
    // A copy, not a reference, so that a title changed by the trip to the room would show in the
    // later comparison.
    const WString title = dialog.getTitle()->getText();

    click(dialog.getRoomButton());
    EXPECT_TRUE(dialog.isClosing());
    EXPECT_EQ(getAwardManager()->getPanelState(), 2);
    ASSERT_NE(getAwards(), nullptr);
    EXPECT_TRUE(getAwards()->isVisible());
    // Neither button acts while it fades out.
    click(dialog.getOkButton());
    click(dialog.getRoomButton());
    steps(50);
    EXPECT_FALSE(dialog.isVisible());
    EXPECT_TRUE(m_game->isPaused()) << "the room is open";
    // The dialog is only hidden while the room is open: the same object must be there to come
    // back.
    EXPECT_EQ(m_game->getNewStarDlg(), &dialog);

    // The room's Return.
    cAwardManager::s_onRoomClosed();
    EXPECT_EQ(getAwardManager()->getPanelState(), 0);
    // Visible straight from the callback, before any step has run.
    EXPECT_TRUE(dialog.isVisible());
    steps(50);
    EXPECT_EQ(dialog.getTitle()->getText(), title);
    EXPECT_EQ(newStarSounds(), sounds);
    EXPECT_EQ(starsObtained(), obtained);

    // Enter closes it this time, so the earlier closing has not left the returned dialog deaf to
    // input, and the day resumes.
    m_script->strokeKey(kEnterKey);
    steps(50);
    EXPECT_FALSE(dialog.isVisible());
    EXPECT_FALSE(m_game->isPaused());
}

TEST_F(GotNewStarDialog, ClosedDuringADayItIsHiddenAndResumesOnlyWhatItPaused)
{
    const AwardsTest::cScopedAwardManager awards;
    // A row gives the state before OK and the pause expected after it. A running day is paused by
    // the dialog and runs again; one paused beforehand stays paused; an award panel over the
    // dialog keeps the pause even though the dialog made it.
    struct sRow
    {
        const char* what;
        Bool paused_before;
        Bool award_panel;
        Bool paused_after;
    };
    const sRow rows[] = {{"it paused", false, false, false},
                         {"the day was paused", true, false, true},
                         {"an award panel shows", false, true, true}};
    for (const sRow& row : rows)
    {
        SCOPED_TRACE(row.what);
        cProfile::clearProperties();
        dayOn(0);
        if (row.paused_before)
            m_game->pause();
        cGotNewStarDlg& dialog = opened();
        EXPECT_EQ(dialog.isPausedByCaller(), !row.paused_before);
        if (row.award_panel)
        {
            // The award is queued and shown after the dialog has opened, so the panel is up at the
            // moment OK is clicked.
            getAwardManager()->addNewAward(AWARD16_STAR1);
            ASSERT_TRUE(getAwardManager()->tryShowAwardPanel());
        }
        click(dialog.getOkButton());
        steps(50);
        EXPECT_FALSE(dialog.isVisible());
        EXPECT_EQ(m_game->getNewStarDlg(), &dialog) << "kept";
        EXPECT_FALSE(m_game->isDestroying());
        EXPECT_EQ(m_game->isPaused(), row.paused_after);
        endLevel();
    }
}

TEST_F(GotNewStarDialog, ClosedAfterTheDayItGoesAndTheLevelIsRebuiltOnce)
{
    // With every task done, closing the results brings the star dialog instead of ending the
    // level. The tasks must be set before the day is built.
    setModeProfileString(u"Tasks0", "1111111111");
    // One client only, so its leaving below finishes the day.
    dayOn(0, 1);
    m_game->addScore(40);
    m_game->clientGoAway(true, 6.0f);
    steps(50);
    click(m_game->getLevelAchievements()->getOkButton());
    steps(50);
    cGotNewStarDlg* dialog = m_game->getNewStarDlg();
    ASSERT_NE(dialog, nullptr);
    steps(50);
    click(dialog->getOkButton());
    EXPECT_TRUE(dialog->isReloadAfterHiding());
    // Its key during the fade-out changes nothing.
    m_script->strokeKey(kEnterKey);
    int fade_steps = 0;
    // The bound turns a dialog that never goes into a failed check instead of an endless loop.
    while (m_game->getNewStarDlg() && fade_steps < 100)
    {
        step();
        ++fade_steps;
    }
    EXPECT_EQ(m_game->getNewStarDlg(), nullptr) << "it went";
    EXPECT_FALSE(m_game->isDestroying());
    int frames = 0;
    // getGame() is compared first: once another level has taken over, m_game must not be
    // dereferenced.
    while (getGame() == m_game && !m_game->isDestroying() && frames < 100)
    {
        step();
        ++frames;
    }
    EXPECT_GE(frames, 4) << "four drawn frames first";
    EXPECT_TRUE(profileBool(u"IncrementDay")) << "the day is booked";
    // The ended level is no longer the test's to delete, so its pointer is dropped before the next
    // level is awaited.
    m_game = nullptr;
    ASSERT_TRUE(stepToTheNextLevel());
    EXPECT_EQ(m_game->getShopLevel(), 1) << "the café at its new level";
}

}  // namespace
