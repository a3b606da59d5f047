// The demo level at café level 1 from the game's own generator files, where
// the musician is hired at its level 0: the day's units put on the level, the
// musician and its band read. Suites that need more before the level is
// built (a sound service, another band) hook in there.
#pragma once

#include <vector>

#include "client_world.h"
#include "staff/staff_kinds.h"

namespace ClientTest
{

class cBandWorld : public ClientWorld
{
protected:
    void beforeStart() override
    {
        ClientWorld::beforeStart();
        for (const char* file : {"Generator_Timed.xml", "Generator_Relaxed.xml"})
            world.writeData(file, UnitBaseTest::sourceData(file));
    }
    void SetUp() override
    {
        ClientWorld::SetUp();
        if (HasFatalFailure())
            return;
        beforeBuild();
        m_game = &buildOn(1, 1);
        m_musician = boost::dynamic_pointer_cast<cMusicianUnit>(m_game->getUnitById(u"Musician"));
        ASSERT_TRUE(m_musician);
        ASSERT_TRUE(m_musician->isBought());
        // The day's units are put on the level, the musician among them.
        m_game->postBalanceLoad_step3();
        UNITS_LIST units;
        m_musician->getBandUnits(units);
        for (const cGameUnitPtr& unit : units)
            m_band.push_back(boost::dynamic_pointer_cast<cClientUnit>(unit));
    }
    void TearDown() override
    {
        m_band.clear();
        m_musician.reset();
        ClientWorld::TearDown();
    }
    virtual void beforeBuild() {}

    cGame* m_game = nullptr;
    boost::shared_ptr<cMusicianUnit> m_musician;
    std::vector<cClientUnitPtr> m_band;
};

}  // namespace ClientTest
