/*
 * Moves a banner in, holds it and moves it out, working out its x from the time since start
 * instead of adding up steps, so uneven frames do not make it drift. start fills the row, picks
 * height and depth and zeroes m_timer; process advances that timer and calls finish once it passes
 * m_leave_end. The constructor must make the row before loadXML, which hands it its layout, and
 * can work out the speed only afterwards.
 */
#include "hud/task_completed_banner.h"

#include "base/error.h"
#include "base/from_string.h"
#include "core/timer.h"
#include "files/xml.h"
#include "hud/task_diary_item.h"
#include "level/game.h"
#include "resources/held_resource.h"
#include "resources/resource_manager.h"

using namespace Engine;

cTaskDiary_ItemCompleted::cTaskDiary_ItemCompleted() : cPicture(nullptr)
{
    GUARD_BEGIN
    m_row = new cTaskDiaryItem(this);
    cResourceManager* resources = getResourceManager();
    if (!resources)
        throw "Resource manager is not created.";
    const cHeldResource<iXML> layout(
        resources->getXML(String("UI/TaskDiary_ItemCompleted.xml")));
    loadXML(layout.get());
    // A slide of no time has no speed: the banner then holds at the finish
    // for time_show and goes (see process).
    m_speed = m_appear_end > 0.0f ? (m_finish_pos_x - m_start_pos_x) / m_appear_end : 0.0f;
    m_row->show();
    m_row->enable();
    GUARD_END("cTaskDiary_ItemCompleted::cTaskDiary_ItemCompleted()")
}

void cTaskDiary_ItemCompleted::loadXML(iXML* _xml_doc)
{
    GUARD_BEGIN
    if (!_xml_doc)
        return;
    cPicture::loadXML(_xml_doc);
    fromString(m_appear_end, (*_xml_doc)[u"time_appear"]);
    fromString(m_hold_end, (*_xml_doc)[u"time_show"]);
    // No slide at all rather than one that runs backwards in time.
    if (m_appear_end < 0.0f)
        m_appear_end = 0.0f;
    // Turns the durations into points on one time line. With time_appear 0.6 and time_show 2, the
    // slide in ends at 0.6, the hold at 2.6 and the slide out at 3.2. The order matters:
    // m_hold_end is still a duration until the next line, and m_leave_end needs the finished sum.
    m_leave_end = m_appear_end;
    m_hold_end = m_appear_end + m_hold_end;
    m_leave_end = m_hold_end + m_leave_end;
    fromString(m_start_pos_x, (*_xml_doc)[u"start_pos_x"]);
    fromString(m_finish_pos_x, (*_xml_doc)[u"finish_pos_x"]);
    fromString(m_pos_y_in_level_mode, (*_xml_doc)[u"pos_y_in_level_mode"]);
    fromString(m_pos_y_in_upgrade_mode, (*_xml_doc)[u"pos_y_in_upgrade_mode"]);
    fromString(m_restoration_deep, (*_xml_doc)[u"restorationDeep"]);
    fromString(m_normal_deep, (*_xml_doc)[u"normalDeep"]);
    iXML* node = nullptr;
    if (_xml_doc->get(String("TaskDiaryItem"), node) && node)
        m_row->loadXML(node);
    GUARD_END("void cTaskDiary_ItemCompleted::loadXML(iXML *xml_doc)")
}

void cTaskDiary_ItemCompleted::start(const cTaskDiary::cTask& _task)
{
    GUARD_BEGIN
    ++m_start_count;
    m_row->update(_task);
    cGame* game = getGame();
    // Height and depth are chosen once per start; process keeps the y it finds, so a change of
    // mode during the slide does not move the banner.
    if (game && game->isBalancePanelShown())
    {
        setPosition(m_start_pos_x, m_pos_y_in_upgrade_mode);
        setDeep(m_restoration_deep);
    }
    else
    {
        setPosition(m_start_pos_x, m_pos_y_in_level_mode);
        setDeep(m_normal_deep);
    }
    // Makes a restart during an earlier run begin again from the slide in.
    m_timer = 0.0f;
    show();
    GUARD_END("void cTaskDiary_ItemCompleted::start(const cGame::cTask& task)")
}

void cTaskDiary_ItemCompleted::process()
{
    GUARD_BEGIN
    const Float y = getPosition().y;
    const iTimer* timer = getTimer();
    m_timer += timer ? timer->getDt() : 0.0f;
    Float x = 0.0f;
    // From -200 to 100 in 0.6 seconds the speed is 500: at 0.3 x is -50, and at 2.8, with the hold
    // ending at 2.6, it is back to 0.
    if (m_timer < m_appear_end)
        x = m_start_pos_x + m_timer * m_speed;
    else if (m_timer < m_hold_end)
        x = m_finish_pos_x;
    else if (m_timer < m_leave_end)
        x = m_finish_pos_x - (m_timer - m_hold_end) * m_speed;
    else
    {
        finish();
        return;
    }
    setPosition(x, y);
    GUARD_END("void cTaskDiary_ItemCompleted::process()")
}

void cTaskDiary_ItemCompleted::finish()
{
    GUARD_BEGIN
    cGame* game = getGame();
    // Leaves the banner visible with its timer past the end, so each later process call tries
    // again until the pause is over.
    if (game && game->isLevelInProgress() && game->isPaused())
        return;
    // Hidden before the game is told, so a start made from within that call would not be undone
    // here.
    hide();
    if (game)
        game->onTaskCompletedDlgClosed();
    GUARD_END("void cTaskDiary_ItemCompleted::finish()")
}
