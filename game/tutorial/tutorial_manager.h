#pragma once
// The tutorial: 49 help tips (tips.h) that game code asks for whenever the
// moment for one arises, often every frame. The manager decides whether the
// tip may appear now (the tutorial on, the tip not done, its prerequisite
// done, no other tip on screen, its delay run out, the player's hands free
// of products and staff), opens its view (help_tips.h), pauses the level for
// the tips that ask for it, and records which tips are done: per player in
// the profile ("tut_<n>") and, for every player of this machine, in the
// settings (section "Tutorial"). A player who chose to skip the tips seen on
// this machine ("HideSeenTips") gets those done without seeing them.
//
// One manager exists per chosen player (the main menu makes it): a top-level
// view of its own, processed each frame while "Tutorial/Tutorial.xml" shows
// and enables it, which is when the tips' delays count down. Requests with a
// delay start the countdown with their first passing call and show the tip
// on the first call after it ran out.
//
// The tip view on screen belongs to the view tree; the manager only hands it
// to deferred deletion, also when the manager itself goes.

#include <array>
#include <vector>

#include "base/engine_string.h"
#include "base/math_types.h"
#include "base/singleton.h"
#include "base/types.h"
#include "tutorial/tips.h"
#include "ui/view.h"

namespace Engine
{
class cControl;
class iXML;
}  // namespace Engine

class cCommonHelpTip;

class cTutorialManager : public Engine::cView, public Engine::cSingleton<cTutorialManager>
{
public:
    // The kinds of tip a request asks for.
    enum eTipType : Engine::Int
    {
        TT_Common = 0,
        TT_Arrow = 1,
        TT_Action = 2,
    };
    // A test on the control a tip points at (none for a tip without one).
    using fTipTest = Engine::Bool (*)(Engine::cControl* _pointed);

    // What the data file gives a tip, and where its request stands.
    struct sTipData
    {
        // -1 until the record is loaded.
        Engine::Int index = -1;
        Engine::WString text;
        // Where the tip stands when its request gives no place.
        Engine::Vector2 center;
        // -1: the view's layout decides.
        Engine::Float text_mult = -1.0f;
        Engine::Float interlinear = -1.0f;
        fTipTest show_condition = nullptr;
        fTipTest done_test = nullptr;
        // A request passed the tip's own tests: its countdown runs.
        Engine::Bool requested = false;
        // Seconds from the first passing request to the showing.
        Engine::Float timer = 0.0f;
        Engine::Float countdown = 0.0f;
        std::vector<eTips> previous;

        // The record of tip _index from its element; an absent or empty
        // number leaves the value as it is.
        void loadXML(Engine::Int _index, Engine::iXML* _node);
    };

    // Reads "Tutorial/Tutorial.xml" and the current player's done tips.
    // Throws "Object already exist." while another manager exists.
    cTutorialManager();
    // Hides the tip on screen and hands it to deferred deletion.
    ~cTutorialManager() noexcept override;
    cTutorialManager(const cTutorialManager&) = delete;
    cTutorialManager& operator=(const cTutorialManager&) = delete;

    static cTutorialManager* getInstance() { return instance(); }

    // Counts the requested tips' delays down, unless the tip on screen
    // points at a control.
    void process() override;
    void loadXML(Engine::iXML* _xml_doc) override;

    // Whether a tip paused the level; the level's units read it.
    virtual Engine::Bool& getGamePausedByTip() { return m_paused_by_tip; }
    virtual void setGamePausedByTip(const Engine::Bool& _paused) { m_paused_by_tip = _paused; }
    Engine::Bool& isGamePausedByTip() { return getGamePausedByTip(); }

    // Whether the tutorial is on: while off, no tip shows and setDone does
    // nothing. On from construction.
    Engine::Bool isEnabled() const { return m_enabled; }
    void setEnabled(Engine::Bool _enabled) { m_enabled = _enabled; }

    // Shows the tip when every rule lets it (see above); with _pause the
    // level is paused for it first. _position (0, 0) means the tip's center.
    // A type other than common, arrow or action throws "cTutorialManager::
    // checkAndShow(): unknown type of tip: <type>" after the pause. Whether
    // this call showed the tip. Virtual so that a day can be watched for
    // the arguments its requesters pass.
    virtual Engine::Bool checkAndShow(eTips _tip, Engine::Int _type, Engine::Bool _pause,
                                      Engine::cControl* _pointed, const Engine::Vector2& _position,
                                      Engine::Bool _follow);

