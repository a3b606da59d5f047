// The tutorial manager's done states, their storage, the closing of the tip
// on screen and the follow-ups of dismissed tips.

#include <string>

#include "base/error.h"
#include "base/log.h"
#include "core/settings.h"
#include "hud/balance_panel.h"
#include "level/game.h"
#include "profiles/profile.h"
#include "tutorial/help_tips.h"
#include "tutorial/tutorial_manager.h"
#include "ui/control.h"
#include "ui/scavenger.h"
#include "units/game_unit.h"

using namespace Engine;

namespace
{

// The key under which both the profile and the settings store a tip: value 12 gives "tut_12".
// Renumbering eTips would attach stored states to other tips.
WString tipKey(eTips _tip)
{
    return WString(u"tut_") + toWString(Int(_tip));
}

}  // namespace

Bool cTutorialManager::isDone(eTips _tip) const
{
    GUARD_BEGIN
    return m_done[std::size_t(_tip)] == 2;
    GUARD_END("cTutorialManager::isDone")
}

// Requesters may call this for a tip that is already done: the log lines are written only on the
// change to done, and setProfileData() skips values already stored. The log tells the two cases
// apart by the view on screen, so callers that close a tip must call this before they forget the
// view.
void cTutorialManager::setDone(eTips _tip)
{
    GUARD_BEGIN
    if (!m_enabled)
        return;
    // What the tip on screen asked for was done: the player may go on; or
    // the player took the step before its tip came, which is not needed.
    if (m_done[std::size_t(_tip)] != 2 && getActiveTipIndex() == _tip)
        writeLogLine(u"game", "Tip " + std::to_string(Int(_tip)) + " done");
    else if (m_done[std::size_t(_tip)] != 2)
        writeLogLine(u"game", "Done without its tip: " + std::to_string(Int(_tip)));
    m_done[std::size_t(_tip)] = 2;
    m_tips[std::size_t(_tip)].requested = false;
    setProfileData(_tip, true);
    // The pause is lifted whichever tip is being completed, not just the one in m_pausing_tip. The
    // flags are cleared even when there is no game.
    if (m_paused_by_tip)
    {
        if (cGame* game = getGame())
            game->unpause();
        m_pausing_tip = -1;
        m_paused_by_tip = false;
    }
    GUARD_END("cTutorialManager::setDone")
}

// The stored value stays, so a manager constructed later reads the tip as done again. The
// countdown is not refilled either: without resetTimer() a tip whose delay ran out shows on its
// next passing request.
void cTutorialManager::clearDone(eTips _tip)
{
    GUARD_BEGIN
    m_done[std::size_t(_tip)] = 0;
    m_tips[std::size_t(_tip)].requested = false;
    GUARD_END("cTutorialManager::clearDone")
}

// Leaves the requested flag alone, so a tip that is already counting goes on from its full delay.
void cTutorialManager::resetTimer(eTips _tip)
{
    GUARD_BEGIN
    sTipData& data = m_tips[std::size_t(_tip)];
    data.countdown = data.timer;
    GUARD_END("cTutorialManager::resetTimer")
}

// Halts the countdown where it stands; the next request that passes the tests resumes it from
// there.
void cTutorialManager::resetTimerFlag(eTips _tip)
{
    GUARD_BEGIN
    m_tips[std::size_t(_tip)].requested = false;
    GUARD_END("void cTutorialManager::resetTimerFlag( eTips _tip )")
}

// Sets the requested flag itself, so the delay runs without waiting for a first passing request.
// With 5 seconds the tip can show on the first passing checkAndShow() after they are counted down;
// this method opens nothing.
void cTutorialManager::enableTip(eTips _tip, Float _seconds)
{
    GUARD_BEGIN
    sTipData& data = m_tips[std::size_t(_tip)];
    data.countdown = _seconds;
    data.requested = true;
    m_done[std::size_t(_tip)] = 0;
    GUARD_END("cTutorialManager::enableTip")
}

// Needs a view on screen; callers test for one first. The pointer is cleared before hide(), so
// that an onHideTip() call made during it would no longer match the active view and would do
// nothing.
void cTutorialManager::dropActiveView()
{
    cCommonHelpTip* view = m_active_view;
    m_active_view = nullptr;
    view->hide();
    discard(view, KORVANE_WHERE);
}

