#pragma once
// The tooltips and the tutorial's tips as the unit base drives them. The
// tutorial's folder answers it through the hook of units/kind_hooks.h; left
// unset, a unit shows no tooltip and no tutorial runs.

#include "base/math_types.h"
#include "base/types.h"

class cGameUnit;
class cViewStateButton;

class iUnitTips
{
public:
    // The tutorial's tips a click on a unit asks about.
    enum eTip
    {
        TIP_None,
        TIP_CakeOrdered,
        TIP_IcecreamOrdered,
        TIP_Other,
    };

    virtual ~iUnitTips() = default;

    // The unit's tooltip, or its item's when _item is not null, and its end.
    virtual void unitHovered(cGameUnit* _unit, cViewStateButton* _item) = 0;
    virtual void unitUnhovered(cGameUnit* _unit, cViewStateButton* _item) = 0;
    // The unit is hidden: a tooltip of it, or of one of its items, goes.
    virtual void forgetUnit(const cGameUnit* _unit) = 0;
    // The larder's description at its button, and its end.
    virtual void larderHovered(cViewStateButton* _item) = 0;
    virtual void buttonUnhovered(cViewStateButton* _item) = 0;
    // Every bubble hides.
    virtual void resetTooltips() = 0;

    // The tip shown now; TIP_None without a tutorial.
    virtual eTip activeTip() const = 0;
    virtual void stopCurrentTip() = 0;
    virtual Engine::Bool isGamePausedByTip() const = 0;
    // Shows the larder's tip pointing at the position; whether it showed.
    virtual Engine::Bool showLarderTip(const Engine::Vector2& _at) = 0;
};

// The tips the tutorial's folder registered, or ones that show nothing.
iUnitTips& unitTips();
