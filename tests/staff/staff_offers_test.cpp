// A new job offered to the resting staff (cGame::notifyStaffAboutJob) on a
// level of a floor strip (row 5, columns 2 to 12) with a rest point for
// baristas at (10, 5), two eager baristas (laziness pinned at 0 by
// "MinMaxLaziness" 0,0), a lazy one (pinned at 1), an eager courier and
// musician, all hired, and two tables.

#include <gtest/gtest.h>

#include "base/random.h"
#include "devices/table_unit.h"
#include "level/game.h"
#include "level/level_world.h"
#include "staff/staff_unit.h"
#include "support/job_priorities_xml.h"
#include "tutorial/tutorial_manager.h"

using namespace Engine;

namespace
{

const char* const kOfferTypes = R"(
  <Unit Name="EagerBarista" Category="staff" LocName="IDS_UNIT_BARISTA" GeneralizedLocName="IDS_UNIT_GENERAL_STAFF">
    <Upgrades>
      <Level Laziness="0" MinMaxLaziness="0,0" DesiredSalary="100" MinMaxSalary="50,200" MoveSpeed="2.0" MoveSpeedFactor="1" MinMaxMoveSpeed="0.5,1.5" LazyTime="1,2"/>
    </Upgrades>
  </Unit>
  <Unit Name="SleepyBarista" Category="staff" LocName="IDS_UNIT_BARISTA" GeneralizedLocName="IDS_UNIT_GENERAL_STAFF">
    <Upgrades>
      <Level Laziness="1" MinMaxLaziness="1,1" DesiredSalary="100" MinMaxSalary="50,200" MoveSpeed="2.0" MoveSpeedFactor="1" MinMaxMoveSpeed="0.5,1.5" LazyTime="1,2"/>
    </Upgrades>
  </Unit>
)";

const char* const kOfferLevel = R"(<?xml version="1.0" encoding="utf-8"?>
<LevelDocument cell_width="16">
  <Level>
    <Unit Id="Rug" Type="floor" Pos="100 100"><UpTable><S max_lvl="0" buy="0"/></UpTable></Unit>
    <Unit Id="BaristaMan" Type="EagerBarista" Pos="56 88"><UpTable><S max_lvl="0" buy="0"/></UpTable></Unit>
    <Unit Id="BaristaWoman" Type="EagerBarista" Pos="72 88"><UpTable><S max_lvl="0" buy="0"/></UpTable></Unit>
    <Unit Id="WaiterMan" Type="SleepyBarista" Pos="88 88"><UpTable><S max_lvl="0" buy="0"/></UpTable></Unit>
    <Unit Id="LazyIdlePoints_Barista" Type="entrance" Pos="168 88">
      <Upgrades><U><AccessPoints><p StaffCell="10,5"/></AccessPoints></U></Upgrades>
      <UpTable><S max_lvl="0" buy="0"/></UpTable>
    </Unit>
    <Unit Id="Courier" Type="EagerBarista" Pos="104 88"><UpTable><S max_lvl="0" buy="0"/></UpTable></Unit>
    <Unit Id="Musician" Type="EagerBarista" Pos="120 88"><UpTable><S max_lvl="0" buy="0"/></UpTable></Unit>
    <Unit Id="Table1" Type="Mebel_table_for_2" Pos="600 500"><UpTable><S max_lvl="0" buy="0"/></UpTable></Unit>
    <Unit Id="Table2" Type="Mebel_table_for_2" Pos="900 500"><UpTable><S max_lvl="0" buy="0"/></UpTable></Unit>
  </Level>
  <Cells>
    <Cell Pos="2 5"/><Cell Pos="3 5"/><Cell Pos="4 5"/><Cell Pos="5 5"/><Cell Pos="6 5"/>
    <Cell Pos="7 5"/><Cell Pos="8 5"/><Cell Pos="9 5"/><Cell Pos="10 5"/><Cell Pos="11 5"/>
    <Cell Pos="12 5"/>
  </Cells>
  <Comics><c>-1</c><c>-1</c><c>-1</c><c>-1</c><c>-1</c><c>-1</c></Comics>
</LevelDocument>
)";

