#pragma once
// The first screen: up to three logos ("Logo.png", "Logo/Logo2.png",
// "Logo/Logo3.png"), each fading in over 2 s and standing 4 s, at the centre
// of the screen. Escape, Enter, Space or the primary button, each on its
// release, takes up the next logo, or after the last one opens the main menu
// at once; otherwise the menu opens when the last logo's time is up, and the
// screen fades out. A missing or empty first or second logo is passed over;
// the last one must load. The constant "Logo" (section "game", true when
// absent) turned off shows no logo: the first frame opens the menu and the
// screen goes at once.
//
// createMainMenu is also the way back from a level: it brings a new main menu
// with the menu's music, or the new-profile screen in front of the hidden
// menu while no profiles file exists yet.

#include "base/engine_string.h"
#include "base/singleton.h"
#include "ui/view.h"

namespace Engine
{
class cPicture;
}

class cPreload : public Engine::cView, public Engine::cSingleton<cPreload>
{
public:
    static constexpr Engine::Float kTimePerLogo = 4.0f;
    static constexpr Engine::Float kFadeInTime = 2.0f;

    cPreload();
    ~cPreload() noexcept override;
    cPreload(const cPreload&) = delete;
    cPreload& operator=(const cPreload&) = delete;

    void process() override;
    void enabled() override;
    void disabled() override;

    // Takes up the next logo, passing over the first two when they are
    // missing or empty.
    void switchState();
    // The handler of the four controls; the screen is found through
    // getPreload, and nothing happens unless it is enabled.
    static void onAnyKey(Engine::cView* _self);
    // Whether a logo file is missing or empty.
    static Engine::Bool isNeedSkip(const Engine::String& _filename);
    // Opens the main menu (made when none exists) hidden, starts its music
    // and, with a profiles file, fades it in (the current user's profile made
    // when none exists; with _call_user_name_changed the player's managers
    // are renewed); without one the new-profile screen opens in front of it.
    // Without _start_game the game counts as not started.
    static void createMainMenu(Engine::Bool _start_game, Engine::Bool _call_user_name_changed);
    // The new-profile screen confirmed a name: the menu fades in for it.
    static void onNewProfileCreate();

    Engine::cPicture* getLogo() const { return m_logo; }
    Engine::Int getState() const { return m_state; }
    Engine::Float getTime() const { return m_time; }
    Engine::Bool isMenuCreated() const { return m_menu_created; }
    Engine::Bool isNoLogos() const { return m_no_logos; }

private:
    void setLogo(const Engine::String& _filename);
    void bindControls(Engine::Bool _bind);

    Engine::cPicture* m_logo = nullptr;
    Engine::Bool m_menu_created = false;
    Engine::Float m_time = 0.0f;
    Engine::Int m_state = 0;
    Engine::Bool m_no_logos = false;
    Engine::Bool m_controls_bound = false;
};

// The logo screen, or none.
inline cPreload* getPreload()
{
    return cPreload::instance();
}
