#include "frontend/log_load.h"

#include <algorithm>

#include "app/logic.h"
#include "base/error.h"
#include "base/log.h"
#include "clients/generator.h"
#include "dialogs/window_notice.h"
#include "files/file_manager.h"
#include "files/xml.h"
#include "frontend/comics.h"
#include "hud/level_panels.h"
#include "hud/suggestion_manager.h"
#include "platform/input/cursor.h"
#include "input/i_input.h"
#include "level/game.h"
#include "resources/held_resource.h"
#include "resources/resource_manager.h"
#include "ui/progress_float.h"
#include "ui/scavenger.h"
#include "ui/yes_no.h"

using namespace Engine;

namespace
{

// The steps of building a level, in their order.
enum eLevelStep : Int
{
    LEVEL_COUNT = 0,
    LEVEL_CREATE = 1,
    LEVEL_START_STEP1 = 2,
    LEVEL_UNITS = 3,
    LEVEL_POST_LOAD_UNITS = 4,
    LEVEL_START_STEP2 = 5,
    LEVEL_CLIENTS = 6,
    LEVEL_START_STEP3 = 7,
    LEVEL_FINISH = 8,
};

// The steps of the next day, numbered apart from the level's.
enum eDayStep : Int
{
    DAY_SET_UP = 100,
    DAY_START_STEP1 = 101,
    DAY_STAFF_JOBS = 102,
    DAY_UNITS = 104,
    DAY_CLIENTS = 105,
    DAY_FINISH = 106,
};

// The next day's steps that the bar counts: all but the last.
constexpr UInt kDaySteps = 6;
// Frames the base-resource kind waits, so that the screen is drawn before
// anything loads.
constexpr UInt kWarmUpFrames = 5;

// The bar's maximum as the first base-resource screen of the run found it;
// every later one fills the same bar.
Bool s_base_max_read = false;
Float s_base_max = 0.0f;

// The running level; a step of either level kind needs one from its start on.
cGame& runningLevel(const char* _step)
{
    cGame* game = getGame();
    if (!game)
        throw String("cLogLoad: no level object for the step ") + _step;
    return *game;
}

// The logic goes on processing the screen while it loads, even while the
// window is inactive.
void keepProcessing(Bool _keep)
{
    if (cLogic* logic = getLogic())
        logic->setLoading(_keep);
}

void setCursor(Platform::eSystemCursor _kind)
{
    if (iInput* input = getInput())
        input->setCursor(Platform::loadSystemCursor(_kind));
}

// The rotating hints of the loading screens go with the bar: shown with it,
// hidden with the screen, never deleted here so that the next screen resumes
// them.
void resumeHints()
{
    if (cSuggestionManager* hints = getSuggestionManager())
        hints->init(true);
    else
        new cSuggestionManager();
}

void showHints()
{
    if (cSuggestionManager* hints = getSuggestionManager())
    {
        hints->show();
        hints->enable();
    }
}

void hideHints(Bool _disable)
{
    if (cSuggestionManager* hints = getSuggestionManager())
    {
        hints->hide();
        if (_disable)
            hints->disable();
    }
}

// The number of _child elements of _element in _file, which must have it.
UInt countChildren(cResourceManager& _resources, const String& _file, const char* _element,
                   const char* _child)
{
    cHeldResource<iXML> document(_resources.getXML(_file));
    iXML* node = nullptr;
    if (!document.get() || !document->get(String(_element), node) || !node)
        throw String("cLogLoad::loadGame(). ") + _file + " has no '" + _element + "'";
    return node->getNodeCount(String(_child));
}

Bool containsNoCase(String _text, const char* _part)
{
    _text.toLower();
    return _text.find(_part) != String::npos;
}

}  // namespace

namespace
{

// The slot is claimed before the view is built, so that a second screen is
// refused before it makes anything.
cView* claimSlot(cLogLoad* const& _slot)
{
    if (_slot)
        throw "Object already exist.";
    return nullptr;
}

}  // namespace

cLogLoad::cLogLoad(eLoading _loading)
    : cBack(claimSlot(s_instance)),
      m_loading(_loading),
      m_step(_loading == LOADING_LEVEL ? Int(LEVEL_COUNT) : Int(DAY_SET_UP))
{
    GUARD_BEGIN
    m_progress = new cProgressFloat(this);
    m_progress->hide();
    // The hints view of the loading screens resumes at its saved hint, or is
    // made here.
    resumeHints();
    cResourceManager* resources = getResourceManager();
    if (!resources)
        throw "Resource manager is not created.";
    cHeldResource<iXML> layout(resources->getXML("UI/Load.xml"));
    loadXML(layout.get());
    // Taken last: a screen whose layout fails leaves the slot free.
    s_instance = this;
    GUARD_END("\"cLogLoad::cLogLoad(eLoading _loading)\"")
}