// Every role searches every job alike.
const char* const kOfferPriorities = R"(
  <HotSpots common_factor_for_hoptspot_finding="1" priority_factor_for_hoptspot_finding="1" distance_factor_for_hoptspot_finding="0.01"/>
  <JobPriorities>
    <Barista><j Job="DirtyTable" Importance="1"/><j Job="MakeOrder" Importance="1"/></Barista>
    <Waiter><j Job="DirtyTable" Importance="1"/><j Job="MakeOrder" Importance="1"/></Waiter>
  </JobPriorities>
)";

class StaffOffers : public LevelTest::LevelWorld
{
protected:
    std::string levelXml() const override { return kOfferLevel; }
    void beforeStart() override
    {
        LevelTest::LevelWorld::beforeStart();
        std::string units = UnitBaseTest::sourceData("Units/Units.xml");
        units.insert(units.rfind("</Units>"), kOfferTypes);
        world.writeData("Units/Units.xml", units);
        const std::string barista = UnitBaseTest::sourceData("Units/BaristaMan.xml");
        for (const char* type : {"EagerBarista", "SleepyBarista"})
            world.writeData(std::string("Units/") + type + ".xml", barista);
        world.writeData("Game.xml",
                        TestSupport::withJobPriorities(LevelTest::kGameXml, kOfferPriorities));
    }
    void SetUp() override
    {
        LevelTest::LevelWorld::SetUp();
        build();
        getTutorialManager()->setEnabled(false);
    }
    void TearDown() override
    {
        if (m_game)
            for (const char16_t* id :
                 {u"BaristaMan", u"BaristaWoman", u"WaiterMan", u"Courier", u"Musician"})
                if (const cStaffUnitPtr member = staff(id))
                {
                    member->cancel();
                    if (member->hasHotSpot())
                        member->deleteHotSpot(false);
                }
        for (const char16_t* id : {u"Table1", u"Table2"})
            if (const cTableUnitPtr dirty = table(id))
                if (dirty->hasHotSpot())
                    dirty->deleteHotSpot(false);
        LevelTest::LevelWorld::TearDown();
    }

    cStaffUnitPtr staff(const char16_t* _id)
    {
        return boost::dynamic_pointer_cast<cStaffUnit>(level().getUnitById(_id));
    }
    cTableUnitPtr table(const char16_t* _id = u"Table1")
    {
        return m_game ? boost::dynamic_pointer_cast<cTableUnit>(level().getUnitById(_id))
                      : cTableUnitPtr();
    }
    // With no job on the floor, the staff member looks for one and rests.
    void rest(const cStaffUnitPtr& _staff)
    {
        _staff->setSalary(100);
        _staff->lookForJob();
        ASSERT_EQ(_staff->getStaffCurrentJob(), _staff);
        ASSERT_EQ(_staff->getHotSpotType(), HST_LazyIdle);
    }
    static Bool resting(const cStaffUnitPtr& _staff)
    {
        return _staff->hasHotSpot() && _staff->getStaffCurrentJob() == _staff;
    }
};

TEST_F(StaffOffers, ANewJobWakesARestingBaristaAtOnce)
{
    const cStaffUnitPtr eager = staff(u"BaristaMan");
    ASSERT_TRUE(eager);
    ASSERT_EQ(eager->getStaffLaziness(), 0.0f);
    rest(eager);
    EXPECT_EQ(cStaffUnit::getProcessedHotSpots().count(eager.get()), 1u);

    randomFloat(0.0f, 1.0f, 51.0f);
    const cTableUnitPtr dirty = table();
    dirty->createHotSpot(HST_DirtyTable);
    level().notifyStaffAboutJob();

    // No frame has run: the rest ended within the offer.
    EXPECT_FALSE(eager->hasHotSpot()) << "its rest hot spot is gone";
    EXPECT_EQ(cStaffUnit::getAllHotSpots().count(eager.get()), 0u);
    EXPECT_EQ(eager->getStaffCurrentJob(), dirty);
    EXPECT_TRUE(dirty->isProcessing());
    EXPECT_EQ(dirty->getProcessingStaff(), eager);
    EXPECT_EQ(cTableUnit::getProcessedHotSpots().count(dirty.get()), 1u);
}

