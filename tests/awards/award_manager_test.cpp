// The 19 ids, the counters and obtained flags in the profile's store under
// those ids, and the grants while no manager exists (before a profile is
// chosen, and in worlds that make none): no check grants, a grant only
// stores its flag.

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
        ASSERT_EQ(getAwardManager(), nullptr);
    }
    void TearDown() override
    {
        cProfile::clearProperties();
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

TEST_F(Awards, WithoutAManagerAGrantOnlyStoresTheFlag)
{
    cAwardManager::setAward(AWARD12_NO_CLICK_ALL_DAY);
    cAwardManager::setAward(AWARD12_NO_CLICK_ALL_DAY);
    EXPECT_TRUE(cProfile::getBoolProperty(getAwardId(AWARD12_NO_CLICK_ALL_DAY)));
    EXPECT_FALSE(cAwardManager::isAwardObtained(AWARD13_FRIDAY_13));
    EXPECT_EQ(getAwardManager(), nullptr);

    // Every check asks the manager for its Need: none is there to give it.
    for (Int i = 0; i < kAwardsCount; ++i)
    {
        setAwardCounter(i, 1000000);
        cAwardManager::checkAward(eAward(i));
        EXPECT_EQ(cAwardManager::isAwardObtained(eAward(i)), i == AWARD12_NO_CLICK_ALL_DAY) << i;
    }
}

}  // namespace