cLogLoad::~cLogLoad() noexcept(false)
{
    if (s_instance == this)
        s_instance = nullptr;
    hideHints(true);
    if (m_log)
        m_log->release();
}

void cLogLoad::loadXML(iXML* _xml_doc)
{
    GUARD_BEGIN
    iXML* preloaders = nullptr;
    if (!_xml_doc || !_xml_doc->get(String("Preloaders"), preloaders) || !preloaders)
        throw "There is no 'Preloaders' node.";
    iXML* own = nullptr;
    if (!preloaders->get(UInt(m_loading), own) || !own)
        throw "Invalid count of the 'Preloaders' node.";
    cBack::loadXML(own);
    iXML* bar = nullptr;
    if (own->get(String("Progress"), bar) && bar)
        m_progress->loadXML(bar);
    m_progress->hide();
    const WString& flag = (*own)[u"show_progress"];
    if (!flag.empty())
        m_show_progress = !(flag == u"0" || flag == u"false");
    GUARD_END("\"cLogLoad::loadXML(iXML* xml_doc)\"")
}

void cLogLoad::hid()
{
    cBack::hid();
    hideHints(false);
}

void cLogLoad::initBaseResourcesLogLoading(const String& _log_path, fSimpleCallback _func,
                                           UInt _rec_speed)
{
    GUARD_BEGIN
    m_log_path = _log_path;
    m_on_loaded = _func;
    m_rec_speed = _rec_speed;
    if (m_log)
    {
        m_log->release();
        m_log = nullptr;
    }
    m_entry_count = 0;
    cFileManager* files = getFileManager();
    cResourceManager* resources = getResourceManager();
    if (files && resources && files->isExist(_log_path))
    {
        m_log = resources->getXML(_log_path);
        if (m_log)
            m_entry_count = m_log->getNodeCount();
    }
    GUARD_END(
        "\"void cLogLoad::initBaseResourcesLogLoading( const String& _log_path, fSimpleCallback "
        "_func, UInt _rec_speed )\"")
}

void cLogLoad::process()
{
    GUARD_BEGIN
    cBack::process();
    if (m_finished)
        return;
    switch (m_loading)
    {
        case LOADING_BASE_RESOURCES:
            loadBaseResourcesLog();
            break;
        case LOADING_LEVEL:
            loadGame(false);
            break;
        case LOADING_NEXT_DAY:
            postBalanceLoading();
            break;
    }
    GUARD_END("\"void cLogLoad::process()\"")
}

void cLogLoad::loadBaseResourcesLog()
{
    GUARD_BEGIN
    if (m_finished || m_loading != LOADING_BASE_RESOURCES)
        return;
    if (m_warm_up)
    {
        if (++m_warm_up_frames < kWarmUpFrames)
            return;
        m_warm_up = false;
        keepProcessing(true);
        if (m_show_progress)
        {
            m_progress->show();
            showHints();
        }
        return;
    }
    if (!s_base_max_read)
    {
        s_base_max = m_progress->getMaxValue();
        s_base_max_read = true;
    }
    const UInt from = m_done;
    const UInt to = std::min(from + m_rec_speed, m_entry_count);
    if (from < m_entry_count)
        filterBaseResourcesLog(m_log, from, to);
    // An empty log has nothing left to load: the bar shows full.
    m_progress->setValue(m_entry_count ? Float(from) / Float(m_entry_count) * s_base_max
                                       : s_base_max);
    m_done = to;
    if (m_done < m_entry_count)
        return;
    completeBaseResources();
    GUARD_END("\"void cLogLoad::loadBaseResourcesLog()\"")
}

void cLogLoad::completeBaseResources()
{
    GUARD_BEGIN
    // The screen must not be deleted inside its own frame step: it gives up
    // its slot, so that the callback may open the next screen, and waits for
    // the end of the step.
    m_finished = true;
    keepProcessing(false);
    const fSimpleCallback callback = m_on_loaded;
    if (s_instance == this)
        s_instance = nullptr;
    hide();
    disable();
    discard(this, KORVANE_WHERE);
    if (callback)
        callback();
    GUARD_END("void cLogLoad::completeBaseResources()")
}

