/*
 * Announces the date before a day begins and then lets the level start. The constructor loads the
 * layout with its times, start fills in the month, day and weekday, and process counts the stay
 * down while fading two of the texts in. The dialog ends when the time runs out or on Escape or
 * Enter, in both cases only if canClose agrees. Both ways lead to onAlphaHide, which acts once and
 * calls startGame_step3.
 */
#include "dialogs/new_day_dlg.h"

#include "base/error.h"
#include "base/from_string.h"
#include "base/log.h"
#include "core/timer.h"
#include "effects/game_sounds.h"
#include "files/xml.h"
#include "input/i_input.h"
#include "level/game.h"
#include "level/game_config.h"
#include "resources/held_resource.h"
#include "resources/resource_manager.h"
#include "ui/text_line.h"

#include <utility>
#include <vector>

using namespace Engine;

namespace
{

const eControl kEscape = eControl(1);
const eControl kEnter = eControl(28);

}  // namespace

cNewDayDlg::cNewDayDlg()
    : cAlphaBack(nullptr),
      m_month_text(new cTextLine(this)),
      m_week_day_text(new cTextLine(this)),
      m_day_text(new cTextLine(this))
{
    GUARD_BEGIN
    cResourceManager* resources = getResourceManager();
    if (!resources)
        throw "Resource manager is not created.";
    cHeldResource<iXML> layout(resources->getXML("UI/NewDayDlg.xml"));
    loadXML(layout.get());
    GUARD_END("cNewDayDlg::cNewDayDlg()")
}

// The key bindings carry this pointer, so they must be gone before the object is. The destructor
// is noexcept(false) so that an exception from disabled can leave it instead of terminating the
// program.
cNewDayDlg::~cNewDayDlg() noexcept(false)
{
    if (m_keys_bound)
        disabled();
}

void cNewDayDlg::loadXML(iXML* _xml_doc)
{
    GUARD_BEGIN
    cAlphaBack::loadXML(_xml_doc);
    fromString(m_time_to_hide, (*_xml_doc)[u"TimeToHide"]);
    fromString(m_text_fade_time, (*_xml_doc)[u"ShowTextAlphaTime"]);
    // Not read while the fade time is 0 or less.
    m_text_fade_rate = m_text_fade_time > 0.0f ? 1.0f / m_text_fade_time : 0.0f;
    // "0" in the layout means a short stay, not none.
    if (m_time_to_hide == 0.0f)
        m_time_to_hide = 2.5f;
    // The layout's names for the three texts; one without a node keeps the state it was made with.
    const std::pair<const char*, cTextLine*> texts[] = {
        {"MonthIdx", m_month_text}, {"DayTxt", m_week_day_text}, {"DayIdx", m_day_text}};
    for (const auto& [name, text] : texts)
    {
        iXML* node = nullptr;
        if (_xml_doc->get(String(name), node) && node)
            text->loadXML(node);
    }
    GUARD_END("void cNewDayDlg::loadXML( iXML *xml_doc )")
}

void cNewDayDlg::start()
{
    GUARD_BEGIN
    if (cGameSounds* sounds = getGameSounds())
        sounds->playImmediately("new_day", false, 0.0f);
    // Without a game the texts stay as loaded, but the dialog is still shown and still runs out. A
    // weekday outside the configured names likewise keeps the loaded text.
    if (cGame* game = getGame())
    {
        m_month_text->setText(toWString(game->getMonthNumber()));
        m_day_text->setText(toWString(game->getDayOfMonth()));
        const std::vector<WString>& names = getGameConfig().week_days_full;
        const Int week_day = game->getWeekDay();
        if (week_day >= 0 && std::size_t(week_day) < names.size())
            m_week_day_text->setText(names[std::size_t(week_day)]);
    }
    // The record of the date the player was shown, as the texts hold it.
    writeLogLine(u"game", "New day shown: month " + toUTF8(m_month_text->getText()) + ", day " +
                              toUTF8(m_day_text->getText()) + ", " +
                              toUTF8(m_week_day_text->getText()));
    show();
    // Only the elapsed time starts afresh. The stay and fade times keep running down from the
    // loaded values, and m_closed is not reset, so one object serves one showing.
    m_elapsed_time = 0.0f;
    GUARD_END("void cNewDayDlg::start()")
}

void cNewDayDlg::process()
{
    GUARD_BEGIN
    cAlphaBack::process();
    const Float dt = getFrameDt();
    m_time_to_hide -= dt;
    m_text_fade_time -= dt;
    m_elapsed_time += dt;
    if (m_time_to_hide <= 0.0f)
    {
        // Held at zero, so closing is tried again each frame for as long as canClose refuses.
        m_time_to_hide = 0.0f;
        // The texts below are still used after onAlphaHide returns, so startGame_step3 must not
        // delete the dialog on the spot.
        if (canClose())
            onAlphaHide();
    }
    Float alpha = 1.0f;
    // With a fade time of 0.5 the rate is 2, so 0.2 seconds after the start alpha is 0.4. Once the
    // countdown is over alpha stays 1. The month text is not faded.
    if (m_text_fade_time > 0.0f)
        alpha = m_elapsed_time * m_text_fade_rate;
    else
        m_text_fade_time = 0.0f;
    m_week_day_text->setAlpha(alpha);
    m_day_text->setAlpha(alpha);
    GUARD_END("void cNewDayDlg::process()")
}

void cNewDayDlg::enabled()
{
    GUARD_BEGIN
    cAlphaBack::enabled();
    // The flag keeps a repeated enabling from binding the keys twice.
    if (iInput* input = iInput::instance(); input && !m_keys_bound)
    {
        input->bind(kEscape, &cNewDayDlg::s_onEsc, this);
        input->bind(kEnter, &cNewDayDlg::s_onEsc, this);
        m_keys_bound = true;
    }
    GUARD_END("void cNewDayDlg::enabled()")
}

void cNewDayDlg::disabled()
{
    GUARD_BEGIN
    cAlphaBack::disabled();
    if (iInput* input = iInput::instance(); input && m_keys_bound)
    {
        // Names the same handler and object as the binding did, so that this dialog's own entry is
        // the one removed.
        input->unbind(kEscape, ControlHandler{&cNewDayDlg::s_onEsc, this});
        input->unbind(kEnter, ControlHandler{&cNewDayDlg::s_onEsc, this});
    }
    // Cleared even when the input no longer exists, so the destructor does not try again.
    m_keys_bound = false;
    GUARD_END("void cNewDayDlg::disabled()")
}

void cNewDayDlg::onAlphaHide()
{
    GUARD_BEGIN
    if (m_closed)
        return;
    // Set before the level is told to go on, so a key press and the timer together cannot start
    // the day twice.
    m_closed = true;
    cAlphaBack::onAlphaHide();
    if (cGame* game = getGame())
        game->startGame_step3();
    GUARD_END("void cNewDayDlg::onAlphaHide()")
}

// A key skips the rest of the stay and closes at once, without a fade.
void cNewDayDlg::s_onEsc(cView* _new_day_dlg)
{
    GUARD_BEGIN
    auto* dialog = dynamic_cast<cNewDayDlg*>(_new_day_dlg);
    if (dialog && dialog->canClose())
        dialog->onAlphaHide();
    GUARD_END("void cNewDayDlg::s_onEsc( cView* _new_day_dlg )")
}
