/*
 * Works out which staff are hired for the day, loads how well each of them suits each job, and
 * takes the units that play no part out of the level. postBalanceLoad_step1 reads the bought staff
 * from the unit list, names their combination, and uses that name to pick the blocks of Game.xml
 * that fill m_job_suitability. getJobSuitability later answers from that table alone. On the first
 * day the step runs before postBalanceLoad_step2 goes over m_units, so that pass meets only the
 * units left here.
 */
#include "level/game.h"

#include "base/error.h"
#include "base/from_string.h"
#include "files/xml.h"
#include "resources/held_resource.h"
#include "resources/resource_manager.h"
#include "staff/staff_unit.h"
#include "units/hot_spot_names.h"

using namespace Engine;

// Which staff kinds are hired, each hired member's suitability for every
// (job, condition) from Game.xml "AssignmentJob", and the units that are not
// part of the day.

namespace
{

// The four staff of a level with the attribute of their values.
struct sStaffColumn
{
    const WString* id;
    const char16_t* attribute;
    // Chooses which of the two hired flags a bought member sets.
    Bool barista;
};

}  // namespace

void cGame::postBalanceLoad_step1()
{
    GUARD_BEGIN
    const sStaffColumn columns[4] = {{&kBaristaMan, u"BM", true},
                                     {&kBaristaWoman, u"BW", true},
                                     {&kWaiterMan, u"WM", false},
                                     {&kWaiterWoman, u"WW", false}};
    // Runs parallel to columns; an entry left null marks a member who is not hired. The pointers
    // lead into m_job_suitability, so adding a later member must not move the earlier tables.
    JOB_SUITABILITY_TABLE* tables[4] = {nullptr, nullptr, nullptr, nullptr};
    Bool barista_hired = false;
    Bool waiter_hired = false;
    for (Int i = 0; i < 4; ++i)
    {
        const cStaffUnitPtr staff = boost::dynamic_pointer_cast<cStaffUnit>(getUnitById(*columns[i].id));
        // A staff unit the level lacks is not hired.
        if (!staff || !staff->isBought())
            continue;
        (columns[i].barista ? barista_hired : waiter_hired) = true;
        // The table is filled afresh every day: who else is hired decides it.
        tables[i] = &m_job_suitability[staff];
        tables[i]->clear();
    }

    // Only the kinds count, not how many: BM and WW bought give "Barista_Waiter", BM and BW
    // without a waiter give "Barista".
    if (barista_hired && waiter_hired)
        m_staff_configuration = u"Barista_Waiter";
    else if (barista_hired)
        m_staff_configuration = u"Barista";
    else if (waiter_hired)
        m_staff_configuration = u"Waiter";
    else
        m_staff_configuration = u"NoStaff";

    if (m_staff_configuration != u"NoStaff")
    {
        cResourceManager* resources = getResourceManager();
        if (!resources)
            throw "Resource manager is not created.";
        cHeldResource<iXML> game(resources->getXML("Game.xml"));
        iXML* assignment = nullptr;
        if (game.get() && game->get(String("AssignmentJob"), assignment))
        {
            TAG_LIST blocks;
            assignment->get(String("aj"), blocks);
            for (iXML* block : blocks)
            {
                if ((*block)[u"Staffs"] != m_staff_configuration)
                    continue;
                TAG_LIST jobs;
                block->get(String("Job"), jobs);
                for (iXML* job_xml : jobs)
                {
                    const eHotSpotType job = convertJobNameToHotSpotId((*job_xml)[u"Job"]);
                    TAG_LIST conditions;
                    job_xml->get(String("j"), conditions);
                    for (iXML* j : conditions)
                    {
                        const eHotSpotCondition condition =
                            convertHotSpotConditionToEnum((*j)[u"Condition"]);
                        // One element serves all hired members: with BM and WW hired, its BM and
                        // WW values go into their two tables and BW and WM are passed over.
                        for (Int i = 0; i < 4; ++i)
                        {
                            if (!tables[i])
                                continue;
                            sJobSuitabilityKey record;
                            record.job = job;
                            record.condition = condition;
                            record.suitability = 1.0f;
                            fromString(record.suitability, (*j)[columns[i].attribute]);
                            // The first value read for a pair wins.
                            tables[i]->insert(record);
                        }
                    }
                }
            }
        }
    }

    // Names are gathered first, because removing a unit inside the loop would change m_units while
    // it is being walked. It also lets a cover that is itself leaving still be found by
    // getUnitById.
    std::vector<WString> leaving;
    for (auto& entry : m_units)
    {
        const cGameUnitPtr& unit = entry.second;
        if (!unit)
            continue;
        Bool out = unit->isCategoryOf(WString(u"exterior")) || !unit->isBought();
        if (!out && !unit->getOverlappingUnit().empty())
        {
            // A unit gives way only to a cover that is bought; one that is absent or unbought
            // leaves it in place.
            const cGameUnitPtr cover = getUnitById(unit->getOverlappingUnit());
            out = cover && cover->isBought();
        }
        if (out)
        {
            unit->setState(US_HIDDEN);
            leaving.push_back(entry.first);
        }
    }
    for (const WString& name : leaving)
        removeUnitFromUnitsList(cGameUnitPtr(), name);
    GUARD_END("void cGame::postBalanceLoad_step1()")
}

Float cGame::getJobSuitability(cStaffUnitPtr _staff, eHotSpotType _job,
                               eHotSpotCondition _condition) const
{
    GUARD_BEGIN
    const auto table = m_job_suitability.find(_staff);
    // Looked up with find, so asking about a member without a table adds no entry; the answer is
    // then the neutral 1, as for a missing pair.
    if (table == m_job_suitability.end())
        return 1.0f;
    sJobSuitabilityKey key;
    key.job = _job;
    key.condition = _condition;
    const auto record = table->second.find(key);
    return record == table->second.end() ? 1.0f : record->suitability;
    GUARD_END("Float cGame::getJobSuitability( cStaffUnitPtr staff, eHotSpotType job, eHotSpotCondition condition )")
}
