#pragma once
// A top-level picture whose alpha moves at a constant rate to a target, then
// reports that once: through the start's callback and the finished flag. The
// completion comes on the frame after the one that reached the target. A fade
// that ends at 0 leaves the picture hidden and disabled; any other end leaves
// it drawn at that alpha. Its look (picture, size, colour, depth) is set by
// the owner, through the picture's own operations or its loadXML.
//
// A new fade may be started at any time, also from the completion callback:
// that fade keeps its own callback and runs to its end.

#include <functional>

#include "ui/picture.h"

struct sFadeParams
{
    // Clamped to 0..1.
    Engine::Float target_alpha = 0.0f;
    // Seconds for a whole swing between 0 and 1; a shorter swing takes
    // proportionally less. 0 or less completes on the next frame.
    Engine::Float time = 0.0f;
    std::function<void()> callback;
};

class cFadeEffect : public Engine::cPicture
{
public:
    // No parent. An alpha of 0 or less is 0 and hides and disables the view;
    // otherwise it is shown and enabled at the alpha (at most 1).
    explicit cFadeEffect(Engine::Float _alpha);
    ~cFadeEffect() noexcept(false) override;

    // A fade from the current alpha; shows and enables the view.
    void start(const sFadeParams& _params);
    void process() override;
    Engine::Bool isFinished() const { return m_finished; }

    Engine::Float getCurrentAlpha() const { return m_alpha; }
    Engine::Float getTarget() const { return m_target; }
    Engine::Float getSpeed() const { return m_speed; }

private:
    Engine::Float m_speed = 0.0f;
    Engine::Float m_alpha = 0.0f;
    Engine::Float m_target = 0.0f;
    std::function<void()> m_callback;
    Engine::Bool m_finished = true;
};
