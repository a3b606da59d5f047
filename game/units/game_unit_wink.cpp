// The wink: a unit fades down to the configured alpha and back, a configured
// number of times (a mesh unit hides and shows its layers instead), while
// its view state's upgrade effect plays over it; when the last wink ends a
// callback runs once. The balance panel winks a unit the player bought an
// upgrade for.
//
// The upgrade effect is the unit's child while the wink runs. At the end it
// is let go to finish playing on its own and discards itself when its live
// time ends (an effect that never ends is discarded at once), so no effect
// view is left behind per wink.

#include "base/error.h"
#include "core/timer.h"
#include "ui/pyro_effect.h"
#include "ui/scavenger.h"
#include "units/game_unit.h"
#include "units/unit_settings.h"
#include "units/view_state.h"
#include "units/view_state_button.h"

using namespace Engine;

void cGameUnit::wink()
{
    GUARD_BEGIN
    const cViewState* state = m_bound_state;
    if (!state || state->getButtons().empty())
    {
        // Nothing to blink, but whoever waits for the end (the balance panel
        // holds the café until then) hears it now, once.
        if (m_winks_finished)
        {
            const fWinksFinished callback = m_winks_finished;
            void* data = m_winks_finished_data;
            m_winks_finished = nullptr;
            m_winks_finished_data = nullptr;
            callback(data, this);
        }
        return;
    }
    const cUnitSettings& config = unitSettings();
    m_winks_left = config.winks;
    m_wink_second_half = false;
    m_wink_phase_time_left = getWinksPeriod() / 2.0f;
    if (m_upgrade_effect)
    {
        m_upgrade_effect->stop();
        m_upgrade_effect->start(false, 0.0f);
        return;
    }
    const Int effect_id = state->getUpgradeEffectId();
    if (effect_id == -1)
        return;
    const std::vector<cPyroEffect*>& effects = config.getUpgradeEffects();
    if (effect_id < 0 || std::size_t(effect_id) >= effects.size())
        throw String("cGameUnit::wink(): no upgrade effect ") +
            String(std::to_string(effect_id).c_str()) + " for '" + m_name.toString() + "'";
    Vector2 offset;
    Float deep = 0.0f;
    state->getUpgradeEffectPlace(offset, deep);
    m_upgrade_effect = new cPyroEffect(*effects[std::size_t(effect_id)]);
    m_upgrade_effect->setParent(this);
    m_upgrade_effect->setPosition(getPosition() + offset);
    m_upgrade_effect->setDeep(getDeep() + deep);
    m_upgrade_effect->start(false, 0.0f);
    GUARD_END("void cGameUnit::wink()")
}

void cGameUnit::processWinksEffect()
{
    GUARD_BEGIN
    if (m_winks_left <= 0)
        return;
    const cUnitSettings& config = unitSettings();
    Bool half_ended = false;
    m_wink_phase_time_left -= getFrameDt();
    if (m_wink_phase_time_left <= 0.0f)
    {
        m_wink_second_half = !m_wink_second_half;
        m_wink_phase_time_left = getWinksPeriod() / 2.0f;
        if (!m_wink_second_half)
            --m_winks_left;
        half_ended = true;
    }
    const Float low = config.wink_transparent_alpha;
    const Float half = config.wink_time / 2.0f;
    const Float t = m_wink_phase_time_left;
    const Float alpha =
        m_wink_second_half ? low + (1.0f - low) * (half - t) / half : low + (1.0f - low) * t / half;
    updateAlphaForWinksEffect(alpha, half_ended, m_winks_left == 0);
    if (m_winks_left != 0)
        return;
    if (m_winks_finished)
    {
        // Cleared first: the callback may start another wink.
        const fWinksFinished callback = m_winks_finished;
        void* data = m_winks_finished_data;
        m_winks_finished = nullptr;
        m_winks_finished_data = nullptr;
        callback(data, this);
    }
    if (m_upgrade_effect)
    {
        cPyroEffect* effect = m_upgrade_effect;
        m_upgrade_effect = nullptr;
        effect->setParent(nullptr);
        // It plays on by itself and goes when its life ends.
        if (effect->getLiveTime() > 0.0f && effect->getRemainingLife() > 0.0f)
            effect->start(true, effect->getRemainingLife());
        else
            discard(effect, KORVANE_WHERE);
    }
    GUARD_END("void cGameUnit::processWinksEffect()")
}

void cGameUnit::updateAlphaForWinksEffect(Float _alpha, Bool _reverse_appearance_direction,
                                          Bool /*_last_update*/)
{
    GUARD_BEGIN
    if (!m_bound_state || m_bound_state->getButtons().empty())
        return;
    if (m_bound_state->getButtons().front()->hasMesh())
    {
        if (_reverse_appearance_direction)
        {
            const Bool hide_children = m_wink_second_half;
            forEachChild(
                [hide_children](cView* _child)
                {
                    if (hide_children)
                        _child->hide();
                    else
                        _child->show();
                });
        }
        return;
    }
    cView::setAlphaRecursive(this, _alpha);
    GUARD_END(
        "void cGameUnit::updateAlphaForWinksEffect(Float alpha, Bool "
        "reverse_appearance_direction, Bool last_update)")
}

void cGameUnit::resetWinksEffect()
{
    GUARD_BEGIN
    if (m_winks_left == 0)
        return;
    if (m_upgrade_effect)
    {
        m_upgrade_effect->stop();
        discard(m_upgrade_effect, KORVANE_WHERE);
        m_upgrade_effect = nullptr;
    }
    m_winks_left = 0;
    m_winks_finished = nullptr;
    m_winks_finished_data = nullptr;
    if (m_bound_state && !m_bound_state->getButtons().empty())
    {
        if (m_bound_state->getButtons().front()->hasMesh())
            forEachChild([](cView* _child) { _child->show(); });
        else
            cView::setAlphaRecursive(this, 1.0f);
    }
    GUARD_END("void cGameUnit::resetWinksEffect()")
}

Float cGameUnit::getWinksPeriod()
{
    return unitSettings().wink_time;
}

void cGameUnit::setWinksFinishedCallback(void* _data, fWinksFinished _callback)
{
    m_winks_finished_data = _data;
    m_winks_finished = _callback;
}
