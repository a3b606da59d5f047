#pragma once
// The task diary of the running café level: six rows of the level's tasks,
// the open ones first, a progress line (label, completed/all) written at each
// opening, a return button, and a spin control that scrolls the list a task a
// step once it holds more than six. The mouse wheel pages by six. The level
// makes it with itself as the parent (kept, not a place in the tree: the
// diary is a top-level view and runs while the level is paused), opens it
// with cGame::showTaskDiaryPanel; the return button, Escape and Enter ask
// cGame::closeTaskDiaryPanel.

#include <span>
#include <vector>

#include "base/engine_string.h"
#include "base/math_types.h"
#include "input/i_input.h"
#include "level/task_diary.h"
#include "ui/alpha_back.h"

namespace Engine
{
class cTextButton;
class cTextLine;
template <class tScreen>
struct sButtonRow;
}  // namespace Engine

class cGame;
class cSpinCtrl;
class cTaskDiaryItem;

class cTaskDiaryPanel : public Engine::cAlphaBack
{
public:
    static constexpr Engine::Int kPageSize = 6;

    explicit cTaskDiaryPanel(Engine::cView* _parent);
    ~cTaskDiaryPanel() noexcept(false) override;

    void loadXML(Engine::iXML* _xml_doc) override;
    void enabled() override;
    void disabled() override;
    void alphaShow() override;

    // Shows the page from _first_visible_task, kept within the list;
    // _snap_to_end (the wheel) puts the spin control at its end on the last
    // page.
    void update(Engine::Int _first_visible_task, Engine::Bool _snap_to_end);
    void onScrollChange(Engine::Float _val);
    Engine::Vector2 getItemPosition(Engine::Int _index) const;

    // The diary's return button (ui/button_table.h).
    static std::span<const Engine::sButtonRow<cTaskDiaryPanel>> buttonRows();

    static void s_onResumeBtn(Engine::cView* _btn);
    static void mouseMove(Engine::eControl _control, Engine::Long _value, Engine::cView* _this);
    static void s_onScrollChange(Engine::cView* _sender, Engine::Float _val);

    Engine::Int getFirstVisibleTask() const { return m_first_visible_task; }
    const Engine::WString& getProgressLabel() const { return m_progress_label; }
    Engine::cTextLine* getProgressText() const { return m_progress_text; }
    Engine::cTextButton* getReturnBtn() const { return m_return_btn; }
    cSpinCtrl* getSpinCtrl() const { return m_spin; }
    const std::vector<cTaskDiaryItem*>& getItems() const { return m_items; }
    // The indices of the tasks in the order the rows show them.
    const std::vector<Engine::Int>& getDisplayOrder() const { return m_order; }

private:
    Engine::Int taskCount() const;
    void buildDisplayOrder();

    Engine::cView* m_game;
    cTaskDiary::TASKS* m_tasks = nullptr;
    Engine::cTextLine* m_progress_text = nullptr;
    Engine::WString m_progress_label;
    Engine::cTextButton* m_return_btn = nullptr;
    cSpinCtrl* m_spin = nullptr;
    std::vector<cTaskDiaryItem*> m_items;
    Engine::Int m_first_visible_task = 0;
    Engine::Vector2 m_net_zero_point_pos;
    Engine::Vector2 m_cell_size;
    Engine::Bool m_sync_spin = true;
    std::vector<Engine::Int> m_order;
};
