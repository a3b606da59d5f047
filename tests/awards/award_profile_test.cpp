// The awards in the player's profile: the counters and flags under the award
// ids, the Needs of the awards file that the checks compare them with, and
// what a grant writes into the profile's value file.

#include <gtest/gtest.h>

#include <limits>
#include <string>

#include "awards/award_manager.h"
#include "profile_world.h"
#include "ui/scavenger.h"

using namespace Engine;
using namespace ProfileTest;

namespace
{

// An awards file whose entries carry only a Need; "-" leaves it out.
std::string awardsFile(const std::vector<std::string>& _needs)
{
    std::string text = "<?xml version=\"1.0\" encoding=\"utf-8\"?>\n<AwardsRoom><Awards>\n";
    for (const std::string& need : _needs)
        text += need == "-" ? "<Award/>\n" : "<Award Need=\"" + need + "\"/>\n";
    return text + "</Awards></AwardsRoom>\n";
}

// Every type at Need 5 except the money award's 300.
std::vector<std::string> fives()
{
    std::vector<std::string> needs(kAwardsCount, "5");
    needs[AWARD04_X_MONEY_RECEIVED] = "300";
    return needs;
}

class AwardProfile : public ProfileWorld
{
protected:
    void SetUp() override
    {
        m_world.writeData("Awards/Awards.xml", awardsFile(fives()));
        // The new-award panel's layout and effect, empty.
        m_world.writeData("Awards/AwardInfoPanel.xml", "<AwardInfoPanel/>");
        m_world.writeData("Effects/get-award.xml", "<GetAward/>");
        start();
        remakeManager();
    }
    void TearDown() override
    {
        delete getAwardManager();
        cScavenger::freeAll();
        close();
        cProfile::clearProperties();
    }
    // The manager a newly chosen profile gets.
    static void remakeManager()
    {
        delete getAwardManager();
        cScavenger::freeAll();
        new cAwardManager();
    }

