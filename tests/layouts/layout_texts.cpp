/*
 * Works out which texts the game can put into a layout's views, and for some views the box a text
 * has to fit, so that layouts can be checked against real strings. readGameTexts comes first: it
 * reads the data files into one sGameTexts. fedTexts then finds the rows of a static table that
 * name the view and runs their functions over that object. Translation goes through the global
 * string manager, both while the object is filled and when a row is run, so the manager has to
 * hold its strings before either. looksOf and givenBox need no sGameTexts.
 */
#include "layout_texts.h"

#include <algorithm>
#include <fstream>
#include <functional>
#include <iterator>
#include <regex>
#include <sstream>

#include "core/text_table.h"

namespace LayoutCheck
{

namespace
{

// A file that can't be opened gives an empty string, not an error: the searches over it then find
// nothing and the lists made from it stay empty.
std::string readFile(const std::string& _path)
{
    // Binary mode keeps the bytes as stored, so no platform changes line ends before the UTF-8 is
    // decoded.
    std::ifstream in(_path, std::ios::binary);
    return std::string(std::istreambuf_iterator<char>(in), std::istreambuf_iterator<char>());
}

// Decodes by the lead byte, which tells how many bytes the character takes and which of its bits
// count. "é" is C3 A9: C3 leaves 3 and a length of 2, then (3 << 6) | 29 hex makes E9. A byte
// below C0 is taken alone, with its own value.
WString fromUtf8(const std::string& _text)
{
    WString out;
    for (std::size_t i = 0; i < _text.size();)
    {
        const unsigned char c = static_cast<unsigned char>(_text[i]);
        char32_t code = c;
        std::size_t length = 1;
        if (c >= 0xF0)
            code = c & 0x07u, length = 4;
        else if (c >= 0xE0)
            code = c & 0x0Fu, length = 3;
        else if (c >= 0xC0)
            code = c & 0x1Fu, length = 2;
        // Each further byte adds its low six bits. The second condition stops at the end of the
        // text, so a character cut short there is built from the bytes it has.
        for (std::size_t k = 1; k < length && i + k < _text.size(); ++k)
            code = (code << 6) | (static_cast<unsigned char>(_text[i + k]) & 0x3Fu);
        out.push_back(char16_t(code));
        i += length;
    }
    return out;
}

// The character data of every element _tag in _xml, entities decoded.
std::vector<WString> elementTexts(const std::string& _xml, const std::string& _tag)
{
    std::vector<WString> texts;
    // The tag must stand without attributes and hold plain character data: an element with a child
    // inside does not match, since the group stops at the first opening bracket.
    const std::regex element("<" + _tag + ">([^<]*)</" + _tag + ">");
    for (std::sregex_iterator it(_xml.begin(), _xml.end(), element), end; it != end; ++it)
    {
        std::string text = (*it)[1].str();
        for (const auto& [entity, c] : {std::pair<std::string, std::string>{"&amp;", "&"},
                                        {"&lt;", "<"},
                                        {"&gt;", ">"},
                                        {"&quot;", "\""},
                                        {"&apos;", "'"}})
            for (std::size_t at = text.find(entity); at != std::string::npos;
                 at = text.find(entity, at + 1))
                text.replace(at, entity.size(), c);
        // Empty elements are dropped, but repeated texts stay, unlike in attributeTexts.
        if (!text.empty())
            texts.push_back(fromUtf8(text));
    }
    return texts;
}

// The values of every attribute _name in _xml, deduplicated, in order.
std::vector<WString> attributeTexts(const std::string& _xml, const std::string& _name)
{
    std::vector<WString> texts;
    // The space in front makes the whole name match: asking for LocName does not pick up
    // GeneralizedLocName. An attribute that follows a line break or a tab instead of a space is
    // not found.
    const std::regex attribute(" " + _name + "=\"([^\"]*)\"");
    for (std::sregex_iterator it(_xml.begin(), _xml.end(), attribute), end; it != end; ++it)
    {
        const WString text = fromUtf8((*it)[1].str());
        // The linear search keeps the first of equal values in its place. Callers that only want
        // the largest value lose nothing by it.
        if (!text.empty() && std::find(texts.begin(), texts.end(), text) == texts.end())
            texts.push_back(text);
    }
    return texts;
}

// Takes the source's strings as UTF-8, so a row of the table may hold characters beyond ASCII.
std::vector<WString> literal(std::initializer_list<const char*> _texts)
{
    std::vector<WString> texts;
    for (const char* text : _texts)
        texts.push_back(fromUtf8(text));
    return texts;
}

// Ranges of numbers a field shows, as text.
std::vector<WString> numbers(Int _from, Int _to, const char* _prefix = "", const char* _suffix = "")
{
    // Both ends are included: numbers(1, 31) gives 31 texts, "1" to "31". A _from above _to gives
    // none.
    std::vector<WString> texts;
    for (Int n = _from; n <= _to; ++n)
        texts.push_back(fromUtf8(_prefix + std::to_string(n) + _suffix));
    return texts;
}

// Returns the translations of the matching keys, not the keys, in the order of the strings file.
// The pattern has to cover the whole key: IDS_WEEKDAY_[A-Z]+ leaves out keys that go on with
// _SHORT or _DATE, because the class has no underscore. A pattern that fits no key gives an empty
// list.
std::vector<WString> keysMatching(const sGameTexts& _game, const char* _pattern)
{
    const std::regex pattern(_pattern);
    std::vector<WString> texts;
    for (const std::string& key : _game.keys)
        if (std::regex_match(key, pattern))
            texts.push_back(translated(key));
    return texts;
}

// Keeps the order and the number of the keys, so two keys with the same translation give it twice.
// The keys turn narrow here because translated takes a std::string and decodes it again.
std::vector<WString> translatedAll(const std::vector<WString>& _keys)
{
    std::vector<WString> texts;
    for (const WString& key : _keys)
        texts.push_back(translated(std::string(key.toString().c_str())));
    return texts;
}

using fTexts = std::function<std::vector<WString>(const sGameTexts&)>;

// Only the pointer is captured, and it is read when the row is run, long after the table is built.
// The pattern must therefore live as long as the program, as a literal or a constant such as
// kProducts does.
fTexts keys(const char* _pattern)
{
    return [_pattern](const sGameTexts& _g) { return keysMatching(_g, _pattern); };
}

// The texts are decoded at once and captured by value: the array behind an initializer_list is
// gone once the row is built, so capturing the list itself would leave the function with dangling
// pointers.
fTexts fixed(std::initializer_list<const char*> _texts)
{
    const std::vector<WString> texts = literal(_texts);
    return [texts](const sGameTexts&) { return texts; };
}

// The café's products, as the recipe book, the bubbles and the tips name them.
const char* const kProducts =
    "IDS_UNIT_(COFFEE_ESPRESSO|COFFEE_ESPRESSO_CARAMEL|COFFEE_ESPRESSO_CREAM|COFFEE_LATTE|"
    "COFFEE_LATTE_CREAM|COFFEE_LATTE_VANILLA|AMERICANO|AMERICANO_MILK|CAPUCCINO|"
    "CAPUCCINO_CINNAMON|CHOCOLATE|CHOCOLATE_CREAM|TEA|TEA_CINNAMON|ICECREAM_BERRY|"
    "ICECREAM_VANILLA|CAKE_BERRY|CAKE_CHEESE|CAKE_CHOCOLATE|CAKE_SPONGE)";

// The first lookahead keeps out the diary's own texts, such as IDS_TASK_DIARY_PROGRESS, and the
// second the descriptions, which end in _DESC and have rows of their own. A key with a digit after
// IDS_TASK_ does not match either.
const char* const kTaskCaptions = "IDS_TASK_(?!DIARY_)(?![A-Z_]*_DESC$)[A-Z_]+";

// The results' date: the week day's name for a date and the day of the month.
std::vector<WString> datesShown(const sGameTexts& _game)
{
    std::vector<WString> dates;
    for (const WString& day : keysMatching(_game, "IDS_WEEKDAY_[A-Z]+_DATE"))
        dates.push_back(day + fromUtf8(" 31"));
    return dates;
}

// A figure with a text of the table before or after it, as the code joins them.
fTexts joined(const char* _before, const char* _figure, const char* _after)
{
    // An empty _before or _after leaves that side out. No space is put between the parts, so the
    // figure brings its own: " 3" after IDS_STAFF_LEVEL, but "8888" directly before
    // IDS_STAFF_PER_DAY. The captures are pointers, so the arguments must be literals or live as
    // long.
    return [=](const sGameTexts&)
    {
        WString text = _before[0] ? translated(_before) : WString();
        text += fromUtf8(_figure);
        if (_after[0])
            text += translated(_after);
        return std::vector<WString>{text};
    };
}

// One source of texts for one view. It holds a function and not a list, so that the table can be
// built before the game's texts are read, and one table serves whichever sGameTexts is passed in.
struct sFed
{
    // The layout's path below the data folder and the view's path inside the layout, names joined
    // by "/". Both are compared letter for letter, so a row with a misspelt name feeds nothing and
    // raises no error.
    const char* file;
    const char* path;
    fTexts texts;
};

// The game caps no sum of money: a field of money is checked at six digits,
// more than any day of the shipped levels brings, a day's profit at five and
// its sign. Days of a month run to 31, pages of months to two digits.
const std::vector<sFed>& fedTable()
{
    // Built once, on the first call. A view may have several rows and gets the texts of all of
    // them: the captions in UI/TaskDiaryPanel.xml come both from the keys that fit kTaskCaptions
    // and from the Caption attributes in Game.xml. A new row therefore adds to the older ones and
    // does not replace them.
    static const std::vector<sFed> table = {
        {"Tutorial/CommonHelpTip.xml", "Text", [](const sGameTexts& _g) { return _g.tips; }},
        {"Tutorial/ArrowHelpTip.xml", "Text", [](const sGameTexts& _g) { return _g.tips; }},
        {"Tutorial/ActionTip.xml", "Text", [](const sGameTexts& _g) { return _g.tips; }},
        {"Awards/AwardTip.xml", "Text", [](const sGameTexts& _g) { return _g.award_tips; }},
        {"Awards/AwardTip.xml", "ProgressText",
         [](const sGameTexts& _g) { return _g.award_progress; }},
        {"Awards/AwardInfoPanel.xml", "AwardName",
         [](const sGameTexts& _g) { return _g.award_names; }},
        {"Awards/AwardInfoPanel.xml", "InfoText",
         [](const sGameTexts& _g) { return _g.award_descriptions; }},
        {"Game.xml", "LevelUI/WeekDayText", keys("IDS_WEEKDAY_[A-Z]+")},
        {"Game.xml", "LevelUI/MonthDayText", [](const sGameTexts&) { return numbers(1, 31); }},
        {"Game.xml", "LevelUI/ScoreText", fixed({"888888"})},
        {"Game.xml", "LevelUI/CalculatedScoreText", fixed({"888"})},
        {"Game.xml", "LevelUI/SceneTitleText", keys("IDS_(UPGRADE_TIME|RESTORATION)_TITLE")},
        {"UI/CalendarPanel.xml", "WeekDayText", keys("IDS_WEEKDAY_[A-Z]+_SHORT")},
        {"UI/CalendarPanel.xml", "CurrentDayNoText",
         [](const sGameTexts&) { return numbers(1, 31); }},
        {"UI/CalendarPanel.xml", "MonthDayText", [](const sGameTexts&) { return numbers(1, 31); }},
        {"UI/CalendarPanel.xml", "MonthText",
         [](const sGameTexts&)
         { return std::vector<WString>{translated("IDS_CALENDAR_MONTH") + fromUtf8(" 88")}; }},
        {"UI/CalendarPanel.xml", "PageFromPagesText", fixed({"88/88"})},
        {"UI/CalendarPanel.xml", "ProfitText", fixed({"-88888", "88888"})},
        {"UI/MainMenu.xml", "UserName", [](const sGameTexts& _g) { return _g.widest_names; }},
        {"UI/SelectUser.xml", "UserList/Button/Text",
         [](const sGameTexts& _g) { return _g.widest_names; }},
        {"UI/Suggestions.xml", "SuggestionTxt", [](const sGameTexts& _g) { return _g.hints; }},
        {"UI/Suggestions.xml", "SuggestionAddTxt",
         [](const sGameTexts& _g) { return _g.hints_more; }},
        {"UI/Recipes.xml", "RecipeItemProto/Name", keys(kProducts)},
        {"UI/Recipes.xml", "RecipeItemProto/Status", keys("IDS_RECIPE_(OPEN|CLOSED)")},
        {"UI/Recipes.xml", "PageTitle", keys("IDS_RECIPES_PAGE_[A-Z]+")},
        {"UI/RecipesUnitUpgraded.xml", "RecipeItemProto/Name", keys(kProducts)},
        {"UI/RecipesUnitUpgraded.xml", "RecipeItemProto/Status", keys("IDS_RECIPE_(OPEN|CLOSED)")},
        {"UI/StaffPanel.xml", "Title", keys("IDS_STAFF_TITLE_[A-Z_]+")},
        {"UI/StaffPanel.xml", "description_text", keys("IDS_STAFF_DESCR_[A-Z]+")},
        {"UI/StaffPanel.xml", "salary_text", fixed({"8888"})},
        {"UI/StaffPanel.xml", "desired_salary_text", joined("", "8888", "IDS_STAFF_PER_DAY")},
        {"UI/StaffPanel.xml", "first_upgrade_price_text", joined("", "8888", "IDS_STAFF_ONCE")},
        {"UI/StaffPanel.xml", "level_no_text", joined("IDS_STAFF_LEVEL", " 3", "")},
        {"UI/StaffPanel.xml", "upgrade_btn/Text", fixed({"8888"})},
        {"UI/TaskDiaryPanel.xml", "ProgressText", joined("IDS_TASK_DIARY_PROGRESS", " 88/88", "")},
        {"UI/SystemMessage.xml", "Msg", keys("IDS_WINDOWED_DOES_NOT_FIT")},
        {"UI/StaffPanel.xml", "stable_salary_text", fixed({"8888"})},
        {"UI/TaskDiaryPanel.xml", "TaskDiaryItem/CaptionText", keys(kTaskCaptions)},
        {"UI/TaskDiaryPanel.xml", "TaskDiaryItem/DescrText", keys("IDS_TASK_[A-Z_]+_DESC")},
        {"UI/TaskDiary_ItemCompleted.xml", "TaskDiaryItem/CaptionText", keys(kTaskCaptions)},
        {"UI/TaskDiary_ItemCompleted.xml", "TaskDiaryItem/DescrText",
         keys("IDS_TASK_[A-Z_]+_DESC")},
        {"UI/TasksCompleteWindow.xml", "title_text", keys("IDS_STAR[0-9]_TITLE")},
        {"UI/TasksCompleteWindow.xml", "descr_text", keys("IDS_STAR[0-9]_DESCR")},
        {"UI/NoticeMessage.xml", "Msg", keys("IDS_NOTICE_[A-Z_]+")},
        {"UI/YesNo.xml", "Text",
         keys("IDS_(EXIT_CURRENT_GAME|REPLAY_CURRENT_GAME|PROFILE_DELETE_QUESTION)")},
        {"UI/YesNoFrame.xml", "Text",
         keys("IDS_(EXIT_CURRENT_GAME|REPLAY_CURRENT_GAME|PROFILE_DELETE_QUESTION)")},
        {"UI/Achievements_Relaxed.xml", "MoneyText", fixed({"888888"})},
        {"UI/Achievements_Relaxed.xml", "BalanceText", fixed({"-888888", "888888"})},
        {"UI/Achievements_Relaxed.xml", "ProfitText", fixed({"-888888", "888888"})},
        {"UI/Achievements_Relaxed.xml", "SalaryExpensesText", fixed({"888888"})},
        {"UI/Achievements_Relaxed.xml", "OtherExpensesText", fixed({"888888"})},
        {"UI/Achievements_Timed.xml", "MoneyText", fixed({"888888/888"})},
        {"UI/Achievements_Relaxed.xml", "DateText", datesShown},
        {"UI/Achievements_Timed.xml", "DateText", datesShown},
        {"UI/Achievements_Relaxed.xml", "SatisfiedClientsText", fixed({"888/888"})},
        {"UI/Achievements_Timed.xml", "SatisfiedClientsText", fixed({"888/888"})},
        {"UI/Achievements_Relaxed.xml", "PreparedDrinks", fixed({"888"})},
        {"UI/Achievements_Timed.xml", "PreparedDrinks", fixed({"888"})},
        {"UI/Tooltip.xml", "TextTip/Texts/Text", keys("IDS_TIP_[A-Z_]+")},
        {"UI/TipProductIngreds.xml", "CaptionText", keys(kProducts)},
        {"UI/TipProduce.xml", "CaptionText", [](const sGameTexts& _g) { return _g.unit_names; }},
        {"UI/TipProduce.xml", "ProduceText",
         [](const sGameTexts& _g)
         {
             // This field can name a single unit or a kind of unit, so it is checked with both
             // lists. They are joined in a copy, as _g is shared by the other rows.
             std::vector<WString> texts = _g.unit_names;
             texts.insert(texts.end(), _g.unit_kinds.begin(), _g.unit_kinds.end());
             return texts;
         }},
        {"UI/TipProduce.xml", "BonusText", keys("IDS_TIP_GIVEN_BY")},
        {"UI/UpgradesRibbon/UpgradeButtonBonus.xml", "CaptionText",
         [](const sGameTexts& _g) { return _g.unit_names; }},
        {"UI/UpgradesRibbon/UpgradeButtonBonus.xml", "Price",
         [](const sGameTexts& _g) { return std::vector<WString>{_g.dearest_price}; }},
        {"UI/TaskDiaryPanel.xml", "TaskDiaryItem/CaptionText",
         [](const sGameTexts& _g) { return _g.task_captions; }},
        {"UI/TaskDiaryPanel.xml", "TaskDiaryItem/DescrText",
         [](const sGameTexts& _g) { return _g.task_descriptions; }},
        {"UI/TaskDiaryPanel.xml", "TaskDiaryItem/ProgressText",
         [](const sGameTexts& _g) { return _g.task_progress; }},
        {"UI/TaskDiary_ItemCompleted.xml", "TaskDiaryItem/ProgressText",
         [](const sGameTexts& _g) { return _g.task_progress; }},
        {"UI/Tooltip.xml", "MainMenuGameBtnTip/Texts/Descr",
         [](const sGameTexts& _g) { return _g.menu_descriptions; }},
        {"UI/Tooltip.xml", "MainMenuGameBtnTip/Texts/Progress",
         [](const sGameTexts& _g) { return _g.menu_progress; }},
        {"Effects/FlyingIconText.xml", "Text",
         [](const sGameTexts& _g) { return std::vector<WString>{_g.largest_payment}; }},
        {"Effects/FlyingIconText.xml", "TextTip",
         [](const sGameTexts& _g) { return std::vector<WString>{_g.largest_payment_tip}; }},
        {"UI/UpgradesRibbon/UpgradeButtonBonus.xml", "Tip/CaptionText",
         [](const sGameTexts& _g) { return _g.ribbon_names; }},
        {"UI/UpgradesRibbon/UpgradeButtonBonus.xml", "Tip/ProduceText",
         [](const sGameTexts& _g) { return _g.ribbon_numbers; }},
        {"UI/UpgradesRibbon/UpgradeButtonBonus.xml", "Tip/BonusText",
         [](const sGameTexts& _g) { return _g.ribbon_requirements; }},
        {"UI/NewDayDlg.xml", "MonthIdx", [](const sGameTexts&) { return numbers(1, 88); }},
        {"UI/NewDayDlg.xml", "DayTxt", keys("IDS_WEEKDAY_[A-Z]+")},
        {"UI/NewDayDlg.xml", "DayIdx", [](const sGameTexts&) { return numbers(1, 31); }},

        {"UI/Achievements_Timed.xml", "BalanceText", fixed({"-888888", "888888"})},
        {"UI/Achievements_Timed.xml", "ProfitText", fixed({"-888888", "888888"})},
        {"UI/Achievements_Timed.xml", "SalaryExpensesText", fixed({"888888"})},
        {"UI/Achievements_Timed.xml", "OtherExpensesText", fixed({"888888"})},
    };
    return table;
}

// A recipe row is its edging (Edging: 340 x 60 from the row's left edge);
// the name runs across its top half, above the ingredients' slots
// (first_icon_pos "240 14", 28 px tall), the status below it up to the
// first slot's left edge.
const struct
{
    // File and view path are matched exactly, as in sFed.
    const char* file;
    const char* path;
    // Left, top, right and bottom, then the words that name the box. Heights count from the row's
    // middle, so a row 60 tall runs from -30 to 30: the name has -30 to 0 and the status 0 to 30.
    // These figures are copied from the layouts by hand and have to change with them.
    sGivenBox box;
} kGivenBoxes[] = {
    {"UI/Recipes.xml", "RecipeItemProto/Name", {66.0f, -30.0f, 340.0f, 0.0f, "its recipe row"}},
    {"UI/Recipes.xml",
     "RecipeItemProto/Status",
     {90.0f, 0.0f, 224.0f, 30.0f, "its row's room left of the ingredients"}},
    {"UI/RecipesUnitUpgraded.xml",
     "RecipeItemProto/Name",
     {66.0f, -30.0f, 340.0f, 0.0f, "its recipe row"}},
    {"UI/RecipesUnitUpgraded.xml",
     "RecipeItemProto/Status",
     {90.0f, 0.0f, 224.0f, 30.0f, "its row's room left of the ingredients"}},
};

// Reads the first attribute of that name anywhere in _xml: "340 60" gives x 340 and y 60. A
// missing attribute gives (0, 0), and a lone number leaves y at 0. The name must be unique in the
// file, or stand first, to give the value meant.
Vector2 vectorAttribute(const std::string& _xml, const std::string& _name)
{
    std::smatch found;
    Vector2 value(0.0f, 0.0f);
    if (std::regex_search(_xml, found, std::regex(" " + _name + "=\"([^\"]*)\"")))
        std::istringstream(found[1].str()) >> value.x >> value.y;
    return value;
}

// The backdrops' outlines take this much of their edges.
constexpr Float kBackdropEdge = 4.0f;

// The order-item tooltip (game/tutorial/order_item_tip.cpp): the name alone
// centred on its backdrop; right of the order's icon, the largest of which
// is 40 px wide; centred above the row of ingredient icons, 30 px tall.
std::vector<sLook> orderItemLooks(const std::string& _data_folder)
{
    // All sizes and places are read from the layout itself, so the boxes follow it when it is
    // edited. Only the edge, the icon's width and the ingredients' height are fixed here.
    const std::string xml = readFile(_data_folder + "/UI/TipProductIngreds.xml");
    const Vector2 alone = vectorAttribute(xml, "txt_only_back_size");
    const Vector2 order = vectorAttribute(xml, "order_tip_back_size");
    const Vector2 icon = vectorAttribute(xml, "order_tip_icon_pos");
    const Vector2 recipe = vectorAttribute(xml, "back_size");
    const Vector2 ingredients = vectorAttribute(xml, "product_1_pos");
    const Float edge = kBackdropEdge;
    // The backdrops are centred on the origin with y growing downwards, hence the halves: one of
    // 100 x 40 with an edge of 4 leaves -46 to 46 across and -16 to 16 down. The 20 is half the
    // widest icon, added to its centre to reach its right side; the 15 is half an ingredient's
    // height, taken from its centre to reach its top.
    return {
        {vectorAttribute(xml, "txt_only_text_pos"),
         0,
         {-alone.x / 2.0f + edge, -alone.y / 2.0f + edge, alone.x / 2.0f - edge,
          alone.y / 2.0f - edge, "the name-only backdrop"}},
        {vectorAttribute(xml, "order_tip_txt_pos"),
         1,
         {icon.x + 20.0f, -order.y / 2.0f + edge, order.x / 2.0f - edge, order.y / 2.0f - edge,
          "the order backdrop right of its icon"}},
        {vectorAttribute(xml, "full_recipe_text_pos"),
         0,
         {-recipe.x / 2.0f + edge, -recipe.y / 2.0f + edge, recipe.x / 2.0f - edge,
          ingredients.y - 15.0f, "the recipe backdrop above its ingredients"}},
    };
}

// Every "<Unit ...>" element of Units/Units.xml with what it holds, in order.
std::vector<std::string> unitElements(const std::string& _units)
{
    // Cuts the text at each start of a Unit element without parsing it. The space in the searched
    // text keeps a longer tag name, such as Units, from counting as a start.
    std::vector<std::string> elements;
    for (std::size_t at = _units.find("<Unit "); at != std::string::npos;)
    {
        const std::size_t next = _units.find("<Unit ", at + 1);
        // A piece runs up to the next start: with starts at 10 and 50 the first is 40 characters
        // long. The last has no next one, and npos as the length takes the rest of the file,
        // closing tags included.
        elements.push_back(_units.substr(at, next == std::string::npos ? next : next - at));
        at = next;
    }
    return elements;
}

// Gives the first match, or an empty string when there is none. Pass only an element's opening tag
// when its children may carry an attribute of the same name, as the callers here do.
std::string attributeOf(const std::string& _element, const std::string& _name)
{
    std::smatch found;
    if (std::regex_search(_element, found, std::regex(" " + _name + "=\"([^\"]*)\"")))
        return found[1].str();
    return std::string();
}

// The dearest level of the units whose _attribute is _value.
Int dearestOf(const std::vector<std::string>& _units, const char* _attribute, const char* _value)
{
    // The unit is chosen by its opening tag alone, so a Name further inside can't select it, but
    // prices are taken from the whole piece, levels included. With no such unit the result is 0
    // and adds nothing to the sum. A Price has to begin with a number, since std::stoi throws
    // otherwise.
    Int dearest = 0;
    for (const std::string& unit : _units)
        if (attributeOf(unit.substr(0, unit.find('>')), _attribute) == _value)
            for (const WString& price : attributeTexts(unit, "Price"))
                dearest = std::max(dearest, Int(std::stoi(std::string(price.toString().c_str()))));
    return dearest;
}

// A group pays for all its members at once, each a drink with a cake and an
// ice cream at most, and the most generous client type tips its mood's
// share of that: at the top of the mood, GratuityFactor times the sum.
void readLargestPayment(const std::string& _data_folder, const std::string& _units,
                        sGameTexts& _game)
{
    // With a dearest drink of 20, a cake of 15 and an ice cream of 10, one member pays 45. A
    // largest group of three pays 135, and a factor of 1.5 makes the tip 202, the fraction being
    // cut off.
    const std::vector<std::string> units = unitElements(_units);
    const Int one = dearestOf(units, "Category", "drink") + dearestOf(units, "Name", "Cake") +
                    dearestOf(units, "Name", "Icecream");
    // The starting values are lower bounds: without any group in the generators one client still
    // pays, and a factor below 1 does not shrink the tip under the sum.
    std::size_t members = 1;
    Float tip_factor = 1.0f;
    for (const char* mode : {"/Generator_Timed.xml", "/Generator_Relaxed.xml"})
    {
        const std::string generator = readFile(_data_folder + mode);
        for (std::size_t at = generator.find("<g "); at != std::string::npos;
             at = generator.find("<g ", at + 1))
        {
            // The piece ends at the group's closing tag, so that members of the next group are not
            // counted in this one.
            const std::string group = generator.substr(at, generator.find("</g>", at) - at);
            std::size_t count = 0;
            for (std::size_t m = group.find("<m "); m != std::string::npos;
                 m = group.find("<m ", m + 1))
                ++count;
            // The largest group and the highest factor are kept apart, over both modes. They may
            // come from different files, so the payment is an upper bound and not necessarily a
            // sum that one game reaches.
            members = std::max(members, count);
        }
        for (const WString& factor : attributeTexts(generator, "GratuityFactor"))
            tip_factor = std::max(tip_factor, std::stof(std::string(factor.toString().c_str())));
    }
    const Int money = Int(members) * one;
    _game.largest_payment = fromUtf8(std::to_string(money));
    _game.largest_payment_tip = fromUtf8("+" + std::to_string(Int(Float(money) * tip_factor)));
}

// The ribbon offers the café's furniture and devices
// (game/level/game_upgrade_offers.cpp). A locked upgrade names the level to
// buy first: its own name, or its type's with "Level" and the number where
// the level has none.
void readRibbonTip(const std::string& _units, sGameTexts& _game)
{
    // Values of a unit's Category. A unit of another category is skipped below and gives neither
    // names nor requirements, nor does it count towards the number of levels, so a new category on
    // the ribbon has to be added here.
    const std::vector<std::string> offered = {"drink_device", "box",      "device",
                                              "table",        "interior", "exterior"};
    const WString give = translated("IDS_TIP_GIVE_BONUS");
    // The spaces are joined here because the translations are used as they come; level has one on
    // each side, as it stands between a name and a number.
    const WString requires_text = translated("IDS_TIP_REQUIRED") + u" ";
    const WString level = u" " + translated("IDS_TIP_LEVEL") + u" ";
    Int levels = 0;
    for (const std::string& unit : unitElements(_units))
    {
        // The opening tag up to its closing bracket. Its LocName is the type's name; those in the
        // rest of the piece are the names inside the unit, and starting after head.size() keeps
        // the type's name from being read as one of them.
        const std::string head = unit.substr(0, unit.find('>'));
        if (std::find(offered.begin(), offered.end(), attributeOf(head, "Category")) ==
            offered.end())
            continue;
        Int count = 0;
        for (std::size_t at = unit.find("<Level "); at != std::string::npos;
             at = unit.find("<Level ", at + 1))
            ++count;
        // The highest count among the offered units sets how far the bonus numbers run at the end.
        levels = std::max(levels, count);
        const std::string type_name = attributeOf(head, "LocName");
        if (!type_name.empty())
            _game.ribbon_names.push_back(translated(type_name));
        for (const WString& name : attributeTexts(unit.substr(head.size()), "LocName"))
            _game.ribbon_names.push_back(translated(std::string(name.toString().c_str())));
        // Levels are numbered from 0, so a unit with four names level 3, the highest number it
        // has. The lower numbers are not listed. The test on count keeps a unit without levels
        // from asking for level -1.
        if (!type_name.empty() && count > 0)
            _game.ribbon_requirements.push_back(requires_text + translated(type_name) + level +
                                                fromUtf8(std::to_string(count - 1)));
        for (const WString& name : attributeTexts(unit.substr(head.size()), "LocName"))
            _game.ribbon_requirements.push_back(requires_text +
                                                translated(std::string(name.toString().c_str())));
    }
    // Gives the numbers 0 to levels - 1: with at most four levels, the bonus text followed by 0,
    // 1, 2 and 3.
    for (Int n = 0; n < levels; ++n)
        _game.ribbon_numbers.push_back(give + u" " + fromUtf8(std::to_string(n)));
}

}  // namespace

// The result holds one entry for each way the view is shown, with its own text position and box.
// It is empty for a view other than the order-item tooltip's caption. The layout is read again on
// each call.
std::vector<sLook> looksOf(const std::string& _data_folder, const std::string& _file,
                           const std::string& _path)
{
    if (_file == "UI/TipProductIngreds.xml" && _path == "CaptionText")
        return orderItemLooks(_data_folder);
    return {};
}

// Leaves _box untouched when it returns false, so the caller must look at the result before using
// it.
Bool givenBox(const std::string& _file, const std::string& _path, sGivenBox& _box)
{
    for (const auto& given : kGivenBoxes)
        if (_file == given.file && _path == given.path)
        {
            _box = given.box;
            return true;
        }
    return false;
}

// Without a string manager the key itself comes back, decoded. The lists are then still filled,
// but with keys, whose lengths say nothing about the real texts.
WString translated(const std::string& _key)
{
    const WString key = fromUtf8(_key);
    if (cStringManager* strings = getStringManager())
        return WString(strings->getString(key));
    return key;
}

// Collects what the table's functions draw on. Most lists are translated here and stored, so after
// a change of language the object has to be read anew. The user names in widest_names are not set
// here.
sGameTexts readGameTexts(const std::string& _data_folder)
{
    sGameTexts game;
    const std::string strings = readFile(_data_folder + "/sys/strings.xml");
    const std::regex key("<text>([^<]*)</text>");
    for (std::sregex_iterator it(strings.begin(), strings.end(), key), end; it != end; ++it)
        game.keys.push_back((*it)[1].str());
    // The tutorial's and the awards' texts are taken as they stand in their files, while the hints
    // further down are keys that go through translated.
    const std::string tutorial = readFile(_data_folder + "/Tutorial/Tutorial.xml");
    game.tips = elementTexts(tutorial, "Text");
    const std::string awards = readFile(_data_folder + "/Awards/Awards.xml");
    game.award_names = elementTexts(awards, "NameText");
    game.award_descriptions = elementTexts(awards, "DescText");
    game.award_tips = elementTexts(awards, "TipText");
    // An award's tip counts up to its Need.
    const std::regex need("<Award Need=\"([0-9]+)\"");
    // Matches only where Need is the first attribute of Award. A Need of 50 is shown as "50/50",
    // the count at its end.
    for (std::sregex_iterator it(awards.begin(), awards.end(), need), end; it != end; ++it)
        game.award_progress.push_back(fromUtf8((*it)[1].str() + "/" + (*it)[1].str()));
    // Read once and handed on to the payment and ribbon helpers below, so the three uses see the
    // same text.
    const std::string units = readFile(_data_folder + "/Units/Units.xml");
    game.unit_names = translatedAll(attributeTexts(units, "LocName"));
    game.unit_kinds = translatedAll(attributeTexts(units, "GeneralizedLocName"));
    // Stays 0 when no unit has a price, and the field is then checked with "0".
    Int dearest = 0;
    for (const WString& price : attributeTexts(units, "Price"))
        dearest = std::max(dearest, Int(std::stoi(std::string(price.toString().c_str()))));
    game.dearest_price = fromUtf8(std::to_string(dearest));
    // The attributes are gathered from the whole of Game.xml, whichever element carries them. An
    // attribute named Caption, Desc or Value on something other than a task would join these lists
    // too. A Value of 10 becomes "10/10".
    const std::string diary = readFile(_data_folder + "/Game.xml");
    game.task_captions = translatedAll(attributeTexts(diary, "Caption"));
    game.task_descriptions = translatedAll(attributeTexts(diary, "Desc"));
    // A task without a value counts nothing: its row shows no progress.
    for (const WString& value : attributeTexts(diary, "Value"))
        if (value != u"0")
            game.task_progress.push_back(value + u"/" + value);
    readLargestPayment(_data_folder, units, game);
    readRibbonTip(units, game);
    // The days played are not capped: four digits, more than the calendar's
    // 88 months hold.
    for (const char* key : {"IDS_TIP_MAIN_MENU_TIMED", "IDS_TIP_MAIN_MENU_RELAXED"})
        game.menu_descriptions.push_back(translated(key));
    // The translation carries a placeholder for the number of days, which is filled in here as the
    // game would show it.
    WString days = translated("IDS_TIP_MAIN_MENU_SOME_PROGRESS");
    const std::size_t mark = days.find(u"%param0%");
    // The 8 is the length of the placeholder %param0% and must change along with it. A text
    // without the placeholder is kept as it is.
    if (mark != WString::npos)
        days.replace(mark, 8, u"8888");
    game.menu_progress = {days, translated("IDS_TIP_MAIN_MENU_NO_PROGRESS")};
    const std::string hints = readFile(_data_folder + "/UI/Suggestions.xml");
    game.hints = translatedAll(elementTexts(hints, "Text"));
    game.hints_more = translatedAll(elementTexts(hints, "AdditionalText"));
    return game;
}

// Joins the texts of all rows for the view, in the table's order, and may repeat a text that two
// rows share. An empty result means that no row names the view or that its rows found nothing.
// Nothing is cached: rows with a pattern compile it and go through all keys on each call.
std::vector<WString> fedTexts(const sGameTexts& _game, const std::string& _file,
                              const std::string& _path)
{
    std::vector<WString> texts;
    for (const sFed& fed : fedTable())
        if (_file == fed.file && _path == fed.path)
        {
            const std::vector<WString> more = fed.texts(_game);
            texts.insert(texts.end(), more.begin(), more.end());
        }
    return texts;
}

}  // namespace LayoutCheck
