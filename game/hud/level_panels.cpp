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

cTaskDiaryPanel::cTaskDiaryPanel(cView* _parent) : cLevelPanel(_parent, "UI/TaskDiaryPanel.xml") {}

cCalendarPanel::cCalendarPanel(cView* _parent) : cLevelPanel(_parent, "UI/CalendarPanel.xml") {}

cLevelAchievements::cLevelAchievements(cGame* _game)
    : cLevelPanel(_game, "UI/LevelAchievements.xml")
{
}

cNewDayDlg::cNewDayDlg() : cLevelPanel(nullptr, "UI/NewDayDlg.xml") {}

cBalancePanel::cBalancePanel(cGame* _game) : cLevelPanel(_game, "UI/BalancePanel.xml") {}

void cBalancePanel::getBalanceValues(Int (&_values)[4]) const
{
    for (Int& value : _values)
        value = 0;
}

void cBalancePanel::calculateExpenses(Int (&_values)[4])
{
    for (Int& value : _values)
        value = 0;
}

cGotNewStarDlg::cGotNewStarDlg(cGame* _game) : cLevelPanel(_game, "UI/GotNewStarDlg.xml") {}

cRecipesPanel::cRecipesPanel(cGame* _game) : cLevelPanel(_game, "UI/RecipesPanel.xml") {}
