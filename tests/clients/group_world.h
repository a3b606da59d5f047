#pragma once
// Client groups on the demo level's own floor (seated_client_world.h): its
// tables for two, the sofa, the bar counter, the street table and
// "GroupIdlePoints", and the level's table for four, which the level offers
// from café level 1 on, made from its entry in the shipped level.xml (not
// bought until a test buys it). Members are the game's "friend" made with
// "member_" ids, the boss holding the others; their steps are run by the
// test: walks frame by frame, an animation ended at once.

#include <vector>

#include "base/random.h"
#include "clients/client_step_table.h"
#include "clients/client_unit.h"
#include "devices/table_unit.h"
#include "files/xml.h"
#include "seated_client_world.h"
#include "units/unit_state.h"

namespace ClientTest
{

class GroupWorld : public SeatedClientWorld
{
protected:
    void SetUp() override
    {
        SeatedClientWorld::SetUp();
        if (HasFatalFailure())
            return;
        // Every test meets the same draws, walks included.
        Engine::srand(11);
        const std::string level_xml = UnitBaseTest::builtData("level.xml");
        const std::size_t from = level_xml.find("<Unit Id=\"Mebel_table_for_4_2\"");
        ASSERT_NE(from, std::string::npos);
        const std::size_t to = level_xml.find("</Unit>", from) + 7;
        const std::string entry = level_xml.substr(from, to - from);
        m_table = boost::dynamic_pointer_cast<cTableUnit>(
            make(u"Mebel_table_for_4_2", u"Mebel_cafe_table_for_2"));
        ASSERT_TRUE(m_table);
        m_table->setParent(nullptr);
        cXML table_xml(entry.c_str(), int(entry.size()));
        m_table->loadXML(&table_xml);
        m_table->setBought(false);
        m_table->setState(US_IDLE);
        level().addUnitInUnitsList(m_table);
        // Its cells taken as the level takes those of its own furniture.
        m_table->addBlockedCells(level().getCellsMap(), level().getStaticMapCells());
    }
    void TearDown() override
    {
        for (const cMemberUnitPtr& member : m_members)
        {
            member->resetCallbacks();
            member->setActionItem(cActionItemPtr());
            if (member->hasHotSpot())
                member->deleteHotSpot(false);
            leaveEveryTable(member);
            for (const char16_t* id : {u"GroupIdlePoints", u"Mebel_table_for_4_2"})
                if (const cGameUnitPtr place = unit(id))
                {
                    while (place->getAccessPointWithClient(member) != -1)
                        place->changeAccessPointState(member, cAccessPoint::CLIENT_SIDE,
                                                      cAccessPoint::AP_FREE);
                    place->removeInsideUnit(member);
                }
        }
        for (const cMemberUnitPtr& member : m_members)
            member->terminate();
        m_members.clear();
        if (m_table)
            m_table->removeBlockedCells(level().getCellsMap(), level().getStaticMapCells());
        m_table.reset();
        SeatedClientWorld::TearDown();
    }

    // A group of _size "friend" members standing in a row from the cell,
    // the boss first; the others inside the boss.
    MEMBERS_LIST group(Int _size, const Point2& _cell = Point2(40, 24))
    {
        MEMBERS_LIST made;
        for (Int m = 0; m < _size; ++m)
        {
            const std::string id = "member_" + std::to_string(m_groups) + "_" + std::to_string(m);
            cMemberUnitPtr member = boost::dynamic_pointer_cast<cMemberUnit>(cGameUnit::createUnit(
                WString(id.begin(), id.end()), typeId(u"friend"), 0, center(Point2(_cell.x + m, _cell.y)), -1));
            EXPECT_TRUE(member);
            if (!member)
                return made;
            member->setDstPosition(center(Point2(_cell.x + m, _cell.y)));
            member->setState(US_IDLE);
            if (m == 0)
                member->setBoss(true);
            else
                made.front()->addInsideUnits(member);
            made.push_back(member);
            m_members.push_back(member);
        }
        ++m_groups;
        return made;
    }

    // Runs the walks of the members frame by frame until none walks.
    static void walkAll(const MEMBERS_LIST& _members, Int _limit = 5000)
    {
        for (Int frame = 0; frame < _limit; ++frame)
        {
            Bool walking = false;
            for (const cMemberUnitPtr& member : _members)
                if (member->getStateFunc() == &cMemberUnit::taskMove)
                {
                    member->taskMove();
                    walking = true;
                }
            if (!walking)
                return;
        }
        for (const cMemberUnitPtr& member : _members)
            if (member->getStateFunc() == &cMemberUnit::taskMove)
            {
                const Point2 cell = getWalkFloor().posOnMapToCell(member->getMapPosition());
                ADD_FAILURE() << toUTF8(member->getName()) << " still walking after " << _limit
                              << " frames, at " << cell.x << "," << cell.y << " to point "
                              << member->getIndexAp();
            }
    }
    // Frame by frame until the member has arrived.
    static void walkOne(const cMemberUnitPtr& _member, Int _limit = 5000)
    {
        for (Int frame = 0; frame < _limit && _member->getStateFunc() == &cMemberUnit::taskMove;
             ++frame)
            _member->taskMove();
        EXPECT_NE(_member->getStateFunc(), &cMemberUnit::taskMove);
    }
    // The member's animation has played: its next step runs.
    static void endAnimation(const cMemberUnitPtr& _member)
    {
        ASSERT_EQ(_member->getStateFunc(), &cMemberUnit::waitPlayingAnimation);
        _member->setWaitTime(-1.0f);
        _member->waitPlayingAnimation();
    }

    cGameUnitPtr idlePoints() { return unit(u"GroupIdlePoints"); }
    cTableUnitPtr tableFor4() { return m_table; }

    MEMBERS_LIST m_members;
    Int m_groups = 1;
    cTableUnitPtr m_table;
};

}  // namespace ClientTest
