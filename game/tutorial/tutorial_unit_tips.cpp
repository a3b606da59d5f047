/*
 * Connects the unit base's tip calls to the two managers that carry them out. Registering puts a
 * getter in the kind hooks, and the getter hands out one shared adapter without state of its own.
 * Hover calls go on to the tooltip manager, while questions about the running tip go to the
 * tutorial manager, which may be absent and is looked up anew on each call.
 */
#include "tutorial/tutorial_unit_tips.h"

#include "tutorial/tooltip_manager.h"
#include "tutorial/tutorial_manager.h"
#include "units/kind_hooks.h"
#include "units/unit_tips.h"
#include "units/view_state_button.h"

using namespace Engine;

namespace
{

class cTutorialUnitTips : public iUnitTips
{
public:
    void unitHovered(cGameUnit* _unit, cViewStateButton* _item) override
    {
        getTooltipManager()->unitHovered(_unit, _item, 0);
    }
    void unitUnhovered(cGameUnit* _unit, cViewStateButton* _item) override
    {
        getTooltipManager()->unitUnhovered(_unit, _item);
    }
    void forgetUnit(const cGameUnit* _unit) override
    {
        // A unit hidden before any tooltip was asked for makes no manager.
        if (cTooltipManager* tooltips = findTooltipManager())
            tooltips->forgetUnit(_unit);
    }
    void larderHovered(cViewStateButton* _item) override
    {
        getTooltipManager()->buttonHovered(_item, cTooltipManager::DI_LarderUnit);
    }
    void buttonUnhovered(cViewStateButton* _item) override
    {
        getTooltipManager()->buttonUnhovered(_item);
    }
    void resetTooltips() override { getTooltipManager()->resetAll(); }

    eTip activeTip() const override
    {
        const cTutorialManager* tutorial = getTutorialManager();
        if (!tutorial)
            return TIP_None;
        // TIP_None stands only for a missing tutorial manager. With one present, an index other
        // than these two gives TIP_Other.
        switch (tutorial->getActiveTipIndex())
        {
            case TIP05_CAKE_ORDERED:
                return TIP_CakeOrdered;
            case TIP09_ICECREAM_ORDERED:
                return TIP_IcecreamOrdered;
            default:
                return TIP_Other;
        }
    }
    void stopCurrentTip() override
    {
        if (cTutorialManager* tutorial = getTutorialManager())
            tutorial->stopCurrentTip();
    }
    Bool isGamePausedByTip() const override
    {
        cTutorialManager* tutorial = getTutorialManager();
        return tutorial && tutorial->getGamePausedByTip();
    }
    Bool showLarderTip(const Vector2& _at) override
    {
        cTutorialManager* tutorial = getTutorialManager();
        return tutorial && tutorial->checkAndShow(TIP13_LARDER, cTutorialManager::TT_Action, false,
                                                  nullptr, _at, false);
    }
};

iUnitTips* tutorialUnitTips()
{
    // Built on the first call and kept until the program ends, so callers may hold the pointer but
    // must not delete it.
    static cTutorialUnitTips s_tips;
    return &s_tips;
}

}  // namespace

void registerTutorialUnitTips()
{
    // The function is stored, not its result, so registering does not build the adapter yet.
    kindHooks().unit_tips = &tutorialUnitTips;
}
