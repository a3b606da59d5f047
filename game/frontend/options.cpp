/*
 * Builds the options screen from its layout and passes the player's changes straight on to the
 * sound manager and the settings. The scroll boxes report to static callbacks, which find the
 * screen through getOptions and copy the new value to the mirroring progress bars. The full-screen
 * check box holds no state of its own: process sets it from the settings every frame. Enabling the
 * screen binds Escape and Enter and connects the OK button, and disabling undoes both, so closing
 * is possible only while the screen takes input.
 */
#include "frontend/options.h"

#include "base/error.h"
#include "base/log.h"
#include "core/settings.h"
#include "dialogs/system_message.h"
#include "files/xml.h"
#include "graphics/i_graphics.h"
#include "input/i_input.h"
#include "resources/held_resource.h"
#include "resources/resource_manager.h"
#include "sound/i_sound_manager.h"
#include "ui/anim_button.h"
#include "ui/button_table.h"
#include "ui/picture.h"
#include "ui/progress_float.h"
#include "ui/scroll_box.h"
#include "ui/text_button.h"
#include "ui/text_line.h"

using namespace Engine;

namespace
{

constexpr eControl kEscapeKey = 1, kEnterKey = 28;
const char16_t* const kGraphicsSection = u"graphics";
const char16_t* const kFullScreenKey = u"fullscreen";

// The interface, not the engine's class: a stand-in sound service serves too.
iSoundManager* soundManager()
{
    return iSoundManager::instance();
}

// No key counts as windowed.
Bool fullScreenSetting()
{
    Bool full_screen = false;
    if (iSettings* settings = getSettings())
        settings->getPropertyT(kGraphicsSection, kFullScreenKey, full_screen);
    return full_screen;
}

void writeFullScreenSetting(Bool _full_screen)
{
    if (iSettings* settings = getSettings())
        settings->setPropertyT(kGraphicsSection, kFullScreenKey, _full_screen);
}

// Without a graphics service the window counts as fitting, so process then leaves the full-screen
// setting alone.
Bool windowFitsDesktop()
{
    iGraphics* graphics = getGraphics();
    return !graphics || graphics->fitsDesktop(false);
}

void requestDeviceReset()
{
    if (iGraphics* graphics = getGraphics())
        graphics->requestReset(true);
}

// A child whose node is absent from the layout keeps the state its constructor gave it; that is
// not an error.
void loadChild(cView* _child, iXML* _xml_doc, const char* _name)
{
    iXML* node = nullptr;
    if (_xml_doc && _xml_doc->get(_name, node) && node)
        _child->loadXML(node);
}

}  // namespace

std::span<const sButtonRow<cOptions>> cOptions::buttonRows()
{
    static const sButtonRow<cOptions> rows[] = {
        {"OkButton", &cOptions::m_ok_button, &cOptions::onOk},
    };
    return rows;
}

cOptions::cOptions() : cBack(nullptr)
{
    GUARD_BEGIN
    m_back = new cPicture(this);
    m_logo = new cPicture(this);
    m_podlogka = new cPicture(this);
    // The OK button is made here from the row in buttonRows, not by a new of its own. This has to
    // come before loadXML, which loads the buttons' layout.
    makeButtons(*this);
    m_full_screen = new cCheckButton(this);
    m_full_screen_text = new cTextLine(this);
    m_sound_volume = new cScrollBox(this);
    m_music_volume = new cScrollBox(this);
    m_music_text = new cTextLine(this);
    m_sound_text = new cTextLine(this);
    m_label = new cTextLine(this);
    m_sound_float = new cProgressFloat(this);
    m_music_float = new cProgressFloat(this);
    m_sound_off_text = new cTextLine(this);

    m_full_screen->setCheckCallback([](cCheckButton* _box, Bool _ticked)
                                    { onFullScreen(_box, _ticked); });
    m_sound_volume->setOnChange(&cOptions::onSoundChange);
    m_music_volume->setOnChange(&cOptions::onMusicChange);

    cResourceManager* resources = getResourceManager();
    if (!resources)
        throw "Resource manager is not created.";
    cHeldResource<iXML> layout(resources->getXML("UI/Options.xml"));
    loadXML(layout.get());

    iSoundManager* sounds = soundManager();
    // loadXML sets only the scroll boxes from the sound manager. The mirroring bars get their
    // first values here, and later ones from onMusicChange and onSoundChange.
    m_music_float->setValue(sounds ? Float(sounds->getMusicVolume()) : 0.0f);
    m_sound_float->setValue(sounds ? Float(sounds->getSoundVolume()) : 0.0f);
    GUARD_END("cOptions::cOptions()")
}

// The key bindings carry m_ok_button as their argument, so they must not outlive the screen. Since
// the destructor is noexcept, an exception that left it would end the program, hence the catch.
cOptions::~cOptions() noexcept
{
    try
    {
        bindKeys(false);
    }
    catch (...)
    {
        // The keys go with the input service anyway.
    }
}

void cOptions::loadXML(iXML* _xml_doc)
{
    GUARD_BEGIN
    cBack::loadXML(_xml_doc);
    const std::pair<const char*, cView*> children[] = {
        {"Back", m_back},
        {"Logo", m_logo},
        {"Podlogka", m_podlogka},
        {"SoundVolume", m_sound_volume},
        {"MusicVolume", m_music_volume},
        {"FullScreen", m_full_screen},
        {"FullScreenText", m_full_screen_text},
        {"MusicText", m_music_text},
        {"SoundText", m_sound_text},
        {"Label", m_label},
        {"MusicFloat", m_music_float},
        {"SoundFloat", m_sound_float},
        {"SoundOffText", m_sound_off_text},
    };
    for (const auto& [name, child] : children)
        loadChild(child, _xml_doc, name);
    loadButtons(*this, _xml_doc);
    m_full_screen->setChecked(fullScreenSetting());

    // Without a sound manager there is no volume to show or change.
    iSoundManager* sounds = soundManager();
    const Bool sound_off = !sounds || sounds->isSoundOff();
    if (sound_off)
    {
        m_music_volume->disable();
        m_sound_volume->disable();
    }
    // Bars that do not move say nothing by themselves.
    m_sound_off_text->setVisible(sound_off);
    m_music_volume->setValue(sounds ? Float(sounds->getMusicVolume()) : 0.0f);
    m_sound_volume->setValue(sounds ? Float(sounds->getSoundVolume()) : 0.0f);
    updatefullScreenCheckBox();
    GUARD_END("void cOptions::loadXML(iXML* xml_doc)")
}

