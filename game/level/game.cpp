#include "level/game.h"

#include "base/error.h"
#include "base/from_string.h"
#include "base/log.h"
#include "clients/generator.h"
#include "clients/mood_babble.h"
#include "clients/order_bubble.h"
#include "core/timer.h"
#include "files/xml.h"
#include "hud/level_panels.h"
#include "hud/level_ui.h"
#include "level/cafe_unit_kinds.h"
#include "level/game_config.h"
#include "level/mode_profile.h"
#include "resources/held_resource.h"
#include "resources/resource_manager.h"
#include "staff/staff_unit.h"
#include "ui/button.h"
#include "ui/picture.h"
#include "ui/scavenger.h"
#include "units/units_config.h"

using namespace Engine;

// Construction, teardown and the level object's part of "Game.xml".

const WString cGame::kBaristaMan = u"BaristaMan";
const WString cGame::kBaristaWoman = u"BaristaWoman";
const WString cGame::kWaiterMan = u"WaiterMan";
const WString cGame::kWaiterWoman = u"WaiterWoman";

Float cGame::s_oneHourTimer = 3600.0f;

namespace
{

// The selection masks are read by the first level object of the process.
Bool s_masks_loaded = false;

// Hides a panel still held and hands it to deferred deletion; the pointer
// is emptied.
template <class T>
void dropPanel(T*& _panel)
{
    if (_panel && cView::isValid(_panel))
    {
        _panel->hide();
        _panel->disable();
        discard(_panel, KORVANE_WHERE);
    }
    _panel = nullptr;
}

}  // namespace

bool sStaffByUniqueId::operator()(const cStaffUnitPtr& _a, const cStaffUnitPtr& _b) const
{
    // An empty pointer sorts first.
    if (!_a || !_b)
        return !_a && _b;
    return _a->getUniqueId() < _b->getUniqueId();
}

bool sUnitByUniqueId::operator()(const cGameUnitPtr& _a, const cGameUnitPtr& _b) const
{
    if (!_a || !_b)
        return !_a && _b;
    return _a->getUniqueId() < _b->getUniqueId();
}

cGame::cGame() : cAlphaBack(nullptr)
{
    GUARD_BEGIN
    try
    {
        if (const iTimer* timer = getTimer())
            m_level_start_time = timer->getTime();
        clearHoveredUnits();

        m_level_ui = new cLevelUI(this);
        m_game_menu = new cGameMenu(this);
        m_calendar_panel = new cCalendarPanel(this);
        m_level_achievements = new cLevelAchievements(this);
        m_new_day_dlg = new cNewDayDlg();
        m_level_space_button = new cButtonPrototype(this);

        registerCafeUnitKinds();
        if (!getUnitsConfig())
            new cUnitsConfig();

        m_shop_level = getModeProfileInt(u"CoffeeShopLevel");
        m_all_stars_opened = getModeProfileBool(u"AllStarsOpend");
        if (!m_all_stars_opened)
            m_task_diary_panel = new cTaskDiaryPanel(this);

        if (!s_masks_loaded)
        {
            cGameUnit::loadSelectionMaskSectorMatrixes();
            s_masks_loaded = true;
        }

        {
            cResourceManager* resources = getResourceManager();
            if (!resources)
                throw "Resource manager is not created.";
            cHeldResource<iXML> game(resources->getXML("Game.xml"));
            loadXML(game.get());
        }

        m_generator = new cGenerator();
        m_generator->setOnLevelTimeExpired([this] { onLevelTimeExpired(); });
        m_mood_speed_factor = new MoodSpeedFactor();

        m_level_ui->hide();
        disable();
        hide();
    }
    catch (...)
    {
        // The destructor does not run for a failed construction: the panels
        // at the top of the tree would stay behind.
        delete m_level_ui;
        delete m_game_menu;
        delete m_calendar_panel;
        delete m_level_achievements;
        delete m_new_day_dlg;
        delete m_task_diary_panel;
        delete m_generator;
        delete m_mood_speed_factor;
        throw;
    }
    GUARD_END("cGame::cGame()")
}

