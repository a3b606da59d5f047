/*
 * Runs the logo sequence at the start and opens the main menu or the new-profile screen. process
 * drives it by time and onAnyKey by input; both move on through switchState until the last logo is
 * up, and then through createMainMenu. m_state counts the logos taken up and m_time the seconds
 * since the current one was set, which gives both its alpha and its end. createMainMenu and
 * onNewProfileCreate are static and do not need the logo screen to exist.
 */
#include "frontend/preload.h"

#include <iterator>
#include <memory>

#include "base/error.h"
#include "base/log.h"
#include "core/constants.h"
#include "core/timer.h"
#include "effects/game_sounds.h"
#include "files/file_manager.h"
#include "files/i_file.h"
#include "frontend/main_menu.h"
#include "graphics/texture.h"
#include "input/i_input.h"
#include "level/game_config.h"
#include "profiles/new_profile.h"
#include "profiles/profile.h"
#include "resources/resource_kinds.h"
#include "resources/resource_manager.h"
#include "ui/picture.h"
#include "ui/scavenger.h"

using namespace Engine;

namespace
{

// Escape, Enter, Space and the primary button, each on its release.
constexpr eControl kControls[] = {1, 28, 57, 512};
const char* const kLogoFiles[] = {"Logo.png", "Logo/Logo2.png", "Logo/Logo3.png"};
// The state counts the logos taken up: none before the first frame, then
// each in turn; at the count the last one shows and the menu follows it.
constexpr Int kNoLogoYet = 0;
constexpr Int kLastLogo = Int(std::size(kLogoFiles));
constexpr Float kLogoX = 400.0f, kLogoY = 300.0f, kLogoDeep = 7990.0f;

}  // namespace

cPreload::cPreload() : cView(nullptr)
{
    GUARD_BEGIN
    show();
    enable();
    Bool logos = true;
    if (iConstants* constants = getConstants())
        constants->getPropertyT(u"game", u"Logo", logos);
    if (logos)
    {
        m_logo = new cPicture(this);
        m_logo->setPosition(kLogoX, kLogoY);
        m_logo->setDeep(kLogoDeep);
        // The size stays zero until setLogo has read it from the texture.
        m_logo->setSize(Vector2(0.0f, 0.0f));
        m_logo->show();
        m_logo->enable();
        hide();
        showTransparently();
    }
    else
    {
        m_no_logos = true;
    }
    GUARD_END("cPreload::cPreload()")
}

// The bindings carry this object as their argument, so they have to go before it does.
cPreload::~cPreload() noexcept
{
    try
    {
        bindControls(false);
    }
    catch (...)
    {
        // The controls go with the input service anyway.
    }
}

void cPreload::bindControls(Bool _bind)
{
    iInput* input = getInput();
    if (!input || _bind == m_controls_bound)
        return;
    for (eControl control : kControls)
        if (_bind)
            input->bind(control, &cPreload::onAnyKey, this);
        else
            input->unbind(control, ControlHandler{&cPreload::onAnyKey, this});
    m_controls_bound = _bind;
}

void cPreload::enabled()
{
    GUARD_BEGIN
    cView::enabled();
    bindControls(true);
    GUARD_END("void cPreload::enabled()")
}

void cPreload::disabled()
{
    GUARD_BEGIN
    cView::disabled();
    bindControls(false);
    GUARD_END("void cPreload::disabled()")
}

// With a fade of 2 s and 4 s per logo, a logo stands at alpha 0.5 after 1 s, is full from 2 s on
// and gives way at 4 s. The frame time is added last, so a logo set in this frame is first given
// alpha 0.
void cPreload::process()
{
    GUARD_BEGIN
    if (m_no_logos)
    {
        // onAnyKey opens the menu only in the last state; in an earlier one it would try to take
        // up a logo instead.
        m_state = kLastLogo;
        onAnyKey(nullptr);
        hide();
        discard(this, KORVANE_WHERE);
        return;
    }
    const Float dt = getFrameDt();
    if (m_state == kNoLogoYet)
        switchState();
    else if (m_state < kLastLogo)
    {
        if (m_time >= kTimePerLogo)
            switchState();
    }
    else if (m_time >= kTimePerLogo)
        onAnyKey(nullptr);
    if (m_logo)
        m_logo->setAlpha(m_time / kFadeInTime < 1.0f ? m_time / kFadeInTime : 1.0f);
    m_time += dt;
    GUARD_END("void cPreload::process()")
}