void cLogLoad::filterBaseResourcesLog(iXML* _xml_log, const UInt _from, const UInt _to)
{
    if (!_xml_log)
        return;
    cResourceManager* resources = getResourceManager();
    for (UInt i = _from; i < _to; ++i)
    {
        GUARD_BEGIN
        iXML* entry = nullptr;
        if (!_xml_log->get(i, entry) || !entry)
            continue;
        const String path = (*entry)[u"Path"].toString();
        // The logs are written in lower case; the units' own resources come
        // with the level.
        if (path.empty() || containsNoCase(path, "units/") || !resources)
            continue;
        resources->getResourceByExtension(path);
        GUARD_END(
            "void cLogLoad::filterBaseResourcesLog(iXML* xml_log, const UInt _from, const UInt "
            "_to)")
    }
}

void cLogLoad::startProgress()
{
    if (m_show_progress)
    {
        m_progress->show();
        showHints();
    }
    else
        setCursor(Platform::SYSTEM_CURSOR_WAIT);
    keepProcessing(true);
}

void cLogLoad::updateBar()
{
    m_progress->setValue(Float(m_done));
}

void cLogLoad::countLevelSteps()
{
    GUARD_BEGIN
    cResourceManager* resources = getResourceManager();
    if (!resources)
        throw "Resource manager is not created.";
    m_total = 3 + countChildren(*resources, "level.xml", "Level", "Unit") + 2 +
              countChildren(*resources, getGeneratorFileName(), "Clients", "c") + 2;
    m_done = 0;
    m_progress->setMaxValue(Float(m_total));
    startProgress();
    GUARD_END("void cLogLoad::countLevelSteps()")
}

void cLogLoad::loadGame(Bool _at_once)
{
    GUARD_BEGIN
    if (m_loading != LOADING_LEVEL)
        return;
    do
    {
        if (m_finished)
            return;
        switch (m_step)
        {
            case LEVEL_COUNT:
                countLevelSteps();
                m_step = LEVEL_CREATE;
                break;
            case LEVEL_CREATE:
                new cGame();
                m_step = LEVEL_START_STEP1;
                break;
            case LEVEL_START_STEP1:
                runningLevel("start_step1").start_step1();
                m_step = LEVEL_UNITS;
                break;
            case LEVEL_UNITS:
                if (runningLevel("loadUnits").loadUnits(m_sub_index, m_sub_index + 1))
                {
                    m_sub_index = 0;
                    m_step = LEVEL_POST_LOAD_UNITS;
                }
                else
                    ++m_sub_index;
                break;
            case LEVEL_POST_LOAD_UNITS:
                runningLevel("postLoadUnits").postLoadUnits();
                m_step = LEVEL_START_STEP2;
                break;
            case LEVEL_START_STEP2:
                runningLevel("start_step2").start_step2();
                m_step = LEVEL_CLIENTS;
                break;
            case LEVEL_CLIENTS:
                if (runningLevel("preloadClient").preloadClient(m_sub_index))
                {
                    m_sub_index = 0;
                    m_step = LEVEL_START_STEP3;
                }
                else
                    ++m_sub_index;
                break;
            case LEVEL_START_STEP3:
                runningLevel("start_step3").start_step3();
                m_step = LEVEL_FINISH;
                break;
            default:
                updateBar();
                finishLevel(_at_once);
                return;
        }
        ++m_done;
        updateBar();
    } while (_at_once);
    GUARD_END("\"void cLogLoad::loadGame()\"")
}

void cLogLoad::finishLevel(Bool _at_once)
{
    GUARD_BEGIN
    cGame& game = runningLevel("finish");
    close();
    cComics* const comics = getComics();
    writeLogLine(u"game", comics ? "Level built, comics " + std::to_string(comics->getNumber()) +
                                       " plays first"
                                 : String("Level built"));
    if (comics)
    {
        // The comics of the new star plays first; its end shows the level.
        game.hide();
        game.disableUnits(false, WString(), nullptr);
        if (cTaskDiary_ItemCompleted* banner = game.getTaskCompletedBanner())
            banner->finish();
        comics->showComics();
    }
    else if (_at_once)
    {
        game.setFadeInOnStart(false);
        game.show();
        game.onAlphaShow();
    }
    else
    {
        game.setFadeInOnStart(true);
        game.alphaShow();
    }
    GUARD_END("void cLogLoad::finishLevel()")
}