    Engine::Bool isDone(eTips _tip) const;
    // Completes the tip, stores it and lifts a pause any tip made; nothing
    // while the tutorial is off.
    void setDone(eTips _tip);
    // Back to open, in memory only.
    void clearDone(eTips _tip);
    void resetTimer(eTips _tip);
    void resetTimerFlag(eTips _tip);
    // Open, requested, with _seconds left.
    void enableTip(eTips _tip, Engine::Float _seconds);
    // Completes and closes the tip on screen. Whether there was one.
    Engine::Bool stopCurrentTip();
    // Closes the tip on screen without completing it; a pause a tip made
    // ends and no unit is the tutorial's target any more.
    void cancelActiveTip();
    // A pause a tip made is no longer the tip's: the level stays paused, and
    // whoever takes it over lifts it. Whether a tip had paused the level.
    Engine::Bool handOverPause();
    // Shows or hides the view of the tip on screen, when there is one.
    void showActiveTip(Engine::Bool _show);
    // A view that closes tells the manager; _done false is ignored.
    void onHideTip(cCommonHelpTip* _view, Engine::Bool _done);
    // Every tip but the one on screen, then every tip, back to open with its
    // full delay.
    void clearTips();
    void reset();
    // While the level shows its exterior: the tip of the way back is done,
    // and stopped when it is on screen.
    void completeReturnBackTip();
    // This player skips the tips done on this machine from now on.
    void hideSeenTips();
    Engine::Bool isHideSeenTips() const { return m_hide_seen_tips; }

    Engine::Bool isTipActive() const { return m_active_view != nullptr; }
    // The tip on screen, -1 when none.
    Engine::Int getActiveTipIndex() const;
    // Whether a tip is on screen and its view is shown.
    Engine::Bool isActiveTipShown() const;
    cCommonHelpTip* getActiveView() const { return m_active_view; }
    Engine::cControl* getPointed() const;
    Engine::Bool isPointedNowAt(Engine::cView* _v) const;
    Engine::Bool canPressButton(Engine::cView* _v) const;
    Engine::Float getOriginalTimer(eTips _tip) const;
    const sTipData& getTipData(eTips _tip) const { return m_tips[std::size_t(_tip)]; }
    sTipData& getTipData(eTips _tip) { return m_tips[std::size_t(_tip)]; }
    Engine::Int getPausingTipIndex() const { return m_pausing_tip; }
    void setPausingTipIndex(Engine::Int _tip) { m_pausing_tip = _tip; }

    // The stored done value of a tip: the profile's, and the settings' (any
    // player of this machine). A value both already hold is not written
    // again: requesters ask every frame.
    void setProfileData(eTips _tip, const Engine::Bool _is_done);
    Engine::Bool getProfileData(eTips _tip) const;
    Engine::Bool isGlobalDone(eTips _tip) const;

private:
    void runCommonHelpTip(eTips _tip);
    void runArrowHelpTip(eTips _tip, Engine::cControl* _pointed, const Engine::Vector2& _position,
                         Engine::Bool _follow);
    void runActionTip(eTips _tip, Engine::cControl* _pointed, const Engine::Vector2& _position,
                      Engine::Bool _follow);
    // The follow-ups of a tip the player dismissed.
    void requestFollowUps(Engine::Int _tip);
    // Hides the view on screen, hands it to deferred deletion and forgets it.
    void dropActiveView();

    Engine::Bool m_enabled = true;
    Engine::Bool m_hide_seen_tips = false;
    std::array<sTipData, std::size_t(kTipsCount)> m_tips;
    // 0 open, 2 done.
    std::array<Engine::Int, std::size_t(kTipsCount)> m_done{};
    cCommonHelpTip* m_active_view = nullptr;
    Engine::Bool m_paused_by_tip = false;
    Engine::Int m_pausing_tip = -1;
};

// The manager of the chosen player; none before a player is chosen.
inline cTutorialManager* getTutorialManager()
{
    return cTutorialManager::getInstance();
}
