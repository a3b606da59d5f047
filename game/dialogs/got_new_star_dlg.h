#pragma once
// The café has earned its next star: the star's icon, title and description
// for the café level (entry n of the layout's "StarsInfo" at level n; without
// that entry they stay as loaded), the star's award recorded, "new_star" with
// the fireworks of "Effects/get-star-firefall.xml" and the new-star effect on
// the level's stars bar. OK (also Escape and Enter) fades it out; the
// awards-room button fades it out, opens the awards room and fades it in
// again when the room closes, without a second award, sound or effect.
//
// Closed during a running day it is only hidden, and the level resumes when
// this dialog paused it and the award manager shows nothing. Closed over
// the balance panel or after the day, it goes and has the level rebuilt at
// the café's new level four drawn frames later.
//
// A top-level view; its layout ("UI/TasksCompleteWindow.xml") must enable it.
// Buttons and keys do nothing while it fades out.

#include <span>
#include <vector>
#include "dialogs/dialog_keys.h"

#include "base/engine_string.h"
#include "ui/alpha_back.h"

namespace Engine
{
class cPicture;
class cMultilineText;
class cTextButton;
template <class tScreen>
struct sButtonRow;
class cPyroEffect;
}  // namespace Engine

class cGotNewStarDlg : public Engine::cAlphaBack
{
public:
    struct sStarInfo
    {
        Engine::String picture;
        Engine::WString title_text;
        Engine::WString descr_text;
    };

    cGotNewStarDlg();

    void loadXML(Engine::iXML* _xml_doc) override;
    // Bind and unbind Escape and Enter to OK.
    void enabled() override;
    void disabled() override;
    // Hidden, the stars-bar effect off; then the reload or the level resumed
    // as above.
    void onAlphaHide() override;

    // Shows the star of the café level; _paused_by_caller: the caller paused
    // the level for it.
    void start(Engine::Bool _paused_by_caller);
    // Goes (deferred), and the level ends four drawn frames later.
    void reloadOnNewStar();

    // The dialog's buttons (ui/button_table.h).
    static std::span<const Engine::sButtonRow<cGotNewStarDlg>> buttonRows();

    static void s_onOkButton(Engine::cView* _btn);
    static void s_onShowAwardsRoomBtn(Engine::cView* _view);
    static void s_onReturnFromAwardsRoom(Engine::cView* _self);

    Engine::Bool isStarted() const { return m_started; }
    Engine::Bool isPausedByCaller() const { return m_paused_by_caller; }
    Engine::Bool isReloadAfterHiding() const { return m_reload_after_hiding; }
    const std::vector<sStarInfo>& getStars() const { return m_stars; }
    const std::vector<Engine::cPyroEffect*>& getEffects() const { return m_effects; }
    Engine::cPicture* getAwardIcon() const { return m_award_icon; }
    Engine::cMultilineText* getTitle() const { return m_title; }
    Engine::cMultilineText* getDescription() const { return m_description; }
    Engine::cTextButton* getOkButton() const { return m_ok_btn; }
    Engine::cTextButton* getRoomButton() const { return m_room_btn; }

private:
    Engine::cTextButton* m_ok_btn = nullptr;
    Engine::cPicture* m_award_icon;
    Engine::cMultilineText* m_title;
    Engine::cMultilineText* m_description;
    Engine::cTextButton* m_room_btn = nullptr;
    std::vector<Engine::cPyroEffect*> m_effects;
    Engine::Bool m_reload_after_hiding = false;
    Engine::Bool m_paused_by_caller = false;
    std::vector<sStarInfo> m_stars;
    Engine::Bool m_started = false;
    cDialogKeys m_keys;
};
