/*
 * Shows the level's tasks six at a time, open ones first, and keeps the rows, the spin control and
 * the mouse wheel in step. Opening through alphaShow starts from the top; later moves of the spin
 * control or the wheel end in update, which clamps the first task, rebuilds the display order and
 * refills the rows. The task list is reached through a pointer into the level, so a refill picks
 * up newly completed tasks. m_sync_spin tells update whether the spin control must follow the move
 * or was itself its source.
 */
#include "hud/task_diary_panel.h"

#include "base/error.h"
#include "base/from_string.h"
#include "base/log.h"
#include "core/text_table.h"
#include "files/xml.h"
#include "hud/spin_ctrl.h"
#include "hud/task_diary_item.h"
#include "level/game.h"
#include "resources/held_resource.h"
#include "resources/resource_manager.h"
#include "ui/button_table.h"
#include "ui/text_button.h"
#include "ui/text_line.h"

using namespace Engine;

namespace
{

constexpr eControl kEscapeKey = 1;
constexpr eControl kEnterKey = 28;

}  // namespace

std::span<const sButtonRow<cTaskDiaryPanel>> cTaskDiaryPanel::buttonRows()
{
    static const sButtonRow<cTaskDiaryPanel> rows[] = {
        {"ReturnBtn", &cTaskDiaryPanel::m_return_btn, &cTaskDiaryPanel::s_onResumeBtn},
    };
    return rows;
}

cTaskDiaryPanel::cTaskDiaryPanel(cView* _parent) : cAlphaBack(nullptr), m_game(_parent)
{
    // The child views must exist before loadXML, which lays them out through their pointers. A
    // parent that is not a cGame leaves m_tasks null, and the diary then counts as empty.
    GUARD_BEGIN
    if (auto* game = dynamic_cast<cGame*>(_parent))
        m_tasks = &game->getTasks();
    m_progress_text = new cTextLine(this);
    makeButtons(*this);
    m_spin = new cSpinCtrl(this);
    for (Int i = 0; i < kPageSize; ++i)
        m_items.push_back(new cTaskDiaryItem(this));
    cResourceManager* resources = getResourceManager();
    if (!resources)
        throw "Resource manager is not created.";
    const cHeldResource<iXML> layout(resources->getXML(String("UI/TaskDiaryPanel.xml")));
    loadXML(layout.get());
    connectButtons(*this);
    m_spin->setOnChange(&cTaskDiaryPanel::s_onScrollChange);
    GUARD_END("cTaskDiaryPanel::cTaskDiaryPanel(cView *_parent)")
}

cTaskDiaryPanel::~cTaskDiaryPanel() noexcept(false) = default;

void cTaskDiaryPanel::loadXML(iXML* _xml_doc)
{
    GUARD_BEGIN
    if (!_xml_doc)
        return;
    cAlphaBack::loadXML(_xml_doc);
    fromString(m_net_zero_point_pos, (*_xml_doc)[u"net_zero_point_pos"]);
    fromString(m_cell_size, (*_xml_doc)[u"cell_size"]);
    iXML* node = nullptr;
    if (_xml_doc->get(String("ProgressText"), node) && node)
    {
        m_progress_text->loadXML(node);
        const iStringManager* strings = getStringManager();
        // The bare label is kept apart because alphaShow overwrites the text with label and
        // counts; building on the shown text would add another pair of counts at each opening.
        m_progress_label =
            strings ? strings->getString(m_progress_text->getText()) : m_progress_text->getText();
    }
    loadButtons(*this, _xml_doc);
    node = nullptr;
    if (_xml_doc->get(String("SpinCtrl"), node) && node)
        m_spin->loadXML(node);
    m_spin->setDelta(1.0f);
    m_spin->enable();
    m_spin->show();
    iXML* row = nullptr;
    if (!_xml_doc->get(String("TaskDiaryItem"), row))
        row = nullptr;
    for (Int i = 0; i < kPageSize; ++i)
    {
        if (row)
            m_items[std::size_t(i)]->loadXML(row);
        // The rows share one layout node, so each gets its own place only here, after the load.
        m_items[std::size_t(i)]->setPosition(getItemPosition(i));
    }
    GUARD_END("void cTaskDiaryPanel::loadXML(iXML *xml_doc)")
}

void cTaskDiaryPanel::enabled()
{
    GUARD_BEGIN
    cAlphaBack::enabled();
    if (iInput* input = getInput())
    {
        input->bind(kEscapeKey, &cTaskDiaryPanel::s_onResumeBtn, m_return_btn);
        input->bind(kEnterKey, &cTaskDiaryPanel::s_onResumeBtn, m_return_btn);
        input->bindMouse(&cTaskDiaryPanel::mouseMove, this);
    }
    GUARD_END("void cTaskDiaryPanel::enabled()")
}

void cTaskDiaryPanel::disabled()
{
    GUARD_BEGIN
    cAlphaBack::disabled();
    if (iInput* input = getInput())
    {
        // Unbinding names the same key, handler and view that enabled() bound.
        input->unbind(kEscapeKey, ControlHandler{&cTaskDiaryPanel::s_onResumeBtn, m_return_btn});
        input->unbind(kEnterKey, ControlHandler{&cTaskDiaryPanel::s_onResumeBtn, m_return_btn});
        input->unbindMouse(&cTaskDiaryPanel::mouseMove, this);
    }
    GUARD_END("void cTaskDiaryPanel::disabled()")
}

