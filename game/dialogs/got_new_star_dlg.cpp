/*
 * Builds the new-star dialog from its layout, fills it for the current café level and carries it
 * through to its closing. The constructor loads the star entries and the firework effects; start
 * then picks one entry, marks the star as shown, records the award and fades the dialog in. The
 * button handlers only begin a fade and note what should follow. The outcome is decided in
 * onAlphaHide, which may run twice for one start, because the dialog can fade in again after the
 * awards room.
 */
#include "dialogs/got_new_star_dlg.h"

#include "awards/award_manager.h"
#include "base/error.h"
#include "base/log.h"
#include "effects/game_sounds.h"
#include "files/xml.h"
#include "hud/level_ui.h"
#include "input/i_input.h"
#include "level/game.h"
#include "resources/held_resource.h"
#include "resources/resource_manager.h"
#include "ui/button_table.h"
#include "ui/load_child.h"
#include "ui/multiline_text.h"
#include "ui/picture.h"
#include "ui/pyro_effect.h"
#include "ui/scavenger.h"
#include "ui/text_button.h"
#include "units/process_finished.h"

using namespace Engine;

namespace
{

// The first whitespace-delimited word, as a picture name.
String firstWord(const WString& _text)
{
    const String text = _text.toString();
    const std::size_t begin = text.find_first_not_of(" \t\r\n");
    // An empty or all-blank text gives an empty name; substr would throw if npos were its start.
    if (begin == String::npos)
        return String();
    // In "  star one" begin is 2 and end is 6, which gives "star". When no blank follows the word,
    // the npos count takes the rest of the text.
    const std::size_t end = text.find_first_of(" \t\r\n", begin);
    return text.substr(begin, end == String::npos ? String::npos : end - begin);
}

// The dialog of a button, unless it is fading out or going.
cGotNewStarDlg* openDialogOf(cView* _btn)
{
    // The handlers receive the button, so the dialog is found as its parent; another kind of
    // parent gives null and the press is ignored.
    auto* dialog = _btn ? dynamic_cast<cGotNewStarDlg*>(_btn->getParent()) : nullptr;
    if (!dialog || dialog->isClosing() || dialog->isDiscarding())
        return nullptr;
    return dialog;
}

// Called with true by start and with false by onAlphaHide; without a game or its level UI it does
// nothing.
void showStarsBarEffect(Bool _show)
{
    if (cGame* game = getGame())
        if (cLevelUI* ui = game->getLevelUI())
            ui->showNewStarPyroInStarsProgress(_show);
}

}  // namespace

std::span<const sButtonRow<cGotNewStarDlg>> cGotNewStarDlg::buttonRows()
{
    // Static, because the returned span only points at the rows and they must outlive the call.
    static const sButtonRow<cGotNewStarDlg> rows[] = {
        {"OkButton", &cGotNewStarDlg::m_ok_btn, &cGotNewStarDlg::s_onOkButton},
        {"RoomBtn", &cGotNewStarDlg::m_room_btn, &cGotNewStarDlg::s_onShowAwardsRoomBtn},
    };
    return rows;
}

cGotNewStarDlg::cGotNewStarDlg()
    : cAlphaBack(nullptr),
      m_award_icon(new cPicture(this)),
      m_title(new cMultilineText(this)),
      m_description(new cMultilineText(this))
{
    GUARD_BEGIN
    makeButtons(*this);
    cResourceManager* resources = getResourceManager();
    if (!resources)
        throw "Resource manager is not created.";
    cHeldResource<iXML> layout(resources->getXML("UI/TasksCompleteWindow.xml"));
    // In a constructor this call reaches this class's loadXML, even when a subclass overrides it.
    // The children created above must exist by now, since it loads into them.
    loadXML(layout.get());
    GUARD_END("cGotNewStarDlg::cGotNewStarDlg()")
}

void cGotNewStarDlg::loadXML(iXML* _xml_doc)
{
    GUARD_BEGIN
    cAlphaBack::loadXML(_xml_doc);
    if (!_xml_doc)
        return;
    loadButtons(*this, _xml_doc);
    loadChild(_xml_doc, "AwardIcon", m_award_icon);
    loadChild(_xml_doc, "title_text", m_title);
    loadChild(_xml_doc, "descr_text", m_description);
    connectButtons(*this);

    // The list itself is required and its absence throws, whereas a missing entry for one level is
    // tolerated later by start.
    iXML* stars = nullptr;
    if (!_xml_doc->get(String("StarsInfo"), stars) || !stars)
        throw "Can't find StarsInfo";
    TAG_LIST entries;
    stars->get(String("s"), entries);
    // Loading again replaces the entries. An entry's position is the café level it belongs to, so
    // their order in the layout matters.
    m_stars.clear();
    m_stars.reserve(entries.size());
    for (iXML* entry : entries)
        m_stars.push_back(sStarInfo{firstWord((*entry)[u"picture"]), (*entry)[u"title_text"],
                                    (*entry)[u"descr_text"]});

    cResourceManager* resources = getResourceManager();
    if (!resources)
        throw "Resource manager is not created.";
    cHeldResource<iXML> effects(resources->getXML("Effects/get-star-firefall.xml"));
    TAG_LIST effect_nodes;
    effects->get(String("Effect"), effect_nodes);
    m_effects.reserve(m_effects.size() + effect_nodes.size());
    for (iXML* node : effect_nodes)
    {
        // One effect per "Effect" node, made as a child of the dialog; the pointers are kept so
        // that start can set them all off together.
        auto* effect = new cPyroEffect(this);
        effect->loadXML(node);
        m_effects.push_back(effect);
    }
    GUARD_END("void cGotNewStarDlg::loadXML( iXML *xml_doc )")
}