// Follow-up tips are not requested here, unlike in onHideTip(). While the tutorial is off the view
// still closes, but the tip is not completed.
Bool cTutorialManager::stopCurrentTip()
{
    GUARD_BEGIN
    if (!m_active_view)
        return false;
    setDone(eTips(getActiveTipIndex()));
    // The player's choice is held by the view, so it is read before the view is dropped.
    if (m_active_view->isSkipTutor())
        hideSeenTips();
    dropActiveView();
    return true;
    GUARD_END("void cTutorialManager::stopCurrentTip()")
}

void cTutorialManager::cancelActiveTip()
{
    GUARD_BEGIN
    if (!m_active_view)
        return;
    // Read before the view goes, since the number is kept there.
    const Int tip = getActiveTipIndex();
    if (tip >= 0 && tip < kTipsCount)
    {
        // The next tip may come: the log tells that this one went.
        writeLogLine(u"game", "Closed undone: tip " + std::to_string(tip));
        // Nothing is stored and the countdown is not refilled, so a tip whose delay has run out
        // may come back on its next passing request.
        m_done[std::size_t(tip)] = 0;
        m_tips[std::size_t(tip)].requested = false;
    }
    if (m_paused_by_tip)
    {
        if (cGame* game = getGame())
            game->unpause();
        m_paused_by_tip = false;
    }
    dropActiveView();
    cGameUnit::setTutorTarget(cGameUnitPtr());
    GUARD_END("void cTutorialManager::cancelActiveTip()")
}

// With the flag cleared, a later setDone() or cancelActiveTip() will not unpause the level under
// its new owner.
Bool cTutorialManager::handOverPause()
{
    const Bool paused = m_paused_by_tip;
    m_paused_by_tip = false;
    m_pausing_tip = -1;
    return paused;
}

// A hidden tip is still active: isTipActive() stays true and no other tip can open, while
// isActiveTipShown() turns false.
void cTutorialManager::showActiveTip(Bool _show)
{
    GUARD_BEGIN
    if (!m_active_view)
        return;
    if (_show)
        m_active_view->show();
    else
        m_active_view->hide();
    GUARD_END("void cTutorialManager::showActiveTip( Bool show )")
}

void cTutorialManager::onHideTip(cCommonHelpTip* _view, Bool _done)
{
    // A report from a view that is no longer the active one must not complete or forget the tip
    // now on screen.
    GUARD_BEGIN
    if (!_done || !_view || _view != m_active_view)
        return;
    const Int tip = _view->getTipIndex();
    if (tip < 0 || tip >= kTipsCount)
        return;
    // The order matters. setDone() needs the view still active to log the tip as shown, and a
    // follow-up may have this tip as its prerequisite. The pointer is cleared before the
    // follow-ups because checkAndShow() refuses while a tip is active. The view is not discarded
    // here, as it is already closing.
    setDone(eTips(tip));
    m_active_view = nullptr;
    requestFollowUps(tip);
    GUARD_END("cTutorialManager::onHideTip")
}

void cTutorialManager::requestFollowUps(Int _tip)
{
    const Vector2 center(0.0f, 0.0f);
    cGame* game = getGame();
    switch (_tip)
    {
        case TIP11_PRODUCT_BOX:
            // The target and the product are touched only when this very call showed the tip.
            if (checkAndShow(TIP12_WALLS, TT_Action, false, nullptr, center, false) && game)
            {
                cGameUnit::setTutorTarget(game->getUnitById(u"Walls"));
                game->returnPlayerProductBack();
            }
            break;
        case TIP14_BALANCE_PANEL:
            checkAndShow(TIP16_AFTER_BALANCE_PANEL, TT_Action, false, nullptr, center, false);
            // Input is given back whether or not the follow-up came up.
            if (game && game->getBalancePanel())
                game->getBalancePanel()->forbidUserInput(false);
            break;
        case TIP43_ORDER_PAPER:
        {
            // Without a target the follow-up stands at its own center.
            const cGameUnitPtr target = cGameUnit::getTutorTarget();
            const Vector2 at = target ? target->getPosition() : center;
            checkAndShow(TIP44_ORDER_PAPER_TARGET, TT_Arrow, true, nullptr, at, false);
            cGameUnit::setTutorTarget(cGameUnitPtr());
            break;
        }
        default:
            break;
    }
}

void cTutorialManager::clearTips()
{
    // With no tip on screen this is -1, which equals no tip number, so every tip is reopened.
    GUARD_BEGIN
    const Int active = getActiveTipIndex();
    for (Int tip = 0; tip < kTipsCount; ++tip)
        if (tip != active)
        {
            clearDone(eTips(tip));
            resetTimer(eTips(tip));
        }
    GUARD_END("void cTutorialManager::clearTips()")
}

