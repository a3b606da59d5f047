#pragma once
// One task of the diary on a row: its icon (none for an empty icon name), a
// tick once done, the caption, count/goal for the kinds that count and the
// wrapped description. The diary owns six, the task-completed banner one;
// each update replaces every part, hiding what the task before showed.

#include "level/task_diary.h"
#include "ui/picture.h"

namespace Engine
{
class cMultilineText;
class cTextLine;
}  // namespace Engine

class cTaskDiaryItem : public Engine::cPicture
{
public:
    explicit cTaskDiaryItem(Engine::cView* _parent);

    // The picture, then "IconPicture", "TickPicture", "CaptionText",
    // "ProgressText" and "DescrText" where present, and a "Background"
    // picture when the layout has one.
    void loadXML(Engine::iXML* _xml_doc) override;
    void update(const cTaskDiary::cTask& _task);

    // Whether a task of this kind shows count/goal.
    static Engine::Bool isCounting(cTaskDiary::cTask::eTaskType _type);

    Engine::cPicture* getTickPicture() const { return m_tick; }
    Engine::cPicture* getBackground() const { return m_background; }
    Engine::cPicture* getIconPicture() const { return m_icon; }
    Engine::cTextLine* getCaptionText() const { return m_caption; }
    Engine::cTextLine* getProgressText() const { return m_progress; }
    Engine::cMultilineText* getDescrText() const { return m_descr; }

private:
    Engine::cPicture* m_tick = nullptr;
    Engine::cPicture* m_background = nullptr;
    Engine::cPicture* m_icon = nullptr;
    Engine::cTextLine* m_caption = nullptr;
    Engine::cTextLine* m_progress = nullptr;
    Engine::cMultilineText* m_descr = nullptr;
};