void cGotNewStarDlg::start(Bool _paused_by_caller)
{
    GUARD_BEGIN
    m_started = true;
    // Kept until the dialog has faded out, when onAlphaHide decides whether the level is its to
    // resume.
    m_paused_by_caller = _paused_by_caller;
    cGame* game = getGame();
    // Without a game the first entry is shown.
    const Int level = game ? game->getShopLevel() : 0;
    // A layout without the level's entry leaves the icon and texts as
    // loaded; the star is earned all the same.
    if (level >= 0 && std::size_t(level) < m_stars.size())
    {
        const sStarInfo& star = m_stars[std::size_t(level)];
        m_award_icon->cState::setPicture(star.picture);
        m_title->setText(star.title_text, true);
        m_description->setText(star.descr_text, true);
    }
    // The results dialog checks this mark when it has faded out, so it does not open the star
    // dialog a second time.
    if (game)
        game->setNewStarShown(true);
    // The upper bound is the distance between the first and the last star award, so a higher level
    // records nothing instead of running into some other award. Level 0 gives AWARD16_STAR1.
    if (level >= 0 && level <= AWARD20_STAR5 - AWARD16_STAR1)
        cAwardManager::setAward(eAward(AWARD16_STAR1 + level));
    showStarsBarEffect(true);
    if (cGameSounds* sounds = getGameSounds())
        sounds->playImmediately("new_star", false, 0.0f);
    for (cPyroEffect* effect : m_effects)
    {
        effect->start(false, 0.0f, nullptr);
        effect->show();
    }
    alphaShow();
    writeLogLine(u"game", "Buttons shown: TasksCompleteWindow: " + describeButtons(*this));
    GUARD_END("void cGotNewStarDlg::start( Bool paused_by_caller )")
}

void cGotNewStarDlg::s_onOkButton(cView* _btn)
{
    GUARD_BEGIN
    cGotNewStarDlg* dialog = openDialogOf(_btn);
    if (!dialog)
        return;
    // With the balance panel up or the day over there is no running level to return to, so a
    // rebuild is requested. The flag must be set before the fade, as onAlphaHide reads it.
    if (const cGame* game = getGame();
        game && (game->isBalancePanelShown() || game->isLevelFinished()))
        dialog->m_reload_after_hiding = true;
    dialog->alphaHide();
    GUARD_END("void cGotNewStarDlg::s_onOkButton( cView* btn )")
}

void cGotNewStarDlg::s_onShowAwardsRoomBtn(cView* _view)
{
    GUARD_BEGIN
    cGotNewStarDlg* dialog = openDialogOf(_view);
    if (!dialog)
        return;
    dialog->alphaHide();
    // The dialog goes along as the callback's argument, which is how the return handler finds it
    // again. No reload is requested here; that is left to a later press of OK.
    if (cAwardManager* awards = getAwardManager())
        awards->showAwardsRoom(&cGotNewStarDlg::s_onReturnFromAwardsRoom, dialog);
    GUARD_END("void cGotNewStarDlg::s_onShowAwardsRoomBtn( cView* view )")
}

void cGotNewStarDlg::s_onReturnFromAwardsRoom(cView* _self)
{
    GUARD_BEGIN
    if (auto* dialog = dynamic_cast<cGotNewStarDlg*>(_self); dialog && cView::isValid(dialog))
        dialog->alphaShow();
    GUARD_END("void cGotNewStarDlg::s_onReturnFromAwardsRoom( cView* _self )")
}

void cGotNewStarDlg::onAlphaHide()
{
    GUARD_BEGIN
    cAlphaBack::onAlphaHide();
    showStarsBarEffect(false);
    // Copied first, so the decision below reads no member of the dialog after reloadOnNewStar has
    // discarded it.
    const Bool paused_by_caller = m_paused_by_caller;
    if (m_reload_after_hiding)
        reloadOnNewStar();
    cGame* game = getGame();
    // While the awards room is open the level stays paused. The member keeps its value, so the
    // second fade-out, after the room has closed, resumes the level. No award manager counts as
    // nothing shown.
    if (game && paused_by_caller &&
        (!getAwardManager() || getAwardManager()->getPanelState() == cAwardManager::PANEL_NONE))
        game->unpause();
    GUARD_END("void cGotNewStarDlg::onAlphaHide()")
}

void cGotNewStarDlg::reloadOnNewStar()
{
    GUARD_BEGIN
    discard(this, KORVANE_WHERE);
    // The game drops its pointer only if it still names this dialog; another dialog registered
    // there is left alone.
    if (cGame* game = getGame(); game && game->getNewStarDlg() == this)
        game->clearNewStarDlg();
    // The end of the level is bound for later and not called here, where a method of this dialog
    // is still running.
    s_bindOnLogicProcessFinished(&cGame::onLogicProcessFinished, true);
    GUARD_END("void cGotNewStarDlg::reloadOnNewStar()")
}

void cGotNewStarDlg::enabled()
{
    GUARD_BEGIN
    cAlphaBack::enabled();
    // The keys hand over the OK button, not the dialog, because s_onOkButton looks for the dialog
    // in the parent of the view it gets.
    m_keys.bind(&cGotNewStarDlg::s_onOkButton, m_ok_btn);
    GUARD_END("void cGotNewStarDlg::enabled()")
}

void cGotNewStarDlg::disabled()
{
    GUARD_BEGIN
    cAlphaBack::disabled();
    m_keys.unbind();
    GUARD_END("void cGotNewStarDlg::disabled()")
}
