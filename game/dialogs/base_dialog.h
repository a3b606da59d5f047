#pragma once
// A fading panel whose registered controls fly out of one point of the
// screen, "show_position", to their own places and grow from nothing while
// it fades in; once faded in they swell once by "scale_param" of their size
// over "scale_time" seconds and settle exactly in place. Fading out, they fly
// back into that point and shrink; a hide leaves them collapsed there, ready
// for the next opening, a discard deletes them where the fade left them.
//
// The background views of the layout are registered by loadXML, in their
// creation order; a derived dialog registers its own buttons and texts after
// loading them. Registering takes the control's present position and size as
// its place. The base plays no sound. It advances only while processed
// (shown and enabled along its ancestors), as every fading panel.

#include <vector>

#include "base/math_types.h"
#include "ui/alpha_back.h"

namespace Engine
{
class cControl;
}

class cBaseDialog : public Engine::cAlphaBack
{
public:
    struct sChildControlParams
    {
        Engine::cControl* control = nullptr;
        Engine::Vector2 position;
        Engine::Vector2 size;
        Engine::Vector2 velocity;
    };

    explicit cBaseDialog(Engine::cView* _parent);
    ~cBaseDialog() noexcept(false) override;

    void process() override;
    void loadXML(Engine::iXML* _xml_doc) override;
    void alphaShow() override;
    void alphaHide() override;
    void alphaDiscard() override;
    void onAlphaShow() override;
    void onAlphaHide() override;

    // Puts the control at show_position with no size and keeps its present
    // place; a control registered twice moves twice.
    void addChildControl(Engine::cControl* _pic);

    const std::vector<sChildControlParams>& getChildControls() const { return m_controls; }
    const Engine::Vector2& getShowPosition() const { return m_show_position; }
    Engine::Float getScaleTime() const { return m_scale_time; }
    Engine::Float getScaleParam() const { return m_scale_param; }
    Engine::Bool isScaleEffect() const { return m_scale_effect; }
    Engine::UInt getBreakColumns() const { return m_break_columns; }
    Engine::UInt getBreakRows() const { return m_break_rows; }

protected:
    virtual void showEffect();
    virtual void destroyEffect();
    void stopScaleEffect();
    void restoreParams();
    void processShowingParameters(Engine::Float _dt);
    void processHidingParameters(Engine::Float _dt);
    // Not virtual: no dialog built on this base sounds through them.
    void playShowSound() {}
    void playHideSound() {}

private:
    std::vector<sChildControlParams> m_controls;
    Engine::Vector2 m_show_position;
    Engine::Bool m_scale_effect = false;
    Engine::Float m_scale_timer = 0.0f;
    Engine::Float m_scale_time = 0.0f;
    Engine::Float m_scale_param = 0.0f;
    Engine::UInt m_break_columns = 0;
    Engine::UInt m_break_rows = 0;
};
