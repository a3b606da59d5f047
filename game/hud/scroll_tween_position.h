#pragma once
// One card's slide in a ribbon scroll step: a linear position tween that
// deletes itself when done, keeps an open tooltip on its card while it
// moves, and tells the ribbon when it completes.

#include "tween/tween_positions_param.h"

class cUpgradeButtonView;
class cUpgradeButtonsPanel;

class cScrollTweenPosition : public Engine::cTweenPositionsParam
{
public:
    cScrollTweenPosition(cUpgradeButtonsPanel* _ribbon, cUpgradeButtonView* _button,
                         const Engine::Vector2& _start, const Engine::Vector2& _end,
                         Engine::Float _duration);

    void apply() override;

private:
    cUpgradeButtonView* m_button;
};
