/*
 * Gives units an object to report hovers and tips to, whether or not a tutorial is registered, so
 * callers need no null test.
 */
#include "units/unit_tips.h"

#include "units/kind_hooks.h"

using namespace Engine;

namespace
{

// A café without the tutorial's folder: no bubble, no tip.
class cNoUnitTips : public iUnitTips
{
public:
    void unitHovered(cGameUnit*, cViewStateButton*) override {}
    void unitUnhovered(cGameUnit*, cViewStateButton*) override {}
    void forgetUnit(const cGameUnit*) override {}
    void larderHovered(cViewStateButton*) override {}
    void buttonUnhovered(cViewStateButton*) override {}
    void resetTooltips() override {}
    eTip activeTip() const override { return TIP_None; }
    void stopCurrentTip() override {}
    Bool isGamePausedByTip() const override { return false; }
    Bool showLarderTip(const Vector2&) override { return false; }
};

}  // namespace

iUnitTips& unitTips()
{
    // Asked on each call; an unset hook and one that returns null both end at the silent object
    // below.
    if (const auto tips = kindHooks().unit_tips)
        if (iUnitTips* registered = tips())
            return *registered;
    static cNoUnitTips s_none;
    return s_none;
}