// The count goes up before the file is tested, so the recursion moves on to the next name. If the
// first two files are missing, the state runs from 0 to 3 in one call and the third logo is set.
// That one is not tested, which ends the recursion.
void cPreload::switchState()
{
    GUARD_BEGIN
    // Without a picture there is nothing to show a logo in: a key released
    // before the first frame of a run without logos takes up none.
    if (!m_logo || m_state >= kLastLogo)
        return;
    const String file = kLogoFiles[m_state];
    ++m_state;
    if (m_state < kLastLogo && isNeedSkip(file))
        switchState();
    else
        setLogo(file);
    GUARD_END("void cPreload::switchState()")
}

// Needs m_logo, which switchState has checked. The texture is fetched here only for its size and
// released afterwards; the picture is given the file by name.
void cPreload::setLogo(const String& _filename)
{
    cResourceManager* resources = getResourceManager();
    if (!resources)
        throw "Resource manager is not created.";
    iResourcePtr texture = resources->getTexture(_filename);
    m_logo->setPicture(_filename);
    Vector2 size(0.0f, 0.0f);
    // The UV scale reduces the texture's size to the part in use: a width of 1024 with a scale of
    // 0.78125 gives 800.
    if (auto* image = dynamic_cast<cTexture*>(texture))
        size = Vector2(Float(image->getSize().x) * image->getUVScale().x,
                       Float(image->getSize().y) * image->getUVScale().y);
    else if (auto* other = dynamic_cast<iTextureResource*>(texture))
        size = Vector2(Float(other->getSize().x), Float(other->getSize().y));
    m_logo->setSize(size);
    if (texture)
        texture->release();
    // Restarts the fade-in and the standing time together.
    m_time = 0.0f;
}

void cPreload::onAnyKey(cView* /*_self*/)
{
    GUARD_BEGIN
    cPreload* preload = getPreload();
    if (!preload || !preload->isAbsoluteEnabled())
        return;
    if (preload->m_state != kLastLogo)
    {
        preload->switchState();
        return;
    }
    // While the screen fades out, process still comes here every frame once the time is up, and a
    // control may be released again. The flag keeps the menu from being opened twice.
    if (preload->m_menu_created)
        return;
    createMainMenu(false, true);
    preload->m_menu_created = true;
    preload->discardTransparently();
    GUARD_END("void cPreload::onAnyKey(cView* _self)")
}

Bool cPreload::isNeedSkip(const String& _filename)
{
    Bool skip = true;
    GUARD_BEGIN
    cFileManager* files = getFileManager();
    if (!files || !files->isExist(_filename))
        return true;
    std::unique_ptr<iFile> file(files->open(_filename));
    skip = !file || file->getSize() == 0;
    GUARD_END("Bool cPreload::isNeedSkip(const String &_filename)")
    return skip;
}

void cPreload::createMainMenu(Bool _start_game, Bool _call_user_name_changed)
{
    GUARD_BEGIN
    if (!_start_game)
        getGameConfig().setGameStarted(false);
    cMainMenu* menu = getMainMenu();
    if (!menu)
        menu = new cMainMenu();
    // The menu starts hidden on both paths: it either fades in below or waits behind the
    // new-profile screen until onNewProfileCreate shows it.
    menu->hide();
    if (cGameSounds* sounds = getGameSounds())
    {
        sounds->setMainMenuMusic(getGameConfig().main_menu_music);
        sounds->startMainMenuMusic();
    }
    // A list without a current user (cut off and kept aside, or never
    // written whole) names nobody to play: the player is asked for a name
    // as on a first start, rather than playing as a nameless profile.
    if (!getProfile() && cProfile::isProfilesFileExist())
        if (const WString current = cProfile::readCurrentUserName(); !current.empty())
            new cProfile(current);
    // Asked again because a profile may just have been made above.
    if (getProfile())
    {
        menu->showTransparently();
        menu->enable();
        if (_call_user_name_changed)
            menu->userNameChanged();
        return;
    }
    writeLogLine(u"game", "Opening the new profile");
    auto* screen = new cNewProfile();
    screen->setUserOkCallback(&cPreload::onNewProfileCreate);
    screen->hide();
    screen->showTransparently();
    screen->enable();
    GUARD_END("void cPreload::createMainMenu(Bool start_game)")
}

// The name is new in this case, so userNameChanged is called whatever createMainMenu was told.
void cPreload::onNewProfileCreate()
{
    GUARD_BEGIN
    if (cMainMenu* menu = getMainMenu())
    {
        menu->showTransparently();
        menu->enable();
        menu->userNameChanged();
    }
    GUARD_END("void cPreload::onNewProfileCreate()")
}
