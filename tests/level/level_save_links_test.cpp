// A saved day whose unit records link a unit the file marks destroyed, or a
// unit the file no longer has, continued in a freshly built level: the day
// continues or is refused, and either way, once the level is torn down and
// the deferred deletion has run, no unit is left alive. The group's links
// are broken in the units' headers; every kind of link a record of the day
// holds is broken at the record's own field.

#include <gtest/gtest.h>

#include <algorithm>
#include <cctype>
#include <cstdint>
#include <map>
#include <set>
#include <string>
#include <vector>

#include "base/random.h"
#include "clients/client_unit.h"
#include "clients/generator.h"
#include "clients/member_unit.h"
#include "clients/mood.h"
#include "level/game.h"
#include "level/game_config.h"
#include "level_save_world.h"
#include "support/memory_file.h"
#include "units/character_unit.h"
#include "units/game_unit.h"
#include "units/unit_record_io.h"

using namespace Engine;
using namespace LevelTest;

namespace
{

// Where a unit's header lies in a saved day.
struct sHeader
{
    std::size_t at = 0;
    std::size_t destroyed_at = 0;
    std::size_t unique_id_at = 0;
};

class LevelSaveLinks : public LevelSaveWorld
{
protected:
    // The headers follow the first unit tag; each is the tag, the destroyed
    // flag, two counted UTF-16 strings (name, type), the two levels, the
    // position, the unique id and the tag.
    static std::map<std::u16string, sHeader> headersOf(const std::string& _bytes,
                                                       std::size_t _first_tag)
    {
        std::map<std::u16string, sHeader> headers;
        const std::int32_t count = intAt(_bytes, _first_tag - 12);
        std::size_t at = _first_tag + 4;
        for (std::int32_t i = 0; i < count; ++i)
        {
            sHeader header;
            header.at = at;
            header.destroyed_at = at + 4;
            std::size_t p = at + 5;
            const std::int32_t name_bytes = intAt(_bytes, p);
            std::u16string name;
            for (std::int32_t c = 0; c + 1 < name_bytes; c += 2)
            {
                const char16_t unit = char16_t(std::uint8_t(_bytes[p + 4 + std::size_t(c)]) |
                                               std::uint8_t(_bytes[p + 5 + std::size_t(c)]) << 8);
                if (unit == 0)
                    break;
                name.push_back(unit);
            }
            p += 4 + std::size_t(name_bytes);
            p += 4 + std::size_t(intAt(_bytes, p));
            header.unique_id_at = p + 16;
            at = p + 24;
            headers[name] = header;
        }
        return headers;
    }

    // A day left with a couple seated at a table, brought as the generator
    // brings a group.
    std::string dayWithACouple()
    {
        Engine::srand(1);
        cGame& game = runningDay();
        MEMBERS_LIST members = bringCouple(game);
        EXPECT_EQ(members.size(), 2u);
        if (members.empty())
            return std::string();
        const auto seated = [&]
        {
            return std::all_of(members.begin(), members.end(),
                               [](const cMemberUnitPtr& _m) { return _m->getTable() != nullptr; });
        };
        for (int i = 0; i < 6000 && !seated(); ++i)
            step();
        EXPECT_TRUE(seated()) << "the couple at a table";
        members.clear();
        leave();
        return savedBytes();
    }

    // The bytes continued; the day runs a few frames when it continues. The
    // error, empty when it continued. Then the level goes and nothing may be
    // left alive.
    std::string continueAndLeave(const std::string& _bytes)
    {
        writeSaved(_bytes);
        const std::string error = errorOf(
            [this]
            {
                continuedDay();
                for (int i = 0; i < 10; ++i)
                    step();
            });
        endLevel();
        return error;
    }

    // Each named unit marked destroyed in its header, and then given an id
    // no record names (the links to it name a unit the file does not have).
    void breakEachLink(const std::string& _day,
                       const std::vector<std::pair<const char*, std::u16string>>& _links)
    {
        ASSERT_FALSE(_day.empty());
        const std::size_t first_tag = _day.find("biuq");
        ASSERT_NE(first_tag, std::string::npos);
        const std::map<std::u16string, sHeader> headers = headersOf(_day, first_tag);
        ASSERT_EQ(continueAndLeave(_day), "") << "the day as saved continues";
        ASSERT_EQ(cGameUnit::getLiveUnitsCount(), 0);
        for (const auto& [kind, name] : _links)
        {
            SCOPED_TRACE(kind);
            const auto found = headers.find(name);
            ASSERT_NE(found, headers.end());
            std::string destroyed = _day;
            destroyed[found->second.destroyed_at] = 1;
            const std::string destroyed_error = continueAndLeave(destroyed);
            EXPECT_EQ(cGameUnit::getLiveUnitsCount(), 0) << "destroyed: " << destroyed_error;

            std::string missing = _day;
            putInt(missing, found->second.unique_id_at, 1000000);
            const std::string missing_error = continueAndLeave(missing);
            EXPECT_EQ(cGameUnit::getLiveUnitsCount(), 0) << "missing: " << missing_error;
        }
    }

