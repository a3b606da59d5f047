#pragma once
// The demo level with a real player of the profile store, so that a running
// day left for the main menu is written to the player's saved state under
// the writable folder's "profiles/", where the tests read it from the disk.

#include <filesystem>
#include <fstream>
#include <iterator>
#include <map>
#include <memory>
#include <string>
#include <vector>

#include "clients/generator.h"
#include "clients/member_unit.h"
#include "files/file_manager.h"
#include "files/i_file.h"
#include "level/game_config.h"
#include "level_demo_world.h"
#include "saved_player.h"
#include "support/memory_file.h"
#include "ui/scavenger.h"
#include "units/game_unit.h"
#include "units/unit_record_io.h"

namespace LevelTest
{

class LevelSaveWorld : public LevelDemoWorld
{
protected:
    void beforeStart() override
    {
        LevelDemoWorld::beforeStart();
        nameProfilesFolder(world);
    }
    void SetUp() override
    {
        LevelDemoWorld::SetUp();
        m_player = std::make_unique<cSavedPlayer>(world.commonPath("profiles"));
    }
    // A couple brought at the spawn as the generator brings a group, the
    // boss sent off to find a table; empty when the level cannot bring one.
    MEMBERS_LIST bringCouple(cGame& _game)
    {
        MEMBERS_LIST members;
        const cGameUnit* spawn = _game.getUnitById(u"Spawn").get();
        if (!spawn)
            return members;
        const Vector2 at = spawn->getMapPosition();
        for (const char16_t* id : {u"member_90_0", u"member_90_1"})
        {
            auto member = boost::dynamic_pointer_cast<cMemberUnit>(
                cGameUnit::createUnit(id, typeId(u"friend"), 0, at, -1));
            if (!member)
                return MEMBERS_LIST();
            member->setDstPosition(at);
            _game.addUnitInUnitsList(member);
            if (members.empty())
            {
                member->setStandaloneClient(true);
                _game.getGenerator()->incGroupsNumber();
            }
            else
                members.front()->addInsideUnits(member);
            members.push_back(member);
        }
        members.front()->startNewClient();
        return members;
    }
    void TearDown() override
    {
        endLevel();
        m_player.reset();
        LevelDemoWorld::TearDown();
    }

    // The first day of the demo level with one planned client, running.
    cGame& runningDay()
    {
        cGame& game = build([](cGame& _game) { _game.getGenerator()->setClientsNumber(1); });
        startDay(game);
        return game;
    }
    // A level built for the first day again, the saved day continued as
    // the balance panel's "yes" does.
    cGame& continuedDay() { return startedDay(true); }
    // The day left for the main menu: the level saves it and goes.
    void leave() { endLevel(); }

    std::filesystem::path savedFile() const
    {
        return world.commonPath(getGameConfig().makeStoredLevelFullFileName());
    }
    std::string savedBytes() const
    {
        std::ifstream in(savedFile(), std::ios::binary);
        return std::string(std::istreambuf_iterator<char>(in), std::istreambuf_iterator<char>());
    }
    // The bytes as the saved state, written and indexed as the game's own.
    static void writeSaved(const std::string& _bytes)
    {
        std::unique_ptr<Engine::iFile> file(
            Engine::getFileManager()->create(getGameConfig().makeStoredLevelFullFileName(), true));
        ASSERT_TRUE(file);
        file->write(_bytes.data(), Engine::ULong(_bytes.size()));
        file->close();
    }
    // A day at the café level of the profile started as the loading screen
    // and the new-day dialog's close start it, continuing the saved day when
    // asked to (a continued day starts without the dialog).
    cGame& startedDay(bool _continue)
    {
        cGame& game = build([](cGame& _game) { _game.getGenerator()->setClientsNumber(1); });
        // What the build discarded goes before the player answers.
        for (int i = 0; i < 3; ++i)
            step();
        game.setContinueSavedGame(_continue);
        game.startGame_step1();
        game.postBalanceLoad_step1();
        std::vector<cGameUnitPtr> units;
        for (auto& [name, unit] : game.getUnitsMap())
            units.push_back(unit);
        for (const cGameUnitPtr& unit : units)
            game.postBalanceLoad_step2(unit);
        game.postBalanceLoad_step3();
        game.startGame_step21();
        game.startGame_step22();
        if (!_continue)
            game.startGame_step3();
        return game;
    }
    // The files of the profiles folder other than the player's values.
    std::vector<std::string> strayFiles() const
    {
        std::vector<std::string> found;
        for (const auto& entry : std::filesystem::directory_iterator(world.commonPath("profiles")))
        {
            const std::string name = entry.path().filename().string();
            if (name.size() < 4 || name.compare(name.size() - 4, 4, ".xml") != 0)
                found.push_back(name);
        }
        return found;
    }
    // The offset of the first unit tag: head, diary, generator, the level's
    // counters and the three unit counts.
    static std::size_t firstTagAt(std::size_t _tasks) { return 9 + 5 * _tasks + 25 + 79; }
    static std::int32_t intAt(const std::string& _bytes, std::size_t _at)
    {
        std::uint32_t value = 0;
        for (int i = 3; i >= 0; --i)
            value = (value << 8) | std::uint8_t(_bytes[_at + std::size_t(i)]);
        return std::int32_t(value);
    }
    static void putInt(std::string& _bytes, std::size_t _at, std::int32_t _value)
    {
        for (int i = 0; i < 4; ++i)
            _bytes[_at + std::size_t(i)] = char((std::uint32_t(_value) >> (8 * i)) & 0xFF);
    }

    // The unit part of a saved day as the level writes it from the units
    // alive now (those destroyed and waiting for their deletion are no part
    // of it): the headers and then the records, each unit in the file's
    // order (orders first, then the others, by unique id), and where in the
    // file, whose first unit tag is at _first_tag, each header and record
    // ends.
    struct sUnitSection
    {
        std::string bytes;
        std::vector<std::size_t> header_ends;
        std::map<const cGameUnit*, std::size_t> record_ends;
    };
    static sUnitSection unitSection(std::size_t _first_tag)
    {
        std::vector<cGameUnit*> units;
        for (cGameUnit* unit : cGameUnit::getAllUnits())
            if (!unit->isDestroyed() && unit->isCategoryOf(Engine::WString(u"order_unit")))
                units.push_back(unit);
        for (cGameUnit* unit : cGameUnit::getAllUnits())
            if (!unit->isDestroyed() && !unit->isCategoryOf(Engine::WString(u"order_unit")))
                units.push_back(unit);
        sUnitSection out;
        TestSupport::cMemoryFile section;
        section << kUnitRecordTag;
        for (cGameUnit* unit : units)
        {
            unit->s_save(section);
            out.header_ends.push_back(_first_tag + section.bytes().size());
        }
        section << kUnitRecordTag;
        for (cGameUnit* unit : units)
        {
            unit->save(section);
            out.record_ends[unit] = _first_tag + section.bytes().size();
        }
        section << kUnitRecordTag;
        out.bytes = section.bytes();
        return out;
    }

    std::unique_ptr<cSavedPlayer> m_player;
};

}  // namespace LevelTest
