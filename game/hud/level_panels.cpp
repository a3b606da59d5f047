#include "hud/level_panels.h"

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

cGameMenu::cGameMenu(cView* _parent) : cLevelPanel(_parent, "UI/GameMenu.xml") {}

void cGameMenu::onReplayConfirm()
{
    GUARD_BEGIN
    if (cGame* game = getGame())
        game->destroyMe(false, true);
    GUARD_END("void cGameMenu::onReplayConfirm()")
}

void cGameMenu::onMainMenuConfirm()
{
    GUARD_BEGIN
    if (cGame* game = getGame())
        game->destroyMe(false, false);
    GUARD_END("void cGameMenu::onMainMenuConfirm()")
}

cTaskDiaryPanel::cTaskDiaryPanel(cView* _parent) : cLevelPanel(_parent, "UI/TaskDiaryPanel.xml") {}

cCalendarPanel::cCalendarPanel(cView* _parent) : cLevelPanel(_parent, "UI/CalendarPanel.xml") {}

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

cRecipesPanel::cRecipesPanel(cGame* _game) : cLevelPanel(_game, "UI/RecipesPanel.xml") {}
