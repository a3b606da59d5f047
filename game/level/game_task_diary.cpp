// The task diary of the café level: its tasks from Game.xml, their
// completion kept in the profile (one "1" or "0" per task) and in the saved
// game, and what completing one sets off. Once every star is opened the
// diary is inert.

#include "base/error.h"
#include "base/from_string.h"
#include "core/text_table.h"
#include "files/xml.h"
#include "hud/level_panels.h"
#include "hud/level_ui.h"
#include "level/game.h"
#include "level/mode_profile.h"
#include "resources/held_resource.h"
#include "resources/resource_manager.h"
#include "units/unit_record_io.h"

using namespace Engine;

namespace
{

// The first whitespace-separated word of an attribute.
String firstWord(const WString& _text)
{
    const String text = _text.toString();
    const auto begin = text.find_first_not_of(" \t\r\n");
    if (begin == String::npos)
        return String();
    const auto end = text.find_first_of(" \t\r\n", begin);
    return text.substr(begin, end == String::npos ? String::npos : end - begin);
}

WString translated(const WString& _key)
{
    if (_key.empty())
        return WString();
    const iStringManager* strings = getStringManager();
    return strings ? strings->getString(_key) : _key;
}

WString tasksKey(Int _shop_level)
{
    return WString(u"Tasks") + toWString(_shop_level);
}

}  // namespace

// Inert once every star is opened. The profile's "Tasks<level>" holds a
// "1" or "0" per task (extra marks ignored); the saved game 5 bytes each.
void cGame::loadTasks()
{
    GUARD_BEGIN
    if (m_all_stars_opened)
        return;
    cResourceManager* resources = getResourceManager();
    if (!resources)
        throw "Resource manager is not created.";
    cHeldResource<iXML> game(resources->getXML("Game.xml"));
    iXML* diary = nullptr;
    if (!game.get() || !game.get()->get("TaskDiary", diary) || !diary)
        return;
    // Children are café levels by position; a café level the diary does not
    // reach has no tasks.
    iXML* level = nullptr;
    if (m_shop_level < 0 || !diary->get(UInt(m_shop_level), level) || !level)
        return;
    TAG_LIST items;
    level->get("t", items);
    m_tasks.resize(items.size());
    for (std::size_t n = 0; n < items.size(); ++n)
    {
        const iXML& item = *items[n];
        cTask& task = m_tasks[n];
        task.type = cTask::convertTaskTypeToEnum(firstWord(item[u"Type"]));
        Int value = 0;
        fromString(value, item[u"Value"]);
        task.value = value;
        task.unit_id = item[u"UnitId"].toString();
        task.caption = translated(item[u"Caption"]);
        task.desc = translated(item[u"Desc"]);
        task.icon = firstWord(item[u"Icon"]);
    }
    GUARD_END("void cGame::loadTasks()")
}

void cGame::updateTaskDiaryFromProfile()
{
    GUARD_BEGIN
    if (m_all_stars_opened)
        return;
    const String marks = getModeProfileString(tasksKey(m_shop_level));
    // A string written for a longer list (Game.xml changed since) has marks
    // without a task: they are ignored.
    for (std::size_t i = 0; i < marks.size() && i < m_tasks.size(); ++i)
        if (marks[i] == '1')
            m_tasks[i].completed = true;
    GUARD_END("void cGame::updateTaskDiaryFromProfile()")
}

void cGame::saveTaskDiaryToProfile()
{
    GUARD_BEGIN
    if (m_all_stars_opened)
        return;
    String marks;
    for (const cTask& task : m_tasks)
        marks += task.completed ? '1' : '0';
    setModeProfileString(tasksKey(m_shop_level), marks);
    if (getTasksProgress() == 1.0f)
        setModeProfileBool(u"TransitionToNextCoffeeShopLevel", true);
    saveModeProfile();
    GUARD_END("void cGame::saveTaskDiaryToProfile()")
}

void cGame::saveTaskDiaryToBin(iFile& _saver) const
{
    GUARD_BEGIN
    for (const cTask& task : m_tasks)
        _saver << task.progress << task.completed;
    GUARD_END("void cGame::saveTaskDiaryToBin(iFile& saver)")
}

void cGame::loadTaskDiaryFromBin(iFile& _loader)
{
    GUARD_BEGIN
    for (cTask& task : m_tasks)
        _loader >> task.progress >> task.completed;
    GUARD_END("void cGame::loadTaskDiaryFromBin(iFile& loader)")
}

void cGame::completeTask(Int _task_no)
{
    GUARD_BEGIN
    if (m_all_stars_opened || _task_no < 0 || std::size_t(_task_no) >= m_tasks.size())
        return;
    cTask& task = m_tasks[std::size_t(_task_no)];
    task.completed = true;
    if (!m_task_completed_banner)
        m_task_completed_banner = new cTaskDiary_ItemCompleted();
    m_task_completed_banner->start(task);
    if (m_level_ui)
        m_level_ui->updateStarsProgress();
    saveTaskDiaryToProfile();
    GUARD_END("void cGame::completeTask(Int task_no)")
}

Float cGame::getTasksProgress() const
{
    GUARD_BEGIN
    if (m_all_stars_opened || m_tasks.empty())
        return 0.0f;
    return Float(Double(getCompletedTasks()) / Double(m_tasks.size()));
    GUARD_END("Float cGame::getTasksProgress()")
}

Int cGame::getCompletedTasks() const
{
    Int completed = 0;
    for (const cTask& task : m_tasks)
        if (task.completed)
            ++completed;
    return completed;
}

Bool cGame::isTaskDiaryVisible() const
{
    return m_task_diary_panel && m_task_diary_panel->isAbsoluteVisible();
}
