#include "hud/level_panels.h"

#include "awards/award_manager.h"
#include "base/error.h"
#include "files/xml.h"
#include "level/game.h"
#include "resources/held_resource.h"
#include "resources/resource_manager.h"

using namespace Engine;

cLevelPanel::cLevelPanel(cView* _owner, const String& _layout)
    : cAlphaBack(nullptr), m_owner(_owner), m_layout(_layout)
{
    GUARD_BEGIN
    cResourceManager* resources = getResourceManager();
    if (!resources)
        throw "Resource manager is not created.";
    cHeldResource<iXML> layout(resources->getXML(m_layout));
    loadXML(layout.get());
    GUARD_END("cLevelPanel::cLevelPanel()")
}

cLevelPanel::~cLevelPanel() noexcept(false) = default;

cTaskDiaryPanel::cTaskDiaryPanel(cView* _parent) : cLevelPanel(_parent, "UI/TaskDiaryPanel.xml") {}

void cTaskDiaryPanel::s_onResumeBtn(cView* /*_view*/)
{
    GUARD_BEGIN
    if (cGame* game = getGame())
        game->closeTaskDiaryPanel();
    GUARD_END("void cTaskDiaryPanel::s_onResumeBtn( cView* view )")
}

cTaskDiary_ItemCompleted::cTaskDiary_ItemCompleted() : cAlphaBack(nullptr)
{
    hide();
}

cTaskDiary_ItemCompleted::~cTaskDiary_ItemCompleted() noexcept(false) = default;

void cTaskDiary_ItemCompleted::start(const cTaskDiary::cTask& _task)
{
    ++m_start_count;
    m_last_caption = _task.caption;
    show();
}

void cTaskDiary_ItemCompleted::finish()
{
    GUARD_BEGIN
    hide();
    if (cGame* game = getGame())
        game->onTaskCompletedDlgClosed();
    GUARD_END("void cTaskDiary_ItemCompleted::finish()")
}

cCalendarPanel::cCalendarPanel(cView* _parent) : cLevelPanel(_parent, "UI/CalendarPanel.xml") {}

void cCalendarPanel::s_onResumeBtn(cView* /*_view*/)
{
    GUARD_BEGIN
    if (cGame* game = getGame())
        game->closeCalendarPanel();
    GUARD_END("void cCalendarPanel::s_onResumeBtn( cView* view )")
}

cLevelAchievements::cLevelAchievements(cGame* _game)
    : cLevelPanel(_game, "UI/LevelAchievements.xml")
{
}

void cLevelAchievements::start(Int _day_score)
{
    m_day_score = _day_score;
    ++m_start_count;
}

void cLevelAchievements::onAlphaHide()
{
    GUARD_BEGIN
    cLevelPanel::onAlphaHide();
    cGame* game = getGame();
    if (!game)
        return;
    if (game->getTasksProgress() == 1.0f && !game->isNewStarShown())
    {
        game->showGotNewStarPanel();
        return;
    }
    game->disable();
    // The level and this dialog with it go; nothing of it is read after.
    game->destroyMe(!m_replay, true);
    GUARD_END("void cLevelAchievements::onAlphaHide()")
}

void cLevelAchievements::s_onReplayButton(cView* _view)
{
    GUARD_BEGIN
    auto* results = dynamic_cast<cLevelAchievements*>(_view);
    if (!results)
        return;
    results->m_replay = true;
    results->alphaHide();
    GUARD_END("void cLevelAchievements::s_onReplayButton( cView* view )")
}

cGotNewStarDlg::cGotNewStarDlg(cGame* _game) : cLevelPanel(_game, "UI/GotNewStarDlg.xml") {}

void cGotNewStarDlg::start(Bool _paused_by_caller)
{
    GUARD_BEGIN
    m_started = true;
    m_paused_by_caller = _paused_by_caller;
    if (cGame* game = getGame())
    {
        const Int star = game->getShopLevel();
        if (star >= 0 && star <= AWARD20_STAR5 - AWARD16_STAR1)
            getAwardManager().setAward(eAward(AWARD16_STAR1 + star));
        game->setNewStarShown(true);
    }
    alphaShow();
    GUARD_END("void cGotNewStarDlg::start( Bool paused_by_caller )")
}

void cGotNewStarDlg::onAlphaHide()
{
    GUARD_BEGIN
    cLevelPanel::onAlphaHide();
    cGame* game = getGame();
    if (game && m_paused_by_caller && getAwardManager().getPanelState() == 0)
        game->unpause();
    GUARD_END("void cGotNewStarDlg::onAlphaHide()")
}

cRecipesPanel::cRecipesPanel(cGame* _game) : cLevelPanel(_game, "UI/RecipesPanel.xml") {}

void cRecipesPanel::onAlphaHide()
{
    GUARD_BEGIN
    cLevelPanel::onAlphaHide();
    hide();
    disable();
    if (cGame* game = getGame())
        game->onRecipesPanelClosed();
    GUARD_END("void cRecipesPanel::onAlphaHide()")
}

void cRecipesPanel::s_onCloseBtn(cView* _view)
{
    GUARD_BEGIN
    if (auto* book = dynamic_cast<cRecipesPanel*>(_view))
        book->alphaHide();
    GUARD_END("void cRecipesPanel::s_onCloseBtn( cView* view )")
}
