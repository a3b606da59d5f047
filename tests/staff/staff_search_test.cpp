// The staff's job search: the score and its diagnostics, the order in which
// the classes' free hot spots are weighed, the hot spots never chosen, and
// the job priorities it reads.

#include <cstring>
#include <functional>

#include "files/xml.h"
#include "staff_search_world.h"

using namespace Engine;
using namespace SearchTest;

namespace
{

// The error itself, without the guards' trail after it.
std::string firstLine(const std::string& _trail)
{
    // Without a line break, find gives npos and substr then returns the whole text, so a trail of
    // one line passes through unchanged.
    return _trail.substr(0, _trail.find('\n'));
}

// Fixture with one searching staff member, a barista at (100, 100). Distances in the tests are
// measured from that point, so moving the barista changes the expected scores.
class StaffSearch : public SearchWorld
{
protected:
    // The base world is set up first, because the barista is placed in it.
    void SetUp() override
    {
        SearchWorld::SetUp();
        m_barista = staffAt(u"BaristaMan", Vector2(100.0f, 100.0f));
    }
    // Runs in the reverse order of SetUp: the fixture lets go of its barista before the world is
    // torn down.
    void TearDown() override
    {
        m_barista.reset();
        SearchWorld::TearDown();
    }

    // One search without diagnostics; the record must agree with the result.
    cHotSpotPtr search(Bool _with_cheat = false)
    {
        // The search reports twice, by its return value and through this record. Comparing the two
        // here covers each test that goes through this helper, and the score is kept in m_score
        // for the caller to check.
        cStaffUnit::sHotSpotSearchResult result;
        const cHotSpotPtr found = m_barista->findAppropriateHotSpot(false, result, _with_cheat);
        EXPECT_EQ(result.hotspot, found);
        EXPECT_EQ(result.staff, m_barista);
        m_score = result.score;
        return found;
    }

