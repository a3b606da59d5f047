// A saved day whose unit records link a unit the file marks destroyed, or a
// unit the file no longer has, continued in a freshly built level: the day
// continues or is refused, and either way, once the level is torn down and
// the deferred deletion has run, no unit is left alive. Here the group's
// links: a couple seated at a table, its boss or its member broken.

#include <gtest/gtest.h>

#include <algorithm>
#include <cstdint>
#include <map>
#include <string>
#include <vector>

#include "base/random.h"
#include "clients/generator.h"
#include "clients/member_unit.h"
#include "level/game.h"
#include "level/game_config.h"
#include "level_save_world.h"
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
            return std::all_of(members.begin(), members.end(), [](const cMemberUnitPtr& _m)
                               { return _m->getTable() != nullptr; });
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
};

}  // namespace

TEST_F(LevelSaveLinks, AGroupsBossOrMemberDestroyedOrMissingLeavesNothingAlive)
{
    breakEachLink(dayWithACouple(),
                  {{"group boss", u"member_90_0"}, {"group member", u"member_90_1"}});
}

