#include "frontend/log_load.h"

#include "app/logic.h"
#include "base/error.h"
#include "clients/generator.h"
#include "files/xml.h"
#include "frontend/comics.h"
#include "hud/suggestion_manager.h"
#include "level/game.h"
#include "resources/held_resource.h"
#include "resources/resource_manager.h"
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
    DAY_START_STEP1 = 101,
    DAY_STAFF_JOBS = 102,
    DAY_UNITS = 104,
    DAY_CLIENTS = 105,
    DAY_FINISH = 106,
};

// The running level; a step of either kind needs one from its start on.
cGame& runningLevel(const char* _step)
{
    cGame* game = getGame();
    if (!game)
        throw String("cLogLoad: no level object for the step ") + _step;
    return *game;
}

// The logic goes on processing the screen while it builds, even while the
// window is inactive.
void keepProcessing(Bool _keep)
{
    if (cLogic* logic = getLogic())
        logic->setLoading(_keep);
}

}  // namespace

cLogLoad::cLogLoad(eLoading _loading)
    : cView(nullptr),
      m_loading(_loading),
      m_step(_loading == LOADING_LEVEL ? Int(LEVEL_COUNT) : Int(DAY_START_STEP1))
{
    GUARD_BEGIN
    // No layout decides yet: the screen is processed from its first frame.
    show();
    enable();
    // ---- the loading hints: made once a run, moved on at every later screen ----
    if (cSuggestionManager* hints = getSuggestionManager())
        hints->init(true);
    else
        new cSuggestionManager();
    getSuggestionManager()->show();
    getSuggestionManager()->enable();
    // ---- end of the loading hints ----
    GUARD_END("cLogLoad::cLogLoad(eLoading _loading)")
}

cLogLoad::~cLogLoad() noexcept
{
    // ---- the loading hints stay for the next screen, hidden ----
    try
    {
        if (cSuggestionManager* hints = getSuggestionManager())
        {
            hints->hide();
            hints->disable();
        }
    }
    catch (...)
    {
    }
    // ---- end of the loading hints ----
}

void cLogLoad::process()
{
    GUARD_BEGIN
    cView::process();
    if (m_finished)
        return;
    if (m_loading == LOADING_LEVEL)
        loadGame(false);
    else
        postBalanceLoading();
    GUARD_END("void cLogLoad::process()")
}

void cLogLoad::countLevelSteps()
{
    GUARD_BEGIN
    cResourceManager* resources = getResourceManager();
    if (!resources)
        throw "Resource manager is not created.";
    cHeldResource<iXML> level(resources->getXML("level.xml"));
    iXML* units = nullptr;
    if (!level.get() || !level->get(String("Level"), units) || !units)
        throw "cLogLoad::loadGame(). level.xml has no 'Level'";
    // The day's client types come with the generator's file; the generator
    // has none yet.
    m_total = units->getNodeCount(String("Unit")) + 7;
    m_done = 0;
    keepProcessing(true);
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
                finishLevel(_at_once);
                return;
        }
        ++m_done;
    } while (_at_once);
    GUARD_END("void cLogLoad::loadGame()")
}

void cLogLoad::finishLevel(Bool _at_once)
{
    GUARD_BEGIN
    cGame& game = runningLevel("finish");
    close();
    if (cComics* comics = getComics())
    {
        // The comics of the new star plays first; its end shows the level.
        game.hide();
        game.disableUnits(false, WString(), nullptr);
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
        case DAY_START_STEP1:
            keepProcessing(true);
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
    GUARD_END("void cLogLoad::postBalanceLoading()")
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
    game.startGame_step22();
    GUARD_END("void cLogLoad::finishDay()")
}