    cStaffUnitPtr m_barista;
    // No search in these tests is expected to leave -1. A search that finds nothing writes 0, so
    // the two cases stay apart.
    Float m_score = -1.0f;
};

// The rows agree with common * (priority * priority_factor + importance) / (distance *
// distance_factor + 1). The 1 in the divisor keeps a distance of 0 from dividing by zero.
TEST_F(StaffSearch, TheScoreFollowsTheFactorsOfGameXml)
{
    cGameConfig& config = getGameConfig();
    struct sRow
    {
        const char* what;
        Float common;
        Float priority_factor;
        Float distance_factor;
        Float priority;
        Float importance;
        Float distance;
        Float score;
    };
    // First row: (3 + 2) / (100 * 0.01 + 1) = 5 / 2 = 2.5. Fourth row: 0.5 * (1 * 2 + 0) / (30 *
    // 0.1 + 1) = 1 / 4 = 0.25, which shows that the common factor multiplies the finished
    // quotient.
    const sRow rows[] = {
        {"the data's factors", 1.0f, 1.0f, 0.01f, 3.0f, 2.0f, 100.0f, 2.5f},
        {"the distance has no effect", 1.0f, 1.0f, 0.0f, 3.0f, 2.0f, 5000.0f, 5.0f},
        {"the priority has no effect", 1.0f, 0.0f, 0.01f, 7.5f, 2.0f, 100.0f, 1.0f},
        {"the common factor scales all", 0.5f, 2.0f, 0.1f, 1.0f, 0.0f, 30.0f, 0.25f},
        {"standing on the hot spot", 1.0f, 1.0f, 0.01f, 0.0f, 0.0f, 0.0f, 0.0f},
    };
    for (const sRow& row : rows)
    {
        SCOPED_TRACE(row.what);
        // The formula reads its factors from the shared config, so each row sets all three and
        // takes nothing over from the row before.
        config.common_factor_for_hoptspot_finding = row.common;
        config.priority_factor_for_hoptspot_finding = row.priority_factor;
        config.distance_factor_for_hoptspot_finding = row.distance_factor;
        EXPECT_FLOAT_EQ(
            m_barista->calculateHotSpotFormula(row.priority, row.importance, row.distance),
            row.score);
    }
}

// The weight shown is the formula's score times the unit's suitability. For the machine that is (3
// + 2) / (100 * 0.01 + 1) = 2.5, then 2.5 * 0.5 = 1.25.
TEST_F(StaffSearch, TheDiagnosticsShowTheWeighingAndHideWithoutTheCheat)
{
    // Priority 3, importance 2, 100 map units away, suitability 0.5.
    auto machine = offer<cSuitedDevice>(u"Machine1", u"EspressoMachine", HST_DrinkDevice, 3.0f,
                                        Vector2(100.0f, 200.0f));
    machine->suitability = 0.5f;
    // Not suitable at all: weighed, shown, never chosen.
    auto box =
        offer<cSuitedBox>(u"Box1", u"CakeBox", HST_ProductBox, 7.9f, Vector2(100.0f, 100.0f));
    box->suitability = 0.0f;

    // Without the suitability the box would win with (7.9 + 2) / 1 = 9.9 against 2.5. The factor 0
    // brings it down to 0, and a weight of 0 is not enough to be chosen.
    EXPECT_EQ(search(true), machine);
    EXPECT_FLOAT_EQ(m_score, 1.25f);
    EXPECT_EQ(diagnosticsOf(*machine), "P: 3\nI: 2\nD: 100\nW: 1.25");
    EXPECT_TRUE(diagnosticsShown(*machine));
    // The priority 7.9 appears as 7: the text drops the fraction instead of rounding it. The
    // weight in the machine's text keeps its decimals.
    EXPECT_EQ(diagnosticsOf(*box), "P: 7\nI: 2\nD: 0\nW: 0");
    EXPECT_TRUE(diagnosticsShown(*box));

    // The same search without the cheat must also hide what the previous one left on show, on the
    // winner and on the loser alike.
    EXPECT_EQ(search(false), machine);
    EXPECT_FALSE(diagnosticsShown(*machine));
    EXPECT_FALSE(diagnosticsShown(*box));
}

// With all scores equal, only the order in which the search visits the classes decides. That holds
// if a later candidate must be strictly better to replace the best one so far.
TEST_F(StaffSearch, OfEqualScoresTheEarlierClassWins)
{
    // One hot spot of each class, all alike: same place, priority, importance
    // and suitability. Each round withdraws the winner.
    const Vector2 place(300.0f, 100.0f);
    auto machine =
        offer<cSuitedDevice>(u"Machine1", u"EspressoMachine", HST_DrinkDevice, 2.0f, place);
    auto box = offer<cSuitedBox>(u"Box1", u"CakeBox", HST_ProductBox, 2.0f, place);
    auto table = offer<cSuitedTable>(u"Table1", u"Mebel_table_for_2", HST_DirtyTable, 2.0f, place);
    // The cup below counts as a job only while some client waits for its product, so this client
    // has to exist before the first search.
    waitingFor(u"Thirsty", u"CoffeeEspresso", 0);
    auto cup = productIn(table, u"Cup1", HST_ReadyProduct, 2.0f, place);
    auto guest = client(u"Guest1", HST_MakeOrder, 2.0f, place);

    // The expected order of the classes: devices, boxes, tables, products, clients. A change to
    // the order of the search must be matched here.
    const cGameUnitPtr order[] = {machine, box, table, cup, guest};
    for (const cGameUnitPtr& expected : order)
    {
        SCOPED_TRACE(expected->getName().toString());
        EXPECT_EQ(search(), expected);
        // The distance from (100, 100) to (300, 100) is 200, so each round scores 4 / 3, about
        // 1.33.
        EXPECT_FLOAT_EQ(m_score, (2.0f + 2.0f) / (0.01f * 200.0f + 1.0f));
        expected->deleteHotSpot(false);
    }
    // With the five winners withdrawn nothing is left to choose, so the thirsty client does not
    // count as a job of its own.
    EXPECT_FALSE(search());
    EXPECT_EQ(m_score, 0.0f);

    // Within a class the lower unique id comes first.
    auto later = client(u"Guest3", HST_MakeOrder, 2.0f, place);
    auto earlier = client(u"Guest2", HST_MakeOrder, 2.0f, place);
    // Guest3 was created first, so its id is raised above Guest2's. The expected winner then
    // follows from the ids and not from the order of creation.
    later->setUniqueId(earlier->getUniqueId() + 1000);
    EXPECT_EQ(search(), earlier);
    // A strictly higher score wins over the order.
    later->setPriority(2.5f);
    // (2.5 + 2) / 3 = 1.5 beats 4 / 3, although this guest has the higher id.
    EXPECT_EQ(search(), later);
}

// Each row is excluded for a reason of its own while its priority would otherwise make it
// attractive. The second half removes the reasons one at a time, which shows that nothing else
// held those hot spots back.
TEST_F(StaffSearch, HotSpotsThatAreNeverChosen)
{
    // 20 units from the barista, so the distance only divides a score by 1.2.
    const Vector2 near(100.0f, 120.0f);
    auto table = offer<cSuitedTable>(u"Table1", u"Mebel_table_for_2", HST_None, 0.0f, near);
    auto courier_client = waitingFor(u"Courier1", u"CoffeeLatte", 0);
    courier_client->setCourierClientFlag(true);

    struct sRow
    {
        const char* what;
        cGameUnitPtr hot_spot;
    };
    // The checks further down pick rows by index (2, 3 and 4), so a new row belongs at the end or
    // those indices must move with it.
    std::vector<sRow> rows;
    // The job the barista has just given back.
    auto left = client(u"Left", HST_MakeOrder, 7.0f, near);
    left->acceptProcessing(m_barista);
    // Accepting and then returning the job is what makes it the barista's previous one; a fresh
    // hot spot would be a normal candidate.
    left->returnProcessing(false);
    rows.push_back({"the previous job", left});
    // Suitability 0, however urgent.
    auto unsuited =
        offer<cSuitedDevice>(u"Machine1", u"EspressoMachine", HST_DrinkDevice, 7.9f, near);
    unsuited->suitability = 0.0f;
    rows.push_back({"suitability 0", unsuited});
    // Ready products and paper orders nobody ordinary waits for.
    rows.push_back({"no client waits for it",
                    productIn(table, u"Cup1", HST_ReadyProduct, 7.0f, near, u"CoffeeAmericano")});
    rows.push_back({"only a courier's client waits for it",
                    productIn(table, u"Paper1", HST_WaitBill, 7.0f, near, u"CoffeeLatte")});
    // A product on no table, though a client waits for it.
    waitingFor(u"Thirsty", u"CoffeeEspresso", 0);
    rows.push_back(
        {"lying in no unit", productIn(cGameUnitPtr(), u"Cup2", HST_ReadyProduct, 7.0f, near)});
    // A client already being served.
    auto served = client(u"Served", HST_WaitOrder, 7.0f, near);
    // The accessor gives access to the flag itself, so the test sets and later clears it by
    // assignment.
    served->isAwaitingService() = true;
    rows.push_back({"its service is under way", served});
    // A job another staff member works on.
    auto taken = client(u"Taken", HST_MakeOrder, 7.0f, near);
    taken->acceptProcessing(staffAt(u"BaristaWoman", near));
    rows.push_back({"processed", taken});
    // A resting staff member's own hot spot.
    const cStaffUnitPtr resting = staffAt(u"WaiterMan", near);
    // No priority list names HST_LazyIdle, and asking for its importance throws. The search
    // therefore has to pass this hot spot over before it reads the importance.
    resting->createHotSpot(HST_LazyIdle);
    rows.push_back({"another's rest", resting});

    // The cheat is on so that the checks below can tell a hot spot that was weighed and lost from
    // one that was never weighed.
    EXPECT_FALSE(search(true)) << "none of them is ever chosen";
    EXPECT_EQ(m_score, 0.0f);
    for (const sRow& row : rows)
    {
        SCOPED_TRACE(row.what);
        EXPECT_NE(m_barista->getStaffCurrentJob(), row.hot_spot);
    }
    // Passed over before weighing: no diagnostics at all.
    EXPECT_EQ(diagnosticsOf(*rows[2].hot_spot), "(none)");
    EXPECT_EQ(diagnosticsOf(*rows[3].hot_spot), "(none)");
    EXPECT_EQ(diagnosticsOf(*rows[4].hot_spot), "(none)");
    EXPECT_EQ(diagnosticsOf(*served), "(none)");

    // The same hot spots become choosable once the reason is gone.
    struct sLift
    {
        const char* what;
        std::function<void()> lift;
        cGameUnitPtr expected;
    };
    // The lambdas capture by reference and act on the units above, so each lift changes the state
    // the next search sees. The last one is given back by the other staff member, so it does not
    // become this barista's previous job.
    const sLift lifts[] = {
        {"suitable", [&] { unsuited->suitability = 1.0f; }, unsuited},
        {"a client waits", [&] { courier_client->setCourierClientFlag(false); }, rows[3].hot_spot},
        {"on a table", [&] { table->addInsideUnits(rows[4].hot_spot); }, rows[4].hot_spot},
        {"waiting again", [&] { served->isAwaitingService() = false; }, served},
        {"given back", [&] { taken->returnProcessing(false); }, taken},
    };
    for (const sLift& lift : lifts)
    {
        SCOPED_TRACE(lift.what);
        lift.lift();
        // Just above the 7 and 7.9 given earlier, so the lifted hot spot wins if it is eligible at
        // all.
        lift.expected->setPriority(7.999f);
        EXPECT_EQ(search(), lift.expected);
        // Withdrawn so that it cannot compete with the next lift, which gets the same priority.
        lift.expected->deleteHotSpot(false);
    }
    resting->deleteHotSpot(false);
}

TEST_F(StaffSearch, AnEmptyFloorGivesAnEmptyRecord)
{
    cStaffUnit::sHotSpotSearchResult result;
    // The record starts with a stale hot spot and score. The search must overwrite both even when
    // it finds nothing, or a caller could act on an old result.
    result.hotspot = m_barista;
    result.score = 4.0f;
    EXPECT_FALSE(m_barista->findAppropriateHotSpot(true, result, true));
    EXPECT_EQ(result.staff, m_barista);
    EXPECT_FALSE(result.hotspot);
    EXPECT_EQ(result.score, 0.0f);
}

// The test list holds two entries for the barista's HST_MakeOrder, 2 and later 9, and the lookup
// stops at the first. A missing entry is an error and not an importance of 0.
TEST_F(StaffSearch, TheImportanceIsTheFirstEntryOfTheRole)
{
    const cGameConfig& config = getGameConfig();
    const cStaffUnitPtr waiter = staffAt(u"WaiterMan", Vector2());
    EXPECT_EQ(config.getJobTypeImportance(m_barista, HST_MakeOrder), 2.0f) << "not the later 9";
    EXPECT_EQ(config.getJobTypeImportance(m_barista, HST_DrinkDevice), 2.0f);
    EXPECT_EQ(config.getJobTypeImportance(waiter, HST_MakeOrder), 1.0f);

    struct sRow
    {
        const char* what;
        cStaffUnitPtr staff;
        eHotSpotType kind;
    };
    // Three ways to have no entry: the role lacks the job, no role has it, or there is no staff
    // member to take a role from. All end in the same error.
    const sRow rows[] = {
        {"a job the role does not list", waiter, HST_DirtyTable},
        {"a kind no list names", m_barista, HST_LazyIdle},
        {"no staff member", cStaffUnitPtr(), HST_MakeOrder},
    };
    for (const sRow& row : rows)
    {
        SCOPED_TRACE(row.what);
        EXPECT_EQ(firstLine(LevelTest::errorOf(
                      [&] { config.getJobTypeImportance(row.staff, row.kind); })),
                  "cGameConfig::getJobTypeImportance()");
    }

    // The search does not catch it: the game ends with the trail.
    offer<cSuitedTable>(u"Table1", u"Mebel_table_for_2", HST_DirtyTable, 1.0f, Vector2());
    // The waiter's list has no HST_DirtyTable, so weighing the dirty table raises the lookup's
    // error inside the search. The trail must name both functions, which shows the error passed
    // through the search.
    cStaffUnit::sHotSpotSearchResult result;
    const std::string trail =
        LevelTest::errorOf([&] { waiter->findAppropriateHotSpot(false, result, false); });
    EXPECT_NE(trail.find("cGameConfig::getJobTypeImportance()"), std::string::npos) << trail;
    EXPECT_NE(trail.find("findAppropriateHotSpot"), std::string::npos) << trail;
}

TEST_F(StaffSearch, JobPrioritiesRejectUnknownNames)
{
    struct sRow
    {
        const char* what;
        const char* xml;
        const char* error;
    };
    // Role names are matched with their case, so barista in small letters is refused. Job names
    // are a set of their own: ProductBox is refused although HST_ProductBox exists, while WaitBill
    // below is accepted.
    const sRow rows[] = {
        {"a role in other letters", "<JobPriorities><barista/></JobPriorities>",
         "cStaffUnit::convertStaffRoleToEnum(). Incorrect value"},
        {"the enumerator's stem as a job",
         "<JobPriorities><Waiter><j Job=\"ProductBox\" Importance=\"1\"/></Waiter></JobPriorities>",
         "convertJobNameToHotSpotId(). Incorrect HotSpot name"},
    };
    for (const sRow& row : rows)
    {
        SCOPED_TRACE(row.what);
        cXML xml(row.xml, Int(std::strlen(row.xml)));
        const std::string trail =
            LevelTest::errorOf([&] { getGameConfig().loadJobPriorities(&xml); });
        // The trail also carries the guards' lines, so the error is searched for and not compared
        // as a whole.
        EXPECT_NE(trail.find(row.error), std::string::npos) << trail;
    }
    // A list replaces the one before: the barista's role is gone.
    const char* const kWaiterOnly =
        "<JobPriorities><Waiter><j Job=\"WaitBill\" Importance=\"0.5\"/></Waiter></JobPriorities>";
    cXML xml(kWaiterOnly, Int(std::strlen(kWaiterOnly)));
    getGameConfig().loadJobPriorities(&xml);
    EXPECT_EQ(
        getGameConfig().getJobTypeImportance(staffAt(u"WaiterWoman", Vector2()), HST_WaitBill),
        0.5f);
    // The barista had an importance of 2 for this job in the list before. The error shows that
    // loading does not merge the lists.
    EXPECT_EQ(firstLine(LevelTest::errorOf(
                  [&] { getGameConfig().getJobTypeImportance(m_barista, HST_MakeOrder); })),
              "cGameConfig::getJobTypeImportance()");
}

// Reads the Game.xml of the sources instead of the test list. A search throws on a missing entry,
// so a gap for any of these roles and jobs would end the game once such a hot spot is weighed.
TEST_F(StaffSearch, TheGamesPrioritiesGiveEveryRoleEveryJob)
{
    const std::string data = UnitBaseTest::sourceData("Game.xml");
    cXML game(data.c_str(), Int(data.size()));
    iXML* priorities = nullptr;
    // Fatal on failure, because the pointer would still be null when it is passed on.
    ASSERT_TRUE(game.get(String("JobPriorities"), priorities));
    getGameConfig().loadJobPriorities(priorities);

    // Pairs of unit id and unit type, one staff member for each role to be checked.
    const std::pair<const char16_t*, const char16_t*> roles[] = {
        {u"BaristaWoman", u"BaristaWoman"},
        {u"WaiterWoman", u"WaiterWoman"},
        {u"Courier", u"courier"},
        {u"Musician", u"musician"},
        {u"Player", u"player"},
    };
    const eHotSpotType jobs[] = {HST_MakeOrder,  HST_WaitOrder,    HST_WaitBill,   HST_ProductBox,
                                 HST_DirtyTable, HST_ReadyProduct, HST_DrinkDevice};
    for (const auto& [id, type] : roles)
    {
        SCOPED_TRACE(WString(id).toString());
        const cStaffUnitPtr staff = boost::dynamic_pointer_cast<cStaffUnit>(make(id, type, 0));
        // The cast gives null when the type does not make a staff unit, and the lookups below need
        // a real one.
        ASSERT_TRUE(staff);
        m_units.push_back(staff);
        for (const eHotSpotType job : jobs)
        {
            // Starts at 0, so a lookup that throws also fails the check for a positive value.
            Float importance = 0.0f;
            EXPECT_NO_THROW(importance = getGameConfig().getJobTypeImportance(staff, job)) << job;
            EXPECT_GT(importance, 0.0f) << job;
        }
    }
}

}  // namespace
