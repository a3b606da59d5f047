#pragma once
// The banner that shows a task the moment it is completed: one diary row on
// a picture that slides in from start_pos_x to finish_pos_x over time_appear,
// holds there for time_show and slides back out at the same speed; then it
// hides and tells the level (cGame::onTaskCompletedDlgClosed). Between days
// it stands at the upgrade-time height and depth. A running day that is
// paused holds the ending back: the banner waits, visible, for the game to
// go on. The level makes it on the first completion and restarts it for
// every further one; it is a top-level view, so it moves while the level's
// own views are paused.

#include "level/task_diary.h"
#include "ui/picture.h"

class cTaskDiaryItem;

class cTaskDiary_ItemCompleted : public Engine::cPicture
{
public:
    cTaskDiary_ItemCompleted();

    void loadXML(Engine::iXML* _xml_doc) override;
    void process() override;
    void start(const cTaskDiary::cTask& _task);
    // Ends the banner now (the loading screen ends one made by the level's
    // start steps this way), unless a running day is paused.
    void finish();

    cTaskDiaryItem* getRow() const { return m_row; }
    Engine::Float getAppearEnd() const { return m_appear_end; }
    Engine::Float getHoldEnd() const { return m_hold_end; }
    Engine::Float getLeaveEnd() const { return m_leave_end; }
    Engine::Float getElapsed() const { return m_timer; }
    Engine::Float getStartPosX() const { return m_start_pos_x; }
    Engine::Float getFinishPosX() const { return m_finish_pos_x; }
    Engine::Float getPosYInLevelMode() const { return m_pos_y_in_level_mode; }
    Engine::Float getPosYInUpgradeMode() const { return m_pos_y_in_upgrade_mode; }
    Engine::Float getRestorationDeep() const { return m_restoration_deep; }
    Engine::Float getNormalDeep() const { return m_normal_deep; }
    // How many times start ran.
    Engine::Int getStartCount() const { return m_start_count; }

private:
    cTaskDiaryItem* m_row = nullptr;
    Engine::Float m_appear_end = 0.6f;
    Engine::Float m_hold_end = 2.0f;
    Engine::Float m_leave_end = 0.6f;
    Engine::Float m_timer = 0.0f;
    Engine::Float m_speed = 0.0f;
    Engine::Float m_start_pos_x = 0.0f;
    Engine::Float m_finish_pos_x = 0.0f;
    Engine::Float m_pos_y_in_level_mode = 0.0f;
    Engine::Float m_pos_y_in_upgrade_mode = 0.0f;
    Engine::Float m_restoration_deep = 0.0f;
    Engine::Float m_normal_deep = 0.0f;
    Engine::Int m_start_count = 0;
};
