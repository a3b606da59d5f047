/*
 * Builds the views of one task row and refills them for whichever task is passed in. The
 * constructor makes the fixed children once, loadXML lays them out, and update may then run any
 * number of times on the same row. Because rows are reused, update sets the visibility of the
 * icon, tick and counter both ways.
 */
#include "hud/task_diary_item.h"

#include "base/error.h"
#include "files/xml.h"
#include "ui/multiline_text.h"
#include "ui/text_line.h"

using namespace Engine;

cTaskDiaryItem::cTaskDiaryItem(cView* _parent) : cPicture(_parent)
{
    GUARD_BEGIN
    m_icon = new cPicture(this);
    m_tick = new cPicture(this);
    m_caption = new cTextLine(this);
    m_progress = new cTextLine(this);
    m_descr = new cMultilineText(this);
    GUARD_END("cTaskDiaryItem::cTaskDiaryItem(cView* parent)")
}

void cTaskDiaryItem::loadXML(iXML* _xml_doc)
{
    GUARD_BEGIN
    if (!_xml_doc)
        return;
    cPicture::loadXML(_xml_doc);
    const std::pair<const char*, cView*> children[] = {
        {"IconPicture", m_icon},   {"TickPicture", m_tick}, {"CaptionText", m_caption},
        {"ProgressText", m_progress}, {"DescrText", m_descr},
    };
    // A child without its node keeps its present layout, so a layout may leave parts out.
    for (const auto& [name, view] : children)
    {
        iXML* node = nullptr;
        if (_xml_doc->get(String(name), node) && node)
            view->loadXML(node);
    }
    iXML* node = nullptr;
    if (_xml_doc->get(String("Background"), node) && node)
    {
        // Made only on the first layout that asks for it; a further load reuses it instead of
        // stacking a second picture on the row.
        if (!m_background)
            m_background = new cPicture(this);
        m_background->loadXML(node);
    }
    GUARD_END("void cTaskDiaryItem::loadXML(iXML *xml_doc)")
}

// A kind not listed shows no counter, so a new counting kind has to be added here.
Bool cTaskDiaryItem::isCounting(cTaskDiary::cTask::eTaskType _type)
{
    using T = cTaskDiary::cTask;
    switch (_type)
    {
    case T::SERVICE_X_CLIENTS:
    case T::DELIVERY_X_ORDERS:
    case T::EARN_X_MONEY:
    case T::BUY_X_RECIPES:
    case T::PLAY_X_DAYS:
    case T::GATHER_X_DRINKS:
    case T::RESTORE_X_EXTERIOR_ELEMENTS:
        return true;
    default:
        return false;
    }
}

void cTaskDiaryItem::update(const cTaskDiary::cTask& _task)
{
    GUARD_BEGIN
    if (!_task.icon.empty())
    {
        m_icon->setPicture(String("Units/Icons/") + _task.icon);
        m_icon->show();
    }
    else
        m_icon->hide();
    m_tick->setVisible(_task.completed);
    m_caption->setText(_task.caption);
    if (isCounting(_task.type))
    {
        // A completed task shows its goal as reached whatever its progress says: with a goal of
        // 10, an open task at 4 reads 4/10, and a completed one at 12 reads 10/10.
        const Int shown = _task.completed ? _task.value : _task.progress;
        m_progress->setText(toWString(shown) + u"/" + toWString(_task.value));
        m_progress->show();
    }
    else
        m_progress->hide();
    m_descr->setText(_task.desc, true);
    GUARD_END("void cTaskDiaryItem::update(const cGame::cTask& task)")
}
