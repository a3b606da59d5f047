#pragma once
// Clients in a saved game on the demo level: the unit section is written by
// the section writer the game's saved-game code follows
// (tests/units/unit_section.h) and read back either into the same level (the
// units are found by name and their records read again) or into the level
// built anew, where every client comes back from its header as the game's
// loader makes it.

#include <set>
#include <string>
#include <vector>

#include "client_world.h"
#include "level/game.h"
#include "support/memory_file.h"
#include "support/record_errors.h"
#include "unit_section.h"

namespace ClientTest
{

class ClientSaveWorld : public ClientWorld
{
protected:
    void TearDown() override
    {
        endLoaded();
        ClientWorld::TearDown();
    }

    // The unit section of every unit alive now.
    static std::string section()
    {
        TestSupport::cMemoryFile file;
        UnitSection::save(file);
        return file.bytes();
    }
    // Where in the section of the units alive now (section()) each field
    // before the headers, each header, the tag after them and each record
    // ends; empty when the units write another section.
    static std::vector<std::size_t> sectionBoundaries(const std::string& _section)
    {
        std::vector<std::size_t> ends = {4, 8, 12};
        TestSupport::cMemoryFile file(_section.substr(0, 12));
        file.seek(0, Engine::SF_END);
        const std::vector<cGameUnit*> units = UnitSection::unitsInSaveOrder();
        for (cGameUnit* unit : units)
        {
            unit->s_save(file);
            ends.push_back(file.bytes().size());
        }
        file << Engine::kUnitRecordTag;
        ends.push_back(file.bytes().size());
        for (cGameUnit* unit : units)
        {
            unit->save(file);
            ends.push_back(file.bytes().size());
        }
        file << Engine::kUnitRecordTag;
        if (file.bytes() != _section)
            return {};
        return ends;
    }
    // The client's part of its record: what follows the character's record.
    static std::string clientPart(const cClientUnitPtr& _client)
    {
        TestSupport::cMemoryFile whole;
        _client->save(whole);
        TestSupport::cMemoryFile base;
        _client->cCharacterUnit::save(base);
        return whole.bytes().substr(base.bytes().size());
    }
    // Loads a section; the units it made or found are kept until the level
    // ends. A damaged section throws the loader's error.
    void loadSection(const std::string& _bytes)
    {
        TestSupport::cMemoryFile file(_bytes);
        std::vector<cGameUnitPtr> loaded;
        try
        {
            UnitSection::load(file, loaded);
        }
        catch (...)
        {
            m_loaded.insert(m_loaded.end(), loaded.begin(), loaded.end());
            throw;
        }
        m_loaded.insert(m_loaded.end(), loaded.begin(), loaded.end());
    }
    // Loads a section and gives its error ("no error" when it loads); the
    // units its headers made that are not among the played level's units
    // are ended at once, so that the next copy meets the same level.
    std::string loadAndTidy(const std::string& _bytes, const std::set<cGameUnit*>& _played_units)
    {
        const std::string error = UnitBaseTest::errorOf([&] { loadSection(_bytes); });
        std::vector<cGameUnitPtr> made;
        for (const cGameUnitPtr& unit : m_loaded)
            if (unit && !_played_units.count(unit.get()))
                made.push_back(unit);
        m_loaded.clear();
        for (const cGameUnitPtr& unit : made)
        {
            if (unit->hasHotSpot())
                unit->deleteHotSpot(false);
            if (cGame* game = getGame())
                if (game->getUnitById(unit->getName()) == unit)
                    game->removeUnitFromUnitsList(unit, unit->getName());
            unit->terminate();
        }
        return error;
    }
    // The level ends and is built anew on the same day: only the level
    // file's units exist.
    cGame& rebuild(Int _day_number = 1)
    {
        for (cClientUnitPtr& made : m_clients)
        {
            made->terminate();
            made.reset();
        }
        m_clients.clear();
        endLoaded();
        endLevel();
        // As the game does before it builds the next level: the old level's
        // units that wait for deletion go, so that no header finds them.
        for (int pass = 0; pass < 2; ++pass)
        {
            const UNITS_SET units = cGameUnit::getAllUnits();
            for (cGameUnit* unit : units)
                if (cGameUnit::getAllUnits().count(unit) && unit->isDestroyed())
                    delete unit;
        }
        return buildOn(_day_number);
    }
    // The live client of that name, or none.
    static cClientUnitPtr clientNamed(const char16_t* _name)
    {
        for (cGameUnit* unit : cGameUnit::getAllUnits())
            if (unit->getName() == _name && !unit->isDestroyed())
                return unit->getSelfPtr<cClientUnit>();
        return cClientUnitPtr();
    }
    // The units the loads made, ended with the clients' links broken; the
    // level's own units go with the level.
    void endLoaded()
    {
        for (const cGameUnitPtr& unit : m_loaded)
            if (auto* client = dynamic_cast<cClientUnit*>(unit.get()))
            {
                if (client->hasHotSpot())
                    client->deleteHotSpot(false);
                client->terminate();
            }
        m_loaded.clear();
    }

    std::vector<cGameUnitPtr> m_loaded;
};

}  // namespace ClientTest
