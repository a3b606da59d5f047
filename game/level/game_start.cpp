/*
 * Builds a level's day from the saved profile in three steps that must run in order. start_step1
 * settles the day and café level, writes them back, and sizes the cell maps. start_step2 starts
 * the client generator with that week and day and makes the player's unit, and start_step3 asks
 * the generator for the number of clients. m_new_player and m_shop_level_transition, set in the
 * first step, decide in the third whether recipes are opened and comics considered.
 */
#include "level/game.h"

#include "base/error.h"
#include "base/from_string.h"
#include "clients/generator.h"
#include "files/xml.h"
#include "frontend/comics.h"
#include "graphics/i_graphics.h"
#include "hud/level_ui.h"
#include "level/day_files.h"
#include "level/game_config.h"
#include "level/mode_profile.h"
#include "resources/held_resource.h"
#include "resources/resource_manager.h"
#include "staff/staff_kinds.h"
#include "units/units_config.h"

using namespace Engine;

// The three start steps of a level object: the profile's day, week and café
// level, the grids sized from level.xml, the player's unit, and the HUD, the
// visibility of units and the comics of a new star.

namespace
{

// The screen the grids cover when no graphics object exists (tests, tools):
// the logical screen the layouts assume.
constexpr Int kLogicalScreenWidth = 800;
constexpr Int kLogicalScreenHeight = 600;

WString decimal(Int _value)
{
    const std::string text = std::to_string(_value);
    return WString(text.begin(), text.end());
}

}  // namespace

// Works once per profile: the saved mark ends later calls before m_new_player is set. The mark is
// written even when Game.xml has no NewPlayerDefaults, and the score in the profile is then left
// untouched.
void cGame::applyNewPlayerDefaults(iXML* _game_xml)
{
    GUARD_BEGIN
    if (getModeProfileBool(u"NewPlayerDefaultsSaved"))
        return;
    m_new_player = true;
    iXML* defaults = nullptr;
    if (_game_xml && _game_xml->get(String("NewPlayerDefaults"), defaults))
    {
        Int score = 0;
        fromString(score, (*defaults)[u"GlobaleScore"]);
        setModeProfileInt(u"GlobaleScore", score);
    }
    setModeProfileBool(u"NewPlayerDefaultsSaved", true);
    saveModeProfile();
    GUARD_END("void cGame::applyNewPlayerDefaults( iXML* game_xml )")
}

// The stored week and day are read first because incrementDay moves these members on. IncrementDay
// is cleared in the same save that stores the new day, so building the level again does not skip
// another day.
void cGame::advanceDayFromProfile()
{
    GUARD_BEGIN
    m_week_number = getModeProfileInt(u"WeekNumber");
    m_day_number = getModeProfileInt(u"DayNumber");
    if (!getModeProfileBool(u"IncrementDay"))
        return;
    incrementDay();
    setModeProfileInt(u"WeekNumber", m_week_number);
    setModeProfileInt(u"DayNumber", m_day_number);
    setModeProfileBool(u"IncrementDay", false);
    saveModeProfile();
    GUARD_END("void cGame::advanceDayFromProfile()")
}