void cLogLoad::postBalanceLoading()
{
    GUARD_BEGIN
    if (m_finished || m_loading != LOADING_NEXT_DAY)
        return;
    cGame& game = runningLevel("postBalanceLoading");
    switch (m_step)
    {
        case DAY_SET_UP:
        {
            m_done = 0;
            m_progress->setMaxValue(Float(kDaySteps));
            // The back of the screen belongs to a continued saved day.
            const Bool continued = game.isContinueSavedGame();
            for (cView* view : m_back_views)
                view->setVisible(continued);
            startProgress();
            // Over the café its bar shows for a few frames only: the log
            // tells it came.
            writeLogLine(u"game", continued ? "Next day's loading shown over its back"
                                            : "Next day's loading shown over the cafe");
            m_step = DAY_START_STEP1;
            break;
        }
        case DAY_START_STEP1:
            game.startGame_step1();
            m_step = DAY_STAFF_JOBS;
            break;
        case DAY_STAFF_JOBS:
            game.postBalanceLoad_step1();
            m_step = DAY_UNITS;
            break;
        case DAY_UNITS:
            game.postBalanceLoad_step3();
            if (game.getEndAchieveDlgFlag())
            {
                game.setEndAchieveDlgFlag(false);
                openEndAchieveDialog();
                game.onEndAchieveDlgOpened();
                game.pause();
            }
            m_step = DAY_CLIENTS;
            break;
        case DAY_CLIENTS:
            game.startGame_step21();
            m_step = DAY_FINISH;
            break;
        default:
            finishDay();
            return;
    }
    ++m_done;
    updateBar();
    GUARD_END("\"void cLogLoad::postBalanceLoading()\"")
}

void cLogLoad::openEndAchieveDialog()
{
    GUARD_BEGIN
    auto* dialog = new cYesNo(nullptr, "UI/EndAchieveDlg.xml");
    // Its only button plays on; a "no" by key must not leave the level
    // paused with nothing on screen to resume it.
    dialog->setOnYes(&cGame::s_onEndAchieveDlgYes);
    dialog->setOnNo(&cGame::s_onEndAchieveDlgYes);
    dialog->enable();
    dialog->showTransparently();
    GUARD_END("void cLogLoad::openEndAchieveDialog()")
}

void cLogLoad::close()
{
    GUARD_BEGIN
    m_finished = true;
    setCursor(Platform::SYSTEM_CURSOR_ARROW);
    keepProcessing(false);
    hide();
    disable();
    discard(this, KORVANE_WHERE);
    GUARD_END("void cLogLoad::close()")
}

void cLogLoad::finishDay()
{
    GUARD_BEGIN
    cGame& game = runningLevel("startGame_step22");
    close();
    try
    {
        game.startGame_step22();
    }
    catch (const String& _error)
    {
        if (!game.isContinueSavedGame())
            throw;
        startAfreshAfterUnreadDay(game, _error);
    }
    GUARD_END("void cLogLoad::finishDay()")
}

void cLogLoad::startAfreshAfterUnreadDay(cGame& _game, const String& _error)
{
    GUARD_BEGIN
    // The half-read level cannot be played: it goes unsaved, and the same
    // café is built again, as if the player had not continued the day.
    writeLogLine(u"error", "The saved day can't be continued: " + _error);
    writeLogLine(u"game", "Saved day unread, the level is built again");
    const String kept_as = _game.getUnreadSavedDay();
    _game.destroyMe(false, true);
    if (kept_as.empty())
        showWindowNotice(u"IDS_NOTICE_SAVED_DAY_LOST");
    else
        showWindowNotice(u"IDS_NOTICE_SAVED_DAY_UNREAD", {toWString(kept_as)});
    GUARD_END("void cLogLoad::startAfreshAfterUnreadDay()")
}

void cLogLoad::onBaseResourcesLoaded()
{
    GUARD_BEGIN
    cLogLoad* screen = new cLogLoad(LOADING_LEVEL);
    screen->showProgress();
    GUARD_END("\"void cLogLoad::onBaseResourcesLoaded()\"")
}

void cLogLoad::showProgress()
{
    GUARD_BEGIN
    m_progress->show();
    showHints();
    GUARD_END("\"void cLogLoad::showProgress()\"")
}
