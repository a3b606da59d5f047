#pragma once
// The dialog that opens a café day, as far as it goes so far: start() plays the
// "new_day" sound and shows it; it may close once the level allows it
// (enableTermination): on the first frame after its least display time
// ("TimeToHide" of UI/NewDayDlg.xml, 2 s when absent, 2.5 s when "0") has run
// out, or at once on Escape or Enter. Closing hides it and runs the level's
// third start step (cGame::startGame_step3), once. While a question over the
// loading level holds it (holdTermination), nothing closes it.
//
// It shows the month number ("MonthIdx"), the week day's full name
// ("DayTxt") and the day of the month ("DayIdx"); the week day and the day
// fade in over "ShowTextAlphaTime" (0.2 s when absent, at once when 0 or
// less), the month keeps its layout's alpha.
//
// A top-level view, made hidden by the level; its layout must enable it, so
// that showing it brings it into the process list and binds its keys.

#include "ui/alpha_back.h"

namespace Engine
{
class cTextLine;
}

class cNewDayDlg : public Engine::cAlphaBack
{
public:
    // Reads "UI/NewDayDlg.xml"; hidden.
    cNewDayDlg();
    ~cNewDayDlg() noexcept(false) override;

    void loadXML(Engine::iXML* _xml_doc) override;
    // Counts the display time down; closes when it is allowed and over.
    void process() override;
    // Bind and unbind Escape and Enter.
    void enabled() override;
    void disabled() override;
    // Hides the dialog and starts the day.
    void onAlphaHide() override;

    virtual void start();
    void enableTermination() { m_termination_enabled = true; }
    Engine::Bool isTerminationEnabled() const { return m_termination_enabled; }
    // While held, neither the display time nor a key closes the dialog.
    void holdTermination(Engine::Bool _hold) { m_held = _hold; }
    Engine::Bool isTerminationHeld() const { return m_held; }

    Engine::Float getTimeToHide() const { return m_time_to_hide; }
    Engine::Float getElapsedTime() const { return m_elapsed_time; }
    Engine::Float getTextFadeTime() const { return m_text_fade_time; }
    Engine::cTextLine* getMonthText() const { return m_month_text; }
    Engine::cTextLine* getWeekDayText() const { return m_week_day_text; }
    Engine::cTextLine* getDayText() const { return m_day_text; }
    // Whether the dialog has closed (and started the day).
    Engine::Bool isClosed() const { return m_closed; }

    // Escape and Enter; the view is the dialog.
    static void s_onEsc(Engine::cView* _new_day_dlg);

private:
    Engine::Bool canClose() const { return m_termination_enabled && !m_held && !m_closed; }

    Engine::cTextLine* m_month_text;
    Engine::cTextLine* m_week_day_text;
    Engine::cTextLine* m_day_text;
    Engine::Float m_time_to_hide = 2.0f;
    Engine::Float m_text_fade_time = 0.2f;
    Engine::Float m_text_fade_rate = 0.0f;
    Engine::Float m_elapsed_time = 0.0f;
    Engine::Bool m_termination_enabled = false;
    Engine::Bool m_held = false;
    Engine::Bool m_closed = false;
    Engine::Bool m_keys_bound = false;
};