// When a saved day exists only the member is cleared; the profile keeps its mark, so the move up
// is put off, not lost. Otherwise the new level, the zeroed counters and the cleared mark go into
// one save.
void cGame::applyShopLevelTransition()
{
    GUARD_BEGIN
    m_shop_level_transition = getModeProfileBool(u"TransitionToNextCoffeeShopLevel");
    // A day saved after its last task earned the star is continued at the
    // café level it was saved at, whose tasks its file holds; the first
    // build without a saved day moves up.
    if (m_shop_level_transition && getGameConfig().isSavedStateExist())
        m_shop_level_transition = false;
    if (!m_shop_level_transition)
        return;
    // Level 4 is the last. A transition at 3 gives 4; one at 4 keeps the level and sets
    // m_all_stars_opened, for which start_step3 hides the task diary button.
    if (m_shop_level < 4)
        ++m_shop_level;
    else
        m_all_stars_opened = true;
    setModeProfileInt(u"CoffeeShopLevel", m_shop_level);
    setModeProfileBool(u"AllStarsOpend", m_all_stars_opened);
    setModeProfileBool(u"TransitionToNextCoffeeShopLevel", false);
    for (const char16_t* counter : {u"Task_SERVICE_X_CLIENTS", u"Task_DELIVERY_X_ORDERS",
                                    u"Task_EARN_X_MONEY", u"Task_GATHER_X_DRINKS",
                                    u"Task_RESTORE_X_EXTERIOR_ELEMENTS"})
        setModeProfileInt(counter, 0);
    // The level has already been raised here, so the key carries the new star: a getStarsLevel()
    // of 2 writes "FirstDayOnStar2".
    setModeProfileInt(WString(u"FirstDayOnStar") + decimal(getStarsLevel()), getTotalDayIndex());
    saveModeProfile();
    GUARD_END("void cGame::applyShopLevelTransition()")
}

void cGame::start_step1()
{
    GUARD_BEGIN
    cResourceManager* resources = getResourceManager();
    if (!resources)
        throw "Resource manager is not created.";
    cHeldResource<iXML> game(resources->getXML("Game.xml"));
    cHeldResource<iXML> level(resources->getXML("level.xml"));

    checkFilesTheDayReadsLater();
    applyNewPlayerDefaults(game.get());
    advanceDayFromProfile();
    applyShopLevelTransition();

    // Read only after applyShopLevelTransition, which may have just set the task counters to zero;
    // read earlier, they would carry the previous café level's progress into the new one.
    m_global_score = getModeProfileInt(u"GlobaleScore");
    m_served_clients = getModeProfileInt(u"Task_SERVICE_X_CLIENTS");
    m_delivered_orders = getModeProfileInt(u"Task_DELIVERY_X_ORDERS");
    m_earned_money = getModeProfileInt(u"Task_EARN_X_MONEY");
    m_total_player_drinks = getModeProfileInt(u"Task_GATHER_X_DRINKS");

    // Every conversion between positions and cells divides by the width.
    Int cell_width = 0;
    fromString(cell_width, (*level.get())[u"cell_width"]);
    if (cell_width <= 0)
        throw "cGame::start_step1(). level.xml: 'cell_width' must be a positive number of pixels";
    m_cell_width = cell_width;

    Int screen_width = kLogicalScreenWidth;
    Int screen_height = kLogicalScreenHeight;
    if (const iGraphics* graphics = getGraphics())
    {
        screen_width = graphics->getScreenWidth();
        screen_height = graphics->getScreenHeight();
    }
    // Whole cells only, the remainder is dropped: with a cell width of 32 an 800 by 600 screen
    // gives 25 columns and 18 rows, and the lowest 24 pixels belong to no cell.
    const Int columns = Int(UInt(screen_width) / UInt(m_cell_width));
    const Int rows = Int(UInt(screen_height) / UInt(m_cell_width));
    m_cells_map.setSize(columns, rows);
    // The test holds a bare pointer to this level, so the map must not call it after the level is
    // gone.
    m_cells_map.setCellPresentTest([this](Point2 _cell) { return isCellPresent(_cell); });

    loadStaticMap(level.get());

    sizeReservedCells(m_reserved_cells, columns, rows);

    makeLoadUnitsOrder();
    GUARD_END("void cGame::start_step1()")
}

void cGame::start_step2()
{
    GUARD_BEGIN
    m_generator->init(m_week_number, m_day_number);
    cUnitsConfig* registry = getUnitsConfig();
    if (!registry)
        throw "cGame::start_step2(). There is no unit type registry";
    const cGameUnitPtr player =
        cGameUnit::createUnit(u"Player", registry->getUnitTypeId(u"player"), 0, Vector2(0, 0), -1);
    // The cast gives null for a unit of another class, and the start stops here, before the unit
    // is used.
    m_player_unit = boost::dynamic_pointer_cast<cPlayerUnit>(player);
    if (!m_player_unit)
        throw "cGame::start_step2(). The unit type 'player' does not make the player's unit";
    m_player_unit->setState(US_HIDDEN);
    GUARD_END("void cGame::start_step2()")
}

