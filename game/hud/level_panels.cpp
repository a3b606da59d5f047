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
