// The awards as far as they go so far: the 19 ids, the counters and obtained flags
// in the profile's store under those ids, and a manager that grants without a
// panel. No awards file is read here: every Need is out of reach.

#include <gtest/gtest.h>

#include <set>

#include "awards/award_manager.h"
#include "profiles/profile.h"

using namespace Engine;

namespace
{

class Awards : public ::testing::Test
{
protected:
    void SetUp() override
    {
        cProfile::clearProperties();
        getAwardManager().resetPanels();
    }
    void TearDown() override
    {
        cProfile::clearProperties();
        getAwardManager().resetPanels();
    }
};

TEST_F(Awards, NineteenIdsNumberedWithoutSeven)
{
    struct sRow
    {
        Int index;
        const char16_t* id;
    };
    const sRow rows[] = {
        {AWARD01_X_CLIENTS_SERVICED, u"AWARD01_X_CLIENTS_SERVICED"},
        {AWARD06_GOT_ALL_UPGRADES, u"AWARD06_GOT_ALL_UPGRADES"},
        {AWARD08_STAR_VISITOR_HAPPY, u"AWARD08_STAR_VISITOR_HAPPY"},
        {AWARD10_X_LEVELS_ALL_VISITORS_SERVED, u"AWARD10_X_LEVELS_ALL_VISITORS_SERVED"},
        {AWARD12_NO_CLICK_ALL_DAY, u"AWARD12_NO_CLICK_ALL_DAY"},
        {AWARD13_FRIDAY_13, u"AWARD13_FRIDAY_13"},
        {AWARD20_STAR5, u"AWARD20_STAR5"},
    };
    for (const sRow& row : rows)
        EXPECT_EQ(getAwardId(row.index), WString(row.id)) << row.index;
    EXPECT_EQ(AWARD08_STAR_VISITOR_HAPPY, 6);
    EXPECT_EQ(AWARD20_STAR5, 18);
    std::set<WString> ids;
    for (Int i = 0; i < kAwardsCount; ++i)
    {
        ids.insert(getAwardId(i));
        EXPECT_EQ(getAwardId(i).find(u"AWARD07"), WString::npos);
    }
    EXPECT_EQ(ids.size(), 19u);
}

TEST_F(Awards, ACounterIsTheProfilesULongUnderTheId)
{
    const WString id = getAwardId(AWARD10_X_LEVELS_ALL_VISITORS_SERVED);
    EXPECT_EQ(getAwardCounter(AWARD10_X_LEVELS_ALL_VISITORS_SERVED), 0u) << "absent reads 0";
    cProfile::setULongProperty(id, 4);
    addAwardCounter(AWARD10_X_LEVELS_ALL_VISITORS_SERVED, 1);
    EXPECT_EQ(cProfile::getULongProperty(id), 5u);
    setAwardCounter(AWARD10_X_LEVELS_ALL_VISITORS_SERVED, 0);
    EXPECT_EQ(cProfile::getULongProperty(id), 0u);
    setAwardCounter(AWARD02_X_DRINKS_DONE, 4294967295u);
    addAwardCounter(AWARD02_X_DRINKS_DONE, 1);
    EXPECT_EQ(getAwardCounter(AWARD02_X_DRINKS_DONE), 0u) << "the count wraps at 2^32";
    EXPECT_FALSE(cProfile::getBoolProperty(id)) << "no Need read: a counter grants nothing";
}

TEST_F(Awards, AGrantStoresTheFlagOnceAndNoPanelShowsIt)
{
    cAwardManager& manager = getAwardManager();
    cAwardManager::setAward(AWARD12_NO_CLICK_ALL_DAY);
    cAwardManager::setAward(AWARD12_NO_CLICK_ALL_DAY);
    EXPECT_TRUE(cProfile::getBoolProperty(getAwardId(AWARD12_NO_CLICK_ALL_DAY)));
    EXPECT_TRUE(manager.isObtained(AWARD12_NO_CLICK_ALL_DAY));
    EXPECT_FALSE(manager.isObtained(AWARD13_FRIDAY_13));

    // Obtained in an earlier game: the profile says so, nothing is granted.
    cAwardManager::setAwardObtained(AWARD13_FRIDAY_13, true);
    cAwardManager::setAward(AWARD13_FRIDAY_13);
    EXPECT_EQ(manager.getObtained(), (std::vector<eAward>{AWARD12_NO_CLICK_ALL_DAY}));

    EXPECT_FALSE(manager.hasNewAwards());
    EXPECT_EQ(manager.getPanelState(), 0);
    EXPECT_FALSE(manager.tryShowAwardPanel());
}

}  // namespace