    // A link a unit's record holds: the unit whose record it is, the unit
    // it names and its id, and where in the file the id is. Names, not
    // pointers: the units go with the level.
    struct sRecordLink
    {
        std::string kind;
        std::u16string from;
        std::u16string to;
        Int to_id = -1;
        std::size_t at = 0;
    };
    static sRecordLink linkOf(const char* _kind, const cGameUnit& _from, const cGameUnit& _to,
                              std::size_t _at)
    {
        return {_kind, std::u16string(_from.getName().begin(), _from.getName().end()),
                std::u16string(_to.getName().begin(), _to.getName().end()), _to.getUniqueId(), _at};
    }
    static void saveBase(cGameUnit& _unit, iFile& _file) { _unit.cGameUnit::save(_file); }
    static void saveCharacter(cCharacterUnit& _unit, iFile& _file)
    {
        _unit.cCharacterUnit::save(_file);
    }
    template <class T, class F>
    static std::size_t lengthOf(T& _unit, F _save)
    {
        TestSupport::cMemoryFile part;
        _save(_unit, part);
        return part.bytes().size();
    }

    // Every link of the units' records, as the file written of the units
    // alive now (whose first unit tag is at _first_tag) holds them: the
    // holder, each place's client and staff member, a character's seat (the
    // unit it is bound to) and a client's table.
    static std::vector<sRecordLink> recordLinksOf(std::size_t _first_tag)
    {
        const sUnitSection section = unitSection(_first_tag);
        std::vector<sRecordLink> links;
        std::size_t start = section.header_ends.back() + 4;
        std::vector<std::pair<std::size_t, cGameUnit*>> records;
        for (const auto& [unit, end] : section.record_ends)
            records.emplace_back(end, const_cast<cGameUnit*>(unit));
        std::sort(records.begin(), records.end());
        // The base record: tag, enabled, visible, alpha, angle, then the
        // holder; after the holder its id, the level-list flag, the state,
        // the direction, the position, the depth and two flags, then the
        // places of its level.
        constexpr std::size_t kHolderAt = 14;
        constexpr std::size_t kPlacesAt = 45;
        for (const auto& [end, unit] : records)
        {
            if (const cGameUnitPtr holder = unit->getHolder())
                links.push_back(linkOf(unit->getUnitClass() == kUnitClassGroupMember &&
                                               holder->getUnitClass() == kUnitClassGroupMember
                                           ? "group"
                                           : "holder",
                                       *unit, *holder, start + kHolderAt));
            const Int level = unit->getUpgradeLevel();
            const auto& table = unit->getAccessPointsTable();
            if (level >= 0 && std::size_t(level) < table.size())
            {
                std::size_t at = start + kPlacesAt;
                for (const cAccessPoint& point : table[std::size_t(level)])
                {
                    if (point.client)
                        links.push_back(linkOf("place's client", *unit, *point.client, at + 4));
                    if (point.staff)
                        links.push_back(linkOf("place's staff", *unit, *point.staff, at + 12));
                    at += 16 + 4 * point.cups.size();
                }
            }
            auto* character = dynamic_cast<cCharacterUnit*>(unit);
            const std::size_t base = lengthOf(*unit, saveBase);
            if (character && character->getBoundUnit())
                links.push_back(linkOf("seat", *unit, *character->getBoundUnit(), start + base));
            auto* client = dynamic_cast<cClientUnit*>(unit);
            if (client && client->getTable())
            {
                // Behind the character's part: the orders made, the skin,
                // the order flag (and the order's id), the order allowed,
                // the mood.
                const Bool ordered = client->getOrder() && client->getOrder()->getOrderUnit();
                const std::size_t table_at = start + lengthOf(*character, saveCharacter) + 9 +
                                             (ordered ? 4 : 0) + 1 +
                                             std::size_t(cMood::kRecordSize);
                links.push_back(linkOf("table", *unit, *client->getTable(), table_at));
            }
            start = end;
        }
        return links;
    }