    // The Needs read afresh from that awards file.
    void needsFrom(const std::string& _bytes)
    {
        m_world.writeData("Awards/Awards.xml", _bytes);
        restart();
        remakeManager();
    }
    std::string savedValues() const { return decodeFile(read("00000001.xml")); }
};

TEST_F(AwardProfile, ANewProfileReadsNothingEarnedAndThenHoldsIt)
{
    open(u"Anna");
    for (Int i = 0; i < kAwardsCount; ++i)
    {
        EXPECT_FALSE(cAwardManager::isAwardObtained(eAward(i))) << i;
        EXPECT_EQ(getAwardCounter(i), 0u) << i;
    }
    m_profile->save();
    const std::string values = savedValues();
    for (Int i = 0; i < kAwardsCount; ++i)
    {
        const std::string id = toUTF8(getAwardId(i));
        EXPECT_NE(values.find("<prop Name=\"" + id + "\" Val=\"0\" Type=\"Bool\" />"),
                  std::string::npos)
            << id;
        EXPECT_NE(values.find("<prop Name=\"" + id + "\" Val=\"0\" Type=\"ULong\" />"),
                  std::string::npos)
            << id;
    }
}

// Need 5: the fifth served client grants the award and the grant is on the
// disk at once, flag and counter; the sixth only counts.
TEST_F(AwardProfile, ACounterAtItsNeedGrantsAndSavesOnce)
{
    open(u"Anna");
    setAwardCounter(AWARD01_X_CLIENTS_SERVICED, 4);
    m_profile->save();
    ASSERT_EQ(savedValues().find("AWARD01_X_CLIENTS_SERVICED\" Val=\"1\""), std::string::npos);

    addAwardCounter(AWARD01_X_CLIENTS_SERVICED, 1);
    EXPECT_TRUE(cAwardManager::isAwardObtained(AWARD01_X_CLIENTS_SERVICED));
    const std::string values = savedValues();
    EXPECT_NE(values.find("<prop Name=\"AWARD01_X_CLIENTS_SERVICED\" Val=\"1\" Type=\"Bool\" />"),
              std::string::npos);
    EXPECT_NE(values.find("<prop Name=\"AWARD01_X_CLIENTS_SERVICED\" Val=\"5\" Type=\"ULong\" />"),
              std::string::npos);

    addAwardCounter(AWARD01_X_CLIENTS_SERVICED, 1);
    EXPECT_EQ(getAwardCounter(AWARD01_X_CLIENTS_SERVICED), 6u);
    EXPECT_EQ(getAwardManager()->getNewAwards().size(), 1u) << "granted once";
    EXPECT_EQ(savedValues(), values) << "the sixth report saves nothing";
}

TEST_F(AwardProfile, CountersWrapAndSettingOneChecksNothing)
{
    setAwardCounter(AWARD02_X_DRINKS_DONE, std::numeric_limits<UInt>::max());
    EXPECT_FALSE(cAwardManager::isAwardObtained(AWARD02_X_DRINKS_DONE))
        << "setting a counter runs no check";
    addAwardCounter(AWARD02_X_DRINKS_DONE, 1);
    EXPECT_EQ(getAwardCounter(AWARD02_X_DRINKS_DONE), 0u);
    EXPECT_FALSE(cAwardManager::isAwardObtained(AWARD02_X_DRINKS_DONE));

    setAwardCounter(AWARD10_X_LEVELS_ALL_VISITORS_SERVED, 8);
    EXPECT_FALSE(cAwardManager::isAwardObtained(AWARD10_X_LEVELS_ALL_VISITORS_SERVED));
}

// Without a level neither the money nor a star is known; the recipes award
// needs at least one recipe to exist.
TEST_F(AwardProfile, ChecksThatNeedWhatIsNotThereGrantNothing)
{
    for (eAward award : {AWARD03_ALL_RECIPES_BOUGHT, AWARD04_X_MONEY_RECEIVED,
                         AWARD06_GOT_ALL_UPGRADES, AWARD09_ONE_HOUR_GAME, AWARD12_NO_CLICK_ALL_DAY,
                         AWARD16_STAR1})
    {
        setAwardCounter(award, 1000);
        cAwardManager::checkAward(award);
        EXPECT_FALSE(cAwardManager::isAwardObtained(award)) << award;
    }
}

TEST_F(AwardProfile, AStarIsSavedAndASecondGrantChangesNothing)
{
    open(u"Anna");
    cAwardManager::setAward(AWARD16_STAR1);
    EXPECT_NE(savedValues().find("<prop Name=\"AWARD16_STAR1\" Val=\"1\" Type=\"Bool\" />"),
              std::string::npos);
    EXPECT_EQ(getAwardCounter(AWARD16_STAR1), 0u);
    const std::string first = read("00000001.xml");
    cAwardManager::setAward(AWARD16_STAR1);
    EXPECT_EQ(read("00000001.xml"), first);
    EXPECT_FALSE(getAwardManager()->hasNewAwards()) << "a star is never announced";
}

TEST_F(AwardProfile, AFileWithoutAwardsIsRefused)
{
    try
    {
        needsFrom("<AwardsRoom><Award Need=\"1\"/></AwardsRoom>");
        FAIL() << "loaded";
    }
    catch (const String& _trail)
    {
        EXPECT_NE(_trail.find("cAwardManager::loadXML(): Awards is not found."), String::npos)
            << _trail;
    }
}

// More entries than award types read the first 19; fewer leave the rest out
// of reach, however large a counter grows.
TEST_F(AwardProfile, OnlyNineteenEntriesAreReadAndAMissingNeedIsNeverReached)
{
    std::vector<std::string> many(25, "7");
    many[19] = "1";
    needsFrom(awardsFile(many));
    for (Int i = 0; i < kAwardsCount; ++i)
        EXPECT_EQ(getAwardManager()->getNeed(eAward(i)), 7) << i;

    needsFrom(awardsFile({"1", "", "-", "1", "1"}));
    const Int never = std::numeric_limits<Int>::max();
    EXPECT_EQ(getAwardManager()->getNeed(AWARD05_X_GARBAGE_BAGS_CLEANED), 1);
    EXPECT_EQ(getAwardManager()->getNeed(AWARD02_X_DRINKS_DONE), never) << "empty Need";
    EXPECT_EQ(getAwardManager()->getNeed(AWARD03_ALL_RECIPES_BOUGHT), never) << "no Need";
    EXPECT_EQ(getAwardManager()->getNeed(AWARD10_X_LEVELS_ALL_VISITORS_SERVED), never);
    setAwardCounter(AWARD10_X_LEVELS_ALL_VISITORS_SERVED, UInt(never) + 100u);
    cAwardManager::checkAward(AWARD10_X_LEVELS_ALL_VISITORS_SERVED);
    EXPECT_FALSE(cAwardManager::isAwardObtained(AWARD10_X_LEVELS_ALL_VISITORS_SERVED));
}

// Types go by the reader's order of the children (element name first, then
// document order), not by the order written; the same for a UTF-16 file.
TEST_F(AwardProfile, TypesFollowTheReadersOrderOfTheEntries)
{
    std::string text = "<AwardsRoom><Awards>\n";
    // Sorted by name: Alpha(2) Alpha(4) Beta(1) Beta(3) Zeta(9) ...
    text += "<Zeta Need=\"9\"/><Beta Need=\"1\"/><Alpha Need=\"2\"/><Beta Need=\"3\"/>"
            "<Alpha Need=\"4\"/>";
    text += "</Awards></AwardsRoom>\n";
    const std::string files[] = {
        "<?xml version=\"1.0\" encoding=\"utf-8\"?>\n" + text,
        "\xFF\xFE" + utf16le("<?xml version=\"1.0\" encoding=\"UTF-16\"?>\n" + text),
    };
    for (const std::string& file : files)
    {
        needsFrom(file);
        const Int expected[] = {2, 4, 1, 3, 9};
        for (Int i = 0; i < 5; ++i)
            EXPECT_EQ(getAwardManager()->getNeed(eAward(i)), expected[i]) << i;
        EXPECT_EQ(getAwardManager()->getNeed(AWARD06_GOT_ALL_UPGRADES),
                  std::numeric_limits<Int>::max());
    }
}

}  // namespace