void cGame::start_step3()
{
    GUARD_BEGIN
    m_clients_left = m_generator->getClientsNumber();
    m_satisfied_today = 0;

    m_level_ui->updateLevelText();
    m_level_ui->init();
    if (m_all_stars_opened)
        m_level_ui->hideTaskDiaryButton();

    // The tasks are loaded before any recipe opens, because openNewRecipes runs the recipe task's
    // check for each recipe it opens.
    loadTasks();
    updateTaskDiaryFromProfile();

    if (m_new_player || m_shop_level_transition)
    {
        UPGRADE_TYPES_AND_LEVELS recipes;
        openNewRecipes(recipes);
        // On the first café level new recipes are not flagged as new.
        if (m_shop_level == 0)
            if (cUnitsConfig* registry = getUnitsConfig())
                for (const sUpgradeTypeAndLevel& recipe : recipes)
                    if (const cUnitTypePtr type = registry->getUnitType(recipe.type))
                        openRecipe(type->getName(), recipe.level, true);
    }

    completeAlreadySatisfiedTasks();
    checkTaskImplementation_ServiceXClients();
    checkTaskImplementation_DeliveryXOrders();
    checkTaskImplementation_EarnXMoney();
    checkTaskImplementation_BuyXRecipes();
    checkTaskImplementation_PlayXDays();
    checkTaskImplementation_GatherXDrinks();
    checkTaskImplementation_RestoreXExteriorElements();
    m_level_ui->updateRecipesBookButton();

    presetsUnits();
    showUnitsOnLevelStart();
    hideUnboughtUpgradebleUnits();
    showExteriorUnits(false);
    updateVisibilityOfOverlappedUnits(false, 0);

    // No category and no map: the whole level becomes inactive and paused, the player's unit is
    // paused too, and then only the level's own view is enabled.
    disableUnits(true, WString(), nullptr);
    enable();
    if (iInput* input = getInput())
    {
        input->bind(CONTROL_MOUSE_RELEASED + 1, &cGame::s_onRightClick, this);
        m_right_click_bound = true;
    }

    if (m_new_player || m_shop_level_transition)
    {
        cResourceManager* resources = getResourceManager();
        if (!resources)
            throw "Resource manager is not created.";
        // The level.xml held in start_step1 was local to that step, so it is requested again.
        cHeldResource<iXML> level(resources->getXML("level.xml"));
        showStarComics(level.get());
    }
    GUARD_END("void cGame::start_step3()")
}

// The star level picks the entry by index and the entry's value is the comics number: at star
// level 2 the entry at index 2 is read, and if it holds 3, "ComicsShowed3" is looked up. A value
// of -1 means no comics for that star. The mark is only read here, and comics already on show are
// not doubled.
void cGame::showStarComics(iXML* _level_xml)
{
    GUARD_BEGIN
    iXML* comics_list = nullptr;
    if (!_level_xml || !_level_xml->get(String("Comics"), comics_list))
        return;
    iXML* entry = nullptr;
    if (!comics_list->get(UInt(getStarsLevel()), entry, nullptr))
        return;
    const Int comics = entry->getValueInt();
    if (comics == -1 || getModeProfileBool(WString(u"ComicsShowed") + decimal(comics)) ||
        getComics())
        return;
    new cComics(this, comics);
    if (comics == 3)
        m_end_achieve_dlg_flag = true;
    GUARD_END("void cGame::showStarComics( iXML* level_xml )")
}

void cGame::postBalanceLoad_step2(cGameUnitPtr /*_unit*/) {}