    // A day with a couple at a table, left once the couple has its table;
    // every link its records hold is named by the id at its place in the
    // file.
    void saveDayWithLinks(std::string& _day, std::vector<sRecordLink>& _links,
                          std::map<std::u16string, sHeader>& _headers)
    {
        Engine::srand(1);
        cGame& game = runningDay();
        MEMBERS_LIST members = bringCouple(game);
        ASSERT_EQ(members.size(), 2u);
        const auto ready = [&]
        {
            return std::all_of(members.begin(), members.end(),
                               [](const cMemberUnitPtr& _m) { return _m->getTable() != nullptr; });
        };
        for (int i = 0; i < 6000 && !ready(); ++i)
            step();
        ASSERT_TRUE(ready()) << "the couple at its table";
        members.clear();
        // Saved twice, as the level's end saves: the units live on to be
        // written again, and leaving writes the same day.
        game.saveGame();
        game.saveGame();
        const std::size_t first_tag = firstTagAt(game.getTasks().size());
        _links = recordLinksOf(first_tag);
        const std::string saved = savedBytes();
        const std::map<std::u16string, sHeader> by_name = headersOf(saved, first_tag);
        for (const sRecordLink& link : _links)
        {
            ASSERT_EQ(intAt(saved, link.at), link.to_id) << link.kind << " at " << link.at;
            const auto found = by_name.find(link.to);
            ASSERT_NE(found, by_name.end());
            _headers[link.to] = found->second;
        }
        leave();
        _day = savedBytes();
        ASSERT_TRUE(_day == saved) << "the file changed on leaving";
    }
};

}  // namespace

TEST_F(LevelSaveLinks, AGroupsBossOrMemberDestroyedOrMissingLeavesNothingAlive)
{
    breakEachLink(dayWithACouple(),
                  {{"group boss", u"member_90_0"}, {"group member", u"member_90_1"}});
}

class LevelSaveRecordLinks : public LevelSaveLinks,
                             public ::testing::WithParamInterface<const char*>
{
};

// Each kind of link a saved day's records hold, at its own field: the unit
// it names marked destroyed in its header, and the field naming an id the
// file does not have. A refused day fails with the loader's guarded error
// and is not offered again.
TEST_P(LevelSaveRecordLinks, DestroyedOrMissingContinuesOrIsRefusedWithNothingLeftAlive)
{
    std::string day;
    std::vector<sRecordLink> links;
    std::map<std::u16string, sHeader> headers;
    ASSERT_NO_FATAL_FAILURE(saveDayWithLinks(day, links, headers));
    links.erase(std::remove_if(links.begin(), links.end(),
                               [](const sRecordLink& _link) { return _link.kind != GetParam(); }),
                links.end());
    ASSERT_FALSE(links.empty()) << "the day holds no such link";

    struct sBreak
    {
        const char* what;
        bool destroyed;
    };
    for (const sRecordLink& link : links)
        for (const sBreak& broken : {sBreak{"destroyed", true}, sBreak{"missing", false}})
        {
            SCOPED_TRACE(WString(link.from).toString() + " to " + WString(link.to).toString() +
                         ", " + broken.what);
            std::string copy = day;
            if (broken.destroyed)
                copy[headers.at(link.to).destroyed_at] = 1;
            else
                putInt(copy, link.at, 1000000);
            const std::string error = continueAndLeave(copy);
            EXPECT_EQ(cGameUnit::getLiveUnitsCount(), 0) << error;
            if (!error.empty())
            {
                EXPECT_NE(error.find("Error reading save file"), std::string::npos) << error;
                EXPECT_FALSE(getGameConfig().isSavedStateExist()) << "no continue is offered";
            }
        }
}

// The holder field as a member's boss (the group); the table's places
// naming their clients; the unit a character is bound to (its seat); a
// client's table. The level's save cancels the staff, which then hold no
// place and are held by none. ("holder", the seated boss's table in the same
// field, takes the couple thousands of frames to reach.)
INSTANTIATE_TEST_SUITE_P(Kinds, LevelSaveRecordLinks,
                         ::testing::Values("group", "place's client", "seat", "table"),
                         [](const ::testing::TestParamInfo<const char*>& _info)
                         {
                             std::string name;
                             for (const char* c = _info.param; *c; ++c)
                                 if (std::isalpha(static_cast<unsigned char>(*c)))
                                     name += *c;
                             return name;
                         });