TEST_F(StaffOffers, OnlyTheBestOfferIsTakenAndTheUnwillingRest)
{
    const cStaffUnitPtr near = staff(u"BaristaMan");
    const cStaffUnitPtr far = staff(u"BaristaWoman");
    const cStaffUnitPtr sleepy = staff(u"WaiterMan");
    for (const cStaffUnitPtr& member : {near, far, sleepy})
        rest(member);
    // Both eager baristas find the one job; the nearer scores higher and
    // takes it, the other finds it taken and rests on.
    near->setDstPosition(Vector2(580.0f, 500.0f));
    far->setDstPosition(Vector2(56.0f, 88.0f));
    // The first to rest took the one rest point; the others rest where they
    // stand. Left resting, the far one keeps its rest as it was: it does not
    // take up the point the near one leaves.
    const cGameUnitPtr rest_points = level().getUnitById(u"LazyIdlePoints_Barista");
    ASSERT_TRUE(rest_points);
    ASSERT_EQ(rest_points->getAccessPoint(0).staff, near);
    ASSERT_EQ(far->getIndexAp(), -1);
    const cStaffUnit::fStateFunc far_step = far->getStateFunction();
    const cActionItemPtr far_action = far->getActionItem();
    const cTableUnitPtr dirty = table();
    dirty->createHotSpot(HST_DirtyTable);
    level().notifyStaffAboutJob();
    EXPECT_EQ(dirty->getProcessingStaff(), near);
    EXPECT_TRUE(resting(far));
    EXPECT_EQ(far->getIndexAp(), -1) << "it did not look for a rest point again";
    EXPECT_EQ(rest_points->getAccessPoint(0).staff, nullptr) << "the point near left";
    EXPECT_EQ(far->getStateFunction(), far_step);
    EXPECT_EQ(far->getActionItem(), far_action);
    EXPECT_TRUE(resting(sleepy)) << "laziness 1 never wants to work";
}

TEST_F(StaffOffers, OfTwoEqualScoresOnlyTheFirstByIdIsSent)
{
    const cStaffUnitPtr first = staff(u"BaristaMan");
    const cStaffUnitPtr second = staff(u"BaristaWoman");
    for (const cStaffUnitPtr& member : {first, second})
        rest(member);
    // Each is as far from its own table as the other: two jobs, one score.
    first->setDstPosition(Vector2(500.0f, 500.0f));
    second->setDstPosition(Vector2(1000.0f, 500.0f));
    const cTableUnitPtr near_first = table(u"Table1");
    const cTableUnitPtr near_second = table(u"Table2");
    near_first->createHotSpot(HST_DirtyTable);
    near_second->createHotSpot(HST_DirtyTable);
    cStaffUnit::sHotSpotSearchResult a;
    cStaffUnit::sHotSpotSearchResult b;
    ASSERT_EQ(first->findAppropriateHotSpot(false, a, false), near_first);
    ASSERT_EQ(second->findAppropriateHotSpot(false, b, false), near_second);
    ASSERT_EQ(a.score, b.score);

    level().notifyStaffAboutJob();
    EXPECT_EQ(near_first->getProcessingStaff(), first);
    EXPECT_FALSE(near_second->isProcessing()) << "its job waits for a later offer";
    EXPECT_TRUE(resting(second));
}

TEST_F(StaffOffers, TheCourierTheMusicianAndABusyMemberAreNeverSent)
{
    const cStaffUnitPtr eager = staff(u"BaristaMan");
    rest(eager);
    // Busy: its rest is still offered, yet its job is another one.
    const cTableUnitPtr other = table(u"Table2");
    eager->setStaffCurrentJob(other);
    // The courier and the musician rest as the others do.
    for (const char16_t* id : {u"Courier", u"Musician"})
    {
        const cStaffUnitPtr member = staff(id);
        ASSERT_TRUE(member);
        member->setSalary(100);
        if (!member->hasHotSpot())
            member->createHotSpot(HST_LazyIdle);
        member->setStaffCurrentJob(member);
        ASSERT_EQ(member->getStaffLaziness(), 0.0f);
    }
    const cTableUnitPtr dirty = table();
    dirty->createHotSpot(HST_DirtyTable);
    level().notifyStaffAboutJob();
    EXPECT_FALSE(dirty->isProcessing());
    EXPECT_EQ(eager->getStaffCurrentJob(), other);
    for (const char16_t* id : {u"Courier", u"Musician"})
        EXPECT_EQ(staff(id)->getStaffCurrentJob(), staff(id)) << toUTF8(WString(id));
    eager->setStaffCurrentJob(eager);
}

}  // namespace