// The check box is refreshed before the fit test, so when the window does not fit and the setting
// is forced to full screen, the tick follows one frame later. The refresh also brings the tick
// back after onFullScreen has refused windowed mode.
void cOptions::process()
{
    GUARD_BEGIN
    updatefullScreenCheckBox();
    if (!windowFitsDesktop())
        writeFullScreenSetting(true);
    cBack::process();
    GUARD_END("void cOptions::process()")
}

void cOptions::updatefullScreenCheckBox()
{
    GUARD_BEGIN
    m_full_screen->setChecked(fullScreenSetting());
    GUARD_END("void cOptions::updatefullScreenCheckBox()")
}

void cOptions::onSoundChange(cView* /*_self*/, Float _val)
{
    GUARD_BEGIN
    iSoundManager* sounds = soundManager();
    cOptions* options = getOptions();
    if (!sounds || !options)
        return;
    // The fraction is cut off for the manager, while the mirroring bar keeps it: 57.9 sets a
    // volume of 57 and shows 57.9.
    sounds->setSoundVolume(UInt(Int(_val)));
    options->m_sound_float->setValue(_val);
    GUARD_END("void cOptions::onSoundChange(cView* _self, Float _val)")
}

void cOptions::onMusicChange(cView* /*_self*/, Float _val)
{
    GUARD_BEGIN
    iSoundManager* sounds = soundManager();
    cOptions* options = getOptions();
    if (!sounds || !options)
        return;
    sounds->setMusicVolume(UInt(Int(_val)));
    options->m_music_float->setValue(_val);
    GUARD_END("void cOptions::onMusicChange(cView* _self, Float _val)")
}

// The choice is stored and a device reset requested before the fit is tested. If windowed mode
// does not fit, a message opens over the disabled screen, and the setting goes back to full screen
// with a second reset request.
void cOptions::onFullScreen(cView* _self, Bool _ticked)
{
    GUARD_BEGIN
    writeFullScreenSetting(_ticked);
    requestDeviceReset();
    if (!_ticked && !windowFitsDesktop())
    {
        // The check box was made with the options screen as its parent, so this finds the screen.
        // It may be null, which onSysMsgFinishMessage accepts.
        cView* options = _self ? _self->getParent() : nullptr;
        auto* message = new cSystemMessage(nullptr);
        message->setText(u"IDS_WINDOWED_DOES_NOT_FIT");
        if (options)
            options->disable();
        message->show();
        message->enable();
        message->setHandler([](void* _view) { onSysMsgFinishMessage(static_cast<cView*>(_view)); },
                            options);
        writeFullScreenSetting(true);
        requestDeviceReset();
    }
    GUARD_END("void cOptions::onFullScreen(cView* _self)")
}

void onSysMsgFinishMessage(cView* view)
{
    GUARD_BEGIN
    if (view)
        view->enable();
    GUARD_END("void onSysMsgFinishMessage(cView* view)")
}

// Serves the button and both keys. The keys pass m_ok_button as the sender, so the parent test
// holds for them as well, and a null sender is let through. A press during a fade is ignored, so
// the close callback is not called while the screen is still appearing or already going.
void cOptions::onOk(cView* _self)
{
    GUARD_BEGIN
    cOptions* options = getOptions();
    if (!options || (_self && _self->getParent() != options))
        return;
    if (options->isChangingTransparency())
        return;
    if (!options->m_on_close)
        throw "cOptions::onOk(): handler is not specified";
    options->m_on_close(options);
    GUARD_END("void cOptions::onOk(cView* _self)")
}

// m_keys_bound makes repeated calls harmless, so enabled, disabled and the destructor need not
// know what ran before. Without an input service the flag stays as it was.
void cOptions::bindKeys(Bool _bind)
{
    iInput* input = getInput();
    if (!input || _bind == m_keys_bound)
        return;
    if (_bind)
    {
        input->bind(kEscapeKey, &cOptions::onOk, m_ok_button);
        input->bind(kEnterKey, &cOptions::onOk, m_ok_button);
    }
    else
    {
        // Unbinding names the same function and argument as the binding did; change one and the
        // other must follow.
        input->unbind(kEscapeKey, ControlHandler{&cOptions::onOk, m_ok_button});
        input->unbind(kEnterKey, ControlHandler{&cOptions::onOk, m_ok_button});
    }
    m_keys_bound = _bind;
}

void cOptions::enabled()
{
    GUARD_BEGIN
    cBack::enabled();
    bindKeys(true);
    // disabled clears the click callback, so the button has to be connected again each time the
    // screen is enabled, for instance after the message about windowed mode.
    connectButtons(*this);
    writeLogLine(u"game", "Buttons shown: Options: " + describeButtons(*this));
    GUARD_END("void cOptions::enabled()")
}

void cOptions::disabled()
{
    GUARD_BEGIN
    cBack::disabled();
    bindKeys(false);
    m_ok_button->setClickCallback(nullptr);
    GUARD_END("void cOptions::disabled()")
}
