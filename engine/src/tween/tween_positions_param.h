#pragma once
// Moves a control from one position to another and tells its owner when the
// motion is complete. The two tweened values are the x and y of the current
// position, which apply hands to the control's position setter. Reversed, the
// motion runs from wherever it stands back to where the forward motion began.
// Neither the control nor the owner is owned.

#include <functional>

#include "base/math_types.h"
#include "tween/tween_param.h"

namespace Engine
{

class cControl;

class cTweenPositionsParam : public cTweenParam
{
public:
    using fOwner = std::function<void()>;

    // The current position starts at _start.
    cTweenPositionsParam(cControl* _target, const Vector2& _start, const Vector2& _end,
                         Float _duration, Int _transition, Int _ease, Float _delay,
                         Bool _auto_delete, fOwner _owner);

    void setupValues() override;
    // The end becomes the start, and the values move there from the current
    // position.
    void setupReverseValues() override;
    void apply() override;
    // For its own parameter the owner is told first, then the parameter
    // leaves as every tween parameter does (it may delete itself).
    Bool onComplete(tween::TweenerParam& _param) override;

    const Vector2& getCurrent() const { return m_current; }
    const Vector2& getStart() const { return m_start; }
    const Vector2& getEnd() const { return m_end; }

private:
    Vector2 m_current;
    Vector2 m_start;
    Vector2 m_end;
    cControl* m_target;
    fOwner m_owner;
};

}  // namespace Engine
