#pragma once
// The awards room's one tooltip. A hovered award button asks it to show its
// tip text (and, for an award not yet obtained, how far the player has come);
// it waits its delay, fades in over real time and fades out when the button
// is left. A second button waits for the first tip's whole fade-out.

#include "base/math_types.h"
#include "ui/picture.h"

namespace Engine
{
class cMultilineText;
class cTextLine;
}
class cUnitProgress;
class cAwardButton;

class cAwardTip : public Engine::cPicture
{
public:
    explicit cAwardTip(Engine::cView* _parent);
    cAwardTip(const cAwardTip& _proto);
    ~cAwardTip() noexcept(false) override;

    // "Text", "Progress", "ProgressText", "Panel" (with its "Offset"), the
    // hover delay and "time_per_alpha"; then fully transparent.
    void loadXML(Engine::iXML* _xml_doc) override;
    void process() override;

    void setShowing(cAwardButton* _award_btn);
    // None stands for whatever is shown and queued.
    void setHiding(cAwardButton* _award_btn);
    // Beside the point, on the side towards the middle of the screen, the
    // background mirrored to match.
    void updatePos(const Engine::Vector2& _pos);

    // The line "done/of", or for times the time played over the whole time.
    static Engine::WString progressLine(Engine::Int _progress_type, Engine::UInt _done,
                                        Engine::UInt _of);

    Engine::Float getFade() const { return m_fade; }
    cAwardButton* getAwardButton() const { return m_award_btn; }
    cAwardButton* getNextAwardButton() const { return m_next_award_btn; }
    Engine::cMultilineText* getText() const { return m_text; }
    Engine::cTextLine* getProgressText() const { return m_progress_text; }
    cUnitProgress* getProgress() const { return m_progress; }

private:
    Engine::cMultilineText* m_text = nullptr;
    Engine::Vector2 m_offset;
    Engine::Vector2 m_text_offset;
    Engine::Float m_fade = 0.0f;
    cUnitProgress* m_progress = nullptr;
    Engine::cTextLine* m_progress_text = nullptr;
    cAwardButton* m_award_btn = nullptr;
    cAwardButton* m_next_award_btn = nullptr;
    Engine::Float m_delay_hover_before_showing_time = 0.0f;
    Engine::Float m_delay = 0.0f;
    Engine::Float m_alpha_speed = 3.3f;
};