Int cTaskDiaryPanel::taskCount() const
{
    return m_tasks ? Int(m_tasks->size()) : 0;
}

void cTaskDiaryPanel::alphaShow()
{
    GUARD_BEGIN
    cAlphaBack::alphaShow();
    const Int n = taskCount();
    // Hiding the control also makes update skip its range, which would end at 0.01 for six tasks
    // and at -0.99 for five.
    if (n <= kPageSize)
        m_spin->hide();
    auto* game = dynamic_cast<cGame*>(m_game);
    const Int completed = game ? game->getCompletedTasks() : 0;
    m_progress_text->setText(m_progress_label + u" " + toWString(completed) + u"/" + toWString(n));
    update(0, false);
    writeLogLine(u"game", "Buttons shown: TaskDiary: " + describeButtons(*this));
    GUARD_END("void cTaskDiaryPanel::alphaShow()")
}

void cTaskDiaryPanel::buildDisplayOrder()
{
    m_order.clear();
    const Int n = taskCount();
    // Two passes keep the level's order within each group: completed flags 1, 0, 1, 0 give the
    // order 1, 3, 0, 2. With m_tasks null n is 0, so the pointer is not followed.
    for (Bool completed : {false, true})
        for (Int i = 0; i < n; ++i)
            if ((*m_tasks)[std::size_t(i)].completed == completed)
                m_order.push_back(i);
}

void cTaskDiaryPanel::update(Int _first_visible_task, Bool _snap_to_end)
{
    GUARD_BEGIN
    const Int n = taskCount();
    // With 20 tasks a request for 18 becomes 14, which fills the last page; with 4 tasks the limit
    // is -2 and is raised to 0.
    Int first = _first_visible_task < n - kPageSize ? _first_visible_task : n - kPageSize;
    if (first < 0)
        first = 0;
    m_first_visible_task = first;
    if (m_sync_spin && m_spin->isVisible())
    {
        // The range ends just above the last possible first task, so that the truncation in
        // onScrollChange can still reach it: 20 tasks give 14.01, which cuts to 14.
        const Float max = Float(n - 5) - 0.99f;
        const Float value = _snap_to_end && first + kPageSize >= n ? Float(n) : Float(first);
        m_spin->setRangeAndValue(value, 0.0f, max);
        m_spin->enable();
    }
    // Skipping the spin control holds for one call only; the next update moves it again.
    m_sync_spin = true;
    buildDisplayOrder();
    for (Int r = 0; r < kPageSize; ++r)
    {
        cTaskDiaryItem* row = m_items[std::size_t(r)];
        if (first + r < n)
        {
            row->update((*m_tasks)[std::size_t(m_order[std::size_t(first + r)])]);
            if (!row->isVisible())
                row->show();
        }
        else
            row->hide();
    }
    GUARD_END("void cTaskDiaryPanel::update(Int first_visible_task, Bool snap_to_end)")
}

void cTaskDiaryPanel::onScrollChange(Float _val)
{
    GUARD_BEGIN
    const Int first = Int(_val);
    if (first == m_first_visible_task)
        return;
    // The spin control already stands where it was moved to. Writing the whole number back would
    // pull it from, say, 3.7 to 3.
    m_sync_spin = false;
    update(first, false);
    GUARD_END("void cTaskDiaryPanel::onScrollChange(Float _val)")
}

Vector2 cTaskDiaryPanel::getItemPosition(Int _index) const
{
    return Vector2(m_net_zero_point_pos.x, m_net_zero_point_pos.y + Float(_index) * m_cell_size.y);
}

void cTaskDiaryPanel::s_onResumeBtn(cView* /*_btn*/)
{
    GUARD_BEGIN
    if (cGame* game = getGame())
        game->closeTaskDiaryPanel();
    GUARD_END("void cTaskDiaryPanel::s_onResumeBtn( cView* btn )")
}

void cTaskDiaryPanel::mouseMove(eControl _control, Long _value, cView* _this)
{
    GUARD_BEGIN
    auto* panel = dynamic_cast<cTaskDiaryPanel*>(_this);
    if (!panel || _control != CONTROL_MOUSE_WHEEL)
        return;
    const Int n = panel->taskCount();
    const Int first = panel->m_first_visible_task;
    Int target = 0;
    if (_value < 0)
    {
        // With 20 tasks the wheel goes from 0 to 6 to 12; from 12 the target 18 would pass the
        // end, so n is passed and update clamps it to 14.
        target = first + kPageSize;
        if (target + kPageSize >= n)
            target = n;
    }
    else
    {
        target = first > 0 ? first - kPageSize : 0;
        if (target < 0)
            target = 0;
    }
    if (target == first)
        return;
    panel->m_sync_spin = true;
    panel->update(target, true);
    GUARD_END("void cTaskDiaryPanel::mouseMove(eControl, Long, cView *_this)")
}

void cTaskDiaryPanel::s_onScrollChange(cView* _sender, Float _val)
{
    // The sender is the spin control, whose parent is the diary.
    if (auto* panel = _sender ? dynamic_cast<cTaskDiaryPanel*>(_sender->getParent()) : nullptr)
        panel->onScrollChange(_val);
}