cGame::~cGame() noexcept
{
    try
    {
        teardown();
    }
    catch (...)
    {
        // The log is only a record: failing to write it must not add an error.
        try
        {
            if (cLogManager* logs = getLogManager())
                logs->getLog(u"error", false, true)
                    ->printf("%s", "cGame::~cGame(): teardown failed");
        }
        catch (...)
        {
        }
    }
    // The debug unit and the job texts hold units. The debug displays are a
    // base of the level, which outlives its members: they let go here, so
    // that the units' map stays the last to hold a unit.
    m_debug_unit.reset();
    m_jobs_queues.clear();
    // The order bubbles' prototypes went with this view: the next level's
    // first bubble makes its own. The indicators' avatars are given back
    // while the resource manager still runs.
    cBubbleAggregator::cShowOrder::resetPrototypeStage();
    cMoodBabble::releaseAvatars();
}

void cGame::teardown()
{
    GUARD_BEGIN
    // The tutorial's target is one of this level's units: kept past the
    // level, it would be ended at the program's exit, after the fonts its
    // texts draw with.
    cGameUnit::setTutorTarget(cGameUnitPtr());
    logLevelEnd();
    if (iInput* input = getInput())
    {
        input->unbind(CONTROL_MOUSE_RELEASED, ControlHandler{&cGame::s_onUnClick, this});
        input->unbindMouse(&cGame::s_onMouse, this);
        input->unbind(CONTROL_MOUSE_RELEASED + 1, ControlHandler{&cGame::s_onRightClick, this});
    }
    // A level deleted without destroyMe (the program's end, a test) still
    // hands its panels and overlays over and frees what it owns.
    dropPanel(m_level_ui);
    dropPanel(m_game_menu);
    dropPanel(m_calendar_panel);
    dropPanel(m_level_achievements);
    dropPanel(m_new_day_dlg);
    dropPanel(m_task_diary_panel);
    dropPanel(m_balance_panel);
    dropPanel(m_recipes_panel);
    dropPanel(m_new_star_dlg);
    dropPanel(m_task_completed_banner);
    dropPanel(m_deep_cheat);
    discardGraph();
    discardAccessPoints();
    delete m_generator;
    m_generator = nullptr;
    delete m_mood_speed_factor;
    m_mood_speed_factor = nullptr;
    for (auto& entry : m_units)
        if (entry.second)
            entry.second->terminate();
    GUARD_END("void cGame::teardown()")
}

void cGame::resetOneHourTimer()
{
    GUARD_BEGIN
    s_oneHourTimer = getGameConfig().one_hour_time;
    GUARD_END("void cGame::resetOneHourTimer()")
}

void cGame::loadXML(iXML* _xml_doc)
{
    GUARD_BEGIN
    if (!_xml_doc)
        return;
    fromString(m_drag_staff_deep_offset, (*_xml_doc)[u"drag_staff_deep_offset"]);
    fromString(s_oneHourTimer, (*_xml_doc)[u"OneHour"]);

    iXML* node = nullptr;
    if (_xml_doc->get(String("Environment"), node))
    {
        // Every café level has its own look; a missing one keeps the default.
        iXML* look = nullptr;
        if (m_shop_level >= 0 && node->get(UInt(m_shop_level), look, nullptr))
            cAlphaBack::loadXML(look);
    }
    node = nullptr;
    if (m_level_ui && _xml_doc->get(String("LevelUI"), node))
        m_level_ui->loadXML(node);
    node = nullptr;
    if (m_level_space_button && _xml_doc->get(String("LevelSpaceButton"), node))
        m_level_space_button->loadXML(node);
    GUARD_END("void cGame::loadXML( iXML* xml_doc )")
}

void cGame::enabled()
{
    GUARD_BEGIN
    cAlphaBack::enabled();
    // Escape belongs to the level only while it is enabled.
    if (m_escape_bound)
        if (iInput* input = getInput())
            input->bind(kEscapeKey, &cGame::onEscBtn, this);
    GUARD_END("void cGame::enabled()")
}

void cGame::disabled()
{
    GUARD_BEGIN
    cAlphaBack::disabled();
    if (m_escape_bound)
        if (iInput* input = getInput())
            input->unbind(kEscapeKey, ControlHandler{&cGame::onEscBtn, this});
    GUARD_END("void cGame::disabled()")
}
