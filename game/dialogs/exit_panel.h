#pragma once
// What happens when the player asks to leave: closing the window (the
// logic's close query is onAppFinish) and, with the main menu, its Exit
// button. Instead of quitting it freezes what is in front (one screen, or
// the level, which stays paused whatever paused it: a tip's pause is handed
// to the panel), cancels the active tutorial tip for good, takes every
// tooltip away and opens the exit question (cYesNoExit) over everything. Yes ends the level, which saves a
// day in progress, and quits; No takes the question away and gives the
// frozen screen or level back.
//
// An invisible top-level view that holds the state of one request; made on
// the first request and kept until the shut-down callback deletes it. While
// the question is open further requests change nothing. Yes acts once; an
// answer after it does nothing. The frozen screen is remembered by pointer
// and id and only compared with the screens that exist when No comes, so a
// screen deleted meanwhile is never touched. Deleting the panel deletes the
// last question it opened, if that still exists.

#include "base/singleton.h"
#include "ui/view.h"

class cExitPanel : public Engine::cView, public Engine::cSingleton<cExitPanel>
{
public:
    cExitPanel();
    ~cExitPanel() noexcept override;

    void loadXML(Engine::iXML* _xml_doc) override;

    // Takes over a request to leave: true, the window stays open while the
    // question is asked. False only when the question cannot be made: then
    // nothing stays frozen and the window closes.
    static Engine::Bool onAppFinish();
    static void showExitPanel();
    static void onExitConfirm(Engine::cView* _yesno);
    static void onExitDecline(Engine::cView* _yesno);

    Engine::Bool isShown() const { return m_shown; }
    Engine::cView* getCoveredView() const { return m_covered; }
    Engine::Bool wasCoveredEnabled() const { return m_covered_was_enabled; }
    Engine::Bool hasPausedTheGame() const { return m_paused_game; }

private:
    void open();
    void decline(Engine::cView* _yesno);
    void confirm();

    Engine::Bool m_shown = false;
    Engine::cView* m_covered = nullptr;
    Engine::ViewId m_covered_id = 0;
    Engine::Bool m_covered_was_enabled = false;
    // The panel holds the level's pause: its own, or one a cancelled tip
    // handed over.
    Engine::Bool m_paused_game = false;
    // The panels shown over an already paused level were disabled.
    Engine::Bool m_froze_top_panels = false;
    Engine::Bool m_confirmed = false;
    // The last question opened, by pointer and id: nothing else deletes a
    // question left open after Yes or still fading out when the program
    // ends, so the panel does when it goes.
    Engine::cView* m_question = nullptr;
    Engine::ViewId m_question_id = 0;
};

// The exit panel, or none before the first request to leave.
inline cExitPanel* getExitPanel()
{
    return cExitPanel::instance();
}
