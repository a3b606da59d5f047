// The staff's part of the game's own data: the four hired kinds of
// data/Units/Units.xml each with three levels of its own values, their type
// files with every offset, their voice and a look with its length for every
// state their jobs and rests show, the rest points of data/level.xml and the
// staff's tuning values of data/Game.xml, read as the game reads them and,
// from the same file converted to UTF-16 with a byte-order mark, the same.

#include <map>
#include <set>
#include <string>
#include <vector>

#include "base/from_string.h"
#include "level/game_config.h"
#include "unit_base_world.h"
#include "units/unit_type.h"
#include "units/unit_upgrade.h"

using namespace UnitBaseTest;

namespace
{

const char16_t* const kStaffTypes[] = {u"BaristaMan", u"BaristaWoman", u"WaiterMan",
                                       u"WaiterWoman"};

// The states a staff member shows: standing, walking, held by the player,
// the seven rests and the steps of the box fetch and of the jobs at the
// clients, devices and tables.
const char* const kShownStates[] = {
    "idle",          "move",           "captured",        "idle_in_game",  "clean_bar",
    "clean_glass",   "speak_on_phone", "heavily_breathe", "view_interior", "correct_hairdress",
    "walk_box",      "put_box",        "load_box",        "hello_bye",     "talk_listen",
    "prepare_drink", "take_cup",       "carry",           "carry_glass",   "put_order",
    "clean_table",   "walk_garbage",   "clean_garbage",   "clean_floor",   "add_syrup",
    "add_powder",    "add_ice",
};

class StaffContent : public UnitBaseWorld
{
protected:
    void beforeStart() override
    {
        UnitBaseWorld::beforeStart();
        world.writeData("level.xml", sourceData("level.xml"));
        world.writeData("Fixtures/game_utf16.xml", unitFixture("game_utf16.xml"));
    }
    // The attributes of an element, by name.
    static std::map<std::string, std::string> attributesOf(iXML* _element)
    {
        std::map<std::string, std::string> found;
        const auto* node = dynamic_cast<const cXML*>(_element);
        EXPECT_TRUE(node);
        if (node)
            for (const auto& [name, value] : node->getAttributes())
                found[toUTF8(name)] = toUTF8(value);
        return found;
    }
    static iXML* childOf(iXML* _element, const char* _name)
    {
        iXML* found = nullptr;
        return _element && _element->get(String(_name), found) ? found : nullptr;
    }
    // The staff cell a level unit's access point names.
    static Point2 cellOf(iXML* _point)
    {
        Point2 cell(-1, -1);
        fromString(cell, (*_point)[u"StaffCell"]);
        return cell;
    }
};

TEST_F(StaffContent, EachHiredKindHasThreeLevelsOfItsOwnValues)
{
    iXML* units = document("Units/Units.xml");
    std::set<std::string> upgrade_sets;
    for (const char16_t* name : kStaffTypes)
    {
        SCOPED_TRACE(toUTF8(WString(name)));
        const cUnitTypePtr type = m_config->getUnitType(typeId(name));
        ASSERT_TRUE(type);
        ASSERT_EQ(type->getUpgradesCount(), 3);

        // Every staff value at every level, in the file.
        TAG_LIST items;
        units->get("Unit", items);
        iXML* item = nullptr;
        for (iXML* candidate : items)
            if ((*candidate)[u"Name"] == WString(name))
                item = candidate;
        ASSERT_TRUE(item);
        TAG_LIST levels;
        ASSERT_TRUE(childOf(item, "Upgrades"));
        childOf(item, "Upgrades")->get("Level", levels);
        ASSERT_EQ(levels.size(), 3u);
        std::string all_levels;
        for (iXML* level : levels)
        {
            const auto values = attributesOf(level);
            for (const char* key :
                 {"Price", "MoveSpeed", "MinMaxMoveSpeed", "Laziness", "MinMaxLaziness", "LazyTime",
                  "CleanTableTime", "LoadBoxTime", "DeliveryTime", "OrderTime", "DesiredSalary",
                  "MinMaxSalary", "MoveSpeedFactor", "MistakeFactor", "Star"})
            {
                EXPECT_TRUE(values.count(key) && !values.at(key).empty()) << key;
            }
            for (const auto& [key, value] : values)
                all_levels += key + "=" + value + ";";
            all_levels += "|";
        }
        upgrade_sets.insert(all_levels);

        // The values as the staff read them: the salary formulas need a
        // desired salary above 0 and a top salary above it; the laziness
        // lies inside its bounds.
        for (Int level = 0; level < 3; ++level)
        {
            SCOPED_TRACE(level);
            const auto* staff = dynamic_cast<const cStaffUnitUpgrade*>(type->getUpgrade(level));
            ASSERT_TRUE(staff);
            EXPECT_GT(staff->getDesiredSalary(), 0);
            EXPECT_GT(staff->getSalaryRange().y, staff->getDesiredSalary());
            EXPECT_LE(staff->getSalaryRange().x, staff->getDesiredSalary());
            EXPECT_LE(staff->getLazinessRange().x, staff->getLaziness());
            EXPECT_GE(staff->getLazinessRange().y, staff->getLaziness());
            EXPECT_GT(staff->getMoveSpeed(), 0.0f);
            EXPECT_LT(staff->getMoveSpeedRange().x, staff->getMoveSpeedRange().y);
            EXPECT_GT(staff->getMoveSpeedFactor(), 0.0f);
        }
    }
    EXPECT_EQ(upgrade_sets.size(), 4u) << "no two kinds share their values";
}

TEST_F(StaffContent, EveryTypeFileHasItsOffsetsVoiceAndALookWithALengthForEveryState)
{
    const std::map<std::u16string, Int> voices = {
        {u"BaristaMan", 3}, {u"BaristaWoman", 1}, {u"WaiterMan", 3}, {u"WaiterWoman", 2}};
    for (const char16_t* name : kStaffTypes)
    {
        SCOPED_TRACE(toUTF8(WString(name)));
        iXML* root = document(("Units/" + toUTF8(WString(name)) + ".xml").c_str());
        const auto unit = attributesOf(root);
        for (const char* key :
             {"hotspot_offset", "progress_offset", "capture_offset", "tip_offset",
              "state_babble_offset", "next_upgrade_btn_offset", "diagnostics_offset"})
        {
            EXPECT_TRUE(unit.count(key) && !unit.at(key).empty()) << key;
        }
        EXPECT_EQ(unit.count("gender") ? std::stoi(unit.at("gender")) : -1, voices.at(name));

        // The looks: each one's first layer is the body (proto_id 0) with
        // the animation's length, and it has the selection layer.
        std::map<std::string, std::vector<std::map<std::string, std::string>>> looks;
        TAG_LIST views;
        ASSERT_TRUE(childOf(root, "ViewStates"));
        childOf(root, "ViewStates")->get("S", views);
        for (iXML* view : views)
        {
            TAG_LIST layers;
            view->get("State", layers);
            auto& list = looks[toUTF8((*view)[u"Name"])];
            for (iXML* layer : layers)
                list.push_back(attributesOf(layer));
        }

        TAG_LIST rows;
        ASSERT_TRUE(childOf(root, "UpStatesMatrix"));
        childOf(root, "UpStatesMatrix")->get("L", rows);
        ASSERT_EQ(rows.size(), 3u) << "a row for each level";
        for (std::size_t level = 0; level < rows.size(); ++level)
        {
            const auto row = attributesOf(rows[level]);
            for (const char* state : kShownStates)
            {
                SCOPED_TRACE(std::string(state) + " at level " + std::to_string(level));
                ASSERT_TRUE(row.count(state));
                ASSERT_TRUE(looks.count(row.at(state))) << row.at(state);
                const auto& layers = looks.at(row.at(state));
                ASSERT_FALSE(layers.empty());
                EXPECT_EQ(layers.front().count("proto_id") ? layers.front().at("proto_id") : "",
                          "0");
                EXPECT_TRUE(layers.front().count("anim_length"));
                Bool selection = false;
                for (const auto& layer : layers)
                    selection = selection || (layer.count("Id") && layer.at("Id") == "SELECTION");
                EXPECT_TRUE(selection);
            }
        }
    }
}

// Two points for the baristas and two for the waiters, each a seat
// (class 0) on a floor cell of the staff's strip between the counter and
// the tables: from row 14, where the bubbles over a standing staff member
// clear the HUD (tests/clients/demo_places_test.cpp checks them), to row 16,
// above the tables' staff cells from row 17 and the clients' seats and
// queue below them. No rest point is a place any other unit gives a client
// or a staff member, and none lies on the crowd's columns 18 to 32 where the
// demo floor's walk tests cross the hall; every staff member starts the day
// on the staff cell of one of its own points, so nobody walks when the day
// begins.
TEST_F(StaffContent, TheLevelGivesBaristasAndWaitersTwoRestPointsEachWhereTheyStart)
{
    iXML* document_root = document("level.xml");
    iXML* level = childOf(document_root, "Level");
    ASSERT_TRUE(level);
    TAG_LIST units;
    level->get("Unit", units);
    std::map<std::string, iXML*> by_id;
    for (iXML* unit : units)
        by_id[toUTF8((*unit)[u"Id"])] = unit;

    // The floor plan's rows, for the kind of each cell.
    const std::string plan_text = sourceData("level_floor.txt");
    std::vector<std::string> plan;
    std::size_t start = 0;
    while (start < plan_text.size())
    {
        std::size_t end = plan_text.find('\n', start);
        if (end == std::string::npos)
            end = plan_text.size();
        const std::string line = plan_text.substr(start, end - start);
        if (!line.empty() && line[0] != ';')
            plan.push_back(line);
        start = end + 1;
    }
    ASSERT_EQ(plan.size(), 37u);

    const std::pair<const char*, std::vector<const char*>> rows[] = {
        {"LazyIdlePoints_Barista", {"BaristaWoman", "BaristaMan"}},
        {"LazyIdlePoints_Waiter", {"WaiterMan", "WaiterWoman"}},
    };
    // Every cell the other units' access points give a client or a staff
    // member.
    std::set<std::pair<Int, Int>> taken;
    for (iXML* unit : units)
    {
        const std::string id = toUTF8((*unit)[u"Id"]);
        if (id == "LazyIdlePoints_Barista" || id == "LazyIdlePoints_Waiter")
            continue;
        TAG_LIST upgrades;
        if (iXML* upgrades_root = childOf(unit, "Upgrades"))
            upgrades_root->get("U", upgrades);
        for (iXML* upgrade : upgrades)
        {
            TAG_LIST places;
            if (iXML* access = childOf(upgrade, "AccessPoints"))
                access->get("p", places);
            for (iXML* place : places)
                for (const char16_t* side : {u"StaffCell", u"ClientCell"})
                {
                    if ((*place)[side].empty())
                        continue;
                    Point2 cell(-1, -1);
                    fromString(cell, (*place)[side]);
                    taken.insert({cell.x, cell.y});
                }
        }
    }
    ASSERT_TRUE(taken.count({24, 21})) << "the queue's first place";

    std::set<std::pair<Int, Int>> cells;
    for (const auto& [points_id, staff_ids] : rows)
    {
        SCOPED_TRACE(points_id);
        ASSERT_TRUE(by_id.count(points_id));
        iXML* points_unit = by_id.at(points_id);
        Vector2 position;
        fromString(position, (*points_unit)[u"Pos"]);
        TAG_LIST points;
        iXML* access = childOf(childOf(childOf(points_unit, "Upgrades"), "U"), "AccessPoints");
        ASSERT_TRUE(access);
        access->get("p", points);
        ASSERT_EQ(points.size(), 2u);
        std::vector<Vector2> seats;
        for (iXML* point : points)
        {
            EXPECT_EQ((*point)[u"Class"], WString(u"0"));
            const Point2 cell = cellOf(point);
            ASSERT_TRUE(cell.y >= 14 && cell.y < 17 && cell.x > 0 && cell.x < 49)
                << cell.x << "," << cell.y;
            EXPECT_TRUE(cell.x < 18 || cell.x > 32) << "the crowd's columns";
            EXPECT_FALSE(taken.count({cell.x, cell.y})) << "another unit's place";
            EXPECT_EQ(plan[std::size_t(cell.y)][std::size_t(cell.x)], '.')
                << "a floor cell staff see, not the back wall's drop place";
            EXPECT_TRUE(cells.insert({cell.x, cell.y}).second) << "one point a cell";
            Vector2 offset;
            fromString(offset, (*point)[u"SeatOffset"]);
            // The seat is the middle of the staff cell.
            EXPECT_EQ(position + offset, Vector2(Float(cell.x * 16 + 8), Float(cell.y * 16 + 8)));
            EXPECT_FALSE((*point)[u"SeatLook"].empty());
            seats.push_back(position + offset);
        }
        for (std::size_t i = 0; i < staff_ids.size(); ++i)
        {
            ASSERT_TRUE(by_id.count(staff_ids[i]));
            Vector2 at;
            fromString(at, (*by_id.at(staff_ids[i]))[u"Pos"]);
            EXPECT_EQ(at, seats[i]) << staff_ids[i] << " starts on its rest point";
        }
    }
}

// The staff's values of the game's Game.xml as the game configuration
// reads them, and the same from the file in UTF-16 with its byte-order mark
// (made from it by tests/fixtures/units/make_fixtures.sh).
TEST_F(StaffContent, GameXmlGivesTheStaffTheirValuesInEitherEncoding)
{
    EXPECT_EQ(unitFixture("game_utf16.xml").substr(0, 2), std::string("\xFF\xFE"));
    const char* const files[] = {"Game.xml", "Fixtures/game_utf16.xml"};
    for (const char* file : files)
    {
        SCOPED_TRACE(file);
        cGameConfig& config = getGameConfig();
        // Back to the defaults, so that every value below was read here.
        config.FindInterlocutorForBabbleIdleFactor = 0.0f;
        config.direction_for_player = 0.0f;
        config.staff_anim_repeat_number = Point2(0, 0);
        config.staff_cycle_anim_factor = 0.0f;
        config.staff_idle_factor = 0.0f;
        config.readGame(document(file));
        EXPECT_FLOAT_EQ(config.FindInterlocutorForBabbleIdleFactor, 0.5f);
        EXPECT_FLOAT_EQ(config.direction_for_player, 1.5708f);
        EXPECT_EQ(config.staff_anim_repeat_number, Point2(1, 3))
            << "(0, 0) would end every work-like rest at once";
        EXPECT_FLOAT_EQ(config.staff_cycle_anim_factor, 0.6f);
        EXPECT_FLOAT_EQ(config.staff_idle_factor, 0.4f);
        destroyGameConfig();
    }

    // The job cycle's values are in the same file.
    iXML* game = document("Game.xml");
    EXPECT_FALSE((*game)[u"show_low_salary_tip_time"].empty());
    iXML* staff = childOf(game, "StaffBehaviour");
    ASSERT_TRUE(staff);
    EXPECT_FALSE((*staff)[u"lazy_move_speed_factor"].empty());

    // Every role ranks every job a staff member can be offered.
    iXML* priorities = childOf(game, "JobPriorities");
    ASSERT_TRUE(priorities);
    for (const char* role : {"Barista", "Waiter", "Courier", "Musician", "Player"})
    {
        SCOPED_TRACE(role);
        iXML* list = childOf(priorities, role);
        ASSERT_TRUE(list);
        std::set<std::string> jobs;
        for (UInt i = 0; i < list->getNodeCount(); ++i)
        {
            iXML* entry = nullptr;
            ASSERT_TRUE(list->get(i, entry));
            jobs.insert(toUTF8((*entry)[u"Job"]));
            EXPECT_FALSE((*entry)[u"Importance"].empty());
        }
        for (const char* job : {"MakeOrder", "WaitOrder", "WaitBill", "ReplenishShowcase",
                                "DirtyTable", "ReadyProduct", "DrinkDevice"})
        {
            EXPECT_EQ(jobs.count(job), 1u) << job;
        }
    }
}

}  // namespace
