#include "layout_places.h"

#include <algorithm>
#include <fstream>
#include <iterator>
#include <regex>
#include <sstream>

namespace LayoutCheck
{

namespace
{

std::string readFile(const std::string& _path)
{
    std::ifstream in(_path, std::ios::binary);
    return std::string(std::istreambuf_iterator<char>(in), std::istreambuf_iterator<char>());
}

Vector2 vectorOf(const std::string& _text)
{
    std::istringstream in(_text);
    Float x = 0.0f;
    Float y = 0.0f;
    in >> x >> y;
    return Vector2(x, y);
}

// The first value of the attribute _name in _xml.
Vector2 attribute(const std::string& _xml, const std::string& _name)
{
    std::smatch found;
    if (std::regex_search(_xml, found, std::regex(" " + _name + "=\"([^\"]*)\"")))
        return vectorOf(found[1].str());
    return Vector2(0.0f, 0.0f);
}

// The 42 cells of the calendar's month: six rows of seven days from the
// top-left cell.
std::vector<Vector2> calendarCells(const std::string& _data, Bool _columns)
{
    const std::string calendar = readFile(_data + "/UI/CalendarPanel.xml");
    const Vector2 origin = attribute(calendar, "net_zero_point_pos");
    const Vector2 cell = attribute(calendar, "cell_size");
    std::vector<Vector2> cells;
    for (Int row = 0; row < 6; ++row)
        for (Int column = 0; column < (_columns ? 7 : 1); ++column)
            cells.push_back(Vector2(_columns ? origin.x + Float(column) * cell.x : 0.0f,
                                    origin.y + Float(row) * cell.y));
    return cells;
}

// The task banner's layout stands where it starts, beyond the left edge; it
// rests at finish_pos_x, low during a day and high between days
// (game/hud/task_completed_banner.cpp).
std::vector<Vector2> bannerRests(const std::string& _data)
{
    const std::string banner = readFile(_data + "/UI/TaskDiary_ItemCompleted.xml");
    const Float start = attribute(banner, "start_pos_x").x;
    const Float finish = attribute(banner, "finish_pos_x").x;
    const Float laid_out = attribute(banner, "position").y;
    return {Vector2(finish - start, attribute(banner, "pos_y_in_level_mode").x - laid_out),
            Vector2(finish - start, attribute(banner, "pos_y_in_upgrade_mode").x - laid_out)};
}

struct sRule
{
    const char* file;
    // The view and everything below it; "" for the whole layout.
    const char* path;
    std::vector<Vector2> (*offsets)(const std::string& _data);
    const char* why;
    Bool beside_siblings = false;
};

// The arrow of a pointing tip rests ArrowOffset from the box's centre toward
// the target, on the corner that faces it (game/tutorial/arrow_help_tips.cpp).
std::vector<Vector2> arrowRests(const std::string& _data, const char* _file)
{
    const Vector2 rest = attribute(readFile(_data + "/" + _file), "ArrowOffset");
    return {Vector2(rest.x, rest.y), Vector2(-rest.x, rest.y), Vector2(rest.x, -rest.y),
            Vector2(-rest.x, -rest.y)};
}

const sRule kRules[] = {
    {"Awards/AwardTip.xml", "", nullptr, "the tip follows the award button under the pointer"},
    {"Effects/FlyingIconText.xml", "", nullptr, "the text flies up from the unit that earned it"},
    {"UI/Bubble.xml", "", nullptr, "a bubble stands over its client's head"},
    {"UI/Tooltip.xml", "", nullptr, "a tooltip follows the pointer, kept inside by its code"},
    {"UI/TipProduce.xml", "", nullptr, "the tip opens beside the unit under the pointer"},
    {"UI/TipProductIngreds.xml", "", nullptr, "the tip opens beside the unit under the pointer"},
    {"Units/common.xml", "", nullptr, "the views stand on their unit"},
    {"Units/Moods/Moods.xml", "", nullptr, "the mood stands on its client"},
    {"UI/UpgradesRibbon/UpgradeButtonBonus.xml", "", nullptr,
     "the ribbon lines its buttons up along the window"},
    {"UI/Recipes.xml", "new_sticker_pic_proto", nullptr, "the sticker sits on its tab"},
    {"UI/RecipesUnitUpgraded.xml", "PictureBack", nullptr,
     "the frame's foot follows the rows the purchase opened"},
    {"UI/TaskDiary_ItemCompleted.xml", "", bannerRests,
     "the banner slides in from beyond the left edge to rest in the middle"},
    {"Game.xml", "LevelUI/SceneTitleButton",
     [](const std::string& _data)
     {
         return std::vector<Vector2>{
             attribute(readFile(_data + "/Game.xml"), "upgrade_scene_title_pos")};
     },
     "the title stands at upgrade_scene_title_pos"},
    {"Game.xml", "LevelUI/SceneTitleText",
     [](const std::string& _data)
     {
         return std::vector<Vector2>{
             attribute(readFile(_data + "/Game.xml"), "upgrade_scene_title_pos")};
     },
     "the title stands at upgrade_scene_title_pos"},
    {"UI/CalendarPanel.xml", "SliderPic",
     [](const std::string& _data) { return calendarCells(_data, false); },
     "the slider keeps its x and follows today's row"},
    {"UI/CalendarPanel.xml", "TodayCellPic",
     [](const std::string& _data) { return calendarCells(_data, true); }, "a cell of the month"},
    {"UI/CalendarPanel.xml", "WeekDayText",
     [](const std::string& _data) { return calendarCells(_data, true); }, "a cell of the month"},
    {"UI/CalendarPanel.xml", "CurrentDayNoText",
     [](const std::string& _data) { return calendarCells(_data, true); }, "a cell of the month"},
    {"UI/CalendarPanel.xml", "TodayText",
     [](const std::string& _data) { return calendarCells(_data, true); }, "a cell of the month"},
    {"UI/CalendarPanel.xml", "ProfitText",
     [](const std::string& _data) { return calendarCells(_data, true); }, "a cell of the month"},
    {"UI/CalendarPanel.xml", "MonthDayText",
     [](const std::string& _data) { return calendarCells(_data, true); }, "a cell of the month"},
    {"UI/CalendarPanel.xml", "DayCellPic",
     [](const std::string& _data) { return calendarCells(_data, true); }, "a cell of the month"},
    {"Tutorial/ArrowHelpTip.xml", "Arrow",
     [](const std::string& _data) { return arrowRests(_data, "Tutorial/ArrowHelpTip.xml"); },
     "the arrow rests beside the box's corner that faces its target", true},
    {"Tutorial/ActionTip.xml", "Arrow",
     [](const std::string& _data) { return arrowRests(_data, "Tutorial/ActionTip.xml"); },
     "the arrow rests beside the box's corner that faces its target", true},
    // A tip stands where its request asks, or beside the view it points at on
    // the side that faces the window's middle: the tutorial's code places it.
    {"Tutorial/CommonHelpTip.xml", "", nullptr, "the tutorial places its tips"},
    {"Tutorial/ArrowHelpTip.xml", "", nullptr, "the tutorial places its tips"},
    {"Tutorial/ActionTip.xml", "", nullptr, "the tutorial places its tips"},
};

// The states of a screen, each with the views only it shows; a view of none
// shows in every state.
struct sStates
{
    const char* file;
    std::vector<std::vector<std::string>> states;
};

const std::vector<std::string> kHiredStaff = {"upgrade_price_prefix_text", "upgrade_btn",
                                              "fire_btn", "salary_title_text"};

std::vector<std::string> with(std::vector<std::string> _views,
                              const std::vector<std::string>& _more)
{
    _views.insert(_views.end(), _more.begin(), _more.end());
    return _views;
}

// The staff page (game/hud/staff_panel_page.cpp): a member for hire shows
// the hiring views, a hired one the upgrade, the fire button and either the
// fixed salary or the salary scroll with its smiles.
const std::vector<sStates>& statesTable()
{
    static const std::vector<sStates> table = {
        {"UI/StaffPanel.xml",
         {{"desired_salary_prefix_text", "desired_salary_text", "first_upgrade_price_prefix_text",
           "first_upgrade_price_text", "hire_btn"},
          with(kHiredStaff,
               {"stable_salary_prefix_text", "stable_coin_pic", "stable_salary_form_pic",
                "stable_salary_text", "stable_salary_postfix_text"}),
          with(kHiredStaff, {"salary_prefix_text", "coin_pic", "salary_form_pic", "salary_text",
                             "salary_postfix_text", "salary_scroll", "salary_float", "smile0_pic",
                             "smile1_pic", "smile2_pic", "smile3_pic"})}},
        // The delete button while a player is chosen, the cancel button while
        // a new name is typed, in one place.
        {"UI/SelectUser.xml", {{"DeleteButton"}, {"CancelButton"}}},
        // A ribbon card shows the price, the Buy button and maybe the lock
        // until its upgrade is owned, then the two ticks
        // (game/hud/upgrade_button_view.cpp).
        {"UI/UpgradesRibbon/UpgradeButtonBonus.xml",
         {{"Price", "Price/Coin", "BuyButton", "LockIcon"}, {"TickIcon", "TickIcon2"}}},
        // Today's cell has its own picture, number and "Today", and no
        // profit yet; the other cells their number and profit
        // (game/dialogs/calendar_panel.cpp).
        {"UI/CalendarPanel.xml",
         {{"TodayCellPic", "CurrentDayNoText", "TodayText"}, {"MonthDayText", "ProfitText"}}},
        // A tip shows its plain box, or the taller one with the skip box and
        // its label (game/tutorial/help_tips.cpp).
        {"Tutorial/CommonHelpTip.xml",
         {{"Image"}, {"ImageCheckbox", "StopTutorBtn", "SkipTutorText"}}},
        {"Tutorial/ArrowHelpTip.xml",
         {{"Image"}, {"ImageCheckbox", "StopTutorBtn", "SkipTutorText"}}},
        {"Tutorial/ActionTip.xml", {{"Image"}, {"ImageCheckbox", "StopTutorBtn", "SkipTutorText"}}},
    };
    return table;
}

}  // namespace

Bool shownTogether(const std::string& _file, const std::string& _first, const std::string& _second)
{
    for (const sStates& screen : statesTable())
    {
        if (_file != screen.file)
            continue;
        const auto in = [](const std::vector<std::string>& _state, const std::string& _view)
        { return std::find(_state.begin(), _state.end(), _view) != _state.end(); };
        Bool first_anywhere = false;
        Bool second_anywhere = false;
        for (const auto& state : screen.states)
        {
            first_anywhere = first_anywhere || in(state, _first);
            second_anywhere = second_anywhere || in(state, _second);
        }
        if (!first_anywhere || !second_anywhere)
            return true;
        for (const auto& state : screen.states)
            if (in(state, _first) && in(state, _second))
                return true;
        return false;
    }
    return true;
}

Bool placementOf(const std::string& _data_folder, const std::string& _file,
                 const std::string& _path, sPlacement& _placement)
{
    for (const sRule& rule : kRules)
    {
        const std::string path(rule.path);
        if (_file != rule.file)
            continue;
        if (!path.empty() && _path != path && _path.rfind(path + "/", 0) != 0)
            continue;
        _placement.why = rule.why;
        _placement.beside_siblings = rule.beside_siblings;
        _placement.offsets = rule.offsets ? rule.offsets(_data_folder) : std::vector<Vector2>();
        return true;
    }
    return false;
}

}  // namespace LayoutCheck