// Includes the tip on screen, whose view stays open. Stored states are not touched.
void cTutorialManager::reset()
{
    GUARD_BEGIN
    for (Int tip = 0; tip < kTipsCount; ++tip)
    {
        clearDone(eTips(tip));
        resetTimer(eTips(tip));
    }
    GUARD_END("void cTutorialManager::reset()")
}

void cTutorialManager::completeReturnBackTip()
{
    GUARD_BEGIN
    const cGame* game = getGame();
    if (!game || !game->isRestorationShown())
        return;
    // Closing goes first, because setDone() alone would leave the view on screen. The call after
    // it covers a tip that never came up; after a stop it finds the tip already done.
    if (getActiveTipIndex() == TIP39_RETURN_BACK)
        stopCurrentTip();
    setDone(TIP39_RETURN_BACK);
    GUARD_END("void cTutorialManager::completeReturnBackTip()")
}

void cTutorialManager::hideSeenTips()
{
    GUARD_BEGIN
    m_hide_seen_tips = true;
    // The profile is saved only when the property changes.
    if (cProfile::getBoolProperty(u"HideSeenTips"))
        return;
    cProfile::setBoolProperty(u"HideSeenTips", true);
    if (cProfile* profile = getProfile())
        profile->save();
    GUARD_END("void cTutorialManager::hideSeenTips()")
}

Int cTutorialManager::getActiveTipIndex() const
{
    return m_active_view ? m_active_view->getTipIndex() : -1;
}

Bool cTutorialManager::isActiveTipShown() const
{
    return m_active_view && m_active_view->isVisible();
}

cControl* cTutorialManager::getPointed() const
{
    GUARD_BEGIN
    return m_active_view ? m_active_view->getPointed() : nullptr;
    GUARD_END("cControl* cTutorialManager::getPointed() const")
}

// A null _v matches when the active tip points at no control.
Bool cTutorialManager::isPointedNowAt(cView* _v) const
{
    GUARD_BEGIN
    return m_active_view && static_cast<cView*>(m_active_view->getPointed()) == _v;
    GUARD_END("Engine::Bool cTutorialManager::isPointedNowAt( cView *_v ) const")
}

// A tip that points at a control blocks all other buttons; with no tip, or one without a control,
// every button may be pressed.
Bool cTutorialManager::canPressButton(cView* _v) const
{
    GUARD_BEGIN
    const cControl* pointed = getPointed();
    return !pointed || static_cast<const cView*>(pointed) == _v;
    GUARD_END("Engine::Bool cTutorialManager::canPressButton( cView *_v ) const")
}

Float cTutorialManager::getOriginalTimer(eTips _tip) const
{
    GUARD_BEGIN
    return m_tips[std::size_t(_tip)].timer;
    GUARD_END("Engine::Float cTutorialManager::getOriginalTimer( eTips _tip )")
}

void cTutorialManager::setProfileData(eTips _tip, const Bool _is_done)
{
    GUARD_BEGIN
    const WString key = tipKey(_tip);
    iSettings* settings = getSettings();
    const Bool profile_holds = cProfile::getBoolProperty(key) == _is_done;
    // Starts as the opposite of the wanted value, so a lookup that leaves it untouched cannot pass
    // for a match. Missing settings count as holding the value; otherwise the profile would be
    // saved on every call. If just one of the two stores differs, both are written.
    Bool stored = !_is_done;
    const Bool settings_hold =
        !settings || (settings->getPropertyT(u"Tutorial", key, stored) && stored == _is_done);
    if (profile_holds && settings_hold)
        return;
    cProfile::setBoolProperty(key, _is_done);
    if (cProfile* profile = getProfile())
        profile->save();
    if (settings)
        settings->setPropertyT(u"Tutorial", key, _is_done);
    GUARD_END("void cTutorialManager::setProfileData( eTips tip, const Bool is_done )")
}

Bool cTutorialManager::getProfileData(eTips _tip) const
{
    GUARD_BEGIN
    return cProfile::getBoolProperty(tipKey(_tip));
    GUARD_END("Engine::Bool cTutorialManager::getProfileData( eTips tip )")
}

// False without settings. The cast is there because getPropertyT() is called on a non-const
// object; the call only reads into done.
Bool cTutorialManager::isGlobalDone(eTips _tip) const
{
    GUARD_BEGIN
    const iSettings* settings = getSettings();
    Bool done = false;
    if (settings)
        const_cast<iSettings*>(settings)->getPropertyT(u"Tutorial", tipKey(_tip), done);
    return done;
    GUARD_END("Engine::Bool cTutorialManager::isGlobalDone( eTips tip )")
}
